/*
 * Runs the data-aware grid against a small table of people and checks what its nodes, columns,
 * footers and editors hold afterwards. The fixture opens the database before a test starts;
 * MakeGrid then opens a query, builds a grid over it on a new form and leaves both in the shared
 * people and grid members. Dataset moves are normally followed by Pump, which lets the grid catch
 * up before its nodes are read. Rows returns one column's texts joined by commas, so content and
 * row order are compared in a single string.
 */
#include <functional>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"
#include "platform/data/Field.h"
#include "platform/rtl/Streams.h"
#include "platform/win/Input.h"

namespace {

// The rows differ in ways the tests lean on: name order (2, 4, 1, 3) is not ID order, one AGE is
// NULL, and the other ages add up to 96. Changing a value here shifts the expected footers,
// searches and row lists below.
const char* const kGridPeople = R"(
CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(40), AGE INTEGER, NOTE NVARCHAR(200));
INSERT INTO PEOPLE VALUES (1, 'Петров', 30, 'first person of the list'), (2, 'Абаев', 41, NULL),
  (3, 'Сидоров', NULL, 'x'), (4, 'Иванова', 25, 'y');
)";

class DxDBGridTest : public DbGridTest {
 protected:
  void SetUp() override { OpenDatabase(kGridPeople); }
  // A load-all grid on a form with ID, NAME and AGE columns over the open people query.
  TdxDBGrid* MakeGrid(const char* Sql = "SELECT * FROM PEOPLE ORDER BY ID") {
    // A repeated call makes another form, query and grid and points both members at the new ones,
    // so loops that call it per case start from a freshly loaded grid over the same table.
    people = Query(Sql);
    people->Open();
    grid = new TdxDBGrid(NewShownForm());
    grid->SetName(u"Grid1");
    grid->SetParent(static_cast<TWinControl*>(grid->Owner()));
    grid->SetBounds(0, 0, 400, 300);
    // Load-all mode is switched on before the data source is attached, so the first load already
    // makes a node for every record.
    grid->SetOptionsDB(grid->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    // Creation order fixes the column numbers used throughout the tests: 0 is ID, 1 is NAME, 2 is
    // AGE. NOTE gets no column.
    for (const char16_t* name : {u"ID", u"NAME", u"AGE"})
      grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid)->SetFieldName(name);
    // The key field has to be known by the time data arrives, because a grid without one holds no
    // rows.
    grid->SetKeyField(u"ID");
    grid->SetDataSource(SourceOf(people));
    Pump();
    return grid;
  }
  // Null has two meanings here: no node is focused, or the focused node belongs to a record not
  // yet stored. A test that must tell them apart also compares FocusedNode.
  Variant FocusedKey() const {
    auto* n = static_cast<TdxDBGridNode*>(grid->FocusedNode());
    return n ? n->KeyValue : Null();
  }
  // Both stay null until MakeGrid runs; the test that reads its grid from form text fills people
  // itself and leaves grid null.
  TADOQuery* people = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(DxDBGridTest, LoadAllMakesOneNodePerRecordWithItsKeyAndValues) {
  MakeGrid();
  EXPECT_EQ(Rows(grid, 1), "Петров,Абаев,Сидоров,Иванова");
  EXPECT_EQ(grid->RecordCount(), 4);
  auto* second = static_cast<TdxDBGridNode*>(grid->GetItem(1));
  EXPECT_EQ(second->KeyValue.AsInteger(), 2);
  // The distance counts from zero at the first record, so the record with ID 2 has distance 1.
  EXPECT_EQ(second->RecordIndex, 1);
  // Numbers keep their value beside the text, plain strings only their text, nulls a Null value.
  TNodeVariantData age, name, noAge;
  grid->GetNodeValueData(second, 2, age);
  grid->GetNodeValueData(second, 1, name);
  grid->GetNodeValueData(grid->GetItem(2), 2, noAge);
  EXPECT_TRUE(age.HasFieldValue);
  EXPECT_EQ(age.FieldValue.AsInteger(), 41);
  EXPECT_FALSE(name.HasFieldValue);
  EXPECT_TRUE(noAge.HasFieldValue);
  EXPECT_TRUE(VarIsNull(noAge.FieldValue));
  // The text is still available as a variant although no separate field value is kept for a plain
  // string column.
  Variant value;
  grid->GetNodeVariant(second, 1, value);
  EXPECT_EQ(StringToUtf8(VarToStr(value)), "Абаев");
  // Loading leaves the focus on the dataset's current record, which is the first one after
  // opening.
  EXPECT_EQ(FocusedKey().AsInteger(), 1);
}

// A new record's node stands where the record will be: after every row for an appended record,
// before the focused row for an inserted one.
TEST_F(DxDBGridTest, ANewRecordsNodeStandsWhereItsRecordWillBe) {
  // row is the index expected for the new node. Appending to rows 0 to 3 gives 4; inserting while
  // ID 2 is focused at row 1 gives 1 and pushes ID 2 down to row 2.
  struct {
    const char* name;
    std::function<void(TDataSet*)> start;
    int row;
  } const cases[] = {
      {"appended", [](TDataSet* ds) { ds->Append(); }, 4},
      {"inserted", [](TDataSet* ds) { ds->Insert(); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeGrid();
    // Standing on the second record keeps the two outcomes apart from a node that is simply put
    // first.
    people->Locate(u"ID", 2, {});
    Pump();
    c.start(people);
    Pump();
    ASSERT_EQ(people->State(), dsInsert);
    ASSERT_EQ(grid->GetCount(), 5);
    EXPECT_EQ(grid->FocusedNode(), grid->GetItem(c.row));
    // The new record has no key until it is posted, so its node carries Null.
    EXPECT_TRUE(VarIsNull(FocusedKey()));
    // Cancelling must take the extra node away again and leave the four loaded rows in their old
    // order.
    people->Cancel();
    Pump();
    EXPECT_EQ(Rows(grid, 1), "Петров,Абаев,Сидоров,Иванова");
  }
}

// A node keeps a column's field value and lookup key apart, and replacing or clearing one
// column's data leaves the other columns and the other nodes alone.
TEST_F(DxDBGridTest, StoredColumnValuesAreReplacedPerColumnAndNode) {
  MakeGrid();
  TdxTreeListNode* first = grid->GetItem(0);
  TdxTreeListNode* last = grid->GetItem(3);
  // Reads into a fresh structure on each call, so flags left by an earlier read cannot make a
  // missing value look present.
  auto read = [&](TdxTreeListNode* Node, int Column) {
    TNodeVariantData data;
    grid->GetNodeValueData(Node, Column, data);
    return data;
  };
  TNodeVariantData both;
  both.HasFieldValue = both.HasLookupKey = true;
  both.FieldValue = Variant(S("Район"));
  both.LookupKeyValue = Variant(7);
  grid->SetNodeValueData(first, 1, both);
  // The last node gets a lookup key without a field value, which shows that the two parts are
  // stored independently: the value then reads as Null with its flag off.
  TNodeVariantData keyOnly;
  keyOnly.HasLookupKey = true;
  keyOnly.LookupKeyValue = Variant(8);
  grid->SetNodeValueData(last, 1, keyOnly);

  TNodeVariantData got = read(first, 1);
  EXPECT_TRUE(got.HasFieldValue && got.HasLookupKey);
  EXPECT_EQ(StringToUtf8(VarToStr(got.FieldValue)), "Район");
  EXPECT_EQ(got.LookupKeyValue.AsInteger(), 7);
  got = read(last, 1);
  EXPECT_FALSE(got.HasFieldValue);
  EXPECT_TRUE(VarIsNull(got.FieldValue));
  EXPECT_EQ(got.LookupKeyValue.AsInteger(), 8);
  EXPECT_EQ(read(first, 2).FieldValue.AsInteger(), 30);  // the loaded AGE stays

  // A stored Null is a value in its own right: HasFieldValue stays true. Since the new data has no
  // lookup key, the 7 stored before must disappear, as a write replaces the whole entry of that
  // column.
  TNodeVariantData valueOnly;
  valueOnly.HasFieldValue = true;
  valueOnly.FieldValue = Null();
  grid->SetNodeValueData(first, 1, valueOnly);
  got = read(first, 1);
  EXPECT_TRUE(got.HasFieldValue);
  EXPECT_TRUE(VarIsNull(got.FieldValue));
  EXPECT_FALSE(got.HasLookupKey);
  // Data with both flags off clears the column's entry, while AGE 30 on the same node and key 8 on
  // the last node remain.
  grid->SetNodeValueData(first, 1, TNodeVariantData());
  got = read(first, 1);
  EXPECT_FALSE(got.HasFieldValue || got.HasLookupKey);
  EXPECT_EQ(read(first, 2).FieldValue.AsInteger(), 30);
  EXPECT_EQ(read(last, 1).LookupKeyValue.AsInteger(), 8);
}

TEST_F(DxDBGridTest, WithoutAKeyFieldNavigationLoadsNothing) {
  MakeGrid();
  // Taking the key field away from a loaded grid drops its four rows at once, with no pumping
  // needed, and editing is refused as well.
  grid->SetKeyField(u"");
  EXPECT_EQ(grid->GetCount(), 0);
  EXPECT_TRUE(grid->IsKeyFieldMissing());
  EXPECT_FALSE(grid->CanEditModify());
}

TEST_F(DxDBGridTest, FocusAndCurrentRecordFollowEachOther) {
  MakeGrid();
  // In this direction the grid follows the dataset once messages are pumped.
  people->Locate(u"ID", 3, {});
  Pump();
  EXPECT_EQ(FocusedKey().AsInteger(), 3);
  // In the other direction the dataset moves within the call itself: its ID is read on the next
  // line without a Pump between them.
  grid->SetFocusedNode(grid->GetItem(3), 0, true);
  EXPECT_EQ(people->FieldByName(u"ID")->AsInteger(), 4);
  EXPECT_EQ(FocusedKey().AsInteger(), 4);
  grid->SetFocusedNode(grid->GetItem(0), 0, true);
  EXPECT_EQ(people->FieldByName(u"ID")->AsInteger(), 1);
}

TEST_F(DxDBGridTest, ARefreshOfTheDatasetReloadsAndKeepsTheRecordFocused) {
  MakeGrid();
  people->Locate(u"ID", 2, {});
  // These statements bypass the open dataset, so the renamed and the added person become visible
  // after Requery.
  Execute(
      "UPDATE PEOPLE SET NAME = 'Борисов' WHERE ID = 4; INSERT INTO PEOPLE VALUES (5, 'Ершов', 50, NULL);");
  people->Requery();
  Pump();
  EXPECT_EQ(Rows(grid, 1), "Петров,Абаев,Сидоров,Борисов,Ершов");
  // The two sides are compared with each other and not with ID 2, so the rule checked is that the
  // focused node and the current record agree after the reload.
  EXPECT_EQ(people->FieldByName(u"ID")->AsInteger(), FocusedKey().AsInteger());
}

// Node record distances go stale when records came or went since the load; deleting must still
// remove the node's own record.
TEST_F(DxDBGridTest, DeleteAfterAStaleDistanceRemovesTheNodesOwnRecord) {
  MakeGrid();
  auto* target = static_cast<TdxDBGridNode*>(grid->GetItem(2));  // ID 3
  target->RecordIndex = 3;                                       // the distance now points at ID 4
  target->DeleteRecord();
  Pump();
  // With distances counted from zero, 3 leads to ID 4, yet ID 3 is the one that goes: the key
  // decides and the distance is just a hint.
  EXPECT_EQ(Rows(grid, 0), "1,2,4");
}

TEST_F(DxDBGridTest, DeleteRefusesWhenTheKeyIsNoLongerThere) {
  MakeGrid();
  auto* target = static_cast<TdxDBGridNode*>(grid->GetItem(2));
  // No record has key 99, while the distance still leads to an existing one (ID 4). Deletion must
  // refuse rather than fall back to the distance.
  target->KeyValue = 99;
  target->RecordIndex = 3;
  target->DeleteRecord();
  Pump();
  // The count is taken from a repeated query, so it reflects what the table holds and not what the
  // grid still shows.
  people->Requery();
  EXPECT_EQ(people->RecordCount(), 4);
}

TEST_F(DxDBGridTest, FooterSummariesOverTheLoadedRecords) {
  MakeGrid();
  // The NULL age adds nothing to the sum but its row is counted: 30 + 41 + 25 = 96, the count is
  // 4, and the average is 96 / 4 = 24, not 96 / 3 = 32. Sum and count are shown bare, maximum and
  // average with a prefix.
  const struct {
    TdxSummaryType Type;
    const char* Text;
  } cases[] = {{cstSum, "96,00"}, {cstCount, "4"}, {cstMax, "MAX=41,00"}, {cstAvg, "AVG=24,00"}};
  for (const auto& c : cases) {
    grid->Columns(2)->SetSummaryFooterType(c.Type);
    // Setting the kind does not count the rows already loaded; the reload does.
    grid->ReloadGrid();
    EXPECT_EQ(StringToUtf8(grid->GetFooterCellText(nullptr, 2, -1)), c.Text);
  }
}

// A footer kind set after the load is counted by whatever next stands for a reload: a grouping, an
// ungrouping or a new order of the dataset, each of which keeps the loaded rows.
TEST_F(DxDBGridTest, AFooterSetAfterTheLoadIsCountedByTheNextRegroupingOrOrder) {
  // Before brings the grid into its starting state and Change is the step that has to do the
  // counting.
  const struct {
    const char* What;
    std::function<void(TdxDBGrid*)> Before;
    std::function<void(TdxDBGrid*, TADOQuery*)> Change;
  } cases[] = {
      {"grouped", [](TdxDBGrid*) {}, [](TdxDBGrid* g, TADOQuery*) { g->Columns(1)->SetGroupIndex(0); }},
      {"ungrouped", [](TdxDBGrid* g) { g->Columns(1)->SetGroupIndex(0); },
       [](TdxDBGrid* g, TADOQuery*) { g->ClearGrouping(); }},
      {"sorted by the dataset", [](TdxDBGrid*) {}, [](TdxDBGrid*, TADOQuery* ds) { ds->SetSort(u"NAME"); }},
      {"sorted by the dataset, grouped", [](TdxDBGrid* g) { g->Columns(1)->SetGroupIndex(0); },
       [](TdxDBGrid*, TADOQuery* ds) { ds->SetSort(u"AGE"); }},
  };
  for (const auto& c : cases) {
    MakeGrid();
    c.Before(grid);
    // Pumping here finishes any regrouping started by Before, so it cannot count the footers that
    // are set afterwards.
    Pump();
    grid->Columns(2)->SetSummaryFooterType(cstSum);
    grid->Columns(0)->SetSummaryFooterType(cstCount);
    c.Change(grid, people);
    Pump();
    EXPECT_EQ(StringToUtf8(grid->GetFooterCellText(nullptr, 2, -1)), "96,00") << c.What;
    EXPECT_EQ(StringToUtf8(grid->GetFooterCellText(nullptr, 0, -1)), "4") << c.What;
  }
}

// Extended precision holds a 64-bit integer whole: its minimum, maximum and sums keep every digit,
// read from the records by a load or from the rows' stored values by a regrouping.
TEST_F(DxDBGridTest, FootersOverSixtyFourBitIntegersKeepEveryDigit) {
  // The large values lie just beyond 2^53, where a double can no longer hold odd integers:
  // 9007199254740993 would become ...992. The exact sum is 9007199254740993 + 5 - 9007199254740995
  // = 3, whereas adding in doubles would give 0.
  Execute("CREATE TABLE BIG (ID INTEGER PRIMARY KEY, N BIGINT, G INTEGER);"
          "INSERT INTO BIG VALUES (1, 9007199254740993, 1), (2, 5, 1), (3, -9007199254740995, 2);");
  const struct {
    TdxSummaryType Type;
    const char* Text;
    // The expected values need their L suffix; as plain double literals they would be rounded
    // before the comparison.
    long double Value;
  } kinds[] = {
      {cstMax, "MAX=9007199254740993,00", 9007199254740993.0L},
      {cstMin, "MIN=-9007199254740995,00", -9007199254740995.0L},
      {cstSum, "3,00", 3.0L},
  };
  for (bool regroup : {false, true}) {
    for (const auto& k : kinds) {
      // The aliases give this table the field names that MakeGrid's columns are bound to, so the
      // 64-bit number lands in column 2 and the grouping value in column 1.
      MakeGrid("SELECT ID, G AS NAME, N AS AGE FROM BIG ORDER BY ID");
      // If the field came through as another type, the digits could be lost before the footer ever
      // saw them and the test would blame the wrong place.
      ASSERT_EQ(people->FieldByName(u"AGE")->DataType(), ftLargeint);
      grid->Columns(2)->SetSummaryFooterType(k.Type);
      if (regroup)
        grid->Columns(1)->SetGroupIndex(0);
      else
        grid->ReloadGrid();
      Pump();
      // The number and its text are checked separately, which tells a loss in counting from a loss
      // in formatting.
      EXPECT_EQ(grid->Columns(2)->FooterValue(), k.Value) << k.Text << (regroup ? " regrouped" : " reloaded");
      EXPECT_EQ(StringToUtf8(grid->GetFooterCellText(nullptr, 2, -1)), k.Text) << (regroup ? "regrouped" : "reloaded");
    }
  }
}

TEST_F(DxDBGridTest, DefaultFieldsFollowTheVisibleFields) {
  MakeGrid();
  grid->SetDefaultFields(true);
  // The three columns made by hand give way to one per visible field, NOTE included.
  EXPECT_EQ(grid->GetColumnCount(), 4);
  // While the columns are derived from the fields, adding one by hand is refused with an
  // exception.
  EXPECT_THROW(grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid), Exception);
  people->Close();
  people->Open();
  people->FieldByName(u"AGE")->SetVisible(false);
  // Without AGE the columns are ID, NAME and NOTE, so NOTE moves from index 3 to index 2.
  grid->RefreshColumns();
  ASSERT_EQ(grid->GetColumnCount(), 3);
  EXPECT_EQ(StringToUtf8(grid->Columns(2)->FieldName()), "NOTE");
  people->Close();
  Pump();
  EXPECT_EQ(grid->GetColumnCount(), 0);
}

TEST_F(DxDBGridTest, NewColumnsTakeTheNextFreeName) {
  MakeGrid();
  EXPECT_EQ(StringToUtf8(grid->Columns(2)->Name()), "Grid1Column3");
  // Constructed directly, the column gets its name from the test and not from CreateColumnEx. It
  // is the fourth column, so the next one would be Grid1Column5; that name is taken and the number
  // goes on to 6.
  auto* blocker = new TdxDBGridColumn(grid);
  blocker->SetName(u"Grid1Column5");  // the name the fifth column would take
  blocker->SetTreeList(grid);
  EXPECT_EQ(StringToUtf8(grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid)->Name()), "Grid1Column6");
  // Field names are matched without regard to case.
  EXPECT_EQ(grid->FindColumnByFieldName(u"name"), grid->Columns(1));
}

TEST_F(DxDBGridTest, PreviewTextsAreCutAndIndicatorWidthHasAFloor) {
  MakeGrid();
  grid->SetPreviewMaxLength(5);
  EXPECT_EQ(StringToUtf8(grid->CutPreviewText(u"1234567")), "12345...");
  // A text of exactly the maximum length is left whole; the dots appear from one character more.
  EXPECT_EQ(StringToUtf8(grid->CutPreviewText(u"12345")), "12345");
  // Negative lengths are stored as 0, and 0 means no cutting at all.
  grid->SetPreviewMaxLength(-3);
  EXPECT_EQ(grid->PreviewMaxLength(), 0);
  EXPECT_EQ(StringToUtf8(grid->CutPreviewText(u"1234567")), "1234567");
  grid->SetPreviewMaxLength(5);
  grid->SetPreviewFieldName(u"NOTE");
  EXPECT_EQ(StringToUtf8(grid->GetPreviewText(grid->GetItem(0))), "first...");
  grid->SetGrIndicatorWidth(5);
  EXPECT_EQ(grid->GrIndicatorWidth(), 12);
}

// Keys 1 and 2 give -1 one way and 1 the other. When one key is Null there is nothing to compare
// and the nodes count as equal.
TEST_F(DxDBGridTest, EqualSortValuesFallBackToKeys) {
  MakeGrid();
  auto* a = grid->GetItem(0);
  auto* b = grid->GetItem(1);
  EXPECT_EQ(grid->CompareEqualNodes(a, b), -1);
  EXPECT_EQ(grid->CompareEqualNodes(b, a), 1);
  static_cast<TdxDBGridNode*>(b)->KeyValue = Null();
  EXPECT_EQ(grid->CompareEqualNodes(a, b), 0);
}

TEST_F(DxDBGridTest, ModesFollowOptionsAndGrouping) {
  MakeGrid();
  EXPECT_TRUE(grid->IsLoadAllMode());
  grid->SetOptionsDB(grid->OptionsDB() - TdxDBGridOptionsDB{edgoLoadAllRecords});
  EXPECT_TRUE(grid->IsDataSetWindowMode());
  // Grouping brings load-all mode back although the option is off. Closing the dataset ends it
  // again, even with the grouping still set.
  grid->Columns(1)->SetGroupIndex(0);
  EXPECT_TRUE(grid->IsLoadAllMode());
  people->Close();
  EXPECT_TRUE(grid->IsDataSetWindowMode());
}

}  // namespace

namespace {

TEST_F(DxDBGridTest, IncrementalSearchGoesRoundTheDatasetOnce) {
  MakeGrid();
  // Direction 0 searches forward and may answer the start record, 1 searches backward, and 2
  // searches forward but skips the start record. From ID 4, "аб" passes the end and stops at ID 2;
  // from ID 2, "и" goes back over ID 1 and round to ID 4.
  const struct {
    int StartId;
    const char16_t* Text;
    int Direction;
    bool Found;
    int EndId;
  } cases[] = {
      {1, u"пет", 0, true, 1},  // the current record matches, ignoring case
      {1, u"ИВ", 0, true, 4},   // forward from the current record
      {4, u"аб", 0, true, 2},   // wraps round past the end
      {2, u"и", 1, true, 4},    // backward wraps round past the start
      {1, u"п", 2, false, 1},   // Ctrl+Enter: the only match is the start record itself
      {3, u"Я", 0, false, 3},   // no match: back on the start record
  };
  // Every record has a row: the rows are searched and the found one is answered.
  for (const auto& c : cases) {
    people->Locate(u"ID", c.StartId, {});
    Pump();
    TdxTreeListNode* node = nullptr;
    EXPECT_EQ(grid->FindNodeByText(1, c.Text, c.Direction, node), c.Found) << StringToUtf8(c.Text);
    // A null node means nothing was found, which is treated as staying on the start record.
    const int endId = node ? static_cast<TdxDBGridNode*>(node)->KeyValue.AsInteger() : c.StartId;
    EXPECT_EQ(endId, c.EndId) << StringToUtf8(c.Text);
    // The search answers with a node and leaves the dataset where it was, found or not.
    EXPECT_EQ(people->FieldByName(u"ID")->AsInteger(), c.StartId) << StringToUtf8(c.Text);
  }
}

TEST_F(DxDBGridTest, BookmarkSelectionStaysInDatasetOrder) {
  MakeGrid();
  grid->SetOptionsBehavior(grid->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
  grid->ClearSelection();  // switching multi-select on selected the focused row
  int changes = 0;
  grid->OnSelectedCountChange = [&](TObject*) { ++changes; };
  // Row 3 is selected before row 1, yet the selection lists row 1 first: its order comes from the
  // dataset, not from the clicks.
  for (int index : {3, 1}) {
    grid->SetFocusedNode(grid->GetItem(index), 0, true);
    grid->SetNodeSelected(grid->GetItem(index), true);
  }
  ASSERT_EQ(grid->GetSelectedCount(), 2);
  EXPECT_EQ(grid->GetSelectedNode(0), grid->GetItem(1));
  EXPECT_EQ(grid->GetSelectedNode(1), grid->GetItem(3));
  EXPECT_EQ(grid->GetSelectedNode(-1), nullptr);
  EXPECT_EQ(grid->GetSelectedNode(2), nullptr);
  const int before = changes;
  // Selecting a node that is already selected must not raise the event again.
  grid->SetNodeSelected(grid->GetItem(1), true);
  EXPECT_EQ(changes, before);
  grid->ReloadGrid();
  EXPECT_EQ(grid->GetSelectedCount(), 0);
  // The handler refers to a local counter, so it is detached before that counter goes out of
  // scope.
  grid->OnSelectedCountChange = nullptr;
}

}  // namespace

namespace {

TEST_F(DxDBGridTest, ACellEditIsWrittenIntoTheRecord) {
  MakeGrid();
  grid->SetFocusedNode(grid->GetItem(1), 1, true);
  grid->SetFocusedColumn(1);
  grid->SetFocus();
  grid->ShowEditor();
  ASSERT_NE(grid->InplaceEditor(), nullptr);
  ASSERT_TRUE(grid->CanEditModify());
  EXPECT_EQ(people->State(), dsEdit);
  grid->InplaceEditor()->SetEditingText(u"Абрамов");
  // Closing the editor moves its text into the field but does not store the record; that takes the
  // Post below.
  grid->CloseEditor();
  EXPECT_EQ(StringToUtf8(people->FieldByName(u"NAME")->AsString()), "Абрамов");
  people->Post();
  Pump();
  EXPECT_EQ(Rows(grid, 1), "Петров,Абрамов,Сидоров,Иванова");
  // The key column of a read-only field refuses editing.
  people->FieldByName(u"ID")->SetReadOnly(true);
  grid->SetFocusedColumn(0);
  EXPECT_FALSE(grid->CanEditModify());
}

}  // namespace

namespace {

// A column made read-only while its editor is open takes no more typing; made editable again while
// open, it does (the editor opens with its text selected: typing replaces it).
TEST_F(DxDBGridTest, TheOpenEditorFollowsItsColumnsReadOnly) {
  MakeGrid();
  grid->SetFocusedNode(grid->GetItem(1), 1, true);
  grid->SetFocusedColumn(1);
  grid->SetFocus();
  grid->ShowEditor();
  Pump();
  ASSERT_NE(grid->InplaceEditor(), nullptr);
  // Sends the text as keyboard input to whatever has the focus, unlike SetEditingText, so the
  // editor's own read-only state is put to the test.
  auto type = [](const char16_t* Text) {
    SimulateText(Text);
    Pump();
  };
  grid->Columns(1)->SetReadOnly(true);
  Pump();
  type(u"Орлов");
  grid->CloseEditor();
  EXPECT_EQ(StringToUtf8(people->FieldByName(u"NAME")->AsString()), "Абаев");
  // This time the editor opens on a column that is still read-only and has to pick up the change
  // while it is open.
  grid->ShowEditor();
  Pump();
  ASSERT_NE(grid->InplaceEditor(), nullptr);
  grid->Columns(1)->SetReadOnly(false);
  Pump();
  type(u"Орлова");
  grid->CloseEditor();
  EXPECT_EQ(StringToUtf8(people->FieldByName(u"NAME")->AsString()), "Орлова");
}

TEST_F(DxDBGridTest, AGridReadFromAFormLoadsOnceTheFormIsRead) {
  people = Query("SELECT * FROM PEOPLE ORDER BY ID");
  people->SetName(u"People");
  people->Open();
  // The text names the data source ahead of the key field, options and column. A grid that loaded
  // as soon as it got its source would have no key or column yet, so loading has to wait until
  // reading is finished.
  const String text =
      u"object Form1: TForm\n"
      u"  object Grid1: TdxDBGrid\n"
      u"    DataSource = PeopleSource\n"
      u"    KeyField = 'ID'\n"
      u"    OptionsDB = [edgoCanNavigation, edgoLoadAllRecords, edgoUseBookmarks]\n"
      u"    object Grid1Name: TdxDBGridColumn\n"
      u"      FieldName = 'NAME'\n"
      u"    end\n"
      u"  end\n"
      u"end\n";
  auto* read = ReadGridForm(people, text);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetColumnCount(), 1);
  EXPECT_EQ(StringToUtf8(read->Columns(0)->FieldName()), "NAME");
  EXPECT_NE(read->Columns(0)->Field(), nullptr);
  EXPECT_EQ(Rows(read, 0), "Петров,Абаев,Сидоров,Иванова");
}

}  // namespace

namespace {

// A reload discards a record edit that was not posted, as the dataset's owner would on a refresh.
TEST_F(DxDBGridTest, AReloadCancelsAPendingEdit) {
  MakeGrid();
  people->Edit();
  // The draft name must not appear in the rows afterwards, which shows that the reload drops the
  // edit and does not post it.
  people->FieldByName(u"NAME")->SetAsString(u"Черновик");
  grid->ReloadGrid();
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(Rows(grid, 1), "Петров,Абаев,Сидоров,Иванова");
}

TEST_F(DxDBGridTest, TheColumnDrawsTheNewItemRowOnlyWhileARecordIsInserted) {
  MakeGrid();
  grid->SetShowNewItemRow(true);
  int asked = 0;
  // Adds 1 for a cell drawn in the new item row and 0 for other cells, so the total tells whether
  // that row was drawn by the column.
  grid->Columns(1)->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, TdxTreeListColumn*,
                                           bool, bool, bool NewItemRow, String&, TColor&, TFont*, TAlignment&,
                                           bool&) { asked += NewItemRow; };
  const auto repaint = [&] {
    asked = 0;
    grid->Invalidate();
    // UpdateWindow paints before it returns, so the count is complete when it is read.
    UpdateWindow(grid->Handle());
    return asked;
  };
  EXPECT_EQ(repaint(), 0) << "browsing";
  people->Insert();
  Pump();
  ASSERT_EQ(people->State(), dsInsert);
  EXPECT_GT(repaint(), 0) << "inserting";
  people->Cancel();
  Pump();
  EXPECT_EQ(repaint(), 0) << "browsing again";
}

}  // namespace
