// One record read again from its source, or dropped after the source deleted it: values, order,
// filter, the current record, bookmarks, events, and the changes a copying control follows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/data/testing/DataTesting.h"

namespace {

// A dataset over a keyed source the test changes behind the dataset's back.
class TKeyedSourceDataSet : public TDataSet {
 public:
  // The order of these definitions fixes the store columns: 0 is ID and 1 is NAME. InternalOpen,
  // InternalRefreshRecord and the column passed to SortBy all count on it.
  explicit TKeyedSourceDataSet(TComponent* Owner) : TDataSet(Owner) {
    FieldDefs()->Add(u"ID", ftInteger);
    FieldDefs()->Add(u"NAME", ftWideString, 20);
  }
  // Loaded in ascending ID, the map's own order, so an unsorted, unfiltered dataset starts with ID
  // 1 at RecNo 1. A change here stays unseen until a record is refreshed.
  std::map<int, String> Source;
  int Reads = 0;
  void SortBy(int Column, bool Descending = false) { SetSortKeys({TSortKey{Column, Descending, false}}); }

 protected:
  void InternalOpen() override {
    for (const auto& [id, name] : Source) {
      const TRecordId row = Store().AppendRow();
      Store().SetInt(row, 0, id);
      Store().SetText(row, 1, name);
    }
  }
  // Returns false when the source has lost the key, which makes RefreshRecord drop the row;
  // otherwise fills in the whole record, one value per column.
  bool InternalRefreshRecord(TRecordId Row, const std::vector<TField*>& Keys, TRecordValues& Values) override {
    ++Reads;
    // The key comes from the stored row, and only the first key field is used, so tests must
    // refresh by ID.
    const auto found = Source.find(static_cast<int>(Store().GetInt(Row, FieldColumn(Keys.at(0)))));
    if (found == Source.end()) return false;
    Values.Values[0] = Variant(found->first);
    Values.Values[1] = Variant(found->second);
    return true;
  }
};

// Members are destroyed in reverse order, so the link goes before the owner that ds and src were
// created with.
struct RecordRefreshFixture {
  TComponent owner{nullptr};
  TKeyedSourceDataSet* ds = new TKeyedSourceDataSet(&owner);
  TDataSource* src = new TDataSource(&owner);
  TRecordingLink link;

  RecordRefreshFixture() {
    // Must be filled before Open, since InternalOpen copies the rows just once.
    ds->Source = {{1, u"Анна"}, {2, u"Борис"}, {3, u"Вера"}, {4, u"Глеб"}, {5, u"Дарья"}};
    src->SetDataSet(ds);
    link.SetDataSource(src);
    // The scroll handlers write to the link's own log, so one string shows how dataset events and
    // link notifications interleave.
    ds->BeforeScroll = [this](TDataSet*) { link.Log.push_back("BeforeScroll"); };
    ds->AfterScroll = [this](TDataSet*) { link.Log.push_back("AfterScroll"); };
    ds->Open();
  }
  // Lists the names in view order, with sort and filter applied. It walks the cursor and then
  // returns it by bookmark, so tests that check events take the log before calling it.
  std::string Names() {
    std::string out;
    const TBookmark mark = ds->GetBookmark();
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next()) out += (out.empty() ? "" : " ") + StringToUtf8(ds->FieldByName(u"NAME")->AsString());
    ds->GotoBookmark(mark);
    ds->EnableControls();
    return out;
  }
  int CurrentId() { return ds->FieldByName(u"ID")->AsInteger(); }
  void GoTo(int Id) {
    // A failed ASSERT here leaves only GoTo; the calling test runs on.
    ASSERT_TRUE(ds->Locate(u"ID", Variant(Id), {}));
    // Empties the log, so that the next Take shows only what the tested call caused.
    link.Take();
  }
};

TEST(RecordRefresh, ReadsOneRecordAgainInItsPlace) {
  struct Case {
    const char* name;
    bool sorted;
    int current, refreshed;
    const char16_t* newName;
    const char* names;
    int currentAfter;
    int recNoAfter;
  };
  // In the last case the order Анна, Борис, Вера, Глеб, Дарья becomes Алла, Анна, Борис, Вера,
  // Глеб. Record 3 (Вера) stays current, but its RecNo goes from 3 to 4.
  const Case cases[] = {
      {"another record, unsorted", false, 2, 4, u"Аркадий", "Анна Борис Вера Аркадий Дарья", 2, 2},
      {"the current record, unsorted", false, 4, 4, u"Аркадий", "Анна Борис Вера Аркадий Дарья", 4, 4},
      {"the current record moves in a sorted dataset", true, 4, 4, u"Аркадий", "Анна Аркадий Борис Вера Дарья", 4, 2},
      {"another record moves before the current one", true, 3, 5, u"Алла", "Алла Анна Борис Вера Глеб", 3, 4},
  };
  for (const Case& c : cases) {
    RecordRefreshFixture f;
    if (c.sorted) f.ds->SortBy(1);
    f.GoTo(c.refreshed);
    const TBookmark refreshedMark = f.ds->GetBookmark();
    f.GoTo(c.current);
    f.ds->Source[c.refreshed] = c.newName;
    EXPECT_TRUE(f.ds->RefreshRecord(u"ID", Variant(c.refreshed))) << c.name;
    // The links hear of new content; the cursor did not move, so no scroll events.
    EXPECT_EQ(f.link.Take(), "CheckBrowse, Changed") << c.name;
    EXPECT_EQ(f.CurrentId(), c.currentAfter) << c.name;
    EXPECT_EQ(f.ds->RecNo(), c.recNoAfter) << c.name;
    EXPECT_EQ(f.Names(), c.names) << c.name;
    // The bookmark was taken before the refresh and must follow the record to its new place, not
    // stay with the old position.
    ASSERT_TRUE(f.ds->BookmarkValid(refreshedMark)) << c.name;
    f.ds->GotoBookmark(refreshedMark);
    EXPECT_EQ(f.ds->FieldByName(u"NAME")->AsString(), c.newName) << c.name;
  }
}

TEST(RecordRefresh, DropsARecordTheSourceNoLongerHas) {
  struct Case {
    const char* name;
    int current, gone;
    bool byRefresh;
    const char* events;
    int currentAfter;
  };
  // Scroll events are expected only where the current record itself goes. Dropping 2 makes 3
  // current; dropping 5, with nothing after it, falls back to 4.
  const Case cases[] = {
      {"another record dropped", 4, 2, false, "CheckBrowse, Changed", 4},
      {"the current record dropped: the next one is current", 2, 2, false,
       "CheckBrowse, BeforeScroll, Changed, AfterScroll", 3},
      {"the last record dropped: the one before it is current", 5, 5, false,
       "CheckBrowse, BeforeScroll, Changed, AfterScroll", 4},
      {"refreshing a record the source deleted", 2, 2, true, "CheckBrowse, BeforeScroll, Changed, AfterScroll", 3},
  };
  for (const Case& c : cases) {
    RecordRefreshFixture f;
    f.GoTo(c.gone);
    const TBookmark goneMark = f.ds->GetBookmark();
    f.GoTo(c.current);
    f.ds->Source.erase(c.gone);
    // DropRecord returns true when it removed the record, RefreshRecord false when the record is
    // gone; the negation makes kept false in both cases.
    const bool kept = c.byRefresh ? f.ds->RefreshRecord(u"ID", Variant(c.gone)) : !f.ds->DropRecord(u"ID", Variant(c.gone));
    EXPECT_FALSE(kept) << c.name;
    EXPECT_EQ(f.link.Take(), c.events) << c.name;
    EXPECT_EQ(f.CurrentId(), c.currentAfter) << c.name;
    EXPECT_EQ(f.ds->RecordCount(), 4) << c.name;
    EXPECT_FALSE(f.ds->BookmarkValid(goneMark)) << c.name;
    // A bookmark to a dropped record raises instead of landing on a neighbour.
    EXPECT_THROW(f.ds->GotoBookmark(goneMark), EDatabaseError) << c.name;
    EXPECT_FALSE(f.ds->Locate(u"ID", Variant(c.gone), {})) << c.name;
  }
}

TEST(RecordRefresh, UnknownKeysChangeNothing) {
  RecordRefreshFixture f;
  f.GoTo(3);
  const UInt64 generation = f.ds->ContentGeneration();
  EXPECT_FALSE(f.ds->RefreshRecord(u"ID", Variant(42)));
  EXPECT_FALSE(f.ds->DropRecord(u"ID", Variant(42)));
  // A key that is not loaded is turned down before the source is asked.
  EXPECT_EQ(f.ds->Reads, 0);
  EXPECT_EQ(f.ds->ContentGeneration(), generation);
  EXPECT_EQ(f.CurrentId(), 3);
  // An unknown key value just returns false, but an unknown field name is an error.
  EXPECT_THROW(f.ds->RefreshRecord(u"NOSUCH", Variant(3)), EDatabaseError);
}

TEST(RecordRefresh, ARecordThatNoLongerPassesTheFilterLeavesTheViewOnly) {
  RecordRefreshFixture f;
  f.ds->SetFilter(u"NAME <> 'Хлоя'");
  f.ds->SetFiltered(true);
  f.GoTo(3);
  f.ds->Source[3] = u"Хлоя";
  // False although the source still has record 3: the result tells whether the record is still in
  // the view. Its row keeps the new name, which shows once the filter is off.
  EXPECT_FALSE(f.ds->RefreshRecord(u"ID", Variant(3)));
  EXPECT_EQ(f.CurrentId(), 4);
  EXPECT_EQ(f.Names(), "Анна Борис Глеб Дарья");
  f.ds->SetFiltered(false);
  EXPECT_EQ(f.Names(), "Анна Борис Хлоя Глеб Дарья");
}

TEST(RecordRefresh, APendingEditIsPostedFirst) {
  RecordRefreshFixture f;
  f.GoTo(2);
  f.ds->Edit();
  f.ds->FieldByName(u"NAME")->SetAsString(u"Богдан");
  f.ds->Source[4] = u"Гордей";
  // Record 2 is still being edited when record 4 is refreshed. The edit is posted, not lost, and
  // the source's old name for 2 does not overwrite it because only record 4 is read again.
  EXPECT_TRUE(f.ds->RefreshRecord(u"ID", Variant(4)));
  EXPECT_EQ(f.ds->State(), dsBrowse);
  EXPECT_EQ(f.Names(), "Анна Богдан Вера Гордей Дарья");
}

TEST(RecordRefresh, ADataSetWithoutASourceToAskRaises) {
  TComponent owner{nullptr};
  TMemoryDataSet* ds = MakeNumberedDataSet(&owner, 3);
  ds->Open();
  EXPECT_THROW(ds->RefreshRecord(u"ID", Variant(2)), EDatabaseError);
  EXPECT_EQ(ds->RecordCount(), 3);
}

TEST(RecordRefresh, ChangesSinceAGenerationAreListedOnlyWhenNothingElseCameBetween) {
  RecordRefreshFixture f;
  f.ds->SortBy(1);
  f.GoTo(1);
  // Taken after the sort, because a new order would itself end the list of changes.
  const UInt64 loaded = f.ds->ContentGeneration();
  std::vector<TRecordChange> changes;
  EXPECT_TRUE(f.ds->RecordChangesSince(loaded, changes));
  EXPECT_TRUE(changes.empty());

  f.ds->Source.erase(2);
  f.ds->DropRecord(u"ID", Variant(2));
  f.GoTo(5);
  const TBookmark fifth = f.ds->GetBookmark();
  f.ds->Source[5] = u"Алла";
  f.ds->RefreshRecord(u"ID", Variant(5));
  ASSERT_TRUE(f.ds->RecordChangesSince(loaded, changes));
  ASSERT_EQ(changes.size(), 2u);
  // Positions count from 0 and each is relative to the changes before it, so a copy must replay
  // them in order. Борис leaves position 1; Дарья, by then at 3 and no longer at 4, moves to 0 as
  // Алла.
  EXPECT_EQ(changes[0].OldPosition, 1);
  EXPECT_EQ(changes[0].NewPosition, -1);
  EXPECT_EQ(changes[1].Bookmark, fifth);
  EXPECT_EQ(changes[1].OldPosition, 3);
  EXPECT_EQ(changes[1].NewPosition, 0);

  // A post is no change of this kind: whoever copied the records must read them again.
  f.ds->Edit();
  f.ds->FieldByName(u"NAME")->SetAsString(u"Ян");
  f.ds->Post();
  EXPECT_FALSE(f.ds->RecordChangesSince(loaded, changes));
  // The two changes listed earlier are cleared when the answer is false, so a caller cannot replay
  // a stale list.
  EXPECT_TRUE(changes.empty());
  // Nor is a new order of the same records.
  const UInt64 posted = f.ds->ContentGeneration();
  f.ds->Source[3] = u"Вероника";
  f.ds->RefreshRecord(u"ID", Variant(3));
  // Counting from a generation taken after the post, changes can be listed again.
  EXPECT_TRUE(f.ds->RecordChangesSince(posted, changes));
  EXPECT_EQ(changes.size(), 1u);
  f.ds->SortBy(0, true);
  EXPECT_FALSE(f.ds->RecordChangesSince(posted, changes));
}

}  // namespace
