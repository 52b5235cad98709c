// A detail view shown for a master record is a copy of its pattern: every event handler of the
// pattern reaches the copy, so the copy fires what the form assigned to the pattern.
#include <set>
#include <string>
#include <vector>

#include "cx/grid/cxGridRows.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class CxGridCloneEventsTest : public CxGridDBTableViewTest {};

TEST_F(CxGridCloneEventsTest, TheCloneOfADetailViewFiresThePatternsCellDrawingHandler) {
  TcxGridDBTableView* pattern = AddEducationDetail();
  // A set, because the handler runs for many cells and only the distinct senders matter.
  std::set<TcxCustomGridTableView*> drawnBy;
  // Assigned to the pattern before any record is expanded, so it is in place when the clone is
  // made.
  pattern->OnCustomDrawCell = [&](TcxCustomGridTableView* Sender, TcxCanvas*, TcxGridTableDataCellViewInfo*,
                                  bool&) { drawnBy.insert(Sender); };
  ShowLaidOut(400, 300);

  // Expanding the first record is what makes the clone; Pump then lets the pending messages
  // through, so that its cells get painted.
  view_->DataController()->ChangeDetailExpanding(0, true);
  Pump();
  ASSERT_EQ(pattern->CloneCount(), 1);
  auto* clone = static_cast<TcxCustomGridTableView*>(pattern->Clones(0));
  // Comparing the whole set also rules out the pattern itself as a sender.
  EXPECT_EQ(drawnBy, std::set<TcxCustomGridTableView*>{clone}) << "the clone's cells were drawn through it";
}

TEST_F(CxGridCloneEventsTest, TheCloneGetsEveryEventHandlerOfItsPattern) {
  TcxGridDBTableView* pattern = AddEducationDetail();
  // Holds bare pointers, which stay valid because each name noted is a string literal.
  std::vector<const char*> fired;
  auto note = [&fired](const char* AName) { fired.push_back(AName); };
  // Each handler takes its arguments as a generic pack, so one form of lambda fits all the
  // signatures. It copies note, which itself refers to fired, so all of them write into the same
  // list.
  pattern->OnCanSelectRecord = [=](auto...) { note("OnCanSelectRecord"); };
  pattern->OnCellClick = [=](auto...) { note("OnCellClick"); };
  pattern->OnCustomDrawCell = [=](auto...) { note("OnCustomDrawCell"); };
  pattern->OnEditChanged = [=](auto...) { note("OnEditChanged"); };
  pattern->OnEditing = [=](auto...) { note("OnEditing"); };
  pattern->OnEditValueChanged = [=](auto...) { note("OnEditValueChanged"); };
  pattern->OnFocusedItemChanged = [=](auto...) { note("OnFocusedItemChanged"); };
  pattern->OnFocusedRecordChanged = [=](auto...) { note("OnFocusedRecordChanged"); };
  pattern->OnInitEdit = [=](auto...) { note("OnInitEdit"); };
  pattern->OnSelectionChanged = [=](auto...) { note("OnSelectionChanged"); };
  pattern->OnTopRecordIndexChanged = [=](auto...) { note("OnTopRecordIndexChanged"); };
  pattern->OnColumnHeaderClick = [=](auto...) { note("OnColumnHeaderClick"); };
  pattern->OnColumnPosChanged = [=](auto...) { note("OnColumnPosChanged"); };
  pattern->OnColumnSizeChanged = [=](auto...) { note("OnColumnSizeChanged"); };
  pattern->OnCustomDrawColumnHeader = [=](auto...) { note("OnCustomDrawColumnHeader"); };
  pattern->OnCustomDrawFooterCell = [=](auto...) { note("OnCustomDrawFooterCell"); };
  pattern->OnCustomDrawGroupCell = [=](auto...) { note("OnCustomDrawGroupCell"); };
  pattern->OnCustomDrawPartBackground = [=](auto...) { note("OnCustomDrawPartBackground"); };
  pattern->OnCustomization = [=](auto...) { note("OnCustomization"); };
  pattern->OnFilterControlDialogShow = [=](auto...) { note("OnFilterControlDialogShow"); };
  pattern->OnLeftPosChanged = [=](auto...) { note("OnLeftPosChanged"); };

  ShowLaidOut(400, 300);
  view_->DataController()->ChangeDetailExpanding(0, true);
  Pump();
  ASSERT_EQ(pattern->CloneCount(), 1);
  auto* copy = static_cast<TcxGridDBTableView*>(pattern->Clones(0));
  // Showing and expanding may already have fired some of the handlers; from here only the direct
  // calls below are counted.
  fired.clear();
  // The handlers with a bool parameter need a variable to refer to; the lambdas leave it
  // unchanged.
  bool flag = false;
  // Each handler is called directly on the copy, without the user action that would normally cause
  // it. The null arguments do no harm, since the lambdas ignore what they get.
  copy->OnCanSelectRecord(copy, nullptr, flag);
  copy->OnCellClick(copy, nullptr, mbLeft, {}, flag);
  copy->OnCustomDrawCell(copy, nullptr, nullptr, flag);
  copy->OnEditChanged(copy, nullptr);
  copy->OnEditing(copy, nullptr, flag);
  copy->OnEditValueChanged(copy, nullptr);
  copy->OnFocusedItemChanged(copy, nullptr, nullptr);
  copy->OnFocusedRecordChanged(copy, nullptr, nullptr, false);
  copy->OnInitEdit(copy, nullptr, nullptr);
  copy->OnSelectionChanged(copy);
  copy->OnTopRecordIndexChanged(copy);
  copy->OnColumnHeaderClick(copy, nullptr);
  copy->OnColumnPosChanged(copy, nullptr);
  copy->OnColumnSizeChanged(copy, nullptr);
  copy->OnCustomDrawColumnHeader(copy, nullptr, nullptr, flag);
  copy->OnCustomDrawFooterCell(copy, nullptr, nullptr, flag);
  copy->OnCustomDrawGroupCell(copy, nullptr, nullptr, flag);
  copy->OnCustomDrawPartBackground(copy, nullptr, nullptr, flag);
  copy->OnCustomization(copy);
  copy->OnFilterControlDialogShow(copy);
  copy->OnLeftPosChanged(copy);
  // One entry for each handler assigned above; an event added to the test needs an assignment, a
  // call and both counts raised.
  EXPECT_EQ(fired.size(), 21u);
  // The number of calls alone would not show a handler copied into two events: 21 calls would then
  // give only 20 different names.
  EXPECT_EQ(std::set<std::string>(fired.begin(), fired.end()).size(), 21u);
}

}  // namespace
