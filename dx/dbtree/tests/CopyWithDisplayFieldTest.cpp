// A copy dropped into the same tree that shows other fields than its list field: the new record's
// list field is the source record's, not the text the node shows, and the copy shows its own
// record's display text.
#include <string>

#include "dx/dbtree/tests/DbTreeFixture.h"

class CopyWithDisplayFieldTest : public DbTreeTest {};

TEST_F(CopyWithDisplayFieldTest, TheCopysNameIsTheSourceRecordsListField) {
  for (bool smart : {true, false}) {
    SCOPED_TRACE(smart);
    Exec(u"DELETE FROM DEP");
    Exec(
        u"INSERT INTO DEP VALUES (1, 0, 'Root', 3, 'root note'), (2, 1, 'Leaf', 1, 'leaf note'), "
        u"(3, 0, 'Other', 3, 'other note')");
    TdxDBTreeViewOptions options = FullOptions();
    if (!smart) options.Exclude(trSmartRecordCopy);
    TdxDBTreeView* view = Tree(options, u"0");
    view->SetDisplayField(u"NOTE");
    Pump();
    ASSERT_EQ(StringToUtf8(Node(view, 2)->Text()), "leaf note");

    TTreeNode* copy = view->DropNodes(Node(view, 2), Node(view, 3), true);
    Pump();

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Rows(u"ID || ':' || PARENT_ID || ':' || NAME || ':' || IFNULL(NOTE, '-')"),
              std::string("1:0:Root:root note 2:1:Leaf:leaf note 3:0:Other:other note 4:3:Leaf:") +
                  (smart ? "leaf note" : "-"));
    EXPECT_EQ(copy->Parent(), Node(view, 3));
    delete view;
  }
}
