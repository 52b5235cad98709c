// Nodes added in code become records: the list field an empty node text leaves empty is stored as one
// blank, and a record the database refuses goes to OnInsertNodeError, or is raised or dropped as
// RaiseOnError says.
#include <string>

#include "dx/dbtree/tests/DbTreeFixture.h"

class InsertRecordTest : public DbTreeTest {
 protected:
  // The rows as "ID:PARENT:[NAME]", so that blanks show.
  std::string InsertRecordNames() {
    return Rows(u"ID || ':' || IFNULL(PARENT_ID, 'null') || ':[' || IFNULL(NAME, 'null') || ']'");
  }
};

TEST_F(InsertRecordTest, AnEmptyNodeTextIsStoredAsOneBlankAndOtherTextsAsTyped) {
  Exec(u"INSERT INTO DEP VALUES (1, 0, 'Root', 3, NULL)");
  TdxDBTreeView* view = Tree(FullOptions(), u"0");
  ASSERT_EQ(Shape(view), "Root");

  TTreeNode* root = Node(view, 1);
  view->Items()->AddChild(root, u"");
  view->Items()->AddChild(root, u"Named");
  view->Items()->Add(root, u"");
  Pump();

  EXPECT_EQ(InsertRecordNames(), "1:0:[Root] 2:1:[ ] 3:1:[Named] 4:0:[ ]");
  // The node shows what its record holds.
  ASSERT_NE(Node(view, 2), nullptr);
  EXPECT_EQ(StringToUtf8(Node(view, 2)->Text()), " ");
  EXPECT_EQ(StringToUtf8(Node(view, 3)->Text()), "Named");
}

TEST_F(InsertRecordTest, ARefusedRecordGoesToTheErrorEventOrIsRaisedOrDroppedAsAsked) {
  Exec(u"INSERT INTO DEP VALUES (1, 0, 'Root', 3, NULL)");
  TdxDBTreeView* view = Tree(FullOptions(), u"0");
  // Every new node asks for the key the table already holds, so its record cannot be posted.
  view->OnCreateNewKeyValue = [](TObject*, Variant& Key) { Key = Variant(1); };
  TTreeNode* root = Node(view, 1);

  int reported = 0;
  TObject* reportedBy = nullptr;
  view->OnInsertNodeError = [&](TObject* Sender, const Exception&) {
    ++reported;
    reportedBy = Sender;
  };
  EXPECT_NO_THROW(view->Items()->AddChild(root, u"A"));
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(reportedBy, view);

  view->OnInsertNodeError = nullptr;
  view->SetRaiseOnError(false);
  EXPECT_NO_THROW(view->Items()->AddChild(root, u"B"));

  view->SetRaiseOnError(true);
  EXPECT_ANY_THROW(view->Items()->AddChild(root, u"C"));

  if (view->DataSet()->State() != dsBrowse) view->DataSet()->Cancel();
  EXPECT_EQ(InsertRecordNames(), "1:0:[Root]");
}
