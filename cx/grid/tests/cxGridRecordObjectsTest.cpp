// The record objects of a table view: made when a row is first asked for and kept until the rows
// are rebuilt, and the text a group row shows.
#include <gtest/gtest.h>

#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/forms/Clipboard.h"

namespace {

// Reaches the records through the view data on each use, since a pointer to a record is good only
// until the rows are rebuilt.
class CxGridRecordObjectsTest : public CxGridDBTableViewTest {
 protected:
  TcxCustomGridTableViewData* Records() {
    return static_cast<TcxCustomGridTableViewData*>(view_->ViewData());
  }
};

}  // namespace

TEST_F(CxGridRecordObjectsTest, ARowsRecordIsMadeOnceAndLivesUntilTheRowsAreRebuilt) {
  ASSERT_EQ(Records()->RecordCount(), 5);
  // Showing the view may already have made some records, so the test measures from this count
  // instead of assuming zero.
  const int before = Records()->CreatedRecordCount();
  TcxCustomGridRecord* third = Records()->Records(3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->Index(), 3);
  // Assumes that records made earlier were made from the top. If five exist, row 3 is among them
  // and the count stays 5; if none exist, asking for row 3 alone makes it 1.
  EXPECT_EQ(Records()->CreatedRecordCount(), before + (before > 3 ? 0 : 1));
  EXPECT_EQ(Records()->Records(3), third) << "asked again: the same object";
  EXPECT_EQ(Records()->GetRecordByIndex(3), third);
  // Valid indexes here run from 0 to 4. The lookup answers null just outside either end, so
  // callers can probe with it.
  EXPECT_EQ(Records()->GetRecordByIndex(-1), nullptr);
  EXPECT_EQ(Records()->GetRecordByIndex(5), nullptr);
  EXPECT_EQ(Records()->GetRecordByRecordIndex(third->RecordIndex()), third);
  EXPECT_TRUE(third->IsValid());
  EXPECT_FALSE(third->IsFirst());
  EXPECT_TRUE(Records()->Records(4)->IsLast());

  // Grouping rebuilds the rows: every record is made anew, of the row's kind.
  Column(u"CITY")->SetGroupIndex(0);
  Pump();
  // Five people in three cities give three closed group rows. The pointer held in third belongs to
  // the earlier rows and must not be used from here on.
  ASSERT_EQ(Records()->RecordCount(), 3);
  TcxCustomGridRecord* omsk = Records()->Records(0);
  EXPECT_TRUE(omsk->Expandable());
  EXPECT_FALSE(omsk->HasCells());
  EXPECT_FALSE(omsk->IsData());
  EXPECT_EQ(omsk->Level(), 0);
}

// Checks the text twice, without and then with a summary, to show that the summary is added after
// the value and that nothing trails the value when there is none.
TEST_F(CxGridRecordObjectsTest, AGroupRowReadsCaptionColonValueAndThenItsSummary) {
  Column(u"CITY")->SetCaption(u"City");
  Column(u"CITY")->SetGroupIndex(0);
  ShowLaidOut(300, 200);
  auto* oslo = dynamic_cast<TcxGridGroupRow*>(Records()->Records(1));
  ASSERT_NE(oslo, nullptr);
  EXPECT_EQ(StringToUtf8(oslo->DisplayText()), "City : Oslo");

  TcxDataSummaryItem* count = view_->DataController()->Summary()->DefaultGroupSummaryItems()->Add();
  count->SetItemLink(Column(u"ID"));
  count->SetKind(skCount);
  Pump();
  // Fetched again because adding the summary may have rebuilt the rows.
  oslo = dynamic_cast<TcxGridGroupRow*>(Records()->Records(1));
  ASSERT_NE(oslo, nullptr);
  const std::string summary = StringToUtf8(view_->DataController()->Summary()->GetGroupSummaryText(1));
  // Three people live in Oslo, so the count must appear in the summary. The rest of its wording is
  // left open: the next check takes it from the data controller and fixes only the single space
  // before it.
  ASSERT_NE(summary.find('3'), std::string::npos) << summary;
  EXPECT_EQ(StringToUtf8(oslo->DisplayText()), "City : Oslo " + summary);
}

// A numpad key arrives twice, as a key press and as the character it types. The press expands or
// collapses the row, and the character must then not open the focused cell's editor.
TEST_F(CxGridRecordObjectsTest, TheNumpadKeysThatExpandAMasterRowDoNotTypeIntoItsCells) {
  AddEducationDetail();
  ShowLaidOut(400, 300);
  FocusCell(0, u"SURNAME");
  TcxCustomGridRecord* orlova = Records()->Records(0);
  ASSERT_TRUE(orlova->Expandable());
  auto editing = [&] { return view_->Controller()->EditingController()->IsEditing(); };

  Key(VK_ADD);
  // The row is looked up anew after each key, because a change of expansion can replace its
  // record. The three keys build on each other: open, closed, open again.
  EXPECT_TRUE(Records()->Records(0)->Expanded());
  EXPECT_FALSE(editing()) << "the '+' that follows the key is swallowed";
  Key(VK_SUBTRACT);
  EXPECT_FALSE(Records()->Records(0)->Expanded());
  EXPECT_FALSE(editing());
  Key(VK_MULTIPLY);
  EXPECT_TRUE(Records()->Records(0)->Expanded());
  EXPECT_FALSE(editing());

  // Any other character typed on the row opens the focused cell's editor with it.
  Key('A');
  EXPECT_TRUE(editing());
}

// Both shortcuts are pressed while no editor is open, so the grid has to open one and then pass
// the command on to it.
TEST_F(CxGridRecordObjectsTest, CtrlVAndCtrlXOnAFocusedCellOpenItsEditorAndPasteOrCut) {
  ShowLaidOut(400, 300);
  view_->Site()->SetFocus();
  view_->DataController()->ChangeFocusedRowIndex(1);
  Column(u"CITY")->SetFocused(true);
  Pump();
  Clipboard()->SetAsText(u"Perm");
  // Modifier 2 is Ctrl. The result is Perm alone, not Perm joined to the city, so the editor must
  // have opened with its whole value selected.
  Key('V', 2);
  TcxGridEditingController* editing = view_->Controller()->EditingController();
  ASSERT_TRUE(editing->IsEditing());
  auto* edit = dynamic_cast<TcxCustomTextEdit*>(editing->Edit());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(StringToUtf8(edit->Text()), "Perm") << "the pasted text replaces the selected value";

  // Ctrl+X on another cell cuts its value into the editor's clipboard.
  editing->HideEditor(false);
  Column(u"SURNAME")->SetFocused(true);
  Pump();
  // With an editor still open, Ctrl+X would go to that editor and prove nothing about the grid.
  ASSERT_FALSE(editing->IsEditing());
  Key('X', 2);
  ASSERT_TRUE(editing->IsEditing());
  edit = dynamic_cast<TcxCustomTextEdit*>(editing->Edit());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(StringToUtf8(edit->Text()), "");
  // The clipboard held Perm until now, so finding Belov shows that the value was really cut and
  // the editor was not merely emptied.
  EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), "Belov");
}
