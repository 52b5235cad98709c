// Stand-alone editors on a dialog with default and cancel buttons: Enter and Esc close an open
// list or put back a changed masked text first, and reach the dialog's buttons only after that.
#include <gtest/gtest.h>

#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxStandAloneEditClasses.h"
#include "platform/forms/StdCtrls.h"

namespace drop_down_dialog_keys {

// OnDialog builds a form with an editor and two buttons, whose clicks are counted in okClicks_ and
// cancelClicks_. The tests send the same key twice: the first press may change the editor but
// neither counter, and the second has to reach the matching button. The counters belong to the
// fixture, so a loop has to reset them for each dialog.
class DxDropDownStandAloneDialogKeysTest : public DxEditorsTest {
 protected:
  // A form with an OK (default) and a Cancel (cancel) button counting their clicks, and the editor.
  template <class TEdit>
  TEdit* OnDialog(TdxInplaceEditClass Class, const std::function<void(TEdit*)>& SetUp) {
    TForm* form = MakeForm();
    auto* edit = new TEdit(form, Class);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 150, 21);
    SetUp(edit);
    for (bool isDefault : {true, false}) {
      auto* b = new TButton(form);
      b->SetParent(form);
      b->SetBounds(isDefault ? 10 : 100, 200, 75, 25);
      if (isDefault)
        b->SetDefault(true);
      else
        b->SetCancel(true);
      // isDefault is captured by value, because the click comes long after the loop variable is
      // gone.
      b->OnClick = [this, isDefault](TObject*) { ++(isDefault ? okClicks_ : cancelClicks_); };
    }
    form->Show();
    Pump();
    // Focus is set after Show, so the keys go to the editor first, whichever control the form
    // focused on being shown.
    edit->SetFocus();
    Pump();
    return edit;
  }
  int okClicks_ = 0, cancelClicks_ = 0;
};

TEST_F(DxDropDownStandAloneDialogKeysTest, EnterAndEscCloseAnOpenListBeforeTheButtonsHearThem) {
  static const TStandAloneEditClass<TdxInplacePickEdit, TdxDropDownEditMetaClass> pickClass(
      "TStandAlonePick");
  for (UINT vk : {UINT(VK_RETURN), UINT(VK_ESCAPE)}) {
    SCOPED_TRACE(vk == VK_RETURN ? "Enter" : "Esc");
    okClicks_ = cancelClicks_ = 0;
    auto* pick = OnDialog<TdxInplacePickEdit>(&pickClass, [](TdxInplacePickEdit* e) {
      e->Items()->Add(u"one");
      e->Items()->Add(u"two");
      e->SetText(u"one");
    });
    Key(VK_F4);
    ASSERT_TRUE(pick->DropDownShown);
    // Moves the list from "one" to "two", so that the keys end differently: Enter takes "two", Esc
    // leaves "one".
    Key(VK_DOWN);
    Key(vk);
    EXPECT_FALSE(pick->DropDownShown);
    EXPECT_EQ(pick->Text(), vk == VK_RETURN ? u"two" : u"one");
    EXPECT_EQ(okClicks_ + cancelClicks_, 0) << "the key closed the list only";
    Key(vk);
    EXPECT_EQ(vk == VK_RETURN ? okClicks_ : cancelClicks_, 1) << "with the list closed the button hears it";
    FreeForm(GetParentForm(pick));
  }
}

TEST_F(DxDropDownStandAloneDialogKeysTest, EscPutsBackAChangedMaskedTextBeforeTheCancelButtonHearsIt) {
  // The test does not free the form itself, so the class object, passed by address, is static and
  // outlives the test body.
  static const TStandAloneEditClass<TdxInplaceMaskEdit, TdxTextEditMetaClass> maskClass("TStandAloneMask");
  auto* mask = OnDialog<TdxInplaceMaskEdit>(&maskClass, [](TdxInplaceMaskEdit* e) {
    e->SetEditMask(u"000;0;_");
    e->SetText(u"123");
  });
  Key(VK_HOME);
  // Home puts the caret before the first digit and the 9 replaces it: 123 becomes 923.
  Type("9");
  // Without a changed text the first Esc would have nothing to put back, and the checks below
  // would mean nothing.
  ASSERT_EQ(mask->GetEditText(), u"923");
  Key(VK_ESCAPE);
  EXPECT_EQ(mask->GetEditText(), u"123");
  EXPECT_EQ(cancelClicks_, 0);
  Key(VK_ESCAPE);
  EXPECT_EQ(cancelClicks_, 1);
}

}  // namespace drop_down_dialog_keys
