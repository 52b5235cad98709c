// Editing a cell through the in-place editor while the view is filtered or grouped, where the typed
// value moves the record out of the filter or into another group, and Insert pressed in the editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/tests/cxGridGroupedRowsFixture.h"
#include "platform/win/Input.h"

namespace {

using EditRows_t = std::vector<std::string>;

// Types into the cells of four records, Ann, Bob and Cat in department a and Dan in b, while the
// view is filtered or grouped by department. A test focuses a cell by the name its row shows,
// types to open the editor, then sends keys that close it, leave the record or insert another. The
// typed value reaches the record first, and the filter or grouping places the record anew once it
// is posted. The checks then compare the visible rows, the focus and the edit state.
class CxGridEditorKeysUnderFilterAndGroupsTest : public CxGridGroupedRowsTest {
 protected:
  void SetUp() override {
    CxGridGroupedRowsTest::SetUp();
    dept_->SetPropertiesClassName(u"TcxTextEditProperties");
    name_->SetPropertiesClassName(u"TcxTextEditProperties");
    Fill({{u"a", u"Ann"}, {u"a", u"Bob"}, {u"a", u"Cat"}, {u"b", u"Dan"}});
  }
  void FilterDept(const char16_t* ADept) {
    // The update bracket makes the new condition and the activation take effect as one change.
    DC()->Filter()->BeginUpdate();
    DC()->Filter()->Root()->AddItem(dept_, foEqual, Variant(String(ADept)), ADept);
    DC()->Filter()->SetActive(true);
    DC()->Filter()->EndUpdate();
  }
  void FocusCellOf(const char* AName, TcxGridColumn* AColumn) {
    // The row is looked up by name at each call, since filtering, grouping and posting all shift
    // row indexes.
    DC()->ChangeFocusedRowIndex(RowOf(AName));
    AColumn->SetFocused(true);
    Pump();
    ASSERT_EQ(FocusedName(), AName);
  }
  // Types AText into the focused cell, which opens its editor.
  void TypeInCell(const char16_t* AText) {
    SimulateText(AText);
    Pump();
    // A failed ASSERT here returns from this helper only; the calling test runs on.
    ASSERT_TRUE(view_->Controller()->IsEditing());
  }
  // Goes by record and not by visible row, so it can still read Bob's department after the filter
  // has hidden him.
  std::string DeptOf(const char16_t* AName) { return StringToUtf8(DC()->DisplayTexts(RecordNamed(AName), kDept)); }
  std::string EditorText() {
    TcxCustomEdit* edit = view_->Controller()->EditingController()->Edit();
    return edit ? StringToUtf8(VarToStr(edit->EditValue())) : std::string("<no editor>");
  }
};

TEST_F(CxGridEditorKeysUnderFilterAndGroupsTest, ValueTypedOutOfTheFilterAndClosedByEnterOrTabLeavesOnTheNextMove) {
  struct Case {
    const char* edited;
    UINT key;
    EditRows_t rowsAfter;
  };
  // Enter and Tab keep the record; the following Down posts it.
  for (const Case& c : {Case{"Bob", VK_RETURN, {"Ann", "Cat"}}, Case{"Ann", VK_TAB, {"Bob", "Cat"}}}) {
    SCOPED_TRACE(std::string(c.edited) + " key " + std::to_string(c.key));
    // The previous case left a record in department b, so each case starts from fresh data.
    Fill({{u"a", u"Ann"}, {u"a", u"Bob"}, {u"a", u"Cat"}, {u"b", u"Dan"}});
    // FilterDept adds its condition to the filter's root, so the one from the previous case is
    // removed first.
    DC()->Filter()->Clear();
    FilterDept(u"a");
    if (!form_->Visible()) ShowAndFocus();
    ASSERT_EQ(Rows(), (EditRows_t{"Ann", "Bob", "Cat"}));
    view_->OptionsBehavior()->SetFocusCellOnTab(true);
    FocusCellOf(c.edited, dept_);

    TypeInCell(u"b");
    Key(c.key);
    // The value is in the record but not posted, which is why the record has not yet dropped out
    // of the filter.
    EXPECT_NE(DC()->GetEditState() & dceModified, 0) << "still in its record";
    Key(VK_DOWN);

    const String edited = String(c.edited[0] == 'B' ? u"Bob" : c.edited[0] == 'C' ? u"Cat" : u"Ann");
    EXPECT_EQ(DeptOf(edited.c_str()), "b");
    EXPECT_EQ(Rows(), c.rowsAfter);
    const std::string focused = FocusedName();
    // Which of the remaining rows takes the focus is left open; it only has to be a visible one.
    EXPECT_NE(std::find(c.rowsAfter.begin(), c.rowsAfter.end(), focused), c.rowsAfter.end()) << focused;
    EXPECT_EQ(ShownFocusedRecordText(), focused);
    EXPECT_EQ(DC()->GetEditState(), 0);
    // The grid still moves on the keys.
    Key(VK_UP);
    // Two rows remain, so one Up ends on the first from either of them.
    EXPECT_EQ(FocusedName(), c.rowsAfter.front());
  }
}

TEST_F(CxGridEditorKeysUnderFilterAndGroupsTest, ValueTypedIntoAnotherGroupMovesTheRecordAndDownGoesOnFromIt) {
  dept_->SetGroupIndex(0);
  ShowAndFocus();
  DC()->Groups()->ChangeExpanding(RowOf("[+]a"), true, false);
  // Expanding a inserts three rows and moves the group row of b from index 1 to 4, so its row is
  // looked up only now.
  DC()->Groups()->ChangeExpanding(RowOf("[+]b"), true, false);
  Pump();
  ASSERT_EQ(Rows(), (EditRows_t{"[-]a", "Ann", "Bob", "Cat", "[-]b", "Dan"}));
  FocusCellOf("Bob", dept_);

  TypeInCell(u"b");
  // One key does both steps: it posts Bob, who moves to row 4 under b, and then goes on from there
  // to Dan at row 5, not to Cat, who followed him before.
  Key(VK_DOWN);

  EXPECT_EQ(DeptOf(u"Bob"), "b");
  EXPECT_EQ(Rows(), (EditRows_t{"[-]a", "Ann", "Cat", "[-]b", "Bob", "Dan"}));
  EXPECT_EQ(FocusedName(), "Dan");
  EXPECT_EQ(ShownFocusedRecordText(), "Dan");
}

TEST_F(CxGridEditorKeysUnderFilterAndGroupsTest, InsertFromAnOpenEditorUnderAFilterMovesTheEditorToTheFirstCell) {
  view_->OptionsBehavior()->SetFocusFirstCellOnNewRecord(true);
  view_->OptionsBehavior()->SetFocusCellOnTab(true);
  FilterDept(u"a");
  ShowAndFocus();
  FocusCellOf("Bob", name_);
  // The typed text replaces the cell's value, so Bob becomes "Bo" once it is stored.
  TypeInCell(u"Bo");

  Key(VK_INSERT);
  ASSERT_NE(DC()->GetEditState() & dceInsert, 0);
  EXPECT_EQ(NameOf(RecordNamed(u"Bo")), "Bo") << "the text typed before Insert went into its record";
  EXPECT_EQ(view_->Controller()->FocusedItem(), dept_);
  EXPECT_EQ(view_->Controller()->EditingController()->EditingItem(), dept_);

  // The editor of dept_ is already open on the new record, so the text goes straight in; Tab then
  // leads to the name cell. Department a keeps the new record inside the filter.
  SimulateText(u"a");
  Key(VK_TAB);
  SimulateText(u"Eve");
  Pump();
  Key(VK_DOWN);
  EXPECT_EQ(DC()->GetEditState(), 0);
  EXPECT_EQ(DC()->GetRecordCount(), 5);
  EXPECT_EQ(DeptOf(u"Eve"), "a");
  const EditRows_t rows = Rows();
  // Of the five records Dan is in department b and hidden, which leaves Ann, Bo, Cat and Eve.
  EXPECT_EQ(rows.size(), 4u);
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Eve"), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Bo"), rows.end());

  // Insert from an editor and two Esc leave no record behind.
  FocusCellOf("Ann", name_);
  TypeInCell(u"A");
  // Drops the typed "A", so Ann keeps her name and Insert starts with no pending text.
  Key(VK_ESCAPE);
  Key(VK_INSERT);
  ASSERT_NE(DC()->GetEditState() & dceInsert, 0);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(DC()->GetEditState(), 0);
  // The same counts as after Eve was posted, so the abandoned insert added neither a record nor a
  // row.
  EXPECT_EQ(DC()->GetRecordCount(), 5);
  EXPECT_EQ(Rows().size(), 4u);
}

}  // namespace
