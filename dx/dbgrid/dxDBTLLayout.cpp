// The data-aware tree's own values in a stored layout, beside the engine's.
#include "dx/dbgrid/dxDBTL.h"
#include "dx/editors/dxRegIniWrapper.h"

// Loading and saving mirror each other: the base class handles its values first, then two flags go
// under the same names and path. Loading passes each flag's current state as the default for its
// read.
void TCustomdxDBTreeList::LoadGeneralLayout(TdxRegIniWrapper* Wrapper, const String& Path) {
  TCustomdxDBTreeListControl::LoadGeneralLayout(Wrapper, Path);
  SetShowNewItemRow(Wrapper->ReadBool(Path, u"ShowNewItemRow", ShowNewItemRow()));
  SetShowFooter(Wrapper->ReadBool(Path, u"ShowFooter", ShowFooter()));
}

void TCustomdxDBTreeList::SaveGeneralLayout(TdxRegIniWrapper* Wrapper, const String& Path) {
  TCustomdxDBTreeListControl::SaveGeneralLayout(Wrapper, Path);
  Wrapper->WriteBool(Path, u"ShowNewItemRow", ShowNewItemRow());
  Wrapper->WriteBool(Path, u"ShowFooter", ShowFooter());
}
