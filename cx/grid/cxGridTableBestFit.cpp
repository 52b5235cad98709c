// Best fit: the width an item needs to show every record's value whole, and the sizing edge's
// double click that applies it.
#include <algorithm>

#include "cx/editors/cxEditStyle.h"
#include "cx/editors/cxEditViewInfo.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "platform/rtl/ScopeExit.h"

namespace {

void InitBestFitStyle(TcxCustomGridTableView* AView, TcxCustomEditStyle* AStyle, const TcxStyleParams& AParams) {
  AStyle->SetColor(AParams.Color);
  if (AParams.Font) AStyle->SetFont(AParams.Font);
  AStyle->TextColor = AParams.TextColor;
  // Measured as the focused cell, which shows its buttons unless the view never does.
  const bool buttons = AView->OptionsView()->ShowEditButtons() != gsebNever;
  AStyle->SetButtonTransparency(buttons ? ebtNone : ebtHideInactive);
  AStyle->SetHotTrack(true);
}

}  // namespace

// Finds the widest content among the records, then adds the part of the cell that does not depend
// on the value. Zero means there is nothing to measure.
int TcxCustomGridTableItem::GetBestFitWidth() {
  TcxCustomEditProperties* properties = GetProperties();
  if (!gridView_ || !properties) return 0;
  const bool byValue = properties->GetEditValueSource(false) == evsValue;
  // One style and one view data serve all records; the style must therefore be filled again before
  // each measurement.
  std::unique_ptr<TcxCustomEditStyle> style(properties->GetStyleClass()(nullptr, true));
  auto viewData = properties->CreateViewData(style.get(), true);
  TcxCanvas* canvas = gridView_->Painter()->Canvas();
  const TcxEditSizeProperties sizeProperties;
  const int index = Index();
  int width = 0;
  TcxCustomGridTableViewData* data = gridView_->ViewData();
  for (int i = 0; i < data->RecordCount(); ++i) {
    TcxCustomGridRecord* record = data->Records(i);
    if (!record->HasCells()) continue;
    TcxStyleParams params;
    Styles()->GetContentParams(record, params);
    InitBestFitStyle(gridView_, style.get(), params);
    // Editors that work from the value are measured with it, the others with the text the record
    // displays.
    const Variant value = byValue ? record->Values(index) : Variant(record->DisplayTexts(index));
    width = std::max(width, static_cast<int>(viewData->GetContentSize(canvas, value, sizeProperties).cx));
  }
  TcxStyleParams params;
  // The fixed part is measured once, with the item's style for no particular record.
  Styles()->GetContentParams(nullptr, params);
  InitBestFitStyle(gridView_, style.get(), params);
  SIZE fixedPart{0, 0}, minContent{0, 0};
  viewData->GetFixedPartSize(canvas, sizeProperties, fixedPart, nullptr, minContent);
  // With a widest content of 80, a minimum of 20 and a fixed part of 12 the result is 80 + 12, and
  // 94 with the 2 added below.
  const int result = std::max(width, static_cast<int>(minContent.cx)) + fixedPart.cx;
  return result != 0 ? result + 2 : 0;
}

void TcxCustomGridTableItem::ForceWidth(int AWidth) {
  // The flag is up only while SetWidth runs, and the scope exit lowers it even if that raises.
  widthForced_ = true;
  TScopeExit lowered([this] { widthForced_ = false; });
  SetWidth(AWidth);
}

int TcxGridColumn::GetBestFitWidth() {
  int width = inherited::GetBestFitWidth();
  auto* view = static_cast<TcxGridTableView*>(GridView());
  if (!view) return width;
  auto* viewInfo = static_cast<TcxGridTableViewInfo*>(view->ViewInfo());
  const bool isLast = VisibleIndex() == view->VisibleItemCount() - 1;
  // The cell's vertical grid lines take room from its width, and which sides have one depends on
  // being the last column. A content width of 94 with one line of 1 becomes 95.
  const TcxBorders borders = viewInfo->GetCellBorders(isLast, false);
  for (TcxBorder side : {bLeft, bRight})
    if (borders.Contains(side)) width += viewInfo->GetGridLineWidth();
  return width;
}

// With automatic widths the distribution starts from the widths shown, so only this column changes.
void TcxGridColumn::ForceWidth(int AWidth) {
  auto* view = static_cast<TcxGridTableView*>(GridView());
  auto assignAutoWidths = [view] {
    if (!view || !view->OptionsView()->ColumnAutoWidth()) return;
    TcxGridHeaderViewInfo* header = static_cast<TcxGridTableViewInfo*>(view->ViewInfo())->HeaderViewInfo();
    // The update lock holds back the new layout until all columns are set, so the real widths
    // still to be read belong to one and the same layout.
    view->BeginUpdate();
    TScopeExit ended([view] { view->EndUpdate(); });
    for (int i = 0; i < header->Count(); ++i) header->Items(i)->Column()->SetWidth(header->Items(i)->RealWidth());
  };
  // The first call fixes the widths now shown as the starting point; the second, after the new
  // width is applied, stores what the distribution made of it.
  assignAutoWidths();
  inherited::ForceWidth(AWidth);
  assignAutoWidths();
}

bool TcxGridColumnHeaderHorzSizingEdgeViewInfo::MouseDown(TcxCustomGridHitTest* AHitTest, TMouseButton AButton,
                                                          TShiftState AShift) {
  if (AButton != mbLeft || !AShift.Contains(ssDouble)) return inherited::MouseDown(AHitTest, AButton, AShift);
  Column()->ApplyBestFit();
  // The double click is used up here, so the inherited press handling does not run for it.
  return true;
}
