// An editor whose DragMode is automatic is dragged by a press on its text as well: the press on
// the inner edit starts the editor's drag (OnStartDrag) and selects no text.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/cxMemo.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace text_editors_automatic_drag {

class TextEditorsAutomaticDrag : public CxControlsTest {};

TEST_F(TextEditorsAutomaticDrag, APressOnTheTextStartsTheEditorsDrag) {
  struct Kind {
    const char* name;
    std::function<TcxCustomTextEdit*(TForm*)> make;
  };
  const Kind kinds[] = {
      {"text edit", [](TForm* f) { return Add<TcxTextEdit>(f, 10, 10, 160, 21); }},
      {"memo", [](TForm* f) { return Add<TcxMemo>(f, 10, 10, 160, 60); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    TForm* form = MakeForm();
    TcxCustomTextEdit* editor = kind.make(form);
    editor->SetDragMode(dmAutomatic);
    int starts = 0;
    editor->OnStartDrag = [&](TObject* Sender, TDragObject*&) {
      EXPECT_EQ(Sender, editor);
      ++starts;
    };
    form->Show();
    Pump();
    editor->SetText(u"hello");
    editor->SetFocus();
    Pump();
    const POINT press = editor->InnerControl()->ClientToScreen(POINT{8, 6});
    const POINT moved{press.x + 30, press.y + 30};
    SimulateMouseDown(TSimButton::Left, press);
    Pump();
    SimulateMouseMove(moved);
    Pump();
    EXPECT_TRUE(editor->Dragging());
    EXPECT_EQ(starts, 1);
    SimulateMouseUp(TSimButton::Left, moved);
    Pump();
    EXPECT_FALSE(editor->Dragging());
    EXPECT_EQ(editor->Text(), u"hello");
    form->Hide();
    Pump();
  }
}

}  // namespace text_editors_automatic_drag
