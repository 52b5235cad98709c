// A row the program moves the focus to is shown clear of its list's bottom edge: the row kept through
// a header click's sort, and the surname the import's person dialog finds (before it is shown, as the
// import seeks it, and by Enter in its search box), as the main window's search shows its row.
#include "app/PeopleDlg.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/PeopleGridProbe.h"
#include "platform/forms/testing/IdleStep.h"
#include "platform/win/Input.h"

namespace {

class FoundRowsInViewTest : public AppTest {
 protected:
  static void Settle() {
    for (int i = 0; i < 4; ++i) Application->ProcessMessages();
    RunUntilIdle();
  }
  // The focused row lies wholly in the view with at least one whole row of the view below it.
  static bool ClearOfTheBottom(TdxDBGrid* Grid) {
    RECT rows{}, row{};
    Grid->GetRowsRect(rows);
    TdxTreeListNode* focused = Grid->FocusedNode();
    if (!focused || focused->GetNext() == nullptr) return false;
    Grid->GetNodeRect(focused, row);
    const int height = row.bottom - row.top;
    return row.top >= rows.top && row.bottom + height <= rows.bottom;
  }
};

TEST_F(FoundRowsInViewTest, TheRowKeptThroughASortIsShownWithRowsBelowIt) {
  StartShowingList(80);
  TdxDBGrid* grid = MainForm->dxDBGrid1;
  // The fifth row clicked, then the surnames sorted descending: it goes near the end of the list.
  RECT r{};
  grid->GetNodeRect(grid->GetAbsoluteNode(4), r);
  ClickAt(grid, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  Settle();
  const std::string chosen = FocusedCell(MainForm->dxDBGrid1O_PEOPLEID);
  for (int click = 0; click < 2; ++click) {
    const POINT header = HeaderPoint(MainForm->dxDBGrid1FSTNAME);
    ClickAt(grid, header.x, header.y);
    Settle();
  }
  ASSERT_EQ(MainForm->dxDBGrid1FSTNAME->Sorted(), csDown);
  ASSERT_EQ(FocusedCell(MainForm->dxDBGrid1O_PEOPLEID), chosen);
  EXPECT_GT(grid->GetFocusedAbsoluteIndex(), grid->FullVisibleRowCount()) << "the row moved out of the first view";
  EXPECT_TRUE(ClearOfTheBottom(grid)) << "top " << grid->GetTopIndex() << ", focused "
                                      << grid->GetFocusedAbsoluteIndex() << ", rows "
                                      << grid->FullVisibleRowCount();
}

TEST_F(FoundRowsInViewTest, TheSurnameThePersonDialogFindsStandsAtTheTopOfItsList) {
  StartShowingList(80);
  // A surname far down the list, as the import seeks it before showing the dialog.
  const String late = Utf8ToString(GridCell(40, MainForm->dxDBGrid1FSTNAME));
  const String later = Utf8ToString(GridCell(30, MainForm->dxDBGrid1FSTNAME));
  auto* dlg = NewForm<TPeopleDlg>(MainForm);
  dlg->PageControl1->SetActivePageIndex(0);
  dlg->LabeledEdit4->SetText(late);
  dlg->SeekSurname(late);
  int shownTop = -2, shownFocused = -1, typedTop = -2, typedFocused = -1;
  bool clearShown = false, clearTyped = false;
  WhenModal<TPeopleDlg>([&](TPeopleDlg* d) {
    Settle();
    shownTop = d->dxDBGrid1->GetTopIndex();
    shownFocused = d->dxDBGrid1->GetFocusedAbsoluteIndex();
    clearShown = ClearOfTheBottom(d->dxDBGrid1);
    d->LabeledEdit4->SetFocus();
    Settle();
    d->LabeledEdit4->SetText(later);
    SimulateKeyPress(VK_RETURN);
    Settle();
    typedTop = d->dxDBGrid1->GetTopIndex();
    typedFocused = d->dxDBGrid1->GetFocusedAbsoluteIndex();
    clearTyped = ClearOfTheBottom(d->dxDBGrid1);
    SimulateKeyPress(VK_ESCAPE);
  });
  dlg->ShowModal();
  EXPECT_GT(shownFocused, 20);
  EXPECT_EQ(shownTop, shownFocused) << "the sought surname at the top when the dialog opens";
  EXPECT_TRUE(clearShown);
  EXPECT_EQ(typedTop, typedFocused) << "and after Enter in the search box";
  EXPECT_TRUE(clearTyped);
  delete dlg;
}

}  // namespace
