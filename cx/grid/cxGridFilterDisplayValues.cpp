#include "cx/grid/cxGridFilterDisplayValues.h"

#include "cx/grid/cxGridCustomTableView.h"

namespace {

// The condition's grid item; nil once the condition no longer names one. Only a data controller's
// conditions link objects: a filter control's link ids, which no cast may read.
TcxCustomGridTableItem* GridItemOf(TcxFilterCriteriaItem& AItem) {
  if (!dynamic_cast<TcxDataFilterCriteria*>(AItem.GetCriteria())) return nullptr;
  return dynamic_cast<TcxCustomGridTableItem*>(AItem.ItemLink());
}

// The editor's text of the condition's value, unless a handler writes the item's cells.
std::optional<String> EditorTextOf(TcxFilterCriteriaItem& AItem, TcxCustomGridTableItem*& AGridItem) {
  AGridItem = GridItemOf(AItem);
  if (!AGridItem || AGridItem->OnGetDisplayText) return std::nullopt;
  return cxGridFilterEditorText(AGridItem->GetProperties(), AItem.Value());
}

}  // namespace

std::optional<String> cxGridFilterEditorText(TcxCustomEditProperties* AProperties, const Variant& AValue) {
  if (!AProperties || AProperties->GetEditValueSource(false) != evsValue) return std::nullopt;
  return AProperties->GetDisplayText(AValue, false);
}

TcxFilterCriteriaItem::TDisplayValueMaker cxGridFilterValueTextMaker() {
  return [](TcxFilterCriteriaItem& AItem) -> std::optional<String> {
    TcxCustomGridTableItem* item = GridItemOf(AItem);
    if (!item) return std::nullopt;
    return item->GetFilterDisplayText(AItem.Value(), VarToStr(AItem.Value()));
  };
}

TcxFilterCriteriaItem::TDisplayValueMaker cxGridFilterListTextMaker() {
  return [](TcxFilterCriteriaItem& AItem) -> std::optional<String> {
    TcxCustomGridTableItem* item = nullptr;
    std::optional<String> text = EditorTextOf(AItem, item);
    if (!text) return std::nullopt;
    return item->GetFilterDisplayText(AItem.Value(), *text);
  };
}

TcxFilterCriteriaItem::TDisplayValueMaker cxGridFilterEditorTextMaker() {
  return [](TcxFilterCriteriaItem& AItem) -> std::optional<String> {
    TcxCustomGridTableItem* item = nullptr;
    return EditorTextOf(AItem, item);
  };
}
