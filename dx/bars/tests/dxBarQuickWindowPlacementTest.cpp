// Where the quick-customizing window opens beside the mark of a docked toolbar, kept on the work
// area.
#include <gtest/gtest.h>

#include "dx/bars/dxBarQuickCustomizing.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarToolbarsPopup.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

// Opens the window from toolbars docked at each edge of the form and compares its rectangle with
// the mark's, both in screen coordinates. Each test builds its own "Edit" toolbar, because the
// dock side and the form's place decide where the window may go. ShowEditBar must come first,
// since the mark can be measured and clicked only on a shown toolbar.
class DxBarQuickWindowPlacementTest : public DxBarUiTest {
 protected:
  // A shown toolbar "Edit" docked where asked, with "Cut" and "Copy".
  TdxBar* ShowEditBar(TdxBarDockingStyle Dock) {
    TdxBar* bar = MakeTopBar(u"Edit", 0);
    bar->SetDockingStyle(Dock);
    AddButton(bar, u"Cut");
    AddButton(bar, u"Copy");
    bar->SetVisible(true);
    Pump();
    return bar;
  }
  static TdxBarControl* Toolbar(TdxBar* Bar) { return static_cast<TdxBarControl*>(Bar->ItemLinks()->BarControl()); }
  // The toolbar's mark on the screen.
  static RECT MarkOf(TdxBar* Bar) {
    RECT mark = Toolbar(Bar)->GetMarkRect();
    // A count of 2 converts the RECT as its two corner points; the null target window stands for
    // the screen.
    MapWindowPoints(Toolbar(Bar)->Handle(), nullptr, reinterpret_cast<POINT*>(&mark), 2);
    return mark;
  }
  // The quick-customizing window opened by a click on the mark, and where it is.
  TdxBarQuickControl* OpenAtMark(TdxBar* Bar, RECT& Bounds) {
    ClickAt(CentreOf(MarkOf(Bar)));
    TdxBarQuickControl* quick = OpenQuickControl();
    // Bounds is left untouched when no window opened, so callers check the returned pointer before
    // they read it.
    if (quick) GetWindowRect(quick->Handle(), &Bounds);
    return quick;
  }
};

TEST_F(DxBarQuickWindowPlacementTest, TheWindowHangsBelowTheMarkBesideAVerticalOneAndStaysOnTheWorkArea) {
  enum Expected { BelowRightAligned, AboveRightAligned, RightOfMarkTop, LeftOfMarkTop };
  struct Case {
    const char* name;
    RECT formBounds;  // left, top, width, height
    TdxBarDockingStyle dock;
    Expected expected;
  };
  // The bottom form reaches down to 400 + 366 = 766 on a screen 768 high, so the window has to go
  // above the mark. The right one ends at 600 + 424 = 1024, the screen's edge, so it has to go to
  // the left.
  const Case cases[] = {
      {"a toolbar at the top", {100, 100, 500, 360}, dsTop, BelowRightAligned},
      {"a toolbar near the bottom of the screen", {100, 400, 500, 366}, dsBottom, AboveRightAligned},
      {"a toolbar docked left", {100, 100, 500, 360}, dsLeft, RightOfMarkTop},
      {"a toolbar docked right at the screen's right edge", {600, 100, 424, 360}, dsRight, LeftOfMarkTop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->SetBounds(c.formBounds.left, c.formBounds.top, c.formBounds.right, c.formBounds.bottom);
    TdxBar* bar = ShowEditBar(c.dock);
    ASSERT_NE(nullptr, Toolbar(bar));
    ASSERT_TRUE(Toolbar(bar)->HasMark());
    // Measured before the click and used again below to close the window through the same mark.
    const RECT mark = MarkOf(bar);
    RECT r{};
    ASSERT_NE(nullptr, OpenAtMark(bar, r));
    const int w = r.right - r.left, h = r.bottom - r.top;
    ASSERT_GT(w, 0);
    switch (c.expected) {
      case BelowRightAligned:
        EXPECT_EQ(mark.right - w, r.left);
        EXPECT_EQ(mark.bottom, r.top);
        break;
      case AboveRightAligned:
        EXPECT_EQ(mark.right - w, r.left);
        // With its top at mark.top - h the window's exclusive bottom equals mark.top: it sits
        // right on the mark.
        EXPECT_EQ(mark.top - h, r.top);
        break;
      case RightOfMarkTop:
        EXPECT_EQ(mark.right, r.left);
        EXPECT_EQ(mark.top, r.top);
        break;
      case LeftOfMarkTop:
        EXPECT_EQ(mark.left - w, r.left);
        EXPECT_EQ(mark.top, r.top);
        break;
    }
    EXPECT_LE(r.right, 1024);
    EXPECT_LE(r.bottom, 768);
    KeepCheckedScreen(c.name);
    ClickAt(CentreOf(mark));
    EXPECT_EQ(nullptr, OpenQuickControl());
    // The next case docks a new "Edit" bar, so this one must be gone or it would share the form
    // with it.
    delete bar;
    Pump();
  }
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarQuickWindowPlacementTest, ARightClickOnTheWindowOpensNoToolbarsList) {
  TdxBar* bar = ShowEditBar(dsTop);
  RECT r{};
  ASSERT_NE(nullptr, OpenAtMark(bar, r));
  clock->Advance(1000);
  // Four pixels in from the left edge and halfway down, a point well inside the window.
  SimulateClick(TSimButton::Right, POINT{r.left + 4, (r.top + r.bottom) / 2});
  Pump();
  EXPECT_EQ(nullptr, dynamic_cast<TdxBarToolbarsPopup*>(ActiveBarControl()));
  // Where the toolbar itself lists them.
  clock->Advance(1000);
  // The same kind of click on a toolbar button does bring the list, so the null above is not just
  // a right click that had no effect.
  SimulateClick(TSimButton::Right, CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
  Pump();
  EXPECT_NE(nullptr, dynamic_cast<TdxBarToolbarsPopup*>(ActiveBarControl()));
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}
