// A column or band freed while the tree list is using it: hot-tracked under the pointer, searched
// in, sorted by, focused, or pressed with the mouse button still down. What follows (pointer
// moves, typing, the release, painting, a stored layout) must not touch it.
#include <filesystem>
#include <functional>
#include <string>

#include "dx/treelist/tests/dxTLCellOwnersSupport.h"
#include "platform/classes/IniFiles.h"

using namespace dxtl_cell_owners;

namespace dxtl_freed_in_use {

// Column is an index in the column list, while GetCellRect wants a place among the visible
// columns, hence the conversion. The result is the cell's centre in screen coordinates, as the
// mouse simulation expects.
POINT CellPoint(TTestTreeList* tl, int Row, int Column) {
  RECT r;
  tl->GetCellRect(tl->GetItem(Row), tl->GetVisibleColumnIndex(Column), r);
  return DxTreeListTest::ToScreen(tl, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Gives the centre of a column's header, or (-1, -1) when the drawing info has no header for that
// column.
POINT HeaderPoint(TTestTreeList* tl, int Column) {
  auto info = DxTreeListTest::DrawInfo(tl);
  const TdxTreeListHeaderItem* h = info.FindHeader(Column);
  return h ? DxTreeListTest::ToScreen(tl, (h->Rect.left + h->Rect.right) / 2, (h->Rect.top + h->Rect.bottom) / 2)
           : POINT{-1, -1};
}

// Visible is the band's place among the shown bands, not its index in Bands().
POINT BandPoint(TTestTreeList* tl, int Visible) {
  auto info = DxTreeListTest::DrawInfo(tl);
  for (const auto& b : info.Bands)
    if (b.VisibleIndex == Visible)
      return DxTreeListTest::ToScreen(tl, (b.Rect.left + b.Rect.right) / 2, (b.Rect.top + b.Rect.bottom) / 2);
  return POINT{-1, -1};
}

}  // namespace dxtl_freed_in_use

using namespace dxtl_freed_in_use;

// Each case runs the same steps: build a list, put the victim in use, free it, then send the input
// that would still reach it. The common checks at the end of the loop hold for all the cases.
TEST_F(DxTreeListTest, ColumnOrBandFreedWhileInUse) {
  struct Case {
    const char* name;
    // Puts the last column (or band C) in use; then it is freed and After runs.
    std::function<void(TTestTreeList*)> use;
    // Chooses what is freed: true deletes band 2, false deletes column 4.
    bool band;
    std::function<void(TTestTreeList*)> after;
  } cases[] = {
      {"hot-tracked cell",
       [](TTestTreeList* tl) {
         tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::HotTrack);
         SimulateMouseMove(CellPoint(tl, 1, 4));
         Pump();
       },
       false,
       [](TTestTreeList* tl) {
         SimulateMouseMove(CellPoint(tl, 2, 0));
         Pump();
       }},
      {"searched column",
       [](TTestTreeList* tl) {
         // With row selection and editing off, one cell has the focus and typed characters go to
         // the search instead of an editor.
         tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect & ~dxtlo::Editing);
         tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoSearch);
         tl->SetFocusedNode(tl->GetItem(0), tl->GetVisibleColumnIndex(4), true);
         Pump();
         Type(u"Grid1Column5/");
         ASSERT_TRUE(tl->IsSearching());
       },
       false,
       [](TTestTreeList*) {
         // Extends the search text, shortens it again and moves on, all after the searched column
         // has gone.
         Type(u"2");
         Key(VK_BACK);
         Key(VK_DOWN);
       }},
      {"sorted column with another",
       [](TTestTreeList* tl) {
         // Without MultiSort the second SetSorted could not be relied on to leave column 0 sorted
         // too.
         tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::MultiSort);
         tl->GetColumn(0)->SetSorted(csUp);
         tl->GetColumn(4)->SetSorted(csDown);
         ASSERT_EQ(tl->GetSortedColumnCount(), 2);
       },
       false,
       [](TTestTreeList* tl) {
         EXPECT_EQ(tl->GetSortedColumnCount(), 1);
         // Sorting asks for values by column index, so this runs the comparison with the one
         // sorted column that remains.
         tl->SortValue = [](TdxTreeListNode* n, int c, Variant& v) { v = n->GetString(c); };
         tl->SortNodes(-1, 0, false);
         // The layout is saved to and loaded from the same TMemIniFile object, and the sorted
         // column count must still be 1 after the round trip.
         const auto ini = std::filesystem::temp_directory_path() / "dxtl-freed-in-use.ini";
         TMemIniFile f(Utf8ToString(ini.string()));
         tl->SaveLayout(&f, u"Grid");
         tl->LoadLayout(&f, u"Grid");
         EXPECT_EQ(tl->GetSortedColumnCount(), 1);
       }},
      {"focused cell",
       [](TTestTreeList* tl) {
         tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
         tl->SetFocusedNode(tl->GetItem(1), tl->GetVisibleColumnIndex(4), true);
         Pump();
       },
       false,
       [](TTestTreeList*) {
         // Moves the focus both ways, then tries to open an editor, type into it and accept the
         // text.
         Key(VK_LEFT);
         Key(VK_RIGHT);
         Key(VK_F2);
         Type(u"x");
         Key(VK_RETURN);
       }},
      {"pressed header",
       [](TTestTreeList* tl) {
         // AutoSort makes a header click meaningful: the button goes down on column 4 and is
         // released over column 3 once column 4 is freed.
         tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoSort);
         SimulateMouseDown(TSimButton::Left, HeaderPoint(tl, 4));
         Pump();
       },
       false,
       [](TTestTreeList* tl) {
         POINT p = HeaderPoint(tl, 3);
         SimulateMouseMove(p);
         Pump();
         SimulateMouseUp(TSimButton::Left, p);
         Pump();
       }},
      {"pressed band",
       [](TTestTreeList* tl) {
         SimulateMouseDown(TSimButton::Left, BandPoint(tl, 2));
         Pump();
       },
       true,
       [](TTestTreeList* tl) {
         POINT p = BandPoint(tl, 0);
         SimulateMouseMove(p);
         Pump();
         SimulateMouseUp(TSimButton::Left, p);
         Pump();
       }},
      {"dragged header",
       [](TTestTreeList* tl) {
         POINT p = HeaderPoint(tl, 4);
         SimulateMouseDown(TSimButton::Left, p);
         Pump();
         // Two moves, 60 pixels in all, take the press into a column drag; the assertion makes
         // sure the column is freed during a drag and not just a press.
         SimulateMouseMove(POINT{p.x - 30, p.y});
         Pump();
         SimulateMouseMove(POINT{p.x - 60, p.y});
         Pump();
         ASSERT_EQ(tl->State(), tsColumnDragging);
       },
       false,
       [](TTestTreeList* tl) {
         POINT p = HeaderPoint(tl, 0);
         SimulateMouseMove(p);
         Pump();
         SimulateMouseUp(TSimButton::Left, p);
         Pump();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestTreeList* tl = MakeThreeBands();
    FillCells(tl);
    SetFocus(tl->Handle());
    Pump();
    c.use(tl);
    // A failed ASSERT inside the lambda only leaves the lambda, so the test has to stop here
    // itself.
    if (HasFatalFailure()) return;
    if (c.band)
      delete tl->Bands()->Items(2);
    else
      delete tl->GetColumn(4);
    Pump();
    c.after(tl);
    Pump();
    EXPECT_EQ(tl->State(), tsNormal);
    // Freeing a band keeps all five columns, while freeing a column leaves four.
    EXPECT_EQ(tl->GetColumnCount(), c.band ? 5 : 4);
    EXPECT_TRUE(ScreenIsRepainted(tl));
    // Deleting the owner takes the list with it. Its entry in forms_ must go too, and pop_back
    // relies on that entry being the last one.
    delete tl->Owner();
    forms_.pop_back();
    // Keeps pressed buttons and the pointer position of one case from leaking into the next.
    ResetInputState();
  }
}
