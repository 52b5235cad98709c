// The grid's grouping over a real SQLite dataset: refusals, levels, the order of groups, the group
// path of each record, summaries of grouped columns, expanded states across reloads, the panel's
// geometry and the grouping kept in a stored layout.
#include <functional>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/classes/IniFiles.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

namespace {

// Records 1, 2 and 3 spell one city in three ways that differ only in case, so they form one group
// or three depending on edgoCaseInsensitive. Record 3 has no age and record 5 no city, which gives
// null values to group and sum, and PHOTO provides a blob field. The shapes and sums expected
// below are worked out from these five rows, so a changed row changes them too.
const char* const kGroupingPeople = R"(
CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(40), CITY NVARCHAR(40), AGE INTEGER,
  PHOTO BLOB);
INSERT INTO PEOPLE VALUES (1, 'Петров', 'Омск', 10, NULL), (2, 'Абаев', 'омск', 20, NULL),
  (3, 'Сидоров', 'ОМСК', NULL, NULL), (4, 'Иванова', 'Тула', 30, NULL), (5, 'Кузнецов', NULL, 40, NULL);
)";

// These are indexes into the columns MakeGrid creates, so their order must match its field list.
// RegroupNumbersTheStoredLevelsInOrder also counts on kName, kCity and kAge being consecutive,
// since it walks them as kName + i.
enum { kId, kName, kCity, kAge, kPhoto };

// Fixture for the grouping tests: MakeGrid builds a grid over PEOPLE, a test changes the grouping,
// and Shape turns the resulting tree into one string to compare. The grid is not built in SetUp
// because many tests need options set through MakeGrid's Setup argument, and some build a fresh
// grid for each of their cases.
class DxDBGridGroupingTest : public DbGridTest {
 protected:
  void SetUp() override { OpenDatabase(kGroupingPeople); }
  // Setup runs after the key field and edgoLoadAllRecords are set, so it can add to those options
  // or change them. A test may call this more than once; people and grid then refer to the latest
  // pair.
  TdxDBGrid* MakeGrid(const std::function<void(TdxDBGrid*)>& Setup = [](TdxDBGrid*) {}) {
    // The fixed order matters: where no sort is set on a column, the expected shapes list records
    // by ID, as in "Омск(1,2,3)", and a group's first record is the one with the lowest ID.
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
    grid = NewBoundGrid(people, {u"ID", u"NAME", u"CITY", u"AGE", u"PHOTO"}, [&](TdxDBGrid* g) {
      g->SetName(u"Grid1");
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      Setup(g);
    });
    return grid;
  }
  TdxDBTreeListColumn* Column(int Index) const { return grid->Columns(Index); }
  // Group nodes as "value(children)", record nodes by key, roots joined by ",".
  std::string Shape() const {
    std::string s;
    // A std::function rather than auto, because the lambda calls itself by name. It appends to s,
    // so a null group holding record 5 gives "null", "(", "5", ")" in turn: "null(5)".
    std::function<void(TdxTreeListNode*)> add = [&](TdxTreeListNode* Node) {
      auto* n = static_cast<TdxDBGridNode*>(Node);
      // Having children is what tells a group from a record here. The group's own KeyValue is not
      // printed, since it repeats the key of one of its records.
      if (!Node->HasChildren()) {
        s += StringToUtf8(VarToStr(n->KeyValue));
        return;
      }
      // A null is written as a word; as plain text it would be empty and the group would look
      // nameless.
      s += VarIsNull(n->Group().Value) ? std::string("null") : StringToUtf8(VarToStr(n->Group().Value));
      s += "(";
      for (int i = 0; i < Node->GetCount(); ++i) {
        if (i) s += ",";
        add(Node->GetItem(i));
      }
      s += ")";
    };
    for (int i = 0; i < grid->GetCount(); ++i) {
      if (i) s += ",";
      add(grid->GetItem(i));
    }
    return s;
  }
  TdxDBGridNode* Root(int Index) const { return static_cast<TdxDBGridNode*>(grid->GetItem(Index)); }

  // Both are null until MakeGrid has run, so Shape, Column and Root may only be called after it.
  TADOQuery* people = nullptr;
  TdxDBGrid* grid = nullptr;
};

// CITY is grouped at level 0 first, then each refused column is offered for level 1. The same grid
// serves all the cases, so a refusal that left something behind would show in the next case's
// count.
TEST_F(DxDBGridGroupingTest, RefusalsAreSilentAndLeaveTheGroupingAsItWas) {
  MakeGrid();
  ASSERT_TRUE(grid->AddGroupColumn(0, Column(kCity)));
  // A second column bound to the grouped field.
  auto* cityAgain = static_cast<TdxDBTreeListColumn*>(grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid));
  cityAgain->SetFieldName(u"CITY");
  // ID would otherwise be a plain integer column with nothing against grouping it, so the flag is
  // the one reason for its refusal.
  Column(kId)->SetDisableGrouping(true);
  const struct {
    const char* What;
    TdxDBTreeListColumn* Column;
  } refused[] = {
      {"already grouped", Column(kCity)},
      {"same field as a grouped column", cityAgain},
      {"blob field", Column(kPhoto)},
      {"grouping disabled", Column(kId)},
      {"no column", nullptr},
  };
  // Both the result and the count are checked: a call could answer false and still have changed
  // the levels.
  for (const auto& r : refused) {
    EXPECT_FALSE(grid->AddGroupColumn(1, r.Column)) << r.What;
    EXPECT_EQ(grid->GroupCount(), 1) << r.What;
  }
  // The only visible column cannot go: the headers would be left empty.
  for (int i = 0; i < grid->GetColumnCount(); ++i)
    if (grid->GetColumn(i) != Column(kName)) grid->GetColumn(i)->SetVisible(false);
  // NAME passes the earlier checks: it is not grouped, not a blob and not disabled. What stops it
  // is that every other column, cityAgain included, has just been hidden.
  EXPECT_FALSE(grid->AddGroupColumn(1, Column(kName)));
  bool asked = false;
  // With NAME itself hidden, grouping it no longer takes the last header away, so the call gets as
  // far as the event. The asked flag proves that the handler was reached and that its Allow =
  // false is what refused the column.
  Column(kName)->SetVisible(false);
  grid->OnAddGroupColumn = [&](TObject*, TdxDBTreeListColumn*, bool& Allow) {
    asked = true;
    Allow = false;
  };
  EXPECT_FALSE(grid->AddGroupColumn(1, Column(kName)));
  EXPECT_TRUE(asked);
  EXPECT_EQ(grid->GroupCount(), 1);
}

TEST_F(DxDBGridGroupingTest, GroupingHidesAndSortsTheColumnAndUngroupingUndoesIt) {
  // The second pass sets egoNotHideColumn, which changes only whether the column stays visible
  // while grouped; sorting and ungrouping are expected to behave the same in both passes.
  for (bool notHide : {false, true}) {
    MakeGrid([&](TdxDBGrid* g) {
      if (notHide) g->SetOptionsEx(g->OptionsEx() + TdxDBGridOptionsEx{egoNotHideColumn});
    });
    Column(kCity)->SetGroupIndex(0);
    EXPECT_EQ(Column(kCity)->Visible(), notHide);
    EXPECT_EQ(Column(kCity)->Sorted(), csUp);
    EXPECT_EQ(Column(kCity)->GroupIndex(), 0);
    EXPECT_EQ(grid->GetGroupColumn(0), Column(kCity));
    // An index of -1 takes the column out of the grouping. The sort that grouping brought goes
    // with it, so the rows return to the dataset's order, 1 to 5.
    Column(kCity)->SetGroupIndex(-1);
    EXPECT_TRUE(Column(kCity)->Visible());
    EXPECT_EQ(Column(kCity)->Sorted(), csNone);
    EXPECT_EQ(grid->GroupCount(), 0);
    EXPECT_EQ(Shape(), "1,2,3,4,5");
  }
}

// Stored levels may have gaps or repeats, as long as Regroup turns them into 0, 1, 2 and so on.
// For {5, 0, 2} CITY has 0, AGE 2 and NAME 5, which become levels 0, 1 and 2; for {-1, 7, 3} NAME
// stays out, AGE's 3 becomes 0 and CITY's 7 becomes 1.
TEST_F(DxDBGridGroupingTest, RegroupNumbersTheStoredLevelsInOrder) {
  const struct {
    int Stored[3];  // NAME, CITY, AGE
    const char* Levels;
  } cases[] = {
      {{5, 0, 2}, "CITY,AGE,NAME"},
      {{-1, 7, 3}, "AGE,CITY"},
      {{1, 1, -1}, "NAME"},  // equal levels: the first column in column order wins
  };
  for (const auto& c : cases) {
    MakeGrid();
    grid->BeginGroupUpdate();
    // StoreGroupIndex only records the wanted level, which is why the test can give two columns
    // the same one; the explicit Regroup below is what settles the final levels.
    for (int i = 0; i < 3; ++i) Column(kName + i)->StoreGroupIndex(c.Stored[i]);
    grid->EndGroupUpdate();
    grid->Regroup();
    std::string levels;
    for (int level = 0; level < grid->GroupCount(); ++level)
      levels += (level ? "," : "") + StringToUtf8(grid->GetGroupColumn(level)->FieldName());
    EXPECT_EQ(levels, c.Levels);
    // Checks the mapping from the column's side as well: each column is either ungrouped or found
    // at the level it claims. In the {1, 1, -1} case this forces CITY back to -1, because level 0
    // belongs to NAME.
    for (int i = 0; i < grid->GetColumnCount(); ++i) {
      const int index = Column(i)->GroupIndex();
      EXPECT_TRUE(index == -1 || grid->GetGroupColumn(index) == Column(i)) << levels;
    }
  }
}

TEST_F(DxDBGridGroupingTest, RecordsFallIntoOrderedGroups) {
  // Without edgoCaseInsensitive the three spellings stay apart, and a small "о" sorts after a
  // capital "Т", so омск(2) comes last. Nulls count as lowest, hence first when sorting up and
  // last when sorting down.
  const struct {
    bool CaseInsensitive;
    TdxTreeListColumnSort Sort;
    const char* Shape;
  } cases[] = {
      {false, csUp, "null(5),ОМСК(3),Омск(1),Тула(4),омск(2)"},  // by code point, capitals first
      {true, csUp, "null(5),Омск(1,2,3),Тула(4)"},
      {true, csDown, "Тула(4),Омск(1,2,3),null(5)"},
  };
  for (const auto& c : cases) {
    MakeGrid([&](TdxDBGrid* g) {
      if (c.CaseInsensitive) g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
    });
    // The direction is set before grouping, and grouping keeps it. A column with no sort would
    // become csUp when grouped, so the csDown case depends on this order.
    Column(kCity)->SetSorted(c.Sort);
    Column(kCity)->SetGroupIndex(0);
    EXPECT_EQ(Shape(), c.Shape);
    // A group row carries its first record: its key finds the record a click on it goes to.
    EXPECT_EQ(VarToStr(Root(0)->KeyValue), VarToStr(static_cast<TdxDBGridNode*>(Root(0)->GetItem(0))->KeyValue));
  }
}

// With auto sort the grid orders the records itself, within their groups, however the sort was set;
// the groups keep their own order and each group row still carries its first record in the
// dataset's order.
TEST_F(DxDBGridGroupingTest, AutoSortOrdersTheRecordsWithinTheirGroups) {
  // Names in ascending order give records 2, 4, 5, 1, 3. Within Омск that is 2, 1, 3 going up and
  // 3, 1, 2 going down, while the groups stay in city order whatever the name sort is.
  const struct {
    const char* What;
    bool Grouped;
    std::function<void(TdxDBGrid*)> SortBeforeLoad;
    std::function<void(TdxDBGrid*)> SortAfterLoad;
    const char* Shape;
  } cases[] = {
      {"set in code", false, [](TdxDBGrid*) {}, [](TdxDBGrid* g) { g->Columns(kName)->SetSorted(csUp); },
       "2,4,5,1,3"},
      {"set in code, grouped", true, [](TdxDBGrid*) {}, [](TdxDBGrid* g) { g->Columns(kName)->SetSorted(csDown); },
       "null(5),Омск(3,1,2),Тула(4)"},
      {"two header clicks, grouped", true, [](TdxDBGrid*) {},
       [](TdxDBGrid* g) {
         // The first click sorts up and the second turns it down, so the expected shape is the
         // same as for csDown set in code.
         g->DoColumnClick(g->Columns(kName));
         g->DoColumnClick(g->Columns(kName));
       },
       "null(5),Омск(3,1,2),Тула(4)"},
      {"set before the load", false, [](TdxDBGrid* g) { g->Columns(kName)->SetSorted(csUp); },
       [](TdxDBGrid* g) { g->ReloadGrid(); }, "2,4,5,1,3"},
      {"set before the load, grouped", true, [](TdxDBGrid* g) { g->Columns(kName)->SetSorted(csUp); },
       [](TdxDBGrid* g) { g->ReloadGrid(); }, "null(5),Омск(2,1,3),Тула(4)"},
  };
  for (const auto& c : cases) {
    MakeGrid([&](TdxDBGrid* g) {
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
      c.SortBeforeLoad(g);
    });
    // Grouping falls between the two sort steps, so the cases cover a name sort that exists before
    // the grouping as well as one applied to groups already built.
    if (c.Grouped) Column(kCity)->SetGroupIndex(0);
    c.SortAfterLoad(grid);
    Pump();
    EXPECT_EQ(Shape(), c.Shape) << c.What;
    if (c.Grouped) {
      // Омск's first displayed child is 3 or 2 in these cases, yet its group row must still hold
      // key 1, the first of its records in dataset order.
      EXPECT_EQ(VarToStr(Root(1)->KeyValue), u"1") << c.What;
    }
  }
}

TEST_F(DxDBGridGroupingTest, FindGroupNodeAnswersTheGroupOrTheInsertionPoint) {
  MakeGrid([](TdxDBGrid* g) {
    g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
  });
  Column(kCity)->SetGroupIndex(0);  // null, Омск, Тула
  // On a miss At is the group to insert before: "Пермь" falls between Омск and Тула and answers 2,
  // "Абакан" falls between null and Омск and answers 1. "Ярославль" is beyond the last group, so
  // found is null and the new group is appended.
  const struct {
    Variant Value;
    bool Found;
    int At;  // the found group or the insertion point, -1 for none (append)
  } cases[] = {
      {Null(), true, 0}, {Variant(String(u"омск")), true, 1}, {Variant(String(u"Пермь")), false, 2},
      {Variant(String(u"Ярославль")), false, -1}, {Variant(String(u"Абакан")), false, 1},
  };
  for (const auto& c : cases) {
    TdxTreeListNode* found = nullptr;
    EXPECT_EQ(grid->FindGroupNode(grid->GetItem(0), c.Value, 0, false, found), c.Found) << StringToUtf8(VarToStr(c.Value));
    EXPECT_EQ(found ? found->GetIndex() : -1, c.At) << StringToUtf8(VarToStr(c.Value));
  }
  // With no sibling to start from, even a null value is not found, and found is null as it is for
  // an append.
  TdxTreeListNode* found = nullptr;
  EXPECT_FALSE(grid->FindGroupNode(nullptr, Null(), 0, false, found));
  EXPECT_EQ(found, nullptr);
  // A level sorted by its summary is searched one by one; a miss answers the last sibling looked at.
  Column(kCity)->SetSummaryType(cstCount);
  Column(kCity)->SetSortBySummary(true);
  // "Абакан" answered index 1 while the level was ordered by value. Now found is the last sibling,
  // so after a miss on such a level it does not tell where the value would sort.
  EXPECT_FALSE(grid->FindGroupNode(grid->GetItem(0), Variant(String(u"Абакан")), 0, false, found));
  EXPECT_EQ(found, grid->GetItem(2));
  EXPECT_TRUE(grid->FindGroupNode(grid->GetItem(0), Variant(String(u"тула")), 0, false, found));
  EXPECT_EQ(found, grid->GetItem(2));
}

TEST_F(DxDBGridGroupingTest, CompareGroupValuesOrdersNullsFirstAndSurvivesBadConversions) {
  MakeGrid();
  EXPECT_EQ(grid->CompareGroupValues(Null(), Null()), 0);
  EXPECT_EQ(grid->CompareGroupValues(Null(), Variant(1)), -1);
  EXPECT_EQ(grid->CompareGroupValues(Variant(1), Null()), 1);
  EXPECT_EQ(grid->CompareGroupValues(Variant(String(u"abc")), Variant(String(u"ABC"))), 1);
  grid->SetOptionsBehavior(grid->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
  EXPECT_EQ(grid->CompareGroupValues(Variant(String(u"abc")), Variant(String(u"ABC"))), 0);
  // Numbers are compared as numbers: as text, "2" would come after "10" and the answer would be 1.
  EXPECT_EQ(grid->CompareGroupValues(Variant(2), Variant(10)), -1);
}

TEST_F(DxDBGridGroupingTest, TwoLevelsPlaceEachRecordUnderBoth) {
  MakeGrid([](TdxDBGrid* g) {
    g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
  });
  // Both levels are set inside one update, so the grid is grouped by the pair rather than first by
  // city and then again.
  grid->BeginGroupUpdate();
  Column(kCity)->SetGroupIndex(0);
  Column(kAge)->SetGroupIndex(1);
  grid->EndGroupUpdate();
  EXPECT_EQ(Shape(), "null(40(5)),Омск(null(3),10(1),20(2)),Тула(30(4))");
  // The three city groups and five age groups add rows to the tree but are not records, so the
  // count stays at 5.
  EXPECT_EQ(grid->RecordCount(), 5);
}

// The null age of record 3 takes part as 0: the average is 30 / 3 = 10, not 30 / 2 = 15, and the
// minimum is 0, not 10. The sum and the maximum are the same either way.
TEST_F(DxDBGridGroupingTest, GroupSummariesCountNullsAsZero) {
  const struct {
    TdxSummaryType Type;
    double Value;
    const char* Text;
  } cases[] = {  // the test locale's decimal separator is a comma
      {cstSum, 30, "(SUM=30,00) "}, {cstAvg, 10, "(AVG=10,00) "}, {cstMin, 0, "(MIN=0,00) "},
      {cstMax, 20, "(MAX=20,00) "}, {cstCount, 3, "(COUNT=3) "},
  };
  for (const auto& c : cases) {
    MakeGrid([](TdxDBGrid* g) {
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
    });
    // The summary belongs to the grouped column but adds up another field, AGE, so the type and
    // the field are set separately.
    Column(kCity)->SetSummaryType(c.Type);
    Column(kCity)->SetSummaryField(u"AGE");
    Column(kCity)->SetGroupIndex(0);
    auto* omsk = Root(1);  // 10, 20 and Null
    EXPECT_DOUBLE_EQ(static_cast<double>(omsk->Group().SummaryValue), c.Value);
    EXPECT_EQ(StringToUtf8(grid->GroupSummaryText(omsk, Column(kCity))), c.Text);
  }
  // The row text: caption, value, summary.
  String text;
  // The grid left by the loop is that of its last case, so the row text ends in the count. The
  // same text is expected for both visible columns, since a group row has one text for its whole
  // width.
  grid->GetNodeString(Root(1), grid->IndexOfColumn(grid->GetVisibleColumn(0)), text);
  EXPECT_EQ(StringToUtf8(text), "CITY : Омск (COUNT=3) ");
  grid->GetNodeString(Root(1), grid->IndexOfColumn(grid->GetVisibleColumn(1)), text);
  EXPECT_EQ(StringToUtf8(text), "CITY : Омск (COUNT=3) ");
}

TEST_F(DxDBGridGroupingTest, OuterGroupSumsEqualTheSumOfTheirInnerGroups) {
  MakeGrid([](TdxDBGrid* g) {
    g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
  });
  grid->BeginGroupUpdate();
  // Both levels sum AGE, which makes them comparable: the inner groups of Омск hold 10, 20 and 0
  // for the null, together the outer 30.
  for (int i : {kCity, kName}) {
    Column(i)->SetSummaryType(cstSum);
    Column(i)->SetSummaryField(u"AGE");
  }
  Column(kCity)->SetGroupIndex(0);
  Column(kName)->SetGroupIndex(1);
  grid->EndGroupUpdate();
  auto* omsk = Root(1);
  long double inner = 0;
  for (int i = 0; i < omsk->GetCount(); ++i) inner += static_cast<TdxDBGridNode*>(omsk->GetItem(i))->Group().SummaryValue;
  // Pinning the outer sum to 30 first keeps the comparison below from passing on two zeros.
  EXPECT_EQ(omsk->Group().SummaryValue, 30);
  EXPECT_EQ(inner, omsk->Group().SummaryValue);
}

TEST_F(DxDBGridGroupingTest, AReloadKeepsExpandedGroupsButANewGroupingStartsCollapsed) {
  MakeGrid([](TdxDBGrid* g) {
    g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
  });
  Column(kCity)->SetGroupIndex(0);
  Root(1)->SetExpanded(true);  // Омск
  // The change is made with SQL, past the grid's dataset, so Requery is needed to bring it in. It
  // touches NAME, which is not grouped, so the groups are the same before and after and their
  // expanded states can be matched.
  Execute("UPDATE PEOPLE SET NAME = 'Петрова' WHERE ID = 1");
  people->Requery();
  Pump();
  EXPECT_TRUE(Root(1)->Expanded());
  EXPECT_FALSE(Root(0)->Expanded());
  EXPECT_FALSE(Root(2)->Expanded());
  // An update with nothing changed inside still ends in a regroup, and the expanded group must
  // survive it.
  grid->BeginGroupUpdate();
  grid->EndGroupUpdate();  // same grouped fields: regrouped in place
  EXPECT_TRUE(Root(1)->Expanded());
  Column(kAge)->SetGroupIndex(1);  // another grouping: every group is new
  EXPECT_FALSE(Root(1)->Expanded());
}

TEST_F(DxDBGridGroupingTest, SelectionComesBackByKeyAfterUngrouping) {
  MakeGrid([](TdxDBGrid* g) {
    g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
  });
  // Case counts in this grid, so омск(2) and Тула(4) are one-record groups. Each located record is
  // therefore its group's first, and the focus lands on the group row rather than on the record's
  // own row.
  Column(kCity)->SetGroupIndex(0);
  for (int id : {2, 4}) {
    people->Locate(u"ID", id, {});
    TdxTreeListNode* node = grid->FocusedNode();
    ASSERT_EQ(static_cast<TdxDBGridNode*>(node)->KeyValue.AsInteger(), id);
    // The record's own row: a group row (the focus of a group's first record) is not selected with records.
    while (node->GetCount()) node = node->GetFirstChild();
    grid->SetNodeSelected(node, true);
  }
  Column(kCity)->SetGroupIndex(-1);
  std::string selected;
  for (int i = 0; i < grid->GetSelectedCount(); ++i)
    selected += StringToUtf8(VarToStr(static_cast<TdxDBGridNode*>(grid->GetSelectedNode(i))->KeyValue)) + " ";
  EXPECT_EQ(grid->GetSelectedCount(), 2);
  // Only the set of selected keys matters; either order is accepted.
  EXPECT_TRUE(selected == "2 4 " || selected == "4 2 ") << selected;
  // A null parent shows that the selection is on the top-level rows of the ungrouped grid, not on
  // rows that still hang under a group.
  for (int i = 0; i < grid->GetSelectedCount(); ++i) EXPECT_EQ(grid->GetSelectedNode(i)->Parent(), nullptr);
}

TEST_F(DxDBGridGroupingTest, ARecordInsertedInAGroupTakesTheGroupsValue) {
  MakeGrid();
  Column(kCity)->SetGroupIndex(0);
  // The group is chosen by the current record: the insert starts from record 4, so the new record
  // belongs to Тула.
  people->Locate(u"ID", 4, {});  // Тула
  people->Insert();
  Pump();
  EXPECT_EQ(StringToUtf8(people->FieldByName(u"CITY")->AsString()), "Тула");
  auto* node = grid->FocusedNode();
  ASSERT_NE(node, nullptr);
  // The row as well as the field must be in the group: the new row's parent is the Тула group,
  // before anything is posted.
  EXPECT_EQ(VarToStr(static_cast<TdxDBGridNode*>(node->Parent())->Group().Value), u"Тула");
  // Drops the unposted record so that the dataset is not left in insert state when the test ends.
  people->Cancel();
}

TEST_F(DxDBGridGroupingTest, TheFocusFollowsTheRecordDownItsGroupPath) {
  MakeGrid([](TdxDBGrid* g) {
    g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
  });
  Column(kCity)->SetGroupIndex(0);  // null(5), Омск(1,2,3), Тула(4)
  const struct {
    int Id;
    bool GroupRow;  // the first record of its group, its own row not focused: the group row
  } cases[] = {{2, false}, {1, true}, {4, true}, {3, false}};
  for (const auto& c : cases) {
    people->Locate(u"ID", c.Id, {});
    Pump();
    auto* focused = static_cast<TdxDBGridNode*>(grid->FocusedNode());
    ASSERT_NE(focused, nullptr);
    // A group row carries the key of its first record, so for 1 and 4 the key check below would
    // pass on either row. Having children is what tells the group row from the record row.
    EXPECT_EQ(focused->HasChildren(), c.GroupRow) << c.Id;
    EXPECT_EQ(focused->KeyValue.AsInteger(), c.Id);
  }
}

TEST_F(DxDBGridGroupingTest, ACollapsedReloadMovesToTheFirstRecordOfTheCurrentGroup) {
  MakeGrid([](TdxDBGrid* g) {
    g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
    g->SetOptionsEx(g->OptionsEx() + TdxDBGridOptionsEx{egoCollapsedReload});
  });
  Column(kCity)->SetGroupIndex(0);
  people->Locate(u"ID", 3, {});
  Pump();
  // The current record is 3, in the middle of Омск(1,2,3). With egoCollapsedReload the reload
  // moves the dataset itself, not just the focus, to record 1.
  grid->ReloadGrid();
  EXPECT_EQ(people->FieldByName(u"ID")->AsInteger(), 1);
}

TEST_F(DxDBGridGroupingTest, AGroupedColumnThatIsFreedLeavesTheGrouping) {
  MakeGrid();
  grid->BeginGroupUpdate();
  Column(kCity)->SetGroupIndex(0);
  Column(kAge)->SetGroupIndex(1);
  grid->EndGroupUpdate();
  // Freeing the column at level 0 must close the gap: AGE moves from level 1 to level 0, and both
  // the level list and the column's own GroupIndex have to say so.
  delete Column(kCity);
  ASSERT_EQ(grid->GroupCount(), 1);
  EXPECT_EQ(grid->GetGroupColumn(0)->FieldName(), u"AGE");
  EXPECT_EQ(grid->GetGroupColumn(0)->GroupIndex(), 0);
  // Rebuilding the tree after the deletion shows that no trace of the freed level is used: the
  // records are grouped by age alone, null first.
  grid->ReloadGrid();
  EXPECT_EQ(Shape(), "null(3),10(1),20(2),30(4),40(5)");
}

TEST_F(DxDBGridGroupingTest, GroupRowsAreNeverEdited) {
  MakeGrid([](TdxDBGrid* g) { g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoEditing}); });
  Column(kCity)->SetGroupIndex(0);
  // Starts as true so that a false afterwards can only come from DoEditing, even though
  // edgoEditing is on.
  bool allow = true;
  grid->DoEditing(Root(0), allow);
  EXPECT_FALSE(allow);
}

TEST_F(DxDBGridGroupingTest, PanelHeightAndBoxesFollowTheHeaderRowHeight) {
  MakeGrid([](TdxDBGrid* g) { g->SetShowGroupPanel(true); });
  const int h = grid->Layout().HeaderRowHeight;
  // Every pixel value below holds for a header row of 19 only, so the test stops here if the font
  // gives another height.
  ASSERT_EQ(h, 19) << "the test font's header row";
  EXPECT_EQ(grid->GetGroupPanelHeight(), 26);
  grid->BeginGroupUpdate();
  Column(kCity)->SetGroupIndex(0);
  grid->EndGroupUpdate();
  EXPECT_EQ(grid->GetGroupPanelHeight(), 35);
  grid->BeginGroupUpdate();
  Column(kAge)->SetGroupIndex(1);
  Column(kName)->SetGroupIndex(2);
  grid->EndGroupUpdate();
  // Each level after the first adds 9 to the height: 35 + 9 + 9 = 53. The boxes step down in the
  // same way, and the third runs from 26 to 45, which is one header row of 19.
  EXPECT_EQ(grid->GetGroupPanelHeight(), 53);
  EXPECT_EQ(grid->GetGroupBoxRect(2).left, 216);
  EXPECT_EQ(grid->GetGroupBoxRect(2).top, 26);
  EXPECT_EQ(grid->GetGroupBoxRect(2).bottom, 45);
  // Each X pair stands on both sides of a boundary: 57 still drops before the first box and 58
  // after it, and 161 and 162 do the same for the second box. An X beyond all three boxes answers
  // 3, the position after the last level.
  const struct {
    int X, Position;
  } drops[] = {{0, 0}, {57, 0}, {58, 1}, {161, 1}, {162, 2}, {400, 3}};
  for (const auto& d : drops) EXPECT_EQ(grid->GetGroupDropPosition(d.X), d.Position) << d.X;
  EXPECT_EQ(grid->GetGroupDropArrowsPoint(1).x, 107);
  EXPECT_EQ(grid->GetGroupDropArrowsPoint(1).y, 8);
  // A hidden panel takes no height, even with three levels still grouped.
  grid->SetShowGroupPanel(false);
  EXPECT_EQ(grid->GetGroupPanelHeight(), 0);
}

TEST_F(DxDBGridGroupingTest, TheStoredLayoutCarriesTheGroupingAndThePanelSwitches) {
  MakeGrid();
  Column(kCity)->SetGroupIndex(0);
  grid->SetShowGroupPanel(true);
  grid->SetShowSummaryFooter(true);
  const String file = folder_.File("edu.ini");
  grid->SaveToIniFile(file);
  {
    TMemIniFile ini(file);
    const String general = u"\\" + grid->Owner()->Name() + u"_Grid1";
    // The default -2 is neither a level nor the -1 of an ungrouped column, so a key that was not
    // written fails the check instead of passing as ungrouped.
    EXPECT_EQ(ini.ReadInteger(general + u"\\Columns\\" + Column(kCity)->Name(), u"GroupIndex", -2), 0);
    EXPECT_EQ(ini.ReadInteger(general + u"\\Columns\\" + Column(kName)->Name(), u"GroupIndex", -2), -1);
    // In these switch checks each default is the opposite of the expected value, so a missing key
    // fails here too.
    EXPECT_TRUE(ini.ReadBool(general, u"ShowGroupPanel", false));
    EXPECT_FALSE(ini.ReadBool(general, u"ShowNewItemRow", true));
    EXPECT_FALSE(ini.ReadBool(general, u"ShowRowFooter", true));
    EXPECT_TRUE(ini.ReadBool(general, u"ShowSummaryFooter", false));
    EXPECT_FALSE(ini.ValueExists(general, u"Filter"));
  }
  // The grouping and the panel are undone first, so that what is checked after loading can only
  // have come from the file.
  Column(kCity)->SetGroupIndex(-1);
  grid->SetShowGroupPanel(false);
  grid->LoadFromIniFile(file);
  EXPECT_EQ(grid->GroupCount(), 1);
  EXPECT_EQ(grid->GetGroupColumn(0), Column(kCity));
  EXPECT_FALSE(Column(kCity)->Visible());
  EXPECT_TRUE(grid->ShowGroupPanel());
  EXPECT_EQ(grid->GetCount(), 5);  // null and the four cities, case apart
}

}  // namespace
