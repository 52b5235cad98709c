// A bar floated by a double click on its grip docks again by a double click on its caption where it
// was: also when it stood first in a row it shared, the place a never docked bar's stored position
// looks like.
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarDockedAgainWhereItWasTest : public DxBarUiTest {
 protected:
  TdxBar* MakeBar(const String& Caption, TdxBarDockingStyle Side, int Row) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(Caption);
    bar->SetDockingStyle(Side);
    bar->SetRow(Row);
    AddButton(bar, Caption + u" 1");
    AddButton(bar, Caption + u" 2");
    bar->SetVisible(true);
    return bar;
  }
  // A real double click at a screen point, long after any earlier press.
  void DoubleClickAt(POINT P) {
    clock->Advance(1000);
    SimulateMouseMove(P);
    SimulateClick(TSimButton::Left, P);
    SimulateClick(TSimButton::Left, P);
    Pump();
  }
  // The grip of a docked bar (the strip before its client area) or the caption of a floating one.
  static POINT GripOrCaption(TdxBarControl* Control) {
    RECT window;
    GetWindowRect(Control->Handle(), &window);
    const POINT client = Control->ClientToScreen(POINT{0, 0});
    if (Control->Floating()) return POINT{client.x + 10, (window.top + client.y) / 2};
    if (client.x - window.left > client.y - window.top) return POINT{(window.left + client.x) / 2, client.y + 8};
    return POINT{client.x + 8, (window.top + client.y) / 2};
  }
};

TEST_F(DxBarDockedAgainWhereItWasTest, ABarFirstInASharedRowGoesBackIntoThatRow) {
  for (TdxBarDockingStyle side : {dsTop, dsLeft}) {
    SCOPED_TRACE(side == dsTop ? "top" : "left");
    manager->Bars()->Clear();
    TdxBar* first = MakeBar(u"One", side, 0);
    TdxBar* beside = MakeBar(u"Two", side, 0);
    TdxBar* below = MakeBar(u"Below", side, 1);
    Pump();
    // The one that the dock put at the start of the shared row.
    if (beside->DockedLeft() == 0 && beside->DockedTop() == 0) std::swap(first, beside);
    TdxDockControl* dock = manager->Bars()->DockControls(side);
    ASSERT_EQ(dock->RowCount(), 2);
    ASSERT_EQ(dock->RowOf(first->Control()), 0);
    ASSERT_EQ(dock->RowOf(beside->Control()), 0);
    ASSERT_EQ(first->DockedLeft(), 0);
    ASSERT_EQ(first->DockedTop(), 0);
    ASSERT_FALSE(first->OneOnRow());

    DoubleClickAt(GripOrCaption(first->Control()));
    ASSERT_EQ(first->DockingStyle(), dsNone);
    ASSERT_EQ(dock->RowCount(), 2) << "Beside keeps the first row";

    DoubleClickAt(GripOrCaption(first->Control()));
    EXPECT_EQ(first->DockingStyle(), side);
    EXPECT_EQ(dock->RowCount(), 2) << "no new row of its own";
    EXPECT_EQ(dock->RowOf(first->Control()), 0);
    EXPECT_EQ(dock->RowOf(beside->Control()), 0);
    EXPECT_EQ(dock->RowOf(below->Control()), 1);
    EXPECT_FALSE(first->OneOnRow());
    EXPECT_TRUE(first->Visible());
  }
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
