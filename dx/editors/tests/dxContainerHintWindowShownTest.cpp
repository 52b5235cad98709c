// The cell hint window as a user meets it: its text drawn and wrapped, sized by the status-bar font
// unless told to take the font's size, and a click on it landing on the control below.
#include <vector>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxInplacePopup.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"

namespace hint_window_shown {

class HintShown : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    // This switch outlives the test, so TearDown has to turn it off again.
    SetFixedTestFontForAllFaces(true);
  }
  void TearDown() override {
    // The hint has no component owner, so this pointer alone frees it, and it must go while the
    // base fixture is still set up.
    hint_.reset();
    SetFixedTestFontForAllFaces(false);
    DxEditorsTest::TearDown();
  }
  RECT Shown(POINT At, int MaxWidth, bool UseFontSize, TFont* Font, const char16_t* Text) {
    // Created on the first call and reused afterwards, so a second call in a test also checks that
    // a visible hint takes a new size. The rectangle returned is the whole window in screen
    // coordinates, border included.
    if (!hint_) hint_ = std::make_unique<TdxContainerHintWindow>(nullptr);
    hint_->ActivateHint(At, MaxWidth, UseFontSize, Font, Text);
    Pump();
    RECT r{};
    GetWindowRect(hint_->Handle(), &r);
    return r;
  }
  std::unique_ptr<TdxContainerHintWindow> hint_;
};

TEST_F(HintShown, TheTextIsDrawnOnTheInfoColourAndWrapsAtTheWidthGiven) {
  TFont font;
  const RECT oneLine = Shown(POINT{100, 100}, 0, false, &font, u"Иванов Пётр Сергеевич");
  EXPECT_TRUE(IsWindowVisible(hint_->Handle()));
  // Three pixels are left out on each side so that the border does not count as drawn text.
  const RECT inside{oneLine.left + 3, oneLine.top + 3, oneLine.right - 3, oneLine.bottom - 3};
  const int area = (inside.right - inside.left) * (inside.bottom - inside.top);
  const int background = CountScreenPixels(inside, clInfoBk);
  EXPECT_LT(background, area) << "the text is drawn";
  EXPECT_GT(background, area / 3) << "on the info colour";

  const RECT wrapped = Shown(POINT{100, 100}, 80, false, &font, u"Иванов Пётр Сергеевич");
  // The width limit applies to the text; the margins of three pixels a side add 6.
  EXPECT_LE(wrapped.right - wrapped.left, 80 + 6);
  // A one-line window of height h holds h - 6 of text, so two lines need 2 * (h - 6) + 6 = 2 * h -
  // 6. With a 13-pixel line, h is 19 and the wrapped window is at least 32 high.
  EXPECT_GE(wrapped.bottom - wrapped.top, 2 * (oneLine.bottom - oneLine.top) - 6) << "two lines at least";
}

TEST_F(HintShown, OnlyUseFontSizeTakesTheFontsSize) {
  TFont big;
  // A negative height asks for characters 40 pixels high, not counting internal leading, so one
  // line needs at least 40 pixels plus the 6 of the margins.
  big.SetHeight(-40);
  const RECT statusSized = Shown(POINT{100, 100}, 0, false, &big, u"Wg");
  const RECT fontSized = Shown(POINT{100, 100}, 0, true, &big, u"Wg");
  EXPECT_GE(fontSized.bottom - fontSized.top, 40 + 6);
  EXPECT_LT(statusSized.bottom - statusSized.top, 40);
}

TEST_F(HintShown, AClickOnTheHintLandsOnTheControlBelowIt) {
  TForm* f = MakeForm();
  auto* box = new TdxCheckEdit(f);
  box->SetParent(f);
  box->SetBounds(20, 20, 150, 21);
  box->SetCaption(u"Box");
  f->Show();
  Pump();
  const POINT boxCentre = box->ClientToScreen(POINT{8, 10});
  TFont font;
  // Placing the corner 4 pixels up and left of the click point makes the hint cover that point.
  Shown(POINT{boxCentre.x - 4, boxCentre.y - 4}, 0, false, &font, u"A hint over the box");
  ASSERT_TRUE(IsWindowVisible(hint_->Handle()));
  Click(box, 8, 10);
  EXPECT_EQ(box->State(), cbsChecked);
  hint_->HideHint();
  Pump();
  EXPECT_FALSE(IsWindowVisible(hint_->Handle()));
}

}  // namespace hint_window_shown
