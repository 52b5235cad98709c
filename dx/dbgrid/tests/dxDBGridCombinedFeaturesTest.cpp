// What a user combines on one load-all grid, each pair in each order: a filter chosen in a header's
// drop-down, a header dropped on the group panel, a header clicked to sort, a stored layout loaded,
// a record added, edited in its cell and deleted with Ctrl+Delete. Whatever the order, the grid
// shows the records that pass, in their groups and order, gives every record back when the filter
// is cleared, and frees cleanly.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "DbGridTestSupport.h"
#include "GridGestures.h"
#include "dx/dbgrid/dxDBGridFilterDropDown.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

namespace {

const char* const kCombinedPeople = R"(
DROP TABLE IF EXISTS PEOPLE;
CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20), DEPT NVARCHAR(10), CITY NVARCHAR(10));
INSERT INTO PEOPLE VALUES (1, 'Pat', 'IT', 'Oslo'), (2, 'Kim', 'IT', 'Rome'), (3, 'Lou', 'HR', 'Oslo'),
  (4, 'Ned', 'HR', 'Rome'), (5, 'Abe', 'QA', 'Oslo'), (6, 'Dee', 'IT', 'Rome');
)";

enum { kMixId, kMixName, kMixDept, kMixCity };
enum TMixStep { mixFilter, mixGroup, mixSort, mixLayout, mixAdd, mixEdit, mixDelete, kMixStepCount };
const char* const kMixStepNames[] = {"filter", "group", "sort", "layout", "add", "edit", "delete"};

class DxDBGridCombinedFeaturesTest : public DbGridTest {
 protected:
  void SetUp() override {
    SetMessageBoxHook([](const String&, const String&, UINT) { return IDOK; });
    OpenDatabase(kCombinedPeople);
  }
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    ResetInputState();
    DbGridTest::TearDown();
  }
  void MakeGrid() {
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
    grid = NewBoundGrid(people, {u"ID", u"NAME", u"DEPT", u"CITY"}, [](TdxDBGrid* g) {
      const char16_t* names[] = {u"colId", u"colName", u"colDept", u"colCity"};
      for (int i = 0; i < 4; ++i) g->Columns(i)->SetName(names[i]);
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords, edgoConfirmDelete});
      g->SetOptionsEx(g->OptionsEx() + TdxDBGridOptionsEx{egoAutoSort});
      g->SetShowGroupPanel(true);
      g->Filter()->SetActive(true);
    });
    grid->SetFocus();
    Pump();
  }
  // A layout grouped by DEPT with NAME sorted, stored by a grid of its own.
  String StoredLayout() {
    MakeGrid();
    grid->Columns(kMixDept)->SetGroupIndex(0);
    grid->Columns(kMixName)->SetSorted(csUp);
    const String file = folder_.File("layout.ini");
    grid->SaveToIniFile(file);
    FreeGrid();
    return file;
  }
  void FreeGrid() {
    delete forms_.back();
    forms_.pop_back();
    Pump();
    grid = nullptr;
  }

  void Do(TMixStep Step) {
    clock_->Advance(1000);
    switch (Step) {
      case mixFilter: {
        ClickAt(FilterButtonOf(grid, kMixCity));
        ASSERT_TRUE(grid->FilterDropDownVisible());
        TdxDBGridFilterPopupListBox* list = grid->FilterDropDown();
        const int rome = list->Items()->IndexOf(u"Rome");
        ASSERT_GE(rome, list->FirstValueIndex());
        const RECT r = list->ItemRect(rome);
        ClickAt(list->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
        filtered = true;
        break;
      }
      case mixGroup: {
        if (grouped) break;  // its header has gone to the panel: nothing to drag
        const POINT header = HeaderPointOf(grid, kMixDept);
        const RECT panel = grid->GetGroupPanelRect();
        DragIn(grid, header, POINT{panel.left + 20, panel.top + 12});
        grouped = true;
        break;
      }
      case mixSort:
        ClickAt(grid->ClientToScreen(HeaderPointOf(grid, kMixName)));
        // A click on a sorted header turns its order round.
        descending = sorted && !descending;
        sorted = true;
        break;
      case mixLayout:
        grid->LoadFromIniFile(layout);
        grouped = sorted = true;
        descending = false;
        break;
      case mixAdd:
        // As the program's record card adds one, through the grid's dataset.
        people->Append();
        people->FieldByName(u"NAME")->SetAsString(u"Ann");
        people->FieldByName(u"DEPT")->SetAsString(u"QA");
        people->FieldByName(u"CITY")->SetAsString(u"Rome");
        people->Post();
        Pump();
        break;
      case mixEdit:
        // Dee moves to Oslo, typed into her CITY cell.
        people->Locate(u"ID", Variant(6), {});
        Pump();
        {
          int city = 0;  // the visible index of the CITY column: a grouped DEPT is hidden
          while (grid->GetAbsoluteColumnIndex(city) != kMixCity) ++city;
          RECT cell{};
          grid->GetCellRect(grid->FocusedNode(), city, cell);
          ClickAt(grid->ClientToScreen(POINT{cell.left + 4, (cell.top + cell.bottom) / 2}));
        }
        if (!grid->InplaceEditor() || !grid->InplaceEditor()->Visible()) SimulateKeyPress(VK_F2);
        Pump();
        ASSERT_NE(grid->InplaceEditor(), nullptr);
        SimulateKeyPress('A', 2);  // Ctrl+A: the whole text is replaced
        SimulateText(u"Oslo");
        SimulateKeyPress(VK_RETURN);
        Pump();
        break;
      case mixDelete:
        people->Locate(u"ID", Variant(4), {});
        Pump();
        SimulateKeyPress(VK_DELETE, 2);
        Pump();
        break;
      default:
        break;
    }
    Pump();
  }

  // The tree as "[group](child,...)" and record keys, every node whatever is expanded.
  static std::string Shown(TdxTreeListNode* Node) {
    auto* node = static_cast<TdxDBGridNode*>(Node);
    if (!node->HasChildren()) return StringToUtf8(VarToStr(node->KeyValue));
    std::string s = "[" + StringToUtf8(VarToStr(node->Group().Value)) + "](";
    for (int i = 0; i < node->GetCount(); ++i) s += (i ? "," : "") + Shown(node->GetItem(i));
    return s + ")";
  }
  std::string Shown() const {
    std::string s;
    for (int i = 0; i < grid->GetCount(); ++i) s += (i ? "," : "") + Shown(grid->GetItem(i));
    return s;
  }
  // The same text made from the table: the records that pass, by DEPT when grouped, by NAME when
  // sorted.
  std::string Expected(bool Filtered) {
    TADOQuery* q = Query(!sorted     ? "SELECT * FROM PEOPLE ORDER BY ID"
                         : descending ? "SELECT * FROM PEOPLE ORDER BY NAME DESC"
                                      : "SELECT * FROM PEOPLE ORDER BY NAME");
    q->Open();
    std::map<std::string, std::vector<std::string>> groups;
    std::vector<std::string> flat;
    for (; !q->Eof(); q->Next()) {
      if (Filtered && q->FieldByName(u"CITY")->AsString() != u"Rome") continue;
      const std::string key = StringToUtf8(q->FieldByName(u"ID")->AsString());
      (grouped ? groups[StringToUtf8(q->FieldByName(u"DEPT")->AsString())] : flat).push_back(key);
    }
    auto join = [](const std::vector<std::string>& Items) {
      std::string s;
      for (const std::string& item : Items) s += (s.empty() ? "" : ",") + item;
      return s;
    };
    if (!grouped) return join(flat);
    std::vector<std::string> parts;
    for (const auto& [dept, keys] : groups) parts.push_back("[" + dept + "](" + join(keys) + ")");
    return join(parts);
  }

  // Each record's ID and CITY as the table holds them.
  std::string Table() {
    TADOQuery* q = Query("SELECT ID, CITY FROM PEOPLE ORDER BY ID");
    q->Open();
    std::string s;
    for (; !q->Eof(); q->Next())
      s += (s.empty() ? "" : ",") + StringToUtf8(q->Fields()->Fields(0)->AsString() + u" " +
                                                 q->Fields()->Fields(1)->AsString());
    return s;
  }

  TADOQuery* people = nullptr;
  TdxDBGrid* grid = nullptr;
  String layout;
  bool filtered = false, grouped = false, sorted = false, descending = false;
};

TEST_F(DxDBGridCombinedFeaturesTest, EveryPairInEachOrderShowsThePassingRecordsAndGivesAllBack) {
  layout = StoredLayout();
  for (int first = 0; first < kMixStepCount; ++first)
    for (int second = 0; second < kMixStepCount; ++second) {
      if (first == second) continue;
      SCOPED_TRACE(std::string(kMixStepNames[first]) + " then " + kMixStepNames[second]);
      Execute(kCombinedPeople);
      filtered = grouped = sorted = descending = false;
      MakeGrid();
      Do(static_cast<TMixStep>(first));
      Do(static_cast<TMixStep>(second));
      EXPECT_EQ(Shown(), Expected(filtered));
      // Nothing the user did was lost on the way: an edit still open is posted as moving on posts it,
      // and the grid follows.
      people->CheckBrowseMode();
      Pump();
      EXPECT_EQ(Shown(), Expected(filtered));
      const bool added = first == mixAdd || second == mixAdd, edited = first == mixEdit || second == mixEdit,
                 deleted = first == mixDelete || second == mixDelete;
      EXPECT_EQ(Table(), std::string("1 Oslo,2 Rome,3 Oslo,") + (deleted ? "" : "4 Rome,") + "5 Oslo," +
                             (edited ? "6 Oslo" : "6 Rome") + (added ? ",7 Rome" : ""));
      grid->ClearFilter();
      Pump();
      EXPECT_EQ(Shown(), Expected(false));
      EXPECT_TRUE(grid->PendingNodes().empty());
      FreeGrid();
    }
}

}  // namespace
