// The single-line text edit and the memo, placed alike, for checks that both must pass.
#pragma once

#include <functional>

#include "cx/editors/cxMemo.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"

namespace cx_text_editor_kinds {

struct EditorKind {
  const char* name;
  std::function<TcxCustomTextEdit*(TForm*)> place;
};

inline const EditorKind kTextEditorKinds[] = {
    {"text edit", [](TForm* f) -> TcxCustomTextEdit* { return PlacedEdit<TcxTextEdit>(f); }},
    {"memo", [](TForm* f) -> TcxCustomTextEdit* { return PlacedEdit<TcxMemo>(f, 60); }},
};

}  // namespace cx_text_editor_kinds
