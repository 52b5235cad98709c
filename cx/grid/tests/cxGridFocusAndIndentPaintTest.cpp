// Pixels of a shown table view: the focus rectangle around the focused row or cell, the group
// colour of level indents and of the piece under an expanded group row's button, and a view
// without columns drawing each row as one empty cells area; selected cells in the selection style,
// and in the inactive one while the focus is elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "cx/foundation/cxLookAndFeelPainters.h"
#include "cx/grid/cxGridMasterRowViewInfo.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/cxGridTableViewPartStyles.h"
#include "cx/grid/cxStyles.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/StdCtrls.h"

namespace {

// Reads single pixels back from a shown grid and compares them with the colours given to its
// styles. ShowColoured gives content, selection, group and grid lines a different colour each, so
// one pixel tells which part painted it. A test then changes focus, grouping, scrolling or styles,
// calls Pump so that the change reaches the screen, takes bounds from the view infos and samples
// at or just inside those bounds. Bounds and view infos belong to the layout of the moment, so
// tests mostly fetch them again after a change instead of keeping earlier ones.
class CxGridFocusAndIndentPaintTest : public CxGridDBTableViewTest {
 protected:
  // The repository has to exist before the first NewStyle call, which creates its style through
  // it. The site takes the focus last, once the form is shown, because selection and focus frame
  // are painted differently in an unfocused grid.
  void ShowColoured() {
    repository_ = new TcxStyleRepository(form_);
    view_->Styles()->SetContent(NewStyle(clWhite));
    view_->Styles()->SetSelection(NewStyle(clAqua));
    view_->Styles()->SetGroup(NewStyle(clLime));
    view_->OptionsView()->SetGridLineColor(clRed);
    ShowPlainRows(40, 120, 80, 260, 220);
    view_->Site()->SetFocus();
    Pump();
  }
  // Works only after ShowColoured has set repository_. A test that needs one more style, such as
  // the inactive one, therefore calls this after ShowColoured.
  TcxStyle* NewStyle(TColor AColor) {
    auto* style = static_cast<TcxStyle*>(repository_->CreateStyle(TcxStyle::StaticClass()));
    style->SetColor(AColor);
    return style;
  }
  TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  // Indexes the laid-out rows, while Records indexes the view data. The tests use the same index
  // for both, which fits as long as the view is not scrolled down.
  TcxCustomGridRowViewInfo* Row(int AIndex) {
    return static_cast<TcxCustomGridRowViewInfo*>(Layout()->RowsViewInfo()->Items(AIndex));
  }
  // The cast is unchecked, so the caller must know that the index holds a data row. In a grouped
  // view a group row can stand there, and Row is the one to use.
  TcxGridDataRowViewInfo* DataRow(int AIndex) { return static_cast<TcxGridDataRowViewInfo*>(Row(AIndex)); }
  TcxCustomGridRecord* Records(int AIndex) {
    return static_cast<TcxCustomGridTableViewData*>(view_->ViewData())->Records(AIndex);
  }
  // Takes X and Y in the coordinates of the view infos' bounds, which the tests pass on
  // unconverted.
  TColor At(int X, int Y) { return ScreenPixel(view_->Site(), X, Y); }
  // How often neighbouring pixels of screen row Y differ between X0 and X1: 0 on a plain edge,
  // about every pixel on a dotted focus rectangle.
  int Changes(int Y, int X0, int X1) {
    int changes = 0;
    // X1 is exclusive: for X0 = 10 and X1 = 14 the pairs 10/11, 11/12 and 12/13 are compared, so
    // the result is at most 3. A range narrower than two pixels gives 0, which would look like a
    // plain edge.
    for (int x = X0; x + 1 < X1; ++x) changes += At(x, Y) != At(x + 1, Y);
    return changes;
  }

  TcxStyleRepository* repository_ = nullptr;
};

}  // namespace

TEST_F(CxGridFocusAndIndentPaintTest, TheFocusRectangleFramesTheRowOrTheFocusedCellButNotAnEditedOne) {
  ShowColoured();
  view_->DataController()->ChangeFocusedRowIndex(1);
  Column(u"SURNAME")->SetFocused(true);
  Pump();
  ASSERT_TRUE(view_->Site()->Focused());

  // Whole-row selection: the frame runs along the top of the row's cells area, across every cell.
  const RECT area = Row(1)->GetCellsAreaBounds();
  // Cell 0 is the ID and cell 1 the surname. The counts below start and end 2 pixels inside a
  // cell, so that vertical lines at its sides are not taken for dots of the frame.
  const RECT idCell = DataRow(1)->Cells(0)->ContentBounds();
  const RECT surnameCell = DataRow(1)->Cells(1)->ContentBounds();
  EXPECT_GT(Changes(area.top, idCell.left + 2, idCell.right - 2), 10) << "over the ID cell";
  EXPECT_GT(Changes(area.top, surnameCell.left + 2, surnameCell.right - 2), 30) << "over the surname cell";
  const int nextTop = Row(2)->GetCellsAreaBounds().top;
  // Neither count can be negative, so a sum of 0 proves that both edges are plain.
  EXPECT_EQ(Changes(nextTop, idCell.left + 2, idCell.right - 2) +
                Changes(nextTop, surnameCell.left + 2, surnameCell.right - 2),
            0)
      << "an unfocused row has no frame";
  EXPECT_TRUE(KeepCheckedScreen("whole row"));

  // Cell selection: only the focused cell is framed, along its content.
  view_->OptionsSelection()->SetInvertSelect(false);
  Pump();
  // The edge to sample moves with the selection mode: the row's frame lay on the top of the cells
  // area, the cell's frame lies on the top of its content.
  const RECT id = DataRow(1)->Cells(0)->ContentBounds();
  const RECT surname = DataRow(1)->Cells(1)->ContentBounds();
  EXPECT_EQ(Changes(id.top, id.left + 2, id.right - 2), 0) << "the ID cell is not framed";
  EXPECT_GT(Changes(surname.top, surname.left + 2, surname.right - 2), 30) << "the focused cell is framed";
  // RECT's bottom is exclusive, so bottom - 1 is the last pixel row of the content.
  EXPECT_GT(Changes(surname.bottom - 1, surname.left + 2, surname.right - 2), 30);
  EXPECT_TRUE(KeepCheckedScreen("cell"));

  // While the cell is edited its editor stands inside the content; the content's edge stays plain.
  Column(u"SURNAME")->SetEditing(true);
  Pump();
  ASSERT_TRUE(Column(u"SURNAME")->Editing());
  const RECT edited = DataRow(1)->Cells(1)->ContentBounds();
  EXPECT_EQ(Changes(edited.top, edited.left + 2, edited.right - 2), 0) << "no frame around the edited cell";
  EXPECT_TRUE(KeepCheckedScreen("editing"));

  Column(u"SURNAME")->SetEditing(false);
  Pump();
  // Closing the editor has to hand the focus back to the site. Without this check a missing frame
  // below could simply mean an unfocused grid.
  ASSERT_TRUE(view_->Site()->Focused());
  const RECT closed = DataRow(1)->Cells(1)->ContentBounds();
  EXPECT_GT(Changes(closed.top, closed.left + 2, closed.right - 2), 30)
      << "the frame is back once the editor closed";
}

TEST_F(CxGridFocusAndIndentPaintTest, LevelIndentsAndAnExpandedGroupsButtonPieceTakeTheGroupColour) {
  ShowColoured();
  Column(u"CITY")->SetGroupIndex(0);
  Pump();
  // Omsk (Zotov), Oslo (Orlova, Abramov, Kim), Tver (Belov): all collapsed.
  auto* records = static_cast<TcxCustomGridTableViewData*>(view_->ViewData());
  ASSERT_EQ(records->RecordCount(), 3);
  const int indent = Layout()->LevelIndent();
  // Keeps the sampled points apart: with an indent of 7 the middle is pixel 3 and the vertical
  // line pixel 6.
  ASSERT_GT(indent, 6);

  // Collapsed: the group cell's bottom border runs in the grid-line colour under the button.
  auto* omsk = static_cast<TcxGridGroupRowViewInfo*>(Row(0));
  const int bottom = omsk->GroupCell()->Bounds.bottom - 1;
  EXPECT_EQ(At(omsk->Bounds.left + indent / 2, bottom), clRed);
  EXPECT_TRUE(KeepCheckedScreen("collapsed"));

  records->Records(0)->SetExpanded(true);
  Pump();
  // The three group rows plus Zotov, the only record in Omsk.
  ASSERT_EQ(records->RecordCount(), 4);
  // Looked up again because expanding changes the rows, and the view info taken while collapsed
  // may no longer be the one shown.
  omsk = static_cast<TcxGridGroupRowViewInfo*>(Row(0));
  EXPECT_EQ(At(omsk->Bounds.left + indent / 2, omsk->GroupCell()->Bounds.bottom - 1), clLime)
      << "the piece under the button of an expanded group joins the indent below";
  // Five pixels past the indent is outside the button's piece, so the same pixel row must still
  // show the grid line there.
  EXPECT_EQ(At(omsk->Bounds.left + indent + 5, omsk->GroupCell()->Bounds.bottom - 1), clRed)
      << "the rest of the bottom border stays a grid line";

  // Zotov's row: its level indent in the group colour with the grid line at its right; Zotov closes
  // the group, so the indent's bottom line is drawn too.
  TcxCustomGridRowViewInfo* zotov = Row(1);
  // Level 1 means a single indent, so the first LevelIndent pixels from the row's left edge are
  // the whole of it.
  ASSERT_EQ(zotov->Level(), 1);
  // Half the row's height keeps clear of the horizontal lines at its top and bottom.
  const int middle = (zotov->Bounds.top + zotov->Bounds.bottom) / 2;
  EXPECT_EQ(At(zotov->Bounds.left + indent / 2, middle), clLime);
  EXPECT_EQ(At(zotov->Bounds.left + indent - 1, middle), clRed) << "the indent's vertical line";
  EXPECT_EQ(At(zotov->Bounds.left + indent / 2, zotov->Bounds.bottom - 1), clRed) << "the closing line";
  EXPECT_TRUE(KeepCheckedScreen("expanded"));
}

TEST_F(CxGridFocusAndIndentPaintTest, AViewWithoutColumnsDrawsEachRowAsOneEmptyCellsArea) {
  ShowColoured();
  view_->OptionsView()->SetColumnAutoWidth(true);
  view_->ClearItems();
  Pump();
  ASSERT_EQ(view_->VisibleItemCount(), 0);
  const RECT client = Layout()->GetClientBounds();
  EXPECT_EQ(Layout()->DataWidth(), client.right - client.left) << "rows as wide as the client";
  auto* row = DataRow(1);  // not the focused row, which is drawn selected
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->CellsArea(), nullptr);
  EXPECT_TRUE(row->CellsArea()->GetVisible());
  const RECT area = row->CellsArea()->Bounds;
  EXPECT_GT(area.right - area.left, 0);
  EXPECT_EQ(area.left, row->GetCellsAreaLeft());
  // Compares the borders with the layout's own answer; the pixels below check separately that the
  // right and bottom ones are really drawn.
  EXPECT_EQ(row->CellsArea()->GetBorders(), Layout()->GetCellBorders(true, false));
  const int middle = (area.top + area.bottom) / 2;
  EXPECT_EQ(At(area.left + 5, middle), clWhite);
  EXPECT_EQ(At(area.right - 1, middle), clRed) << "its right border";
  EXPECT_EQ(At(area.left + 5, area.bottom - 1), clRed) << "its bottom border";
  EXPECT_TRUE(KeepCheckedScreen());
}

TEST_F(CxGridFocusAndIndentPaintTest, AnUnfocusedGridFramesTheFocusedRowByInversionUnlessHidden) {
  ShowColoured();
  // Only there to take the focus away from the grid.
  auto* other = Add<TButton>(form_, 300, 250, 60, 20);
  view_->DataController()->ChangeFocusedRowIndex(1);
  Pump();
  other->SetFocus();
  Pump();
  ASSERT_FALSE(view_->Site()->Focused());

  const RECT area = Row(1)->GetCellsAreaBounds();
  const RECT surname = DataRow(1)->Cells(1)->ContentBounds();
  const int x0 = surname.left + 2, x1 = surname.right - 2;
  // Sampled three pixels below the edge and after the focus has left, so it is the background the
  // row has in an unfocused grid. The same value serves both before and after the frame is
  // switched on.
  const TColor inside = At(x0, area.top + 3);
  EXPECT_EQ(At(x0, area.top), inside) << "hidden by default";

  view_->OptionsSelection()->SetHideFocusRect(false);
  Pump();
  // The mask keeps the 24 colour bits, as ~ sets the top byte too. A background of 0xFFFF00, for
  // example, gives 0x0000FF.
  EXPECT_EQ(At(x0, area.top), static_cast<TColor>(~inside & 0xFFFFFF)) << "the edge is inverted";
  EXPECT_EQ(Changes(area.top, x0, x1), 0) << "a plain inverted line, not the dotted rectangle";
  // The left edge belongs to another cell than x0, so it is compared with a pixel just inside its
  // own corner.
  EXPECT_EQ(At(area.left, (area.top + area.bottom) / 2),
            static_cast<TColor>(~At(area.left + 3, area.top + 3) & 0xFFFFFF))
      << "the left edge too";
  EXPECT_TRUE(KeepCheckedScreen());
}

TEST_F(CxGridFocusAndIndentPaintTest, AnExpandedDetailKeepsItsLeftEdgeWhileTheMasterScrolls) {
  AddEducationDetail();
  ShowColoured();
  view_->OptionsView()->SetScrollBars(ssHorizontal);
  // Makes the columns wide enough for the view to have something to scroll.
  Column(u"SURNAME")->SetWidth(300);
  Records(0)->SetExpanded(true);
  Pump();
  auto* master = dynamic_cast<TcxGridMasterDataRowViewInfo*>(Row(0));
  ASSERT_NE(master, nullptr);
  ASSERT_TRUE(master->DetailsSiteVisible());
  TcxCustomGridView* detail = static_cast<TcxGridMasterDataRow*>(Records(0))->ActiveDetailGridView();
  ASSERT_NE(detail, nullptr);
  // Asks the detail's own window for its screen position, so a detail that moved is noticed even
  // if the master's layout numbers stayed the same.
  auto detailScreenLeft = [&] { return detail->Site()->ClientToScreen(POINT{0, 0}).x; };
  const int detailLeft = detailScreenLeft();
  const int buttonRight = master->ExpandButtonCell()->Bounds.right;
  const int rowLeft = master->Bounds.left;
  EXPECT_EQ(master->DetailsSite()->Bounds.left, buttonRight) << "the details stand right of the button strip";

  view_->Controller()->SetLeftPos(40);
  Pump();
  // A position cut short by the scroll range would spoil the rowLeft - 40 expected below.
  ASSERT_EQ(view_->Controller()->LeftPos(), 40);
  master = dynamic_cast<TcxGridMasterDataRowViewInfo*>(Row(0));
  EXPECT_EQ(master->Bounds.left, rowLeft - 40) << "the row scrolls";
  EXPECT_EQ(master->ExpandButtonCell()->Bounds.right, buttonRight) << "the button strip's right edge stays";
  EXPECT_EQ(master->DetailsSite()->Bounds.left, buttonRight);
  EXPECT_EQ(detailScreenLeft(), detailLeft) << "and so does the detail";
  EXPECT_TRUE(KeepCheckedScreen());
}

TEST_F(CxGridFocusAndIndentPaintTest, AChangedStyleOrControlFontReachesAShownViewByItself) {
  ShowColoured();
  // Row 2 is used because a selected row would show the selection colour instead of the content
  // style.
  const RECT cell = DataRow(2)->Cells(1)->Bounds;
  const int x = cell.right - 5, y = (cell.top + cell.bottom) / 2;
  ASSERT_EQ(At(x, y), clWhite);
  // Changes the style object itself; nothing tells the view, so the new colour can only arrive
  // through the style's own notification.
  view_->Styles()->Content()->SetColor(clYellow);
  Pump();
  EXPECT_EQ(At(x, y), clYellow) << "the style's change repainted the rows";

  // A style that sets only the text colour leaves the background to the defaults.
  view_->Styles()->Content()->SetColor(clDefault);
  view_->Styles()->Content()->SetTextColor(clBlue);
  Pump();
  EXPECT_NE(At(x, y), clYellow);
  // The painter may answer with a system colour, while a screen pixel is plain RGB, hence the
  // conversion.
  EXPECT_EQ(At(x, y), ColorToRGB(view_->LookAndFeelPainter()->GetDefaultContentColor()));

  // The rows follow the control's font, which no style overrides.
  const int height = Layout()->RowsViewInfo()->DataRowHeight();
  grid_->Font()->SetHeight(-24);
  Pump();
  // The 8 pixels are the growth from the font the grid starts with to a height of -24, so this
  // number depends on that starting font.
  EXPECT_EQ(Layout()->RowsViewInfo()->DataRowHeight(), height + 8);
  EXPECT_TRUE(KeepCheckedScreen());
}

TEST_F(CxGridFocusAndIndentPaintTest, AHeaderPaintedAsAnImageLooksNormalEvenWhilePressed) {
  ShowColoured();
  // Looks the header up on each call, so a layout rebuilt by the press does not leave a stale
  // pointer. Item 1 is the surname's header, as the PressedColumn check confirms.
  auto header = [&] { return Layout()->HeaderViewInfo()->Items(1); };
  const RECT r = header()->Bounds;
  auto onScreen = [&] {
    std::vector<TColor> pixels;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(At(x, y));
    return pixels;
  };
  // As the header is painted for a drag image: on a canvas of its own.
  auto asImage = [&] {
    TBitmap bitmap;
    bitmap.SetSize(r.right - r.left, r.bottom - r.top);
    TcxCanvas canvas(bitmap.Canvas());
    // The header paints at its place in the view, so the origin is moved to bring its top left
    // corner to the bitmap's 0,0. With r.left at 40, x = 40 lands on bitmap column 0.
    SetWindowOrgEx(canvas.Handle(), r.left, r.top, nullptr);
    header()->CreatePainter(&canvas)->Paint();
    // The origin is put back before reading, since GDI maps the coordinates of pixel reads through
    // it as well.
    SetWindowOrgEx(canvas.Handle(), 0, 0, nullptr);
    std::vector<TColor> pixels;
    // Goes row by row like onScreen, so that the two vectors can be compared element by element.
    for (int y = 0; y < r.bottom - r.top; ++y)
      for (int x = 0; x < r.right - r.left; ++x) pixels.push_back(bitmap.Canvas()->Pixels(x, y));
    return pixels;
  };
  // Both are taken before the mouse goes down, as the unpressed looks to compare with.
  const std::vector<TColor> normalScreen = onScreen(), normalImage = asImage();
  EXPECT_EQ(normalImage, normalScreen);

  Down(view_->Site(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ASSERT_EQ(view_->Controller()->PressedColumn(), Column(u"SURNAME"));
  // The header still counts as pressed while asImage runs below, so the normal look there comes
  // from how the image is painted and not from a press that has ended.
  EXPECT_TRUE(header()->IsPressed());
  EXPECT_NE(onScreen(), normalScreen) << "the view shows the header pressed";
  EXPECT_TRUE(KeepCheckedScreen("pressed"));
  EXPECT_EQ(asImage(), normalImage) << "the image shows it as it looks unpressed";
  // Ends the press, so the test does not finish with the mouse button held down.
  Up(view_->Site(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

TEST_F(CxGridFocusAndIndentPaintTest, SelectedCellsTakeTheSelectionStyleAndTheInactiveOneOnceTheFocusLeaves) {
  ShowColoured();
  view_->Styles()->SetInactive(NewStyle(clYellow));
  view_->DataController()->ChangeFocusedRowIndex(1);
  Pump();
  // The colour most pixels of a cell show (its text and the focus frame are few).
  auto mostOf = [this](const RECT& ACell) {
    std::vector<std::pair<TColor, int>> counts;
    for (int y = ACell.top + 2; y < ACell.bottom - 2; ++y)
      for (int x = ACell.left + 2; x < ACell.right - 2; ++x) {
        const TColor c = At(x, y);
        auto it = std::find_if(counts.begin(), counts.end(), [c](const auto& p) { return p.first == c; });
        if (it == counts.end())
          counts.push_back({c, 1});
        else
          ++it->second;
      }
    // When two colours tie, max_element returns the first, which is the one met earlier from the
    // top left.
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
  };
  ASSERT_TRUE(view_->Site()->Focused());
  EXPECT_EQ(mostOf(DataRow(1)->Cells(1)->ContentBounds()), ColorToRGB(clAqua)) << "the selected row, focused grid";
  EXPECT_EQ(mostOf(DataRow(2)->Cells(1)->ContentBounds()), ColorToRGB(clWhite)) << "a row not selected";
  EXPECT_TRUE(KeepCheckedScreen("selection"));

  auto* elsewhere = new TEdit(form_);
  // The edit needs its parent before SetFocus, as a control without a parent window cannot take
  // the focus.
  elsewhere->SetParent(form_);
  elsewhere->SetBounds(0, 0, 40, 20);
  elsewhere->SetFocus();
  Pump();
  ASSERT_FALSE(view_->Site()->Focused());
  EXPECT_EQ(mostOf(DataRow(1)->Cells(1)->ContentBounds()), ColorToRGB(clYellow)) << "the selected row, focus elsewhere";
  EXPECT_TRUE(KeepCheckedScreen("inactive selection"));
}
