// The grid's keyboard over a real SQLite dataset: Ctrl+Delete with its question, deleting the
// selected records (only the records the selection names), appending and giving up a record at
// the end of a dataset window, Shift+End over bookmarks, group rows opened by Right, the column moved
// within the row, the application's key handler asked first, and a grid its own handlers free.
#include <functional>
#include <string>
#include <vector>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/win/Input.h"

namespace {

constexpr UINT kShift = 1, kCtrl = 2;

const char* const kKeysPeople = R"(
CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(40), CITY NVARCHAR(40));
INSERT INTO PEOPLE VALUES (1, 'Петров', 'Омск'), (2, 'Абаев', 'Тула'), (3, 'Сидоров', 'Омск'),
  (4, 'Иванова', 'Тула');
)";

class DxDBGridKeysTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(kKeysPeople);
    SetMessageBoxHook([this](const String& Text, const String& Caption, UINT) {
      asked.push_back(StringToUtf8(Caption + u": " + Text));
      return answer;
    });
  }
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    DbGridTest::TearDown();
  }
  void MakeGrid(const char* Sql, bool LoadAll, bool Bookmarks) {
    people = Query(Sql);
    people->Open();
    grid = NewBoundGrid(people, {u"ID", u"NAME", u"CITY"}, [&](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      TdxDBGridOptionsDB db = g->OptionsDB() + TdxDBGridOptionsDB{edgoCanAppend};
      if (LoadAll) db += TdxDBGridOptionsDB{edgoLoadAllRecords};
      if (!Bookmarks) db -= TdxDBGridOptionsDB{edgoUseBookmarks};
      g->SetOptionsDB(db);
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
    });
    grid->SetFocus();
    Pump();
  }
  void Press(UINT Key, UINT Modifiers = 0) {
    SimulateKeyPress(Key, Modifiers);
    Pump();
  }
  std::string Ids() {
    std::string s;
    TADOQuery* q = Query("SELECT ID FROM PEOPLE ORDER BY ID");
    q->Open();
    for (; !q->Eof(); q->Next()) s += (s.empty() ? "" : ",") + StringToUtf8(q->Fields()->Fields(0)->AsString());
    return s;
  }
  void Select(std::initializer_list<int> Ids) {
    for (int id : Ids) {
      people->Locate(u"ID", id, {});
      Pump();
      grid->SetNodeSelected(grid->FocusedNode(), true);
    }
  }
  int CurrentId() { return people->FieldByName(u"ID")->AsInteger(); }

  TADOQuery* people = nullptr;
  TdxDBGrid* grid = nullptr;
  std::vector<std::string> asked;
  int answer = IDCANCEL;
};

TEST_F(DxDBGridKeysTest, CtrlDeleteOnAnEmptyDatasetAsksNothing) {
  MakeGrid("SELECT * FROM PEOPLE WHERE ID > 100", true, false);
  Press(VK_DELETE, kCtrl);
  EXPECT_TRUE(asked.empty());
}

TEST_F(DxDBGridKeysTest, CtrlDeleteAsksAndCancelKeepsTheRecords) {
  const struct {
    bool LoadAll, Bookmarks;
  } modes[] = {{true, false}, {true, true}, {false, true}};
  for (const auto& m : modes) {
    MakeGrid("SELECT * FROM PEOPLE ORDER BY ID", m.LoadAll, m.Bookmarks);
    asked.clear();
    people->Locate(u"ID", 2, {});
    Pump();
    answer = IDCANCEL;
    Press(VK_DELETE, kCtrl);
    EXPECT_EQ(asked, std::vector<std::string>{"Confirm: Delete record?"});
    EXPECT_EQ(Ids(), "1,2,3,4");
    Select({1, 3});
    Press(VK_DELETE, kCtrl);
    EXPECT_EQ(asked.back(), "Confirm: Delete all selected records?");
    EXPECT_EQ(Ids(), "1,2,3,4");
    answer = IDOK;
    Press(VK_DELETE, kCtrl);
    EXPECT_EQ(Ids(), "2,4") << m.LoadAll << m.Bookmarks;
    EXPECT_EQ(grid->GetSelectedCount(), 0);
    Execute("DELETE FROM PEOPLE; INSERT INTO PEOPLE VALUES (1, 'Петров', 'Омск'), (2, 'Абаев', 'Тула'),"
            " (3, 'Сидоров', 'Омск'), (4, 'Иванова', 'Тула');");
  }
}

// Multi-select turned on at run time selects nothing by itself: Ctrl+Delete then deletes the record
// focused when it is pressed, not the one that had the focus when the option came on.
TEST_F(DxDBGridKeysTest, MultiSelectTurnedOnSelectsNothingAndCtrlDeleteTakesTheFocusedRecord) {
  const struct {
    bool LoadAll, Bookmarks;
  } modes[] = {{true, false}, {true, true}, {false, true}};
  for (const auto& m : modes) {
    MakeGrid("SELECT * FROM PEOPLE ORDER BY ID", m.LoadAll, m.Bookmarks);
    grid->SetOptionsBehavior(grid->OptionsBehavior() - TdxDBGridOptionsBehavior{edgoMultiSelect});
    people->Locate(u"ID", 1, {});
    Pump();
    grid->SetOptionsBehavior(grid->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
    Pump();
    EXPECT_EQ(grid->GetSelectedCount(), 0) << m.LoadAll << m.Bookmarks;
    people->Locate(u"ID", 3, {});
    Pump();
    asked.clear();
    answer = IDOK;
    Press(VK_DELETE, kCtrl);
    EXPECT_EQ(asked, std::vector<std::string>{"Confirm: Delete record?"});
    EXPECT_EQ(Ids(), "1,2,4") << m.LoadAll << m.Bookmarks;
    Execute("DELETE FROM PEOPLE; INSERT INTO PEOPLE VALUES (1, 'Петров', 'Омск'), (2, 'Абаев', 'Тула'),"
            " (3, 'Сидоров', 'Омск'), (4, 'Иванова', 'Тула');");
  }
}

TEST_F(DxDBGridKeysTest, AnEntryWhoseRecordCannotBeFoundDeletesNothing) {
  MakeGrid("SELECT * FROM PEOPLE ORDER BY ID", true, false);
  Select({3});
  // The node's record is gone from under it: its key finds nothing.
  static_cast<TdxDBGridNode*>(grid->GetSelectedNode(0))->KeyValue = Variant(99);
  people->Locate(u"ID", 2, {});
  grid->DeleteSelectedNodes();
  EXPECT_EQ(Ids(), "1,2,3,4");
  EXPECT_EQ(CurrentId(), 2);
}

TEST_F(DxDBGridKeysTest, DownAtTheEndOfAWindowAppendsAndUpGivesTheRecordUp) {
  MakeGrid("SELECT * FROM PEOPLE ORDER BY ID", false, true);
  ASSERT_TRUE(grid->IsDataSetWindowMode());
  people->Last();
  Pump();
  Press(VK_DOWN);
  EXPECT_EQ(people->State(), dsInsert);
  Press(VK_UP);
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(people->RecordCount(), 4);
}

TEST_F(DxDBGridKeysTest, ShiftHomeAndEndSelectFromTheAnchorInDataSetOrder) {
  const struct {
    int From;
    std::vector<UINT> Keys;
    const char* Selected;  // the entries' records, in the selection's order
    int Current;
  } cases[] = {
      {2, {VK_END}, "2,3,4", 4},
      {3, {VK_HOME}, "1,2,3", 1},
      {2, {VK_END, VK_HOME}, "1,2", 1},  // the anchor stays where the range began
  };
  for (const auto& c : cases) {
    MakeGrid("SELECT * FROM PEOPLE ORDER BY ID", false, true);
    people->Locate(u"ID", c.From, {});
    Pump();
    for (UINT key : c.Keys) Press(key, kShift);
    EXPECT_EQ(CurrentId(), c.Current) << c.Selected;
    std::string selected;
    for (int i = 0; i < grid->GetSelectedCount(); ++i) {
      people->GotoBookmark(grid->GetSelectedBookmark(i));
      selected += (i ? "," : "") + std::to_string(CurrentId());
    }
    EXPECT_EQ(selected, c.Selected);
  }
}

TEST_F(DxDBGridKeysTest, RightAndLeftOpenAndCloseAGroupRow) {
  MakeGrid("SELECT * FROM PEOPLE ORDER BY ID", true, false);
  grid->Columns(2)->SetGroupIndex(0);
  Pump();
  TdxTreeListNode* group = grid->GetItem(0);
  grid->TCustomdxTreeList::SetFocusedNode(group, 0, true);
  Press(VK_RIGHT);
  EXPECT_TRUE(group->Expanded());
  Press(VK_LEFT);
  EXPECT_FALSE(group->Expanded());
  // Ctrl+Delete on a group row deletes nothing and asks nothing.
  Press(VK_DELETE, kCtrl);
  EXPECT_TRUE(asked.empty());
}

// Right, Left and the focused column set by the program move between the cells of the focused row,
// with every record loaded and in a dataset window alike.
TEST_F(DxDBGridKeysTest, TheColumnMovesWithinTheRowInEveryLoadMode) {
  for (bool loadAll : {true, false}) {
    SCOPED_TRACE(loadAll ? "every record loaded" : "dataset window");
    MakeGrid("SELECT * FROM PEOPLE ORDER BY ID", loadAll, true);
    people->Locate(u"ID", 2, {});
    Pump();
    ASSERT_EQ(grid->GetFocusedColumn(), 0);
    Press(VK_RIGHT);
    EXPECT_EQ(grid->GetFocusedColumn(), 1);
    grid->SetFocusedColumn(2);
    EXPECT_EQ(grid->GetFocusedColumn(), 2);
    Press(VK_LEFT);
    EXPECT_EQ(grid->GetFocusedColumn(), 1);
    EXPECT_EQ(CurrentId(), 2) << "the record stays";
  }
}

// The application's OnKeyDown sees each key first and once, the grid's record keys (Ctrl+Delete,
// Down on the last record) included; a key it clears goes no further.
TEST_F(DxDBGridKeysTest, TheApplicationsKeyHandlerSeesEachKeyFirstAndOnce) {
  for (bool loadAll : {true, false}) {
    SCOPED_TRACE(loadAll ? "every record loaded" : "dataset window");
    MakeGrid("SELECT * FROM PEOPLE ORDER BY ID", loadAll, true);
    std::vector<WORD> seen;
    bool takes = true;
    grid->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) {
      seen.push_back(Key);
      if (takes && Key != VK_CONTROL) Key = 0;
    };
    people->Last();
    Pump();
    asked.clear();
    answer = IDOK;
    Press(VK_DELETE, kCtrl);
    Press(VK_DOWN);
    EXPECT_EQ(seen, (std::vector<WORD>{VK_CONTROL, VK_DELETE, VK_DOWN}));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Ids(), "1,2,3,4");
    EXPECT_EQ(people->State(), dsBrowse);

    takes = false;
    seen.clear();
    Press(VK_DOWN);
    EXPECT_EQ(people->State(), dsInsert) << "Down on the last record appends";
    Press(VK_UP);
    Press(VK_DELETE, kCtrl);
    EXPECT_EQ(seen, (std::vector<WORD>{VK_DOWN, VK_UP, VK_CONTROL, VK_DELETE}));
    EXPECT_EQ(Ids(), "1,2,3");
    Execute("INSERT INTO PEOPLE VALUES (4, 'Иванова', 'Тула');");
  }
}

// A key handler that frees the grid with its form ends the key there, with the cell's editor open
// and without: nothing reads the freed grid or its editor, and the input goes on.
TEST_F(DxDBGridKeysTest, AGridFreedByItsOwnKeyHandlerEndsTheKey) {
  const struct {
    const char* name;
    UINT key, modifiers;
  } keys[] = {{"Ctrl+Delete", VK_DELETE, kCtrl}, {"Delete", VK_DELETE, 0},  {"Down", VK_DOWN, 0},
              {"Enter", VK_RETURN, 0},            {"Insert", VK_INSERT, 0}, {"F2", VK_F2, 0},
              {"Backspace", VK_BACK, 0},          {"Esc", VK_ESCAPE, 0}};
  for (const auto& k : keys) {
    for (bool editorOpen : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (editorOpen ? ", editor open" : ", no editor"));
      MakeGrid("SELECT * FROM PEOPLE ORDER BY ID", true, true);
      if (editorOpen) {
        grid->SetFocusedColumn(1);  // the name: a cell the user may change
        grid->ShowEditor();
        Pump();
        ASSERT_EQ(grid->State(), tsEditing);
      }
      TCustomForm* form = GetParentForm(grid);
      int frees = 0;
      grid->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) {
        if (Key == VK_CONTROL || !grid) return;
        ++frees;
        grid = nullptr;
        std::erase(forms_, form);
        delete form;
      };
      answer = IDOK;
      Press(k.key, k.modifiers);
      EXPECT_EQ(frees, 1);
      EXPECT_EQ(Ids(), "1,2,3,4");
      Press(VK_DOWN);
      SimulateText(u"x");
      Pump();
    }
  }
}

// The grid freed with its form by a handler of the events a key or the wheel fires (the row's
// editing ended, the focus or the top row moved): the key or the scroll ends there.
TEST_F(DxDBGridKeysTest, AGridFreedByItsOwnEventHandlerEndsTheKeyOrScroll) {
  enum class TEvent { Edited, ChangeNode, ChangeNodeEx, ChangeColumn, ChangeTopVisibleNode };
  const struct {
    const char* name;
    TEvent event;
    bool editorOpen;
    bool inWindow;  // also run in a dataset window
    std::function<void()> drive;
  } cases[] = {
      {"OnEdited, Enter in the editor", TEvent::Edited, true, true, [this] { Press(VK_RETURN); }},
      {"OnEdited, Down in the editor", TEvent::Edited, true, true, [this] { Press(VK_DOWN); }},
      {"OnChangeNode, Down", TEvent::ChangeNode, false, true, [this] { Press(VK_DOWN); }},
      {"OnChangeNode, Down in the editor", TEvent::ChangeNode, true, true, [this] { Press(VK_DOWN); }},
      {"OnChangeNodeEx, Down", TEvent::ChangeNodeEx, false, true, [this] { Press(VK_DOWN); }},
      {"OnChangeNodeEx, Shift+Down", TEvent::ChangeNodeEx, false, true, [this] { Press(VK_DOWN, kShift); }},
      {"OnChangeColumn, Right", TEvent::ChangeColumn, false, true, [this] { Press(VK_RIGHT); }},
      {"OnChangeTopVisibleNode, Ctrl+End", TEvent::ChangeTopVisibleNode, false, false, [this] { Press(VK_END, kCtrl); }},
      {"OnChangeTopVisibleNode, wheel", TEvent::ChangeTopVisibleNode, false, false,
       [this] {
         POINT p{60, 80};
         ClientToScreen(grid->Handle(), &p);
         SimulateWheel(-120, p);
         Pump();
       }},
  };
  for (bool loadAll : {true, false}) {
    for (const auto& c : cases) {
      if (!loadAll && !c.inWindow) continue;
      SCOPED_TRACE(std::string(c.name) + (loadAll ? ", every record loaded" : ", dataset window"));
      for (int id = 5; id <= 40; ++id)
        Execute(("INSERT INTO PEOPLE VALUES (" + std::to_string(id) + ", 'N" + std::to_string(id) + "', 'C')").c_str());
      MakeGrid("SELECT * FROM PEOPLE ORDER BY ID", loadAll, true);
      if (c.editorOpen) {
        grid->SetFocusedColumn(1);
        grid->ShowEditor();
        Pump();
        ASSERT_EQ(grid->State(), tsEditing);
        SimulateText(u"x");
        Pump();
      }
      TCustomForm* form = GetParentForm(grid);
      int frees = 0;
      auto freeOnce = [&] {
        if (!grid) return;
        ++frees;
        grid = nullptr;
        std::erase(forms_, form);
        delete form;
      };
      switch (c.event) {
        case TEvent::Edited: grid->OnEdited = [&](TObject*, TdxTreeListNode*) { freeOnce(); }; break;
        case TEvent::ChangeNode:
          grid->OnChangeNode = [&](TObject*, TdxTreeListNode*, TdxTreeListNode*) { freeOnce(); };
          break;
        case TEvent::ChangeNodeEx: grid->OnChangeNodeEx = [&](TObject*) { freeOnce(); }; break;
        case TEvent::ChangeColumn: grid->OnChangeColumn = [&](TObject*, TdxTreeListNode*, int) { freeOnce(); }; break;
        case TEvent::ChangeTopVisibleNode: grid->OnChangeTopVisibleNode = [&](TObject*) { freeOnce(); }; break;
      }
      c.drive();
      EXPECT_EQ(frees, 1);
      Press(VK_DOWN);
      if (grid) {  // not freed: its handler must not fire when the dataset closes below
        grid->OnEdited = nullptr;
        grid->OnChangeNode = nullptr;
        grid->OnChangeNodeEx = nullptr;
        grid->OnChangeColumn = nullptr;
      }
      people->Close();
      Execute("DELETE FROM PEOPLE WHERE ID > 4");
    }
  }
}

}  // namespace
