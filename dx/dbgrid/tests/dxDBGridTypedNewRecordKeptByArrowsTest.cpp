// A new record the user typed into and confirmed with Enter is kept when the arrows leave it: only
// a record nobody touched is given up, in every loading mode.
#include <string>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/Field.h"
#include "platform/win/Input.h"

namespace {

// Each test runs once per loading mode, on a grid over a two-record table whose dataset stands on
// the last record. The keys go in as simulated input, each followed by a Pump so that its effects
// are done before the next one. The outcome is read in two places: the dataset's state, and a
// separate count of the table.
class DxDBGridTypedNewRecordKeptByArrowsTest : public DbGridTest,
                                              public ::testing::WithParamInterface<TdxDBGridOptionsDB> {
 protected:
  void SetUp() override {
    OpenDatabase("CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20)); INSERT INTO T VALUES (1,'a'),(2,'b');");
    records = Query("SELECT * FROM T ORDER BY ID");
    records->Open();
    grid = NewBoundGrid(records, {u"NAME"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      // The empty set among the parameters adds nothing, so that run keeps the options the grid
      // already has.
      g->SetOptionsDB(g->OptionsDB() + GetParam());
    });
    grid->SetFocus();
    Pump();
    records->Last();
    Pump();
  }
  static void Press(UINT Key) {
    SimulateKeyPress(Key);
    Pump();
  }
  int StoredCount() {
    // A query of its own counts what the table holds; a record still being inserted in records is
    // not among them.
    auto* q = Query("SELECT COUNT(*) AS N FROM T");
    q->Open();
    return q->FieldByName(u"N")->AsInteger();
  }

  TADOQuery* records = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_P(DxDBGridTypedNewRecordKeptByArrowsTest, UpAfterEnterPostsTheTypedRecord) {
  Press(VK_INSERT);
  ASSERT_EQ(records->State(), dsInsert);
  SimulateText(u"new");
  Press(VK_RETURN);
  // The text has to be in the field before Up is pressed, so that a failure further down is about
  // leaving the record.
  ASSERT_EQ(records->FieldByName(u"NAME")->AsString(), u"new");
  Press(VK_UP);
  EXPECT_EQ(records->State(), dsBrowse);
  EXPECT_EQ(StoredCount(), 3);
}

// Values the dataset's OnNewRecord handler puts in are none of the user's: the record stays untouched.
TEST_P(DxDBGridTypedNewRecordKeptByArrowsTest, UpOnAnUntouchedNewRecordGivesItUp) {
  for (bool withDefaults : {false, true}) {
    SCOPED_TRACE(withDefaults ? "OnNewRecord gives a value" : "no OnNewRecord");
    if (withDefaults)
      records->OnNewRecord = [](TDataSet* DataSet) { DataSet->FieldByName(u"NAME")->SetAsString(u"default"); };
    Press(VK_INSERT);
    ASSERT_EQ(records->State(), dsInsert);
    Press(VK_ESCAPE);
    Press(VK_UP);
    EXPECT_EQ(records->State(), dsBrowse);
    EXPECT_EQ(StoredCount(), 2);
    // Back to the last record, where SetUp left the dataset, so that both passes start from the
    // same place.
    records->Last();
    Pump();
  }
  records->OnNewRecord = nullptr;
}

INSTANTIATE_TEST_SUITE_P(LoadingModes, DxDBGridTypedNewRecordKeptByArrowsTest,
                         ::testing::Values(TdxDBGridOptionsDB{edgoLoadAllRecords},
                                           TdxDBGridOptionsDB{edgoPartialLoad}, TdxDBGridOptionsDB{}),
                         [](const ::testing::TestParamInfo<TdxDBGridOptionsDB>& Info) {
                           // Googletest needs a different name for each parameter, and the empty
                           // set falls through to the last one.
                           if (Info.param.Contains(edgoLoadAllRecords)) return std::string("LoadAll");
                           if (Info.param.Contains(edgoPartialLoad)) return std::string("PartialLoad");
                           return std::string("DataSetWindow");
                         });

}  // namespace
