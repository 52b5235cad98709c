// A load-all grid answering its dataset's change announcements: cursor moves announced as changes
// of the whole dataset keep the loaded nodes and only move the focus; changes of the records,
// their order or their values load the nodes again.
#include <functional>
#include <ostream>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/Field.h"

namespace {

// Every test changes the dataset, pumps messages and asks whether the grid read its records again
// or kept its nodes. The evidence is the walks counter, raised by the grid's OnClearNodeData
// event, backed in the table-driven test by the count of nodes made and the node pointers
// themselves. The shown rows and the focused key are then compared with what the dataset should
// give. SetUp zeroes the counter after binding, so only what the test itself does is counted.
const char* const kPeople = R"(
CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(40), AGE INTEGER, NOTE NVARCHAR(200));
INSERT INTO PEOPLE VALUES (1, 'Петров', 30, 'p'), (2, 'Абаев', 41, 'a'), (3, 'Сидоров', NULL, 's'),
  (4, 'Иванова', 25, 'i'), (5, 'Ершов', 52, 'e');
)";
const char* const kAllRows = "Петров,Абаев,Сидоров,Иванова,Ершов";

class DxDBGridDataSetChangeTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(kPeople);
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
    grid = NewBoundGrid(people, {u"ID", u"NAME", u"AGE"}, [this](TdxDBGrid* g) {
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->SetKeyField(u"ID");
      // Clearing the node data is part of loading again, which makes this event the sign of a
      // walk.
      g->OnClearNodeData = [this](TObject*) { ++walks; };
    });
    // Drops whatever the first load counted.
    walks = 0;
  }
  std::vector<TdxTreeListNode*> Nodes() const { return RootNodes(grid); }
  int FocusedKey() const { return FocusedNodeKey(grid); }
  int CurrentId() const { return people->FieldByName(u"ID")->AsInteger(); }

  TADOQuery* people = nullptr;
  TdxDBGrid* grid = nullptr;
  int walks = 0;
};

// One operation on the dataset, whether it must cause a walk, and the NAME texts expected
// afterwards in row order.
struct TChangeCase {
  const char* name;
  std::function<void(TADOQuery*)> run;
  bool walks;
  const char* rows;
};

// Leaves the dataset in edit mode with the change pending; the caller decides between Post and
// Cancel.
void Rename(TADOQuery* ds, const char* name) {
  ds->Locate(u"ID", 2, {});
  ds->Edit();
  ds->FieldByName(u"NAME")->SetAsString(S(name));
}

// The first five cases only move the cursor. The rest expect a walk even when the rows come out
// the same, as after a cancelled edit or a refresh. In the order by AGE the record with NULL comes
// first, ahead of 25, 30, 41 and 52.
const TChangeCase kChanges[] = {
    {"Locate by key", [](TADOQuery* ds) { ds->Locate(u"ID", 4, {}); }, false, kAllRows},
    {"Locate by a name prefix, ignoring case",
     [](TADOQuery* ds) { ds->Locate(u"NAME", Variant(S("сИд")), {loCaseInsensitive, loPartialKey}); }, false,
     kAllRows},
    {"GotoBookmark",
     [](TADOQuery* ds) {
       ds->Locate(u"ID", 5, {});
       const TBookmark b = ds->GetBookmark();
       // Moves away from record 5, so that going back to the bookmark is a real move.
       ds->First();
       ds->GotoBookmark(b);
     },
     false, kAllRows},
    {"Resync", [](TADOQuery* ds) { ds->Last(), ds->Resync({rmExact, rmCenter}); }, false, kAllRows},
    {"Moves with controls disabled",
     [](TADOQuery* ds) {
       // The two moves reach the grid together when the controls are enabled, with the cursor on
       // record 4.
       ds->DisableControls();
       ds->Last();
       ds->Prior();
       ds->EnableControls();
     },
     false, kAllRows},
    {"Post an edit",
     [](TADOQuery* ds) {
       Rename(ds, "Ааронов");
       ds->Post();
     },
     true, "Петров,Ааронов,Сидоров,Иванова,Ершов"},
    {"Cancel an edit",
     [](TADOQuery* ds) {
       Rename(ds, "Ааронов");
       ds->Cancel();
     },
     true, kAllRows},
    {"Delete",
     [](TADOQuery* ds) {
       ds->Locate(u"ID", 3, {});
       ds->Delete();
     },
     true, "Петров,Абаев,Иванова,Ершов"},
    {"Append and post", [](TADOQuery* ds) { ds->AppendRecord({Unassigned(), Variant(S("Жуков")), 33}); }, true,
     "Петров,Абаев,Сидоров,Иванова,Ершов,Жуков"},
    {"Insert and cancel",
     [](TADOQuery* ds) {
       ds->Insert();
       ds->Cancel();
     },
     true, kAllRows},
    {"Sort", [](TADOQuery* ds) { ds->SetSort(u"NAME DESC"); }, true, "Сидоров,Петров,Иванова,Ершов,Абаев"},
    {"Index fields", [](TADOQuery* ds) { ds->SetIndexFieldNames(u"AGE;NAME"); }, true,
     "Сидоров,Иванова,Петров,Абаев,Ершов"},
    {"Filter",
     [](TADOQuery* ds) {
       // Ages 30, 41 and 52 pass; 25 does not, and neither does NULL, which satisfies no
       // comparison.
       ds->SetFilter(u"AGE > 26");
       ds->SetFiltered(true);
     },
     true, "Петров,Абаев,Ершов"},
    {"Refresh", [](TADOQuery* ds) { ds->Refresh(); }, true, kAllRows},
    {"Requery", [](TADOQuery* ds) { ds->Requery(); }, true, kAllRows},
    {"Close and open", [](TADOQuery* ds) { ds->Close(), ds->Open(); }, true, kAllRows},
};

// Makes GoogleTest show a failing case by its name instead of its raw bytes.
void PrintTo(const TChangeCase& Case, std::ostream* Out) { *Out << Case.name; }

class DxDBGridDataSetOperation : public DxDBGridDataSetChangeTest,
                                 public ::testing::WithParamInterface<TChangeCase> {};

TEST_P(DxDBGridDataSetOperation, WalksTheRecordsOnlyWhenTheContentChanged) {
  const TChangeCase& c = GetParam();
  const std::vector<TdxTreeListNode*> before = Nodes();
  // Taken before the operation, as the counter also covers the nodes made by the first load.
  const UInt64 made = grid->NodesMade();
  c.run(people);
  Pump();
  // Only whether a walk happened is compared, so an operation that causes several still passes.
  EXPECT_EQ(walks > 0, c.walks);
  if (!c.walks) {
    // New nodes may take the freed ones' memory: only the count of nodes made tells them apart.
    EXPECT_EQ(grid->NodesMade(), made) << "the loaded nodes were replaced";
    EXPECT_EQ(Nodes(), before) << "the loaded nodes were replaced";
  }
  EXPECT_EQ(Rows(grid, 1), c.rows);
  // Compared with the dataset's own current record, so it also holds where the operation itself
  // moves the cursor, as a delete or an append does.
  EXPECT_EQ(FocusedKey(), CurrentId()) << "the focus did not follow the current record";
}

INSTANTIATE_TEST_SUITE_P(Table, DxDBGridDataSetOperation, ::testing::ValuesIn(kChanges));

TEST_F(DxDBGridDataSetChangeTest, TheFocusFollowsEachLocatedRecordAndSelectionStays) {
  grid->SetOptionsBehavior(grid->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
  grid->ClearSelection();
  // Item 1 is record 2, which is not among the records located below, so the focus has to leave
  // the selected row.
  grid->SetFocusedNode(grid->GetItem(1), 0, true);
  grid->SetNodeSelected(grid->GetItem(1), true);
  for (int id : {5, 1, 3}) {
    people->Locate(u"ID", id, {});
    Pump();
    EXPECT_EQ(FocusedKey(), id);
  }
  EXPECT_EQ(walks, 0);
  ASSERT_EQ(grid->GetSelectedCount(), 1);
  // The selection is held by node, so it could not outlast a reload that replaced the nodes.
  EXPECT_EQ(grid->GetSelectedNode(0), grid->GetItem(1));
}

// The walk also reads the grid's own inputs: a column bound to another field since the load
// must not leave the old field's texts in place.
TEST_F(DxDBGridDataSetChangeTest, AColumnBoundElsewhereSinceTheLoadWalksAgain) {
  // AGE gives way to NOTE, a field no column showed at the load, so its texts can come only from
  // reading the records again.
  grid->Columns(2)->SetFieldName(u"NOTE");
  // A Locate by itself keeps the nodes, as the table above shows; the changed binding is what
  // makes the difference.
  people->Locate(u"ID", 3, {});
  Pump();
  EXPECT_EQ(walks, 1);
  EXPECT_EQ(Rows(grid, 2), "p,a,s,i,e");
  EXPECT_EQ(FocusedKey(), 3);
}

// A change of the content made while the grid's reload is held back (controls disabled) still
// walks once the controls are enabled, although the cursor ends where it started.
TEST_F(DxDBGridDataSetChangeTest, AContentChangeBehindDisabledControlsIsNotMissed) {
  // Marks record 1, where the cursor stands after opening.
  const TBookmark b = people->GetBookmark();
  people->DisableControls();
  people->SetSort(u"NAME");
  // Puts the cursor back on record 1, so its position alone gives no hint that the order has
  // changed.
  people->GotoBookmark(b);
  people->EnableControls();
  Pump();
  // Exactly one: the sort and the move held back together must not each cause a walk.
  EXPECT_EQ(walks, 1);
  EXPECT_EQ(Rows(grid, 1), "Абаев,Ершов,Иванова,Петров,Сидоров");
  EXPECT_EQ(FocusedKey(), 1);
}

}  // namespace
