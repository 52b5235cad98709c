// Bands and columns changed on a shown tree list together with another feature: a header click
// while a band is hidden or moved, a band fixed while scrolled, a band or column removed or moved
// while its cell is edited, and look properties set after Show.
#include <functional>
#include <string>
#include <vector>

#include "dx/treelist/tests/dxTLCellOwnersSupport.h"

using namespace dxtl_cell_owners;

namespace dxtl_bands_columns_combined {

POINT HeaderCentre(TTestTreeList* tl, int Column) {
  auto info = DxTreeListTest::DrawInfo(tl);
  const TdxTreeListHeaderItem* h = info.FindHeader(Column);
  if (!h) return POINT{-1, -1};
  return DxTreeListTest::ToScreen(tl, (h->Rect.left + h->Rect.right) / 2, (h->Rect.top + h->Rect.bottom) / 2);
}

// The cell editor open over Row's cell of the column at absolute index Column.
void EditCell(TTestTreeList* tl, int Row, int Column) {
  tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
  SetFocus(tl->Handle());
  tl->SetFocusedNode(tl->GetItem(Row), tl->GetVisibleColumnIndex(Column), true);
  tl->ShowEditor();
  DxTreeListTest::Pump();
}

}  // namespace dxtl_bands_columns_combined

using namespace dxtl_bands_columns_combined;

// The visible header under the pointer names the column that sorts, whatever band went before it.
TEST_F(DxTreeListTest, HeaderClickSortsTheClickedColumnAfterBandsChange) {
  struct Case {
    const char* name;
    std::function<void(TTestTreeList*)> change;
    std::vector<int> targets;  // columns still shown, clicked in turn
  } cases[] = {
      {"band A hidden", [](TTestTreeList* tl) { tl->Bands()->Items(0)->SetVisible(false); }, {2, 4}},
      {"band B hidden", [](TTestTreeList* tl) { tl->Bands()->Items(1)->SetVisible(false); }, {1, 4}},
      {"band C moved first", [](TTestTreeList* tl) { tl->Bands()->Items(2)->SetIndex(0); }, {0, 4}},
      {"band C fixed left", [](TTestTreeList* tl) { tl->Bands()->Items(2)->SetFixed(bfLeft); }, {4, 2}},
      {"c0 hidden", [](TTestTreeList* tl) { tl->GetColumn(0)->SetVisible(false); }, {1, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestTreeList* tl = MakeThreeBands();
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoSort);
    c.change(tl);
    Pump();
    for (int target : c.targets) {
      POINT p = HeaderCentre(tl, target);
      ASSERT_NE(p.x, -1);
      SimulateClick(TSimButton::Left, p);
      Pump();
      for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tl->GetColumn(i)->Sorted(), i == target ? csUp : csNone) << "after a click on c" << target;
      tl->GetColumn(target)->SetSorted(csNone);
    }
    delete tl->Owner();
    forms_.pop_back();
  }
}

// Fixing a band of a scrolled tree list: the band leaves the scrolled area and the screen shows
// what a repaint gives.
TEST_F(DxTreeListTest, BandFixedWhileScrolledIsDrawnAtTheEdge) {
  TTestTreeList* tl = MakeThreeBands(300, 200);
  FillCells(tl);
  tl->SetLeftCoord(150);
  Pump();
  ASSERT_EQ(tl->LeftCoord(), 150);
  tl->Bands()->Items(2)->SetFixed(bfLeft);
  Pump();
  EXPECT_EQ(StringToUtf8(tl->Bands()->Items(0)->Caption()), "C");
  EXPECT_EQ(tl->GetColumn(4)->BandIndex(), 0);
  EXPECT_EQ(tl->GetColumn(0)->BandIndex(), 1);
  EXPECT_EQ(tl->GetColumn(2)->BandIndex(), 2);
  auto info = DrawInfo(tl);
  ASSERT_NE(info.FindHeader(4), nullptr);
  EXPECT_EQ(info.FindHeader(4)->Rect.left, 0);
  // Two scrollable bands of 150 in 150 pixels: the offset stays within one band's width.
  EXPECT_LE(tl->LeftCoord(), 150);
  EXPECT_TRUE(ScreenIsRepainted(tl));

  // And unfixed by hiding it: the offset is clamped and nothing stale stays on screen.
  tl->Bands()->Items(0)->SetVisible(false);
  Pump();
  EXPECT_EQ(tl->Bands()->Items(0)->Fixed(), bfNone);
  EXPECT_EQ(tl->LeftCoord(), 0);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

// A band deleted while one of its columns is edited: the editor goes, the columns that followed move
// one band down, and every value stays with its column.
TEST_F(DxTreeListTest, BandDeletedWhileItsColumnIsEdited) {
  TTestTreeList* tl = MakeThreeBands();
  FillCells(tl);
  EditCell(tl, 1, 2);
  ASSERT_EQ(tl->State(), tsEditing);
  Type(u"zz");
  delete tl->Bands()->Items(1);
  Pump();
  EXPECT_EQ(tl->GetColumn(2)->BandIndex(), -1);
  EXPECT_EQ(tl->GetColumn(3)->BandIndex(), -1);
  EXPECT_EQ(tl->GetColumn(4)->BandIndex(), 1);
  EXPECT_FALSE(tl->State() == tsEditing && tl->InplaceEditor() && tl->InplaceEditor()->Visible());
  std::string bad = MisplacedCells(tl);
  // The edit may have been kept in its own cell, nowhere else.
  EXPECT_TRUE(bad.empty() || bad == "[Grid1Column3/1 shows Grid1Column3/1zz]" ||
              bad == "[Grid1Column3/1 shows zz]")
      << bad;
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

// A column freed, or moved, while its cell is edited.
TEST_F(DxTreeListTest, ColumnFreedOrMovedWhileItsCellIsEdited) {
  struct Case {
    const char* name;
    std::function<void(TTestTreeList*)> change;
    const char* order;
  } cases[] = {
      {"freed", [](TTestTreeList* tl) { delete tl->GetColumn(2); }, "c0 c1 c3 c4"},
      {"moved first", [](TTestTreeList* tl) { tl->GetColumn(2)->SetIndex(0); }, "c2 c0 c1 c3 c4"},
      {"moved last", [](TTestTreeList* tl) { tl->GetColumn(2)->SetIndex(4); }, "c0 c1 c3 c4 c2"},
      {"hidden", [](TTestTreeList* tl) { tl->GetColumn(2)->SetVisible(false); }, "c0 c1 c2 c3 c4"},
      {"moved to band C", [](TTestTreeList* tl) { tl->GetColumn(2)->SetBandIndex(2); }, "c0 c1 c2 c3 c4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestTreeList* tl = MakeThreeBands();
    FillCells(tl);
    EditCell(tl, 1, 2);
    ASSERT_EQ(tl->State(), tsEditing);
    SimulateKeyPress(VK_END);
    Type(u"zz");
    c.change(tl);
    Pump();
    EXPECT_EQ(ColumnOrder(tl), c.order);
    std::string bad = MisplacedCells(tl);
    EXPECT_TRUE(bad.empty() || bad == "[Grid1Column3/1 shows Grid1Column3/1zz]") << bad;
    // The keys go on working on what the screen shows.
    Key(VK_ESCAPE);
    Key(VK_DOWN);
    EXPECT_EQ(tl->FocusedNode(), tl->GetItem(2));
    EXPECT_TRUE(ScreenIsRepainted(tl));
    delete tl->Owner();
    forms_.pop_back();
  }
}

// Each look property of a band or column set on the shown control: the screen shows at once what a
// full repaint shows, and the change is visible (the pixels differ from before).
TEST_F(DxTreeListTest, BandAndColumnLookSetAfterShowIsDrawn) {
  struct Case {
    const char* name;
    std::function<void(TTestTreeList*)> change;
  } cases[] = {
      {"band width", [](TTestTreeList* tl) { tl->Bands()->Items(0)->SetWidth(200); }},
      {"band min width", [](TTestTreeList* tl) { tl->Bands()->Items(0)->SetMinWidth(220); }},
      {"band caption", [](TTestTreeList* tl) { tl->Bands()->Items(1)->SetCaption(u"BBBBBB"); }},
      {"band alignment", [](TTestTreeList* tl) { tl->Bands()->Items(1)->SetAlignment(taLeftJustify); }},
      {"band hidden", [](TTestTreeList* tl) { tl->Bands()->Items(0)->SetVisible(false); }},
      {"band fixed right", [](TTestTreeList* tl) { tl->Bands()->Items(0)->SetFixed(bfRight); }},
      {"column caption", [](TTestTreeList* tl) { tl->GetColumn(2)->SetCaption(u"wide caption"); }},
      {"column alignment", [](TTestTreeList* tl) { tl->GetColumn(2)->SetAlignment(taRightJustify); }},
      {"column header alignment", [](TTestTreeList* tl) { tl->GetColumn(2)->SetHeaderAlignment(taRightJustify); }},
      {"column colour", [](TTestTreeList* tl) { tl->GetColumn(2)->SetColor(clYellow); }},
      {"column font colour", [](TTestTreeList* tl) { tl->GetColumn(2)->Font()->SetColor(clRed); }},
      {"column width", [](TTestTreeList* tl) { tl->GetColumn(2)->SetWidth(40); }},
      {"column min width", [](TTestTreeList* tl) { tl->GetColumn(2)->SetMinWidth(120); }},
      {"column hidden", [](TTestTreeList* tl) { tl->GetColumn(2)->SetVisible(false); }},
      {"column disable caption", [](TTestTreeList* tl) { tl->GetColumn(2)->SetDisableCaption(true); }},
      {"column vertical alignment", [](TTestTreeList* tl) {
         tl->SetDefaultRowHeight(40);
         Pump();
         tl->GetColumn(2)->SetVertAlignment(tlBottom);
       }},
      {"column password char", [](TTestTreeList* tl) { tl->GetColumn(2)->SetPasswordChar(u'*'); }},
      {"control colour", [](TTestTreeList* tl) { tl->SetColor(clAqua); }},
      {"column band", [](TTestTreeList* tl) { tl->GetColumn(2)->SetBandIndex(2); }},
      {"column place in its row", [](TTestTreeList* tl) { tl->GetColumn(3)->SetColIndex(0); }},
      {"column header row", [](TTestTreeList* tl) {
         tl->SetHeaderPanelRowCount(2);
         Pump();
         tl->GetColumn(3)->SetRowIndex(1);
       }},
      {"column header lines", [](TTestTreeList* tl) {
         tl->SetHeaderPanelRowCount(3);
         Pump();
         tl->GetColumn(4)->SetHeaderMaxLineCount(0);
       }},
      {"header panel rows", [](TTestTreeList* tl) { tl->SetHeaderPanelRowCount(2); }},
      {"header row lines", [](TTestTreeList* tl) { tl->SetHeaderMinRowCount(2); }},
      {"band panel rows", [](TTestTreeList* tl) { tl->SetBandRowCount(2); }},
      {"default layout", [](TTestTreeList* tl) { tl->SetDefaultLayout(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestTreeList* tl = MakeThreeBands();
    FillCells(tl);
    tl->GetItem(0)->SetString(2, u"mixed Case");
    tl->Invalidate();
    Pump();
    auto before = ScreenSnapshot();
    c.change(tl);
    Pump();
    EXPECT_NE(ScreenSnapshot(), before);
    EXPECT_TRUE(ScreenIsRepainted(tl));
    delete tl->Owner();
    forms_.pop_back();
  }
}

// The look of the edited column changed while its editor is open: the editor shows it too.
TEST_F(DxTreeListTest, ColumnLookChangedWhileItsEditorIsOpen) {
  struct Case {
    const char* name;
    std::function<void(TdxTreeListColumn*)> change;
    TColor background, text;
  } cases[] = {
      {"colour", [](TdxTreeListColumn* c) { c->SetColor(clYellow); }, clYellow, clWindowText},
      {"font colour", [](TdxTreeListColumn* c) { c->Font()->SetColor(clRed); }, clWindow, clRed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestTreeList* tl = MakeThreeBands();
    FillCells(tl);
    EditCell(tl, 1, 2);
    ASSERT_EQ(tl->State(), tsEditing);
    Key(VK_END);  // the text unselected, in the column's colours
    c.change(tl->GetColumn(2));
    Pump();
    ASSERT_EQ(tl->State(), tsEditing);
    TdxInplaceEdit* editor = tl->InplaceEditor();
    RECT r;
    GetClientRect(editor->Handle(), &r);
    HDC dc = GetDC(editor->Handle());
    int background = 0, text = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        COLORREF p = GetPixel(dc, x, y);
        background += p == static_cast<COLORREF>(ColorToRGB(c.background));
        text += p == static_cast<COLORREF>(ColorToRGB(c.text));
      }
    ReleaseDC(editor->Handle(), dc);
    EXPECT_GT(background, (r.right - r.left) * (r.bottom - r.top) / 3);
    EXPECT_GT(text, 10);
    delete tl->Owner();
    forms_.pop_back();
  }
}
