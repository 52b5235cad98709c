// A reload of a grouped grid with and without moving the current record to the first record of
// its collapsed group.
#include <string>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/win/Input.h"

namespace {

// Groups a five-record grid by DEP twice, first without edgoCollapsedReload and then with it, and
// compares where the dataset's current record ends up. SetUp binds the grid to q with all records
// loaded, and the test reads the outcome from q itself, not from the grid's focus.
class DBGridRecordsTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(R"(CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20), DEP INTEGER);
      INSERT INTO T VALUES (1, 'Dan', 10), (2, 'Clara', 20), (3, 'Boris', 10), (4, 'Ann', 20), (5, 'Eve', 20);)");
    q = Query("SELECT * FROM T ORDER BY ID");
    q->Open();
    grid = NewBoundGrid(q, {u"ID", u"NAME", u"DEP"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    });
    grid->SetFocus();
    Pump();
  }
  void TearDown() override {
    ResetInputState();
    DbGridTest::TearDown();
  }
  TdxDBTreeListColumn* Col(const char16_t* Name) { return grid->FindColumnByFieldName(Name); }

  TADOQuery* q = nullptr;
  TdxDBGrid* grid = nullptr;
};



TEST_F(DBGridRecordsTest, CollapsedReloadMovesTheCurrentRecordToItsCollapsedGroupsFirst) {
  for (bool collapsedReload : {false, true}) {
    SCOPED_TRACE(collapsedReload ? "with" : "without");
    grid->ClearGrouping();
    TdxDBGridOptionsBehavior b = grid->OptionsBehavior() - TdxDBGridOptionsBehavior{edgoCollapsedReload};
    if (collapsedReload) b.Include(edgoCollapsedReload);
    // The option has to be in place before the grouping below, since that is what triggers the
    // reload under test.
    grid->SetOptionsBehavior(b);
    Pump();
    // Record 5 is the last of its group (2, 4, 5), so staying put and moving to the first record
    // give different IDs.
    q->Locate(u"ID", Variant(5), {});
    Pump();
    // Grouping reloads: the groups are made anew, collapsed.
    ASSERT_TRUE(grid->AddGroupColumn(0, Col(u"DEP")));
    Pump();
    ASSERT_EQ(Tree(grid), "1(1,3),2(2,4,5)");
    EXPECT_EQ(q->FieldByName(u"ID")->AsInteger(), collapsedReload ? 2 : 5);
  }
}

}  // namespace
