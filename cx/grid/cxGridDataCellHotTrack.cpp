// A data cell following the mouse over its editor's buttons: the editor's view is laid out again for
// each point and the cell repainted only when what it draws changed.
#include "cx/editors/cxEditViewInfo.h"
#include "cx/grid/cxGridCustomTableView.h"
#include "cx/grid/cxGridTableRowViewInfo.h"

bool TcxGridTableDataCellViewInfo::HotTrack() {
  if (!properties_ || !editViewInfo_) return false;
  return item_->ShowButtons(GridRecord()->Focused()) ||
         properties_->GetSupportedOperations().Contains(esoAlwaysHotTrack);
}

bool TcxGridTableDataCellViewInfo::MouseMove(TcxCustomGridHitTest* AHitTest, TShiftState AShift) {
  const bool result = inherited::MouseMove(AHitTest, AShift);
  if (HotTrack()) TrackEditMouse(AHitTest->Pos);
  return result;
}

void TcxGridTableDataCellViewInfo::MouseLeave() {
  inherited::MouseLeave();
  if (HotTrack()) TrackEditMouse(OutsidePoint());
}

void TcxGridTableDataCellViewInfo::StateChanged() {
  inherited::StateChanged();
  if (State() == gcsNone && !IsDestroying() && HotTrack()) TrackEditMouse(OutsidePoint());
}

void TcxGridTableDataCellViewInfo::TrackEditMouse(POINT P) {
  std::unique_ptr<TcxCustomEditViewInfo> tracked(
      dynamic_cast<TcxCustomEditViewInfo*>(properties_->GetViewInfoClass()->NewInstance()));
  if (!tracked) return;
  CalculateEditViewInfo(tracked.get(), P);
  const std::unique_ptr<TcxRegion> changed(editViewInfo_->GetUpdateRegion(tracked.get()));
  if (!changed || changed->IsEmpty()) return;
  editViewInfo_ = std::move(tracked);
  Invalidate();
}
