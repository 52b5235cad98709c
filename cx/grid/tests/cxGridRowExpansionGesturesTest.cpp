// Group and master rows opened and closed as a user does it: the expansion keys on the focused row,
// a double click on a row and a click on its expand button, all through the screen's input path.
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
  // Two clicks inside the double-click time at a point of the site.
  void DoubleClick(POINT P) {
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, At(view_->Site(), P.x, P.y));
    SimulateClick(TSimButton::Left, At(view_->Site(), P.x, P.y));
    Pump();
  }
  std::string StoredSurname(int AId) {
    auto* query = new TADOQuery(form_);
    query->SetConnection(connection_);
    query->SQL()->SetText(Utf8ToString("SELECT SURNAME FROM PEOPLE WHERE ID = " + std::to_string(AId)));
    query->Open();
    const std::string surname = StringToUtf8(query->FieldByName(u"SURNAME")->AsString());
    delete query;
    return surname;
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

// On a master row the numeric-pad keys expand and collapse the details; the '+' and '-' they type
// would otherwise open the focused cell's editor with that character in it.
TEST_F(CxGridRowExpansionGesturesTest, ExpansionKeysOnMasterRowTypeNothing) {
  AddEducationDetail();
  Pump();
  FocusRow(0);
  ASSERT_TRUE(Row(0)->Expandable());
  Key(VK_ADD);
  EXPECT_TRUE(Row(0)->Expanded());
  EXPECT_FALSE(Controller()->EditingController()->IsEditing());
  Key(VK_SUBTRACT);
  EXPECT_FALSE(Row(0)->Expanded());
  EXPECT_FALSE(Controller()->EditingController()->IsEditing());
  Key(VK_MULTIPLY);
  EXPECT_TRUE(Row(0)->Expanded());
  EXPECT_FALSE(Controller()->EditingController()->IsEditing());
  EXPECT_EQ(FocusedText(u"SURNAME"), "Orlova");
  EXPECT_EQ(StoredSurname(1), "Orlova");
}

// On a plain data row the same keys are no expansion keys: '+' opens the focused cell's editor with
// the character typed, as any other character does.
TEST_F(CxGridRowExpansionGesturesTest, PlusOnDataRowTypesIntoTheCell) {
  FocusRow(0);
  ASSERT_FALSE(Row(0)->Expandable());
  Key(VK_ADD);
  ASSERT_TRUE(Controller()->EditingController()->IsEditing());
  EXPECT_EQ(Controller()->EditingController()->EditingItem(), Column(u"SURNAME"));
}

// A double click on a master row expands it only when the view says so; a group row always expands.
TEST_F(CxGridRowExpansionGesturesTest, DoubleClickExpandsByRowKind) {
  view_->OptionsData()->SetEditing(false);
  AddEducationDetail();
  Pump();
  for (bool expandMaster : {false, true}) {
    SCOPED_TRACE(expandMaster);
    view_->OptionsBehavior()->SetExpandMasterRowOnDblClick(expandMaster);
    ASSERT_FALSE(Row(1)->Expanded());
    DoubleClick(CellCentre(1, u"CITY"));
    EXPECT_EQ(FocusedRow(), 1);
    EXPECT_EQ(Row(1)->Expanded(), expandMaster);
    Row(1)->SetExpanded(false);
    Pump();
  }
  grid_->RootLevel()->Items(0)->Items(0)->SetVisible(false);
  Column(u"CITY")->SetGroupIndex(0);
  view_->OptionsBehavior()->SetExpandMasterRowOnDblClick(false);
  Pump();
  ASSERT_FALSE(Row(2)->IsData());
  const RECT r = Rows()->Items(2)->Bounds;
  DoubleClick(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  EXPECT_TRUE(Row(2)->Expanded());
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
