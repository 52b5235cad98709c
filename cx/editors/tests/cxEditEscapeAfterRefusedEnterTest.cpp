// Esc in an editor that validates on Enter brings back the value it held when entered, also after
// Enter refused the typed text (an incomplete mask, a number out of bounds, the validation handler
// saying no): the text shows the value again, and leaving keeps it. A value given while the editor
// has the focus is the one it holds when the user starts typing, and Esc brings that one back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace edit_escape_after_refused_enter {

class EditEscapeAfterRefusedEnter : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    Application->OnException = [this](TObject*, Exception& E) {
      errors_.push_back(StringToUtf8(E.Message()));
    };
  }
  void TearDown() override {
    Application->OnException = nullptr;
    CxControlsTest::TearDown();
  }
  void ExpectEscapeBringsBack42(TcxCustomEdit* edit, TcxTextEdit* other);
  std::vector<std::string> errors_;
};

struct TRefusalCase {
  const char* Name;
  std::function<TcxCustomEdit*(TForm*)> Make;  // an editor holding "42" that refuses "7"
};

std::vector<TRefusalCase> RefusalCases() {
  return {
      {"mask edit, incomplete text",
       [](TForm* f) {
         auto* e = PlacedEdit<TcxMaskEdit>(f);
         e->ActiveProperties()->SetMaskKind(emkRegExpr);
         e->ActiveProperties()->SetEditMask(u"\\d\\d");
         e->ActiveProperties()->SetValidateOnEnter(true);
         e->SetEditValue(u"42");
         return e;
       }},
      {"spin edit, out of bounds",
       [](TForm* f) {
         auto* e = PlacedEdit<TcxSpinEdit>(f);
         e->ActiveProperties()->SetMinValue(10);
         e->ActiveProperties()->SetMaxValue(50);
         e->ActiveProperties()->SetValidateOnEnter(true);
         e->SetEditValue(42);
         return e;
       }},
      {"text edit, refused by its handler",
       [](TForm* f) {
         auto* e = PlacedEdit<TcxTextEdit>(f);
         e->ActiveProperties()->SetValidateOnEnter(true);
         e->ActiveProperties()->OnValidate = [](TObject*, Variant& Value, String& ErrorText, bool& Error) {
           Error = VarToStr(Value) == u"7";
           if (Error) ErrorText = u"Not seven";
         };
         e->SetEditValue(u"42");
         return e;
       }},
  };
}

// Types "7" over the focused editor's "42", presses Enter (refused) and Esc, then leaves it.
void EditEscapeAfterRefusedEnter::ExpectEscapeBringsBack42(TcxCustomEdit* edit, TcxTextEdit* other) {
  const String shown = edit->InnerControl()->Text();
  Key(VK_HOME);
  Key(VK_END, 1);
  SimulateText(u"7");
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(errors_.size(), 1u);
  Key(VK_ESCAPE);
  EXPECT_EQ(edit->InnerControl()->Text(), shown);
  EXPECT_EQ(VarToStr(edit->EditValue()), u"42");
  other->SetFocus();
  Pump();
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(VarToStr(edit->EditValue()), u"42");
}

TEST_F(EditEscapeAfterRefusedEnter, BringsBackTheValueHeldOnEntry) {
  for (const TRefusalCase& c : RefusalCases()) {
    SCOPED_TRACE(c.Name);
    errors_.clear();
    TForm* form = MakeForm();
    TcxCustomEdit* edit = c.Make(form);
    auto* other = Add<TcxTextEdit>(form, 10, 80, 100, 21);
    ShowFocused(form, edit);
    ExpectEscapeBringsBack42(edit, other);
    delete form;
    Forget(form);
  }
}

TEST_F(EditEscapeAfterRefusedEnter, BringsBackTheValueGivenWhileFocused) {
  for (const TRefusalCase& c : RefusalCases()) {
    SCOPED_TRACE(c.Name);
    errors_.clear();
    TForm* form = MakeForm();
    TcxCustomEdit* edit = c.Make(form);
    const Variant given = edit->EditValue();
    edit->SetEditValue(Null());
    auto* other = Add<TcxTextEdit>(form, 10, 80, 100, 21);
    ShowFocused(form, edit);
    edit->SetEditValue(given);
    Pump();
    ExpectEscapeBringsBack42(edit, other);
    delete form;
    Forget(form);
  }
}

}  // namespace edit_escape_after_refused_enter
