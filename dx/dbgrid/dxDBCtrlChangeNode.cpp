// OnChangeNodeEx: reported once per real change of the focused row (its record's key or its selected
// state, and for the grid its level), never from inside a selection bracket.
#include "dx/dbgrid/dxDBCtrl.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/data/DataSet.h"

TCustomdxDBTreeListControl::TdxChangeNodeInfo TCustomdxDBTreeListControl::CurrentChangeInfo() {
  TdxChangeNodeInfo info;
  TdxTreeListNode* node = FocusedNode();
  TDataSet* ds = GetDataSet();
  if (!node || !ds || !ds->Active()) return info;
  if (TField* key = BoundKeyField()) info.Key = key->AsVariant();
  info.Selected = IsNodeSelected(node);
  return info;
}

bool TCustomdxDBTreeListControl::ReportNodeChange() {
  const TWeakComponent<TCustomdxDBTreeListControl> self(this);
  TdxChangeNodeInfo now = CurrentChangeInfo();
  const bool sameKey =
      VarType(now.Key) == VarType(lastChangeInfo_.Key) &&
      (VarIsNull(now.Key) || VarIsEmpty(now.Key) || CompareVariantValues(now.Key, lastChangeInfo_.Key) == 0);
  const bool same = sameKey && now.Level == lastChangeInfo_.Level && now.Selected == lastChangeInfo_.Selected;
  lastChangeInfo_ = std::move(now);
  if (!same) DoChangeNodeEx();
  return bool(self);
}

void TCustomdxDBTreeListControl::BeginSelection() {
  if (SelectionLockCount() == 0 && OnChangeNodeEx) lastChangeInfo_ = CurrentChangeInfo();
  TCustomdxTreeListControl::BeginSelection();
}

// The engine's step reports a changed selection count, whose handlers may free the control.
void TCustomdxDBTreeListControl::EndSelection() {
  const TWeakComponent<TCustomdxDBTreeListControl> self(this);
  TCustomdxTreeListControl::EndSelection();
  if (self && SelectionLockCount() == 0 && !IsDestroying() && OnChangeNodeEx) (void)ReportNodeChange();
}

void TCustomdxDBTreeListControl::DoSelectedCountChange() {
  const TWeakComponent<TCustomdxDBTreeListControl> self(this);
  TCustomdxTreeListControl::DoSelectedCountChange();
  if (self && SelectionLockCount() == 0 && !IsDestroying() && OnChangeNodeEx) (void)ReportNodeChange();
}
