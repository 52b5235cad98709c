/*
 * Reads the stored-values bits and, for mask editors, the edit mask off an object of a given
 * class; dxConstructedEditValues hands TakeEditValues to the ConstructedValues template as its
 * reader.
 */
#include "dx/editors/dxConstructedEditValues.h"

#include <optional>

#include "dx/editors/dxMaskEdit.h"
#include "platform/classes/ConstructedValues.h"

namespace {

std::optional<TdxConstructedEditValues> TakeEditValues(TObject* made) {
  auto* editor = dynamic_cast<TdxInplaceEdit*>(made);
  // Not an editor: there are no values to give.
  if (!editor) return std::nullopt;
  TdxConstructedEditValues values;
  values.StoredValues = editor->StoredValues();
  if (auto* masked = dynamic_cast<TdxInplaceMaskEdit*>(editor)) values.EditMask = masked->EditMask();
  return values;
}

}  // namespace

const TdxConstructedEditValues* dxConstructedEditValues(TClass cls) {
  return ConstructedValues<TdxConstructedEditValues, &TakeEditValues>(cls);
}
