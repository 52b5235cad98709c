// Settings changed on a masked edit the user is typing into: the text, the caret and the typing
// that follows go on through the mask.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace mask_settings_while_typing {

struct Change {
  const char* What;
  std::function<void(TcxCustomMaskEditProperties*)> Apply;
  const char16_t* Shown;       // the text right after the change
  const char16_t* AfterTyped;  // then "c3" typed
};

class MaskEditSettingsChangedWhileTyping : public CxControlsTest {};

TEST_F(MaskEditSettingsChangedWhileTyping, TypingGoesOnFromTheSamePlace) {
  const Change changes[] = {
      {"password echo", [](TcxCustomMaskEditProperties* p) { p->SetEchoMode(eemPassword); }, u"ab-1_",
       u"ab-13"},
      {"blanks ignored", [](TcxCustomMaskEditProperties* p) { p->SetIgnoreMaskBlank(true); }, u"ab-1_",
       u"ab-13"},
      {"the same mask again", [](TcxCustomMaskEditProperties* p) { p->SetEditMask(u"LL-00"); }, u"ab-1_",
       u"ab-13"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.What);
    TForm* form = MakeForm();
    auto* edit = PlacedEdit<TcxMaskEdit>(form);
    edit->ActiveProperties()->SetEditMask(u"LL-00");
    ShowFocused(form, edit);
    Key(VK_HOME);
    SimulateText(u"ab1");
    Pump();
    ASSERT_EQ(edit->Text(), String(u"ab-1_"));
    change.Apply(edit->ActiveProperties());
    Pump();
    EXPECT_EQ(edit->Text(), String(change.Shown));
    EXPECT_EQ(edit->SelStart(), 4);
    EXPECT_EQ(edit->SelLength(), 1);
    // "c" has no place left: only the digit lands, on the caret's position.
    SimulateText(u"c3");
    Pump();
    EXPECT_EQ(edit->Text(), String(change.AfterTyped));
    Forget(form);
    delete form;
  }
}

}  // namespace mask_settings_while_typing
