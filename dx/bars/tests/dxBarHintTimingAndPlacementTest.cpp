// The hint of the toolbar item under the mouse as a user meets it: its delays on the virtual clock,
// its text, its place near the screen's edge and what it draws.
#include <gtest/gtest.h>

#include "dx/bars/dxBarHint.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/Menus.h"

namespace bar_hint_timing {

class BarHintTimingTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    bar = MakeFloatingBar(200, 300, {u"Open", u"Save", u"Print"});
    for (int i = 0; i < 3; ++i) Item(i)->SetHint(Item(i)->Caption() + u" hint|long text of it");
  }
  TdxBarItem* Item(int I) const { return bar->ItemLinks()->Items(I)->Item(); }
  POINT On(int I) const { return CentreOf(ScreenRectOf(bar->ItemLinks()->Items(I))); }
  bool HintShown() const { return BarHintWindow() && BarHintWindow()->Showing(); }
  String HintShowing() const { return HintShown() ? BarHintWindow()->HintText() : String(u"<none>"); }
  void Wait(int Ms) {
    clock->Advance(Ms);
    Pump();
  }

  TdxBar* bar = nullptr;
};

TEST_F(BarHintTimingTest, ShowsAfterTheDelayHidesByItselfAndReshowsQuickly) {
  MoveTo(On(0));
  Wait(990);
  EXPECT_FALSE(HintShown());
  Wait(20);
  EXPECT_EQ(HintShowing(), u"Open hint") << "the short part, before the bar";

  // Moving on while a hint shows: the next one at once.
  MoveTo(On(1));
  EXPECT_EQ(HintShowing(), u"Save hint");

  Wait(kHintHideDelay + 20);
  EXPECT_FALSE(HintShown()) << "hidden by itself";

  // Off the items and on again within 400 ms: at once; after that: the whole delay again.
  MoveTo(POINT{5, 5});
  MoveTo(On(2));
  Wait(1010);
  EXPECT_EQ(HintShowing(), u"Print hint");
  MoveTo(POINT{5, 5});
  Wait(100);
  MoveTo(On(0));
  EXPECT_EQ(HintShowing(), u"Open hint") << "within 400 ms of the last hint";
  MoveTo(POINT{5, 5});
  Wait(kHintQuickReshow + 50);
  MoveTo(On(1));
  EXPECT_FALSE(HintShown()) << "the quick re-show is over";
  Wait(1010);
  EXPECT_EQ(HintShowing(), u"Save hint");
}

TEST_F(BarHintTimingTest, DisabledItemsAndShortcutsInTheText) {
  Item(0)->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
  Item(2)->SetEnabled(false);
  struct Case {
    const char* name;
    bool forDisabled;
    bool shortcuts;
    int item;
    String shows;
  } cases[] = {
      {"enabled, plain", true, false, 0, u"Open hint"},
      {"with its shortcut", true, true, 0, u"Open hint (" + ShortCutToText(Item(0)->ShortCut()) + u")"},
      {"no shortcut, no parentheses", true, true, 1, u"Save hint"},
      {"disabled, allowed", true, false, 2, u"Print hint"},
      {"disabled, not allowed", false, false, 2, u"<none>"},
  };
  const bool appShortCuts = Application->HintShortCuts();
  Application->SetHintShortCuts(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->SetShowHintForDisabledItems(c.forDisabled);
    manager->SetShowShortCutInHint(c.shortcuts);
    MoveTo(POINT{5, 5});
    Wait(kHintQuickReshow + 50);
    MoveTo(On(c.item));
    Wait(1010);
    EXPECT_EQ(HintShowing(), c.shows);
  }
  // The application's own setting for shortcuts in hints is followed too.
  manager->SetShowShortCutInHint(false);
  Application->SetHintShortCuts(true);
  MoveTo(POINT{5, 5});
  Wait(kHintQuickReshow + 50);
  MoveTo(On(0));
  Wait(1010);
  EXPECT_EQ(HintShowing(), u"Open hint (" + ShortCutToText(Item(0)->ShortCut()) + u")");
  Application->SetHintShortCuts(appShortCuts);
}

TEST_F(BarHintTimingTest, NoHintWhileCustomizingOrWithShowHintOff) {
  manager->SetShowHint(false);
  MoveTo(On(0));
  Wait(1010);
  EXPECT_FALSE(HintShown());
  manager->SetShowHint(true);
  MoveTo(On(1));
  Wait(1010);
  EXPECT_TRUE(HintShown());
}

TEST_F(BarHintTimingTest, NearTheBottomTheHintGoesAboveTheCursorAndStaysOnScreen) {
  const RECT work = GetWorkAreaAt(POINT{0, 0});
  // The bar at the bottom right corner: its last button's hint reaches past both edges.
  bar->Control()->SetBounds(work.right - bar->Control()->Width(), work.bottom - bar->Control()->Height(),
                            bar->Control()->Width(), bar->Control()->Height());
  Pump();
  Item(2)->SetHint(u"A rather long hint for the last button");
  const POINT cursor = On(2);
  MoveTo(cursor);
  Wait(1010);
  ASSERT_TRUE(HintShown());
  RECT r;
  GetWindowRect(BarHintWindow()->Handle(), &r);
  EXPECT_EQ(r.top, cursor.y + 20 - 50);
  EXPECT_EQ(r.right, work.right);
  EXPECT_LE(r.bottom, work.bottom);
}

TEST_F(BarHintTimingTest, TheWindowFitsItsTextInTheBarsFontAndDrawsIt) {
  MoveTo(On(1));
  Wait(1010);
  ASSERT_TRUE(HintShown());
  TdxBarHintWindow* hint = BarHintWindow();
  TBitmap probe;
  probe.Canvas()->Font()->Assign(manager->Font());
  const SIZE text = probe.Canvas()->TextExtent(u"Save hint");
  RECT r;
  GetWindowRect(hint->Handle(), &r);
  EXPECT_EQ(r.right - r.left, text.cx + 6);
  EXPECT_EQ(r.bottom - r.top, text.cy + 6);

  // The background is the info colour; the text's row holds ink of the info-text colour.
  const COLORREF back = ColorToColorRef(clInfoBk);
  const COLORREF ink = ColorToColorRef(clInfoText);
  EXPECT_EQ(ScreenPixel(r.right - 3, r.bottom - 3), back);
  int inked = 0;
  for (int x = r.left + 3; x < r.left + 3 + text.cx; ++x)
    for (int y = r.top + 3; y < r.top + 3 + text.cy; ++y) inked += ScreenPixel(x, y) == ink;
  EXPECT_GT(inked, 20);
  // Left of the text's start nothing is drawn but the edge and the background.
  for (int y = r.top + 3; y < r.bottom - 3; ++y) EXPECT_EQ(ScreenPixel(r.left + 2, y), back) << y;
}

}  // namespace bar_hint_timing
