// Dock rows seen from outside: where a bar over a trailing dock goes, the docking zone, the rest
// space a bar may take, the docks' colour and the placed dock's side for each alignment.
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarDockRowsTest : public DxBarUiTest {
 protected:
  TdxBar* DockedBar(const String& Caption, TdxBarDockingStyle Side, int Row, std::initializer_list<const char16_t*> Captions) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(Caption);
    bar->SetDockingStyle(Side);
    bar->SetRow(Row);
    for (const char16_t* caption : Captions) AddButton(bar, caption);
    bar->SetVisible(true);
    Pump();
    return bar;
  }
  TdxDockControl* Dock(TdxBarDockingStyle Side) const { return manager->Bars()->DockControls(Side); }
  TdxBarDockControl* PlacedDock() {
    auto* dock = new TdxBarDockControl(form);
    dock->SetParent(form);
    dock->SetBarManager(manager);
    return dock;
  }
  // A bar with one button shown in the dock.
  TdxBar* BarIn(TdxBarDockControl* Dock) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(u"Placed");
    AddButton(bar, u"Open");
    bar->SetDockControl(Dock);
    bar->SetVisible(true);
    Pump();
    return bar;
  }
};

TEST_F(DxBarDockRowsTest, OverABottomDockTheBandThatOpensANewRowLiesNearTheFarEdgeOfEachRow) {
  DockedBar(u"One", dsBottom, 0, {u"Open"});
  DockedBar(u"Two", dsBottom, 1, {u"Save"});
  TdxDockControl* dock = Dock(dsBottom);
  ASSERT_EQ(dock->RowCount(), 2);
  const RECT row0 = dock->GetRowRect(0);
  const RECT row1 = dock->GetRowRect(1);
  const int t0 = row0.bottom - row0.top;
  ASSERT_GT(t0, 14);
  ASSERT_EQ(row1.top, row0.bottom);
  const int client = dock->ClientHeight();
  ASSERT_EQ(client, row1.bottom);
  const POINT origin = dock->ClientToScreen(POINT{0, 0});

  struct Case {
    int y;  // across the rows, in the dock's client coordinates
    int row;
    bool newRow;
  };
  const Case cases[] = {
      {-20, 0, true},               // far before the rows: a new first row
      {-12, 0, true},               // the band before the first row
      {-5, 0, false},               // just before the first row: joins it
      {0, 0, false},                // the first row's leading part
      {t0 - 15, 0, false},          //
      {t0 - 14, 1, true},           // the band 9 pixels before the row's end: a new row after it
      {t0 - 10, 1, true},           //
      {t0 - 9, 1, false},           // after the band: the next row
      {t0 + 1, 1, false},           // inside the second row
      {client + 3, 2, true},        // after the rows: a new last row
      {client + 10, 2, true},       //
  };
  for (const Case& c : cases) {
    bool newRow = false;
    const int row = dock->FindRow(POINT{origin.x + 10, origin.y + c.y}, newRow);
    EXPECT_EQ(row, c.row) << "y " << c.y;
    EXPECT_EQ(newRow, c.newRow) << "y " << c.y;
  }
}

TEST_F(DxBarDockRowsTest, TheDockingZoneWidensTheDockBy23AndAVerticalDockOnlySideways) {
  DockedBar(u"Top", dsTop, 0, {u"Open"});
  DockedBar(u"Left", dsLeft, 0, {u"Cut"});
  for (TdxBarDockingStyle side : {dsTop, dsLeft}) {
    TdxDockControl* dock = Dock(side);
    const POINT origin = dock->ClientToScreen(POINT{0, 0});
    RECT bounds;
    GetWindowRect(dock->Handle(), &bounds);
    const RECT zone = dock->GetDockingZone();
    const int across = side == dsTop ? 23 : 0;
    EXPECT_EQ(zone.left, bounds.left - 23) << side;
    EXPECT_EQ(zone.right, bounds.right + 23) << side;
    EXPECT_EQ(zone.top, bounds.top - across) << side;
    EXPECT_EQ(zone.bottom, bounds.bottom + across) << side;
    (void)origin;
  }
}

TEST_F(DxBarDockRowsTest, ABarUsingTheRestSpaceStretchesToTheNextBarOrTheRowsEnd) {
  TdxBar* first = DockedBar(u"First", dsTop, 0, {u"Open"});
  TdxBar* second = manager->Bars()->Add();
  second->SetCaption(u"Second");
  second->SetDockingStyle(dsTop);
  second->SetDockedLeft(250);
  AddButton(second, u"Save");
  second->SetVisible(true);
  Pump();
  TdxDockControl* dock = Dock(dsTop);
  ASSERT_EQ(dock->RowCount(), 1);
  const int firstFull = first->Control()->Width();
  const int secondLeftBefore = second->Control()->Left();
  ASSERT_EQ(first->Control()->Left(), 0);
  ASSERT_EQ(secondLeftBefore, 250);

  first->SetUseRestSpace(true);
  Pump();
  // The first bar reaches up to the second, which keeps its place.
  EXPECT_EQ(first->Control()->Left(), 0);
  EXPECT_EQ(first->Control()->Left() + first->Control()->Width(), second->Control()->Left());
  EXPECT_GE(first->Control()->Width(), firstFull);
  EXPECT_EQ(second->Control()->Left(), secondLeftBefore);

  // The last bar of the row takes the rest up to the row's end.
  first->SetUseRestSpace(false);
  second->SetUseRestSpace(true);
  Pump();
  EXPECT_EQ(second->Control()->Left(), first->Control()->Left() + first->Control()->Width());
  EXPECT_EQ(second->Control()->Left() + second->Control()->Width(), dock->ClientWidth());
}

TEST_F(DxBarDockRowsTest, APlacedDockGivesItsBarsTheSideOfItsAlignment) {
  TdxBarDockControl* dock = PlacedDock();
  TdxBar* bar = BarIn(dock);

  const struct {
    TdxBarDockAlign align;
    TdxBarDockingStyle side;
  } cases[] = {{dalLeft, dsLeft}, {dalNone, dsTop}, {dalRight, dsRight}, {dalBottom, dsBottom}, {dalTop, dsTop}};
  for (const auto& c : cases) {
    dock->SetDockAlign(c.align);
    Pump();
    EXPECT_EQ(dock->DockStyle(), c.side) << c.align;
    EXPECT_EQ(bar->DockingStyle(), c.side) << c.align;
    EXPECT_EQ(bar->Control()->DockControl(), dock) << c.align;
  }
}

TEST_F(DxBarDockRowsTest, ABarWithRoomSitsWhereItAskedButNotPastTheRowNorOverTheBarBefore) {
  TdxBar* first = DockedBar(u"First", dsTop, 0, {u"Open"});
  const int firstLength = first->Control()->Width();
  const int rowLength = Dock(dsTop)->ClientWidth();
  const struct {
    int asked;
    int expected;
  } cases[] = {{250, 250}, {10, firstLength}, {rowLength - 10, -1}};
  for (const auto& c : cases) {
    TdxBar* second = manager->Bars()->Add();
    second->SetCaption(u"Second");
    second->SetDockingStyle(dsTop);
    second->SetDockedLeft(c.asked);
    AddButton(second, u"Save");
    second->SetVisible(true);
    Pump();
    ASSERT_EQ(Dock(dsTop)->RowCount(), 1) << c.asked;
    const int length = second->Control()->Width();
    EXPECT_EQ(second->Control()->Left(), c.expected < 0 ? rowLength - length : c.expected) << c.asked;
    EXPECT_EQ(first->Control()->Left(), 0) << c.asked;
    manager->Bars()->Delete(second->Index());
    Pump();
  }
}

TEST_F(DxBarDockRowsTest, AnEmptyPlacedDockIsThinOnlyAtDesignTimeAndASunkenBorderAddsTwo) {
  TdxBarDockControl* dock = PlacedDock();
  Pump();
  EXPECT_EQ(dock->GetDockSize(), 0);
  EXPECT_EQ(dock->Height(), 0);
  dock->SetDesigning(true);
  EXPECT_EQ(dock->GetRowsSize(), 3);
  dock->SetAllowZeroSizeInDesignTime(true);
  EXPECT_EQ(dock->GetRowsSize(), 0);
  dock->SetDesigning(false);

  BarIn(dock);
  const int rows = dock->GetRowsSize();
  ASSERT_GT(rows, 0);
  EXPECT_EQ(dock->GetDockSize(), rows);
  dock->SetSunkenBorder(true);
  Pump();
  EXPECT_EQ(dock->GetDockSize(), rows + 2);
  EXPECT_EQ(dock->Height(), rows + 2);
}

TEST_F(DxBarDockRowsTest, AnOpenMenuClosesWhenItsDockChangesSize) {
  TdxBar* mainMenu = MakeTopBar(u"Main", 0, true);
  TdxBarSubItem* file = AddMenuEntry(mainMenu, form, u"File", {u"Open"});
  mainMenu->SetVisible(true);
  Pump();
  ClickAt(CentreOf(ScreenRectOf(mainMenu->ItemLinks()->Items(0))));
  ASSERT_NE(file->ItemLinks()->BarControl(), nullptr);
  ASSERT_NE(ActiveBarControl(), nullptr);

  // A toolbar shown in a row of its own makes the top dock thicker.
  const int before = Dock(dsTop)->Height();
  DockedBar(u"Tools", dsTop, 1, {u"Save"});
  ASSERT_GT(Dock(dsTop)->Height(), before);
  EXPECT_EQ(file->ItemLinks()->BarControl(), nullptr);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST_F(DxBarDockRowsTest, ARightOrBottomDockThatGrowsKeepsItsOuterEdge) {
  for (TdxBarDockingStyle side : {dsRight, dsBottom}) {
    DockedBar(u"One", side, 0, {u"Open"});
    TdxDockControl* dock = Dock(side);
    const int outer = side == dsRight ? dock->Left() + dock->Width() : dock->Top() + dock->Height();
    const int thickness = side == dsRight ? dock->Width() : dock->Height();
    DockedBar(u"Two", side, 1, {u"Save"});
    EXPECT_GT(side == dsRight ? dock->Width() : dock->Height(), thickness) << side;
    EXPECT_EQ(side == dsRight ? dock->Left() + dock->Width() : dock->Top() + dock->Height(), outer) << side;
    EXPECT_EQ(outer, side == dsRight ? form->ClientWidth() : form->ClientHeight()) << side;
  }
}

}  // namespace

// A bar remembers where it docks again: a placed dock's side wins over the side it keeps, which is
// written to the form only while no placed dock is named.
TEST_F(DxBarDockRowsTest, TheSideABarDocksAgainIsItsPlacedDocksWhenItNamesOne) {
  TdxBarDockControl* dock = PlacedDock();
  dock->SetDockAlign(dalLeft);
  TdxBar* bar = manager->Bars()->Add();
  bar->SetDockedDockingStyle(dsBottom);
  EXPECT_EQ(bar->DockedDockingStyle(), dsBottom);
  EXPECT_TRUE(bar->IsDockedDockingStyleStored());
  bar->SetDockedDockControl(dock);
  EXPECT_EQ(bar->DockedDockingStyle(), dsLeft);
  EXPECT_FALSE(bar->IsDockedDockingStyleStored());
  dock->SetDockAlign(dalRight);
  EXPECT_EQ(bar->DockedDockingStyle(), dsRight);
  bar->SetDockedDockControl(nullptr);
  EXPECT_EQ(bar->DockedDockingStyle(), dsBottom);
}
