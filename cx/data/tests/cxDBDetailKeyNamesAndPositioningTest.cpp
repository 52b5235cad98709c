// Dataset details: which rows a clone reads for its master by the key names, a replaced way of
// positioning the detail dataset, key names changed while clones are shown, and freeing order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cx/data/tests/DBMasterDetailFixture.h"

namespace detailkeynames_tests {

using TDetailkeynamesRows = std::vector<int>;

// Records 13 and 22 each match a master on MASTER_ID but not on TITLE. Row 22 even carries the
// name of master 3, "C", and still may not appear there, because its MASTER_ID is 2.
TEST(DBDetailKeys, ACompoundDetailKeyReadsTheRowsMatchingEveryPart) {
  // TITLE holds the master's NAME: the detail key is (MASTER_ID, TITLE), the master key (ID, NAME).
  TDBMasterDetailFixture f({{11, 1, "A"}, {12, 1, "A"}, {13, 1, "X"}, {21, 2, "B"}, {22, 2, "C"}},
                           TDBMasterDetailFixture::TNamesSet::BeforeLink, u"ID;NAME", u"MASTER_ID;TITLE");
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Expand(1)), (TDetailkeynamesRows{11, 12}));
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Expand(2)), (TDetailkeynamesRows{21}));
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Expand(3)), TDetailkeynamesRows{});
  // A compound key comes as an array in the order of the key names, so element 1 is the NAME of
  // master 2.
  Variant key = f.Clone(2)->MasterKeyValues();
  ASSERT_TRUE(VarIsArray(key));
  EXPECT_EQ(VarArrayGet(key, {1}), Variant(S("B")));
}

// Master 3 starts without rows while the clone of master 1 stays shown, so a key taken from the
// dataset's current row or from the other clone would show up as a wrong MASTER_ID. With the
// compound key TITLE must be filled too, from the master's name "C"; otherwise record 31 would not
// match its own clone.
TEST(DBDetailKeys, ANewRecordInOneCloneTakesItsOwnMastersKeyWhileAnotherIsShown) {
  struct TCase {
    const char16_t* MasterNames;
    const char16_t* DetailNames;
  };
  for (const TCase& c : {TCase{u"ID", u"MASTER_ID"}, TCase{u"ID;NAME", u"MASTER_ID;TITLE"}}) {
    TDBMasterDetailFixture f({{11, 1, "A"}, {12, 1, "A"}, {21, 2, "B"}}, TDBMasterDetailFixture::TNamesSet::BeforeLink,
                             c.MasterNames, c.DetailNames);
    TTestDBController* first = f.Expand(1);
    ASSERT_EQ(TDBMasterDetailFixture::Ids(first), (TDetailkeynamesRows{11, 12}));
    TTestDBController* third = f.Expand(3);
    f.InsertDetail(third, 31);
    EXPECT_EQ(f.DetailMasterId(), 3) << StringToUtf8(c.MasterNames);
    // Comparing through a string_view compares the characters; two bare pointers would compare
    // addresses.
    if (c.DetailNames == std::u16string_view(u"MASTER_ID;TITLE")) {
      EXPECT_EQ(f.detailData->FieldByName(u"TITLE")->AsString(), S("C"));
    }
    EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Clone(3)), (TDetailkeynamesRows{31})) << StringToUtf8(c.MasterNames);
    EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Clone(1)), (TDetailkeynamesRows{11, 12})) << StringToUtf8(c.MasterNames);
  }
}

// Row 24 is added while the dataset is closed, so only the reopening can bring it in. Both the
// newly expanded master 2 and the clone of master 1 must then read correctly, and closing and
// reopening the master dataset must not lose the link either.
TEST(DBDetailKeys, ADetailDatasetReopenedUnderShownClonesIsReadByItsNewFields) {
  TDBMasterDetailFixture f;
  ASSERT_EQ(TDBMasterDetailFixture::Ids(f.Expand(1)), (TDetailkeynamesRows{11, 12}));
  f.detailData->Close();
  f.detailData->AddRow({24, 2, S("f")});
  f.detailData->Open();
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Expand(2)), (TDetailkeynamesRows{21, 22, 23, 24}));
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Clone(1)), (TDetailkeynamesRows{11, 12}));
  f.masterData->Close();
  f.masterData->Open();
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Expand(2)), (TDetailkeynamesRows{21, 22, 23, 24}));
}

// Setting the names on the pattern drops the clone at once, since its rows were chosen by the old
// key. Restoring MASTER_ID brings back 11 and 12 in a clone made after the change.
TEST(DBDetailKeys, ChangingTheKeyNamesDropsTheShownClones) {
  TDBMasterDetailFixture f;
  ASSERT_NE(f.Expand(1), nullptr);
  int record = f.MasterRecord(1);
  ASSERT_TRUE(f.master->IsDetailLinkObjectExist(record, 0));
  f.pattern->SetDetailKeyFieldNames(u"ID");
  EXPECT_FALSE(f.master->IsDetailLinkObjectExist(record, 0));
  // A clone made afterwards reads by the new names: detail ID 1 does not exist.
  TTestDBController* clone = f.Clone(1);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetRecordCount(), 0);
  f.pattern->SetDetailKeyFieldNames(u"MASTER_ID");
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Clone(1)), (TDetailkeynamesRows{11, 12}));
}

// The handler replaces the search for the first detail row: it gets the key names and values and
// leaves the dataset on the row where reading starts. It only moves the dataset, so AReopened
// stays false. One expansion must ask exactly once.
TEST(DBDetailKeys, AReplacedDetailFirstIsAskedWithTheNamesAndValues) {
  TDBMasterDetailFixture f;
  std::vector<std::string> calls;
  f.pattern->DataModeController()->OnDetailFirst = [&](TObject* ASender, TDataSet* ADataSet, const String& ANames,
                                                       const Variant& AValues, bool& AReopened) {
    calls.push_back(StringToUtf8(ANames) + "=" + std::to_string(AValues.AsInteger()));
    EXPECT_EQ(ADataSet, f.detailData);
    EXPECT_NE(ASender, nullptr);
    EXPECT_FALSE(AReopened);
    // The rows of master 2 start at the third record.
    ADataSet->First();
    ADataSet->MoveBy(2);
  };
  TTestDBController* clone = f.Expand(2);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"MASTER_ID=2"});
  EXPECT_EQ(TDBMasterDetailFixture::Ids(clone), (TDetailkeynamesRows{21, 22, 23}));
}

// Detail rows brought by a query per master, as a server would: here the dataset's filter stands
// for the query's parameter.
struct TDetailkeynamesQuery {
  // The handlers are set on the pattern, before the first Expand, and the clones made from it call
  // them. They capture this object, so it must stay in place while clones are in use.
  explicit TDetailkeynamesQuery(TDBMasterDetailFixture& AFixture) : f(AFixture) {
    TcxDBDataModeController* mode = f.pattern->DataModeController();
    mode->SetDetailInSQLMode(true);
    mode->OnDetailFirst = [this](TObject*, TDataSet* ADataSet, const String& ANames, const Variant& AValues,
                                 bool& AReopened) {
      String filter = Condition(ANames, AValues);
      // Each call is recorded, even one that finds the right filter already set, so Opened lists
      // the requests and not just the changes of filter.
      Opened.push_back(AValues.AsInteger());
      // The filter is replaced only when it differs, and AReopened reports just that case, in
      // which the dataset's rows have changed.
      if (!ADataSet->Filtered() || ADataSet->Filter() != filter) {
        ADataSet->SetFilter(filter);
        ADataSet->SetFiltered(true);
        AReopened = true;
      }
      ADataSet->First();
    };
    // Tells whether the dataset already holds the rows of the given key. Both parts are needed, as
    // a matching filter text means nothing while filtering is off.
    mode->OnDetailIsCurrentQuery = [this](TObject*, TDataSet* ADataSet, const String& ANames,
                                          const Variant& AValues) {
      ++Asked;
      return ADataSet->Filtered() && ADataSet->Filter() == Condition(ANames, AValues);
    };
  }
  // Gives, for example, "MASTER_ID = 2". It fits a single integer key only.
  static String Condition(const String& ANames, const Variant& AValues) {
    return ANames + u" = " + Utf8ToString(std::to_string(AValues.AsInteger()).c_str());
  }
  TDBMasterDetailFixture& f;
  std::vector<int> Opened;
  int Asked = 0;
};

// Expanding 1 and then 2 leaves the dataset with the rows of master 2. Focusing row 1 of the first
// clone therefore has to query key 1 again before the dataset can stand on 12, and the second
// clone must keep its loaded rows meanwhile.
TEST(DBDetailKeys, InQueryModeAFocusMoveInAnEarlierCloneQueriesItsRowsAgain) {
  TDBMasterDetailFixture f;
  TDetailkeynamesQuery query(f);
  TTestDBController* first = f.Expand(1);
  TTestDBController* second = f.Expand(2);
  ASSERT_EQ(query.Opened, (std::vector<int>{1, 2}));
  EXPECT_EQ(TDBMasterDetailFixture::Ids(first), (TDetailkeynamesRows{11, 12}));
  EXPECT_EQ(TDBMasterDetailFixture::Ids(second), (TDetailkeynamesRows{21, 22, 23}));
  first->ChangeFocusedRowIndex(1);
  EXPECT_GT(query.Asked, 0);
  EXPECT_EQ(query.Opened.back(), 1);
  EXPECT_EQ(f.detailData->FieldByName(u"ID")->AsInteger(), 12);
  EXPECT_EQ(TDBMasterDetailFixture::FocusedId(first), 12);
  // The other clone keeps its rows while the dataset holds the first master's.
  EXPECT_EQ(TDBMasterDetailFixture::Ids(first), (TDetailkeynamesRows{11, 12}));
  EXPECT_EQ(TDBMasterDetailFixture::Ids(second), (TDetailkeynamesRows{21, 22, 23}));
  // A move inside the rows the dataset holds asks no query.
  size_t opened = query.Opened.size();
  // Row 0 is record 11, which the dataset still holds for master 1, so a plain move is enough.
  first->ChangeFocusedRowIndex(0);
  EXPECT_EQ(query.Opened.size(), opened);
  EXPECT_EQ(f.detailData->FieldByName(u"ID")->AsInteger(), 11);
}

// After the second Expand the dataset holds only the rows of master 2, which is why 22 can be
// located. The post must update that clone and must not make the first one reload from a dataset
// that no longer has its rows.
TEST(DBDetailKeys, InQueryModeAnEditOfOneMastersRowsLeavesTheOtherCloneAlone) {
  TDBMasterDetailFixture f;
  TDetailkeynamesQuery query(f);
  TTestDBController* first = f.Expand(1);
  TTestDBController* second = f.Expand(2);
  ASSERT_TRUE(f.detailData->Locate(u"ID", Variant(22), {}));
  f.detailData->Edit();
  f.detailData->FieldByName(u"TITLE")->SetAsString(u"edited");
  f.detailData->Post();
  EXPECT_EQ(TDBMasterDetailFixture::Ids(first), (TDetailkeynamesRows{11, 12}));
  EXPECT_EQ(TDBMasterDetailFixture::Ids(second), (TDetailkeynamesRows{21, 22, 23}));
  EXPECT_EQ(second->DisplayTexts(second->FindRecordIndexByKey(Variant(22)), DetailTitleItem), S("edited"));
  EXPECT_EQ(first->DisplayTexts(first->FindRecordIndexByKey(Variant(12)), DetailTitleItem), S("b"));
}

// In grid mode the records are the buffer's rows, found by their values.
int DetailkeynamesRecordOf(TcxCustomDataController* AController, int AId) {
  // Column 0 is the ID. The result is valid only until the buffer moves, and -1 means that the ID
  // is not among the buffered rows.
  for (int record = 0; record < AController->GetRecordCount(); ++record)
    if (AController->Values(record, 0).AsInteger() == AId) return record;
  return -1;
}

TEST(DBDetailKeys, InGridModeExpandingFocusesTheMasterAndScrollingCollapses) {
  TDBMasterDetailFixture f;
  // A buffer of three has room for all three masters, so each can be found without scrolling
  // first.
  f.master->DataModeController()->SetGridModeBufferCount(3);
  f.master->DataModeController()->SetGridMode(true);
  ASSERT_TRUE(f.master->IsGridMode());
  int third = DetailkeynamesRecordOf(f.master.get(), 3);
  ASSERT_GE(third, 0);
  f.master->ChangeDetailExpanding(third, true);
  EXPECT_TRUE(f.master->GetDetailExpanding(third));
  EXPECT_EQ(f.masterData->FieldByName(u"ID")->AsInteger(), 3);
  EXPECT_EQ(TDBMasterDetailFixture::FocusedId(f.master.get()), 3);
  auto* clone = f.master->GetDetailDataController(third, 0);
  ASSERT_NE(clone, nullptr);
  // Master 3 has no detail rows, yet expanding it succeeds and gives an empty clone.
  EXPECT_EQ(clone->GetRecordCount(), 0);
  // Looked up by ID again, because expanding master 3 moved the dataset and the buffer may have
  // moved with it.
  int first = DetailkeynamesRecordOf(f.master.get(), 1);
  f.master->ChangeDetailExpanding(first, true);
  EXPECT_EQ(TDBMasterDetailFixture::FocusedId(f.master.get()), 1);
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.master->GetDetailDataController(first, 0)), (TDetailkeynamesRows{11, 12}));
  // A scroll of the master dataset collapses every detail.
  f.masterData->Next();
  for (int record = 0; record < f.master->GetRecordCount(); ++record) {
    EXPECT_FALSE(f.master->GetDetailExpanding(record)) << record;
    EXPECT_FALSE(f.master->IsDetailLinkObjectExist(record, -1)) << record;
  }
}

// Frees the pattern first, then the master first, then closes both datasets before anything is
// freed. In the first two rounds a dataset is moved afterwards, so a notification still aimed at
// the freed controller would be noticed. The final reset takes down whatever is left in each
// round.
TEST(DBDetailKeys, MasterPatternAndClonesFreedInEachOrder) {
  for (int order = 0; order < 3; ++order) {
    auto f = std::make_unique<TDBMasterDetailFixture>();
    ASSERT_NE(f->Expand(1), nullptr);
    ASSERT_NE(f->Expand(2), nullptr);
    if (order == 0) {
      f->pattern.reset();
      f->masterData->Locate(u"ID", Variant(3), {});
      EXPECT_EQ(TDBMasterDetailFixture::FocusedId(f->master.get()), 3);
    } else if (order == 1) {
      f->master.reset();
      f->detailData->Locate(u"ID", Variant(21), {});
      // The pattern outlives its master here and must have dropped its pointer to the relation
      // that went with it.
      EXPECT_EQ(f->pattern->GetMasterRelation(), nullptr);
    } else {
      f->detailData->Close();
      f->masterData->Close();
    }
    f.reset();
  }
}

}  // namespace detailkeynames_tests
