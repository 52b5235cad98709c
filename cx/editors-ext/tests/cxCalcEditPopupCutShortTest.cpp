// The calculator drop-down of a calc edit cut short: Esc, a click elsewhere, the edit hidden or freed
// while it is open, also while a pad button is held down by the mouse. Each way leaves no popup on
// the screen, no mouse capture behind and the keyboard with the form.
#include <functional>

#include "cx/editors-ext/cxCalc.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace {

class CxCalcEditPopupCutShortTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm();
    edit_ = Add<TcxCalcEdit>(form_, 10, 10, 120, 21);
    other_ = Add<TEdit>(form_, 10, 200, 120, 21);
    form_->Show();
    Pump();
    edit_->SetFocus();
    Pump();
  }

  // Opens the pad from the keyboard, as a user does, and types 12 on it.
  void OpenAndType12() {
    Key(VK_DOWN, 4);
    ASSERT_TRUE(edit_->DroppedDown());
    popup_ = edit_->PopupWindow()->Handle();
    ASSERT_TRUE(IsWindowVisible(popup_));
    SimulateText(u"12");
    Pump();
    ASSERT_EQ(edit_->Text(), u"12");
  }

  // Presses the mouse on the pad's "7" and keeps it down.
  void HoldSeven() {
    TcxPopupCalculator* pad = edit_->Calculator();
    const RECT& r = pad->Button(cbNum7).Bounds;
    Down(pad, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ASSERT_TRUE(pad->Button(cbNum7).Down);
    ASSERT_EQ(GetCapture(), pad->Handle());
  }

  bool PopupShown() const { return IsWindow(popup_) && IsWindowVisible(popup_); }

  TForm* form_ = nullptr;
  TcxCalcEdit* edit_ = nullptr;
  TEdit* other_ = nullptr;
  HWND popup_ = nullptr;
};

TEST_F(CxCalcEditPopupCutShortTest, EscClosesThePadAndGivesTheKeysBackToTheEdit) {
  OpenAndType12();
  Key(VK_ESCAPE);
  EXPECT_FALSE(edit_->DroppedDown());
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(edit_->Focused());
  EXPECT_EQ(GetCapture(), nullptr);
  // The next keys are the edit's own typing, not the pad's.
  Key(VK_END);
  SimulateText(u"3");
  Pump();
  EXPECT_EQ(edit_->Text(), u"123");
}

TEST_F(CxCalcEditPopupCutShortTest, AClickElsewhereClosesThePadAndMovesTheFocusThere) {
  OpenAndType12();
  Click(other_, 5, 5);
  EXPECT_FALSE(edit_->DroppedDown());
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(other_->Focused());
  SimulateText(u"x");
  Pump();
  EXPECT_EQ(other_->Text(), u"x");
  EXPECT_EQ(edit_->Text(), u"12");
}

TEST_F(CxCalcEditPopupCutShortTest, EscWhileAPadButtonIsHeldReleasesTheMouse) {
  OpenAndType12();
  HoldSeven();
  Key(VK_ESCAPE);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(GetCapture(), nullptr);
  // The release over where the button was clicks nothing.
  SimulateMouseUp(TSimButton::Left, At(form_, 5, 5));
  Pump();
  EXPECT_EQ(edit_->Text(), u"12");
}

// A pad button held by a key or the mouse when the pad closes is up when the pad opens again.
TEST_F(CxCalcEditPopupCutShortTest, AButtonHeldWhenThePadClosesIsUpWhenItOpensAgain) {
  for (bool byMouse : {false, true}) {
    SCOPED_TRACE(byMouse ? "mouse" : "key");
    OpenAndType12();
    if (byMouse) {
      HoldSeven();
    } else {
      SimulateKeyDown('7');
      Pump();
      ASSERT_TRUE(edit_->Calculator()->Button(cbNum7).Down);
    }
    Key(VK_UP, 4);  // Alt+Up closes
    EXPECT_FALSE(PopupShown());
    if (byMouse) {
      SimulateMouseUp(TSimButton::Left, At(form_, 5, 5));
    } else {
      SimulateKeyUp('7');
    }
    Pump();
    Key(VK_DOWN, 4);
    ASSERT_TRUE(edit_->DroppedDown());
    EXPECT_FALSE(edit_->Calculator()->Button(cbNum7).Down);
    EXPECT_EQ(GetCapture(), nullptr);
    Key(VK_ESCAPE);
    Key('A', 2);
    SimulateText(u"0");
    Pump();
  }
}

struct TCutShortCase {
  const char* name;
  bool holdButton;
  std::function<void(TForm*, TcxCalcEdit*&)> end;
};

TEST_F(CxCalcEditPopupCutShortTest, HidingOrFreeingTheEditTakesThePadAway) {
  const TCutShortCase cases[] = {
      {"edit hidden", false, [](TForm*, TcxCalcEdit*& e) { e->Hide(); }},
      {"edit hidden while a button is held", true, [](TForm*, TcxCalcEdit*& e) { e->Hide(); }},
      {"form hidden", false, [](TForm* f, TcxCalcEdit*&) { f->Hide(); }},
      {"edit freed", false,
       [](TForm*, TcxCalcEdit*& e) {
         delete e;
         e = nullptr;
       }},
      {"edit freed while a button is held", true,
       [](TForm*, TcxCalcEdit*& e) {
         delete e;
         e = nullptr;
       }},
  };
  for (const TCutShortCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    OpenAndType12();
    if (c.holdButton) HoldSeven();
    c.end(form_, edit_);
    Pump();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(GetCapture(), nullptr);
    if (edit_) {
      EXPECT_FALSE(edit_->DroppedDown());
    }
    // Input after the end reaches the form's other controls without touching what is gone.
    SimulateMouseUp(TSimButton::Left, At(form_, 20, 20));
    Pump();
    if (form_->Visible()) {
      Click(other_, 5, 5);
      SimulateText(u"ok");
      Pump();
      EXPECT_EQ(other_->Text(), u"ok");
    }
  }
}

}  // namespace
