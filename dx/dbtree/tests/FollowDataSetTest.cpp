// The tree following its dataset: a record being inserted shows as a node once its key is set, and
// the image and state indexes come from their fields (Null gives -1) and follow edits.
#include <string>

#include "dx/dbtree/tests/DbTreeFixture.h"

class FollowDataSetTest : public DbTreeTest {};

TEST_F(FollowDataSetTest, ARecordBeingInsertedShowsAsANodeOnceItsKeyIsSet) {
  Exec(u"INSERT INTO DEP VALUES (1, 0, 'Root', 3, NULL)");
  TdxDBTreeView* view = Tree(FullOptions(), u"0");
  TdxDBTreeNode* added = nullptr;
  view->OnAddNewItem = [&](TObject* Sender, TdxDBTreeNode*& Node) {
    EXPECT_EQ(Sender, nullptr);
    added = Node;
  };
  TDataSet* data = view->DataSet();
  data->Append();
  data->FieldByName(u"PARENT_ID")->SetAsInteger(1);
  data->FieldByName(u"NAME")->SetAsString(u"New");
  EXPECT_EQ(Shape(view), "Root");
  data->FieldByName(u"ID")->SetAsInteger(7);
  Pump();

  EXPECT_EQ(Shape(view), "Root(New)");
  ASSERT_NE(Node(view, 7), nullptr);
  EXPECT_TRUE(Node(view, 7)->Selected());
  EXPECT_EQ(added, Node(view, 7));
  data->Post();
  Pump();
  EXPECT_EQ(Shape(view), "Root(New)");
  EXPECT_EQ(Rows(), "1:0:Root 7:1:New");
}

TEST_F(FollowDataSetTest, ImageAndStateIndexesComeFromTheirFieldsAndFollowEdits) {
  Exec(u"INSERT INTO DEP VALUES (1, 0, 'Root', 3, NULL), (2, 1, 'Body', 1, NULL), (3, 1, 'Bare', NULL, NULL)");
  TdxDBTreeView* view = Tree(FullOptions(), u"0");
  view->SetImageIndexField(u"KIND");
  view->SetStateIndexField(u"KIND");
  Pump();
  struct Case {
    int Key;
    int Index;
  };
  for (const Case& c : {Case{1, 3}, Case{2, 1}, Case{3, -1}}) {
    SCOPED_TRACE(c.Key);
    ASSERT_NE(Node(view, c.Key), nullptr);
    EXPECT_EQ(Node(view, c.Key)->ImageIndex(), c.Index);
    EXPECT_EQ(Node(view, c.Key)->StateIndex(), c.Index);
  }

  // An edit of the selected node's record shows at once, before the post (one field bound as
  // both indexes is read at loading only as the image).
  view->SetStateIndexField(u"");
  view->SetSelected(Node(view, 3));
  Pump();
  TDataSet* data = view->DataSet();
  ASSERT_EQ(data->FieldByName(u"ID")->AsInteger(), 3);
  data->Edit();
  data->FieldByName(u"KIND")->SetAsInteger(2);
  EXPECT_EQ(Node(view, 3)->ImageIndex(), 2);
  data->FieldByName(u"KIND")->Clear();
  EXPECT_EQ(Node(view, 3)->ImageIndex(), -1);
  data->Cancel();
}
