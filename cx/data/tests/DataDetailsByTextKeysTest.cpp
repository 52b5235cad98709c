// Dataset details keyed by texts beyond Latin (Cyrillic, emoji that differ only in their last code
// unit) and by keys of two fields named in another order in the detail: each clone reads exactly the
// rows of its master, and moving the detail dataset brings the right master.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/data/tests/DBControllerFixture.h"
#include "platform/rtl/FormatSettings.h"

namespace {

struct DobmLocale {
  TFormatSettings saved = FormatSettings();
  explicit DobmLocale(const char* name) { SetLocale(name); }
  ~DobmLocale() { SetFormatSettings(saved); }
};

void DobmDetailColumns(TTestDBController* AController) {
  AController->AddColumn("ID");
  AController->AddColumn("TITLE");
}

struct DobmLink : public TObject {
  std::unique_ptr<TTestDBController> Controller;
};

class DobmMaster : public TTestDBController {
 public:
  using TTestDBController::TTestDBController;
  ~DobmMaster() override { BeforeDestruction(); }
  TObject* CreateDetailLinkObject(TcxCustomDataRelation* ARelation, int ARecordIndex) override {
    auto* link = new DobmLink();
    auto clone = cxCreateDataController<TTestDBController>(nullptr);
    DobmDetailColumns(clone.get());
    clone->Assign(static_cast<TcxDBDataController*>(ARelation->DetailDataController));
    clone->SetMasterRelation(ARelation, ARecordIndex);
    link->Controller = std::move(clone);
    return link;
  }
  TcxCustomDataController* GetDetailDataControllerByLinkObject(TObject* ALinkObject) override {
    return ALinkObject ? static_cast<DobmLink*>(ALinkObject)->Controller.get() : nullptr;
  }
};

// Masters (NAME, CODE, NUM); details (ID, M_NUM, M_CODE, TITLE) in the order given, grouped by key.
struct DobmFixture {
  struct TMaster {
    const char* Name;
    const char* Code;
    int Num;
  };
  struct TDetail {
    int Id;
    int Num;
    const char* Code;
  };
  DobmFixture(const std::vector<TMaster>& AMasters, const std::vector<TDetail>& ADetails,
              const char16_t* AMasterNames, const char16_t* ADetailNames) {
    masterData = new TMemoryDataSet(&owner);
    masterData->AddFieldDef(u"NAME", ftWideString, 20);
    masterData->AddFieldDef(u"CODE", ftWideString, 20);
    masterData->AddFieldDef(u"NUM", ftInteger);
    for (const TMaster& m : AMasters) masterData->AddRow({S(m.Name), S(m.Code), m.Num});
    detailData = new TMemoryDataSet(&owner);
    detailData->AddFieldDef(u"ID", ftInteger);
    detailData->AddFieldDef(u"M_NUM", ftInteger);
    detailData->AddFieldDef(u"M_CODE", ftWideString, 20);
    detailData->AddFieldDef(u"TITLE", ftWideString, 20);
    for (const TDetail& d : ADetails) detailData->AddRow({d.Id, d.Num, S(d.Code), S(d.Code)});
    masterSource = new TDataSource(&owner);
    masterSource->SetDataSet(masterData);
    detailSource = new TDataSource(&owner);
    detailSource->SetDataSet(detailData);

    master = cxCreateDataController<DobmMaster>(nullptr);
    master->AddColumn("NAME");
    master->SetKeyFieldNames(u"NAME");
    master->SetDataSource(masterSource);
    pattern = cxCreateDataController<TTestDBController>(nullptr);
    DobmDetailColumns(pattern.get());
    pattern->SetKeyFieldNames(u"ID");
    pattern->SetDataSource(detailSource);
    pattern->SetMasterKeyFieldNames(AMasterNames);
    pattern->SetDetailKeyFieldNames(ADetailNames);
    relation = master->GetRelations()->Add(&level);
    pattern->LinkToRelation(relation, true);
    masterData->Open();
    detailData->Open();
  }
  ~DobmFixture() {
    master.reset();
    pattern.reset();
  }
  int MasterRecord(const char* AName) { return master->FindRecordIndexByKey(Variant(S(AName))); }
  TTestDBController* Clone(const char* AName) {
    return static_cast<TTestDBController*>(master->GetDetailDataController(MasterRecord(AName), 0));
  }
  TTestDBController* Expand(const char* AName) {
    master->ChangeDetailExpanding(MasterRecord(AName), true);
    return Clone(AName);
  }
  static std::vector<int> Ids(TcxCustomDataController* AController) {
    std::vector<int> result;
    for (int row = 0; row < AController->GetRowCount(); ++row) {
      int record = AController->GetRowRecordIndex(row);
      if (record >= 0) result.push_back(AController->Values(record, 0).AsInteger());
    }
    return result;
  }
  static int FocusedId(TcxCustomDataController* AController) {
    int record = AController->GetFocusedRecordIndex();
    return record < 0 ? -1 : AController->Values(record, 0).AsInteger();
  }
  String FocusedMasterName() {
    int record = master->GetFocusedRecordIndex();
    return record < 0 ? String() : master->Values(record, 0).AsString();
  }

  TComponent owner{nullptr};
  TMemoryDataSet* masterData;
  TMemoryDataSet* detailData;
  TDataSource* masterSource;
  TDataSource* detailSource;
  TObject level;
  std::unique_ptr<DobmMaster> master;
  std::unique_ptr<TTestDBController> pattern;
  TcxCustomDataRelation* relation = nullptr;
};

const std::vector<DobmFixture::TMaster> kDobmMasters = {
    {"m1", "Ёж", 1}, {"m2", "\U0001F600", 1}, {"m3", "\U0001F603", 1}, {"m4", "Яков", 1}, {"m5", "e\u0301", 1}};
const std::vector<DobmFixture::TDetail> kDobmDetails = {{1, 1, "Ёж"},         {2, 1, "Ёж"},   {3, 1, "\U0001F600"},
                                                        {4, 1, "\U0001F603"}, {5, 1, "\U0001F603"},
                                                        {6, 1, "Яков"},       {7, 1, "e"},    {8, 1, "e\u0301"}};

}  // namespace

TEST(DataDetailsByTextKeys, EachCloneReadsTheRowsOfItsOwnTextKey) {
  for (const char* locale : {"ru-RU", "en-US"}) {
    SCOPED_TRACE(locale);
    DobmLocale guard(locale);
    DobmFixture f(kDobmMasters, kDobmDetails, u"CODE", u"M_CODE");
    struct Expected {
      const char* master;
      std::vector<int> ids;
    };
    const Expected expected[] = {{"m1", {1, 2}}, {"m2", {3}}, {"m3", {4, 5}}, {"m4", {6}}, {"m5", {8}}};
    // Expanded in an order unlike the dataset's, so that each clone positions the dataset itself.
    for (int i : {2, 0, 4, 1, 3}) {
      SCOPED_TRACE(expected[i].master);
      TTestDBController* clone = f.Expand(expected[i].master);
      ASSERT_NE(clone, nullptr);
      EXPECT_EQ(DobmFixture::Ids(clone), expected[i].ids);
    }
    // Each clone kept its rows while the others read theirs.
    for (const Expected& e : expected) EXPECT_EQ(DobmFixture::Ids(f.Clone(e.master)), e.ids) << e.master;
  }
}

TEST(DataDetailsByTextKeys, KeysOfTwoFieldsMatchByPositionNotByName) {
  const std::vector<DobmFixture::TMaster> masters = {{"a1", "А", 1}, {"a2", "А", 2}, {"b1", "Б", 1}, {"b2", "Б", 2}};
  const std::vector<DobmFixture::TDetail> details = {{1, 1, "А"}, {2, 1, "А"}, {3, 2, "А"}, {4, 1, "Б"}};
  DobmFixture f(masters, details, u"CODE;NUM", u"M_CODE;M_NUM");
  EXPECT_EQ(DobmFixture::Ids(f.Expand("a2")), (std::vector<int>{3}));
  EXPECT_EQ(DobmFixture::Ids(f.Expand("a1")), (std::vector<int>{1, 2}));
  EXPECT_EQ(DobmFixture::Ids(f.Expand("b2")), (std::vector<int>{}));
  EXPECT_EQ(DobmFixture::Ids(f.Expand("b1")), (std::vector<int>{4}));

  // The same key named the other way round in both lists reads the same rows.
  DobmFixture g(masters, details, u"NUM;CODE", u"M_NUM;M_CODE");
  EXPECT_EQ(DobmFixture::Ids(g.Expand("a1")), (std::vector<int>{1, 2}));
  EXPECT_EQ(DobmFixture::Ids(g.Expand("b1")), (std::vector<int>{4}));
  EXPECT_EQ(DobmFixture::Ids(g.Expand("a2")), (std::vector<int>{3}));
}

TEST(DataDetailsByTextKeys, MovingTheDetailDataSetBringsTheMasterOfAnEmojiKey) {
  DobmFixture f(kDobmMasters, kDobmDetails, u"CODE", u"M_CODE");
  f.master->ChangeFocusedRecordIndex(f.MasterRecord("m2"));
  TTestDBController* first = f.Expand("m2");
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(DobmFixture::Ids(first), (std::vector<int>{3}));

  ASSERT_TRUE(f.detailData->Locate(u"ID", Variant(5), {}));

  EXPECT_EQ(f.masterData->FieldByName(u"NAME")->AsString(), u"m3");
  EXPECT_EQ(f.FocusedMasterName(), u"m3");
  EXPECT_TRUE(f.master->GetDetailExpanding(f.MasterRecord("m3")));
  TTestDBController* clone = f.Clone("m3");
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(DobmFixture::Ids(clone), (std::vector<int>{4, 5}));
  EXPECT_EQ(DobmFixture::FocusedId(clone), 5);

  // A base letter without its combining mark is another key: no master has it, the master stays.
  ASSERT_TRUE(f.detailData->Locate(u"ID", Variant(8), {}));
  EXPECT_EQ(f.FocusedMasterName(), u"m5");
  ASSERT_TRUE(f.detailData->Locate(u"ID", Variant(7), {}));
  EXPECT_EQ(f.FocusedMasterName(), u"m5");
  EXPECT_EQ(DobmFixture::Ids(f.Clone("m5")), (std::vector<int>{8}));
}

// One table of people whose detail is the same table by the boss's key (a master as its own detail):
// the detail reads its rows from the master's own dataset, also after a move of that dataset, and
// the controllers are freed in either order.
TEST(DataDetailsByTextKeys, ATableThatIsItsOwnDetailReadsEachBossesPeople) {
  for (int patternFirst = 0; patternFirst < 2; ++patternFirst) {
    SCOPED_TRACE(patternFirst ? "pattern freed first" : "master freed first");
    TComponent owner{nullptr};
    auto* data = new TMemoryDataSet(&owner);
    data->AddFieldDef(u"ID", ftInteger);
    data->AddFieldDef(u"TITLE", ftWideString, 20);
    data->AddFieldDef(u"BOSS", ftWideString, 20);
    data->AddFieldDef(u"NAME", ftWideString, 20);
    // Ordered by the boss's key; the bosses' keys are their names.
    data->AddRow({1, S("Глава"), S(""), S("Анна")});
    data->AddRow({2, S("a"), S("Анна"), S("Ёж")});
    data->AddRow({3, S("b"), S("Анна"), S("\U0001F600")});
    data->AddRow({4, S("c"), S("Ёж"), S("Яна")});
    auto* source = new TDataSource(&owner);
    source->SetDataSet(data);
    auto master = cxCreateDataController<DobmMaster>(nullptr);
    DobmDetailColumns(master.get());
    master->SetKeyFieldNames(u"ID");
    master->SetDataSource(source);
    auto pattern = cxCreateDataController<TTestDBController>(nullptr);
    DobmDetailColumns(pattern.get());
    pattern->SetKeyFieldNames(u"ID");
    pattern->SetDataSource(source);
    pattern->SetMasterKeyFieldNames(u"NAME");
    pattern->SetDetailKeyFieldNames(u"BOSS");
    TObject level;
    pattern->LinkToRelation(master->GetRelations()->Add(&level), true);
    data->Open();
    ASSERT_EQ(master->GetRowCount(), 4);

    const int anna = master->FindRecordIndexByKey(Variant(1));
    const int yozh = master->FindRecordIndexByKey(Variant(2));
    master->ChangeFocusedRecordIndex(anna);
    master->ChangeDetailExpanding(anna, true);
    master->ChangeDetailExpanding(yozh, true);
    auto* annas = master->GetDetailDataController(anna, 0);
    auto* yozhs = master->GetDetailDataController(yozh, 0);
    ASSERT_NE(annas, nullptr);
    ASSERT_NE(yozhs, nullptr);
    EXPECT_EQ(DobmFixture::Ids(annas), (std::vector<int>{2, 3}));
    EXPECT_EQ(DobmFixture::Ids(yozhs), (std::vector<int>{4}));
    EXPECT_EQ(master->GetRowCount(), 4);

    // The move reloads the master (the dataset is its own): its clones are made anew and read the
    // same rows. (Which row each focuses is left open: one dataset cannot stand on both.)
    ASSERT_TRUE(data->Locate(u"ID", Variant(3), {}));
    const int annaAgain = master->FindRecordIndexByKey(Variant(1));
    ASSERT_TRUE(master->GetDetailExpanding(annaAgain));
    annas = master->GetDetailDataController(annaAgain, 0);
    ASSERT_NE(annas, nullptr);
    EXPECT_EQ(DobmFixture::Ids(annas), (std::vector<int>{2, 3}));

    if (patternFirst) pattern.reset();
    master.reset();
    pattern.reset();
  }
}
