// A root record stands for itself by naming its own key as its parent (RootValue empty). When the
// record gets another key than the one the view chose for its node (numbered by the database, or set
// by the dataset's new-record handler), the parent field names the key the record got, not a key that
// may belong to another record.
#include <string>

#include "dx/dbtree/tests/DbTreeFixture.h"
#include "platform/win/Input.h"

class RootRecordKeyTest : public DbTreeTest {
 protected:
  // DEP keyed by the database, of which the view shows a and b only: the view's next key is c's.
  TdxDBTreeView* PartialViewOverNumberedKeys() {
    Exec(
        u"DROP TABLE DEP; CREATE TABLE DEP (ID INTEGER PRIMARY KEY AUTOINCREMENT, PARENT_ID INTEGER, NAME "
        u"NVARCHAR(50), KIND INTEGER, NOTE NVARCHAR(200));"
        u"INSERT INTO DEP (ID, PARENT_ID, NAME) VALUES (1, 1, 'a'), (2, 1, 'b'), (3, 3, 'c'), (4, 3, 'd')");
    TdxDBTreeView* view = Tree(FullOptions(), u"", Query(u"SELECT * FROM DEP WHERE ID <= 2 ORDER BY ID"));
    EXPECT_EQ(view->NewKeyValue().AsInteger(), 3);
    return view;
  }
  // The whole table as a second view reads it.
  std::string WholeTable() { return Shape(Tree(FullOptions())); }

  static POINT At(TdxDBTreeView* view, TTreeNode* node) {
    RECT r = node->DisplayRect(true);
    return view->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  // Drags Source onto Target with Ctrl held (a copy), through the input queue.
  void CopyByDrag(TdxDBTreeView* view, TTreeNode* source, TTreeNode* target) {
    ResetInputState();
    view->SetDragMode(dmAutomatic);
    const POINT from = At(view, source);
    clock->Advance(1000);
    SimulateMouseDown(TSimButton::Left, from);
    Pump();
    for (int i = 1; i <= 3; ++i) {
      SimulateMouseMove(POINT{from.x + 4 * i, from.y + 4 * i});
      Pump();
    }
    SimulateKeyDown(VK_CONTROL);
    const POINT to = At(view, target);
    SimulateMouseMove(POINT{to.x - 1, to.y});
    Pump();
    SimulateMouseMove(to);
    Pump();
    SimulateMouseUp(TSimButton::Left, to);
    Pump();
    SimulateKeyUp(VK_CONTROL);
    Pump();
  }
};

TEST_F(RootRecordKeyTest, ANodeAddedAtTheTopNamesTheKeyTheDatabaseGaveIt) {
  TdxDBTreeView* view = PartialViewOverNumberedKeys();
  view->Items()->Add(nullptr, u"new");
  EXPECT_EQ(Rows(), "1:1:a 2:1:b 3:3:c 4:3:d 5:5:new");
  ASSERT_NE(Node(view, 5), nullptr);
  EXPECT_EQ(Node(view, 5)->ParentValue().AsInteger(), 5);
  EXPECT_EQ(WholeTable(), "a(b),c(d),new");
}

TEST_F(RootRecordKeyTest, ACopyDroppedAtTheTopNamesTheKeyTheDatabaseGaveIt) {
  TdxDBTreeView* view = PartialViewOverNumberedKeys();
  view->FullExpand();
  view->OnEndDragTreeNode = [](TTreeNode*, TTreeNode*, TNodeAttachMode& mode) { mode = naAdd; };
  CopyByDrag(view, Node(view, 2), Node(view, 1));
  EXPECT_EQ(Rows(), "1:1:a 2:1:b 3:3:c 4:3:d 5:5:b");
  EXPECT_EQ(Shape(view), "a(b),b");
  EXPECT_EQ(WholeTable(), "a(b),c(d),b");
}

TEST_F(RootRecordKeyTest, ANodeAddedAtTheTopNamesTheKeyTheNewRecordHandlerSet) {
  Exec(u"INSERT INTO DEP (ID, PARENT_ID, NAME) VALUES (1, 1, 'a')");
  TADOQuery* query = Query();
  query->OnNewRecord = [](TDataSet* dataSet) { dataSet->FieldByName(u"ID")->SetAsInteger(50); };
  TdxDBTreeView* view = Tree(FullOptions(), u"", query);
  view->Items()->Add(nullptr, u"new");
  EXPECT_EQ(Rows(), "1:1:a 50:50:new");
  EXPECT_EQ(WholeTable(), "a,new");
}
