// A load-all grid over a dataset sorted again: the nodes it holds are rearranged into the new
// order, and the grid then shows what a reload would: the same rows, texts, focus, top row and
// footer. Whatever may have changed the records themselves still reloads them.
#include <functional>
#include <ostream>
#include <string>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/classes/StringList.h"
#include "platform/data/Field.h"

namespace {

class DxDBGridReorderTest : public DbGridTest {
 protected:
  void SetUp() override {
    std::string script =
        "CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(40), AGE INTEGER, BORN DATE);"
        "INSERT INTO PEOPLE VALUES ";
    // Forty people, more than a page, with equal names and ages among them.
    const char* const names[] = {"Петров", "Абаев", "Сидоров", "Иванова", "Ершов", "Жуков", "Ёлкин"};
    for (int id = 1; id <= 40; ++id) {
      script += (id > 1 ? "," : "") + std::string("(") + std::to_string(IdOf(id)) + ",'" + names[id * 5 % 7] +
                "'," + (id % 9 == 0 ? "NULL" : std::to_string(20 + id * 7 % 31)) + ",'19" +
                std::to_string(50 + id) + "-0" + std::to_string(1 + id % 9) + "-1" + std::to_string(id % 10) +
                "')";
    }
    OpenDatabase((script + ";").c_str());
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
    grid = NewBoundGrid(people, {u"ID", u"NAME", u"AGE", u"BORN"}, [](TdxDBGrid* g) {
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->SetKeyField(u"ID");
      g->Columns(2)->SetSummaryFooterType(cstSum);
    });
  }

  virtual int IdOf(int Number) const { return Number; }

  // Everything a user sees of the grid's state, and what the program reads from its nodes.
  std::string Shown() const {
    auto key = [](TdxTreeListNode* n) {
      return n ? std::to_string(static_cast<TdxDBGridNode*>(n)->KeyValue.AsInteger()) : std::string("-");
    };
    std::string indexes;
    for (int i = 0; i < grid->GetCount(); ++i)
      indexes += std::to_string(static_cast<TdxDBGridNode*>(grid->GetItem(i))->RecordIndex) + " ";
    return "ids " + Rows(grid, 0) + "\nnames " + Rows(grid, 1) + "\nages " + Rows(grid, 2) + "\nborn " +
           Rows(grid, 3) + "\nfocus " + key(grid->FocusedNode()) + " top " + key(grid->TopVisibleNode()) +
           "\nindexes " + indexes + "\nfooter " + std::to_string(grid->Columns(2)->FooterValue());
  }
  // Nodes the grid made since Mark(). A reload makes its rows anew, perhaps in the freed rows'
  // memory, so addresses cannot tell kept rows from new ones; the count of nodes made can.
  void Mark() { marked = grid->NodesMade(); }
  UInt64 MadeSinceMark() const { return grid->NodesMade() - marked; }
  // Group rows shown, at any level.
  UInt64 GroupRowCount() const {
    UInt64 count = 0;
    grid->FindNodeInTreeOrder([&](TdxTreeListNode* Node) {
      count += Node->HasChildren() ? 1 : 0;
      return false;
    });
    return count;
  }
  // The state a full reload of the dataset as it stands gives.
  std::string ShownAfterReload() {
    grid->ReloadGrid();
    Pump();
    return Shown();
  }
  // Every row in tree order: a group row as "value +|- key@index (summary)", a record row as key@index;
  // then the focus and the footer. (The top row is not compared: a reload keeping the grouping restores
  // the expanded states after it made the focused row visible, so its page can start lower.)
  std::string Tree() const {
    std::string s;
    auto key = [](TdxTreeListNode* n) {
      return n ? std::to_string(static_cast<TdxDBGridNode*>(n)->KeyValue.AsInteger()) : std::string("-");
    };
    grid->FindNodeInTreeOrder([&](TdxTreeListNode* Node) {
      auto* n = static_cast<TdxDBGridNode*>(Node);
      s += std::string(2 * static_cast<size_t>(Node->GetLevel()), ' ');
      if (grid->IsGroupNode(Node))
        s += StringToUtf8(VarToStr(n->Group().Value)) + (Node->Expanded() ? " + " : " - ") + key(Node) + "@" +
             std::to_string(n->RecordIndex) + " (" + std::to_string(grid->GetSummaryValueAsFloat(n)) + ")\n";
      else
        s += key(Node) + "@" + std::to_string(n->RecordIndex) + "\n";
      return false;
    });
    return s + "focus " + key(grid->FocusedNode()) + " footer " +
           std::to_string(grid->Columns(2)->FooterValue());
  }
  // The record rows (every node without children) in tree order.
  std::vector<TdxTreeListNode*> RecordRows() const {
    std::vector<TdxTreeListNode*> rows;
    grid->FindNodeInTreeOrder([&](TdxTreeListNode* Node) {
      if (!Node->HasChildren()) rows.push_back(Node);
      return false;
    });
    return rows;
  }
  // Tree() with the rows' texts; ungrouped, Shown() too (a reload keeping the grouping may leave the
  // top row lower, see Tree()).
  std::string Seen() const {
    return Tree() + "\nrows " + Rows(grid, 0) + (grid->GroupCount() ? "" : "\n" + Shown());
  }

  TADOQuery* people = nullptr;
  TdxDBGrid* grid = nullptr;
  UInt64 marked = 0;
};

struct TReorderCase {
  const char* name;
  std::function<void(TADOQuery*)> run;
  bool rearranged;  // the loaded nodes kept, only in another order
};

void SortKeepingTheRecord(TADOQuery* ds, const char16_t* Sort) {
  // As the people list's header click: bookmark, sort, back, under one disabled-controls bracket.
  ds->DisableControls();
  const TBookmark b = ds->GetBookmark();
  ds->SetSort(Sort);
  ds->GotoBookmark(b);
  ds->EnableControls();
}

const TReorderCase kCases[] = {
    {"sort by name", [](TADOQuery* ds) { ds->SetSort(u"NAME"); }, true},
    {"sort by two columns, one descending", [](TADOQuery* ds) { ds->SetSort(u"AGE DESC , NAME ASC "); },
     true},
    {"sort from a record deep in the list back to it",
     [](TADOQuery* ds) {
       ds->Locate(u"ID", 33, {});
       SortKeepingTheRecord(ds, u"BORN DESC");
     },
     true},
    {"sort from the last record", [](TADOQuery* ds) { ds->Last(), SortKeepingTheRecord(ds, u"NAME DESC"); },
     true},
    {"index fields", [](TADOQuery* ds) { ds->SetIndexFieldNames(u"AGE;NAME"); }, true},
    {"a filter keeping fewer records",
     [](TADOQuery* ds) {
       ds->SetFilter(u"AGE > 30");
       ds->SetFiltered(true);
     },
     false},
    {"a value changed, then a sort",
     [](TADOQuery* ds) {
       ds->Locate(u"ID", 7, {});
       ds->Edit();
       ds->FieldByName(u"AGE")->SetAsInteger(99);
       ds->Post();
       ds->SetSort(u"AGE");
     },
     false},
    {"a record deleted, then a sort",
     [](TADOQuery* ds) {
       ds->Locate(u"ID", 12, {});
       ds->Delete();
       ds->SetSort(u"NAME");
     },
     false},
};

void PrintTo(const TReorderCase& Case, std::ostream* Out) { *Out << Case.name; }

class DxDBGridReorder : public DxDBGridReorderTest, public ::testing::WithParamInterface<TReorderCase> {};

TEST_P(DxDBGridReorder, ShowsWhatAReloadShows) {
  const TReorderCase& c = GetParam();
  grid->SetFocusedNode(grid->GetItem(20), 0, true);
  Pump();
  Mark();
  c.run(people);
  Pump();
  EXPECT_EQ(MadeSinceMark() == 0, c.rearranged);
  const std::string shown = Shown();
  EXPECT_EQ(shown, ShownAfterReload());
  EXPECT_EQ(static_cast<TdxDBGridNode*>(grid->FocusedNode())->KeyValue.AsInteger(),
            people->FieldByName(u"ID")->AsInteger());
}

INSTANTIATE_TEST_SUITE_P(Table, DxDBGridReorder, ::testing::ValuesIn(kCases));

// What a reload does besides filling nodes must still happen: a handler that fills or reads each
// node, and a selection listed in the new order.
TEST_F(DxDBGridReorderTest, HandlersOfTheReloadAndASelectionStillReload) {
  int refreshed = 0;
  grid->OnRefreshNodeData = [&](TObject*, TdxTreeListNode*) { ++refreshed; };
  people->SetSort(u"NAME");
  Pump();
  EXPECT_EQ(refreshed, 40);

  grid->OnRefreshNodeData = nullptr;
  grid->SetOptionsBehavior(grid->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
  // With bookmarks only the focused row can be selected: its bookmark is the current record's.
  grid->SetFocusedNode(grid->GetItem(3), 0, false);
  grid->SetNodeSelected(grid->GetItem(3), true);
  Mark();
  people->SetSort(u"AGE");
  Pump();
  EXPECT_GE(MadeSinceMark(), 40u);
  ASSERT_EQ(grid->GetSelectedCount(), 1);
}

// Two records sharing a key cannot be told apart by it: the grid loads them again.
TEST_F(DxDBGridReorderTest, DuplicateKeysReload) {
  grid->SetKeyField(u"AGE");
  Pump();
  Mark();
  people->SetSort(u"NAME");
  Pump();
  EXPECT_GE(MadeSinceMark(), 40u);
  EXPECT_EQ(Shown(), ShownAfterReload());
}

// Keys spread far over their range are found by hashing instead of by place: the same result.
class DxDBGridReorderSparseKeysTest : public DxDBGridReorderTest {
 protected:
  int IdOf(int Number) const override { return Number * 7919 - 150000; }
};

TEST_F(DxDBGridReorderSparseKeysTest, AreReorderedAsDenseOnes) {
  Mark();
  people->SetSort(u"NAME DESC");
  Pump();
  EXPECT_EQ(MadeSinceMark(), 0u);
  EXPECT_EQ(Shown(), ShownAfterReload());
}

// Ungrouping records that did not change keeps their rows: the group rows go, the record rows stand
// in the dataset's order again, and the grid shows what a reload shows. What a reload would serve
// besides filling nodes (a deletion handler, a selection) still reloads.
struct TUngroupCase {
  const char* name;
  std::function<void(TdxDBGrid*)> setup;
  bool kept;  // the record rows kept
};

const TUngroupCase kUngroupCases[] = {
    {"grouped by name", [](TdxDBGrid*) {}, true},
    {"a record row focused deep in a group",
     [](TdxDBGrid* g) { g->SetFocusedNode(g->GetItem(g->GetCount() - 1)->GetLastChild(), 0, true); }, true},
    {"a deletion handler", [](TdxDBGrid* g) { g->OnDeletion = [](TObject*, TdxTreeListNode*) {}; }, false},
    {"a selected record row",
     [](TdxDBGrid* g) {
       g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
       // Selected as a click selects it: the row is focused, its record current.
       g->SetFocusedNode(g->GetItem(1)->GetFirstChild(), 0, true);
       g->SetNodeSelected(g->GetItem(1)->GetFirstChild(), true);
     },
     false},
};

void PrintTo(const TUngroupCase& Case, std::ostream* Out) { *Out << Case.name; }

class DxDBGridUngroup : public DxDBGridReorderTest, public ::testing::WithParamInterface<TUngroupCase> {};

TEST_P(DxDBGridUngroup, ShowsWhatAReloadShows) {
  const TUngroupCase& c = GetParam();
  grid->Columns(1)->SetGroupIndex(0);
  Pump();
  ASSERT_GT(grid->GetItem(0)->GetCount(), 0);
  c.setup(grid);
  Pump();
  Mark();
  grid->ClearGrouping();
  Pump();
  EXPECT_EQ(MadeSinceMark() == 0, c.kept);
  EXPECT_EQ(grid->GetCount(), 40);
  const std::string shown = Shown();
  EXPECT_EQ(shown, ShownAfterReload());
  EXPECT_EQ(static_cast<TdxDBGridNode*>(grid->FocusedNode())->KeyValue.AsInteger(),
            people->FieldByName(u"ID")->AsInteger());
}

INSTANTIATE_TEST_SUITE_P(Table, DxDBGridUngroup, ::testing::ValuesIn(kUngroupCases));

// A grouped grid over a dataset sorted again: the group rows stay (expanded or collapsed as they
// were), each group's record rows take the dataset's new order, and the grid shows what a reload
// keeping the grouping shows. A change of the records themselves still reloads.
struct TGroupedReorderCase {
  const char* name;
  std::vector<int> groupedColumns;  // levels in order
  std::function<void(TADOQuery*)> run;
  bool kept;  // every node, group rows included, kept
};

const TGroupedReorderCase kGroupedReorderCases[] = {
    {"one level, sort by age", {1}, [](TADOQuery* ds) { ds->SetSort(u"AGE DESC , ID ASC "); }, true},
    {"two levels, sort by birth date", {1, 2}, [](TADOQuery* ds) { ds->SetSort(u"BORN DESC"); }, true},
    {"sort by the grouped column, descending",
     {1},
     [](TADOQuery* ds) { ds->SetSort(u"NAME DESC , BORN ASC "); },
     true},
    {"sort from a record deep in the list back to it",
     {1},
     [](TADOQuery* ds) {
       ds->Locate(u"ID", 33, {});
       SortKeepingTheRecord(ds, u"BORN");
     },
     true},
    {"a value changed, then a sort",
     {1},
     [](TADOQuery* ds) {
       ds->Locate(u"ID", 7, {});
       ds->Edit();
       ds->FieldByName(u"NAME")->SetAsString(u"Абаев");
       ds->Post();
       ds->SetSort(u"AGE");
     },
     false},
};

void PrintTo(const TGroupedReorderCase& Case, std::ostream* Out) { *Out << Case.name; }

class DxDBGridGroupedReorder : public DxDBGridReorderTest,
                               public ::testing::WithParamInterface<TGroupedReorderCase> {};

TEST_P(DxDBGridGroupedReorder, ShowsWhatAReloadKeepingTheGroupingShows) {
  const TGroupedReorderCase& c = GetParam();
  grid->BeginGroupUpdate();
  for (size_t level = 0; level < c.groupedColumns.size(); ++level)
    grid->Columns(c.groupedColumns[level])->SetGroupIndex(static_cast<int>(level));
  grid->EndGroupUpdate();
  grid->Columns(c.groupedColumns[0])->SetSummaryType(cstSum);
  grid->Columns(c.groupedColumns[0])->SetSummaryField(u"AGE");
  grid->ReloadGrid();
  // Some groups open, one of them at the second level, and a record row focused inside one.
  for (int i = 0; i < grid->GetCount(); i += 2) grid->GetItem(i)->SetExpanded(true);
  if (grid->GetItem(0)->GetFirstChild()->HasChildren()) grid->GetItem(0)->GetFirstChild()->SetExpanded(true);
  TdxTreeListNode* record = grid->GetItem(2);
  while (record->HasChildren()) record = record->GetLastChild();
  grid->SetFocusedNode(record, 0, true);
  Pump();
  Mark();
  c.run(people);
  Pump();
  EXPECT_EQ(MadeSinceMark() == 0, c.kept);
  const std::string shown = Tree();
  // A reload that keeps the grouped fields keeps the groups' expanded states too.
  grid->BeginGroupUpdate();
  grid->EndGroupUpdate();
  Pump();
  EXPECT_EQ(shown, Tree());
  EXPECT_EQ(static_cast<TdxDBGridNode*>(grid->FocusedNode())->KeyValue.AsInteger(),
            people->FieldByName(u"ID")->AsInteger());
}

INSTANTIATE_TEST_SUITE_P(Table, DxDBGridGroupedReorder, ::testing::ValuesIn(kGroupedReorderCases));

// Grouping records that did not change keeps their rows: only the group rows are made over them, and
// the grid shows what a reload with that grouping shows (group values, first records, summaries,
// group row texts, focus). What a reload would read from the dataset itself still reloads.
struct TGroupKeepingRowsCase {
  const char* name;
  std::vector<int> groupedBefore;  // levels in order; empty: the list ungrouped
  std::vector<int> grouped;
  std::function<void(TdxDBGrid*, TADOQuery*)> setup;
  bool kept;  // the record rows kept
};

void GroupColumns(TdxDBGrid* Grid, const std::vector<int>& Columns) {
  Grid->BeginGroupUpdate();
  for (int i = 0; i < Grid->GetColumnCount(); ++i)
    if (Grid->Columns(i)->GroupIndex() >= 0) Grid->Columns(i)->SetGroupIndex(-1);
  for (size_t level = 0; level < Columns.size(); ++level)
    Grid->Columns(Columns[level])->SetGroupIndex(static_cast<int>(level));
  Grid->EndGroupUpdate();
}

const TGroupKeepingRowsCase kGroupKeepingRowsCases[] = {
    {"one level", {}, {1}, [](TdxDBGrid*, TADOQuery*) {}, true},
    {"two levels, the Null ages first", {}, {2, 1}, [](TdxDBGrid*, TADOQuery*) {}, true},
    {"another grouping of a grouped list", {1}, {2}, [](TdxDBGrid*, TADOQuery*) {}, true},
    {"a descending level kept, a level added",
     {1},
     {1, 3},
     [](TdxDBGrid* g, TADOQuery*) { g->Columns(1)->SetSorted(csDown); },
     true},
    {"case-insensitive texts",
     {},
     {1},
     [](TdxDBGrid* g, TADOQuery*) {
       g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
     },
     true},
    {"summary items of a summary group",
     {},
     {1, 2},
     [](TdxDBGrid* g, TADOQuery*) {
       TdxDBGridSummaryGroup* group = g->SummaryGroups()->Add();
       group->SetName(u"Ages");
       for (TdxSummaryType type : {cstMax, cstCount}) {
         TdxDBGridSummaryItem* item = group->SummaryItems()->Add();
         item->SetSummaryType(type);
         item->SetSummaryField(u"AGE");
       }
       g->Columns(1)->SetSummaryGroupName(u"Ages");
     },
     true},
    {"a group value handler",
     {},
     {1},
     [](TdxDBGrid* g, TADOQuery*) {
       g->OnGroupValue = [](TObject*, TdxTreeListNode*, long double&, TDataSet*) {};
     },
     false},
    {"a record being edited (the reload cancels the edit)",
     {},
     {1},
     [](TdxDBGrid*, TADOQuery* ds) {
       ds->Edit();
       ds->FieldByName(u"NAME")->SetAsString(u"Яковлев");
     },
     false},
};

void PrintTo(const TGroupKeepingRowsCase& Case, std::ostream* Out) { *Out << Case.name; }

class DxDBGridGroupKeepingRows : public DxDBGridReorderTest,
                                 public ::testing::WithParamInterface<TGroupKeepingRowsCase> {};

TEST_P(DxDBGridGroupKeepingRows, ShowsWhatAReloadShows) {
  const TGroupKeepingRowsCase& c = GetParam();
  grid->Columns(1)->SetSummaryType(cstAvg);
  grid->Columns(1)->SetSummaryField(u"AGE");
  grid->Columns(2)->SetSummaryType(cstCount);
  if (!c.groupedBefore.empty()) GroupColumns(grid, c.groupedBefore);
  grid->SetFocusedNode(grid->GetItem(grid->GetCount() / 2), 0, true);
  c.setup(grid, people);
  Pump();
  Mark();
  GroupColumns(grid, c.grouped);
  Pump();
  // Keeping the record rows makes only the group rows.
  EXPECT_EQ(MadeSinceMark() == GroupRowCount(), c.kept);
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(grid->RecordCount(), 40);
  const std::string shown = Seen();
  Mark();
  grid->ReloadGrid();
  Pump();
  EXPECT_GE(MadeSinceMark(), 40u);
  EXPECT_EQ(shown, Seen());
}

INSTANTIATE_TEST_SUITE_P(Table, DxDBGridGroupKeepingRows, ::testing::ValuesIn(kGroupKeepingRowsCases));

}  // namespace

// Deleting selected records whose deletions removed only those records keeps the other rows: the
// deleted rows (and groups left empty) are freed, the summaries counted again, and the grid shows
// what a reload of the rest shows. A deletion that wrote anything else still reloads.
struct TDeleteKeepingRowsCase {
  const char* name;
  std::vector<int> grouped;     // levels in order
  std::vector<int> deletedIds;  // every record of a group, for a group to go
  std::function<void(TdxDBGrid*, TADOQuery*)> setup;
  bool kept;  // the other record rows kept
};

const TDeleteKeepingRowsCase kDeleteKeepingRowsCases[] = {
    {"the first, a middle and the last record", {}, {1, 17, 40}, [](TdxDBGrid*, TADOQuery*) {}, true},
    {"grouped: a whole group and rows of others",
     {1},
     {3, 10, 17, 24, 31, 38, 5, 22},
     [](TdxDBGrid*, TADOQuery*) {},
     true},
    {"two levels, the focused record among them",
     {1, 2},
     {2, 9, 16},
     [](TdxDBGrid*, TADOQuery* ds) { ds->Locate(u"ID", 9, {}); },
     true},
    {"a handler that writes another record",
     {},
     {4, 8},
     [](TdxDBGrid*, TADOQuery* ds) {
       ds->AfterDelete = [](TDataSet* D) {
         if (D->Locate(u"ID", 20, {})) {
           D->Edit();
           D->FieldByName(u"AGE")->SetAsInteger(77);
           D->Post();
         }
       };
     },
     false},
};

void PrintTo(const TDeleteKeepingRowsCase& Case, std::ostream* Out) { *Out << Case.name; }

class DxDBGridDeleteKeepingRows : public DxDBGridReorderTest,
                                  public ::testing::WithParamInterface<TDeleteKeepingRowsCase> {};

TEST_P(DxDBGridDeleteKeepingRows, ShowsWhatAReloadShows) {
  const TDeleteKeepingRowsCase& c = GetParam();
  grid->SetOptionsBehavior(grid->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
  grid->Columns(1)->SetSummaryType(cstCount);
  if (!c.grouped.empty()) GroupColumns(grid, c.grouped);
  for (int i = 0; i < grid->GetCount(); i += 2) grid->GetItem(i)->Expand(true);
  std::vector<TdxTreeListNode*> rows = RecordRows(), deleted;
  for (TdxTreeListNode* row : rows)
    for (int id : c.deletedIds)
      if (static_cast<TdxDBGridNode*>(row)->KeyValue.AsInteger() == id) deleted.push_back(row);
  ASSERT_EQ(deleted.size(), c.deletedIds.size());
  // Moving the focus first with multi-select on selects the row it leaves: the selection starts after.
  grid->SetFocusedNode(deleted[0], 0, false);
  grid->ClearSelection();
  for (TdxTreeListNode* row : deleted) {
    grid->SetFocusedNode(row, 0, false);
    grid->SetNodeSelected(row, true);
  }
  c.setup(grid, people);
  Pump();
  ASSERT_EQ(grid->GetSelectedCount(), static_cast<int>(deleted.size()));
  Mark();
  grid->DeleteSelectedNodes();
  Pump();
  people->AfterDelete = nullptr;
  EXPECT_EQ(people->RecordCount(), 40 - static_cast<int>(c.deletedIds.size()));
  std::erase_if(rows, [&](TdxTreeListNode* Row) {
    return std::find(deleted.begin(), deleted.end(), Row) != deleted.end();
  });
  EXPECT_EQ(MadeSinceMark() == 0, c.kept);
  if (c.kept) {
    EXPECT_EQ(RecordRows(), rows);
  }
  const std::string seen = Seen();
  // The reload a deletion forces keeps the groups' expanded states.
  Mark();
  grid->BeginGroupUpdate();
  grid->EndGroupUpdate();
  Pump();
  EXPECT_GT(MadeSinceMark(), 0u);
  EXPECT_EQ(seen, Seen());
}

INSTANTIATE_TEST_SUITE_P(Table, DxDBGridDeleteKeepingRows, ::testing::ValuesIn(kDeleteKeepingRowsCases));
namespace {

// A column bound to a field while the records did not change: its values are read into the loaded
// rows instead of a reload of every column, and the grid shows what a reload shows. Inside an
// update bracket the columns are read at its end. What a reload would serve besides filling nodes
// still reloads.
struct TColumnBindCase {
  const char* name;
  bool grouped;
  std::function<int(TdxDBGrid*)> bind;  // answers the index of the column bound last
  bool kept;                            // the record rows kept
};

int AddBoundColumn(TdxDBGrid* Grid, const char16_t* Field) {
  TdxTreeListColumn* column = Grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), Grid);
  static_cast<TdxDBTreeListColumn*>(column)->SetFieldName(Field);
  return column->Index();
}

const TColumnBindCase kColumnBindCases[] = {
    {"a new column", false, [](TdxDBGrid* g) { return AddBoundColumn(g, u"BORN"); }, true},
    {"the footer's column bound to another field",
     false,
     [](TdxDBGrid* g) {
       g->Columns(2)->SetFieldName(u"ID");
       return 2;
     },
     true},
    {"three new columns in an update bracket, grouped",
     true,
     [](TdxDBGrid* g) {
       g->BeginUpdate();
       AddBoundColumn(g, u"AGE");
       AddBoundColumn(g, u"NAME");
       const int last = AddBoundColumn(g, u"BORN");
       g->EndUpdate();
       return last;
     },
     true},
    {"a column removed, then one added",
     false,
     [](TdxDBGrid* g) {
       delete g->Columns(3);
       return AddBoundColumn(g, u"BORN");
     },
     true},
    {"a handler of each row's data",
     false,
     [](TdxDBGrid* g) {
       g->OnRefreshNodeData = [](TObject*, TdxTreeListNode*) {};
       return AddBoundColumn(g, u"BORN");
     },
     false},
};

void PrintTo(const TColumnBindCase& Case, std::ostream* Out) { *Out << Case.name; }

class DxDBGridColumnBind : public DxDBGridReorderTest, public ::testing::WithParamInterface<TColumnBindCase> {};

TEST_P(DxDBGridColumnBind, ReadsTheColumnIntoTheLoadedRows) {
  const TColumnBindCase& c = GetParam();
  grid->Columns(1)->SetSummaryType(cstCount);
  if (c.grouped) GroupColumns(grid, {1});
  grid->SetFocusedNode(grid->GetItem(grid->GetCount() / 2), 0, true);
  Pump();
  Mark();
  const int column = c.bind(grid);
  Pump();
  EXPECT_EQ(MadeSinceMark() == 0, c.kept);
  // Rows, focus, footer and the column's texts (the top row may differ: a reload scrolls the focused
  // row into view afresh).
  const auto seen = [&] { return Tree() + "\nrows " + Rows(grid, 0) + "\ncolumn " + Rows(grid, column); };
  const std::string shown = seen();
  Mark();
  grid->ReloadGrid();
  Pump();
  EXPECT_GE(MadeSinceMark(), 40u);
  EXPECT_EQ(shown, seen());
}

INSTANTIATE_TEST_SUITE_P(Table, DxDBGridColumnBind, ::testing::ValuesIn(kColumnBindCases));

// Columns bound one by one, outside any update bracket and without footers, are read into the
// loaded rows when the rows are first read: whatever reads or changes the rows before a paint sees
// the columns' values, and the grid then shows what a reload shows.
class DxDBGridLateColumns : public DxDBGridReorderTest {
 protected:
  void SetUp() override {
    DxDBGridReorderTest::SetUp();
    grid->Columns(2)->SetSummaryFooterType(cstNone);
    grid->ReloadGrid();
    Pump();
  }
  // Three columns bound one by one; answers the index of the first.
  int AddThree() {
    const int first = AddBoundColumn(grid, u"AGE");
    AddBoundColumn(grid, u"NAME");
    AddBoundColumn(grid, u"BORN");
    return first;
  }
  std::string Texts() const {
    std::string s = Tree();
    for (int c = 0; c < grid->GetColumnCount(); ++c) s += "\n" + Rows(grid, c);
    return s;
  }
};

struct TLateColumnCase {
  const char* name;
  // Done before any paint with the three new columns from index First.
  std::function<void(TdxDBGrid*, TADOQuery*, int First)> act;
  bool kept;  // the record rows kept (no reload)
  // Done (and painted) before the columns are added.
  std::function<void(TdxDBGrid*)> arrange = [](TdxDBGrid*) {};
};

const TLateColumnCase kLateColumnCases[] = {
    {"read by the program", [](TdxDBGrid*, TADOQuery*, int) {}, true},
    {"added while grouped", [](TdxDBGrid*, TADOQuery*, int) {}, true,
     [](TdxDBGrid* g) { GroupColumns(g, {1}); }},
    {"added while sorted", [](TdxDBGrid*, TADOQuery*, int) {}, false,
     [](TdxDBGrid* g) { g->Columns(2)->SetSorted(csUp); }},
    {"added while filtered", [](TdxDBGrid*, TADOQuery*, int) {}, false,
     [](TdxDBGrid* g) { g->Filter()->SetColumnValue(g->Columns(1), Variant(String(u"Ершов")), u"Ершов"); }},
    {"sorted by a new column", [](TdxDBGrid* g, TADOQuery*, int f) { g->Columns(f + 1)->SetSorted(csDown); }, true},
    {"filtered by a new column",
     [](TdxDBGrid* g, TADOQuery*, int f) {
       g->Filter()->SetColumnValue(g->Columns(f + 1), Variant(String(u"Ершов")), u"Ершов");
     },
     true},
    {"grouped by a new column", [](TdxDBGrid* g, TADOQuery*, int f) { GroupColumns(g, {f}); }, true},
    {"a new column removed again", [](TdxDBGrid* g, TADOQuery*, int f) { delete g->Columns(f + 1); }, true},
    {"a new column moved to the front", [](TdxDBGrid* g, TADOQuery*, int f) { g->Columns(f + 1)->SetIndex(0); },
     true},
    {"a record edited and posted",
     [](TdxDBGrid*, TADOQuery* ds, int) {
       ds->Locate(u"ID", 7, {});
       ds->Edit();
       ds->FieldByName(u"NAME")->SetAsString(u"Яковлев");
       ds->FieldByName(u"AGE")->SetAsInteger(99);
       ds->Post();
     },
     false},
    {"a record deleted",
     [](TdxDBGrid*, TADOQuery* ds, int) {
       ds->Locate(u"ID", 7, {});
       ds->Delete();
     },
     false},
};

void PrintTo(const TLateColumnCase& Case, std::ostream* Out) { *Out << Case.name; }

class DxDBGridLateColumnUse : public DxDBGridLateColumns, public ::testing::WithParamInterface<TLateColumnCase> {};

TEST_P(DxDBGridLateColumnUse, SeesTheValuesAReloadGives) {
  const TLateColumnCase& c = GetParam();
  c.arrange(grid);
  Pump();
  Mark();
  const int first = AddThree();
  c.act(grid, people, first);
  TStringList copied;
  grid->CopyAllToStrings(&copied);
  // Read before any paint, then once more after it.
  const std::string before = Texts() + "\n" + StringToUtf8(copied.Text());
  EXPECT_EQ(MadeSinceMark() <= GroupRowCount(), c.kept);
  Pump();
  EXPECT_EQ(before, Texts() + "\n" + StringToUtf8(copied.Text()));
  grid->ReloadGrid();
  Pump();
  copied.Clear();
  grid->CopyAllToStrings(&copied);
  EXPECT_EQ(before, Texts() + "\n" + StringToUtf8(copied.Text()));
}

INSTANTIATE_TEST_SUITE_P(Table, DxDBGridLateColumnUse, ::testing::ValuesIn(kLateColumnCases));

TEST_F(DxDBGridLateColumns, ColumnsBoundOneByOneAreReadInOneWalk) {
  Mark();
  int scrolls = 0;
  people->AfterScroll = [&](TDataSet*) { ++scrolls; };
  AddThree();
  Pump();
  people->AfterScroll = nullptr;
  // One walk of the forty records (and the way back), not one a column.
  EXPECT_GT(scrolls, 40);
  EXPECT_LT(scrolls, 80);
  EXPECT_EQ(MadeSinceMark(), 0u);
}

TEST_F(DxDBGridLateColumns, ARowEditedBeforeTheWalkKeepsItsEdit) {
  const int first = AddThree();
  people->Locate(u"ID", 7, {});
  people->Edit();
  people->FieldByName(u"AGE")->SetAsInteger(99);
  // The walk waits while the record is edited: it would post the edit.
  EXPECT_EQ(people->State(), dsEdit);
  (void)Rows(grid, first);
  EXPECT_EQ(people->State(), dsEdit);
  people->Cancel();
  Pump();
  const std::string shown = Texts();
  grid->ReloadGrid();
  Pump();
  EXPECT_EQ(shown, Texts());
}

}  // namespace
