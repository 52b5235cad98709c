// The text a node shows: its list field, or several display fields joined by SeparatedSt, as
// OnSetDisplayItemText leaves it; every node read raises OnRefreshNode.
#include <string>
#include <vector>

#include "dx/dbtree/tests/DbTreeFixture.h"

class DisplayTextTest : public DbTreeTest {};

TEST_F(DisplayTextTest, DisplayFieldsJoinedBySeparatedStAndTheHandlersSay) {
  Exec(u"INSERT INTO DEP VALUES (1, 0, 'Root', 3, 'r'), (2, 1, 'Leaf', 1, NULL)");
  TdxDBTreeView* view = Tree(FullOptions(), u"0");
  EXPECT_EQ(Shape(view), "Root(Leaf)");

  view->SetDisplayField(u"NAME;NOTE");
  Pump();
  EXPECT_EQ(Shape(view), "Root - r(Leaf - )");
  view->SetSeparatedSt(u" / ");
  Pump();
  EXPECT_EQ(Shape(view), "Root / r(Leaf / )");

  std::vector<int> refreshed;
  view->OnRefreshNode = [&](TObject* Sender, TdxDBTreeNode* Node) {
    EXPECT_EQ(Sender, view);
    refreshed.push_back(Node->KeyValue().AsInteger());
  };
  view->OnSetDisplayItemText = [&](TObject* Sender, String& Text) {
    EXPECT_EQ(Sender, view);
    Text = u"<" + Text + u">";
  };
  view->SetDisplayField(u"NOTE");
  Pump();
  EXPECT_EQ(Shape(view), "<r>(<>)");
  EXPECT_EQ(refreshed, (std::vector<int>{1, 2}));
}
