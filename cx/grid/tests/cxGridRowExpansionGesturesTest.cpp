// Group and master rows opened and closed as a user does it, through the screen's input path: the
// expansion keys on a focused group row, the expand buttons of a master row inside a group, and the
// selection look of a master row while its detail has the focus.
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/tests/cxGridRecordGesturesTestUtil.h"

namespace grid_row_expansion_gestures {

class CxGridRowExpansionGesturesTest : public CxGridRecordGesturesTest {
 protected:
  TcxCustomGridRecord* Row(int AIndex) { return view_->ViewData()->Records(AIndex); }
  void FocusRow(int ARow) {
    view_->DataController()->ChangeFocusedRowIndex(ARow);
    Pump();
  }
  // The centre of a laid-out row's expand button, in site coordinates.
  POINT ExpandButtonCentre(int ARow) {
    const RECT r = Rows()->Items(ARow - Controller()->TopRecordIndex())->ExpandButtonBounds;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

// Each expansion key on a focused group row opens or closes it and nothing else: the focus stays,
// no editor opens and the character the key types goes nowhere.
TEST_F(CxGridRowExpansionGesturesTest, ExpansionKeysOnGroupRow) {
  Column(u"CITY")->SetGroupIndex(0);
  Pump();
  FocusRow(0);
  ASSERT_FALSE(Row(0)->IsData());
  ASSERT_FALSE(Row(0)->Expanded());
  const struct {
    UINT key;
    bool expanded;
  } steps[] = {{VK_ADD, true}, {VK_SUBTRACT, false}, {VK_RIGHT, true}, {VK_LEFT, false}, {VK_MULTIPLY, true},
               {VK_LEFT, false}};
  for (const auto& s : steps) {
    Key(s.key);
    SCOPED_TRACE(s.key);
    EXPECT_EQ(Row(0)->Expanded(), s.expanded);
    EXPECT_EQ(FocusedRow(), 0);
    EXPECT_FALSE(Controller()->EditingController()->IsEditing());
  }
}

// An expansion key that types no character (held with Ctrl) leaves nothing behind: the next
// character typed on a data row still opens its editor.
TEST_F(CxGridRowExpansionGesturesTest, ExpansionKeyWithoutCharacterSwallowsNothing) {
  Column(u"CITY")->SetGroupIndex(0);
  Pump();
  FocusRow(0);
  Key(VK_ADD, 2);
  ASSERT_TRUE(Row(0)->Expanded());
  Key(VK_DOWN);
  ASSERT_TRUE(Row(FocusedRow())->IsData());
  SimulateText(u"k");
  Pump();
  EXPECT_TRUE(Controller()->EditingController()->IsEditing());
}

// A click on an expand button toggles that row and leaves the focus where it was.
TEST_F(CxGridRowExpansionGesturesTest, ExpandButtonClickTogglesWithoutFocusing) {
  AddEducationDetail();
  Column(u"CITY")->SetGroupIndex(0);
  Pump();
  FocusRow(0);
  Click(view_->Site(), ExpandButtonCentre(2).x, ExpandButtonCentre(2).y);
  EXPECT_TRUE(Row(2)->Expanded());
  EXPECT_EQ(FocusedRow(), 0);
  // The group's first person is a master row with its own button.
  ASSERT_TRUE(Row(3)->IsData());
  Click(view_->Site(), ExpandButtonCentre(3).x, ExpandButtonCentre(3).y);
  EXPECT_TRUE(Row(3)->Expanded());
  EXPECT_EQ(FocusedRow(), 0);
  Click(view_->Site(), ExpandButtonCentre(3).x, ExpandButtonCentre(3).y);
  EXPECT_FALSE(Row(3)->Expanded());
  Click(view_->Site(), ExpandButtonCentre(2).x, ExpandButtonCentre(2).y);
  EXPECT_FALSE(Row(2)->Expanded());
  EXPECT_EQ(FocusedRow(), 0);
}

// The master's focused row is drawn selected only while the master is the grid's focused view: a
// click into an open row's detail takes the selection look with it, a click back returns it.
TEST_F(CxGridRowExpansionGesturesTest, SelectionLookFollowsTheFocusedView) {
  AddEducationDetail();
  Pump();
  FocusRow(0);
  ASSERT_TRUE(RowShowsFocus(0));
  Row(0)->SetExpanded(true);
  Pump();
  auto* detail = dynamic_cast<TcxGridTableView*>(static_cast<TcxGridMasterDataRow*>(Row(0))->ActiveDetailGridView());
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(RowShowsFocus(0));
  // The detail's second course, clicked through the screen.
  auto* detailRows = static_cast<TcxGridTableViewInfo*>(detail->ViewInfo())->RowsViewInfo();
  const RECT course = detailRows->Items(1)->Bounds;
  Click(detail->Site(), (course.left + course.right) / 2, (course.top + course.bottom) / 2);
  ASSERT_EQ(grid_->FocusedView(), detail);
  EXPECT_FALSE(RowShowsFocus(0));
  const RECT master = Rows()->Items(2)->Bounds;
  Click(view_->Site(), CellCentre(2, u"ID").x, (master.top + master.bottom) / 2);
  ASSERT_EQ(grid_->FocusedView(), view_);
  EXPECT_TRUE(RowShowsFocus(2));
  EXPECT_FALSE(RowShowsFocus(0));
}

}  // namespace grid_row_expansion_gestures
