// A dock the form places: as thick as its rows (0 when empty, 2 more with a sunken border), its
// bars turning with its alignment, its colour drawn as soon as it is set, and its far edge kept
// when a trailing dock grows.
#include <gtest/gtest.h>

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

class DxBarPlacedDockThicknessTest : public DxBarUiTest {
 protected:
  TdxBarDockControl* PlaceDock(TdxBarDockAlign Align) {
    auto* dock = new TdxBarDockControl(form);
    dock->SetParent(form);
    dock->SetDockAlign(Align);
    dock->SetBarManager(manager);
    Pump();
    return dock;
  }
  TdxBar* BarIn(TdxBarDockControl* Dock, const String& Caption) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(Caption);
    AddButton(bar, Caption + u" 1");
    AddButton(bar, Caption + u" 2");
    bar->SetDockControl(Dock);
    bar->SetVisible(true);
    Pump();
    return bar;
  }
  // The dock's thickness across its rows.
  static int Thickness(TdxBarDockControl* Dock) {
    return Dock->DockAlign() == dalLeft || Dock->DockAlign() == dalRight ? Dock->Width() : Dock->Height();
  }
};

TEST_F(DxBarPlacedDockThicknessTest, ThickAsItsRowsAndTwoMoreWithASunkenBorder) {
  for (TdxBarDockAlign align : {dalTop, dalBottom, dalLeft, dalRight}) {
    SCOPED_TRACE(int(align));
    TdxBarDockControl* dock = PlaceDock(align);
    EXPECT_EQ(Thickness(dock), 0);
    dock->SetSunkenBorder(true);
    Pump();
    EXPECT_EQ(Thickness(dock), 0) << "an empty dock has no border to show";
    TdxBar* bar = BarIn(dock, u"Bar" + IntToStr(int(align)));
    const int rows = dock->GetRowsSize();
    EXPECT_GT(rows, 0);
    EXPECT_EQ(Thickness(dock), rows + 2);
    dock->SetSunkenBorder(false);
    Pump();
    EXPECT_EQ(Thickness(dock), rows);
    // Through the manager, while the dock has no setting of its own.
    dock->SetUseOwnSunkenBorder(false);
    manager->SetSunkenBorder(true);
    Pump();
    EXPECT_EQ(Thickness(dock), rows + 2);
    manager->SetSunkenBorder(false);
    bar->SetVisible(false);
    Pump();
    EXPECT_EQ(Thickness(dock), 0);
    delete bar;
    delete dock;
    Pump();
  }
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarPlacedDockThicknessTest, BarsTurnWithTheAlignment) {
  TdxBarDockControl* dock = PlaceDock(dalTop);
  TdxBar* bar = BarIn(dock, u"Turning");
  ASSERT_NE(bar->Control(), nullptr);
  EXPECT_GT(bar->Control()->Width(), bar->Control()->Height());
  dock->SetDockAlign(dalLeft);
  Pump();
  EXPECT_EQ(bar->DockingStyle(), dsLeft);
  ASSERT_NE(bar->Control(), nullptr);
  EXPECT_EQ(bar->Control()->DockingStyle(), dsLeft);
  EXPECT_GT(bar->Control()->Height(), bar->Control()->Width());
  EXPECT_EQ(dock->Width(), dock->GetRowsSize());
  // The buttons lie one below the other now.
  RECT first = ScreenRectOf(bar->ItemLinks()->Items(0));
  RECT second = ScreenRectOf(bar->ItemLinks()->Items(1));
  EXPECT_GE(second.top, first.bottom);
  EXPECT_EQ(second.left, first.left);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarPlacedDockThicknessTest, ColourSetWhileShownIsDrawn) {
  TdxBarDockControl* dock = PlaceDock(dalTop);
  BarIn(dock, u"Coloured");
  // A point of the dock beside the bar.
  POINT spot = dock->ClientToScreen(POINT{dock->Width() - 5, dock->Height() / 2});
  const COLORREF face = ScreenPixel(spot.x, spot.y);
  dock->SetColor(clRed);
  Pump();
  EXPECT_EQ(ScreenPixel(spot.x, spot.y), RGB(255, 0, 0));
  EXPECT_TRUE(dock->UseOwnColor());
  // The manager's colour does not reach a dock with its own; once given back, it does.
  manager->SetDockColor(clLime);
  Pump();
  EXPECT_EQ(ScreenPixel(spot.x, spot.y), RGB(255, 0, 0));
  dock->SetUseOwnColor(false);
  Pump();
  EXPECT_EQ(ScreenPixel(spot.x, spot.y), RGB(0, 255, 0));
  manager->SetAutoDockColor(true);
  Pump();
  EXPECT_EQ(ScreenPixel(spot.x, spot.y), face);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarPlacedDockThicknessTest, TrailingDockKeepsItsFarEdgeWhenItGrows) {
  for (TdxBarDockAlign align : {dalBottom, dalRight}) {
    SCOPED_TRACE(int(align));
    TdxBarDockControl* dock = PlaceDock(align);
    BarIn(dock, u"First" + IntToStr(int(align)));
    const int farEdge = align == dalBottom ? dock->Top() + dock->Height() : dock->Left() + dock->Width();
    const int thickness = Thickness(dock);
    TdxBar* second = BarIn(dock, u"Second" + IntToStr(int(align)));
    second->SetWholeRow(true);
    Pump();
    EXPECT_GT(Thickness(dock), thickness);
    EXPECT_EQ(align == dalBottom ? dock->Top() + dock->Height() : dock->Left() + dock->Width(), farEdge);
    EXPECT_EQ(dock->RowCount(), 2);
  }
  EXPECT_TRUE(exceptions.empty());
}
