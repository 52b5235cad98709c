// The grouping's handlers as a user meets them with the mouse: a header or a box dropped on the group
// panel (and refused), a sort refused, double clicks on record and group rows, and the text a group
// row shows with its handlers.
#include <string>
#include <vector>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/tests/GridGestures.h"
#include "dx/treelist/dxTLConsts.h"
#include "platform/win/Input.h"

namespace {

const char* const kGroupHandlersPeople = R"(
CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(40), CITY NVARCHAR(40));
INSERT INTO PEOPLE VALUES (1, 'Петров', 'Омск'), (2, 'Абаев', 'Тула'), (3, 'Сидоров', 'Омск'),
  (4, 'Бобров', 'Тула');
)";

class DxDBGridGroupHandlersTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(kGroupHandlersPeople);
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
    grid = NewBoundGrid(people, {u"ID", u"NAME", u"CITY"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoAutoSort});
      g->SetShowGroupPanel(true);
    });
    ResetInputState();
  }
  POINT PanelPoint(int X, int Y) const {
    const RECT panel = grid->GetGroupPanelRect();
    return POINT{panel.left + X, panel.top + Y};
  }
  POINT BoxPoint(int Level) {
    const RECT box = grid->GetGroupBoxRect(Level);
    return POINT{box.left + 30, (box.top + box.bottom) / 2};
  }
  void Drag(POINT From, POINT To) {
    clock_->Advance(1000);
    DragIn(grid, From, To);
  }
  // A click on the middle of a shown row, twice in a row when Double.
  void ClickRow(int Row, bool Double) {
    RECT cell;
    grid->GetCellRect(grid->GetAbsoluteNode(Row), 1, cell);
    const POINT p = grid->ClientToScreen(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    clock_->Advance(GetDoubleClickTime() + 1);
    SimulateClick(TSimButton::Left, p);
    Pump();
    if (Double) {
      SimulateClick(TSimButton::Left, p);
      Pump();
    }
  }
  std::string GroupRowTexts() {
    std::string s;
    for (TdxTreeListNode* root : RootNodes(grid))
      s += (s.empty() ? "" : "|") + StringToUtf8(grid->GetGroupRowText(static_cast<TdxDBGridNode*>(root)));
    return s;
  }

  TADOQuery* people = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(DxDBGridGroupHandlersTest, TheDropHandlerHearsTheLevelAndCanRefuseIt) {
  std::vector<std::pair<std::string, int>> heard;
  bool allow = false;
  grid->OnEndDragGroupColumn = [&](TObject*, TdxDBTreeListColumn* Column, int Index, bool& Allow) {
    heard.emplace_back(StringToUtf8(Column->FieldName()), Index);
    EXPECT_TRUE(Allow);
    Allow = allow;
  };
  Drag(HeaderPointOf(grid, 2), PanelPoint(20, 12));
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"CITY", 0}}));
  EXPECT_EQ(grid->GroupCount(), 0);
  EXPECT_TRUE(grid->Columns(2)->Visible());

  allow = true;
  Drag(HeaderPointOf(grid, 2), PanelPoint(20, 12));
  Drag(HeaderPointOf(grid, 1), PanelPoint(grid->ClientWidth() - 20, 12));
  ASSERT_EQ(grid->GroupCount(), 2);
  EXPECT_EQ(heard.back(), (std::pair<std::string, int>{"NAME", 1}));
  // A box dragged past the last one takes the last level, not one beyond it.
  Drag(BoxPoint(0), PanelPoint(grid->ClientWidth() - 20, 12));
  EXPECT_EQ(heard.back(), (std::pair<std::string, int>{"CITY", 1}));
  EXPECT_EQ(grid->GetGroupColumn(0), grid->Columns(1));
  EXPECT_EQ(grid->GetGroupColumn(1), grid->Columns(2));
  EXPECT_EQ(grid->Columns(2)->GroupIndex(), 1);
}

// Held over the panel, a header the grid cannot group shows the delete cursor and one it can group
// the grid's own; the refused one dropped there is neither grouped nor hidden, the other is grouped,
// and Esc ends a held drag over the panel with nothing changed.
TEST_F(DxDBGridGroupHandlersTest, AHeaderThatCannotBeGroupedShowsTheDeleteCursorAndStaysWhereItWas) {
  grid->Columns(1)->SetDisableGrouping(true);
  Pump();
  struct Case {
    int column;
    HCURSOR cursor;
    bool escape;
  };
  const Case cases[] = {{1, Screen->Cursors(crDXTLDelete), false},
                        {2, Screen->Cursors(grid->Cursor()), false},
                        {2, Screen->Cursors(grid->Cursor()), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + (c.escape ? " Esc" : " drop"));
    clock_->Advance(1000);
    const POINT from = grid->ClientToScreen(HeaderPointOf(grid, c.column));
    const POINT over = grid->ClientToScreen(PanelPoint(150, 12));
    SimulateMouseMove(from);
    SimulateMouseDown(TSimButton::Left, from);
    Pump();
    SimulateMouseMove(POINT{from.x + 10, from.y});
    Pump();
    SimulateMouseMove(over);
    Pump();
    EXPECT_EQ(GetCursor(), c.cursor);
    if (c.escape) {
      SimulateKeyPress(VK_ESCAPE);
      Pump();
    }
    SimulateMouseUp(TSimButton::Left, over);
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    const bool grouped = c.column == 2 && !c.escape;
    EXPECT_EQ(grid->GroupCount(), grouped ? 1 : 0);
    EXPECT_EQ(grid->Columns(c.column)->Visible(), !grouped);
    EXPECT_EQ(grid->State(), tsNormal);
    grid->Columns(c.column)->SetGroupIndex(-1);
    Pump();
  }
}

TEST_F(DxDBGridGroupHandlersTest, ARefusedSortLeavesHeadersAndGroupBoxesAsTheyWere) {
  int asked = 0;
  grid->OnColumnSorting = [&](TObject*, TdxTreeListColumn*, bool& Allow) {
    ++asked;
    Allow = false;
  };
  clock_->Advance(1000);
  ClickAt(grid->ClientToScreen(HeaderPointOf(grid, 1)));
  EXPECT_GE(asked, 1);
  EXPECT_EQ(grid->Columns(1)->Sorted(), csNone);
  EXPECT_EQ(Rows(grid, 1), "Петров,Абаев,Сидоров,Бобров");

  grid->Columns(2)->SetGroupIndex(0);
  Pump();
  ASSERT_EQ(grid->Columns(2)->Sorted(), csUp);
  asked = 0;
  clock_->Advance(1000);
  ClickAt(grid->ClientToScreen(BoxPoint(0)));
  EXPECT_GE(asked, 1);
  EXPECT_EQ(grid->Columns(2)->Sorted(), csUp);
  EXPECT_EQ(GroupRowTexts(), "CITY : Омск |CITY : Тула ");
}

// With the immediate editor the first click opens the editor under the pointer and the second lands
// on it; without it the second click reaches the grid and no editor opens afterwards. Either way
// the grid reports one double click (the application opens a person's card on it).
TEST_F(DxDBGridGroupHandlersTest, ADoubleClickOnARecordIsTheGridsDoubleClickWithOrWithoutTheImmediateEditor) {
  int doubles = 0;
  grid->OnDblClick = [&](TObject*) { ++doubles; };
  grid->SetFocus();
  Pump();
  for (const bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "immediate editor" : "click-to-edit timer");
    const TdxDBGridOptionsBehavior option{edgoImmediateEditor};
    grid->SetOptionsBehavior(immediate ? grid->OptionsBehavior() + option : grid->OptionsBehavior() - option);
    grid->CloseEditor();
    doubles = 0;
    ClickRow(1, false);
    ClickRow(1, true);
    EXPECT_EQ(doubles, 1);
    clock_->Advance(GetDoubleClickTime() + 1);
    Pump();
    EXPECT_EQ(grid->State() == tsEditing, immediate);
    // A later click on the open editor is a single click again.
    ClickRow(1, false);
    EXPECT_EQ(doubles, 1);
  }
}

// A double click on a group row toggles it; it is the grid's double click too only with edgoDblClick.
TEST_F(DxDBGridGroupHandlersTest, ADoubleClickOnAGroupRowTogglesItAndFiresOnlyWhenAsked) {
  int doubles = 0;
  grid->OnDblClick = [&](TObject*) { ++doubles; };
  grid->Columns(2)->SetGroupIndex(0);
  Pump();
  grid->SetFocus();
  Pump();
  ASSERT_EQ(grid->GetAbsoluteCount(), 2);
  ASSERT_FALSE(grid->GetAbsoluteNode(0)->Expanded());
  ClickRow(0, true);
  EXPECT_TRUE(grid->GetAbsoluteNode(0)->Expanded());
  EXPECT_EQ(grid->GetAbsoluteCount(), 4);
  EXPECT_NE(grid->State(), tsEditing);
  EXPECT_EQ(doubles, 0);
  // A record row under it is still the grid's.
  ClickRow(1, true);
  EXPECT_EQ(doubles, 1);

  grid->SetOptionsBehavior(grid->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoDblClick});
  grid->CloseEditor();
  ClickRow(0, true);
  EXPECT_FALSE(grid->GetAbsoluteNode(0)->Expanded());
  EXPECT_EQ(doubles, 2);
}

TEST_F(DxDBGridGroupHandlersTest, AGroupRowShowsItsValueTextAndSuffixFromTheHandlers) {
  TdxDBTreeListColumn* city = grid->Columns(2);
  city->SetCaption(u"Город");
  city->SetGroupIndex(0);
  Pump();
  EXPECT_EQ(GroupRowTexts(), "Город : Омск |Город : Тула ");
  city->OnGetText = [](TObject*, TdxTreeListNode*, String& Text) { Text = u"г. " + Text; };
  grid->OnGetGroupRowSuffix = [&](TObject*, TdxTreeListNode* Node, String& Text) {
    Text = u"(" + IntToStr(Node->GetCount()) + u")";
  };
  grid->Invalidate();
  Pump();
  EXPECT_EQ(GroupRowTexts(), "Город : г. Омск (2)|Город : г. Тула (2)");
  // The records' cells pass through the same handler.
  grid->GetAbsoluteNode(0)->Expand(false);
  Pump();
  String cell;
  grid->GetNodeString(grid->GetAbsoluteNode(1), 2, cell);
  EXPECT_EQ(StringToUtf8(cell), "г. Омск");
}

// A form gives a grouped column's level and its order in either order; without multi-column sort
// the first ungrouped sorted column orders the records (inside their groups) and a second one loses
// its mark, with multi-column sort both keep theirs.
TEST_F(DxDBGridGroupHandlersTest, SortMarksAndAGroupsOrderFromAFormHoldWhicheverPropertyComesFirst) {
  struct Case {
    const char16_t* cityLines;
    bool multiSort;
    const char* tree;
  };
  const Case cases[] = {
      {u"      GroupIndex = 0\n      Sorted = csDown\n", false, "2(2,4),1(1,3)"},
      {u"      Sorted = csDown\n      GroupIndex = 0\n", false, "2(2,4),1(1,3)"},
      {u"", false, "2,4,1,3"},
      {u"", true, "2,4,1,3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.cityLines) + (c.multiSort ? " multi-sort" : ""));
    const String text = String(u"object Form1: TForm\n"
                               u"  object Grid1: TdxDBGrid\n"
                               u"    DataSource = PeopleSource\n"
                               u"    KeyField = 'ID'\n"
                               u"    OptionsDB = [edgoCanNavigation, edgoLoadAllRecords, edgoUseBookmarks]\n") +
                        (c.multiSort ? u"    OptionsBehavior = [edgoAutoSort, edgoMultiSort]\n" : u"") +
                        u"    ShowGroupPanel = True\n"
                        u"    object Grid1City: TdxDBGridColumn\n"
                        u"      FieldName = 'CITY'\n" +
                        c.cityLines +
                        u"    end\n"
                        u"    object Grid1Name: TdxDBGridColumn\n"
                        u"      FieldName = 'NAME'\n"
                        u"      Sorted = csUp\n"
                        u"    end\n"
                        u"    object Grid1Id: TdxDBGridColumn\n"
                        u"      FieldName = 'ID'\n"
                        u"      Sorted = csDown\n"
                        u"    end\n"
                        u"  end\n"
                        u"end\n";
    TdxDBGrid* read = ReadGridForm(people, text);
    ASSERT_NE(read, nullptr);
    Pump();
    const bool grouped = c.cityLines[0] != 0;
    ASSERT_EQ(read->GroupCount(), grouped ? 1 : 0);
    if (grouped) {
      EXPECT_EQ(read->GetGroupColumn(0)->FieldName(), u"CITY");
      EXPECT_EQ(read->GetGroupColumn(0)->Sorted(), csDown);
      EXPECT_FALSE(read->GetGroupColumn(0)->Visible());
    }
    EXPECT_EQ(read->Columns(1)->Sorted(), csUp);
    EXPECT_EQ(read->Columns(2)->Sorted(), c.multiSort ? csDown : csNone);
    EXPECT_EQ(Tree(read), c.tree);
  }
}

}  // namespace
