// Keys on records: Ctrl+Delete on an empty dataset, without the question and on a group row, and
// Left and Right scrolling a row-select grid, driven through the input queue.
#include <string>
#include <vector>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/win/Input.h"

namespace {

// Drives a bound grid with simulated keys and checks both the rows left in the table and the
// message boxes raised on the way. The fixture's hook records the boxes in asked and replies with
// answer, so a silent delete can be told from a confirmed one. A test calls MakeGrid first, to
// open the query and to build and focus the grid; Key then sends a keystroke, and Ids reads the
// outcome back.
constexpr UINT kDeleteWithShift = 1;
constexpr UINT kDeleteWithCtrl = 2;

class DBGridDeleteKeysTest : public DbGridTest {
 protected:
  void SetUp() override {
    SetMessageBoxHook([this](const String& Text, const String& Caption, UINT) {
      asked.push_back(StringToUtf8(Caption) + ": " + StringToUtf8(Text));
      return answer;
    });
    OpenDatabase(R"(CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20), DEP INTEGER);
      INSERT INTO T VALUES (1, 'Ann', 10), (2, 'Boris', 10), (3, 'Clara', 20), (4, 'Dan', 20);
      CREATE TABLE E (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20));)");
  }
  void TearDown() override {
    // The hook's closure holds this, so it has to go before the fixture does.
    SetMessageBoxHook(nullptr);
    ResetInputState();
    DbGridTest::TearDown();
  }
  // Options are only added to those the grid already has; a test that wants one off removes it
  // after the call. q and grid are overwritten, so a looping test works on the newest pair.
  TdxDBGrid* MakeGrid(const char* Sql, TdxDBGridOptionsDB AddDB, TdxDBGridOptionsBehavior AddBehavior = {},
                      TdxDBGridOptionsView AddView = {}) {
    q = Query(Sql);
    q->Open();
    grid = NewBoundGrid(q, {u"ID", u"NAME", u"DEP"}, [&](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + AddDB);
      g->SetOptionsBehavior(g->OptionsBehavior() + AddBehavior);
      g->SetOptionsView(g->OptionsView() + AddView);
    });
    grid->SetFocus();
    Pump();
    return grid;
  }
  void Key(UINT Vk, UINT Modifiers = 0) {
    SimulateKeyPress(Vk, Modifiers);
    Pump();
  }
  // Runs a query of its own, so the answer comes from the table and not from the rows q has
  // loaded.
  std::string Ids() {
    TADOQuery* c = Query("SELECT ID FROM T ORDER BY ID");
    c->Open();
    std::string s;
    for (; !c->Eof(); c->Next()) s += (s.empty() ? "" : ",") + std::to_string(c->FieldByName(u"ID")->AsInteger());
    return s;
  }

  TADOQuery* q = nullptr;
  TdxDBGrid* grid = nullptr;
  std::vector<std::string> asked;
  int answer = IDOK;
};

TEST_F(DBGridDeleteKeysTest, CtrlDeleteOnAnEmptyDataSetAsksNothing) {
  for (bool loadAll : {true, false}) {
    SCOPED_TRACE(loadAll ? "load-all" : "dataset window");
    // E has no DEP column; the NULL supplies the third field that MakeGrid binds.
    MakeGrid("SELECT ID, NAME, NULL AS DEP FROM E", loadAll ? TdxDBGridOptionsDB{edgoLoadAllRecords} : TdxDBGridOptionsDB{});
    Key(VK_DELETE, kDeleteWithCtrl);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(q->State(), dsBrowse);
  }
}



TEST_F(DBGridDeleteKeysTest, CtrlDeleteWithoutConfirmDeletesWithoutAsking) {
  MakeGrid("SELECT * FROM T ORDER BY ID", {});
  grid->SetOptionsDB(grid->OptionsDB() - TdxDBGridOptionsDB{edgoConfirmDelete});
  Pump();
  Key(VK_DELETE, kDeleteWithCtrl);
  EXPECT_TRUE(asked.empty());
  // The query opens on its first record, ID 1, so that is the one deleted.
  EXPECT_EQ(Ids(), "2,3,4");
}

TEST_F(DBGridDeleteKeysTest, CtrlDeleteOnAGroupRowDeletesNothing) {
  MakeGrid("SELECT * FROM T ORDER BY ID", {edgoLoadAllRecords});
  grid->AddGroupColumn(0, grid->FindColumnByFieldName(u"DEP"));
  Pump();
  ASSERT_TRUE(grid->FocusedNode());
  // Makes sure the key lands on a group row: on a record node the delete would have a row to
  // remove.
  ASSERT_TRUE(grid->FocusedNode()->HasChildren());
  Key(VK_DELETE, kDeleteWithCtrl);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(Ids(), "1,2,3,4");
}


TEST_F(DBGridDeleteKeysTest, RightWithRowSelectScrollsInsteadOfMovingTheColumn) {
  for (bool loadAll : {true, false}) {
    SCOPED_TRACE(loadAll ? "load-all" : "dataset window");
    MakeGrid("SELECT * FROM T ORDER BY ID", loadAll ? TdxDBGridOptionsDB{edgoLoadAllRecords} : TdxDBGridOptionsDB{},
             {}, {edgoRowSelect});
    // Three columns of 300 make 900 pixels, meant to exceed the grid's width; with nothing to
    // scroll LeftCoord would stay 0.
    for (int i = 0; i < grid->GetColumnCount(); ++i) grid->Columns(i)->SetWidth(300);
    Pump();
    int column = grid->GetFocusedColumn();
    ASSERT_EQ(grid->LeftCoord(), 0);
    Key(VK_RIGHT);
    EXPECT_GT(grid->LeftCoord(), 0);
    EXPECT_EQ(grid->GetFocusedColumn(), column);
    int left = grid->LeftCoord();
    Key(VK_LEFT);
    EXPECT_LT(grid->LeftCoord(), left);
  }
}

}  // namespace
