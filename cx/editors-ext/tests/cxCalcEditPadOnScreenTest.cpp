// A calc edit on a shown form whose calculator is opened and worked with the keyboard as a user
// does: the pad drawn, sums typed inside it and taken with Enter, the pad closed by Esc, Alt+Up, F4
// and a click elsewhere while it shows its error; read-only set before Show and while focused;
// freed while the pad is open; numbers at their edges focused and left.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <string>
#include <utility>

#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/forms/Colors.h"

namespace {

constexpr UINT kAlt = 4;  // the modifier bit of a simulated key press

std::string Stored(const Variant& AValue) {
  if (VarIsNull(AValue)) return "Null";
  if (VarIsEmpty(AValue)) return "Empty";
  if (VarIsStr(AValue)) return "text " + StringToUtf8(VarToStr(AValue));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", AValue.AsDouble());
  return buffer;
}

class CxCalcEditPadOnScreenTest : public CxShownEditTest<TcxCalcEdit> {
 protected:
  CxCalcEditPadOnScreenTest() : CxShownEditTest({}) {}

  bool PadShown() {
    return edit_->DroppedDown() && edit_->Calculator()->HandleAllocated() &&
           IsWindowVisible(edit_->Calculator()->Handle());
  }
};

TEST_F(CxCalcEditPadOnScreenTest, TheOpenedPadIsDrawnAndASumTypedInsideItIsStoredOnEnter) {
  ShowEdit(Variant(2.0));
  Key(VK_F4);
  ASSERT_TRUE(PadShown());
  TcxPopupCalculator* pad = edit_->Calculator();
  int bluish = 0;  // the digits' captions are blue
  for (TColor c : ScreenPixels(pad, pad->Button(cbNum7).Bounds)) {
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    if (b > r + 60 && b > g + 60) ++bluish;
  }
  EXPECT_GT(bluish, 0) << "the caption of 7 is drawn on the screen";
  SimulateText(u"+3*4");
  Pump();
  EXPECT_TRUE(PadShown()) << "typed characters stay inside the pad";
  EXPECT_EQ(StringToUtf8(edit_->Text()), "4");
  Key(VK_RETURN);
  EXPECT_FALSE(PadShown());
  Leave();
  EXPECT_EQ(Stored(edit_->EditValue()), "20");
}

TEST_F(CxCalcEditPadOnScreenTest, EachClosingGestureShutsThePadAndAnErrorShownLeavesZero) {
  struct Case {
    const char* name;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"Esc", [] { Key(VK_ESCAPE); }},
      {"Alt+Up", [] { Key(VK_UP, kAlt); }},
      {"F4", [] { Key(VK_F4); }},
      {"a click elsewhere", [this] { Click(other_, 5, 5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowEdit(Variant(7.0));
    Key(VK_DOWN, kAlt);
    ASSERT_TRUE(PadShown());
    SimulateText(u"/0=");
    Pump();
    c.close();
    EXPECT_FALSE(PadShown());
    Leave();
    EXPECT_EQ(Stored(edit_->EditValue()), "0") << "the error text is no value";
    EXPECT_EQ(StringToUtf8(edit_->Text()), "0");
  }
}

TEST_F(CxCalcEditPadOnScreenTest, ReadOnlyFromEachSourceNeitherOpensThePadNorTakesKeys) {
  for (const bool beforeShow : {true, false}) {
    SCOPED_TRACE(beforeShow ? "read-only before Show" : "made read-only while focused");
    ShowEdit(Variant(5.0), beforeShow);
    if (!beforeShow) edit_->Properties()->SetReadOnly(true);
    Pump();
    Key(VK_F4);
    Key(VK_DOWN, kAlt);
    Click(edit_, edit_->Width() - 5, edit_->Height() / 2);
    EXPECT_FALSE(PadShown());
    SimulateText(u"9+1=");
    Key(VK_RETURN);
    Leave();
    EXPECT_EQ(Stored(edit_->EditValue()), "5");
  }
}

TEST_F(CxCalcEditPadOnScreenTest, FreedWhileThePadIsOpenOrFromTheHandlerThatCloseItCalls) {
  ShowEdit(Variant(5.0));
  Key(VK_F4);
  ASSERT_TRUE(PadShown());
  SimulateText(u"+1");
  Pump();
  FreeEditAndGoOn();

  ShowEdit(Variant(5.0));
  bool freed = false;
  edit_->Properties()->OnCloseUp = [this, &freed](TObject*) {
    if (freed) return;
    freed = true;
    delete edit_;
    edit_ = nullptr;
  };
  Key(VK_F4);
  SimulateText(u"+1");
  Pump();
  Key(VK_RETURN);
  Pump();
  EXPECT_TRUE(freed);
  Click(other_, 5, 5);
  EXPECT_TRUE(other_->Focused());

  // Freed by the handler that prepares the pad: nothing opens.
  ShowEdit(Variant(5.0));
  freed = false;
  edit_->Properties()->OnInitPopup = [this, &freed](TObject*) {
    freed = true;
    delete std::exchange(edit_, nullptr);  // the handler goes with the edit's properties
  };
  Key(VK_F4);
  Pump();
  EXPECT_TRUE(freed);
  Click(other_, 5, 5);
  EXPECT_TRUE(other_->Focused());
}

TEST_F(CxCalcEditPadOnScreenTest, TheDecimalButtonTypesTheSeparatorOfTheSettingsInForceWhileThePadIsOpen) {
  ShowEdit(Variant(1.0));
  Key(VK_F4);
  ASSERT_TRUE(PadShown());
  SetLocale("ru-RU");
  Pump();
  TcxPopupCalculator* pad = edit_->Calculator();
  EXPECT_EQ(StringToUtf8(pad->Button(cbDecimal).Caption), ",");
  SimulateText(u"+2");
  Pump();
  const RECT decimal = pad->Button(cbDecimal).Bounds;
  Click(pad, (decimal.left + decimal.right) / 2, (decimal.top + decimal.bottom) / 2);
  SimulateText(u"5");
  Pump();
  EXPECT_EQ(StringToUtf8(edit_->Text()), "2,5");
  Key(VK_RETURN);
  Leave();
  EXPECT_EQ(Stored(edit_->EditValue()), "3.5");
}

TEST_F(CxCalcEditPadOnScreenTest, NumbersAtTheirEdgesSurviveBeingFocusedAndLeft) {
  for (const char* locale : {"en-US", "ru-RU"}) {
    SetLocale(locale);
    for (const double value : {-1234.5, 0.1 + 0.2, 1e20, DBL_MAX, -DBL_MAX, 5e-300}) {
      SCOPED_TRACE(std::string(locale) + ", " + Stored(Variant(value)));
      ShowEdit(Variant(value));
      Leave();
      EXPECT_EQ(Stored(edit_->EditValue()), Stored(Variant(value)));
      EXPECT_FALSE(edit_->Text().empty());
    }
  }
}

}  // namespace
