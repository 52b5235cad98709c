#include "dx/editors/dxFieldChange.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/FieldDefs.h"

bool FieldChangeReaches(TField* AShown, const TField* AChanged) {
  if (!AShown || !AChanged) return false;
  if (AShown == AChanged) return true;
  if (!AShown->Lookup() || !AShown->DataSet()) return false;
  // A key name the dataset lacks is no key: a change notice is no place to raise over it.
  for (const String& name : SplitFieldNames(AShown->KeyFields()))
    if (AShown->DataSet()->FindField(name) == AChanged) return true;
  return false;
}
