// A load-all grid following single records its dataset read again or dropped: the other records'
// nodes stay as loaded, the changed record's node shows its new values, a dropped record's node
// goes, and the focus stays with the current record. What cannot be followed node by node reloads.
#include <functional>
#include <ostream>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/Field.h"

namespace {

// Runs a table of changes against a grid holding five people and checks its texts, its focus and
// whether its nodes survived. A case alters the table through AtServer, past the open dataset,
// then has the dataset catch up with RefreshRecord or DropRecord. The test puts the dataset on the
// case's current record, remembers the nodes and the count of nodes made, runs the change, pumps
// and compares. Cases that expect a new load leave kept empty and stop after the texts and the
// focus.
const char* const kPeopleWithState = R"(
CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(40), ACTIVE INTEGER);
INSERT INTO PEOPLE VALUES (1, 'Петров', 1), (2, 'Абаев', 1), (3, 'Сидоров', 1), (4, 'Иванова', 1), (5, 'Ершов', 1);
)";

class DxDBGridRecordChangesTest : public DbGridTest {
 public:
  // Public because the lambdas of the case table and MergeTwoIntoFour are not members of the
  // fixture.
  void AtServer(const char* Sql) { Execute(Sql); }

 protected:
  void SetUp() override {
    OpenDatabase(kPeopleWithState);
    people = Query("SELECT ID, NAME FROM PEOPLE WHERE ACTIVE = 1 ORDER BY ID");
    people->Open();
    grid = NewBoundGrid(people, {u"ID", u"NAME"}, [](TdxDBGrid* g) {
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->SetKeyField(u"ID");
    });
  }
  std::vector<TdxTreeListNode*> Nodes() const { return RootNodes(grid); }
  int FocusedKey() const { return FocusedNodeKey(grid); }

  TADOQuery* people = nullptr;
  TdxDBGrid* grid = nullptr;
};

struct TRecordChangeCase {
  const char* name;
  int current;
  std::function<void(DxDBGridRecordChangesTest&, TADOQuery*)> change;
  // The loaded nodes that stay, by their old places; empty: the grid loads again.
  std::vector<int> kept;
  const char* rows;
  // A key, like current, whereas kept holds places counted from 0.
  int focused;
};

// A merge of card 2 into card 4: 4 takes 2's name at the server, 2 is deleted.
void MergeTwoIntoFour(DxDBGridRecordChangesTest& T, TADOQuery* People, bool ControlsDisabled) {
  T.AtServer("update PEOPLE set NAME = 'Абаев-Иванова' where ID = 4");
  T.AtServer("delete from PEOPLE where ID = 2");
  // With controls disabled the grid learns of the three steps below together, once controls are
  // enabled again.
  if (ControlsDisabled) People->DisableControls();
  People->DropRecord(u"ID", Variant(2));
  People->RefreshRecord(u"ID", Variant(4));
  // Both merge cases start on record 2, which is now dropped, so the dataset has to be moved to 4,
  // the focus they expect.
  People->Locate(u"ID", Variant(4), {});
  if (ControlsDisabled) People->EnableControls();
}

const TRecordChangeCase kRecordChanges[] = {
    {"another record read again", 3,
     [](DxDBGridRecordChangesTest& T, TADOQuery* ds) {
       T.AtServer("update PEOPLE set NAME = 'Ершова' where ID = 5");
       ds->RefreshRecord(u"ID", Variant(5));
     },
     {0, 1, 2, 3, 4}, "Петров,Абаев,Сидоров,Иванова,Ершова", 3},
    {"the current record dropped", 3,
     [](DxDBGridRecordChangesTest& T, TADOQuery* ds) {
       // Dropping the current record makes the next one current: 3 goes, 4 takes the focus, and
       // old place 2 is missing from kept.
       T.AtServer("delete from PEOPLE where ID = 3");
       ds->DropRecord(u"ID", Variant(3));
     },
     {0, 1, 3, 4}, "Петров,Абаев,Иванова,Ершов", 4},
    {"a record the statement no longer selects", 1,
     [](DxDBGridRecordChangesTest& T, TADOQuery* ds) {
       // The record stays in the table, but reading it again finds nothing under ACTIVE = 1, so it
       // leaves the dataset and old place 4 goes.
       T.AtServer("update PEOPLE set ACTIVE = 0 where ID = 5");
       ds->RefreshRecord(u"ID", Variant(5));
     },
     {0, 1, 2, 3}, "Петров,Абаев,Сидоров,Иванова", 1},
    {"a merge, announced change by change", 2,
     [](DxDBGridRecordChangesTest& T, TADOQuery* ds) { MergeTwoIntoFour(T, ds, false); }, {0, 2, 3, 4},
     "Петров,Сидоров,Абаев-Иванова,Ершов", 4},
    {"a merge behind disabled controls", 2,
     [](DxDBGridRecordChangesTest& T, TADOQuery* ds) { MergeTwoIntoFour(T, ds, true); }, {0, 2, 3, 4},
     "Петров,Сидоров,Абаев-Иванова,Ершов", 4},
    {"a record that moves in a sorted dataset", 1,
     [](DxDBGridRecordChangesTest& T, TADOQuery* ds) {
       ds->SetSort(u"NAME");
       T.AtServer("update PEOPLE set NAME = 'Яковлев' where ID = 2");
       ds->RefreshRecord(u"ID", Variant(2));
     },
     {}, "Ершов,Иванова,Петров,Сидоров,Яковлев", 1},
    {"a post between the load and the refresh", 1,
     [](DxDBGridRecordChangesTest& T, TADOQuery* ds) {
       // The post changes record 1 and the refresh record 5 within one bracket, so following only
       // the refreshed record would leave the old name Петров on screen.
       ds->DisableControls();
       ds->Edit();
       ds->FieldByName(u"NAME")->SetAsString(S("Петрова"));
       ds->Post();
       T.AtServer("update PEOPLE set NAME = 'Ершова' where ID = 5");
       ds->RefreshRecord(u"ID", Variant(5));
       ds->EnableControls();
     },
     {}, "Петрова,Абаев,Сидоров,Иванова,Ершова", 1},
};

void PrintTo(const TRecordChangeCase& Case, std::ostream* Out) { *Out << Case.name; }

class DxDBGridRecordChange : public DxDBGridRecordChangesTest,
                             public ::testing::WithParamInterface<TRecordChangeCase> {};

TEST_P(DxDBGridRecordChange, RefillsOrFreesOnlyTheChangedRecordsNode) {
  const TRecordChangeCase& c = GetParam();
  ASSERT_TRUE(people->Locate(u"ID", Variant(c.current), {}));
  Pump();
  // These pointers are only compared later, never followed, since a dropped record's node may be
  // freed by then.
  const std::vector<TdxTreeListNode*> before = Nodes();
  const UInt64 made = grid->NodesMade();
  c.change(*this, people);
  Pump();
  EXPECT_EQ(Rows(grid, 1), c.rows);
  EXPECT_EQ(FocusedKey(), people->FieldByName(u"ID")->AsInteger());
  EXPECT_EQ(FocusedKey(), c.focused);
  if (c.kept.empty()) return;
  // New nodes may take the freed ones' memory: only the count of nodes made tells them apart.
  EXPECT_EQ(grid->NodesMade(), made) << "the grid loaded its records again";
  std::vector<TdxTreeListNode*> kept;
  // For the merges, {0, 2, 3, 4} picks the nodes of IDs 1, 3, 4 and 5; the comparison covers their
  // order too.
  for (int place : c.kept) kept.push_back(before[static_cast<size_t>(place)]);
  EXPECT_EQ(Nodes(), kept) << "the grid loaded its records again";
}

INSTANTIATE_TEST_SUITE_P(Table, DxDBGridRecordChange, ::testing::ValuesIn(kRecordChanges));

}  // namespace
