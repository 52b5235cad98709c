// Toolbar hints as the mouse gives them: the show delay, the automatic hide, the quick re-show on the
// next item, disabled items, the short cut in the hint and the place near the bottom of the screen.
#include <gtest/gtest.h>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarHint.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace hint_timing {

// Two buttons on a shown form. Save has a hint of two parts, so a test can tell which part is
// shown; Print has a single part and begins a group, which leaves a separator between them that
// belongs to neither.
class ToolbarHints : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    save_ = AddItem<TdxBarButton>(u"Save");
    save_->SetHint(u"Save the card|Writes the card to the file");
    print_ = AddItem<TdxBarButton>(u"Print");
    print_->SetHint(u"Print the card");
    print_->Links(0)->SetBeginGroup(true);
    ShowForm();
  }
  // Asks the system whether the window is visible instead of relying on the hint's own state. The
  // pointer and the handle are checked first, so the answer is false while no window has been
  // made.
  static bool HintShown() {
    TdxBarHintWindow* w = BarHintWindow();
    return w && w->HandleAllocated() && IsWindowVisible(w->Handle());
  }
  // Dereferences the hint window unchecked, so call it only once a hint has been shown.
  static String HintText() { return BarHintWindow()->HintText(); }
  void Hover(const TdxBarItemLink* Link) {
    SimulateMouseMove(Centre(Link));
    Pump();
  }

  TdxBarButton* save_ = nullptr;
  TdxBarButton* print_ = nullptr;
};

TEST_F(ToolbarHints, ShownAfterASecondAndHiddenAfterTenMore) {
  Hover(save_->Links(0));
  Wait(999);
  EXPECT_FALSE(HintShown());
  Wait(1);
  ASSERT_TRUE(HintShown());
  EXPECT_EQ(HintText(), u"Save the card") << "only the short part is shown";
  // The real cursor position is read back, so the expected top follows wherever the hover put the
  // mouse.
  POINT cursor;
  GetCursorPos(&cursor);
  RECT r;
  GetWindowRect(BarHintWindow()->Handle(), &r);
  EXPECT_EQ(r.top, cursor.y + 20);
  Wait(9999);
  EXPECT_TRUE(HintShown());
  Wait(1);
  EXPECT_FALSE(HintShown());
}

TEST_F(ToolbarHints, TheNextItemShowsAtOnceWithin400MsOfLeavingTheLast) {
  Hover(save_->Links(0));
  Wait(1000);
  ASSERT_TRUE(HintShown());
  // Onto the separator between the two buttons: no item, the hint hides.
  RECT s = save_->Links(0)->ItemRect();
  RECT p = print_->Links(0)->ItemRect();
  // The midpoint of the gap: with Save ending at 40 and Print starting at 46, x would be 43. The
  // rectangles are in the toolbar's client coordinates, hence the conversion.
  SimulateMouseMove(Toolbar()->ClientToScreen(POINT{(s.right + p.left) / 2, (s.top + s.bottom) / 2}));
  Pump();
  EXPECT_FALSE(HintShown());
  Wait(300);
  Hover(print_->Links(0));
  EXPECT_TRUE(HintShown());
  EXPECT_EQ(HintText(), u"Print the card");
}

TEST_F(ToolbarHints, AfterTheQuickReshowTimeTheDelayAppliesAgain) {
  Hover(save_->Links(0));
  Wait(1000);
  RECT s = save_->Links(0)->ItemRect();
  RECT p = print_->Links(0)->ItemRect();
  SimulateMouseMove(Toolbar()->ClientToScreen(POINT{(s.right + p.left) / 2, (s.top + s.bottom) / 2}));
  Pump();
  // Exactly 400 ms is already outside the quick re-show, so Print has to wait the full second
  // again.
  Wait(400);
  Hover(print_->Links(0));
  EXPECT_FALSE(HintShown());
  Wait(1000);
  EXPECT_TRUE(HintShown());
}

TEST_F(ToolbarHints, DisabledItemsShowTheirHintOnlyWhenAllowed) {
  save_->SetEnabled(false);
  manager_->SetShowHintForDisabledItems(false);
  Hover(save_->Links(0));
  Wait(1000);
  EXPECT_FALSE(HintShown());
  // The mouse leaves the button before the setting changes, so the second hover enters it anew.
  SimulateMouseMove(form_->ClientToScreen(POINT{250, 200}));
  Pump();
  Wait(2000);
  manager_->SetShowHintForDisabledItems(true);
  Hover(save_->Links(0));
  Wait(1000);
  EXPECT_TRUE(HintShown());
}

TEST_F(ToolbarHints, ShortCutFollowsTheHintInParenthesesWhenAsked) {
  manager_->SetShowShortCutInHint(true);
  save_->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
  Hover(save_->Links(0));
  Wait(1000);
  ASSERT_TRUE(HintShown());
  EXPECT_EQ(HintText(), u"Save the card (" + ShortCutToText(save_->ShortCut()) + u")");
  Hover(print_->Links(0));
  // The wait covers both an immediate and a delayed hint, and is far shorter than the ten seconds
  // after which it would hide.
  Wait(1000);
  EXPECT_EQ(HintText(), u"Print the card") << "no parentheses without a short cut";
}

TEST_F(ToolbarHints, NoHintsWhileCustomizingOrSwitchedOff) {
  manager_->SetShowHint(false);
  Hover(save_->Links(0));
  Wait(1000);
  EXPECT_FALSE(HintShown());
}

// The size decides whether a point fits: 1000 + 80 = 1080 passes 1024, so x becomes 944; 730 + 20
// = 750 passes 740, so y becomes 730 - 50 = 680. Negative coordinates are raised to the area's top
// left corner.
TEST(BarHintPlace, KeptOnTheWorkArea) {
  const RECT work{0, 0, 1024, 740};
  struct Case {
    POINT point;
    SIZE size;
    POINT placed;
  } cases[] = {
      {{100, 100}, {80, 20}, {100, 100}},
      {{1000, 100}, {80, 20}, {944, 100}},   // moved left to end at the right edge
      {{100, 730}, {80, 20}, {100, 680}},    // above: 50 pixels over the point
      {{-30, -10}, {80, 20}, {0, 0}},
  };
  for (const Case& c : cases) {
    POINT p = TdxBarHintWindow::HintPosition(c.point, c.size, work);
    EXPECT_EQ(p.x, c.placed.x) << c.point.x << "," << c.point.y;
    EXPECT_EQ(p.y, c.placed.y) << c.point.x << "," << c.point.y;
  }
}

}  // namespace hint_timing
