// The order of dataset events and link notifications for each operation.
#include <gtest/gtest.h>

#include <functional>

#include "platform/data/testing/DataTesting.h"
#include "platform/rtl/ScopeExit.h"

namespace {

// Dataset events and link notifications go into the same log, which is what makes their relative
// order testable. The owner must be declared first: the initializers of ds and src use it, and it
// is destroyed last, after the link has gone.
struct DataSetEventsFixture {
  TComponent owner{nullptr};
  TMemoryDataSet* ds = MakeNumberedDataSet(&owner, 5);
  TDataSource* src = new TDataSource(&owner);
  TRecordingLink link;

  DataSetEventsFixture() {
    // The handlers capture the fixture's address, so a fixture must stay where it was built. The
    // name is kept as a bare pointer, which works because each one is a string literal.
    auto log = [this](const char* name) { return [this, name](TDataSet*) { link.Log.push_back(name); }; };
    ds->BeforeOpen = log("BeforeOpen");
    ds->AfterOpen = log("AfterOpen");
    ds->BeforeClose = log("BeforeClose");
    ds->AfterClose = log("AfterClose");
    ds->BeforeInsert = log("BeforeInsert");
    ds->AfterInsert = log("AfterInsert");
    ds->BeforeEdit = log("BeforeEdit");
    ds->AfterEdit = log("AfterEdit");
    ds->BeforePost = log("BeforePost");
    ds->AfterPost = log("AfterPost");
    ds->BeforeCancel = log("BeforeCancel");
    ds->AfterCancel = log("AfterCancel");
    ds->BeforeDelete = log("BeforeDelete");
    ds->AfterDelete = log("AfterDelete");
    ds->BeforeScroll = log("BeforeScroll");
    ds->AfterScroll = log("AfterScroll");
    ds->OnNewRecord = log("NewRecord");
    // The source is connected while the set is still closed, so that the link hears the opening
    // too.
    src->SetDataSet(ds);
    link.SetDataSource(src);
  }
};

// The setup brings the fixture to the starting state and its log entries are dropped; expected
// holds only what the operation itself causes. A null setup leaves the dataset closed.
struct Case {
  const char* name;
  std::function<void(DataSetEventsFixture&)> setup;
  std::function<void(DataSetEventsFixture&)> operation;
  const char* expected;
};

void Open(DataSetEventsFixture& f) { f.ds->Open(); }

}  // namespace

TEST(DataSetEvents, OperationsNotifyInTheFrameworkOrder) {
  const Case cases[] = {
      {"open", nullptr, Open, "BeforeOpen, Active, AfterOpen, AfterScroll"},
      {"next", Open, [](DataSetEventsFixture& f) { f.ds->Next(); }, "CheckBrowse, BeforeScroll, Scrolled(1), AfterScroll"},
      {"prior",
       [](DataSetEventsFixture& f) {
         f.ds->Open();
         f.ds->Next();
       },
       [](DataSetEventsFixture& f) { f.ds->Prior(); }, "CheckBrowse, BeforeScroll, Scrolled(-1), AfterScroll"},
      {"last", Open, [](DataSetEventsFixture& f) { f.ds->Last(); }, "CheckBrowse, BeforeScroll, Changed, AfterScroll"},
      {"next at the end",
       [](DataSetEventsFixture& f) {
         f.ds->Open();
         // Last has already set Eof, so Next announces BeforeScroll but nothing moves: neither
         // Scrolled nor AfterScroll follows.
         f.ds->Last();
       },
       [](DataSetEventsFixture& f) { f.ds->Next(); }, "CheckBrowse, BeforeScroll"},
      {"insert", Open, [](DataSetEventsFixture& f) { f.ds->Insert(); },
       "CheckBrowse, BeforeInsert, BeforeScroll, Editing, NewRecord, Changed, AfterInsert, AfterScroll"},
      {"append", Open, [](DataSetEventsFixture& f) { f.ds->Append(); },
       "CheckBrowse, BeforeInsert, BeforeScroll, Editing, NewRecord, Changed, AfterInsert, AfterScroll"},
      {"edit", Open, [](DataSetEventsFixture& f) { f.ds->Edit(); }, "CheckBrowse, BeforeEdit, Editing, Record, AfterEdit"},
      {"field change",
       [](DataSetEventsFixture& f) {
         f.ds->Open();
         f.ds->Edit();
       },
       [](DataSetEventsFixture& f) { f.ds->FieldByName(u"NAME")->SetAsString(u"x"); }, "Record(NAME)"},
      {"post",
       [](DataSetEventsFixture& f) {
         f.ds->Open();
         f.ds->Edit();
         // The change belongs to the setup, so its Record(NAME) is cleared from the log and only
         // the notifications of Post are compared.
         f.ds->FieldByName(u"NAME")->SetAsString(u"x");
       },
       [](DataSetEventsFixture& f) { f.ds->Post(); },
       "UpdateData, CheckBrowse, BeforePost, NotEditing, Changed, AfterPost"},
      {"cancel",
       [](DataSetEventsFixture& f) {
         f.ds->Open();
         f.ds->Edit();
       },
       [](DataSetEventsFixture& f) { f.ds->Cancel(); }, "CheckBrowse, BeforeCancel, NotEditing, Changed, AfterCancel"},
      {"unmodified edit left by scrolling",
       [](DataSetEventsFixture& f) {
         f.ds->Open();
         // No field is changed here, so Next leaves the edit by cancelling it: BeforeCancel and
         // AfterCancel appear where a modified record would be posted. The scroll itself starts
         // only after the cancel has finished.
         f.ds->Edit();
       },
       [](DataSetEventsFixture& f) { f.ds->Next(); },
       "CheckBrowse, UpdateData, CheckBrowse, BeforeCancel, NotEditing, Changed, AfterCancel, BeforeScroll, "
       "Scrolled(1), AfterScroll"},
      {"delete", Open, [](DataSetEventsFixture& f) { f.ds->Delete(); },
       "CheckBrowse, BeforeDelete, BeforeScroll, Changed, AfterDelete, AfterScroll"},
      {"close", Open, [](DataSetEventsFixture& f) { f.ds->Close(); }, "BeforeClose, Inactive, AfterClose"},
      {"close while editing",
       [](DataSetEventsFixture& f) {
         f.ds->Open();
         // Closing drops the edit without the cancel or post events; the link just gets NotEditing
         // between Inactive and AfterClose.
         f.ds->Edit();
       },
       [](DataSetEventsFixture& f) { f.ds->Close(); }, "BeforeClose, Inactive, NotEditing, AfterClose"},
      {"disabled scrolling sends one change at the end", Open,
       [](DataSetEventsFixture& f) {
         // The disable calls nest: the depth goes 1, 2, 1, 0. The bar is logged at depth 1 and
         // shows that the inner EnableControls sent nothing; the single Changed comes from the
         // outer one. The program's own scroll events still fire for both moves.
         f.ds->DisableControls();
         f.ds->Next();
         f.ds->DisableControls();
         f.ds->Next();
         f.ds->EnableControls();
         f.link.Log.push_back("|");
         f.ds->EnableControls();
       },
       "BeforeScroll, AfterScroll, BeforeScroll, AfterScroll, |, Changed"},
      {"disabled close", Open,
       [](DataSetEventsFixture& f) {
         // The link hears Inactive only at EnableControls, therefore after AfterClose. During the
         // close itself it gets just Event14(0).
         f.ds->DisableControls();
         f.ds->Close();
         f.ds->EnableControls();
       },
       "BeforeClose, Event14(0), AfterClose, Inactive"},
      {"disabled edit and post", Open,
       [](DataSetEventsFixture& f) {
         f.ds->DisableControls();
         // The edit begins and ends while controls are disabled, so the link gets neither Editing
         // nor NotEditing, and the field change leaves no Record(NAME). One Changed at the end
         // covers it all.
         f.ds->Edit();
         f.ds->FieldByName(u"NAME")->SetAsString(u"x");
         f.ds->Post();
         f.ds->EnableControls();
       },
       "BeforeEdit, Event14(1), AfterEdit, BeforePost, Event14(1), AfterPost, Changed"},
      {"layout change while disabled", Open,
       [](DataSetEventsFixture& f) {
         f.ds->DisableControls();
         // The pending layout notice replaces the Changed that the following Next would leave on
         // its own, so the link hears one Layout for both.
         f.ds->FieldByName(u"NAME")->SetDisplayWidth(30);
         f.ds->Next();
         f.ds->EnableControls();
       },
       "BeforeScroll, AfterScroll, Layout"},
      {"open while disabled", nullptr,
       [](DataSetEventsFixture& f) {
         f.ds->DisableControls();
         // The events of the set run at once, but Active waits for EnableControls and so comes
         // last, unlike the plain open case.
         f.ds->Open();
         f.ds->EnableControls();
       },
       "BeforeOpen, AfterOpen, AfterScroll, Active"},
  };
  for (const Case& c : cases) {
    // Each case gets a new fixture, so an edit or a disabled state left by one cannot reach the
    // next.
    DataSetEventsFixture f;
    // A std::function made from nullptr is empty, and calling it would throw.
    if (c.setup) c.setup(f);
    f.link.Log.clear();
    c.operation(f);
    EXPECT_EQ(f.link.Take(), c.expected) << c.name;
  }
}

TEST(DataSetEvents, NewRecordMayCancelTheInsert) {
  DataSetEventsFixture f;
  f.ds->Open();
  f.ds->Next();
  // This replaces the logging handler and runs inside Insert, so the record is cancelled before
  // Insert returns. The cursor must then be back on record 2, where Insert was called, with five
  // records still there.
  f.ds->OnNewRecord = [](TDataSet* ds) { ds->Cancel(); };
  f.ds->Insert();
  EXPECT_EQ(f.ds->State(), dsBrowse);
  EXPECT_EQ(f.ds->FieldByName(u"ID")->AsInteger(), 2);
  EXPECT_EQ(f.ds->RecordCount(), 5);
}

// Traced by call, the expected log is: Open gives State and Data, Next gives Data, Edit gives
// State and Data, the assignment gives Data(ID), and Post gives Update, State and Data.
TEST(DataSetEvents, DataSourceEvents) {
  DataSetEventsFixture f;
  std::vector<std::string> log;
  f.src->OnStateChange = [&](TObject*) { log.push_back("State"); };
  f.src->OnDataChange = [&](TObject*, TField* field) {
    // A null field means the change concerns the whole record and not one field.
    log.push_back(field ? "Data(" + StringToUtf8(field->FieldName()) + ")" : "Data");
  };
  f.src->OnUpdateData = [&](TObject*) { log.push_back("Update"); };
  f.ds->Open();
  f.ds->Next();
  f.ds->Edit();
  f.ds->FieldByName(u"ID")->SetAsInteger(9);
  f.ds->Post();
  EXPECT_EQ(log, (std::vector<std::string>{"State", "Data", "Data", "State", "Data", "Data(ID)", "Update",
                                           "State", "Data"}));
  // A disabled source shows its links a closed dataset.
  f.src->SetEnabled(false);
  EXPECT_FALSE(f.link.Active());
  f.src->SetEnabled(true);
  EXPECT_TRUE(f.link.Active());
}

TEST(DataSetEvents, GridLinksHearBeforeSingleRecordLinks) {
  DataSetEventsFixture f;
  std::vector<std::string> order;
  // The grid link covers three rows. Moving from record 1 to 2 stays within them, so it hears
  // Scrolled(0), while the single-record links must shift by one and hear Scrolled(1).
  TRecordingLink grid(3), single2;
  f.link.Name = "single1";
  grid.Name = "grid";
  single2.Name = "single2";
  // Separate logs could not show the order between links, so all three write to one shared list.
  f.link.Sink = grid.Sink = single2.Sink = &order;
  f.ds->Open();
  // The fixture's link was attached first, the grid second and single2 last. The grid is therefore
  // heard first because of its kind, not because of when it was attached.
  grid.SetDataSource(f.src);
  single2.SetDataSource(f.src);
  // Opening and attaching also notify, so their entries are dropped before the move under test.
  order.clear();
  f.ds->Next();
  // Multi-row links first, then single-record links, each group the latest attached first.
  EXPECT_EQ(order,
            (std::vector<std::string>{"grid:CheckBrowse", "single2:CheckBrowse", "single1:CheckBrowse",
                                      "grid:Scrolled(0)", "single2:Scrolled(1)", "single1:Scrolled(1)"}));
}

TEST(DataSetEvents, ControlsDisabledSkipsUpdateRecordAndCheckBrowse) {
  DataSetEventsFixture f;
  f.ds->Open();
  f.ds->Edit();
  f.link.Log.clear();
  f.ds->DisableControls();
  EXPECT_TRUE(f.ds->ControlsDisabled());
  // The untouched edit is cancelled as in the scrolling case of the table, but without UpdateData
  // and CheckBrowse. The edit began before the controls were disabled, so the link still has to be
  // told NotEditing once they are enabled.
  f.ds->CheckBrowseMode();
  f.ds->EnableControls();
  EXPECT_FALSE(f.ds->ControlsDisabled());
  EXPECT_EQ(f.link.Take(), "BeforeCancel, Event14(1), AfterCancel, NotEditing, Changed");
}

namespace {

// A link that reads every record whenever the data changes, as a tree loads its nodes, and goes
// back to the record it found current.
class TWalkingLink : public TDataLink {
 public:
  int Walks = 0;

 protected:
  void DataSetChanged() override {
    TDataSet* ds = DataSet();
    if (walking_ || !ds || !ds->Active()) return;
    // The notice the walk ends with is not walked again.
    walking_ = true;
    // Scope exits run in reverse order of declaration: controls are enabled first, while walking_
    // is still true, and only then is the flag cleared. Swapping the two would let the notice from
    // EnableControls start another walk, and so on without end.
    TScopeExit walked([this] { walking_ = false; });
    ++Walks;
    // With controls disabled, the steps of the walk do not notify the links one by one; they leave
    // a notice for EnableControls to send.
    ds->DisableControls();
    TScopeExit enable([ds] { ds->EnableControls(); });
    // The bookmark has to be taken before First, which moves the cursor away from the record to
    // return to.
    const TBookmark mark = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next()) {
    }
    ds->GotoBookmark(mark);
  }

 private:
  bool walking_ = false;
};

}  // namespace

// The program hears of a move once, for the record it ends on, however the data-aware controls
// read the data set while they follow the move.
TEST(DataSetEvents, AMoveIsHeardOnceWhatALinkWalksMeanwhileIsNot) {
  struct MoveCase {
    const char* name;
    std::function<void(TDataSet*)> move;
    int id;
  };
  // ASSERT_TRUE inside a lambda leaves only the lambda, so after a failed Locate the checks in the
  // loop below still run.
  const MoveCase cases[] = {
      {"locate", [](TDataSet* ds) { ASSERT_TRUE(ds->Locate(u"ID", Variant(4), {})); }, 4},
      {"last", [](TDataSet* ds) { ds->Last(); }, 5},
      {"record number", [](TDataSet* ds) { ds->SetRecNo(3); }, 3},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    TComponent owner(nullptr);
    TMemoryDataSet* ds = MakeNumberedDataSet(&owner, 5);
    auto* src = new TDataSource(&owner);
    src->SetDataSet(ds);
    TWalkingLink walker;
    walker.SetDataSource(src);
    ds->Open();
    std::vector<int> before, after;
    // Set after Open, so the scroll that opening causes is not recorded. BeforeScroll sees the
    // record being left, which is 1 in each case, and AfterScroll the one arrived at.
    ds->BeforeScroll = [&](TDataSet* d) { before.push_back(d->FieldByName(u"ID")->AsInteger()); };
    ds->AfterScroll = [&](TDataSet* d) { after.push_back(d->FieldByName(u"ID")->AsInteger()); };
    // Opening has already made the link walk, so the count is compared with this value and not
    // with zero. Without that check the test could pass with a link that never read anything.
    const int walks = walker.Walks;
    c.move(ds);
    EXPECT_GT(walker.Walks, walks) << "the link read the records";
    EXPECT_EQ(before, std::vector<int>{1});
    EXPECT_EQ(after, std::vector<int>{c.id});
  }
}

TEST(DataSetEvents, AProgramsOwnWalkIsHeardRecordByRecord) {
  TComponent owner(nullptr);
  TMemoryDataSet* ds = MakeNumberedDataSet(&owner, 3);
  ds->Open();
  int scrolls = 0;
  ds->AfterScroll = [&](TDataSet*) { ++scrolls; };
  // Disabling the controls silences the links, not the program's own handlers: unlike the walk of
  // a link, this loop raises AfterScroll at every step.
  ds->DisableControls();
  TScopeExit enable([ds] { ds->EnableControls(); });
  for (ds->First(); !ds->Eof(); ds->Next()) {
  }
  // First counts once, then Next goes to record 2, to record 3, and finally discovers the end.
  // That last call still scrolls because Eof was not yet set when it began.
  EXPECT_EQ(scrolls, 1 + 3) << "First and each Next, the last one reaching the end";
}
