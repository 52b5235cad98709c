// The option words changed while a cell is edited, and horizontal scrolling combined with fixed and
// hidden bands, tab stops and automatic width.
#include <functional>
#include <string>

#include "dx/treelist/tests/dxTLCellOwnersSupport.h"

using namespace dxtl_cell_owners;

// Changing either option word closes the editor the way leaving the cell does: the typed text is
// kept in its own cell.
TEST_F(DxTreeListTest, OptionChangeWhileEditingSavesTheEditedCell) {
  struct Case {
    const char* name;
    std::function<void(TTestTreeList*)> change;
  } cases[] = {
      {"Tabs on", [](TTestTreeList* tl) { tl->SetOptionFlags(tl->OptionFlags() | dxtlo::Tabs); }},
      {"HotTrack on", [](TTestTreeList* tl) { tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::HotTrack); }},
      {"AutoWidth on", [](TTestTreeList* tl) { tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoWidth); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestTreeList* tl = MakeThreeBands();
    FillCells(tl);
    tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
    SetFocus(tl->Handle());
    tl->SetFocusedNode(tl->GetItem(1), tl->GetVisibleColumnIndex(2), true);
    tl->ShowEditor();
    Pump();
    ASSERT_EQ(tl->State(), tsEditing);
    Key(VK_END);
    Type(u"zz");
    c.change(tl);
    Pump();
    EXPECT_NE(tl->State(), tsEditing);
    EXPECT_EQ(StringToUtf8(tl->GetItem(1)->GetString(2)), StringToUtf8(OwnText(tl, 2, 1)) + "zz");
    EXPECT_TRUE(ScreenIsRepainted(tl));
    tl->GetItem(1)->SetString(2, OwnText(tl, 2, 1));
    EXPECT_EQ(MisplacedCells(tl), "");
    delete tl->Owner();
    forms_.pop_back();
  }
}

// Tab walks the tab stops across bands, skipping a hidden band and a column without a tab stop, and
// the focused cell is scrolled into view each time; the screen keeps up.
TEST_F(DxTreeListTest, TabScrollsToTheFocusedCellAcrossBands) {
  TTestTreeList* tl = MakeThreeBands(200, 200);
  FillCells(tl);
  tl->SetOptionFlags((tl->OptionFlags() & ~dxtlo::RowSelect & ~dxtlo::Editing) | dxtlo::Tabs);
  tl->Bands()->Items(1)->SetVisible(false);
  tl->GetColumn(1)->SetTabStop(false);
  SetFocus(tl->Handle());
  tl->SetFocusedNode(tl->GetItem(0), 0, true);
  Pump();
  ASSERT_EQ(tl->GetFocusedColumnAbsoluteIndex(), 0);
  Key(VK_TAB);
  EXPECT_EQ(tl->GetFocusedColumnAbsoluteIndex(), 4);
  auto info = DrawInfo(tl);
  const auto* h = info.FindHeader(4);
  ASSERT_NE(h, nullptr);
  EXPECT_GE(h->Rect.left, 0);
  EXPECT_LE(h->Rect.right, 200);
  EXPECT_GT(tl->LeftCoord(), 0);
  EXPECT_TRUE(ScreenIsRepainted(tl));
  Key(VK_TAB, 1);
  EXPECT_EQ(tl->GetFocusedColumnAbsoluteIndex(), 0);
  EXPECT_EQ(tl->LeftCoord(), 0);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

// The horizontal offset stays within what the scrollable bands leave, with fixed bands and with
// automatic width.
TEST_F(DxTreeListTest, LeftCoordIsClampedToTheScrollableBands) {
  struct Case {
    const char* name;
    std::function<void(TTestTreeList*)> change;
    int set, want;
  } cases[] = {
      {"negative", nullptr, -5, 0},
      {"beyond the end", nullptr, 10000, 450 - 300},
      {"inside", nullptr, 70, 70},
      // 150 fixed at the left, 300 scrollable in 150.
      {"left band fixed", [](TTestTreeList* tl) { tl->Bands()->Items(0)->SetFixed(bfLeft); }, 10000, 150},
      {"right band fixed", [](TTestTreeList* tl) { tl->Bands()->Items(2)->SetFixed(bfRight); }, 10000, 150},
      {"a band hidden", [](TTestTreeList* tl) { tl->Bands()->Items(1)->SetVisible(false); }, 10000, 0},
      {"automatic width", [](TTestTreeList* tl) { tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoWidth); }, 10000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestTreeList* tl = MakeThreeBands(300, 200);
    FillCells(tl);
    if (c.change) c.change(tl);
    Pump();
    int changes = 0;
    tl->OnChangeLeftCoord = [&](TObject*) { ++changes; };
    tl->SetLeftCoord(c.set);
    Pump();
    EXPECT_EQ(tl->LeftCoord(), c.want);
    EXPECT_EQ(changes, c.want != 0 ? 1 : 0);
    EXPECT_TRUE(ScreenIsRepainted(tl));
    delete tl->Owner();
    forms_.pop_back();
  }
}

// Automatic width shares the client width by natural widths, also after a band is hidden on the
// shown control.
TEST_F(DxTreeListTest, AutomaticWidthSharesAfterABandIsHidden) {
  TTestTreeList* tl = MakeThreeBands(800, 200);
  tl->Bands()->Items(0)->SetWidth(100);
  tl->Bands()->Items(1)->SetWidth(100);
  tl->Bands()->Items(2)->SetWidth(200);
  for (int b = 0; b < 3; ++b) tl->Bands()->Items(b)->SetMinWidth(20);
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoWidth);
  Pump();
  EXPECT_EQ(tl->GetBandWidth(0), 200);
  EXPECT_EQ(tl->GetBandWidth(1), 200);
  EXPECT_EQ(tl->GetBandWidth(2), 400);
  tl->Bands()->Items(0)->SetVisible(false);
  Pump();
  // 800 x 100 / 300, the last band taking the remainder.
  EXPECT_NEAR(tl->GetBandWidth(0), 267, 1);
  EXPECT_EQ(tl->GetBandWidth(0) + tl->GetBandWidth(1), 800);
  auto info = DrawInfo(tl);
  ASSERT_NE(info.FindHeader(4), nullptr);
  EXPECT_EQ(info.FindHeader(4)->Rect.right, 800);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}
