// The mouse as a state machine over State: a press decides which operation starts (column sizing,
// a pressed header, selecting rows, expanding), moves give feedback, the release applies it and fires
// the click events. A single click on the focused cell opens the editor after the double-click time.
#include <algorithm>
#include <cstdlib>

#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLTimerIds.h"
#include "platform/classes/WeakComponent.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"

using dxtl_timers::kClickTimer;

namespace {

constexpr int kDragThreshold = 5;
constexpr UINT kMouseScrollInterval = 60;

}  // namespace

// --- The click-to-edit timer ---

void TCustomdxTreeList::StartClickTimer(bool WasFocused) {
  // The editor opens later only if the control had the focus before this press, so a click that
  // merely brings the focus here does not start editing. A timer already running is left alone
  // rather than restarted.
  if (!WasFocused || state_ == tsEditing || clickTimer_ || !HandleAllocated()) return;
  // The flag records whether the timer really started; after a failed SetTimer it stays false and
  // a later click can try again.
  clickTimer_ = SetTimer(Handle(), kClickTimer, GetDoubleClickTime(), nullptr) != 0;
}

void TCustomdxTreeList::KillClickTimer() {
  if (!clickTimer_) return;
  clickTimer_ = false;
  if (HandleAllocated()) KillTimer(Handle(), kClickTimer);
}

void TCustomdxTreeList::ClickTimerFired() {
  // A window timer repeats until it is killed, so it is stopped before the editor opens. The state
  // is tested at firing time because a press, drag or sizing may have begun since the click.
  KillClickTimer();
  if (state_ == tsNormal) ShowEditor();
}

// --- Press ---

void TCustomdxTreeList::FireDblClick(bool Checked) {
  if (Checked && !CanDblClick()) return;
  DblClick();
}

void TCustomdxTreeList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) KillClickTimer();
  // An editor that forbids closing stays open until the press has taken the focus; the press then
  // only closes it.
  if (state_ == tsEditing && !(editor_ && editor_->GetDisableCloseEditor())) {
    const TWeakComponent<TCustomdxTreeList> self(this);
    HideEditor();
    if (!self) return;  // freed, with its form, by OnEdited
  }
  // These flags describe one press and are read at its release; clearing them here keeps an
  // earlier press from affecting this one.
  selectingWithKeys_ = deselectOthersAtRelease_ = newItemRowClick_ = false;
  // Read before SetFocus below, which would make the answer true for the first click as well.
  // PressRow passes it on to StartClickTimer.
  bool wasFocused = IsControlFocused();
  if (!ComponentState().Contains(csDesigning) && CanFocus()) {
    SetFocus();
    if (!IsControlFocused()) {
      ReleaseCapture();  // another control kept the focus
      return;
    }
  }
  // The hit is computed after the editor has closed and the focus has moved, since handlers run by
  // those steps can change what lies under the pointer.
  TdxTreeListHitInfo hit;
  GetHitInfo(POINT{X, Y}, hit);
  // The release compares its own hit with this one before opening an editor, and the drag
  // threshold is measured from pressPoint_.
  pressHit_ = hit;
  pressPoint_ = POINT{X, Y};
  if (state_ == tsEditing) {
    const TWeakComponent<TCustomdxTreeList> self(this);
    HideEditor();
    if (!self) return;  // freed, with its form, by OnEdited
    inherited::MouseDown(Button, Shift, X, Y);
    return;
  }
  bool isDouble = Shift.Contains(ssDouble);
  if (Button == mbRight && state_ != tsNormal) CancelDragSizing();
  if (Button == mbLeft && state_ == tsNormal && PressHeaderArea(isDouble, hit, X)) return;
  if (state_ == tsNormal && (Button == mbLeft || (Button == mbRight && IsRowPart(hit.HitKind)))) {
    // An expand button toggles its node on each press, a double click elsewhere on the row only
    // with DblClkExpanding. Both return before PressRow, so neither changes the focus or
    // selection, and the click timer is stopped so that no editor opens afterwards.
    if (hit.HitKind == tlhButton || (isDouble && IsRowPart(hit.HitKind))) {
      KillClickTimer();
      if (hit.Node && (hit.HitKind == tlhButton || DblClkExpanding())) hit.Node->SetExpanded(!hit.Node->Expanded());
      if (isDouble) FireDblClick();
      return;
    }
    if (IsRowPart(hit.HitKind) || hit.HitKind == tlhIndicator) {
      const TWeakComponent<TCustomdxTreeList> self(this);
      PressRow(Button, Shift, hit, wasFocused);
      if (!self) return;  // freed by a selection or focus handler the press fired
    }
  }
  bool outsideRows = hit.HitKind == tlhNowhere || hit.HitKind == tlhIndent || hit.HitKind == tlhRowRight ||
                     hit.HitKind == tlhOutside;
  if (isDouble && Button == mbLeft && outsideRows) {
    const TWeakComponent<TCustomdxTreeList> self(this);
    FireDblClick();
    if (!self) return;  // freed, with its form, by OnDblClick
  }
  if (Button == mbMiddle && state_ == tsNormal) {
    const TWeakComponent<TCustomdxTreeList> self(this);
    Pan();
    if (!self) return;  // freed, with its form, by a handler run while it panned
  }
  inherited::MouseDown(Button, Shift, X, Y);
}

// Column sizing and pressed headers; true when the press starts sizing (no OnMouseDown then).
bool TCustomdxTreeList::PressHeaderArea(bool Double, const TdxTreeListHitInfo& Hit, int X) {
  // Sizing edges are tried first, then the panel buttons, and only then bands and headers. A
  // pressed panel button returns false: the press is handled, yet MouseDown still goes on to the
  // inherited call.
  if (StartSizing(Hit, Double, X, Hit.Point.y)) return true;
  if (PressPanelButton(Hit)) return false;
  switch (Hit.HitKind) {
    case tlhHeaderEdge:
      if (Hit.Column < 0) return false;
      if (Double) {
        BestFitColumn(Hit.Column);
        return true;
      }
      SetState(tsColumnSizing);
      pressedColumn_ = Hit.Column;
      // Start and current position begin equal, so a release without movement normally resizes
      // nothing. Both are set before the line is drawn, as the drawing depends on them.
      sizingStart_ = sizingPos_ = X;
      DrawSizingLine();
      return true;
    case tlhBand:
      if (Hit.Band < 0) return false;
      // The press is still undecided: MouseMove turns it into a drag past the threshold, and
      // otherwise MouseUp reports a click if the pointer is still over this band.
      SetState(tsBandDown);
      pressedBand_ = Hit.Band;
      pressedBandOver_ = true;
      Invalidate();
      return false;
    case tlhHeader:
      if (Hit.Column < 0) return false;
      SetState(tsColumnDown);
      pressedColumn_ = Hit.Column;
      pressedOver_ = true;
      Invalidate();
      return false;
    default:
      return false;
  }
}

void TCustomdxTreeList::PressRow(TMouseButton Button, TShiftState Shift, const TdxTreeListHitInfo& Hit,
                                 bool WasFocused) {
  if (Hit.HitKind == tlhNewItemRow) {
    PressNewItemRow(Button, Hit, WasFocused);
    return;
  }
  if (!Hit.Node) return;
  // A press on the indicator selects but leaves the state at tsNormal, so it cannot turn into a
  // node drag or mouse scrolling.
  if (Button == mbLeft && Hit.HitKind != tlhIndicator) SetState(tsNodeDown);
  mouseDownNode_ = Hit.Node;
  SetNewItemRowActive(false);
  BeginSelection();
  // The guard pairs EndSelection with BeginSelection on each of the early returns below.
  struct TEnd {
    TCustomdxTreeList* self;
    ~TEnd() { self->EndSelection(); }
  } end{this};
  // The old focus is kept before it moves: it is the fallback start of a Shift range, and it tells
  // a second click on the same cell from a first one.
  TdxTreeListNode* previous = focused_;
  int previousColumn = GetFocusedColumn();
  // A hit without a column, such as the indicator, gives -1 here and the focused column stays as
  // it was.
  int column = Hit.Column >= 0 ? GetVisibleColumnIndex(Hit.Column) : -1;
  SetFocusedNode(Hit.Node, column >= 0 ? column : previousColumn, true);
  if (IsMultiSelect()) {
    bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
    if (shift) {
      selectingWithKeys_ = true;
      if (!selectionAnchor_ || !selectionAnchor_->IsVisible()) selectionAnchor_ = previous;
      if (!ctrl) ClearSelection();
      // Shift alone replaces the selection with the range from the anchor; with Ctrl the range
      // from the old focus is added. With the anchor on row 2 and the focus on row 5, Shift-click
      // on row 8 selects 2 to 8, and Ctrl+Shift adds 5 to 8. The anchor is not moved to the
      // clicked row, so another Shift-click can extend from the same place.
      TdxTreeListNode* from = ctrl ? previous : selectionAnchor_;
      if (from)
        SelectRange(from, focused_);
      else
        SetNodeSelected(focused_, !IsNodeSelected(focused_));
      return;
    }
    if (ctrl) {
      selectingWithKeys_ = true;
      SetNodeSelected(focused_, !IsNodeSelected(focused_));
      SetSelectionAnchor(focused_);
      return;
    }
    if (IsNodeSelected(focused_)) {
      // The whole selection stays until the release, so that it can be dragged.
      if (Button == mbLeft) deselectOthersAtRelease_ = true;
    } else {
      ClearSelection();
      SetNodeSelected(focused_, true);
      SetSelectionAnchor(focused_);
    }
  }
  if (Button != mbLeft || Hit.HitKind != tlhCell || IsRowSelect() || Hit.Column < 0) return;
  // A cell that shows its button without an editor: the press goes to the button at once.
  if (IsButtonAlwaysShown(Hit.Point.x, Hit.Point.y, Hit.Column, focused_ == previous)) {
    SetState(tsNormal);
    ShowEditorAt(Hit.Point.x, Hit.Point.y);
    return;
  }
  // Only a repeated click on the cell that already had the focus leads to editing; the first click
  // on a cell just moves the focus there.
  if (focused_ == previous && GetFocusedColumn() == previousColumn) StartClickTimer(WasFocused);
}

void TCustomdxTreeList::PressNewItemRow(TMouseButton Button, const TdxTreeListHitInfo& Hit, bool WasFocused) {
  // With no focused node there is no column to move within, so the row is only activated.
  // newItemRowClick_ stays false and the release will not open an editor.
  if (!focused_) {
    ActivateNewItemRow();
    return;
  }
  bool wasActive = newItemRowActive_;
  int previousColumn = GetFocusedColumn();
  int column = Hit.Column >= 0 ? GetVisibleColumnIndex(Hit.Column) : previousColumn;
  SetFocusedNode(focused_, column, true);
  SetNewItemRowActive(true);
  // This press does not enter tsNodeDown, so the flag is what tells OpenEditorAtRelease that it
  // began on the new item row.
  newItemRowClick_ = true;
  if (Button == mbLeft && !IsRowSelect() && Hit.Column >= 0 && wasActive && GetFocusedColumn() == previousColumn)
    StartClickTimer(WasFocused);
}

// --- Move ---

bool TCustomdxTreeList::GetHeaderItem(int Column, TdxTreeListHeaderItem& Item) {
  TdxTreeListDrawInfo info;
  CalcDrawInfo(info);
  const TdxTreeListHeaderItem* h = info.FindHeader(Column);
  if (!h) return false;
  // Copied out because the draw info, and the item found in it, end with this call.
  Item = *h;
  return true;
}

int TCustomdxTreeList::ClampColumnSizing(int X) {
  TdxTreeListDrawInfo info;
  CalcDrawInfo(info);
  const TdxTreeListHeaderItem* h = info.FindHeader(pressedColumn_);
  if (!h) return X;
  int low = h->Rect.left + GetColumnMinWidth(pressedColumn_);
  int high;
  if (!IsAutoWidth() && HasOptionEx(dxtlox::FullSizing))
    high = 100000;
  else if (IsBandHeaderWidthShown())
    high = ClientWidth() - 1;
  else
    high = h->Band < static_cast<int>(info.Bands.size()) ? info.Bands[h->Band].Rect.right : ClientWidth() - 1;
  // The upper limit is raised to the lower one when they cross, as std::clamp requires. With the
  // header's left at 40, a minimum width of 30 and a band ending at 60, low is 70 and high becomes
  // 70, so the column keeps its minimum width even beyond the band.
  return std::clamp(X, low, std::max(low, high));
}

bool TCustomdxTreeList::IsPastDragThreshold(int X, int Y) const {
  // Either axis is enough, and the distance must exceed the threshold: 5 pixels is still a click,
  // 6 is a drag.
  return std::abs(X - pressPoint_.x) > kDragThreshold || std::abs(Y - pressPoint_.y) > kDragThreshold;
}

void TCustomdxTreeList::MouseMove(TShiftState Shift, int X, int Y) {
  // A drag start or hot-track handler may free the control.
  const TWeakComponent<TCustomdxTreeList> alive(this);
  if (state_ == tsBandDragging || state_ == tsColumnDragging) {
    PanelDragMove(state_ == tsBandDragging);
    return;
  }
  TdxTreeListHitInfo hit;
  GetHitInfo(POINT{X, Y}, hit);
  if (state_ == tsNodeDown && !Shift.Contains(ssLeft)) SetState(tsNormal);  // the release was lost
  if (IsSizingState(state_)) {
    int line = ClampSizingLine(X, Y);
    if (line != sizingPos_) {
      // The line is drawn once at the old position and once at the new, so sizingPos_ must change
      // between the two calls. The press makes the first draw and the release the last, which
      // keeps the draws in pairs.
      DrawSizingLine();
      sizingPos_ = line;
      DrawSizingLine();
    }
  } else if (state_ == tsBandButtonDown || state_ == tsHeaderButtonDown || state_ == tsFilterButtonDown ||
             state_ == tsClearFilterDown) {
    TrackPressedButton(hit);
  } else if (state_ == tsBandDown) {
    // The threshold comes first so that the handler behind CanBandDragging is not asked about tiny
    // movements.
    const bool drag = IsPastDragThreshold(X, Y) && CanBandDragging(pressedBand_);
    if (!alive) return;  // freed by OnCanBandDragging
    if (drag) {
      StartDragBand(GetBandIndex(pressedBand_));
    } else {
      bool over = (hit.HitKind == tlhBand || hit.HitKind == tlhBandEdge) && hit.Band == pressedBand_;
      if (over != pressedBandOver_) {
        pressedBandOver_ = over;
        Invalidate();
      }
    }
  } else if (state_ == tsColumnDown) {
    const bool drag = IsPastDragThreshold(X, Y) && CanHeaderDragging(pressedColumn_);
    if (!alive) return;  // freed by OnCanHeaderDragging
    if (drag) {
      pressedHeader_ = pressedColumn_;
      StartDragHeader(pressedColumn_);
    } else {
      bool over = (hit.HitKind == tlhHeader || hit.HitKind == tlhHeaderEdge) && hit.Column == pressedColumn_;
      if (over != pressedOver_) {
        pressedOver_ = over;
        Invalidate();
      }
    }
  } else if (state_ == tsNodeDown && DragMode() == dmAutomatic) {
    // The drag starts from the press point, not from where the pointer has got to. Automatic
    // dragging takes this branch even below the threshold, so it excludes mouse scrolling.
    if (IsPastDragThreshold(X, Y)) StartNodeDrag(pressPoint_.x, pressPoint_.y);
  } else if (state_ == tsNodeDown && Shift.Contains(ssLeft) && IsMouseScroll() && GetAbsoluteCount() > 0) {
    MouseScrollRows(X, Y);
  }
  if (!alive) return;
  DoHotTrack(hit);
  if (!alive) return;
  inherited::MouseMove(Shift, X, Y);
}

// A press on the rows held and moved: above or below the rows the focus moves a row every 60 ms,
// over them it follows the pointer, and a single selection with it.
void TCustomdxTreeList::MouseScrollRows(int X, int Y) {
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  if (Y < areas.Rows.top) {
    // The first move above the rows brings the focus to the top visible row, later ones step
    // beyond it. With row 10 on top and row 14 focused, the focus goes to 10 and then to 9.
    if (focused_ == top_)
      StepFocusedRow(-1);
    else
      SetFocusedAbsoluteIndex(GetTopIndex());
    StartTimerOne(TTimerOneKind::SelectRowUp, kMouseScrollInterval);
    return;
  }
  if (Y >= areas.Rows.bottom) {
    // The last fully visible row, limited by the row count: with top index 10 and 8 full rows this
    // is 17, but with 15 rows in all it is 14.
    int last = std::min(GetTopIndex() + fullVisibleRowCount_, GetAbsoluteCount()) - 1;
    if (GetFocusedAbsoluteIndex() != last) SetFocusedAbsoluteIndex(last);
    StartTimerOne(TTimerOneKind::SelectRowDown, kMouseScrollInterval);
    return;
  }
  if (timerOne_ == TTimerOneKind::SelectRowUp || timerOne_ == TTimerOneKind::SelectRowDown) StopTimerOne();
  // A hand's tremor near the press changes nothing.
  if (!IsPastDragThreshold(X, Y)) return;
  // The row at the pointer's height, wherever the pointer is across it (the indicator, right of the
  // columns, outside the window).
  TdxTreeListDrawInfo info;
  CalcDrawInfo(info);
  TdxTreeListNode* node = nullptr;
  // The bottom is exclusive, so adjoining rows never both match: a row at 20 with height 18 takes
  // 20 to 37, and 38 belongs to the next.
  for (const TdxTreeListRowItem& row : info.Rows)
    if (Y >= row.Top && Y < row.Top + row.Height) node = row.Node;
  if (!node || node == focused_) return;
  const TWeakComponent<TCustomdxTreeList> self(this);
  SetFocusedNode(node, GetFocusedColumn(), true);
  if (!self) return;  // freed by OnChangeNode
  if (IsMultiSelect()) {
    BeginSelection();
    ClearSelection();
    SetNodeSelected(focused_, true);
    EndSelection();
  }
}

// --- Release ---

void TCustomdxTreeList::ReleaseColumnSizing() {
  int line = ClampColumnSizing(sizingPos_);
  TdxTreeListHeaderItem h;
  if (line != sizingStart_ && GetHeaderItem(pressedColumn_, h)) {
    // The line lies on the column's last pixel, hence the added one: a left of 40 and a line at
    // 139 give a width of 100.
    int width = line - h.Rect.left + 1;
    if (IsBandHeaderWidth() && !IsAutoWidth() && GetBandHeaderRowCount(h.Band) <= 1)
      ApplyColumnAndBandSizing(pressedColumn_, width);
    else
      ApplyColumnSizing(pressedColumn_, width);
    DoChangedColumnsWidth();
  }
}

// With ImmediateEditor a click that ends where it began opens the editor at once.
void TCustomdxTreeList::OpenEditorAtRelease(TMouseButton Button, TShiftState Shift, TdxTreeListState Released,
                                            const TdxTreeListHitInfo& Hit) {
  bool rowPress = Released == tsEditing || Released == tsNodeDragging || Released == tsNodeDown;
  if (!(rowPress || newItemRowClick_) || !HasOption(dxtlo::ImmediateEditor) || IsRowSelect() || Button != mbLeft)
    return;
  const TdxTreeListHitInfo& press = pressHit_;
  // Column, row and kind of hit must all match the press, so moving to another cell before
  // releasing opens nothing.
  bool same = Hit.Column == press.Column && Hit.RowIndex == press.RowIndex && Hit.HitKind == press.HitKind;
  bool cell = Hit.HitKind == tlhCell || Hit.HitKind == tlhNewItemRow;
  if (!same || !cell || (Hit.HitKind != tlhNewItemRow && Hit.Node != focused_)) return;
  SetState(tsNormal);
  if (!Shift.Contains(ssShift) && !Shift.Contains(ssCtrl)) ShowEditorByClick();
}

void TCustomdxTreeList::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A click, band click or header click handler may free the control: nothing of it is touched then.
  const TWeakComponent<TCustomdxTreeList> alive(this);
  BeginSelection();
  const TScopeExit end([&] {
    if (alive) alive->EndSelection();
  });
  TdxTreeListHitInfo hit;
  GetHitInfo(POINT{X, Y}, hit);
  // The state at the release is saved because the branches below reset state_ before running
  // handlers, while the editor and click decisions further down still need to know which press
  // this was.
  TdxTreeListState released = state_;
  switch (released) {
    case tsColumnSizing:
      DrawSizingLine();
      SetState(tsNormal);
      ReleaseColumnSizing();
      Invalidate();
      break;
    case tsBandSizing:
    case tsBandPanelSizing:
    case tsHeaderPanelSizing:
    case tsRowSizing:
      DrawSizingLine();
      SetState(tsNormal);
      ReleaseSizing(released);
      Invalidate();
      break;
    case tsBandDown: {
      SetState(tsNormal);
      Invalidate();
      if ((hit.HitKind == tlhBand || hit.HitKind == tlhBandEdge) && hit.Band == pressedBand_)
        DoBandClick(pressedBand_);
      if (!alive) return;
      pressedBand_ = -1;
      break;
    }
    case tsBandDragging:
      EndDragBand(true);
      break;
    case tsBandButtonDown:
    case tsHeaderButtonDown:
    case tsFilterButtonDown:
    case tsClearFilterDown:
      ReleasePanelButton(released, hit);
      break;
    case tsColumnDragging:
      EndDragHeader(true);
      break;
    case tsColumnDown: {
      SetState(tsNormal);
      Invalidate();
      bool over = (hit.HitKind == tlhHeader || hit.HitKind == tlhHeaderEdge) && hit.Column == pressedColumn_;
      if (over) {
        // The modifier keys reach the sorting through these flags, which hold for this one header
        // click; the scope guard clears them afterwards unless the control has been freed.
        SetSortClickFlags(IsMultiSort() && Shift.Contains(ssShift), Shift.Contains(ssCtrl));
        const TScopeExit clear([&] {
          if (alive) alive->SetSortClickFlags(false, false);
        });
        DoHeaderClick(pressedColumn_);
      }
      break;
    }
    default:
      break;
  }
  if (!alive) return;
  // The press landed on an already selected row and left the selection whole; now it shrinks to
  // the focused row, which becomes the new anchor.
  if (deselectOthersAtRelease_ && focused_) {
    deselectOthersAtRelease_ = false;
    ClearSelection();
    SetNodeSelected(focused_, true);
    SetSelectionAnchor(focused_);
  }
  OpenEditorAtRelease(Button, Shift, released, hit);
  // Cleared only after OpenEditorAtRelease has read it.
  newItemRowClick_ = false;
  // Tested again because opening the editor may already have moved the state on, and that must not
  // be overwritten.
  if (state_ == tsNodeDown) SetState(tsNormal);
  if (released == tsEditing || released == tsNodeDragging || released == tsNodeDown) Click();
  if (!alive) return;
  inherited::MouseUp(Button, Shift, X, Y);
}
