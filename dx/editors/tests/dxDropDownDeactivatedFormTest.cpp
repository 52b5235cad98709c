// An open drop-down when its form is deactivated (the user brings another form to the front, or the
// program shows one) or the program moves the focus to another control: the pick list and the
// calendar close without taking what they highlighted, and leave the focus where it went.
#include <gtest/gtest.h>

#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/DateTime.h"
#include "platform/win/Focus.h"

namespace drop_down_deactivated_form {

class DxDropDownDeactivatedFormTest : public DxEditorsTest {
 protected:
  void ActivateAnotherForm() {
    TForm* other = MakeForm(600, 400, 200, 150);
    other->Show();
    Pump();
    Click(other, 50, 50);  // the user brings it to the front
    ASSERT_EQ(GetActiveWindow(), other->Handle());
  }
};

TEST_F(DxDropDownDeactivatedFormTest, AnOpenPickListClosesTakingNothing) {
  auto* pick = ShowOnNewHost<TdxInplacePickEdit>([](TdxInplacePickEdit* e) {
    e->Items()->Add(u"one");
    e->Items()->Add(u"two");
    e->SetEditValue(Variant(u"one"));
  });
  Key(VK_F4);
  Key(VK_DOWN);
  ASSERT_TRUE(pick->DropDownShown);
  ActivateAnotherForm();
  EXPECT_FALSE(pick->DropDownShown);
  EXPECT_FALSE(IsWindowVisible(pick->PopupList()->Handle()));
  EXPECT_EQ(pick->Text(), u"one");
}

TEST_F(DxDropDownDeactivatedFormTest, AnOpenCalendarClosesTakingNothing) {
  auto* date = ShowOnNewHost<TdxInplaceDateEdit>([](TdxInplaceDateEdit* e) {
    e->SetEditValue(Variant(EncodeDate(2025, 5, 10)));
  });
  Key(VK_F4);
  Key(VK_RIGHT);
  ASSERT_TRUE(date->DropDownShown);
  HWND calendar = date->Calendar()->Handle();
  ActivateAnotherForm();
  EXPECT_FALSE(IsWindowVisible(calendar));
  EXPECT_FALSE(date->DropDownShown);
  EXPECT_EQ(date->GetDate(), EncodeDate(2025, 5, 10));
}

// Where the focus goes while a drop-down is open: the program shows another form, or focuses
// another control of the same form.
enum class TFocusGoes { AnotherFormShown, AnotherControlFocused };

class DxDropDownFocusTakenTest : public DxEditorsTest {
 protected:
  // Takes the focus away as the case says; answers the window that should hold it.
  HWND TakeFocus(TFocusGoes How, TControl* Editor) {
    if (How == TFocusGoes::AnotherFormShown) {
      TForm* other = MakeForm(600, 400, 200, 150);
      auto* box = new TEdit(other);
      box->SetParent(other);
      box->SetBounds(10, 10, 100, 21);
      other->SetActiveControl(box);
      other->Show();
      Pump();
      return box->Handle();
    }
    auto* box = new TEdit(GetParentForm(Editor));
    box->SetParent(GetParentForm(Editor));
    box->SetBounds(10, 240, 100, 21);
    Pump();
    box->SetFocus();
    Pump();
    return box->Handle();
  }
};

TEST_F(DxDropDownFocusTakenTest, APickListClosedByTheFocusLeavingDoesNotTakeItBack) {
  for (TFocusGoes how : {TFocusGoes::AnotherFormShown, TFocusGoes::AnotherControlFocused}) {
    SCOPED_TRACE(static_cast<int>(how));
    auto* pick = ShowOnNewHost<TdxInplacePickEdit>([](TdxInplacePickEdit* e) {
      e->Items()->Add(u"one");
      e->Items()->Add(u"two");
      e->SetEditValue(Variant(u"one"));
    });
    Key(VK_F4);
    Key(VK_DOWN);
    ASSERT_TRUE(pick->DropDownShown);
    const HWND expected = TakeFocus(how, pick);
    EXPECT_FALSE(pick->DropDownShown);
    EXPECT_EQ(pick->Text(), u"one");
    EXPECT_EQ(GetFocus(), expected);
    FreeForm(GetParentForm(pick));
  }
}

TEST_F(DxDropDownFocusTakenTest, ACalendarClosedByTheFocusLeavingDoesNotTakeItBack) {
  for (TFocusGoes how : {TFocusGoes::AnotherFormShown, TFocusGoes::AnotherControlFocused}) {
    SCOPED_TRACE(static_cast<int>(how));
    auto* date = ShowOnNewHost<TdxInplaceDateEdit>([](TdxInplaceDateEdit* e) {
      e->SetEditValue(Variant(EncodeDate(2025, 5, 10)));
    });
    Key(VK_F4);
    Key(VK_RIGHT);
    ASSERT_TRUE(date->DropDownShown);
    HWND calendar = date->Calendar()->Handle();
    const HWND expected = TakeFocus(how, date);
    EXPECT_FALSE(IsWindowVisible(calendar));
    EXPECT_EQ(date->GetDate(), EncodeDate(2025, 5, 10));
    EXPECT_EQ(GetFocus(), expected);
    FreeForm(GetParentForm(date));
  }
}

}  // namespace drop_down_deactivated_form
