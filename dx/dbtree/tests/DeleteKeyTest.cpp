// The Del key on the tree: what DeleteFlags, ReadOnly and the answer to the question decide, seen
// in the nodes, the records and the question asked.
#include <string>
#include <vector>

#include "dx/dbtree/tests/DbTreeFixture.h"
#include "platform/win/Input.h"

class DeleteKeyTest : public DbTreeTest {};

TEST_F(DeleteKeyTest, DelDeletesAsTheFlagsAndTheAnswerSay) {
  struct Case {
    const char* Name;
    TdxDBTreeViewOptions Options;
    bool ReadOnly;
    int Answer;
    int Questions;
    bool Deleted;
  };
  const Case cases[] = {
      {"can delete, no question", {trDBCanDelete, trCanDBNavigate}, false, IDOK, 0, true},
      {"asks, OK", {trDBCanDelete, trDBConfirmDelete, trCanDBNavigate}, false, IDOK, 1, true},
      {"cannot delete", {trDBConfirmDelete, trCanDBNavigate}, false, IDOK, 0, false},
      {"read-only", {trDBCanDelete, trCanDBNavigate}, true, IDOK, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Exec(u"DELETE FROM DEP");
    Exec(u"INSERT INTO DEP VALUES (1, 0, 'Root', 3, NULL), (2, 1, 'Leaf', 1, NULL)");
    std::vector<std::string> questions;
    SetMessageBoxHook([&](const String& Text, const String&, UINT) {
      questions.push_back(StringToUtf8(Text));
      return c.Answer;
    });
    TdxDBTreeView* view = Tree(c.Options, u"0");
    view->SetReadOnly(c.ReadOnly);
    view->FullExpand();
    view->SetSelected(Node(view, 2));
    view->SetFocus();
    Pump();
    SimulateKeyPress(VK_DELETE);
    Pump();

    EXPECT_EQ(static_cast<int>(questions.size()), c.Questions);
    if (!questions.empty()) {
      EXPECT_EQ(questions[0], "Do you want to delete the item \"Leaf\"");
    }
    EXPECT_EQ(Shape(view), c.Deleted ? "Root" : "Root(Leaf)");
    EXPECT_EQ(Rows(), c.Deleted ? "1:0:Root" : "1:0:Root 2:1:Leaf");
    delete view;
    SetMessageBoxHook(nullptr);
  }
}

// The question runs a modal loop; a tree freed while it is up (a timer, a handler of the loop) is
// not read when the question returns, whatever the answer, and the record stays.
TEST_F(DeleteKeyTest, ATreeFreedWhileItsDeleteQuestionIsUpIsNotReadAfterIt) {
  for (int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer);
    Exec(u"DELETE FROM DEP");
    Exec(u"INSERT INTO DEP VALUES (1, 0, 'Root', 3, NULL), (2, 1, 'Leaf', 1, NULL)");
    TdxDBTreeView* view = Tree({trDBCanDelete, trDBConfirmDelete, trCanDBNavigate}, u"0");
    view->FullExpand();
    view->SetSelected(Node(view, 2));
    view->SetFocus();
    Pump();
    SetMessageBoxHook([&](const String&, const String&, UINT) {
      delete view;
      return answer;
    });
    SimulateKeyPress(VK_DELETE);
    Pump();
    SetMessageBoxHook(nullptr);
    EXPECT_EQ(Rows(), "1:0:Root 2:1:Leaf");
  }
}
