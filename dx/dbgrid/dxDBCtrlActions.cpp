// Dataset actions on a data-aware tree list: an action the control does not take itself goes to
// the dataset of its data source, so that a navigator's first/next/post actions work on the
// focused control's records.
#include "dx/dbgrid/dxDBCtrl.h"

bool TCustomdxDBTreeListControl::ExecuteAction(TBasicAction* Action) {
  if (TCustomdxTreeListControl::ExecuteAction(Action)) return true;
  TdxDBTreeListControlDataLink* link = GetDataLink();
  return link && link->ExecuteAction(Action);
}

bool TCustomdxDBTreeListControl::UpdateAction(TBasicAction* Action) {
  if (TCustomdxTreeListControl::UpdateAction(Action)) return true;
  TdxDBTreeListControlDataLink* link = GetDataLink();
  return link && link->UpdateAction(Action);
}
