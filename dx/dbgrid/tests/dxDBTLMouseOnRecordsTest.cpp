// The data-aware tree under the mouse: header clicks sorting the sibling lists one column at a
// time, a double click on a collapsed branch (loaded level by level or not), a column edge dragged
// with the band following its columns, and leaving the tree for another control with a new record.
#include <string>

#include "DbTreeEditTestSupport.h"
#include "platform/forms/StdCtrls.h"

namespace dxdbtl_mouse_records {

class DxDBTLMouseOnRecordsTest : public DxDBTreeListEditTest {
 protected:
  POINT Screen(int X, int Y) {
    POINT p{X, Y};
    ClientToScreen(tree->Handle(), &p);
    return p;
  }
  void Click(POINT Client, UINT Modifiers = 0) {
    if (Modifiers & 1) SimulateKeyDown(VK_SHIFT);
    SimulateClick(TSimButton::Left, Screen(Client.x, Client.y));
    if (Modifiers & 1) SimulateKeyUp(VK_SHIFT);
    Pump();
    clock_->Advance(GetDoubleClickTime() + 1);  // the next click is a click of its own
  }
  POINT HeaderMiddle(int Column) {
    TdxTreeListDrawInfo info;
    tree->CalcDrawInfo(info);
    const TdxTreeListHeaderItem* h = info.FindHeader(Column);
    if (!h) return POINT{-1, -1};
    return POINT{(h->Rect.left + h->Rect.right) / 2, (h->Rect.top + h->Rect.bottom) / 2};
  }
  std::string RootKeys() {
    std::string s;
    for (TdxTreeListNode* n : RootNodes(tree))
      s += (s.empty() ? "" : ",") + std::to_string(static_cast<TdxDBTreeListNode*>(n)->KeyValue.AsInteger());
    return s;
  }
  int ColumnWidthOnScreen(int Column) {
    TdxTreeListDrawInfo info;
    tree->CalcDrawInfo(info);
    const TdxTreeListHeaderItem* h = info.FindHeader(Column);
    return h ? h->Rect.right - h->Rect.left : -1;
  }
};

// A plain header click sorts by that column alone; Shift adds a column to the sort.
TEST_F(DxDBTLMouseOnRecordsTest, HeaderClicksSortByOneColumnAndShiftAddsOne) {
  MakeTree();
  TdxDBTreeListColumn* id = tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree);
  id->SetFieldName(u"ID");
  tree->SetFocus();
  Pump();
  TdxTreeListColumn* name = tree->GetColumn(0);
  ASSERT_EQ(RootKeys(), "1,6,7");

  Click(HeaderMiddle(0));
  EXPECT_EQ(name->Sorted(), csUp);
  EXPECT_EQ(RootKeys(), "6,1,7") << "Другая, Область, Петля А";

  Click(HeaderMiddle(1));
  EXPECT_EQ(name->Sorted(), csNone) << "a plain click sorts by its column alone";
  EXPECT_EQ(id->Sorted(), csUp);
  EXPECT_EQ(RootKeys(), "1,6,7");

  Click(HeaderMiddle(1));
  EXPECT_EQ(id->Sorted(), csDown);
  EXPECT_EQ(RootKeys(), "7,6,1");

  Click(HeaderMiddle(0), 1);
  EXPECT_EQ(id->Sorted(), csDown) << "Shift keeps the sort it adds to";
  EXPECT_EQ(name->Sorted(), csUp);
  EXPECT_EQ(RootKeys(), "7,6,1");
  EXPECT_EQ(deps->State(), dsBrowse);
}

// A double click on a collapsed branch's row opens it, loading its children when the tree is
// loaded level by level; OnDblClick fires only with etoDblClick.
TEST_F(DxDBTLMouseOnRecordsTest, DoubleClickOnACollapsedBranchOpensItAndFiresOnlyWhenAllowed) {
  struct Case {
    bool loadAll;
    bool dblClick;
  };
  for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << "load all " << c.loadAll << " dblclick " << c.dblClick);
    MakePlainTree("SELECT * FROM DEP ORDER BY PARENT_ID, ID");
    tree->SetBounds(0, 0, 400, 300);
    tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"NAME");
    TdxDBTreeListOptionsDB db = tree->OptionsDB();
    if (!c.loadAll) db = db - TdxDBTreeListOptionsDB{etoLoadAllRecords};
    tree->SetOptionsDB(db);
    tree->SetRootValue(u"0");
    TdxDBTreeListOptionsBehavior behavior = tree->OptionsBehavior();
    if (c.dblClick) behavior = behavior + TdxDBTreeListOptionsBehavior{etoDblClick};
    tree->SetOptionsBehavior(behavior);
    int fired = 0;
    tree->OnDblClick = [&](TObject*) { ++fired; };
    tree->SetFocus();
    Pump();
    TdxTreeListNode* one = tree->FindNodeByKey(1);
    ASSERT_NE(one, nullptr);
    ASSERT_FALSE(one->Expanded());
    RECT r;
    tree->GetCellRect(one, 0, r);
    const POINT p = Screen(r.right - 10, (r.top + r.bottom) / 2);
    SimulateClick(TSimButton::Left, p);
    SimulateClick(TSimButton::Left, p);
    Pump();
    EXPECT_TRUE(one->Expanded());
    EXPECT_EQ(one->GetCount(), 2) << "Район and Город";
    EXPECT_EQ(fired, c.dblClick ? 1 : 0);
    EXPECT_EQ(FocusedNodeKey(tree), 1);
    EXPECT_EQ(deps->FieldByName(u"ID")->AsInteger(), 1);
    delete tree->Owner();
    forms_.clear();
    tree = nullptr;
    clock_->Advance(GetDoubleClickTime() + 1);
  }
}

// With the tree's default view (band-width headers, no automatic width) the band follows a sized
// column: its neighbour keeps its width.
TEST_F(DxDBTLMouseOnRecordsTest, AColumnEdgeDraggedOnTheDefaultViewWidensTheBandNotTheNeighbour) {
  MakeTree();
  tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"ID");
  tree->GetColumn(0)->SetWidth(120);
  tree->GetColumn(1)->SetWidth(60);
  Pump();
  ASSERT_TRUE(tree->OptionsView().Contains(etoBandHeaderWidth));
  ASSERT_FALSE(tree->OptionsView().Contains(etoAutoWidth));
  const int before1 = ColumnWidthOnScreen(1);
  TdxTreeListDrawInfo info;
  tree->CalcDrawInfo(info);
  const TdxTreeListHeaderItem* h = info.FindHeader(0);
  ASSERT_NE(h, nullptr);
  const int before0 = h->Rect.right - h->Rect.left;
  const POINT edge{h->Rect.right - 1, (h->Rect.top + h->Rect.bottom) / 2};
  ASSERT_EQ(tree->GetHitKindAt(edge.x, edge.y), tlhHeaderEdge);
  SimulateMouseDown(TSimButton::Left, Screen(edge.x, edge.y));
  Pump();
  SimulateMouseMove(Screen(edge.x + 15, edge.y));
  Pump();
  SimulateMouseMove(Screen(edge.x + 30, edge.y));
  Pump();
  SimulateMouseUp(TSimButton::Left, Screen(edge.x + 30, edge.y));
  Pump();
  EXPECT_EQ(tree->State(), tsNormal);
  EXPECT_EQ(ColumnWidthOnScreen(0), before0 + 30);
  EXPECT_EQ(ColumnWidthOnScreen(1), before1);
}

// Leaving the tree for another control gives up a new record nobody typed into, and its node with
// it; a record typed into stays, with the typed text in its field.
TEST_F(DxDBTLMouseOnRecordsTest, LeavingTheTreeByMouseCancelsOnlyAnUntouchedNewRecord) {
  for (bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed" : "untouched");
    MakeTree();
    auto* edit = new TEdit(tree->Owner());
    edit->SetParent(static_cast<TWinControl*>(tree->Owner()));
    edit->SetBounds(10, 310, 100, 24);
    Pump();
    const std::string shape = Tree(tree);
    Focus(4);
    Press(VK_INSERT);
    ASSERT_EQ(deps->State(), dsInsert);
    ASSERT_NE(tree->PendingRecordNode(), nullptr);
    if (typed) {
      SimulateText(u"Ж");
      Pump();
    }
    POINT p{20, 320};
    ClientToScreen(static_cast<TWinControl*>(tree->Owner())->Handle(), &p);
    SimulateClick(TSimButton::Left, p);
    Pump();
    EXPECT_TRUE(edit->Focused());
    if (typed) {
      EXPECT_EQ(deps->State(), dsInsert);
      EXPECT_EQ(StringToUtf8(deps->FieldByName(u"NAME")->AsString()), "Ж");
      EXPECT_NE(tree->PendingRecordNode(), nullptr);
      deps->Cancel();
    } else {
      EXPECT_EQ(deps->State(), dsBrowse);
      EXPECT_EQ(tree->PendingRecordNode(), nullptr);
      EXPECT_EQ(Tree(tree), shape) << "the new record's node went with it";
      EXPECT_EQ(tree->GetAbsoluteCount(), 8);
    }
    Pump();
    delete tree->Owner();
    forms_.clear();
    tree = nullptr;
    clock_->Advance(GetDoubleClickTime() + 1);
  }
}

}  // namespace dxdbtl_mouse_records
