// Tab and Shift+Tab move through the text editors as through any control: an editor with TabStop
// takes the focus in its turn and passes it on, one without is skipped, its inner edit included.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxPopupEdit.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace text_editors_tab_stop {

class TextEditorsTabStop : public CxControlsTest {};

// The editor stands between two plain edits, and the focus is walked from the first to the last
// and back. Each kind runs twice, with TabStop and without.
TEST_F(TextEditorsTabStop, TabSkipsAnEditorWithoutTabStopAndVisitsOneWithIt) {
  struct Kind {
    const char* name;
    std::function<TcxCustomTextEdit*(TForm*)> make;
  };
  const Kind kinds[] = {
      {"text edit", [](TForm* f) { return Add<TcxTextEdit>(f, 10, 40, 120, 21); }},
      {"mask edit", [](TForm* f) { return Add<TcxMaskEdit>(f, 10, 40, 120, 21); }},
      {"combo box", [](TForm* f) { return Add<TcxComboBox>(f, 10, 40, 120, 21); }},
      {"popup edit", [](TForm* f) { return Add<TcxPopupEdit>(f, 10, 40, 120, 21); }},
      {"spin edit", [](TForm* f) { return Add<TcxSpinEdit>(f, 10, 40, 120, 21); }},
      {"memo", [](TForm* f) { return Add<TcxMemo>(f, 10, 40, 120, 60); }},
  };
  for (const Kind& kind : kinds) {
    for (const bool tabStop : {true, false}) {
      SCOPED_TRACE(std::string(kind.name) + (tabStop ? " with TabStop" : " without TabStop"));
      TForm* form = MakeForm();
      auto* before = Add<TEdit>(form, 10, 10, 100, 21);
      TcxCustomTextEdit* editor = kind.make(form);
      // Placed at 120 to stay clear of the tallest editor, the memo, which spans 40 to 100.
      auto* after = Add<TEdit>(form, 10, 120, 100, 21);
      editor->SetTabStop(tabStop);
      form->Show();
      Pump();
      before->SetFocus();
      Pump();

      // One Tab leaves the first edit. With TabStop it stops in the editor and a second Tab is
      // needed. Without it the same Tab must already reach the last edit, so an inner edit that
      // still took the focus would fail the check below.
      Key(VK_TAB);
      if (tabStop) {
        EXPECT_TRUE(editor->Focused());
        Key(VK_TAB);
      }
      EXPECT_TRUE(after->Focused());
      // Modifier 1 is Shift: the same walk backwards, with the same extra stop when the editor has
      // TabStop.
      Key(VK_TAB, 1);
      if (tabStop) {
        EXPECT_TRUE(editor->Focused());
        Key(VK_TAB, 1);
      }
      EXPECT_TRUE(before->Focused());
      form->Hide();
      Pump();
    }
  }
}

}  // namespace text_editors_tab_stop
