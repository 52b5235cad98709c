// Starting to drag a row of a data-aware tree or grid posts the record that is being edited first,
// so that a drop handler reading the records finds the change stored.
#include <string>

#include "DbTreeEditTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"

namespace {

class DxDBCtrlDragStartPostsEditTest : public DxDBTreeListEditTest {
 protected:
  // Presses on Row of Control and moves past the drag threshold within the row, the button held.
  void StartDragWithin(TCustomdxTreeList* Control, TdxTreeListNode* Row) {
    RECT r;
    Control->GetCellRect(Row, 0, r);
    const POINT from = Control->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    clock_->Advance(1000);  // the press is no double click
    SimulateMouseDown(TSimButton::Left, from);
    Pump();
    Move(POINT{from.x + 10, from.y});
    Move(POINT{from.x + 20, from.y});
    ASSERT_EQ(Control->State(), tsNodeDragging);
    SimulateKeyPress(VK_ESCAPE);
    SimulateMouseUp(TSimButton::Left, POINT{from.x + 20, from.y});
    Pump();
  }
  String StoredName(int Id) {
    auto* q = Query(("SELECT NAME FROM DEP WHERE ID = " + std::to_string(Id)).c_str());
    q->Open();
    return q->FieldByName(u"NAME")->AsString();
  }
};

TEST_F(DxDBCtrlDragStartPostsEditTest, TreeRowDragPostsTheEditedRecord) {
  MakeTree();
  tree->SetDragMode(dmAutomatic);
  Focus(4);
  deps->Edit();
  deps->FieldByName(u"NAME")->SetAsString(u"Город 2");
  StartDragWithin(tree, tree->FindNodeByKey(4));
  EXPECT_EQ(deps->State(), dsBrowse);
  EXPECT_EQ(StoredName(4), u"Город 2");
}

TEST_F(DxDBCtrlDragStartPostsEditTest, GridRowDragPostsTheEditedRecord) {
  deps = Query("SELECT * FROM DEP ORDER BY ID");
  deps->Open();
  TdxDBGrid* grid = NewBoundGrid(deps, {u"NAME"}, [](TdxDBGrid* g) {
    g->SetKeyField(u"ID");
    g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    g->SetDragMode(dmAutomatic);
  });
  deps->Locate(u"ID", 4, {});
  Pump();
  deps->Edit();
  deps->FieldByName(u"NAME")->SetAsString(u"Город 2");
  StartDragWithin(grid, grid->FocusedNode());
  EXPECT_EQ(deps->State(), dsBrowse);
  EXPECT_EQ(StoredName(4), u"Город 2");
}

}  // namespace
