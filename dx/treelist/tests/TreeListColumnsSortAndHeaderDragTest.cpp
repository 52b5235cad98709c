// Header clicks that sort, the node order several sort keys give, and column headers dragged with
// the mouse: moved within a row, into a new row, out of the header panel, or cut short.
#include <string>
#include <vector>

#include "dx/treelist/tests/TreeListOnScreen.h"

namespace {

// List for tests of the sort logic itself. ApplySorting just counts the requests and never calls
// the base, so setting a column's sort leaves the nodes in the order they were added until a test
// calls SortNodes.
class TColumnsSortCountingList : public TCustomdxTreeListControl {
  TRENVIK_CLASS(TColumnsSortCountingList, TCustomdxTreeListControl);

 public:
  explicit TColumnsSortCountingList(TComponent* AOwner) : TCustomdxTreeListControl(AOwner) {}
  int Applied = 0;
  void ApplySorting() override { ++Applied; }
  // Cell texts as sort values; an empty cell is a null value.
  void GetNodeSortValue(TdxTreeListNode* Node, int Column, Variant& Value) override {
    const String s = Node->GetString(Column);
    // Null rather than an empty string, so an empty cell takes the null place in the order: "-5"
    // in the sort cases below has a null first key.
    Value = s.empty() ? Null() : Variant(s);
  }
};
TRENVIK_IMPLEMENT_CLASS(TColumnsSortCountingList)

class TreeListColumnsSortAndDrag : public TreeListOnScreen {
 protected:
  // Finds the column by component name, so the result stays right after the column has moved. The
  // cast is unchecked: Name must be the name of a column.
  TdxTreeListColumn* Col(const char* Name) const {
    return static_cast<TdxTreeListColumn*>(Form()->FindComponent(Utf8ToString(Name)));
  }
  // Column names in their current index order, joined by single blanks, so a move shows as one
  // string comparison.
  std::string Order() const {
    std::string s;
    for (int i = 0; i < list_->GetColumnCount(); ++i)
      s += (i ? " " : "") + StringToUtf8(list_->GetColumn(i)->Name());
    return s;
  }
  // The header is looked up by data index, not by position, so it is found wherever the column now
  // stands. The rectangle describes the layout at the time of the call; take it again after a
  // move. A missing header fails the test but still returns an empty rectangle, so the caller runs
  // on.
  RECT HeaderRect(const char* Name) {
    const TdxTreeListDrawInfo info = DrawInfo(list_);
    const TdxTreeListHeaderItem* h = info.FindHeader(Col(Name)->GetDataIndex());
    EXPECT_NE(nullptr, h) << Name;
    return h ? h->Rect : RECT{};
  }
  // Clicks the middle of the header, for example x = 120 for a header from 80 to 160. The modifier
  // goes down before the click and up after it, so the list sees it held for the whole click. The
  // final Pump lets the list handle the input before the test reads its state.
  void ClickHeader(const char* Name, UINT Modifier = 0) {
    const RECT r = HeaderRect(Name);
    if (Modifier) SimulateKeyDown(Modifier);
    Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    if (Modifier) SimulateKeyUp(Modifier);
    Pump();
  }
  // Presses on Name's header and moves with the button held, in steps, to the client point To.
  void PressAndMoveHeader(const char* Name, POINT To) {
    const RECT r = HeaderRect(Name);
    const POINT from = At((r.left + r.right) / 2, (r.top + r.bottom) / 2), to = At(To.x, To.y);
    SimulateMouseDown(TSimButton::Left, from);
    Pump();
    for (int i = 1; i <= 4; ++i) {
      // Multiplying before dividing makes the fourth step land exactly on the target: a distance
      // of 10 gives 2, 5, 7 and 10, while dividing first would stop at 8.
      SimulateMouseMove({from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
      Pump();
    }
  }
  void DragHeader(const char* Name, POINT To) {
    PressAndMoveHeader(Name, To);
    // Checked before the button is released, so a test that expects nothing to move cannot pass
    // merely because no drag began.
    EXPECT_EQ(tsColumnDragging, list_->State());
    SimulateMouseUp(TSimButton::Left, At(To.x, To.y));
    Pump();
    EXPECT_EQ(tsNormal, list_->State());
  }
  // ColumnMoving is added to the flags already set, and More runs after it, so a test can adjust
  // the list further. The default More is an empty function and must be tested before the call.
  TOnScreenTreeList* MakeMovable(const std::function<void(TOnScreenTreeList*)>& More = nullptr) {
    return MakeList(3, 3, 80, [&](TOnScreenTreeList* tl) {
      tl->SetOptionFlags(tl->OptionFlags() | dxtlo::ColumnMoving);
      if (More) More(tl);
    });
  }
};

// Plain clicks switch between csUp and csDown and never come back to csNone; Ctrl+click is what
// ends the sort. All four clicks, the Ctrl one included, must reach OnColumnClick.
TEST_F(TreeListColumnsSortAndDrag, HeaderClicksCycleTheSortAndCtrlClickEndsIt) {
  MakeList(3, 3, 80, [](TOnScreenTreeList* tl) { tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoSort); });
  std::vector<std::string> clicked;
  list_->OnColumnClick = [&](TObject*, TdxTreeListColumn* c) { clicked.push_back(StringToUtf8(c->Name())); };
  const std::vector<COLORREF> unsorted = ClientPixels();
  std::vector<TdxTreeListColumnSort> states;
  for (int i = 0; i < 3; ++i) {
    ClickHeader("Col1");
    states.push_back(Col("Col1")->Sorted());
  }
  EXPECT_EQ((std::vector<TdxTreeListColumnSort>{csUp, csDown, csUp}), states);
  ASSERT_EQ(1, list_->GetSortedColumnCount());
  // The third click leaves csUp, and ascending texts r0c1, r1c1, r2c1 are the order the rows
  // started in. The rows look as before, so the difference in pixels has to come from the header.
  EXPECT_FALSE(unsorted == ClientPixels()) << "the sort mark is not drawn";
  ClickHeader("Col1", VK_CONTROL);
  EXPECT_EQ(csNone, Col("Col1")->Sorted());
  EXPECT_EQ(0, list_->GetSortedColumnCount());
  EXPECT_TRUE(unsorted == ClientPixels()) << "the sort mark stays after the sort ended";
  EXPECT_EQ(4u, clicked.size());
}

// Reporting a click and sorting by it are separate steps: Allow = false stops the second, while
// OnColumnClick still counts both clicks.
TEST_F(TreeListColumnsSortAndDrag, RefusedSortingLeavesTheStateButTheClickIsReported) {
  MakeList(3, 3, 80, [](TOnScreenTreeList* tl) { tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoSort); });
  int clicks = 0;
  list_->OnColumnClick = [&](TObject*, TdxTreeListColumn*) { ++clicks; };
  list_->OnColumnSorting = [](TObject*, TdxTreeListColumn*, bool& Allow) { Allow = false; };
  ClickHeader("Col0");
  ClickHeader("Col0", VK_CONTROL);
  EXPECT_EQ(2, clicks);
  EXPECT_EQ(csNone, Col("Col0")->Sorted());
  EXPECT_EQ(0, list_->GetSortedColumnCount());
}

// Col2 becomes key 0 and the first Shift+click appends Col0 as key 1, ascending. The second
// Shift+click turns that key to descending in place instead of adding a third. Ctrl+click on Col2
// then removes that key alone, and Col0 moves up from key 1 to key 0.
TEST_F(TreeListColumnsSortAndDrag, ShiftClickAddsASecondSortKeyWithMultiSort) {
  MakeList(3, 3, 80, [](TOnScreenTreeList* tl) {
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoSort);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::MultiSort);
  });
  ClickHeader("Col2");
  ClickHeader("Col0", VK_SHIFT);
  ClickHeader("Col0", VK_SHIFT);
  ASSERT_EQ(2, list_->GetSortedColumnCount());
  EXPECT_EQ(Col("Col2"), list_->GetSortedColumn(0));
  EXPECT_EQ(Col("Col0"), list_->GetSortedColumn(1));
  EXPECT_FALSE(list_->IsSortedColumnDescending(0));
  EXPECT_TRUE(list_->IsSortedColumnDescending(1));
  ClickHeader("Col2", VK_CONTROL);
  ASSERT_EQ(1, list_->GetSortedColumnCount());
  EXPECT_EQ(Col("Col0"), list_->GetSortedColumn(0));
}

// Keys compared in turn, each in its own direction; a null value first ascending, last descending.
TEST_F(TreeListColumnsSortAndDrag, SeveralSortKeysOrderTheRowsEachInItsDirection) {
  // Each row is written as its first cell followed by its second, with "-" for an empty first
  // cell. With csUp and csDown the null row leads, then a3 comes before a1 and b2 before b1, since
  // the second key runs downwards inside each group.
  struct Case {
    TdxTreeListColumnSort first, second;
    const char* rows;
  } cases[] = {
      {csUp, csDown, "-5 a3 a1 b2 b1"},
      {csDown, csUp, "b1 b2 a1 a3 -5"},
      {csUp, csUp, "-5 a1 a3 b1 b2"},
  };
  for (const Case& c : cases) {
    auto* tl = MakeTreeListOf<TColumnsSortCountingList>(300, 200, [](TColumnsSortCountingList* l) {
      l->SetOptionFlagsEx(l->OptionFlagsEx() | dxtlox::MultiSort);
      l->CreateColumnOf<TdxTreeListColumn>();
      l->CreateColumnOf<TdxTreeListColumn>();
      for (const char* r : {"a1", "b2", "a3", "-5", "b1"}) {
        TdxTreeListNode* n = l->Add();
        n->SetString(0, r[0] == '-' ? String() : Utf8ToString(std::string(1, r[0])));
        n->SetString(1, Utf8ToString(std::string(1, r[1])));
      }
    });
    // The order of these two calls sets the priority: column 0 becomes the first key, column 1 the
    // second. Neither call moves a node here, because ApplySorting is overridden.
    tl->GetColumn(0)->SetSorted(c.first);
    tl->GetColumn(1)->SetSorted(c.second);
    tl->SortNodes(-1, 1, false);  // the sorted columns decide, not the column passed
    std::string rows;
    for (int i = 0; i < tl->GetCount(); ++i) {
      const String k = tl->GetItem(i)->GetString(0);
      rows += (i ? " " : "") + (k.empty() ? std::string("-") : StringToUtf8(k)) +
              StringToUtf8(tl->GetItem(i)->GetString(1));
    }
    EXPECT_EQ(c.rows, rows) << c.first << " " << c.second;
  }
}

TEST_F(TreeListColumnsSortAndDrag, ACompareHandlerDecidesAloneAndOnlyTheAskedLevelMoves) {
  auto* tl = MakeTreeListOf<TColumnsSortCountingList>(300, 200, [](TColumnsSortCountingList* l) {
    l->CreateColumnOf<TdxTreeListColumn>();
    for (const char* r : {"c", "a", "b"}) {
      TdxTreeListNode* n = l->Add();
      n->SetString(0, Utf8ToString(r));
      // The children start as z, x, y, which is neither ascending nor descending, so a sort that
      // reached their level in either direction would show in the result.
      for (const char* k : {"z", "x", "y"}) n->AddChild()->SetString(0, Utf8ToString(k));
    }
  });
  tl->OnCompare = [](TObject*, TdxTreeListNode* a, TdxTreeListNode* b, int& Compare) {
    Compare = a->GetString(0).compare(b->GetString(0));
  };
  // No column is sorted, so the handler's ascending comparison gives the order: c, a, b becomes a,
  // b, c, and each node takes its children along as they were.
  tl->SortNodes(0, 0, true);
  std::string rows;
  for (int i = 0; i < tl->GetCount(); ++i) {
    rows += StringToUtf8(tl->GetItem(i)->GetString(0)) + ":";
    for (int k = 0; k < tl->GetItem(i)->GetCount(); ++k) rows += StringToUtf8(tl->GetItem(i)->GetItem(k)->GetString(0));
    rows += " ";
  }
  EXPECT_EQ("a:zxy b:zxy c:zxy ", rows);
}

// Ending a sort re-sorts once; inside a sort lock, once when the lock ends.
TEST_F(TreeListColumnsSortAndDrag, EndingSortsAppliesTheSortOnceTheLockEnds) {
  auto* tl = MakeTreeListOf<TColumnsSortCountingList>(300, 200, [](TColumnsSortCountingList* l) {
    l->SetOptionFlagsEx(l->OptionFlagsEx() | dxtlox::MultiSort);
    l->CreateColumnOf<TdxTreeListColumn>();
    l->CreateColumnOf<TdxTreeListColumn>();
  });
  tl->GetColumn(0)->SetSorted(csUp);
  tl->GetColumn(1)->SetSorted(csDown);
  // The two calls above may have asked for sorting themselves; from here the counter shows what
  // ending a sort causes.
  tl->Applied = 0;
  tl->GetColumn(0)->SetSorted(csNone);
  EXPECT_EQ(1, tl->Applied);
  tl->LockSorting();
  tl->GetColumn(1)->SetSorted(csNone);
  // Still 1: the request made under the lock is held back, and UnlockSorting carries it out.
  EXPECT_EQ(1, tl->Applied);
  tl->UnlockSorting();
  EXPECT_EQ(2, tl->Applied);
  EXPECT_EQ(0, tl->GetSortedColumnCount());
}

TEST_F(TreeListColumnsSortAndDrag, AHeaderDroppedOnTheRightHalfOfAnotherTakesItsPlace) {
  MakeMovable();
  std::vector<std::pair<int, int>> moved;
  list_->OnColumnMoved = [&](TObject*, int From, int To) { moved.emplace_back(From, To); };
  int headerMoved = 0;
  // Adds 1 for Col0 and 0 for another column, so the expected 1 also proves which header was
  // reported.
  list_->OnHeaderMoved = [&](TObject*, TdxTreeListColumn* c) { headerMoved += c == Col("Col0"); };
  const RECT target = HeaderRect("Col2");
  // Five pixels inside the right edge is in the right half, which means the place after Col2: Col0
  // goes from index 0 to index 2.
  DragHeader("Col0", POINT{target.right - 5, (target.top + target.bottom) / 2});
  EXPECT_EQ("Col1 Col2 Col0", Order());
  EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 2}}), moved);
  EXPECT_EQ(1, headerMoved);
  // The data index leads to the column's own texts, so Col0 must still show r0c0 from its new
  // place.
  EXPECT_EQ("r0c0", StringToUtf8(list_->GetCellText(list_->GetAbsoluteNode(0), Col("Col0")->GetDataIndex())));
  EXPECT_TRUE(ScreenIsRepainted(list_));
}

TEST_F(TreeListColumnsSortAndDrag, ADropThatChangesNothingMovesNothing) {
  MakeMovable();
  int moved = 0;
  list_->OnHeaderMoved = [&](TObject*, TdxTreeListColumn*) { ++moved; };
  const RECT next = HeaderRect("Col1");
  // The left half of Col1 means the place before Col1, where Col0 already stands. The drag itself
  // does start, as DragHeader checks, but the drop must report no move.
  DragHeader("Col0", POINT{next.left + 5, (next.top + next.bottom) / 2});
  EXPECT_EQ("Col0 Col1 Col2", Order());
  EXPECT_EQ(0, moved);
  EXPECT_TRUE(ScreenIsRepainted(list_));
}

TEST_F(TreeListColumnsSortAndDrag, AHeaderDroppedBelowTheHeadersStartsANewRow) {
  MakeMovable([](TOnScreenTreeList* tl) { tl->SetHeaderPanelRowCount(2); });
  const RECT first = HeaderRect("Col0");
  const int rowHeight = first.bottom - first.top;
  // The drop point has to lie inside the panel's second row, or the drop would count as one
  // outside the headers. With a first row from 0 to 20, it is at 30 and the panel must end below
  // that.
  ASSERT_LT(first.bottom + rowHeight / 2, DrawInfo(list_).Areas.HeaderPanel.bottom);
  DragHeader("Col2", POINT{first.left + 10, first.bottom + rowHeight / 2});
  EXPECT_EQ(1, Col("Col2")->RowIndex());
  EXPECT_EQ(0, Col("Col2")->ColIndex());
  EXPECT_EQ(0, Col("Col1")->RowIndex());
}

// Out of the header panel a header hides only with customizing on, and never the last one shown.
TEST_F(TreeListColumnsSortAndDrag, AHeaderDraggedOutHidesOnlyWhenCustomizingAllowsIt) {
  MakeMovable();
  const RECT rows = DrawInfo(list_).Areas.Rows;
  const POINT outside{(rows.left + rows.right) / 2, rows.bottom - 10};
  std::vector<std::string> hidden;
  list_->OnHideHeader = [&](TObject*, TdxTreeListColumn* c) { hidden.push_back(StringToUtf8(c->Name())); };
  DragHeader("Col1", outside);
  EXPECT_TRUE(Col("Col1")->Visible()) << "hidden without customizing";

  list_->SetOptionFlags(list_->OptionFlags() | dxtlo::ExtCustomizing);
  Col("Col2")->SetDisableCustomizing(true);
  DragHeader("Col2", outside);
  EXPECT_TRUE(Col("Col2")->Visible()) << "a column that refuses customizing was hidden";
  DragHeader("Col1", outside);
  EXPECT_FALSE(Col("Col1")->Visible());
  // Leaves Col0 as the last shown column. Hiding from code must not call OnHideHeader, which is
  // why the list of hidden names ends with Col1 alone.
  Col("Col2")->SetVisible(false);
  DragHeader("Col0", outside);
  EXPECT_TRUE(Col("Col0")->Visible()) << "the last shown column was hidden";
  EXPECT_EQ((std::vector<std::string>{"Col1"}), hidden);
  EXPECT_TRUE(ScreenIsRepainted(list_));
}

TEST_F(TreeListColumnsSortAndDrag, EscapeDuringAHeaderDragMovesNothingAndLeavesNoArrows) {
  MakeMovable();
  const RECT target = HeaderRect("Col2");
  // DragHeader does not fit here, because Escape has to arrive while the button is still down.
  PressAndMoveHeader("Col0", POINT{target.right - 5, (target.top + target.bottom) / 2});
  ASSERT_EQ(tsColumnDragging, list_->State());
  Key(VK_ESCAPE);
  EXPECT_EQ(tsNormal, list_->State());
  // The button comes up over a valid target after the drag has ended; this late release must not
  // be taken for a drop.
  SimulateMouseUp(TSimButton::Left, At(target.right - 5, (target.top + target.bottom) / 2));
  Pump();
  EXPECT_EQ("Col0 Col1 Col2", Order());
  EXPECT_TRUE(ScreenIsRepainted(list_));
}

TEST_F(TreeListColumnsSortAndDrag, ADragEndHandlerVetoesOrRedirectsTheDrop) {
  MakeMovable();
  const RECT target = HeaderRect("Col2");
  const POINT to{target.right - 5, (target.top + target.bottom) / 2};
  list_->OnDragEndHeader = [](TObject*, TdxTreeListColumn*, POINT, TdxHeaderPosInfo&, bool& Accept) {
    Accept = false;
  };
  DragHeader("Col0", to);
  EXPECT_EQ("Col0 Col1 Col2", Order());
  // The refused drop left the order unchanged, so the same target point serves again. Unchanged,
  // this drop would give "Col1 Col2 Col0"; the handler's index 1 puts Col0 between the other two.
  list_->OnDragEndHeader = [](TObject*, TdxTreeListColumn*, POINT, TdxHeaderPosInfo& Pos, bool&) {
    Pos.ColIndex = 1;
  };
  DragHeader("Col0", to);
  EXPECT_EQ("Col1 Col0 Col2", Order());
}

}  // namespace
