// A node dropped from one tree onto another without Ctrl: a copy of its record, then the source
// deleted, unless the source tree is read-only, when the drop stays a copy.
#include <string>

#include "dx/dbtree/tests/DbTreeFixture.h"

class DropBetweenTreesTest : public DbTreeTest {};

TEST_F(DropBetweenTreesTest, AMoveFromAReadOnlyTreeLeavesTheSource) {
  for (bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly);
    Exec(u"DELETE FROM DEP");
    Exec(u"INSERT INTO DEP VALUES (1, 0, 'Root', 3, NULL), (2, 1, 'Leaf', 1, NULL), (3, 0, 'Other', 3, NULL)");
    TdxDBTreeView* source = Tree(FullOptions(), u"0");
    TdxDBTreeView* target = Tree(FullOptions(), u"0");
    target->SetLeft(320);
    source->SetReadOnly(readOnly);
    Pump();

    TTreeNode* result = target->DropNodes(Node(source, 2), Node(target, 3), false);
    Pump();

    ASSERT_NE(result, nullptr);
    EXPECT_EQ(StringToUtf8(result->Text()), "Leaf");
    EXPECT_EQ(result->Parent(), Node(target, 3));
    EXPECT_EQ(Shape(source), readOnly ? "Root(Leaf),Other" : "Root,Other");
    EXPECT_EQ(Rows(), readOnly ? "1:0:Root 2:1:Leaf 3:0:Other 4:3:Leaf" : "1:0:Root 3:0:Other 4:3:Leaf");
    delete source;
    delete target;
  }
}
