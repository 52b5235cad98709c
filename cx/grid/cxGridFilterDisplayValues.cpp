#include "cx/grid/cxGridFilterDisplayValues.h"

#include "cx/grid/cxGridCustomTableView.h"

namespace {

// The condition's grid item; nil once the condition no longer names one. Only a data controller's
// conditions link objects: a filter control's link ids, which no cast may read.
TcxCustomGridTableItem* GridItemOf(TcxFilterCriteriaItem& AItem) {
  if (!dynamic_cast<TcxDataFilterCriteria*>(AItem.GetCriteria())) return nullptr;
  return dynamic_cast<TcxCustomGridTableItem*>(AItem.ItemLink());
}

}  // namespace

TcxFilterCriteriaItem::TDisplayValueMaker cxGridFilterValueTextMaker() {
  return [](TcxFilterCriteriaItem& AItem) -> std::optional<String> {
    TcxCustomGridTableItem* item = GridItemOf(AItem);
    if (!item) return std::nullopt;
    return item->GetFilterDisplayText(AItem.Value(), VarToStr(AItem.Value()));
  };
}

TcxFilterCriteriaItem::TDisplayValueMaker cxGridFilterItemTextMaker() {
  return [](TcxFilterCriteriaItem& AItem) -> std::optional<String> {
    TcxCustomGridTableItem* item = GridItemOf(AItem);
    if (!item || item->OnGetDisplayText) return std::nullopt;
    TcxCustomEditProperties* properties = item->GetProperties();
    if (!properties || properties->GetEditValueSource(false) != evsValue) return std::nullopt;
    return item->GetFilterDisplayText(AItem.Value(), properties->GetDisplayText(AItem.Value(), false));
  };
}
