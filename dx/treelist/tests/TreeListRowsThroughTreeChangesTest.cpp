// Rows, focus, sorting and selection of a shown tree list while its tree changes under them: the
// row cache against a plain walk of the tree, the focus moved off deleted nodes, sorting a list
// whose rows are cached, and ranges selected over rows that were scrolled, sorted or collapsed.
#include <map>
#include <random>
#include <stdexcept>

#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/ScrollBars.h"

namespace {

// The rows as a walk of the tree gives them: a node, then its children when it is expanded.
void WalkRows(TdxTreeListNode* Node, std::vector<TdxTreeListNode*>& Rows) {
  Rows.push_back(Node);
  if (!Node->Expanded()) return;
  for (int i = 0; i < Node->GetCount(); ++i) WalkRows(Node->GetItem(i), Rows);
}
std::vector<TdxTreeListNode*> WalkedRows(TCustomdxTreeList* tl) {
  std::vector<TdxTreeListNode*> rows;
  for (int i = 0; i < tl->GetCount(); ++i) WalkRows(tl->GetItem(i), rows);
  return rows;
}
void AllNodes(TdxTreeListNode* Node, std::vector<TdxTreeListNode*>& Nodes) {
  Nodes.push_back(Node);
  for (int i = 0; i < Node->GetCount(); ++i) AllNodes(Node->GetItem(i), Nodes);
}

// A list that re-sorts its nodes when a column becomes sorted, as the data-aware lists do.
class TSortingTreeList : public TTestTreeList {
 public:
  explicit TSortingTreeList(TComponent* AOwner) : TTestTreeList(AOwner) {}
  void ColumnSorted(TdxTreeListColumn* Column) override {
    TTestTreeList::ColumnSorted(Column);
    if (Column->Sorted() != csNone) SortNodes(-1, Column->GetDataIndex(), Column->Sorted() == csDown);
  }
};

class TreeListRowsThroughTreeChanges : public DxTreeListTest {
 protected:
  // Roots A (expanded: A1, A2) and B, one column; the focus on Focus when given.
  TTestTreeList* MakeAB() {
    TTestTreeList* tl = MakeTreeList(300, 200);
    tl->CreateColumnOf<>();
    a_ = AddText(tl, nullptr, "A");
    a1_ = AddText(tl, a_, "A1");
    a2_ = AddText(tl, a_, "A2");
    b_ = AddText(tl, nullptr, "B");
    a_->SetExpanded(true);
    Pump();
    return tl;
  }
  static void ExpectRowsAsWalked(TCustomdxTreeList* tl, const std::string& Step) {
    const std::vector<TdxTreeListNode*> rows = WalkedRows(tl);
    ASSERT_EQ(static_cast<int>(rows.size()), tl->GetAbsoluteCount()) << Step;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      ASSERT_EQ(rows[i], tl->GetAbsoluteNode(i)) << Step << " row " << i;
      ASSERT_EQ(i, tl->GetAbsoluteIndex(rows[i])) << Step << " row " << i;
    }
    std::vector<TdxTreeListNode*> all;
    for (int i = 0; i < tl->GetCount(); ++i) AllNodes(tl->GetItem(i), all);
    for (TdxTreeListNode* n : all)
      if (std::find(rows.begin(), rows.end(), n) == rows.end()) {
        ASSERT_EQ(-1, tl->GetAbsoluteIndex(n)) << Step << " hidden " << Text(n);
      }
    // The remembered nodes are nodes of the tree.
    for (TdxTreeListNode* n : {tl->FocusedNode(), tl->TopVisibleNode(), tl->SelectionAnchor()})
      if (n) {
        ASSERT_NE(all.end(), std::find(all.begin(), all.end(), n)) << Step;
      }
  }
  TdxTreeListNode *a_ = nullptr, *a1_ = nullptr, *a2_ = nullptr, *b_ = nullptr;
};

}  // namespace

// Additions, insertions, deletions of whole expanded subtrees, expanding, collapsing, moves and
// sorts in a random order: after each, the rows the list answers are those a walk of the tree gives.
TEST_F(TreeListRowsThroughTreeChanges, RowsFollowEveryChangeOfTheTree) {
  TTestTreeList* tl = MakeTreeList(300, 200);
  tl->CreateColumnOf<>();
  tl->SortValue = [](TdxTreeListNode* Node, int, Variant& Value) { Value = Node->GetString(0); };
  std::mt19937 random(20261217);
  int named = 0;
  auto pick = [&](std::vector<TdxTreeListNode*>& all) {
    return all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(random)];
  };
  for (int step = 0; step < 400; ++step) {
    std::vector<TdxTreeListNode*> all;
    for (int i = 0; i < tl->GetCount(); ++i) AllNodes(tl->GetItem(i), all);
    const std::string name = "n" + std::to_string(named++);
    const int action = all.empty() ? 0 : std::uniform_int_distribution<int>(0, 11)(random);
    std::string what;
    switch (action) {
      case 0:
        AddText(tl, nullptr, name.c_str());
        what = "add root";
        break;
      case 1:
        tl->Insert(pick(all)->Parent() ? tl->GetItem(0) : pick(all))->SetString(0, Utf8ToString(name));
        what = "insert root";
        break;
      case 2:
      case 3:
        AddText(tl, pick(all), name.c_str());
        what = "add child";
        break;
      case 4: {
        TdxTreeListNode* parent = pick(all);
        TdxTreeListNode* before = parent->GetCount() ? parent->GetItem(0) : nullptr;
        parent->InsertChild(before)->SetString(0, Utf8ToString(name));
        what = "insert child";
        break;
      }
      case 5:
        if (all.size() > 6) {
          TdxTreeListNode* n = pick(all);
          what = "delete " + Text(n);
          delete n;
        }
        break;
      case 6: {
        TdxTreeListNode* n = pick(all);
        n->SetExpanded(!n->Expanded());
        what = "toggle " + Text(n);
        break;
      }
      case 7: {
        TdxTreeListNode* n = pick(all);
        TdxTreeListNode* to = pick(all);
        if (n->CanMove(to, natlAdd)) n->MoveTo(to, natlAdd);
        what = "move";
        break;
      }
      case 8:
        tl->SortNodes(-1, 0, step % 2 == 0);
        what = "sort";
        break;
      case 9: {
        // The focus, the anchor and the top row put on nodes the next deletions may take.
        TdxTreeListNode* n = pick(all);
        n->MakeVisible();
        tl->SetFocusedNode(n, 0, true);
        tl->SetSelectionAnchor(pick(all));
        tl->SetTopIndex(std::uniform_int_distribution<int>(0, tl->GetAbsoluteCount())(random));
        what = "focus " + Text(n);
        break;
      }
      case 10: {
        // Several changes inside one update bracket.
        tl->BeginUpdate();
        TdxTreeListNode* n = pick(all);
        AddText(tl, n, (name + "u").c_str());
        n->SetExpanded(true);
        if (all.size() > 6) {
          TdxTreeListNode* gone = pick(all);
          if (gone != n && !n->HasAsParent(gone)) delete gone;
        }
        tl->EndUpdate();
        what = "bracket";
        break;
      }
      case 11: {
        // A parent deleted under the focus.
        TdxTreeListNode* n = pick(all);
        if (n->Parent() && all.size() > 6) {
          n->MakeVisible();
          tl->SetFocusedNode(n, 0, true);
          what = "delete parent of focus " + Text(n);
          delete n->Parent();
        }
        break;
      }
    }
    ExpectRowsAsWalked(tl, "step " + std::to_string(step) + " " + what);
    if (HasFatalFailure()) return;
    if (step % 50 == 0) Pump();
  }
}

// The focus leaves a deleted node for its previous sibling, its parent, or the row after it,
// without OnChangeNode; the last root gone leaves neither focus nor top row.
TEST_F(TreeListRowsThroughTreeChanges, DeletedFocusMovesWithoutChangeEvent) {
  struct Case {
    const char* Deleted;
    const char* Focus;
  } cases[] = {{"A2", "A1"}, {"A1", "A"}, {"A", "B"}, {"B", "A"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Deleted);
    TTestTreeList* tl = MakeAB();
    std::map<std::string, TdxTreeListNode*> byName{{"A", a_}, {"A1", a1_}, {"A2", a2_}, {"B", b_}};
    TdxTreeListNode* doomed = byName[c.Deleted];
    tl->SetFocusedNode(doomed, 0, true);
    int changes = 0;
    tl->OnChangeNode = [&](TObject*, TdxTreeListNode*, TdxTreeListNode*) { ++changes; };
    delete doomed;
    EXPECT_EQ(c.Focus, Text(tl->FocusedNode()));
    EXPECT_EQ(0, changes);
    ExpectRowsAsWalked(tl, c.Deleted);
    Pump();
    // The keys move on from where the focus went.
    Key(VK_UP);
    EXPECT_EQ(tl->GetAbsoluteIndex(tl->FocusedNode()),
              std::max(0, tl->GetAbsoluteIndex(byName[c.Focus]) - 1));
  }

  TTestTreeList* tl = MakeTreeList(300, 200);
  tl->CreateColumnOf<>();
  TdxTreeListNode* only = AddText(tl, nullptr, "only");
  tl->SetFocusedNode(only, 0, true);
  Pump();
  int topChanges = 0;
  tl->OnChangeTopVisibleNode = [&](TObject*) { ++topChanges; };
  delete only;
  EXPECT_EQ(nullptr, tl->FocusedNode());
  EXPECT_EQ(nullptr, tl->TopVisibleNode());
  EXPECT_EQ(1, topChanges);
  EXPECT_EQ(0, tl->GetAbsoluteCount());
  Pump();
}

// Row footers sit under the last child of a level: the child that becomes last, by deleting the
// last or by adding after it, is measured again and not left with the height it had before.
TEST_F(TreeListRowsThroughTreeChanges, RowFootersFollowTheLastChild) {
  TTestTreeList* tl = MakeAB();
  tl->RowFooterLevels = true;
  tl->SetShowRowFooter(true);
  Pump();
  const int h = tl->DefaultRowHeight();
  const int plain = tl->GetRowHeight(a1_, h);
  const int footed = tl->GetRowHeight(a2_, h);
  ASSERT_GT(footed, plain);

  delete a2_;
  EXPECT_EQ(tl->GetRowHeight(a1_, h, true), tl->GetRowHeight(a1_, h)) << "A1 became the last child";
  EXPECT_EQ(footed, tl->GetRowHeight(a1_, h));
  RECT r{};
  tl->GetNodeRect(a1_, r);
  EXPECT_EQ(footed, r.bottom - r.top);

  TdxTreeListNode* a3 = AddText(tl, a_, "A3");
  EXPECT_EQ(plain, tl->GetRowHeight(a1_, h)) << "A1 is no longer the last child";
  EXPECT_EQ(footed, tl->GetRowHeight(a3, h));
  Pump();
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  ASSERT_NE(nullptr, info.FindRow(a1_));
  EXPECT_EQ(0, info.FindRow(a1_)->FooterCount);
  EXPECT_EQ(plain, info.FindRow(a1_)->Height);
}

// Sorting rows that are cached: the rows, their indexes, the focus and the top row follow the new
// order; a sort of the roots alone keeps the children's order.
TEST_F(TreeListRowsThroughTreeChanges, SortedRowsAreTheRowsShown) {
  TTestTreeList* tl = MakeTreeList(300, 200);
  tl->CreateColumnOf<>();
  tl->SortValue = [](TdxTreeListNode* Node, int, Variant& Value) { Value = Node->GetString(0); };
  for (const char* root : {"c", "a", "b"}) {
    TdxTreeListNode* n = AddText(tl, nullptr, root);
    for (const char* child : {"2", "3", "1"}) AddText(tl, n, (std::string(root) + child).c_str());
    n->SetExpanded(true);
  }
  Pump();
  TdxTreeListNode* focus = tl->GetAbsoluteNode(7);  // a1
  ASSERT_EQ("a1", Text(focus));
  tl->SetFocusedNode(focus, 0, true);

  tl->SortNodes(0, 0, false);
  EXPECT_EQ("a a2 a3 a1 b b2 b3 b1 c c2 c3 c1", Rows(tl));
  ExpectRowsAsWalked(tl, "roots sorted");
  EXPECT_EQ(3, tl->GetFocusedAbsoluteIndex());

  tl->SortNodes(-1, 0, true);
  EXPECT_EQ("c c3 c2 c1 b b3 b2 b1 a a3 a2 a1", Rows(tl));
  ExpectRowsAsWalked(tl, "all sorted");
  EXPECT_EQ(11, tl->GetFocusedAbsoluteIndex());
  Pump();
  // The painted rows are the sorted ones, from the top row.
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  ASSERT_FALSE(info.Rows.empty());
  EXPECT_EQ(tl->TopVisibleNode(), info.Rows.front().Node);
  for (size_t i = 1; i < info.Rows.size(); ++i)
    EXPECT_EQ(tl->GetAbsoluteIndex(info.Rows[i - 1].Node) + 1, tl->GetAbsoluteIndex(info.Rows[i].Node));
  // Down goes to the next row of the sorted order.
  tl->SetFocusedNode(tl->GetAbsoluteNode(4), 0, true);
  Pump();
  Key(VK_DOWN);
  EXPECT_EQ("b3", Text(tl->FocusedNode()));
}

// Null values, directions, several keys, OnCompare and a failing comparison.
TEST_F(TreeListRowsThroughTreeChanges, SortOrderOfValuesKeysAndHandlers) {
  TTestTreeList* tl = MakeTreeList(300, 200);
  TdxTreeListColumn* first = tl->CreateColumnOf<>();
  TdxTreeListColumn* second = tl->CreateColumnOf<>();
  // Texts "x:y": the first key x (null when "-"), the second y.
  tl->SortValue = [](TdxTreeListNode* Node, int Column, Variant& Value) {
    const std::string s = StringToUtf8(Node->GetString(0));
    const std::string part = Column == 0 ? s.substr(0, s.find(':')) : s.substr(s.find(':') + 1);
    if (part == "-")
      Value = Null();
    else
      Value = std::stoi(part);
  };
  for (const char* t : {"2:1", "-:5", "1:7", "2:3", "-:2", "1:4"}) AddText(tl, nullptr, t);
  Pump();
  tl->SortNodes(-1, 0, false);
  EXPECT_EQ("-", Rows(tl).substr(0, 1)) << Rows(tl);
  EXPECT_EQ("1", Rows(tl).substr(Rows(tl).find(' ', 4) + 1, 1))
      << "nulls before every value ascending: " << Rows(tl);
  tl->SortNodes(-1, 0, true);
  EXPECT_EQ("-", Rows(tl).substr(Rows(tl).size() - 3, 1))
      << "nulls after every value descending: " << Rows(tl);

  // Two sorted columns with multi-sort: the second key breaks ties in its own direction.
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::MultiSort);
  first->SetSorted(csUp);
  second->SetSorted(csDown);
  ASSERT_EQ(2, tl->GetSortedColumnCount());
  tl->SortNodes(-1, 0, true);  // the passed column and direction give way to the sorted columns
  const std::string multi = Rows(tl);
  EXPECT_EQ("2:3 2:1", multi.substr(multi.size() - 7)) << multi;
  EXPECT_EQ("1:7 1:4", multi.substr(multi.find("1:7"), 7)) << multi;

  // OnCompare gives the order whatever the direction.
  tl->OnCompare = [](TObject*, TdxTreeListNode* N1, TdxTreeListNode* N2, int& Compare) {
    Compare = N1->GetString(0).compare(N2->GetString(0));
  };
  tl->SortNodes(-1, 0, true);
  EXPECT_EQ("-:2 -:5 1:4 1:7 2:1 2:3", Rows(tl));

  // A comparison that fails keeps the list as it was and restores the cursor.
  tl->OnCompare = [](TObject*, TdxTreeListNode*, TdxTreeListNode*, int&) { throw std::runtime_error("cmp"); };
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::ShowHourGlass);
  Screen->SetCursor(crDefault);
  EXPECT_ANY_THROW(tl->SortNodes(-1, 0, false));
  EXPECT_EQ(crDefault, Screen->Cursor());
  EXPECT_EQ("-:2 -:5 1:4 1:7 2:1 2:3", Rows(tl));
  ExpectRowsAsWalked(tl, "failed sort");
}

// Header clicks with AutoSort cycle the column's sort, Ctrl+click removes it, a refusing
// OnColumnSorting keeps it; a click on a header while a cell is edited sorts by the edited value.
TEST_F(TreeListRowsThroughTreeChanges, HeaderClicksSortAndTakeTheEditedValue) {
  auto* tl = MakeTreeListOf<TSortingTreeList>(300, 200, [](TSortingTreeList* t) {
    t->SetOptionFlags((t->OptionFlags() & ~dxtlo::RowSelect) | dxtlo::AutoSort | dxtlo::Editing);
    t->SortValue = [](TdxTreeListNode* Node, int Column, Variant& Value) { Value = Node->GetString(Column); };
  });
  TdxTreeListColumn* col = tl->CreateColumnOf<>();
  col->SetCaption(u"Name");
  for (const char* t : {"b", "d", "a", "c"}) AddText(tl, nullptr, t);
  tl->SetFocus();
  Pump();
  auto header = [&] {
    const TdxTreeListDrawInfo info = DrawInfo(tl);
    const TdxTreeListHeaderItem* h = info.FindHeader(0);
    EXPECT_NE(nullptr, h);
    if (!h) return POINT{};
    POINT p{(h->Rect.left + h->Rect.right) / 2, (h->Rect.top + h->Rect.bottom) / 2};
    return ToScreen(tl, p.x, p.y);
  };
  int clicks = 0;
  bool allow = true;
  tl->OnColumnClick = [&](TObject*, TdxTreeListColumn*) { ++clicks; };
  tl->OnColumnSorting = [&](TObject*, TdxTreeListColumn*, bool& Allow) { Allow = allow; };
  auto click = [&](bool Ctrl = false) {
    clock_->Advance(GetDoubleClickTime() + 50);
    if (Ctrl) SimulateKeyDown(VK_CONTROL);
    SimulateClick(TSimButton::Left, header());
    if (Ctrl) SimulateKeyUp(VK_CONTROL);
    Pump();
  };
  click();
  EXPECT_EQ(csUp, col->Sorted());
  EXPECT_EQ("a b c d", Rows(tl));
  click();
  EXPECT_EQ(csDown, col->Sorted());
  EXPECT_EQ("d c b a", Rows(tl));
  click();
  EXPECT_EQ(csUp, col->Sorted());
  allow = false;
  click();
  EXPECT_EQ(csUp, col->Sorted());
  EXPECT_EQ("a b c d", Rows(tl));
  allow = true;
  click(true);
  EXPECT_EQ(csNone, col->Sorted());
  EXPECT_EQ(0, tl->GetSortedColumnCount());
  EXPECT_EQ(5, clicks);

  // "a" edited into "z" and the header clicked while the editor is open.
  tl->SetFocusedNode(tl->GetAbsoluteNode(0), 0, true);
  Pump();
  Key(VK_F2);
  ASSERT_EQ(tsEditing, tl->State());
  Key('A', 2);
  Type(u"z");
  click();
  EXPECT_NE(tsEditing, tl->State());
  EXPECT_EQ(csUp, col->Sorted());
  EXPECT_EQ("b c d z", Rows(tl));
  EXPECT_EQ("z", Text(tl->FocusedNode()));
}

// Ranges are walked over the rows as they are now: after a sort, over collapsed subtrees, and
// while Shift+Down scrolls the list; each range fires one OnSelectedCountChange.
TEST_F(TreeListRowsThroughTreeChanges, RangesFollowTheRowsShown) {
  TTestTreeList* tl = MakeTreeList(300, 120);
  tl->CreateColumnOf<>();
  tl->StoresSelection = true;
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::MultiSelect | dxtlo::ExtMultiSelect);
  tl->SortValue = [](TdxTreeListNode* Node, int, Variant& Value) { Value = Node->GetString(0); };
  std::vector<TdxTreeListNode*> roots;
  for (const char* t : {"r5", "r3", "r1", "r4", "r2", "r0", "r7", "r6", "r9", "r8"})
    roots.push_back(AddText(tl, nullptr, t));
  TdxTreeListNode* hidden = AddText(tl, roots[1], "r3child");  // under r3, collapsed
  Pump();
  int changes = 0;
  tl->OnSelectedCountChange = [&](TObject*) { ++changes; };
  auto selected = [&] {
    std::string s;
    for (TdxTreeListNode* n : tl->Selection) s += (s.empty() ? "" : " ") + Text(n);
    return s;
  };

  tl->SortNodes(-1, 0, false);
  tl->SelectRange(tl->GetAbsoluteNode(4), tl->GetAbsoluteNode(2));
  EXPECT_EQ("r2 r3 r4", selected());
  EXPECT_EQ(1, changes);
  EXPECT_FALSE(hidden->GetSelected()) << "the child under collapsed r3 is no row of the range";

  tl->ClearSelection();
  roots[1]->SetExpanded(true);  // r3 shows its child now
  tl->SelectRange(tl->GetAbsoluteNode(3), tl->GetAbsoluteNode(5));
  EXPECT_EQ("r3 r3child r4", selected());

  // Shift+Down from the first row beyond the rows on screen: the rows passed are all selected and
  // the focused row is on screen.
  tl->ClearSelection();
  tl->SetFocus();
  tl->SetFocusedNode(tl->GetAbsoluteNode(0), 0, true);
  Pump();
  Key(VK_HOME, 2);
  changes = 0;
  for (int i = 0; i < 8; ++i) Key(VK_DOWN, 1);
  EXPECT_EQ("r7", Text(tl->FocusedNode())) << "eight rows down from r0, over r3child";
  std::vector<std::string> got;
  for (TdxTreeListNode* n : tl->Selection) got.push_back(Text(n));
  std::sort(got.begin(), got.end());
  std::vector<std::string> want;
  for (int i = 0; i <= 8; ++i) want.push_back(Text(tl->GetAbsoluteNode(i)));
  std::sort(want.begin(), want.end());
  EXPECT_EQ(want, got);
  RECT r{};
  tl->GetNodeRect(tl->FocusedNode(), r);
  RECT rows{};
  tl->GetRowsRect(rows);
  EXPECT_GE(r.top, rows.top);
  EXPECT_LE(r.bottom, rows.bottom);
  EXPECT_GT(tl->GetTopIndex(), 0);
}

// Without extended multi-select a selection keeps to one parent; OnCanNodeSelected refuses any node.
TEST_F(TreeListRowsThroughTreeChanges, SelectionKeepsToOneParentUnlessExtended) {
  TTestTreeList* tl = MakeAB();
  tl->StoresSelection = true;
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::MultiSelect);
  a_->SetSelected(true);
  EXPECT_FALSE(tl->DoCanNodeSelected(a1_));
  EXPECT_TRUE(tl->DoCanNodeSelected(b_));
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::ExtMultiSelect);
  tl->StoresSelection = true;
  a_->SetSelected(true);
  EXPECT_TRUE(tl->DoCanNodeSelected(a1_));
  tl->OnCanNodeSelected = [](TObject*, TdxTreeListNode*, bool& Allow) { Allow = false; };
  EXPECT_FALSE(tl->DoCanNodeSelected(b_));
  // Deleting a selected node leaves it out of the selection.
  tl->OnCanNodeSelected = nullptr;
  b_->SetSelected(true);
  ASSERT_TRUE(b_->GetSelected());
  const int before = tl->GetSelectedCount();
  delete b_;
  EXPECT_EQ(before - 1, tl->GetSelectedCount());
}

// A sorted column freed: it leaves the sort, and sorting, clicking headers and a second free of
// the other sorted column go on without it.
TEST_F(TreeListRowsThroughTreeChanges, FreedSortedColumnLeavesTheSort) {
  auto* tl = MakeTreeListOf<TSortingTreeList>(300, 200, [](TSortingTreeList* t) {
    t->SetOptionFlags((t->OptionFlags() & ~dxtlo::RowSelect) | dxtlo::AutoSort);
    t->SetOptionFlagsEx(t->OptionFlagsEx() | dxtlox::MultiSort);
    t->SortValue = [](TdxTreeListNode* Node, int Column, Variant& Value) { Value = Node->GetString(Column); };
  });
  TdxTreeListColumn* first = tl->CreateColumnOf<>();
  TdxTreeListColumn* second = tl->CreateColumnOf<>();
  TdxTreeListColumn* third = tl->CreateColumnOf<>();
  for (const char* t : {"b", "a", "c"}) {
    TdxTreeListNode* n = AddText(tl, nullptr, t);
    n->SetString(1, u"x");
    n->SetString(2, Utf8ToString(std::string("3") + t));
  }
  Pump();
  second->SetSorted(csUp);
  first->SetSorted(csDown);
  ASSERT_EQ(2, tl->GetSortedColumnCount());
  delete second;
  EXPECT_EQ(1, tl->GetSortedColumnCount());
  EXPECT_EQ(first, tl->GetSortedColumn(0));
  // The texts of the columns after the freed one move down with their column.
  EXPECT_EQ(u"3a", tl->GetAbsoluteNode(2)->GetString(1));
  EXPECT_EQ(1, third->GetDataIndex());
  tl->SortNodes(-1, 0, false);  // one sorted column: the column and direction passed
  EXPECT_EQ("a b c", Rows(tl));
  third->SetSorted(csUp);
  EXPECT_EQ(2, tl->GetSortedColumnCount());
  delete first;
  EXPECT_EQ(1, tl->GetSortedColumnCount());
  EXPECT_EQ(third, tl->GetSortedColumn(0));
  EXPECT_EQ(0, third->GetDataIndex());
  tl->SortNodes(-1, 0, true);
  EXPECT_EQ("3c 3b 3a", Rows(tl));
  Pump();
}

// Freeing a column drops its texts from every node, collapsed children too; the texts after it
// move down, also in a node whose texts stop before the last column.
TEST_F(TreeListRowsThroughTreeChanges, FreedColumnTakesItsTextsFromEveryNode) {
  TTestTreeList* tl = MakeAB();
  tl->CreateColumnOf<>();
  tl->CreateColumnOf<>();
  for (TdxTreeListNode* n : {a_, a1_, a2_, b_})
    for (int c = 1; c < 3; ++c) n->SetString(c, n->GetString(0) + Utf8ToString("." + std::to_string(c)));
  TdxTreeListNode* short_ = AddText(tl, a1_, "S");  // under A1, which stays collapsed
  short_->SetString(1, u"S.1");
  a_->SetExpanded(false);
  Pump();
  delete tl->GetColumn(1);
  Pump();
  for (TdxTreeListNode* n : {a_, a1_, a2_, b_}) {
    EXPECT_EQ(n->GetString(0) + u".2", n->GetString(1));
    EXPECT_EQ(u"", n->GetString(2));
  }
  EXPECT_EQ(u"S", short_->GetString(0));
  EXPECT_EQ(u"", short_->GetString(1));
}

// A focus change inside an update bracket still fires its events; a change of column alone fires
// OnChangeColumn only; the focus by row index stops at the first and the last row.
TEST_F(TreeListRowsThroughTreeChanges, FocusEventsInsideBracketsAndAtTheEnds) {
  TTestTreeList* tl = MakeAB();
  tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
  tl->CreateColumnOf<>();
  tl->CreateColumnOf<>();
  tl->SetFocusedNode(a_, 0, true);
  Pump();
  std::vector<std::string> events;
  tl->OnChangeNode = [&](TObject*, TdxTreeListNode* Old, TdxTreeListNode* New) {
    events.push_back("node " + Text(Old) + ">" + Text(New));
  };
  tl->OnChangeColumn = [&](TObject*, TdxTreeListNode* Node, int Column) {
    events.push_back("column " + Text(Node) + " " + std::to_string(Column));
  };
  tl->BeginUpdate();
  tl->SetFocusedNode(a2_, 1, true);
  tl->EndUpdate();
  EXPECT_EQ(a2_, tl->FocusedNode());
  EXPECT_EQ(1, tl->GetFocusedColumn());
  EXPECT_EQ((std::vector<std::string>{"node A>A2", "column A2 1"}), events);
  events.clear();
  tl->SetFocusedColumn(2);
  EXPECT_EQ((std::vector<std::string>{"column A2 2"}), events);
  events.clear();
  tl->SetFocusedColumn(5);  // no such visible column
  EXPECT_TRUE(events.empty());
  tl->SetFocusedAbsoluteIndex(1000);
  EXPECT_EQ(b_, tl->FocusedNode());
  tl->SetFocusedAbsoluteIndex(-5);
  EXPECT_EQ(a_, tl->FocusedNode());
  EXPECT_EQ(2, tl->GetFocusedColumn());
}

// A range from the anchor to a row reached by scrolling with the wheel: Shift+click selects the
// rows between, those scrolled out of sight included, and reports the new count once.
TEST_F(TreeListRowsThroughTreeChanges, ShiftClickAfterWheelSelectsTheRowsBetween) {
  TTestTreeList* tl = MakeTreeList(300, 120);
  tl->CreateColumnOf<>()->SetWidth(200);
  tl->StoresSelection = true;
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::MultiSelect | dxtlo::RowSelect);
  for (int i = 0; i < 30; ++i) AddText(tl, nullptr, ("r" + std::to_string(i)).c_str());
  tl->SetFocus();
  Pump();
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, NodeCellPoint(tl, tl->GetAbsoluteNode(1)));
  Pump();
  ASSERT_EQ("r1", Text(tl->FocusedNode()));
  for (int i = 0; i < 4; ++i) {
    SimulateWheel(-120, NodeCellPoint(tl, tl->TopVisibleNode()));
    Pump();
  }
  ASSERT_GT(tl->GetTopIndex(), 2);
  TdxTreeListNode* target = tl->GetAbsoluteNode(tl->GetTopIndex() + 1);
  int changes = 0;
  tl->OnSelectedCountChange = [&](TObject*) { ++changes; };
  clock_->Advance(1000);
  SimulateKeyDown(VK_SHIFT);
  SimulateClick(TSimButton::Left, NodeCellPoint(tl, target));
  SimulateKeyUp(VK_SHIFT);
  Pump();
  EXPECT_EQ(target, tl->FocusedNode());
  const int last = tl->GetAbsoluteIndex(target);
  EXPECT_EQ(last, tl->GetSelectedCount());
  for (int i = 1; i <= last; ++i) EXPECT_TRUE(tl->GetAbsoluteNode(i)->GetSelected()) << i;
  EXPECT_FALSE(tl->GetAbsoluteNode(0)->GetSelected());
  EXPECT_EQ(1, changes);
}

// A sort or a move while the list is scrolled to its end, and a sort while a cell is edited: the
// last page stays full and the scroll bar shows the top row; the sort closes an open editor.
TEST_F(TreeListRowsThroughTreeChanges, SortWhileScrolledAndWhileEditing) {
  auto* tl = MakeTreeListOf<TSortingTreeList>(300, 120, [](TSortingTreeList* t) {
    t->SetOptionFlags((t->OptionFlags() & ~dxtlo::RowSelect) | dxtlo::Editing);
    t->SetScrollBars(ssVertical);
    t->SortValue = [](TdxTreeListNode* Node, int Column, Variant& Value) { Value = Node->GetString(Column); };
  });
  TdxTreeListColumn* col = tl->CreateColumnOf<>();
  col->SetWidth(200);
  for (int i = 0; i < 30; ++i) AddText(tl, nullptr, ((i < 10 ? "r0" : "r") + std::to_string(i)).c_str());
  tl->SetFocus();
  Pump();
  Key(VK_END, 2);
  auto lastPageFull = [&](const char* Step) {
    EXPECT_EQ(tl->GetAbsoluteCount() - tl->FullVisibleRowCount(), tl->GetTopIndex())
        << Step << " " << Rows(tl);
    EXPECT_EQ(tl->GetTopIndex(), GetScrollPos(tl->Handle(), SB_VERT)) << Step;
    EXPECT_TRUE(ScreenIsRepainted(tl)) << Step;
  };
  lastPageFull("scrolled to the end");

  col->SetSorted(csDown);  // the top row's node goes near the start
  Pump();
  EXPECT_EQ("r29", Text(tl->GetAbsoluteNode(0)));
  EXPECT_TRUE(tl->TopVisibleNode() == tl->GetAbsoluteNode(tl->GetTopIndex()));
  EXPECT_NE(-1, tl->GetTopIndex());
  EXPECT_EQ(tl->GetTopIndex(), GetScrollPos(tl->Handle(), SB_VERT));
  EXPECT_TRUE(ScreenIsRepainted(tl));

  Key(VK_HOME, 2);
  col->SetSorted(csUp);  // the top row's node, r29, goes to the end
  Pump();
  lastPageFull("sorted back");

  TdxTreeListNode* first = tl->GetAbsoluteNode(0);
  Key(VK_END, 2);
  first->MoveTo(tl->GetAbsoluteNode(tl->GetAbsoluteCount() - 1), natlAdd);
  Pump();
  lastPageFull("moved to the end");

  // The editor open on a row that the sort moves.
  Key(VK_HOME, 2);
  TdxTreeListNode* edited = tl->FocusedNode();
  Key(VK_F2);
  ASSERT_EQ(tsEditing, tl->State());
  col->SetSorted(csDown);
  Pump();
  // The sort's update bracket closes the editor; the focus stays on the edited node, on screen.
  EXPECT_NE(tsEditing, tl->State());
  EXPECT_FALSE(tl->InplaceEditor() && tl->InplaceEditor()->IsVisible());
  EXPECT_EQ(edited, tl->FocusedNode());
  EXPECT_EQ("r01", Text(edited));  // r00 was moved to the end
  EXPECT_EQ(28, tl->GetAbsoluteIndex(edited));
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

// Rows of different heights (row footers under last children, two-line rows) scrolled by keys,
// the wheel and the top index in small and large steps: the pixels moved are those of the rows
// that left, so the screen matches a full repaint after each step.
TEST_F(TreeListRowsThroughTreeChanges, ScrollingRowsOfMixedHeightsMovesTheRightPixels) {
  TTestTreeList* tl = MakeTreeList(300, 200);
  tl->SetScrollBars(ssVertical);
  tl->CreateColumnOf<>()->SetWidth(200);
  tl->RowFooterLevels = true;
  tl->SetShowRowFooter(true);
  tl->SetShowGrid(true);
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::RowSelect);
  for (int i = 0; i < 12; ++i) {
    TdxTreeListNode* n = AddText(tl, nullptr, ("root" + std::to_string(i)).c_str());
    for (int c = 0; c < (i % 3) + 1; ++c)
      AddText(tl, n, ("c" + std::to_string(i) + "." + std::to_string(c)).c_str());
    n->SetExpanded(true);
  }
  tl->SetFocus();
  Pump();
  ASSERT_TRUE(ScreenIsRepainted(tl));
  for (int i = 0; i < 14; ++i) {
    Key(VK_DOWN);
    ASSERT_TRUE(ScreenIsRepainted(tl)) << "down to row " << i + 1 << ", top " << tl->GetTopIndex();
  }
  for (int i = 0; i < 3; ++i) {
    SimulateWheel(120, NodeCellPoint(tl, tl->TopVisibleNode()));
    Pump();
    ASSERT_TRUE(ScreenIsRepainted(tl)) << "wheel up " << i << ", top " << tl->GetTopIndex();
  }
  for (int top : {3, 5, 4, 1, 30, 0}) {
    tl->SetTopIndex(top);
    Pump();
    ASSERT_TRUE(ScreenIsRepainted(tl)) << "top " << top;
  }
  Key(VK_NEXT);
  EXPECT_TRUE(ScreenIsRepainted(tl)) << "page down";
  Key(VK_PRIOR);
  EXPECT_TRUE(ScreenIsRepainted(tl)) << "page up";
}

// A typed search ends when the focus moves on by a key, by a click or to another column, and the
// row it highlighted is painted plain again.
TEST_F(TreeListRowsThroughTreeChanges, FocusMovedAwayEndsTheTypedSearch) {
  TTestTreeList* tl = MakeTreeList(300, 200);
  tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect & ~dxtlo::Editing);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoSearch);
  tl->CreateColumnOf<>()->SetWidth(120);
  tl->CreateColumnOf<>()->SetWidth(120);
  for (const char* t : {"apple", "banana", "berry", "cherry"}) AddText(tl, nullptr, t)->SetString(1, u"x");
  tl->SetFocus();
  Pump();
  auto search = [&] {
    Key(VK_HOME, 2);
    Type(u"be");
    ASSERT_TRUE(tl->IsSearching());
    ASSERT_EQ("berry", Text(tl->FocusedNode()));
  };
  search();
  Key(VK_DOWN);
  EXPECT_FALSE(tl->IsSearching());
  EXPECT_EQ("cherry", Text(tl->FocusedNode()));
  EXPECT_TRUE(ScreenIsRepainted(tl));

  search();
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, NodeCellPoint(tl, tl->GetAbsoluteNode(0)));
  Pump();
  EXPECT_FALSE(tl->IsSearching());
  EXPECT_EQ("apple", Text(tl->FocusedNode()));
  EXPECT_TRUE(ScreenIsRepainted(tl));

  search();
  tl->SetFocusedColumn(1);
  EXPECT_FALSE(tl->IsSearching());
  Pump();
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

// A change of the first option word leaves only the focused node selected and reports the count
// once; the second word keeps the selection.
TEST_F(TreeListRowsThroughTreeChanges, OptionChangeLeavesTheFocusedNodeSelected) {
  TTestTreeList* tl = MakeTreeList(300, 200);
  tl->CreateColumnOf<>()->SetWidth(200);
  tl->StoresSelection = true;
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::MultiSelect | dxtlo::ExtMultiSelect);
  for (int i = 0; i < 6; ++i) AddText(tl, nullptr, ("r" + std::to_string(i)).c_str());
  tl->SetFocus();
  Pump();
  tl->SelectRange(tl->GetAbsoluteNode(1), tl->GetAbsoluteNode(3));
  tl->SetFocusedNode(tl->GetAbsoluteNode(4), 0, true);
  Pump();
  int changes = 0;
  tl->OnSelectedCountChange = [&](TObject*) { ++changes; };
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::ShowHourGlass);
  EXPECT_EQ(3, tl->GetSelectedCount());
  EXPECT_EQ(0, changes);
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::DrawEndEllipsis);
  ASSERT_EQ(1, tl->GetSelectedCount());
  EXPECT_EQ(tl->GetAbsoluteNode(4), tl->GetSelectedNode(0));
  EXPECT_EQ(1, changes);
  Pump();
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

// Rows added and deleted above the top row of a list scrolled into its middle, and the top row
// itself deleted: the rows on screen stay, and the scroll bar follows the top row's new index.
TEST_F(TreeListRowsThroughTreeChanges, ChangesAboveTheTopRowKeepTheScreen) {
  TTestTreeList* tl = MakeTreeList(300, 150);
  tl->SetScrollBars(ssVertical);
  tl->CreateColumnOf<>()->SetWidth(200);
  for (int i = 0; i < 30; ++i) AddText(tl, nullptr, ("r" + std::to_string(i)).c_str());
  tl->SetTopIndex(10);
  Pump();
  auto check = [&](const char* Step, const char* Top) {
    EXPECT_EQ(Top, Text(tl->TopVisibleNode())) << Step;
    EXPECT_EQ(tl->GetTopIndex(), GetScrollPos(tl->Handle(), SB_VERT)) << Step;
    EXPECT_TRUE(ScreenIsRepainted(tl)) << Step;
  };
  check("scrolled", "r10");
  tl->Insert(tl->GetAbsoluteNode(2))->SetString(0, u"new");
  Pump();
  EXPECT_EQ(11, tl->GetTopIndex());
  check("added above", "r10");
  delete tl->GetAbsoluteNode(0);
  delete tl->GetAbsoluteNode(0);
  Pump();
  EXPECT_EQ(9, tl->GetTopIndex());
  check("deleted above", "r10");
  delete tl->TopVisibleNode();
  Pump();
  check("top deleted", "r9");
  TdxTreeListNode* child = AddText(tl, tl->GetAbsoluteNode(3), "child");
  tl->GetAbsoluteNode(3)->SetExpanded(true);
  Pump();
  EXPECT_EQ(child, tl->GetAbsoluteNode(4));
  check("expanded above", "r9");
}

// Hot tracking: the cursor a handler gives over a cell lasts while the pointer is there; leaving
// the cell restores the control's own cursor, also one the program set meanwhile.
TEST_F(TreeListRowsThroughTreeChanges, HotTrackCursorReturnsToTheControlsCursor) {
  TTestTreeList* tl = MakeTreeList(300, 200);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::HotTrack);
  tl->CreateColumnOf<>()->SetWidth(200);
  for (int i = 0; i < 4; ++i) AddText(tl, nullptr, ("r" + std::to_string(i)).c_str());
  Pump();
  TdxTreeListNode* hot = tl->GetAbsoluteNode(1);
  tl->OnHotTrackNode = [&](TObject*, const TdxTreeListHotTrackInfo& Info, TCursor& Cursor) {
    if (Info.Node == hot) Cursor = crHandPoint;
  };
  auto moveTo = [&](TdxTreeListNode* Node) {
    SimulateMouseMove(NodeCellPoint(tl, Node));
    Pump();
  };
  moveTo(tl->GetAbsoluteNode(0));
  EXPECT_EQ(crDefault, tl->Cursor());
  moveTo(hot);
  EXPECT_EQ(crHandPoint, tl->Cursor());
  EXPECT_EQ(hot, tl->HotTrackInfo().Node);
  moveTo(tl->GetAbsoluteNode(2));
  EXPECT_EQ(crDefault, tl->Cursor());

  moveTo(hot);
  tl->SetCursor(crCross);  // the program's own cursor, set while the hand shows
  moveTo(tl->GetAbsoluteNode(3));
  EXPECT_EQ(crCross, tl->Cursor());
  moveTo(hot);
  EXPECT_EQ(crHandPoint, tl->Cursor());
  moveTo(tl->GetAbsoluteNode(0));
  EXPECT_EQ(crCross, tl->Cursor());

  // The hot node deleted under the pointer: nothing refers to it, the cursor is the control's.
  moveTo(hot);
  delete hot;
  hot = nullptr;
  EXPECT_EQ(nullptr, tl->HotTrackInfo().Node);
  moveTo(tl->GetAbsoluteNode(0));
  EXPECT_EQ(crCross, tl->Cursor());

  // Hot tracking switched off while a handler's cursor shows: the control's own cursor is back.
  hot = tl->GetAbsoluteNode(1);
  moveTo(hot);
  ASSERT_EQ(crHandPoint, tl->Cursor());
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() & ~dxtlox::HotTrack);
  moveTo(tl->GetAbsoluteNode(2));
  EXPECT_EQ(crCross, tl->Cursor());
  EXPECT_EQ(nullptr, tl->HotTrackInfo().Node);
  Pump();
  SimulateMouseMove({1020, 760});
  Pump();
}

// Dotted tree lines scrolled sideways and down by odd and even distances: the screen matches a
// full repaint, the dots on their screen grid.
TEST_F(TreeListRowsThroughTreeChanges, DottedTreeLinesScrolledByOddDistances) {
  TTestTreeList* tl = MakeTreeList(200, 150);
  tl->SetScrollBars(ssBoth);
  tl->SetShowLines(true);
  tl->SetTreeLineStyle(tlDot);
  tl->SetTreeLineColor(clRed);
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::RowSelect);
  tl->CreateColumnOf<>()->SetWidth(400);
  for (int i = 0; i < 8; ++i) {
    TdxTreeListNode* n = AddText(tl, nullptr, ("root" + std::to_string(i)).c_str());
    for (int c = 0; c < 3; ++c) AddText(tl, AddText(tl, n, "child"), "leaf");
    n->Expand(true);
  }
  Pump();
  ASSERT_TRUE(ScreenIsRepainted(tl));
  ASSERT_GT(CountColour(tl, RECT{0, 0, 60, 150}, RGB(255, 0, 0)), 20) << "dotted lines drawn";
  for (int left : {1, 4, 7, 6, 3, 0}) {
    tl->SetLeftCoord(left);
    Pump();
    ASSERT_EQ(left, tl->LeftCoord());
    EXPECT_TRUE(ScreenIsRepainted(tl)) << "left " << left;
  }
  for (int top : {1, 4, 5, 2}) {
    tl->SetTopIndex(top);
    Pump();
    EXPECT_TRUE(ScreenIsRepainted(tl)) << "top " << top;
  }
}

// A parent whose only child is deleted becomes a leaf that may carry row footers itself: it is
// measured again, and so is the node before a last child added or moved away.
TEST_F(TreeListRowsThroughTreeChanges, ParentLeftWithoutChildrenIsMeasuredAgain) {
  TTestTreeList* tl = MakeTreeList(300, 200);
  tl->CreateColumnOf<>();
  tl->RowFooterLevels = true;
  tl->SetShowRowFooter(true);
  TdxTreeListNode* r = AddText(tl, nullptr, "R");
  AddText(tl, r, "X");
  TdxTreeListNode* a = AddText(tl, r, "A");
  TdxTreeListNode* a1 = AddText(tl, a, "A1");
  r->SetExpanded(true);
  a->SetExpanded(true);
  Pump();
  const int h = tl->DefaultRowHeight();
  const int withChildren = tl->GetRowHeight(a, h);
  ASSERT_EQ(0, tl->GetRowFooterCount(a));
  delete a1;
  ASSERT_GT(tl->GetRowFooterCount(a), 0) << "R's last child, now without children";
  EXPECT_EQ(tl->GetRowHeight(a, h, true), tl->GetRowHeight(a, h));
  EXPECT_GT(tl->GetRowHeight(a, h), withChildren);
  Pump();
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  ASSERT_NE(nullptr, info.FindRow(a));
  EXPECT_EQ(tl->GetRowHeight(a, h, true), info.FindRow(a)->Height);
  EXPECT_TRUE(ScreenIsRepainted(tl));
  // A child added under A, collapsed, takes A's footers away; a child added after A takes them.
  a->SetExpanded(false);
  Pump();
  AddText(tl, a, "A2");
  EXPECT_EQ(0, tl->GetRowFooterCount(a));
  EXPECT_EQ(tl->GetRowHeight(a, h, true), tl->GetRowHeight(a, h));
  Pump();
  EXPECT_TRUE(ScreenIsRepainted(tl));
  delete a->GetFirstChild();
  EXPECT_EQ(tl->GetRowHeight(a, h, true), tl->GetRowHeight(a, h));
  TdxTreeListNode* b = AddText(tl, r, "B");
  EXPECT_EQ(tl->GetRowHeight(a, h, true), tl->GetRowHeight(a, h));
  EXPECT_EQ(tl->GetRowHeight(b, h, true), tl->GetRowHeight(b, h));
  Pump();
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

// Sorting and moving children change which child is last: the row footers go with the last child.
TEST_F(TreeListRowsThroughTreeChanges, RowFootersFollowSortsAndMoves) {
  TTestTreeList* tl = MakeTreeList(300, 200);
  tl->CreateColumnOf<>();
  tl->RowFooterLevels = true;
  tl->SetShowRowFooter(true);
  tl->SortValue = [](TdxTreeListNode* Node, int, Variant& Value) { Value = Node->GetString(0); };
  TdxTreeListNode* r = AddText(tl, nullptr, "R");
  for (const char* t : {"c", "a", "b"}) AddText(tl, r, t);
  r->SetExpanded(true);
  AddText(tl, nullptr, "S");
  Pump();
  const int h = tl->DefaultRowHeight();
  auto fresh = [&](const char* Step) {
    for (int i = 0; i < tl->GetAbsoluteCount(); ++i) {
      TdxTreeListNode* n = tl->GetAbsoluteNode(i);
      EXPECT_EQ(tl->GetRowHeight(n, h, true), tl->GetRowHeight(n, h)) << Step << " " << Text(n);
    }
    Pump();
    EXPECT_TRUE(ScreenIsRepainted(tl)) << Step;
  };
  fresh("built");
  tl->SortNodes(-1, 0, false);
  EXPECT_EQ("R a b c S", Rows(tl));
  fresh("sorted");
  r->GetItem(0)->MoveTo(r, natlAddChild);  // "a" to the end
  EXPECT_EQ("R b c a S", Rows(tl));
  fresh("moved");
}

// Selected rows of a list whose cell editor has the focus look focused; when the focus leaves
// the editor for another control they take the hidden-selection look at once, and back.
TEST_F(TreeListRowsThroughTreeChanges, SelectionLookFollowsTheEditorsFocus) {
  TTestTreeList* tl = MakeTreeList(300, 150);
  tl->SetOptionFlags((tl->OptionFlags() & ~dxtlo::RowSelect) | dxtlo::Editing | dxtlo::MultiSelect |
                     dxtlo::ExtMultiSelect);
  tl->SetHideSelection(false);
  tl->SetHighlightColor(clRed);
  tl->SetHideSelectionColor(clLime);
  tl->StoresSelection = true;
  tl->CreateColumnOf<>()->SetWidth(120);
  tl->CreateColumnOf<>()->SetWidth(120);
  for (int i = 0; i < 5; ++i) AddText(tl, nullptr, ("r" + std::to_string(i)).c_str());
  auto* other = new TEdit(tl->Parent());
  other->SetParent(tl->Parent());
  other->SetBounds(0, 160, 80, 20);
  tl->SetFocus();
  Pump();
  tl->SelectRange(tl->GetAbsoluteNode(1), tl->GetAbsoluteNode(3));
  tl->SetFocusedNode(tl->GetAbsoluteNode(3), 1, true);
  Pump();
  Key(VK_F2);
  ASSERT_EQ(tsEditing, tl->State());
  auto rowColour = [&](int Row, COLORREF Colour) {
    RECT r{};
    tl->GetCellRect(tl->GetAbsoluteNode(Row), 0, r);
    r.left = r.right - 30;
    InflateRect(&r, -2, -2);
    return CountColour(tl, r, Colour) * 2 > (r.right - r.left) * (r.bottom - r.top);
  };
  EXPECT_TRUE(rowColour(1, RGB(255, 0, 0))) << "the editor has the focus";
  other->SetFocus();
  Pump();
  EXPECT_TRUE(rowColour(1, RGB(0, 255, 0))) << "the focus elsewhere";
  EXPECT_TRUE(rowColour(2, RGB(0, 255, 0)));
  EXPECT_TRUE(ScreenIsRepainted(tl));
  tl->SetFocus();
  Pump();
  EXPECT_TRUE(rowColour(1, RGB(255, 0, 0)));
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

// The focused column's absolute index, asked before and after the columns are reordered, hidden
// or freed, always names the column at the focused visible place.
TEST_F(TreeListRowsThroughTreeChanges, FocusedColumnIndexFollowsColumnChanges) {
  TTestTreeList* tl = MakeColumnsABC();
  tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
  tl->CreateColumnOf<>()->SetCaption(u"D");
  tl->SetFocusedNode(tl->GetFirstNode(), 1, true);
  Pump();
  auto agrees = [&](const char* Step) {
    EXPECT_EQ(tl->GetAbsoluteColumnIndex(tl->GetFocusedColumn()), tl->GetFocusedColumnAbsoluteIndex())
        << Step;
  };
  agrees("focused");
  tl->GetColumn(1)->SetIndex(3);  // B to the end
  Pump();
  agrees("moved");
  tl->GetColumn(0)->SetVisible(false);
  Pump();
  agrees("hidden");
  delete tl->GetColumn(2);
  Pump();
  agrees("freed");
  EXPECT_LT(tl->GetFocusedColumn(), tl->GetVisibleColumnCount());
}
