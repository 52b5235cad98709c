// The grid's partial-load mode over a real dataset of 300 people.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/Field.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace {

// Checks which records a partially loading grid holds as its dataset moves, its view scrolls,
// everything is loaded or a record is inserted. The script numbers the people 1 to 300 without
// gaps, so a key doubles as a position. MakeGrid places the query on a record, binds a shown grid
// to it and stores both in the fixture, so it has to run before the key helpers. The tests then
// change the grid or the dataset, call Pump, and compare the rows' keys, the focused key and the
// dataset's current ID.
const char* const kCrowd = R"(
CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(40));
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO PEOPLE SELECT i, printf('P%03d', i) FROM n;
)";

class DxDBGridPartialTest : public DbGridTest {
 protected:
  void SetUp() override { OpenDatabase(kCrowd); }
  // The query is placed on StartId before the grid gets its data source, so the first load already
  // happens around that record. A StartId of 0 skips the search, as the test of an empty result
  // does.
  TdxDBGrid* MakeGrid(int StartId, const char* Sql = "SELECT * FROM PEOPLE ORDER BY ID", bool Partial = true) {
    people = Query(Sql);
    people->Open();
    if (StartId) people->Locate(u"ID", StartId, {});
    grid = new TdxDBGrid(NewShownForm());
    grid->SetParent(static_cast<TWinControl*>(grid->Owner()));
    grid->SetBounds(0, 0, 400, 300);
    grid->SetPartialLoad(Partial);
    grid->SetPartialLoadBufferCount(20);
    for (const char16_t* name : {u"ID", u"NAME"})
      grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid)->SetFieldName(name);
    grid->SetKeyField(u"ID");
    grid->SetDataSource(SourceOf(people));
    Pump();
    return grid;
  }
  int Key(int Row) const { return static_cast<TdxDBGridNode*>(grid->GetItem(Row))->KeyValue.AsInteger(); }
  int FocusedKey() const { return static_cast<TdxDBGridNode*>(grid->FocusedNode())->KeyValue.AsInteger(); }
  int CurrentId() const { return people->FieldByName(u"ID")->AsInteger(); }
  // Each node's key is one more than the previous one's: a contiguous stretch of the dataset.
  bool Contiguous() const {
    // Row 0 has no predecessor, so a grid of no rows or one row passes.
    for (int i = 1; i < grid->GetCount(); ++i)
      if (Key(i) != Key(i - 1) + 1) return false;
    return true;
  }
  TADOQuery* people = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(DxDBGridPartialTest, LoadsAStretchAroundTheCurrentRecord) {
  MakeGrid(150);
  ASSERT_TRUE(grid->IsPartialLoadMode());
  const int count = grid->GetCount();
  EXPECT_GT(count, 20);
  EXPECT_LT(count, 300);
  EXPECT_TRUE(Contiguous());
  EXPECT_LT(Key(0), 150);
  EXPECT_GT(Key(count - 1), 150);
  EXPECT_EQ(FocusedKey(), 150);
  EXPECT_EQ(CurrentId(), 150);
  // RecordIndex is a distance in records, 0 for the record that was current at the load.
  EXPECT_EQ(static_cast<TdxDBGridNode*>(grid->FocusedNode())->RecordIndex, 0);
  EXPECT_FALSE(grid->BofLoaded());
  EXPECT_FALSE(grid->EofLoaded());
}

TEST_F(DxDBGridPartialTest, ScrollingTowardsAnEndLoadsTheNextBlock) {
  MakeGrid(150);
  const int before = grid->GetCount();
  const int firstKey = Key(0), lastKey = Key(before - 1);
  // The third row from the end goes to the top, so the page runs into the edge of the loaded rows.
  grid->SetTopIndex(before - 3);
  Pump();
  EXPECT_GT(grid->GetCount(), before);
  EXPECT_EQ(Key(0), firstKey);  // nothing dropped at the far end
  EXPECT_GT(Key(grid->GetCount() - 1), lastKey);
  EXPECT_TRUE(Contiguous());
  EXPECT_EQ(CurrentId(), 150);
  const int grown = grid->GetCount();
  grid->SetTopIndex(0);
  Pump();
  EXPECT_LT(Key(0), firstKey);
  EXPECT_GT(grid->GetCount(), grown);
  EXPECT_TRUE(Contiguous());
  EXPECT_EQ(FocusedKey(), 150);
}

TEST_F(DxDBGridPartialTest, BofStopsFurtherBackwardLoads) {
  // Only two records stand before ID 3, so the first load already reaches the beginning.
  MakeGrid(3);
  EXPECT_EQ(Key(0), 1);
  EXPECT_TRUE(grid->BofLoaded());
  const int count = grid->GetCount();
  grid->SetTopIndex(0);
  Pump();
  EXPECT_EQ(grid->GetCount(), count);
  EXPECT_EQ(FocusedKey(), 3);
}

TEST_F(DxDBGridPartialTest, MovingTheDatasetBeyondTheStretchReloadsAroundIt) {
  MakeGrid(150);
  people->Locate(u"ID", 280, {});
  Pump();
  EXPECT_EQ(FocusedKey(), 280);
  EXPECT_TRUE(Contiguous());
  people->First();
  Pump();
  EXPECT_EQ(FocusedKey(), 1);
  EXPECT_EQ(Key(0), 1);
  EXPECT_TRUE(grid->BofLoaded());
  // Focusing a loaded row moves the dataset by its distance.
  grid->SetFocusedNode(grid->GetItem(5), 0, true);
  // Rows count from 0 and row 0 holds ID 1, so row 5 takes the dataset five records on, to ID 6.
  EXPECT_EQ(CurrentId(), 6);
  EXPECT_EQ(FocusedKey(), 6);
}

TEST_F(DxDBGridPartialTest, AnEmptyDatasetSetsBothEnds) {
  MakeGrid(0, "SELECT * FROM PEOPLE WHERE ID > 1000");
  EXPECT_EQ(grid->GetCount(), 0);
  EXPECT_TRUE(grid->BofLoaded());
  EXPECT_TRUE(grid->EofLoaded());
}

TEST_F(DxDBGridPartialTest, LoadingAllRecordsKeepsTheCurrentOneFocusedAndTheDistancesRight) {
  MakeGrid(150);
  ASSERT_LT(grid->GetCount(), 300);
  grid->LoadPartial(3, 0);
  Pump();
  ASSERT_EQ(grid->GetCount(), 300);
  EXPECT_TRUE(grid->BofLoaded());
  EXPECT_TRUE(grid->EofLoaded());
  EXPECT_TRUE(Contiguous());
  EXPECT_EQ(CurrentId(), 150);
  EXPECT_EQ(FocusedKey(), 150);
  // ID 1 stands 149 records before the current one: 1 - 150 = -149.
  EXPECT_EQ(static_cast<TdxDBGridNode*>(grid->GetItem(0))->RecordIndex, -149);
  // A distance move from the focused node still reaches the node's own record.
  grid->SetFocusedNode(grid->GetItem(10), 0, true);
  // Row 10 has the distance -139, and 150 - 139 gives ID 11.
  EXPECT_EQ(CurrentId(), 11);
}

// A record the program inserts from a button's click, beside the grid, in partial-load mode as in
// the dataset-window mode: the dataset takes the new record and posts it.
TEST_F(DxDBGridPartialTest, AProgramsInsertInsertsInEitherMode) {
  for (const bool partial : {true, false}) {
    SCOPED_TRACE(partial ? "partial" : "window");
    MakeGrid(150, "SELECT * FROM PEOPLE ORDER BY ID", partial);
    ASSERT_EQ(grid->IsPartialLoadMode(), partial);
    auto* form = static_cast<TForm*>(grid->Owner());
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetBounds(0, 310, 80, 24);
    // Starts inactive, so a click that never reaches the handler fails the dsInsert check.
    TDataSetState afterInsert = dsInactive;
    const String name = partial ? u"New in partial" : u"New in window";
    button->OnClick = [&](TObject*) {
      people->Insert();
      afterInsert = people->State();
      people->FieldByName(u"NAME")->SetAsString(name);
    };
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, button->ClientToScreen(POINT{40, 12}));
    Pump();
    EXPECT_EQ(afterInsert, dsInsert);
    // Checked again after Pump: the grid's handling of the click and the new record must not end
    // the insertion.
    ASSERT_EQ(people->State(), dsInsert);
    // The new record's row, without a key yet, is the focused one.
    ASSERT_NE(grid->FocusedNode(), nullptr);
    EXPECT_TRUE(VarIsNull(static_cast<TdxDBGridNode*>(grid->FocusedNode())->KeyValue));
    people->Post();
    Pump();
    // A new query reads the table itself, so it counts stored records and not what the open
    // dataset holds.
    TADOQuery* stored = Query("SELECT COUNT(*) AS N FROM PEOPLE WHERE ID > 300");
    stored->Open();
    // Both passes share one database: the first leaves its record behind, so the second finds two.
    EXPECT_EQ(stored->FieldByName(u"N")->AsInteger(), partial ? 1 : 2);
  }
}

}  // namespace
