// The print window over a filtered list: the rows the list showed, the filter's description as the
// band caption, the place-of-work column switched on from its item, and a header click on that
// calculated column sorting nothing while the other columns sort.
#include <string>

#include "app/FilterForm.h"
#include "app/PrintForm.h"
#include "app/tests/FilterWindowFixture.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Input.h"

namespace {

// Opens the print window over a main list filtered by surname and checks rows, band caption,
// calculated column and sorting. SetUp adds three matching people, refreshes the list and applies
// the filter through its own window, so the test starts with the filter in force. The modal
// handler then clicks through the print window and saves each state as a string, and the body
// compares the strings once the window has closed.
class PrintFilteredTest : public FilterWindowTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartWithFilterWindow(40);
    // All three people get the same place, the highest matching M_RAYON_DEPID, and the expected
    // place texts rely on that. The first pass adds "Щукин" with the second name "Щукинич".
    for (const char* n : {"Щукин", "Щеглов", "Щедрин"})
      Exec(std::string("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME, M_RAYON_DEPID) select '") + n +
           "', '" + n + "ич', 'Ивановна', max(M_RAYON_DEPID) from M_RAYON_DEP where M_VIDDEPID in (1, 2)");
    // The people were added by plain SQL, so the main list has to be read again to hold them.
    MainForm->ARefreshExecute(MainForm);
    RunUntilIdle();
    ResetInputState();
    FlushSimulatedInput();
    WhenModal<TFilterForm>([this](TFilterForm* F) {
      // The letter is lower case while the stored surnames begin with a capital, so the condition
      // has to match across letter case.
      SurnameCondition(F, u"щ", 1);
      F->AApplyFilter->Execute();
    });
    MainForm->ASetFilterExecute(MainForm);
    RunUntilIdle();
  }
  static void Press(TControl* C) {
    // SimulateClick takes screen coordinates, hence the conversion from the control's own.
    SimulateClick(TSimButton::Left, C->ClientToScreen(POINT{C->Width() / 2, C->Height() / 2}));
    Settle();
  }
  // A click on Column's header as the grid's hit test finds it.
  static void ClickHeader(TdxDBGrid* Grid, TdxTreeListColumn* Column) {
    RECT rows{};
    Grid->GetRowsRect(rows);
    // v is a position among the visible columns, which GetCellRect takes, while the hit test
    // reports a column's Index(); the two can differ when columns are hidden.
    for (int v = 0; v < Grid->GetVisibleColumnCount(); ++v) {
      if (Grid->GetVisibleColumn(v) != Column) continue;
      RECT cell{};
      // The cell under the header gives the x to probe, so the grid needs at least one row.
      Grid->GetCellRect(Grid->TopVisibleNode(), v, cell);
      const int x = (cell.left + cell.right) / 2;
      // The header's height is searched for, not assumed, since a band row shown above pushes it
      // down.
      for (int y = 0; y < rows.top; ++y) {
        TdxTreeListHitInfo hit;
        Grid->GetHitInfo(POINT{x, y}, hit);
        if (hit.HitKind != tlhHeader || hit.Column != Column->Index()) continue;
        SimulateClick(TSimButton::Left, Grid->ClientToScreen(POINT{x, y + 2}));
        Settle();
        return;
      }
    }
    ADD_FAILURE() << "no header for " << StringToUtf8(Column->Caption());
  }
  static std::string Column(TdxDBGrid* Grid, TdxTreeListColumn* C) {
    std::string s;
    // Texts are joined in node order, as in "a,b,c", so comparing two results also compares the
    // sort order.
    for (int i = 0; i < Grid->GetAbsoluteCount(); ++i)
      s += (i ? "," : "") + StringToUtf8(Grid->GetCellText(Grid->GetAbsoluteNode(i), C->Index()));
    return s;
  }
};

TEST_F(PrintFilteredTest, FilteredRowsDescriptionCaptionAndPlaceColumnThatDoesNotSort) {
  // The streamed operand is evaluated only on failure, so front() is not called on an empty list.
  ASSERT_TRUE(boxes.empty()) << boxes.front().Text;
  ASSERT_TRUE(MainForm->Panel1->Visible());
  const std::string description = Text(FilterForm->FilterDescription);
  ASSERT_FALSE(description.empty());

  // These stay empty if the handler never runs, and the comparison of rows then fails.
  std::string rows, caption, places, afterPlaceClick, afterNameClick, placeSort;
  bool bandsShown = false;
  WhenModal<TPrintForm>([&](TPrintForm* P) {
    TdxDBGrid* grid = P->dxDBGridPrintList;
    Press(P->ToolButton3);
    TdxTreeListColumn* surname = grid->FindColumnByFieldName(u"FSTNAME");
    TdxTreeListColumn* name = grid->FindColumnByFieldName(u"SECNAME");
    TdxTreeListColumn* place = grid->FindColumnByFieldName(u"D_NAME");
    rows = Column(grid, surname);

    Press(P->CheckBox1);
    bandsShown = grid->ShowBands();
    caption = Text(grid->Bands()->Items(0)->Caption());

    // "место работы", item 8: a click on its box.
    TCheckListBox* list = P->CheckListBox1;
    const RECT r = list->ItemRect(8);
    SimulateClick(TSimButton::Left, list->ClientToScreen(POINT{r.left + 7, (r.top + r.bottom) / 2}));
    Settle();
    ASSERT_TRUE(list->Checked(8));
    ASSERT_TRUE(place->Visible());
    places = Column(grid, place);

    ClickHeader(grid, place);
    // The surnames are read again here, because a sort by place would show as a changed row order.
    afterPlaceClick = Column(grid, surname);
    placeSort = std::to_string(static_cast<int>(place->Sorted()));
    // The first click sorts ascending and the second reverses it, so the expected second names run
    // from "Щукинич" down to "Щеглович".
    ClickHeader(grid, name);
    ClickHeader(grid, name);
    afterNameClick = Column(grid, name);
    P->Close();
  });
  MainForm->APrintListExecute(MainForm);
  RunUntilIdle();
  SetMessagePumpHook(nullptr);

  EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
  // The three filtered people, in the list's order (surname ascending).
  EXPECT_EQ(rows, "Щеглов,Щедрин,Щукин");
  EXPECT_TRUE(bandsShown);
  // The description was read before the print window opened, so this ties the caption to the
  // filter that was applied.
  EXPECT_EQ(caption, description);
  // The organisation's full name, calculated for each row.
  const std::string org = Scalar(
      "select LONGNAME from M_RAYON_DEP where M_RAYON_DEPID = (select max(M_RAYON_DEPID) from M_RAYON_DEP "
      "where "
      "M_VIDDEPID in (1, 2))");
  EXPECT_EQ(places, org + "," + org + "," + org);
  EXPECT_EQ(afterPlaceClick, rows) << "a click on the calculated column's header sorts nothing";
  EXPECT_EQ(placeSort, std::to_string(static_cast<int>(csNone)));
  EXPECT_EQ(afterNameClick, "Щукинич,Щедринич,Щеглович");
}

}  // namespace
