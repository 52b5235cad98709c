// The grid's own values in a stored layout: each column's group level and four panel switches.
// A layout is applied under one grouping lock, so its group levels regroup the grid once.
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/editors/dxRegIniWrapper.h"

// Extends the base control's layout reading and writing with the grid's own values, stored beside
// the base's under the same section or path. Begin and end calls must pair up, since each begin
// takes a group lock and raises a depth count that only its end gives back. Between them the
// column and general loaders run, and each reads the names its saving twin writes, so a name must
// change in both.
void TCustomdxDBGrid::BeginLoadLayout(TdxRegIniWrapper* Wrapper) {
  TCustomdxDBTreeListControl::BeginLoadLayout(Wrapper);
  BeginGroupUpdate();
  ++layoutLoadDepth_;
}

void TCustomdxDBGrid::EndLoadLayout(TdxRegIniWrapper* Wrapper) {
  // The depth drops before the lock is released, so whatever the release sets off no longer counts
  // this load.
  --layoutLoadDepth_;
  try {
    EndGroupUpdate();
  } catch (...) {
    // The base load is closed even when regrouping throws, and the exception still reaches the
    // caller.
    TCustomdxDBTreeListControl::EndLoadLayout(Wrapper);
    throw;
  }
  TCustomdxDBTreeListControl::EndLoadLayout(Wrapper);
}

void TCustomdxDBGrid::LoadColumnLayout(TdxRegIniWrapper* Wrapper, const String& Section,
                                       TdxTreeListColumn* Column) {
  auto* column = static_cast<TdxDBTreeListColumn*>(Column);
  // The current level is the default: a column at level 1 with no stored GroupIndex is set to 1
  // again.
  column->SetGroupIndex(Wrapper->ReadInteger(Section, u"GroupIndex", column->GroupIndex()));
  TCustomdxDBTreeListControl::LoadColumnLayout(Wrapper, Section, Column);
}

void TCustomdxDBGrid::SaveColumnLayout(TdxRegIniWrapper* Wrapper, const String& Section,
                                       TdxTreeListColumn* Column) {
  TCustomdxDBTreeListControl::SaveColumnLayout(Wrapper, Section, Column);
  Wrapper->WriteInteger(Section, u"GroupIndex", static_cast<TdxDBTreeListColumn*>(Column)->GroupIndex());
}

void TCustomdxDBGrid::LoadGeneralLayout(TdxRegIniWrapper* Wrapper, const String& Path) {
  TCustomdxDBTreeListControl::LoadGeneralLayout(Wrapper, Path);
  // Each switch likewise falls back to its present state when the layout lacks it.
  SetShowGroupPanel(Wrapper->ReadBool(Path, u"ShowGroupPanel", ShowGroupPanel()));
  SetShowNewItemRow(Wrapper->ReadBool(Path, u"ShowNewItemRow", ShowNewItemRow()));
  SetShowRowFooter(Wrapper->ReadBool(Path, u"ShowRowFooter", ShowRowFooter()));
  SetShowSummaryFooter(Wrapper->ReadBool(Path, u"ShowSummaryFooter", ShowSummaryFooter()));
  LoadFilterLayout(Wrapper, Path);
}

void TCustomdxDBGrid::SaveGeneralLayout(TdxRegIniWrapper* Wrapper, const String& Path) {
  TCustomdxDBTreeListControl::SaveGeneralLayout(Wrapper, Path);
  Wrapper->WriteBool(Path, u"ShowGroupPanel", ShowGroupPanel());
  Wrapper->WriteBool(Path, u"ShowNewItemRow", ShowNewItemRow());
  Wrapper->WriteBool(Path, u"ShowRowFooter", ShowRowFooter());
  Wrapper->WriteBool(Path, u"ShowSummaryFooter", ShowSummaryFooter());
  SaveFilterLayout(Wrapper, Path);
}
