// The engine's navigation answers (first, previous, next and last row, with and without expansion),
// the first/last focus questions, the selection that follows a single focused node, and the copy of
// every row a user can reach.
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/classes/StringList.h"

namespace {

class DxTLNavigationAndCopyAllTest : public DxTreeListTest {
 protected:
  // Rows a, b, b1 (a's child a1 collapsed away, b1's child b11 too); two columns.
  TTestTreeList* MakeTree() {
    auto* tl = MakeTreeList();
    for (const char* c : {"Name", "Code"}) tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetCaption(Utf8ToString(c));
    a = AddText(tl, nullptr, "a");
    a1 = AddText(tl, a, "a1");
    b = AddText(tl, nullptr, "b");
    b1 = AddText(tl, b, "b1");
    b11 = AddText(tl, b1, "b11");
    b->SetExpanded(true);
    b1->SetString(1, u"x1");
    Pump();
    return tl;
  }
  TdxTreeListNode *a = nullptr, *a1 = nullptr, *b = nullptr, *b1 = nullptr, *b11 = nullptr;
};

}  // namespace

TEST_F(DxTLNavigationAndCopyAllTest, NavigationKindsFollowTheRowsOrTheWholeTree) {
  auto* tl = MakeTree();
  ASSERT_EQ(Rows(tl), "a b b1");
  struct Case {
    TdxTreeListNode* from;
    int kind;
    bool ignoreExpansion;
    TdxTreeListNode* expected;
  } cases[] = {
      {b1, 0, false, a},    {b1, 1, false, b},     {a, 1, false, nullptr}, {a, 2, false, b},
      {a, 2, true, a1},     {b1, 2, false, nullptr}, {b1, 2, true, b11},  {a, 3, false, b1},
      {a, 3, true, b11},    {nullptr, 0, false, nullptr}, {a, 4, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.from) + " kind " + std::to_string(c.kind) + (c.ignoreExpansion ? " whole tree" : ""));
    EXPECT_EQ(Text(tl->GetNavigationNode(c.from, c.kind, c.ignoreExpansion)), Text(c.expected));
  }

  tl->SetFocusedNode(a, 0, false);
  EXPECT_TRUE(tl->IsFirstNodeFocused());
  EXPECT_FALSE(tl->IsLastNodeFocused());
  EXPECT_FALSE(tl->FocusPrior(false)) << "nothing before the first row";
  EXPECT_EQ(tl->FocusedNode(), a);
  EXPECT_TRUE(tl->FocusNext(false));
  EXPECT_TRUE(tl->FocusNext(false));
  EXPECT_EQ(tl->FocusedNode(), b1);
  EXPECT_TRUE(tl->IsLastNodeFocused());
  EXPECT_FALSE(tl->FocusNext(false));
  EXPECT_EQ(tl->FocusedNode(), b1);

  tl->ClearNodes();
  EXPECT_TRUE(tl->IsFirstNodeFocused()) << "an empty tree";
  EXPECT_TRUE(tl->IsLastNodeFocused());
  EXPECT_FALSE(tl->FocusNext(false));
}

// With multi-select, a selection of the focused node alone moves with the focus; a selection of
// several nodes stays where it is.
TEST_F(DxTLNavigationAndCopyAllTest, ASingleSelectedFocusedNodeTakesItsSelectionAlong) {
  auto* tl = MakeTree();
  tl->StoresSelection = true;
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::MultiSelect);
  tl->SetFocusedNode(a, 0, false);
  tl->ClearSelection();
  tl->SetNodeSelected(a, true);
  EXPECT_EQ(tl->FocusNavigationNode(2, false), b);
  EXPECT_EQ(tl->Selection, std::vector<TdxTreeListNode*>{b});

  tl->SetNodeSelected(a, true);
  EXPECT_EQ(tl->FocusNavigationNode(2, false), b1);
  EXPECT_EQ(tl->Selection, (std::vector<TdxTreeListNode*>{b, a}));

  tl->ClearSelection();
  tl->SetNodeSelected(a, true);  // selected, but not the focused node
  EXPECT_EQ(tl->FocusNavigationNode(1, false), b);
  EXPECT_EQ(tl->Selection, std::vector<TdxTreeListNode*>{a});
}

// Every row reachable through expanded nodes, under the header line: the collapsed children stay
// out, a hidden column gives no field, a short string list gives empty fields.
TEST_F(DxTLNavigationAndCopyAllTest, CopyingAllTakesTheRowsAUserCanReach) {
  auto* tl = MakeTree();
  auto* hidden = tl->CreateColumn(TdxTreeListColumn::StaticClass());
  hidden->SetCaption(u"Hidden");
  hidden->SetVisible(false);
  b->SetString(2, u"secret");
  TStringList lines;
  tl->CopyAllToStrings(&lines);
  EXPECT_EQ(lines.Text(), u"Name\tCode\r\n\r\na\t\r\nb\t\r\nb1\tx1\r\n");
}
