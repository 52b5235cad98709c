// Expanded details of a master while the master's filter hides and shows their records and records before
// them are deleted: each detail stays with its own master record and is freed with it.
#include <gtest/gtest.h>

#include "MasterDetailFixture.h"
#include "cx/data/cxDataStorage.h"

namespace {

class MasterDetailUnderFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    master = cxCreateDataController<TMasterController>(nullptr);
    name = master->AddColumn("Name", TcxWideStringValueType::Class());
    age = master->AddColumn("Age", TcxIntegerValueType::Class());
    Fill(master.get(), {{Variant(S("Anna")), Variant(30)},
                        {Variant(S("Boris")), Variant(45)},
                        {Variant(S("Clara")), Variant(25)},
                        {Variant(S("Dmitri")), Variant(50)}});
    TcxCustomDataRelation* relation = master->GetRelations()->Add(&detailView);
    pattern = cxCreateDataController<TTestController>(nullptr);
    pattern->AddColumn("Course", TcxWideStringValueType::Class());
    pattern->LinkToRelation(relation, true);
  }
  String MasterNameOf(TcxCustomDataController* ADetail) {
    return master->DisplayTexts(ADetail->GetMasterRecordIndex(), name);
  }
  // The pattern outlives the master, whose relation unlinks it.
  TObject detailView;
  std::unique_ptr<TTestController> pattern;
  std::unique_ptr<TMasterController> master;
  int name = 0, age = 0;
};

TEST_F(MasterDetailUnderFilter, DetailsKeepTheirMasterRecordThroughFilterAndDeletes) {
  master->ChangeDetailExpanding(2, true);  // Clara
  master->ChangeDetailExpanding(3, true);  // Dmitri
  TcxCustomDataController* clara = master->GetDetailDataController(2, 0);
  TcxCustomDataController* dmitri = master->GetDetailDataController(3, 0);
  ASSERT_NE(clara, nullptr);
  ASSERT_NE(dmitri, nullptr);

  FilterGreaterThan(master.get(), age, 28);  // Clara is hidden
  EXPECT_EQ(master->GetRowIndexByRecordIndex(2, false), -1);
  master->ChangeFocusedRecordIndex(0);
  master->DeleteFocused();  // Anna goes: every later record moves up by one
  EXPECT_EQ(MasterNameOf(clara), S("Clara"));
  EXPECT_EQ(MasterNameOf(dmitri), S("Dmitri"));
  EXPECT_EQ(master->GetDetailDataController(1, 0), clara);
  EXPECT_EQ(master->GetDetailDataController(2, 0), dmitri);

  master->Filter()->SetActive(false);
  EXPECT_TRUE(master->GetDetailExpanding(1));
  const int freedBefore = master->Freed;
  master->ChangeFocusedRecordIndex(2);
  master->DeleteFocused();  // Dmitri goes with his detail
  EXPECT_EQ(master->Freed, freedBefore + 1);
  EXPECT_EQ(MasterNameOf(clara), S("Clara"));
  master.reset();  // Clara's detail is freed with the master, under the sanitizers
}

}  // namespace
