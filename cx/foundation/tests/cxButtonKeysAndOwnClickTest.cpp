// A look-and-feel button pressed through the screen's input (Space, Enter, its accelerator, the
// mouse), and a button its own OnClick frees.
#include <string>
#include <vector>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace btn_keys_click {

class CxButtonKeysAndOwnClickTest : public CxControlsTest {
 protected:
  TcxButton* MakeButton(TForm* AForm, int ALeft, const String& ACaption, bool ASystemPaint) {
    auto* b = Add<TcxButton>(AForm, ALeft, 20, 90, 30);
    b->SetCaption(ACaption);
    b->SetUseSystemPaint(ASystemPaint);
    return b;
  }
};

// A key to send and its modifiers, where 4 is Alt.
struct KeyCase {
  const char* name;
  UINT vk;
  UINT modifiers;
};

// Space and Enter are sent with the focus on the button itself. The accelerator is sent while the
// other button has the focus, so the click can only come from the marked G in the caption. Each
// key must give one click and not a second on its release.
TEST_F(CxButtonKeysAndOwnClickTest, KeysOfTheScreenClickTheButtonOnce) {
  const std::vector<KeyCase> keys = {
      {"Space on the focused button", VK_SPACE, 0},
      {"Enter on the focused button", VK_RETURN, 0},
      {"Alt and the accelerator", 'G', 4},
  };
  for (const bool systemPaint : {true, false})
    for (const KeyCase& k : keys) {
      SCOPED_TRACE(std::string(k.name) + (systemPaint ? ", system paint" : ", own paint"));
      TForm* form = MakeForm();
      TcxButton* go = MakeButton(form, 10, u"&Go", systemPaint);
      TcxButton* other = MakeButton(form, 120, u"Other", systemPaint);
      int goClicks = 0, otherClicks = 0;
      go->OnClick = [&](TObject*) { ++goClicks; };
      other->OnClick = [&](TObject*) { ++otherClicks; };
      form->Show();
      Pump();
      (k.modifiers == 4 ? other : go)->SetFocus();
      Pump();
      Key(k.vk, k.modifiers);
      EXPECT_EQ(goClicks, 1);
      EXPECT_EQ(otherClicks, 0);
      Forget(form);
      delete form;
      Pump();
    }
}

TEST_F(CxButtonKeysAndOwnClickTest, ButtonFreedByItsOwnClickLeavesTheFormWorking) {
  enum class Way { Mouse, Space, Accelerator };
  for (const Way way : {Way::Mouse, Way::Space, Way::Accelerator})
    for (const bool systemPaint : {true, false}) {
      // Gives each of the six combinations its own number: Space with own paint is 2, with system
      // paint 3.
      SCOPED_TRACE(static_cast<int>(way) * 2 + systemPaint);
      TForm* form = MakeForm();
      TcxButton* go = MakeButton(form, 10, u"&Go", systemPaint);
      TcxButton* other = MakeButton(form, 120, u"Other", systemPaint);
      go->LookAndFeel()->SetKind(lfUltraFlat);
      int clicks = 0;
      // The count goes up before the delete, since the handler belongs to the button being
      // destroyed. After this the pointer held by the test dangles and is not used again.
      go->OnClick = [&](TObject* Sender) {
        ++clicks;
        delete static_cast<TcxButton*>(Sender);
      };
      int otherClicks = 0;
      other->OnClick = [&](TObject*) { ++otherClicks; };
      form->Show();
      Pump();
      switch (way) {
        case Way::Mouse:
          Click(go, 20, 15);
          break;
        case Way::Space:
          go->SetFocus();
          Pump();
          Key(VK_SPACE);
          break;
        case Way::Accelerator:
          other->SetFocus();
          Pump();
          Key('G', 4);
          break;
      }
      // Work still queued for the freed button gets time to run before the checks.
      Advance(100);
      EXPECT_EQ(clicks, 1);
      // Of the two buttons only the other one is left on the form.
      EXPECT_EQ(form->ControlCount(), 1);
      EXPECT_EQ(GetCapture(), nullptr);
      // A click that still arrives shows that neither the capture nor the form's focus handling
      // was left pointing at the freed button.
      Click(other, 20, 15);
      EXPECT_EQ(otherClicks, 1);
      Forget(form);
      delete form;
      Pump();
    }
}

}  // namespace btn_keys_click
