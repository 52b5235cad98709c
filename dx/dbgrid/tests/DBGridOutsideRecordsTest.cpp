// Records and their rows: sort marks across behaviour changes, a row's record deleted while
// another row is focused, and a reload that moves the current record into its collapsed group.
#include <string>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/win/Input.h"

namespace {

// Runs a five-record table through a bound grid and checks that rows and records agree after sort
// options change, a row deletes its record, or grouping reloads the grid. SetUp opens q ordered by
// ID and binds the grid with ID as key and all records loaded; the tests act on the grid or on q
// and call Pump before they read the outcome. Ids runs a query of its own, so it tells what the
// table stores, while Rows and Tree tell what the grid holds.
class DBGridOutsideRecordsTest : public DbGridTest {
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
  std::string Ids() {
    TADOQuery* c = Query("SELECT ID FROM T ORDER BY ID");
    c->Open();
    std::string s;
    for (; !c->Eof(); c->Next()) s += (s.empty() ? "" : ",") + std::to_string(c->FieldByName(u"ID")->AsInteger());
    return s;
  }
  TdxDBTreeListColumn* Col(const char16_t* Name) { return grid->FindColumnByFieldName(Name); }

  TADOQuery* q = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(DBGridOutsideRecordsTest, SortMarksGoOnlyWhenAutoSortOrMultiSortChanges) {
  struct Case {
    const char* Name;
    TdxDBGridOptionBehavior Option;
    bool Clears;
  };
  for (Case c : {Case{"AutoSort", edgoAutoSort, true}, Case{"MultiSort", edgoMultiSort, true},
                 Case{"Tabs", edgoTabs, false}, Case{"CaseInsensitive", edgoCaseInsensitive, false}}) {
    SCOPED_TRACE(c.Name);
    // The AutoSort round ends with that option off, so it is put back at the start of each round.
    grid->SetOptionsBehavior(grid->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoAutoSort});
    Col(u"NAME")->SetSorted(csUp);
    Pump();
    // By name the order is Ann 4, Boris 3, Clara 2, Dan 1, Eve 5.
    ASSERT_EQ(Rows(grid, 0), "4,3,2,1,5");
    TdxDBGridOptionsBehavior toggled = grid->OptionsBehavior();
    if (toggled.Contains(c.Option)) {
      toggled.Exclude(c.Option);
    } else {
      toggled.Include(c.Option);
    }
    grid->SetOptionsBehavior(toggled);
    Pump();
    EXPECT_EQ(Col(u"NAME")->Sorted() == csNone, c.Clears);
    Col(u"NAME")->SetSorted(csNone);
    Pump();
  }
}

TEST_F(DBGridOutsideRecordsTest, ARowsRecordIsDeletedEvenWhenAnotherRowIsFocused) {
  auto roots = RootNodes(grid);
  ASSERT_EQ(roots.size(), 5u);
  ASSERT_EQ(FocusedNodeKey(grid), 1);
  // Focus is on ID 1 and the third row holds ID 3, so a delete that went by the focused row would
  // leave "2,3,4,5" instead.
  GridNode(roots[2])->DeleteRecord();
  Pump();
  EXPECT_EQ(Ids(), "1,2,4,5");
  EXPECT_EQ(Rows(grid, 0), "1,2,4,5");
  // A group row deletes nothing.
  ASSERT_TRUE(grid->AddGroupColumn(0, Col(u"DEP")));
  Pump();
  auto groups = RootNodes(grid);
  ASSERT_TRUE(groups[0]->HasChildren());
  GridNode(groups[0])->DeleteRecord();
  Pump();
  EXPECT_EQ(Ids(), "1,2,4,5");
}

TEST_F(DBGridOutsideRecordsTest, CollapsedReloadMovesTheCurrentRecordToItsCollapsedGroupsFirst) {
  for (bool collapsedReload : {false, true}) {
    SCOPED_TRACE(collapsedReload ? "with" : "without");
    // The first pass leaves the grid grouped; without this the second AddGroupColumn would not
    // build the groups from a flat grid.
    grid->ClearGrouping();
    TdxDBGridOptionsBehavior b = grid->OptionsBehavior() - TdxDBGridOptionsBehavior{edgoCollapsedReload};
    if (collapsedReload) b.Include(edgoCollapsedReload);
    grid->SetOptionsBehavior(b);
    Pump();
    q->Locate(u"ID", Variant(5), {});
    Pump();
    // Grouping reloads: the groups are made anew, collapsed.
    ASSERT_TRUE(grid->AddGroupColumn(0, Col(u"DEP")));
    Pump();
    ASSERT_EQ(Tree(grid), "1(1,3),2(2,4,5)");
    // Record 5 is the last of DEP 20, which holds 2, 4 and 5, so a move to the group's first
    // record shows as 2.
    EXPECT_EQ(q->FieldByName(u"ID")->AsInteger(), collapsedReload ? 2 : 5);
  }
}

}  // namespace
