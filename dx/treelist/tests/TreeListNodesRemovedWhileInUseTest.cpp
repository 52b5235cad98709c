// Nodes freed or moved while the user works on them: focused with the editor open, selected, or
// being expanded; the list keeps working and no typed text reaches another node.
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/classes/StringList.h"

namespace {

// The editor is open on the first cell of row "r1" with "typed" entered when the change runs.
struct NodeChangeUnderEditor {
  const char* name;
  std::function<void(TOnScreenTreeList*)> apply;
  // True when the walk at the end must still find the edited row, even where it has been moved
  // under another node.
  bool editedNodeKept;
};

// Each change runs on five roots, r0 to r4, with the editor open on r1, so GetItem(1) is the
// edited node and GetItem(4) the last row.
const NodeChangeUnderEditor kNodeChanges[] = {
    {"EditedNodeFreed", [](TOnScreenTreeList* tl) { delete tl->GetItem(1); }, false},
    {"ParentOfEditedNodeFreed",
     [](TOnScreenTreeList* tl) {
       TdxTreeListNode* edited = tl->GetItem(1);
       // Once r1 is a child of r0 the roots are r0, r2, r3 and r4. Index 0 still names r0, and
       // deleting it takes the edited node along, leaving three roots.
       edited->MoveTo(tl->GetItem(0), natlAddChild);
       delete tl->GetItem(0);
     },
     false},
    {"NodeAboveFreed", [](TOnScreenTreeList* tl) { delete tl->GetItem(0); }, true},
    {"EditedNodeMovedLast", [](TOnScreenTreeList* tl) { tl->GetItem(1)->MoveTo(tl->GetItem(4), natlAdd); }, true},
    {"EditedNodeMovedUnderAnother",
     [](TOnScreenTreeList* tl) { tl->GetItem(1)->MoveTo(tl->GetItem(3), natlAddChildFirst); }, true},
    {"AllNodesCleared", [](TOnScreenTreeList* tl) { tl->ClearNodes(); }, false},
};

class TreeListNodeChangedUnderEditor : public TreeListOnScreen,
                                       public ::testing::WithParamInterface<NodeChangeUnderEditor> {};

// Typing goes into column 0 only, so column 1 keeps "r<row>c1" and tells which row a node was made
// as, wherever it ends up and whatever its first cell reads.
TEST_P(TreeListNodeChangedUnderEditor, TypedTextNeverReachesAnotherNode) {
  MakeList(2, 5);
  Key(VK_DOWN);
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  Type(u"typed");
  // The change comes while "typed" is still in the open editor. The editor may close or stay open
  // afterwards, and the test accepts both.
  GetParam().apply(list_);
  Pump();
  if (EditorShown()) {
    // Whatever stays open stands over the focused node's cell.
    ASSERT_NE(nullptr, list_->FocusedNode());
    RECT editor{};
    GetWindowRect(list_->InplaceEditor()->Handle(), &editor);
    const POINT cell = CellCentre(list_->FocusedNode(), list_->GetFocusedColumn());
    EXPECT_TRUE(PtInRect(&editor, At(cell.x, cell.y)));
  }
  // Return gives an editor that is still open the chance to store its text. Down and Up then move
  // the focus, a second occasion on which left-over text could land in a wrong row.
  Key(VK_RETURN);
  Key(VK_DOWN);
  Key(VK_UP);
  bool editedSeen = false;
  // AllNodesCleared leaves no first item to start from, so the loop is skipped and editedSeen
  // stays false, as that case expects. For EditedNodeMovedUnderAnother the walk relies on GetNext
  // going into children.
  for (TdxTreeListNode* n = list_->GetCount() ? list_->GetItem(0) : nullptr; n; n = n->GetNext()) {
    const std::string second = StringToUtf8(n->GetString(1));
    // An untouched second cell such as "r3c1" has four characters. Checking this first means that
    // the two characters taken below really are a row name.
    ASSERT_EQ(4u, second.size()) << second;
    const std::string row = second.substr(0, 2);  // "r<row>"
    if (row == "r1") {
      editedSeen = true;
      // Whether the change stores the entry or drops it is left open, so either text passes here.
      // The other rows must still hold their own, such as "r3c0".
      EXPECT_TRUE(n->GetString(0) == u"typed" || n->GetString(0) == u"r1c0") << StringToUtf8(n->GetString(0));
    } else {
      EXPECT_EQ(Utf8ToString(row + "c0"), n->GetString(0));
    }
  }
  EXPECT_EQ(GetParam().editedNodeKept, editedSeen);
}

// The case's name becomes the end of the test's name, so it has to be unique in the table and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, TreeListNodeChangedUnderEditor, ::testing::ValuesIn(kNodeChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// A node freed by the list's handler of its own expansion or collapse, reached by the keys "+",
// "-" and "*" and by a click on its button; the list goes on taking keys.
struct ExpansionHandler {
  const char* name;
  std::function<void(TOnScreenTreeList*)> hook;
  // The collapsing cases need open nodes to begin with, and this also picks the keys the test
  // types.
  bool startExpanded;
};

const ExpansionHandler kExpansionHandlers[] = {
    {"Expanding",
     [](TOnScreenTreeList* tl) { tl->OnExpanding = [](TObject*, TdxTreeListNode* Node, bool&) { delete Node; }; },
     false},
    {"Expanded", [](TOnScreenTreeList* tl) { tl->OnExpanded = [](TObject*, TdxTreeListNode* Node) { delete Node; }; },
     false},
    {"Collapsing",
     [](TOnScreenTreeList* tl) { tl->OnCollapsing = [](TObject*, TdxTreeListNode* Node, bool&) { delete Node; }; },
     true},
    {"Collapsed",
     [](TOnScreenTreeList* tl) { tl->OnCollapsed = [](TObject*, TdxTreeListNode* Node) { delete Node; }; }, true},
};

class TreeListNodeFreedByExpansionHandler : public TreeListOnScreen,
                                            public ::testing::WithParamInterface<ExpansionHandler> {};

// Every case loses two of the roots r0 to r3: the first key frees r1, leaving r0, r2 and r3, and
// the click on the button of item 1 then frees r2. That leaves r0 and r3.
TEST_P(TreeListNodeFreedByExpansionHandler, TheListGoesOnTakingKeys) {
  MakeList(1, 4, 80, [](TOnScreenTreeList* tl) {
    for (int i = 0; i < 4; ++i) {
      TdxTreeListNode* child = tl->GetItem(i)->AddChild();
      child->SetString(0, u"child");
      child->AddChild()->SetString(0, u"grandchild");
    }
  });
  if (GetParam().startExpanded)
    for (int i = 0; i < 4; ++i) list_->GetItem(i)->Expand(true);
  Key(VK_DOWN);
  // With all levels open the rows begin r0, child, grandchild, r1, so it takes three Downs in all
  // to reach r1 instead of one.
  if (GetParam().startExpanded) Key(VK_DOWN), Key(VK_DOWN);  // the second root
  ASSERT_EQ(list_->GetItem(1), list_->FocusedNode());
  // Hooked only now, because opening the roots during the setup would otherwise already fire the
  // expansion handlers.
  GetParam().hook(list_);
  Type(GetParam().startExpanded ? u"-" : u"*");
  ASSERT_EQ(3, list_->GetCount());
  ASSERT_NE(nullptr, list_->FocusedNode());
  const POINT button = NodeButtonPoint(list_, list_->GetItem(1));
  clock_->Advance(GetDoubleClickTime() + 100);
  SimulateClick(TSimButton::Left, button);
  Pump();
  ASSERT_EQ(2, list_->GetCount());
  // This is the opposite of the first key, so it does not lead to the hooked event. No third node
  // is freed and the two remaining rows can be compared below.
  Type(GetParam().startExpanded ? u"+" : u"-");
  Key(VK_DOWN);
  Key(VK_UP);
  EXPECT_NE(nullptr, list_->FocusedNode());
  EXPECT_EQ(String(u"r0c0 r3c0"), list_->GetItem(0)->GetString(0) + u" " + list_->GetItem(1)->GetString(0));
}

INSTANTIATE_TEST_SUITE_P(, TreeListNodeFreedByExpansionHandler, ::testing::ValuesIn(kExpansionHandlers),
                         [](const auto& info) { return std::string(info.param.name); });

// Made visible through collapsed ancestors whose expanding handler frees the whole branch.
TEST_F(TreeListOnScreen, NodeMadeVisibleWhileAnExpandingHandlerFreesItsBranch) {
  MakeList(1, 2);
  // Three collapsed ancestors stand above this node: r1, its child and its grandchild.
  TdxTreeListNode* deep = list_->GetItem(1)->AddChild()->AddChild()->AddChild();
  deep->SetString(0, u"deep");
  TdxTreeListNode* root = list_->GetItem(1);
  int fired = 0;
  list_->OnExpanding = [&](TObject*, TdxTreeListNode*, bool&) {
    // The branch goes at the second of three possible expansions. The count staying at 2 shows
    // that MakeVisible stopped there and did not go on to an ancestor already freed.
    if (++fired == 2) delete root;
  };
  deep->MakeVisible();
  EXPECT_EQ(2, fired);
  ASSERT_EQ(1, list_->GetCount());
  Key(VK_DOWN);
  Key(VK_UP);
  EXPECT_EQ(list_->GetItem(0), list_->FocusedNode());
}

// The list's editing handler frees the node F2 asks about (or every node): no editor opens on
// another row, and typing writes nowhere.
struct EditingHandlerChange {
  const char* name;
  std::function<void(TOnScreenTreeList*, TdxTreeListNode*)> apply;
  // The first cells of the remaining roots in order, each followed by a space, the last one too;
  // empty when no row is left.
  const char16_t* rowsLeft;
};

const EditingHandlerChange kEditingHandlerChanges[] = {
    {"NodeFreed", [](TOnScreenTreeList*, TdxTreeListNode* Node) { delete Node; }, u"r0c0 r2c0 "},
    {"AllNodesCleared", [](TOnScreenTreeList* tl, TdxTreeListNode*) { tl->ClearNodes(); }, u""},
    {"FocusMovedOn", [](TOnScreenTreeList* tl, TdxTreeListNode*) { tl->SetFocusedNode(tl->GetItem(2), 0, true); },
     u"r0c0 r1c0 r2c0 "},
};

class TreeListEditingHandlerChangesNodes : public TreeListOnScreen,
                                           public ::testing::WithParamInterface<EditingHandlerChange> {};

TEST_P(TreeListEditingHandlerChangesNodes, NoEditorOpensOnAnotherRow) {
  MakeList(2, 3);
  Key(VK_DOWN);
  // The handler leaves its bool argument as it came, so the editor has to stay closed because of
  // the change to the nodes or the focus, not because the handler refused it.
  list_->OnEditing = [&](TObject*, TdxTreeListNode* Node, bool&) { GetParam().apply(list_, Node); };
  OpenEditor();
  EXPECT_FALSE(EditorShown());
  Type(u"abc");
  Key(VK_RETURN);
  String rows;
  for (int i = 0; i < list_->GetCount(); ++i) rows += list_->GetItem(i)->GetString(0) + u" ";
  EXPECT_EQ(String(GetParam().rowsLeft), rows);
  list_->OnEditing = nullptr;
  // After AllNodesCleared there is no row to edit, so one is added. With the handler gone, F2 must
  // open an editor again in every case.
  list_->Add()->SetString(0, u"new");
  OpenEditor();
  EXPECT_TRUE(EditorShown());
}

INSTANTIATE_TEST_SUITE_P(, TreeListEditingHandlerChangesNodes, ::testing::ValuesIn(kEditingHandlerChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Selected nodes freed or moved: the copy of the selection lists the rest, in tree order.
class TreeListSelectedNodes : public DxTreeListTest {};

TEST_F(TreeListSelectedNodes, FreedAndMovedSelectedNodesLeaveTheCopyInTreeOrder) {
  TTestTreeList* tl = MakeTreeList();
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::MultiSelect);
  tl->StoresSelection = true;
  tl->CreateColumnOf<TdxTreeListColumn>(tl->Owner())->SetCaption(u"Name");
  TdxTreeListNode* a = AddText(tl, nullptr, "a");
  TdxTreeListNode* b = AddText(tl, nullptr, "b");
  TdxTreeListNode* c = AddText(tl, nullptr, "c");
  TdxTreeListNode* d = AddText(tl, nullptr, "d");
  // Selected in the order d, b, c, unlike the tree's a, b, c, d, so a copy made in order of
  // selection would show up below.
  for (TdxTreeListNode* n : {d, b, c}) n->SetSelected(true);
  tl->SetFocusedNode(c, 0, true);
  delete c;  // focused and selected
  // As a child of a, d now comes before b: the tree reads a, d, b, and the copy must list d first
  // although it was the last root.
  d->MoveTo(a, natlAddChild);
  TStringList copied;
  tl->CopySelectedToStrings(&copied);
  ASSERT_EQ(3, copied.Count());
  EXPECT_EQ(String(u"Name\r\n"), copied.Strings(0));
  EXPECT_EQ(String(u"d"), copied.Strings(1));
  EXPECT_EQ(String(u"b"), copied.Strings(2));
  EXPECT_NE(nullptr, tl->FocusedNode());
}

}  // namespace
