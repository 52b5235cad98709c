// A grid that shows its cells' buttons without an editor: a click on such a button is the button's,
// not only the row's, so the first click on a drop-down button opens the list.

#include <string>

#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxDropDownEdit.h"
#include "platform/win/Input.h"

namespace button_always_shown {

struct TButtonClickCase {
  const char* Name;
  bool GridShowsButtons;
  TdxShowButtonStyle Style;
  bool EditorOpens;
};

}  // namespace button_always_shown

using namespace button_always_shown;

class DxDBGridButtonAlwaysShownClickTest : public DxDBColumnKindsTest {
 protected:
  void MakePickGrid(bool GridShowsButtons, TdxShowButtonStyle Style) {
    MakeGrid<TdxDBGridPickColumn>(u"CODE", [&](TdxDBGridPickColumn* c) {
      c->Items()->Add(u"a");
      c->Items()->Add(u"b");
      c->Items()->Add(u"zz");
      c->SetShowButtonStyle(Style);
    });
    if (GridShowsButtons)
      grid->SetOptionsView(grid->OptionsView() + TdxDBGridOptionsView{edgoShowButtonAlways});
    // Without the editor that opens on every release, what opens it is the press on the button.
    grid->SetOptionsBehavior(grid->OptionsBehavior() - TdxDBGridOptionsBehavior{edgoImmediateEditor});
    grid->SetFocusedNode(grid->GetAbsoluteNode(0), 0, true);
    grid->SetFocus();
    Pump();
  }
  // Clicks as a user does, at Dx pixels left of the right edge of the cell of Row and Column.
  void ClickCell(int Row, int Column, int Dx) {
    RECT r;
    grid->GetCellRect(grid->GetAbsoluteNode(Row), Column, r);
    SimulateClick(TSimButton::Left, grid->ClientToScreen(POINT{r.right - Dx, (r.top + r.bottom) / 2}));
    Pump();
  }
};

class DxDBGridButtonClickCaseTest : public DxDBGridButtonAlwaysShownClickTest,
                                    public ::testing::WithParamInterface<TButtonClickCase> {};

TEST_P(DxDBGridButtonClickCaseTest, AClickOnAShownButtonOfAnotherRowOpensItsList) {
  const TButtonClickCase& c = GetParam();
  MakePickGrid(c.GridShowsButtons, c.Style);
  ClickCell(2, 1, 4);
  EXPECT_EQ(grid->GetFocusedAbsoluteIndex(), 2);
  auto* edit = dynamic_cast<TdxInplaceDropDownEdit*>(grid->InplaceEditor());
  const bool open = grid->State() == tsEditing && edit && edit->Visible();
  EXPECT_EQ(open, c.EditorOpens);
  EXPECT_EQ(open && edit->DropDownShown, c.EditorOpens) << "the press works the button under the mouse";
}

INSTANTIATE_TEST_SUITE_P(Styles, DxDBGridButtonClickCaseTest,
                         ::testing::Values(TButtonClickCase{"GridAndColumnDefault", true, sbDefault, true},
                                           TButtonClickCase{"ColumnAlways", true, sbAlways, true},
                                           TButtonClickCase{"ColumnNever", true, sbNone, false},
                                           TButtonClickCase{"GridShowsNone", false, sbAlways, false}),
                         [](const ::testing::TestParamInfo<TButtonClickCase>& Info) {
                           return std::string(Info.param.Name);
                         });

TEST_F(DxDBGridButtonAlwaysShownClickTest, AClickOnACellWithoutAButtonOnlyFocusesIt) {
  MakePickGrid(true, sbDefault);
  ClickCell(2, 0, 10);
  EXPECT_EQ(grid->GetFocusedAbsoluteIndex(), 2);
  EXPECT_EQ(grid->GetFocusedColumn(), 0);
  EXPECT_NE(grid->State(), tsEditing) << "the ID column has no button to press";
}

TEST_F(DxDBGridButtonAlwaysShownClickTest, TheTextOfACellWithAShownButtonOpensTheEditorWithoutTheList) {
  MakePickGrid(true, sbAlways);
  RECT r;
  grid->GetCellRect(grid->GetAbsoluteNode(1), 1, r);
  SimulateClick(TSimButton::Left, grid->ClientToScreen(POINT{r.left + 4, (r.top + r.bottom) / 2}));
  Pump();
  auto* edit = dynamic_cast<TdxInplaceDropDownEdit*>(grid->InplaceEditor());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(grid->State(), tsEditing);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(grid->GetFocusedAbsoluteIndex(), 1);
}
