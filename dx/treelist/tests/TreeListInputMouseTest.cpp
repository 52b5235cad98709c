// The mouse on a shown tree list through the input queue: click-to-edit after the double-click
// time, double clicks, expand buttons, header presses and the drag threshold, edge sizing cut short,
// row sizing, mouse-scrolling a held selection, and a press on a selected row of a multi-selection.
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Focus.h"

namespace {

// Plays mouse presses, moves and releases on a shown list and checks its state, focus, editor and
// sizes. FindHit and HeaderY ask the list's own hit test for points, while Down, MoveTo and Up
// take client points, convert them with At and pump, so the state can be checked after each step.
// Several tests advance the clock before pressing near the same spot again, since two quick
// presses would count as a double click.
class TreeListInputMouse : public TreeListOnScreen {
 protected:
  // The first client point, scanning right from (X, Y) to the client's width, whose hit kind is Kind.
  POINT FindHit(TdxTreeListHitKind Kind, int Y, int X = 0) {
    for (int x = X; x < list_->ClientWidth(); ++x)
      if (list_->GetHitKindAt(x, Y) == Kind) return POINT{x, Y};
    // ADD_FAILURE does not stop the test, so the caller goes on with the point (0, 0).
    ADD_FAILURE() << "no hit kind " << Kind << " on row y " << Y;
    return POINT{};
  }
  // Probes downwards at x = 20 and goes three pixels below the first header pixel, to be inside
  // the header and not on its border.
  int HeaderY() {
    for (int y = 0; y < list_->ClientHeight(); ++y)
      if (list_->GetHitKindAt(20, y) == tlhHeader) return y + 3;
    ADD_FAILURE() << "no header";
    return 0;
  }
  void Down(POINT P) {
    SimulateMouseDown(TSimButton::Left, At(P.x, P.y));
    Pump();
  }
  void MoveTo(POINT P) {
    SimulateMouseMove(At(P.x, P.y));
    Pump();
  }
  void Up(POINT P) {
    SimulateMouseUp(TSimButton::Left, At(P.x, P.y));
    Pump();
  }
};

TEST_F(TreeListInputMouse, AClickOnTheFocusedCellOpensTheEditorOnlyAfterTheDoubleClickTime) {
  MakeList(2, 3, 100);
  Click(CellCentre(list_->FocusedNode(), 0));
  // With a double-click time of 500 ms the editor is still closed after 250 ms and open after 750
  // ms, so the wait must end between the two checks.
  Wait(GetDoubleClickTime() / 2);
  EXPECT_FALSE(EditorShown());
  Wait(GetDoubleClickTime());
  EXPECT_TRUE(EditorShown());
  EXPECT_EQ(0, list_->GetFocusedColumn());
  // A click on another cell only moves the focus there.
  Click(CellCentre(list_->GetItem(1), 1));
  Wait(GetDoubleClickTime() * 2);
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(1, list_->GetFocusedAbsoluteIndex());
  EXPECT_EQ(1, list_->GetFocusedColumn());
}

TEST_F(TreeListInputMouse, ADoubleClickNeverOpensTheEditorFiresOnceAndTogglesTheNode) {
  MakeList(2, 3, 100, [](TOnScreenTreeList* tl) { tl->GetItem(0)->AddChild()->SetString(0, u"child"); });
  int doubles = 0;
  list_->OnDblClick = [&](TObject*) { ++doubles; };
  TdxTreeListNode* node = list_->GetItem(0);
  const POINT p = At(CellCentre(node, 1).x, CellCentre(node, 1).y);
  // Both clicks are queued without moving the clock between them, so the second falls within the
  // double-click time of the first.
  SimulateClick(TSimButton::Left, p);
  SimulateClick(TSimButton::Left, p);
  Pump();
  // Long enough for a click-to-edit wait left over from the first click to run out and show
  // itself.
  Wait(GetDoubleClickTime() * 2);
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(1, doubles);
  EXPECT_TRUE(node->Expanded());
  // With expanding switched off the event still fires, but the node stays open from the first
  // double click.
  list_->SetDblClkExpanding(false);
  clock_->Advance(GetDoubleClickTime() + 100);
  SimulateClick(TSimButton::Left, p);
  SimulateClick(TSimButton::Left, p);
  Pump();
  Wait(GetDoubleClickTime() * 2);
  EXPECT_EQ(2, doubles);
  EXPECT_TRUE(node->Expanded());
  EXPECT_FALSE(EditorShown());
}

TEST_F(TreeListInputMouse, TheFirstClickIntoAnUnfocusedListNeverOpensTheEditor) {
  MakeList(2, 3, 100);
  auto* edit = new TEdit(Form());
  edit->SetParent(Form());
  edit->SetBounds(10, 224, 100, 20);
  // The list keeps its focused node while the edit box holds the input focus, so the next click
  // hits the focused cell of an unfocused list.
  edit->SetFocus();
  Pump();
  ASSERT_FALSE(list_->Focused());
  Click(CellCentre(list_->FocusedNode(), 0));
  EXPECT_TRUE(list_->Focused());
  Wait(GetDoubleClickTime() * 2);
  EXPECT_FALSE(EditorShown());
  // The same click, now on a focused list, does start the wait for the editor.
  Click(CellCentre(list_->FocusedNode(), 0));
  Wait(GetDoubleClickTime() * 2);
  EXPECT_TRUE(EditorShown());
}

TEST_F(TreeListInputMouse, AClickOnTheExpandButtonTogglesTheNodeWithoutOnMouseDown) {
  MakeList(1, 2, 150, [](TOnScreenTreeList* tl) { tl->GetItem(0)->AddChild()->SetString(0, u"child"); });
  int downs = 0;
  list_->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
  TdxTreeListNode* node = list_->GetItem(0);
  const POINT button = NodeButtonPoint(list_, node);
  clock_->Advance(GetDoubleClickTime() + 100);
  SimulateClick(TSimButton::Left, button);
  Pump();
  EXPECT_TRUE(node->Expanded());
  clock_->Advance(GetDoubleClickTime() + 100);
  SimulateClick(TSimButton::Left, button);
  Pump();
  EXPECT_FALSE(node->Expanded());
  EXPECT_EQ(0, downs);
  // An ordinary cell click does reach the handler, which shows that the zero above is due to the
  // button and not to a handler that never runs.
  Click(CellCentre(list_->GetItem(1), 0));
  EXPECT_EQ(1, downs);
}

TEST_F(TreeListInputMouse, AHeaderReleasedElsewhereIsNoClickAndMovesPastFivePixelsStartADrag) {
  MakeList(3, 3, 100);
  int clicks = 0;
  list_->OnColumnClick = [&](TObject*, TdxTreeListColumn*) { ++clicks; };
  const POINT header{40, HeaderY()};
  // Without column moving a press may wander anywhere; released off its header it is no click.
  Down(header);
  MoveTo(CellCentre(list_->GetItem(1), 0));
  Up(CellCentre(list_->GetItem(1), 0));
  EXPECT_EQ(0, clicks);
  EXPECT_EQ(tsNormal, list_->State());
  // A pressed header can now turn into a drag, so the threshold is tested from here on.
  list_->SetOptionFlags(list_->OptionFlags() | dxtlo::ColumnMoving);
  clock_->Advance(GetDoubleClickTime() + 100);
  Down(header);
  EXPECT_EQ(tsColumnDown, list_->State());
  MoveTo(POINT{header.x + 5, header.y});
  EXPECT_EQ(tsColumnDown, list_->State());
  // Each axis is measured by itself: (5, 5) is about seven pixels away in a straight line, yet the
  // press is still no drag.
  MoveTo(POINT{header.x + 5, header.y + 5});
  EXPECT_EQ(tsColumnDown, list_->State());
  Up(POINT{header.x + 5, header.y + 5});
  // A release within the threshold over the same header counts as a click.
  EXPECT_EQ(1, clicks);
  EXPECT_EQ(tsNormal, list_->State());
  clock_->Advance(GetDoubleClickTime() + 100);
  Down(header);
  // The sixth pixel starts the drag. Esc then ends it, so the release that follows neither clicks
  // nor moves the column.
  MoveTo(POINT{header.x + 6, header.y});
  EXPECT_EQ(tsColumnDragging, list_->State());
  Key(VK_ESCAPE);
  EXPECT_EQ(tsNormal, list_->State());
  Up(POINT{header.x + 6, header.y});
  EXPECT_EQ(1, clicks);
  EXPECT_EQ(list_->GetColumn(0), list_->GetVisibleColumn(0));
}

TEST_F(TreeListInputMouse, APressBesideAHeaderEdgeSizesAndADoubleClickThereFitsInstead) {
  MakeList(3, 3, 100);
  const int y = HeaderY();
  // Starting at x = 60 skips the left part of the first header, so the edge found is its right
  // one.
  const POINT edge = FindHit(tlhHeaderEdge, y, 60);
  // The column is 100 wide, so a hit at 96 shows that the sizing zone reaches into the header.
  EXPECT_EQ(tlhHeaderEdge, list_->GetHitKindAt(96, y));
  clock_->Advance(GetDoubleClickTime() + 100);
  Down(edge);
  EXPECT_EQ(tsColumnSizing, list_->State());
  // If the zone was first hit at x = 96, a drag of 30 ends at 126 and gives a width of 127, not
  // 130.
  MoveTo(POINT{edge.x + 30, y});
  Up(POINT{edge.x + 30, y});
  EXPECT_EQ(tsNormal, list_->State());
  // The new width runs from the cell's left to the line, which started where the press was.
  EXPECT_EQ(edge.x + 30 + 1, list_->GetColumn(0)->Width());
  // The edge has moved right with the new width, so it is looked up again.
  const POINT moved = FindHit(tlhHeaderEdge, y, 90);
  clock_->Advance(GetDoubleClickTime() + 100);
  SimulateClick(TSimButton::Left, At(moved.x, moved.y));
  SimulateClick(TSimButton::Left, At(moved.x, moved.y));
  Pump();
  EXPECT_EQ(tsNormal, list_->State());
  // The short cell texts need less room than the dragged width, so fitting has to make the column
  // narrower.
  EXPECT_LT(list_->GetColumn(0)->Width(), edge.x + 30);
}

TEST_F(TreeListInputMouse, ColumnSizingCutShortByLostCaptureOrEscKeepsTheWidth) {
  // Way 0 takes the mouse capture away, way 1 presses Esc.
  for (int way : {0, 1}) {
    MakeList(3, 3, 100);
    const int y = HeaderY();
    const POINT edge = FindHit(tlhHeaderEdge, y, 60);
    Down(edge);
    ASSERT_EQ(tsColumnSizing, list_->State());
    MoveTo(POINT{edge.x + 40, y});
    if (way == 0) {
      ReleaseCapture();
      Pump();
    } else {
      Key(VK_ESCAPE);
    }
    EXPECT_EQ(tsNormal, list_->State()) << way;
    EXPECT_EQ(-1, list_->SizingLine()) << way;
    // The button comes up after sizing has ended; the 40 pixels moved before must not be applied
    // now.
    Up(POINT{edge.x + 40, y});
    EXPECT_EQ(100, list_->GetColumn(0)->Width()) << way;
    EXPECT_EQ(list_->GetItem(0), list_->FocusedNode()) << way;
    EXPECT_TRUE(ScreenIsRepainted(list_)) << way;
    FreeForm();
  }
}

TEST_F(TreeListInputMouse, DraggingARowEdgeSetsTheHeightOfEveryRow) {
  MakeList(2, 6, 100, [](TOnScreenTreeList* tl) {
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::RowSizing);
    // The row edge is looked for at x = 5, in the indicator strip at the left, which therefore has
    // to be shown.
    tl->SetShowIndicator(true);
  });
  RECT row{};
  list_->GetNodeRect(list_->GetItem(1), row);
  const int before = row.bottom - row.top;
  int edgeY = -1;
  // Stops at the first edge pixel and looks up to two pixels below the row, as the zone may lie on
  // either side of its bottom line.
  for (int y = row.top; y < row.bottom + 3 && edgeY < 0; ++y)
    if (list_->GetHitKindAt(5, y) == tlhRowEdge) edgeY = y;
  ASSERT_GE(edgeY, 0);
  Down(POINT{5, edgeY});
  EXPECT_EQ(tsRowSizing, list_->State());
  MoveTo(POINT{5, edgeY + 10});
  Up(POINT{5, edgeY + 10});
  EXPECT_EQ(tsNormal, list_->State());
  RECT r1{}, r4{};
  list_->GetNodeRect(list_->GetItem(1), r1);
  list_->GetNodeRect(list_->GetItem(4), r4);
  EXPECT_NEAR(before + 10, r1.bottom - r1.top, 1);
  // Row 4 was not touched; its equal height shows that the drag sets one height for the rows.
  EXPECT_EQ(r1.bottom - r1.top, r4.bottom - r4.top);
  // Pulled far up, the rows keep a readable height.
  list_->GetNodeRect(list_->GetItem(1), row);
  edgeY = -1;
  for (int y = row.top; y < row.bottom + 3 && edgeY < 0; ++y)
    if (list_->GetHitKindAt(5, y) == tlhRowEdge) edgeY = y;
  ASSERT_GE(edgeY, 0);
  clock_->Advance(GetDoubleClickTime() + 100);
  Down(POINT{5, edgeY});
  // The top of the client lies above row 1, so the height measured from that row's top would be
  // negative and the list has to stop at a minimum.
  MoveTo(POINT{5, 0});
  Up(POINT{5, 0});
  list_->GetNodeRect(list_->GetItem(1), r1);
  EXPECT_GE(r1.bottom - r1.top, list_->Canvas()->TextHeight(u"Wg"));
}

TEST_F(TreeListInputMouse, HoldingTheButtonBelowTheRowsMovesTheFocusOneRowPerTick) {
  MakeList(2, 30, 100, [](TOnScreenTreeList* tl) {
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::RowSelect);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::MouseScroll);
  });
  // Counts the rows that fit whole. With ten of them, the focus goes to row 9 at the move, then to
  // 10 and 11 after one tick each.
  const int full = list_->FullVisibleRowCount();
  Down(CellCentre(list_->GetItem(1), 0));
  ASSERT_EQ(tsNodeDown, list_->State());
  // Leaving the client area at the bottom takes the focus to the last whole row at once, before a
  // tick has passed.
  MoveTo(POINT{40, list_->ClientHeight() + 20});
  EXPECT_EQ(full - 1, list_->GetFocusedAbsoluteIndex());
  Wait(60);
  EXPECT_EQ(full, list_->GetFocusedAbsoluteIndex());
  Wait(60);
  EXPECT_EQ(full + 1, list_->GetFocusedAbsoluteIndex());
  Up(POINT{40, list_->ClientHeight() + 20});
  const int stopped = list_->GetFocusedAbsoluteIndex();
  // Several ticks would fit into this time, so an unchanged focus shows that the release stopped
  // the walk.
  Wait(300);
  EXPECT_EQ(stopped, list_->GetFocusedAbsoluteIndex());
  EXPECT_EQ(tsNormal, list_->State());
}

}  // namespace

namespace {

class TreeListInputMousePending : public TreeListInputMouse {};

TEST_F(TreeListInputMousePending, AListFreedWhileItsClickOrScrollTimerRunsLeavesNothingBehind) {
  // Way 0 leaves the click-to-edit wait pending, way 1 a held button with the scroll walk running.
  for (int way : {0, 1}) {
    MakeList(2, 30, 100, [&](TOnScreenTreeList* tl) {
      if (way == 1) {
        tl->SetOptionFlags(tl->OptionFlags() | dxtlo::RowSelect);
        tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::MouseScroll);
      }
    });
    if (way == 0) {
      Click(CellCentre(list_->FocusedNode(), 0));
      ASSERT_TRUE(list_->IsClickTimerRunning());
    } else {
      Down(CellCentre(list_->GetItem(1), 0));
      MoveTo(POINT{40, list_->ClientHeight() + 20});
    }
    // Worked out while the list still exists, because converting the point needs its window and
    // height.
    const POINT below = At(40, list_->ClientHeight() + 20);
    FreeForm();
    // Gives a timer that outlived the list time to fire.
    Wait(GetDoubleClickTime() * 2);
    // In way 1 the button is still down when the list goes, so its release arrives with no list to
    // take it.
    SimulateMouseUp(TSimButton::Left, below);
    Pump();
    EXPECT_EQ(nullptr, GetCapture()) << way;
  }
}

TEST_F(TreeListInputMousePending, PressingARowOfAMultiSelectionKeepsItUntilTheRelease) {
  auto* tl = MakeTreeListOf<TTestTreeList>(300, 200, [](TTestTreeList* t) {
    t->StoresSelection = true;
    t->SetOptionFlags(dxtlo::MultiSelect | dxtlo::RowSelect);
    auto* c = t->CreateColumnOf<TdxTreeListColumn>(t->Owner());
    c->SetWidth(150);
    for (const char* s : {"a", "b", "c", "d"}) AddText(t, nullptr, s);
  });
  tl->SetFocus();
  Pump();
  auto at = [&](int row) { return NodeCellPoint(tl, tl->GetItem(row)); };
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, at(0));
  Pump();
  SimulateKeyDown(VK_SHIFT);
  clock_->Advance(1000);
  // With Shift held the range runs from the row clicked before, so rows 0 to 2 are selected.
  SimulateClick(TSimButton::Left, at(2));
  SimulateKeyUp(VK_SHIFT);
  Pump();
  ASSERT_EQ(3, tl->GetSelectedCount());
  clock_->Advance(1000);
  // Pressing a row that is already selected moves the focus to it but leaves the three rows
  // selected; the release without a move then reduces them to this one.
  SimulateMouseDown(TSimButton::Left, at(1));
  Pump();
  EXPECT_EQ(3, tl->GetSelectedCount());
  EXPECT_EQ(tl->GetItem(1), tl->FocusedNode());
  SimulateMouseUp(TSimButton::Left, at(1));
  Pump();
  ASSERT_EQ(1, tl->GetSelectedCount());
  EXPECT_EQ(tl->GetItem(1), tl->GetSelectedNode(0));
  // Ctrl adds and removes single rows.
  SimulateKeyDown(VK_CONTROL);
  clock_->Advance(1000);
  // Row 1 is selected at this point: the click on row 3 makes it rows 1 and 3, and the one on row
  // 1 leaves row 3 alone.
  SimulateClick(TSimButton::Left, at(3));
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, at(1));
  SimulateKeyUp(VK_CONTROL);
  Pump();
  ASSERT_EQ(1, tl->GetSelectedCount());
  EXPECT_EQ(tl->GetItem(3), tl->GetSelectedNode(0));
}

}  // namespace
