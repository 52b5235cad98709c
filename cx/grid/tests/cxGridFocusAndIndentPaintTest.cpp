// Pixels of a shown table view: the focus rectangle around the focused row or cell, the group
// colour of level indents and of the piece under an expanded group row's button, and a view
// without columns drawing each row as one empty cells area.
#include <gtest/gtest.h>

#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/cxGridTableViewPartStyles.h"
#include "cx/grid/cxStyles.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"

namespace {

class CxGridFocusAndIndentPaintTest : public CxGridDBTableViewTest {
 protected:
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
  TcxStyle* NewStyle(TColor AColor) {
    auto* style = static_cast<TcxStyle*>(repository_->CreateStyle(TcxStyle::StaticClass()));
    style->SetColor(AColor);
    return style;
  }
  TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  TcxCustomGridRowViewInfo* Row(int AIndex) {
    return static_cast<TcxCustomGridRowViewInfo*>(Layout()->RowsViewInfo()->Items(AIndex));
  }
  TcxGridDataRowViewInfo* DataRow(int AIndex) { return static_cast<TcxGridDataRowViewInfo*>(Row(AIndex)); }
  TColor At(int X, int Y) { return ScreenPixel(view_->Site(), X, Y); }
  // How often neighbouring pixels of screen row Y differ between X0 and X1: 0 on a plain edge,
  // about every pixel on a dotted focus rectangle.
  int Changes(int Y, int X0, int X1) {
    int changes = 0;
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
  const RECT idCell = DataRow(1)->Cells(0)->ContentBounds();
  const RECT surnameCell = DataRow(1)->Cells(1)->ContentBounds();
  EXPECT_GT(Changes(area.top, idCell.left + 2, idCell.right - 2), 10) << "over the ID cell";
  EXPECT_GT(Changes(area.top, surnameCell.left + 2, surnameCell.right - 2), 30) << "over the surname cell";
  const int nextTop = Row(2)->GetCellsAreaBounds().top;
  EXPECT_EQ(Changes(nextTop, idCell.left + 2, idCell.right - 2) + Changes(nextTop, surnameCell.left + 2, surnameCell.right - 2), 0)
      << "an unfocused row has no frame";
  EXPECT_TRUE(KeepCheckedScreen("whole row"));

  // Cell selection: only the focused cell is framed, along its content.
  view_->OptionsSelection()->SetInvertSelect(false);
  Pump();
  const RECT id = DataRow(1)->Cells(0)->ContentBounds();
  const RECT surname = DataRow(1)->Cells(1)->ContentBounds();
  EXPECT_EQ(Changes(id.top, id.left + 2, id.right - 2), 0) << "the ID cell is not framed";
  EXPECT_GT(Changes(surname.top, surname.left + 2, surname.right - 2), 30) << "the focused cell is framed";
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
  ASSERT_TRUE(view_->Site()->Focused());
  const RECT closed = DataRow(1)->Cells(1)->ContentBounds();
  EXPECT_GT(Changes(closed.top, closed.left + 2, closed.right - 2), 30) << "the frame is back once the editor closed";
}

TEST_F(CxGridFocusAndIndentPaintTest, LevelIndentsAndAnExpandedGroupsButtonPieceTakeTheGroupColour) {
  ShowColoured();
  Column(u"CITY")->SetGroupIndex(0);
  Pump();
  // Omsk (Zotov), Oslo (Orlova, Abramov, Kim), Tver (Belov): all collapsed.
  auto* records = static_cast<TcxCustomGridTableViewData*>(view_->ViewData());
  ASSERT_EQ(records->RecordCount(), 3);
  const int indent = Layout()->LevelIndent();
  ASSERT_GT(indent, 6);

  // Collapsed: the group cell's bottom border runs in the grid-line colour under the button.
  auto* omsk = static_cast<TcxGridGroupRowViewInfo*>(Row(0));
  const int bottom = omsk->GroupCell()->Bounds.bottom - 1;
  EXPECT_EQ(At(omsk->Bounds.left + indent / 2, bottom), clRed);
  EXPECT_TRUE(KeepCheckedScreen("collapsed"));

  records->Records(0)->SetExpanded(true);
  Pump();
  ASSERT_EQ(records->RecordCount(), 4);
  omsk = static_cast<TcxGridGroupRowViewInfo*>(Row(0));
  EXPECT_EQ(At(omsk->Bounds.left + indent / 2, omsk->GroupCell()->Bounds.bottom - 1), clLime)
      << "the piece under the button of an expanded group joins the indent below";
  EXPECT_EQ(At(omsk->Bounds.left + indent + 5, omsk->GroupCell()->Bounds.bottom - 1), clRed)
      << "the rest of the bottom border stays a grid line";

  // Zotov's row: its level indent in the group colour with the grid line at its right; Zotov closes
  // the group, so the indent's bottom line is drawn too.
  TcxCustomGridRowViewInfo* zotov = Row(1);
  ASSERT_EQ(zotov->Level(), 1);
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
  EXPECT_EQ(row->CellsArea()->GetBorders(), Layout()->GetCellBorders(true, false));
  const int middle = (area.top + area.bottom) / 2;
  EXPECT_EQ(At(area.left + 5, middle), clWhite);
  EXPECT_EQ(At(area.right - 1, middle), clRed) << "its right border";
  EXPECT_EQ(At(area.left + 5, area.bottom - 1), clRed) << "its bottom border";
  EXPECT_TRUE(KeepCheckedScreen());
}
