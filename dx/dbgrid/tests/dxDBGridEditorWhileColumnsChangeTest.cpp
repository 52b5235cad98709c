// A cell being edited while the grid's columns change under it (a column before it hidden, dragged
// to the group panel, or the column moved): the typed value reaches the edited record's own field and no other.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/win/Input.h"

namespace {

// Types a digit into the AGE cell of the third record, changes the grid's columns while that
// editor is open, then commits and compares the whole table as text. Each case runs on a fresh
// query and grid over the same three rows, so the ages are put back before the grid is built. The
// change runs between typing and committing, so a value written by a stale column position would
// show up in another field.
class DxDBGridEditorWhileColumnsChangeTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(
        "CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), CITY VARCHAR(20), AGE INTEGER);"
        "INSERT INTO PEOPLE VALUES (1, 'a', 'X', 10), (2, 'b', 'Y', 20), (3, 'c', 'X', 30);");
    ResetInputState();
    FlushSimulatedInput();
  }
  // Reads through a query of its own with the columns named, so moving or hiding grid columns
  // can't alter the text's order.
  std::string Table() {
    TADOQuery* q = Query("SELECT ID, NAME, CITY, AGE FROM PEOPLE ORDER BY ID");
    q->Open();
    std::string s;
    for (; !q->Eof(); q->Next()) {
      for (int i = 0; i < 4; ++i) s += StringToUtf8(q->Fields()->Fields(i)->AsString()) + (i < 3 ? " " : ";");
    }
    return s;
  }
  static void Key(UINT Vk) {
    SimulateKeyPress(Vk);
    Pump();
  }
};

TEST_F(DxDBGridEditorWhileColumnsChangeTest, TheTypedValueGoesToTheEditedFieldOnly) {
  const struct {
    const char* Name;
    std::function<void(TdxDBGrid*)> Change;
  } cases[] = {
      {"a column before it hidden", [](TdxDBGrid* g) { g->Columns(0)->SetVisible(false); }},
      {"a column before it dragged to the group panel", [](TdxDBGrid* g) {
         TdxTreeListRectInfo r;
         g->CalcRectInfo(r);
         RECT cell;
         g->GetCellRect(g->GetFirstNode(), 1, cell);
         // Takes x from the CITY cell and y from the header panel, which together give a point on
         // that column's header.
         POINT from{(cell.left + cell.right) / 2, (r.HeaderPanel.top + r.HeaderPanel.bottom) / 2};
         RECT panel = g->GetGroupPanelRect();
         POINT to{panel.left + 20, (panel.top + panel.bottom) / 2};
         ClientToScreen(g->Handle(), &from);
         ClientToScreen(g->Handle(), &to);
         SimulateMouseMove(from);
         SimulateMouseDown(TSimButton::Left, from);
         Pump();
         // Moves in four equal steps; at i = 4 the point is exactly the target.
         for (int i = 1; i <= 4; ++i) {
           SimulateMouseMove(POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
           Pump();
         }
         SimulateMouseUp(TSimButton::Left, to);
         Pump();
         // Without this check, a drag that did nothing would let the case pass.
         EXPECT_EQ(g->GroupCount(), 1);
       }},
      {"the edited column moved first", [](TdxDBGrid* g) { g->Columns(2)->SetIndex(0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Execute("UPDATE PEOPLE SET AGE = ID * 10;");
    TADOQuery* people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
    auto* g = NewBoundGrid(people, {u"NAME", u"CITY", u"AGE"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->SetOptionsView(g->OptionsView() - TdxDBGridOptionsView{edgoRowSelect});
      g->SetOptionsCustomize(g->OptionsCustomize() + TdxDBGridOptionsCustomize{edgoColumnMoving});
      g->SetShowGroupPanel(true);
    });
    g->SetFocus();
    g->SetFocusedNode(g->GetAbsoluteNode(2), 2, true);
    Pump();
    Key(VK_F2);
    ASSERT_EQ(g->State(), tsEditing);
    // Puts the caret after "30", so the typed 7 makes 307.
    Key(VK_END);
    SimulateText(u"7");
    Pump();
    c.Change(g);
    Pump();
    // The column change may already have closed the editor.
    if (g->State() == tsEditing) Key(VK_RETURN);
    if (people->State() != dsBrowse) people->Post();
    Pump();
    EXPECT_EQ(Table(), "1 a X 10;2 b Y 20;3 c X 307;");
    delete forms_.back();
    // Drops the pointer to the form just deleted.
    forms_.pop_back();
    Pump();
  }
}

}  // namespace
