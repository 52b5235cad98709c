// What a controller tells its view and listeners, how often and in which order, around update
// brackets, form loading and failing handlers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cx/data/tests/ControllerFixture.h"

namespace notifyorder_tests {

// An owner whose form-stream state a test sets, as a form's reader would.
class TNotifyorderOwner : public TComponent {
 public:
  using TComponent::TComponent;
  void SetState(TComponentState AState) { SetComponentState(AState); }
};

// Four records numbered 3, 1, 2, 1, with two logs: the controller's own Infos for what its view is
// told, and Log for the three events. The equal values in records 1 and 3 show how ties are
// ordered.
struct TNotifyorderFixture {
  TNotifyorderFixture() {
    dc = cxCreateDataController<TTestController>(&owner);
    number = dc->AddColumn("Number", TcxIntegerValueType::Class());
    Fill(dc.get(), {{3}, {1}, {2}, {1}});
    // Filling has already sent reports, so they are dropped here; the handlers are attached
    // afterwards for the same reason.
    dc->Infos.clear();
    dc->OnDataChanged = [this](TObject*) { Log.push_back("DataChanged"); };
    dc->OnGroupingChanged = [this](TObject*) { Log.push_back("GroupingChanged"); };
    dc->OnSortingChanged = [this](TObject*) { Log.push_back("SortingChanged"); };
  }
  // Frees the controller by hand while Log still exists. Members are destroyed in reverse order,
  // so Log would otherwise go before dc, whose handlers write to it.
  ~TNotifyorderFixture() { dc.reset(); }
  int Logged(const char* AName) const {
    int n = 0;
    for (const auto& s : Log) n += s == AName ? 1 : 0;
    return n;
  }
  // Declared before dc, so that the owner outlives the controller created with it.
  TNotifyorderOwner owner{nullptr};
  std::unique_ptr<TTestController> dc;
  int number;
  std::vector<std::string> Log;
};

TEST(ControllerNotifications, KindsAreReportedInTheirFixedOrder) {
  TNotifyorderFixture f;
  f.dc->SetMultiSelect(true);
  f.dc->Infos.clear();
  f.Log.clear();
  // The events write into Infos, next to the reports sent to the view, so that one list shows the
  // order of both.
  f.dc->OnDataChanged = [&](TObject*) { f.dc->Infos.push_back(u"OnDataChanged"); };
  f.dc->OnGroupingChanged = [&](TObject*) { f.dc->Infos.push_back(u"OnGroupingChanged"); };
  f.dc->OnSortingChanged = [&](TObject*) { f.dc->Infos.push_back(u"OnSortingChanged"); };
  // The changes are made in another order than the expected reports: sorting comes first here but
  // is reported last, and the appended record is reported first.
  f.dc->BeginUpdate();
  f.dc->ChangeSorting(f.number, soAscending);
  f.dc->Groups()->ChangeGroupIndex(f.number, 0);
  f.dc->AppendRecord();
  f.dc->ChangeFocusedRowIndex(0);
  f.dc->ChangeRowSelection(0, true);
  f.dc->EndUpdate();
  const std::vector<String> expected = {u"TcxDataChangedInfo",      u"OnDataChanged",
                                        u"TcxFocusedRowChangedInfo", u"TcxFocusedRecordChangedInfo",
                                        u"TcxSelectionChangedInfo", u"OnGroupingChanged",
                                        u"OnSortingChanged"};
  EXPECT_EQ(f.dc->Infos, expected);
}

TEST(ControllerNotifications, ListenersRunInOrderAfterTheEventAndLeaveOneByOne) {
  TNotifyorderFixture f;
  std::vector<std::string> order;
  f.dc->OnDataChanged = [&](TObject*) { order.push_back("event"); };
  // The returned id is what removes this listener later; the second one stays attached, so its id
  // is not kept.
  int first = f.dc->AddDataChangedListener([&](TcxCustomDataController*) { order.push_back("first"); });
  f.dc->AddDataChangedListener([&](TcxCustomDataController*) { order.push_back("second"); });
  f.dc->SetValue(0, f.number, 5);
  EXPECT_EQ(order, (std::vector<std::string>{"event", "first", "second"}));
  order.clear();
  f.dc->RemoveDataChangedListener(first);
  f.dc->SetValue(0, f.number, 6);
  EXPECT_EQ(order, (std::vector<std::string>{"event", "second"}));
}

// A lookup list's user: listens while it lives.
struct TNotifyorderListUser {
  // The listener captures this, so the object must stay at one address; the test holds it in a
  // unique_ptr.
  TNotifyorderListUser(TcxCustomDataController* AList, std::vector<std::string>* ALog, std::string AName)
      : list(AList), log(ALog), name(std::move(AName)) {
    id = list->AddDataChangedListener([this](TcxCustomDataController*) {
      log->push_back(name);
      // Comes last because the callback may free this very object, as the test below does; no
      // member may be read after it.
      if (OnChanged) OnChanged();
    });
  }
  // Calls into the list, so the controller has to outlive its user.
  ~TNotifyorderListUser() { list->RemoveDataChangedListener(id); }
  TcxCustomDataController* list;
  std::vector<std::string>* log;
  std::string name;
  int id;
  std::function<void()> OnChanged;
};

TEST(ControllerNotifications, AListenerFreedByAnEarlierOneIsNotCalled) {
  TNotifyorderFixture f;
  std::vector<std::string> log;
  // The users are declared after the fixture and so are destroyed before its controller, which
  // their destructors still need.
  auto first = std::make_unique<TNotifyorderListUser>(f.dc.get(), &log, "first");
  auto second = std::make_unique<TNotifyorderListUser>(f.dc.get(), &log, "second");
  auto third = std::make_unique<TNotifyorderListUser>(f.dc.get(), &log, "third");
  // The first user closes the form of the second, and then its own.
  first->OnChanged = [&] {
    second.reset();
    // Goes last, since it also destroys the callback that is running.
    first.reset();
  };
  f.dc->SetValue(0, f.number, 5);
  // The second listener is skipped though it was registered when the change began, and the first
  // one's removal of itself does not keep the third from being called.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
  log.clear();
  f.dc->SetValue(0, f.number, 6);
  EXPECT_EQ(log, std::vector<std::string>{"third"});
}

TEST(ControllerNotifications, DataChangedWaitsForTheOwnerToBeLoaded) {
  TNotifyorderFixture f;
  // Both changes are made while the owner loads, so nothing is sent yet; they end up in a single
  // event, not one for each.
  f.owner.SetState({csLoading, csReading});
  f.dc->SetValue(0, f.number, 5);
  f.dc->SetValue(1, f.number, 6);
  EXPECT_EQ(f.Logged("DataChanged"), 0);
  // The end of reading is not enough: with csLoading still set, the grouping change is held back
  // as well.
  f.owner.SetState({csLoading});
  f.dc->Groups()->ChangeGroupIndex(f.number, 0);
  f.owner.SetState({});
  f.dc->Loaded();
  EXPECT_EQ(f.Logged("DataChanged"), 1);
  // The first call has used up what was pending, so a repeated one sends nothing.
  f.dc->Loaded();
  EXPECT_EQ(f.Logged("DataChanged"), 1);
}

TEST(ControllerNotifications, GroupingAndSortingEventsAreSilentWhileReading) {
  TNotifyorderFixture f;
  // Unlike the data-changed event, these two are not made up for later. The counts of 1 below come
  // from the two changes made after the state is cleared.
  f.owner.SetState({csReading});
  f.dc->Groups()->ChangeGroupIndex(f.number, 0);
  f.dc->ChangeSorting(f.number, soDescending);
  EXPECT_EQ(f.Logged("GroupingChanged"), 0);
  EXPECT_EQ(f.Logged("SortingChanged"), 0);
  f.owner.SetState({});
  f.dc->Groups()->ChangeGroupIndex(f.number, -1);
  f.dc->ChangeSorting(f.number, soAscending);
  EXPECT_EQ(f.Logged("GroupingChanged"), 1);
  EXPECT_EQ(f.Logged("SortingChanged"), 1);
  // The same order again changes nothing.
  f.dc->Infos.clear();
  f.dc->ChangeSorting(f.number, soAscending);
  EXPECT_EQ(f.Logged("SortingChanged"), 1);
  EXPECT_TRUE(f.dc->Infos.empty());
}

TEST(ControllerNotifications, ASortingHandlerThatSortsAgainIsNotCalledInside) {
  TNotifyorderFixture f;
  int depth = 0, calls = 0, deepest = 0;
  f.dc->OnSortingChanged = [&](TObject*) {
    ++calls;
    // Depth rises on entry and falls on exit, so a call made inside another would raise deepest to
    // 2.
    deepest = std::max(deepest, ++depth);
    // Sorts again on the first call only, otherwise the handler could keep setting itself off.
    if (calls == 1) f.dc->ChangeSorting(f.number, soDescending);
    --depth;
  };
  f.dc->ChangeSorting(f.number, soAscending);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(f.dc->GetItemSortOrder(f.number), soDescending);
  // The inner sort took effect: 3, 2, 1, 1 in descending order, with the equal records 1 and 3
  // keeping their record order.
  EXPECT_EQ(RowRecords(f.dc.get()), (std::vector<int>{0, 2, 1, 3}));
}

TEST(ControllerNotifications, AFailingHandlerLeavesTheRestUnsentAndTheBracketsClosed) {
  TNotifyorderFixture f;
  bool fail = true;
  // Data changed is reported before the focus, so a failure here cuts off the focus report that
  // the same bracket had gathered.
  f.dc->OnDataChanged = [&](TObject*) {
    if (fail) throw Exception("handler failed");
  };
  f.dc->BeginUpdate();
  f.dc->SetValue(0, f.number, 5);
  f.dc->ChangeFocusedRowIndex(2);
  EXPECT_THROW(f.dc->EndUpdate(), Exception);
  // The exception passes through EndUpdate, yet the lock must be released, or later changes would
  // wait for a bracket that nobody closes.
  EXPECT_EQ(f.dc->DataControllerInfo()->LockCount(), 0);
  EXPECT_EQ(f.dc->Count("TcxFocusedRowChangedInfo"), 0);
  // The lost focus report is not sent with the next change either.
  fail = false;
  f.dc->Infos.clear();
  f.dc->SetValue(1, f.number, 5);
  EXPECT_EQ(f.dc->Infos, std::vector<String>{u"TcxDataChangedInfo"});
  // Losing the report did not undo the move: the focus is on row 2 as asked.
  EXPECT_EQ(f.dc->GetFocusedRowIndex(), 2);
}

TEST(ControllerNotifications, AFailingSortingHandlerIsCalledAgainNextTime) {
  TNotifyorderFixture f;
  int calls = 0;
  f.dc->OnSortingChanged = [&](TObject*) {
    if (++calls == 1) throw Exception("handler failed");
  };
  EXPECT_THROW(f.dc->ChangeSorting(f.number, soAscending), Exception);
  // Whatever keeps the event from being raised inside itself has to be released when the handler
  // throws, or this second sort would leave calls at 1.
  f.dc->ChangeSorting(f.number, soDescending);
  EXPECT_EQ(calls, 2);
}

TEST(ControllerNotifications, SelectionReportsNameThePreviousAndTheNewSingleRow) {
  TNotifyorderFixture f;
  std::vector<std::vector<int>> reports;
  f.dc->OnUpdateControl = [&](TcxUpdateControlInfo* AInfo) {
    if (auto* info = dynamic_cast<TcxSelectionChangedInfo*>(AInfo)) {
      std::vector<int> rows;
      // Copies the row numbers out during the call, so the checks don't depend on how long the
      // info lives.
      for (int i = 0; i < info->GetCount(); ++i) rows.push_back(info->GetRowIndex(i));
      reports.push_back(rows);
    }
  };
  f.dc->ChangeFocusedRowIndex(2);
  // Moving the focus has also selected row 2, which is the single row the next two steps clear and
  // set again.
  ASSERT_EQ(f.dc->GetSelectedCount(), 1);
  reports.clear();
  f.dc->SetFocusedSelected(false);
  EXPECT_EQ(f.dc->GetSelectedCount(), 0);
  // Row 2 is named here as the row that lost the selection, and in the next report as the row that
  // gained it.
  EXPECT_EQ(reports, (std::vector<std::vector<int>>{{2}}));
  reports.clear();
  f.dc->SetFocusedSelected(true);
  EXPECT_EQ(f.dc->GetSelectedCount(), 1);
  EXPECT_EQ(reports, (std::vector<std::vector<int>>{{2}}));
  // Several rows selected: no single row is named.
  f.dc->SetMultiSelect(true);
  // Two rows are selected before the reported change, so neither the old selection nor the new one
  // comes down to a single row.
  f.dc->SelectRows(0, 1);
  reports.clear();
  f.dc->SelectRows(0, 3);
  // The expected value is one report with an empty row list, not an absence of reports.
  EXPECT_EQ(reports, (std::vector<std::vector<int>>{{}}));
}

TEST(ControllerNotifications, AListenerAloneAlsoWaitsForTheOwnerToBeLoaded) {
  TNotifyorderFixture f;
  // Without a handler on the event, the listener is the only one waiting, and the change must
  // still be kept for it until Loaded.
  f.dc->OnDataChanged = nullptr;
  int listened = 0;
  f.dc->AddDataChangedListener([&](TcxCustomDataController*) { ++listened; });
  f.owner.SetState({csLoading});
  f.dc->SetValue(0, f.number, 5);
  EXPECT_EQ(listened, 0);
  f.owner.SetState({});
  f.dc->Loaded();
  EXPECT_EQ(listened, 1);
}

TEST(ControllerNotifications, AViewHandlerThatFailsDoesNotLeakItsInfo) {
  TNotifyorderFixture f;
  // Fails on the first report of any kind, inside the change itself and with no update bracket
  // opened by the test.
  f.dc->OnUpdateControl = [](TcxUpdateControlInfo*) { throw Exception("view failed"); };
  EXPECT_THROW(f.dc->SetValue(0, f.number, 5), Exception);
  EXPECT_EQ(f.dc->DataControllerInfo()->LockCount(), 0);
  f.dc->OnUpdateControl = nullptr;
  // With the handler gone, the controller has to take a further change as usual after the failed
  // one.
  f.dc->SetValue(0, f.number, 6);
  EXPECT_EQ(f.dc->Values(0, f.number).AsInteger(), 6);
}

}  // namespace notifyorder_tests
