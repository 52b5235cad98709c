// A tree list freed by the handler of a dragging, hiding, sorting or sizing event that the user's
// mouse fired: the gesture finishes without touching the freed control, nothing of it stays on the
// screen, and the form goes on taking input.
#include <utility>

#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

// Runs one parameterized test over a table of cases. Each case pairs an arm step, which puts a
// freeing handler on an event, with an act step, which plays the mouse input that fires it. The
// test builds the list into list_, arms it, acts, lets the virtual clock run on and then checks
// what is left of the gesture. list_ is shared by the helpers and the freeing closure, so screen
// points must be worked out before the input that frees the list. The class is declared ahead
// because act takes it by reference while the class itself is parameterized by the case struct.
class TreeListFreedByDragAndSortEvents;

struct TDragAndSortFreeing {
  // Also becomes the suffix of the test's name, so googletest needs it unique in the table and
  // free of spaces and punctuation.
  const char* name;
  // Sets the handler that frees the list (by calling Free).
  std::function<void(TTestTreeList*, const std::function<void()>& Free)> arm;
  // The user's input that fires it.
  std::function<void(TreeListFreedByDragAndSortEvents&)> act;
};

class TreeListFreedByDragAndSortEvents : public DxTreeListTest,
                                         public ::testing::WithParamInterface<TDragAndSortFreeing> {
 public:
  // Bands A and B, columns c0 and c1 in A and c2 and c3 in B, three rows (the first with a child);
  // header and band moving, customizing, automatic sorting and node dragging on.
  TTestTreeList* MakeList() {
    TTestTreeList* tl = MakeThreeBands();
    // Leaves A at index 0 and B at index 1, the indexes the band cases use.
    delete tl->Bands()->Items(2);
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::ExtCustomizing | dxtlo::AutoSort);
    tl->SetDragMode(dmAutomatic);
    // Gives row 0 the expand button that the waiting node drag rests on.
    AddText(tl, tl->GetItem(0), "child");
    Pump();
    return tl;
  }
  // Middle of the header, shifted sideways by DX. For a header from 100 to 200, a DX of 20 gives
  // 170, in its right half.
  POINT HeaderPoint(int Column, int DX = 0) const {
    const RECT r = DrawInfo(list_).FindHeader(Column)->Rect;
    return ToScreen(list_, (r.left + r.right) / 2 + DX, (r.top + r.bottom) / 2);
  }
  POINT BandPoint(int V) const {
    const RECT r = DrawInfo(list_).Bands.at(V).Rect;
    return ToScreen(list_, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  POINT RowPoint(int Row) const { return NodeCellPoint(list_, list_->GetItem(Row)); }
  POINT Below() const { return ToScreen(list_, 40, 180); }
  // The first client point whose hit kind is Kind, on the screen.
  POINT Find(TdxTreeListHitKind Kind) const {
    // Scans line by line, so the topmost match wins, then the leftmost. The returned point is one
    // pixel further right and down than the match.
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 60; ++x)
        if (list_->GetHitKindAt(x, y) == Kind) return ToScreen(list_, x + 1, y + 1);
    // Records the failure without stopping, so a point still has to be returned.
    ADD_FAILURE() << "no place of kind " << int(Kind);
    return ToScreen(list_, 0, 0);
  }
  POINT HeaderEdge(int Column) const {
    const RECT r = DrawInfo(list_).FindHeader(Column)->Rect;
    const int y = (r.top + r.bottom) / 2;
    // Probes the eight pixels around the right border at half height: for a right side of 100, x
    // runs from 96 to 103 and the first edge hit is taken.
    for (int x = r.right - 4; x <= r.right + 3; ++x)
      if (list_->GetHitKindAt(x, y) == tlhHeaderEdge) return ToScreen(list_, x, y);
    ADD_FAILURE() << "no edge";
    return ToScreen(list_, r.right, y);
  }
  // Presses at From, moves to To and rests there for Ms on the virtual clock before the release.
  void DragAndRest(POINT From, POINT To, int Ms) {
    SimulateMouseDown(TSimButton::Left, From);
    Pump();
    for (int i = 1; i <= 6; ++i) {
      // Multiplying before dividing makes the sixth step land exactly on To: from 100 to 160 the
      // stops are 110, 120 and so on up to 160.
      SimulateMouseMove({From.x + (To.x - From.x) * i / 6, From.y + (To.y - From.y) * i / 6});
      Pump();
    }
    // Advancing in slices with a pump after each lets timed work run several times during the
    // rest. 700 makes 14 slices; 0 skips the rest altogether.
    for (int t = 0; t < Ms; t += 50) {
      clock_->Advance(50);
      Pump();
    }
    SimulateMouseUp(TSimButton::Left, To);
    Pump();
  }
  // Presses at From and moves to To in steps, the list possibly freed on the way, then releases.
  static void Drag(POINT From, POINT To) {
    // Uses only the two points passed by value and no member, so the remaining moves and the
    // release still go out after the list is gone.
    SimulateMouseDown(TSimButton::Left, From);
    Pump();
    for (int i = 1; i <= 6; ++i) {
      SimulateMouseMove({From.x + (To.x - From.x) * i / 6, From.y + (To.y - From.y) * i / 6});
      Pump();
    }
    SimulateMouseUp(TSimButton::Left, To);
    Pump();
  }

  // Null once the handler has run. The closure clears it before the delete starts, so an event
  // fired again during destruction deletes a null pointer, which does nothing.
  TTestTreeList* list_ = nullptr;
};

TEST_P(TreeListFreedByDragAndSortEvents, TheGestureEndsCleanly) {
  list_ = MakeList();
  // Taken now, because the list can't be asked for its form after the gesture.
  TCustomForm* form = forms_.back();
  const HCURSOR before = GetCursor();
  // The handler, with this closure, goes with the list: nothing of it is read after the delete.
  GetParam().arm(list_, [this] { delete std::exchange(list_, nullptr); });
  GetParam().act(*this);
  // Gives a timer that the gesture left running the chance to fire after the list is gone.
  clock_->Advance(1000);
  Pump();
  // Stops here if the event never fired: the checks below would say nothing about a freed list.
  ASSERT_EQ(list_, nullptr) << "the handler did not run";
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetCursor(), before);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  // The form still takes clicks and keys.
  SimulateClick(TSimButton::Left, form->ClientToScreen({5, 5}));
  Key(VK_TAB);
}

const TDragAndSortFreeing kDragAndSortFreeings[] = {
    {"CanHeaderDragging",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       tl->OnCanHeaderDragging = [Free](TObject*, TdxTreeListColumn*, bool&) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) { f.Drag(f.HeaderPoint(0), f.HeaderPoint(1, 20)); }},
    {"DragOverHeader",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       tl->OnDragOverHeader = [Free](TObject*, TdxTreeListColumn*, POINT, bool&) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) { f.Drag(f.HeaderPoint(0), f.HeaderPoint(1, 20)); }},
    {"ColumnMoved",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       // With band B hidden only c0 and c1 are shown, so the drop on c1 stays within band A.
       tl->Bands()->Items(1)->SetVisible(false);
       tl->OnColumnMoved = [Free](TObject*, int, int) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) { f.Drag(f.HeaderPoint(0), f.HeaderPoint(1, 20)); }},
    {"HideHeader",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       tl->OnHideHeader = [Free](TObject*, TdxTreeListColumn*) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) { f.Drag(f.HeaderPoint(0), f.Below()); }},
    {"ColumnSorting",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       // A plain click is enough, since MakeList turned automatic sorting on.
       tl->OnColumnSorting = [Free](TObject*, TdxTreeListColumn*, bool&) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) { SimulateClick(TSimButton::Left, f.HeaderPoint(0)); }},
    {"CanBandDragging",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       tl->OnCanBandDragging = [Free](TObject*, TdxTreeListBand*, bool&) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) { f.Drag(f.BandPoint(0), f.BandPoint(1)); }},
    {"StartBandDragging",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       tl->OnStartBandDragging = [Free](TObject*, TdxTreeListBand*) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) { f.Drag(f.BandPoint(0), f.BandPoint(1)); }},
    {"DragOverBand",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       tl->OnDragOverBand = [Free](TObject*, TdxTreeListBand*, POINT, bool&) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) { f.Drag(f.BandPoint(0), f.BandPoint(1)); }},
    {"HideBand",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       tl->OnHideBand = [Free](TObject*, TdxTreeListBand*) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) { f.Drag(f.BandPoint(0), f.Below()); }},
    {"BeginDragNode",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       // Relies on the automatic drag mode set in MakeList: a press on a row followed by moves
       // starts the node drag.
       tl->OnBeginDragNode = [Free](TObject*, TdxTreeListNode*) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) { f.Drag(f.RowPoint(1), f.Below()); }},
    {"GetNodeDragText",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       tl->OnGetNodeDragText = [Free](TObject*, TdxTreeListNode*, TdxTreeListColumn*, String&) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) { f.Drag(f.RowPoint(1), f.Below()); }},
    {"ChangedColumnsWidth",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       tl->OnChangedColumnsWidth = [Free](TObject*) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) {
       // Worked out once for both clicks, as the list may be freed before a second lookup.
       const POINT edge = f.HeaderEdge(0);
       SimulateClick(TSimButton::Left, edge);
       // Follows at the same point with no clock advance in between, so the two clicks make a
       // double click on the edge.
       SimulateClick(TSimButton::Left, edge);
       DxTreeListTest::Pump();
     }},
    {"ChangeNodeUnderANodeDrag",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::DragScroll);
       TdxTreeListNode* target = tl->GetItem(2);
       // The press on row 1 may change the node too. The filter holds the free back until the drag
       // itself reaches row 2. The target pointer is only compared, never followed.
       tl->OnChangeNode = [Free, target](TObject*, TdxTreeListNode*, TdxTreeListNode* Node) {
         if (Node == target) Free();
       };
     },
     [](TreeListFreedByDragAndSortEvents& f) { f.DragAndRest(f.RowPoint(1), f.RowPoint(2), 0); }},
    {"ExpandedByAWaitingNodeDrag",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::DragExpand);
       tl->OnExpanded = [Free](TObject*, TdxTreeListNode*) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) {
       // Both points are arguments, so they are read from the list before the press. The pointer
       // then rests on row 0's button for 700 ms, during which the row is to expand.
       f.DragAndRest(f.RowPoint(1), DxTreeListTest::NodeButtonPoint(f.list_, f.list_->GetItem(0)), 700);
     }},
    {"ChangeTopVisibleNodeByDragScrolling",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       // Adds top-level rows so that there is something below the visible ones to scroll to.
       for (int i = 0; i < 20; ++i) DxTreeListTest::AddText(tl, nullptr, "more");
       tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::DragScroll);
       DxTreeListTest::Pump();
       // Set only after the pump, so that laying out the new rows can't free the list before the
       // drag.
       tl->OnChangeTopVisibleNode = [Free](TObject*) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) {
       TTestTreeList* tl = f.list_;
       // Index of the last fully visible row: a top index of 0 with 5 full rows gives 4. Resting
       // there is what makes the drag scroll down.
       const int last = tl->GetTopIndex() + tl->FullVisibleRowCount() - 1;
       f.DragAndRest(f.RowPoint(1), DxTreeListTest::NodeCellPoint(tl, tl->GetAbsoluteNode(last)), 500);
     }},
    {"ChangeLeftCoordByDragScrolling",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       // Makes the two bands 1000 pixels wide together, so that the columns run past the client
       // area and can scroll sideways.
       for (int i = 0; i < 2; ++i) tl->Bands()->Items(i)->SetWidth(500);
       DxTreeListTest::Pump();
       tl->OnChangeLeftCoord = [Free](TObject*) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) {
       const POINT from = f.HeaderPoint(0);
       // Rests four pixels inside the right client edge at the height of the header, so the header
       // drag scrolls sideways instead of leaving the panel.
       f.DragAndRest(from, POINT{f.list_->ClientToScreen(POINT{f.list_->ClientWidth() - 4, 0}).x, from.y},
                     500);
     }},
    {"HeaderButtonClick",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       // Must be on before act runs, because Find looks for the button in the top left corner of
       // the list as it is then shown.
       tl->SetShowIndicator(true);
       tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::HeaderButtonClicking);
       tl->OnHeaderButtonClick = [Free](TObject*) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) { SimulateClick(TSimButton::Left, f.Find(tlhHeaderButton)); }},
    {"BandButtonClick",
     [](TTestTreeList* tl, const std::function<void()>& Free) {
       tl->SetShowIndicator(true);
       tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::BandButtonClicking);
       tl->OnBandButtonClick = [Free](TObject*) { Free(); };
     },
     [](TreeListFreedByDragAndSortEvents& f) { SimulateClick(TSimButton::Left, f.Find(tlhBandButton)); }},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(DragAndSortEvents, TreeListFreedByDragAndSortEvents,
                         ::testing::ValuesIn(kDragAndSortFreeings),
                         [](const ::testing::TestParamInfo<TDragAndSortFreeing>& Info) {
                           return std::string(Info.param.name);
                         });
