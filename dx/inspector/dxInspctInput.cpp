// Keyboard and mouse: moving the focus, expanding, sizing the divider, bands and rows, and the
// editor following the focus.
#include <algorithm>
#include <cstdlib>

#include "dx/inspector/dxInspct.h"
#include "dx/inspector/dxInspctTimerIds.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"
#include "platform/win/Windows.h"

namespace {

using namespace dxinsp_timers;
// How far the mouse moves from a press on a row before the row is dragged.
constexpr int kDragStartDistance = 5;

// The keys that leave the current row or place; KeyDown posts the editor's value before it acts on
// one of them.
bool IsNavigationKey(WORD Key) {
  return Key == VK_TAB || Key == VK_RETURN || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP ||
         Key == VK_DOWN;
}

}  // namespace

void TCustomdxInspector::MoveFocusBy(int Delta) {
  SetFocusedAbsoluteIndex(GetFocusedAbsoluteIndex() + Delta);
}

// Lets the expand and collapse keys work while the editor has the focus. If the inherited handler
// sets Key to 0, ExpandKeys does nothing.
void TCustomdxInspector::DoEditKeyDown(WORD& Key, TShiftState Shift) {
  inherited::DoEditKeyDown(Key, Shift);
  ExpandKeys(Key, Shift);
}

// A category reacts to Left, Right and the numeric pad keys on their own; other rows react only to
// the numeric pad keys, and only with Ctrl, so that plain typing is left to the editor.
void TCustomdxInspector::ExpandKeys(WORD Key, TShiftState Shift) {
  if (Key == 0 || !focusedNode_) return;
  TdxInspectorNode* node = focusedNode_;
  node->MakeVisible();
  const bool category = IsCategory(node);
  if (category && Key == VK_LEFT) node->Collapse(false);
  if (category && Key == VK_RIGHT) node->Expand(false);
  if (!category && !Shift.Contains(ssCtrl)) return;
  switch (Key) {
    case VK_MULTIPLY:
      if (node->HasChildren()) node->Expand(true);
      break;
    case VK_ADD:
      node->Expand(false);
      break;
    case VK_SUBTRACT:
      node->Collapse(false);
      break;
    default:
      break;
  }
}

// Runs in stages: Escape out of a sizing or drag, the editor's value posted, Tab and Enter steps,
// the moves by key, expanding, and last the editor shown on the new row. After the steps that may
// free the inspector, freed() must be asked before a member is touched.
void TCustomdxInspector::KeyDown(WORD& Key, TShiftState Shift) {
  // A row the keys focus clicks the inspector, and its action or OnClick may free it: the key is
  // then spent.
  const TWeakComponent<TCustomdxInspector> self(this);
  auto freed = [&self, &Key] {
    if (!self) Key = 0;
    return !self;
  };
  inherited::KeyDown(Key, Shift);
  if (freed()) return;
  // While a sizing runs, every key but Escape is dropped, so the focus cannot move under the
  // gesture.
  if (state_ == insDividerSizing || state_ == insBandSizing || state_ == insRowSizing) {
    if (Key == VK_ESCAPE) EndSizing();
    return;
  }
  if (Key == VK_ESCAPE && state_ == insRowDragging && Dragging()) {
    EndDrag(false);
    return;
  }
  if (topNodes_.empty()) return;
  const bool editing = HasOption(inoEditing) && IsNavigationKey(Key);
  if (editing) {
    const bool backward = Key == VK_PRIOR || Key == VK_UP || (Key == VK_TAB && Shift.Contains(ssShift));
    const bool forward = Key == VK_NEXT || Key == VK_DOWN || (Key == VK_TAB && !Shift.Contains(ssShift));
    const int index = GetFocusedAbsoluteIndex();
    // Without inoTabThrough, a step back from the first row or on from the last visible one has
    // nowhere to go. Tab is still let through when the complex row has another place in that
    // direction.
    bool atEdge = !HasOption(inoTabThrough) &&
                  ((backward && index == 0) || (forward && focusedNode_ == GetLastVisibleNode()));
    if (atEdge && Key == VK_TAB && CanFocusNextComplexItem(forward)) atEdge = false;
    if (atEdge) {
      // The focus stays on this row, so a changed value is posted and the editor shown again on
      // it.
      if (inplaceEditor_ && inplaceEditor_->GetModified()) {
        PostEditor();
        ShowEditor();
      }
      return;
    }
    // Must come before the focus moves, while the editor still belongs to the row that was edited.
    PostEditor();
  }
  const bool forwardTab =
      (Key == VK_TAB && !Shift.Contains(ssAlt)) || (Key == VK_RETURN && HasOption(inoEnterThrough));
  if (forwardTab) {
    // Only Tab with Shift goes backward; Enter goes forward whatever Shift is.
    const bool forward = !(Key == VK_TAB && Shift.Contains(ssShift));
    // Tries the places of a complex row first, then the neighbouring row. With inoTabThrough, the
    // step past either end goes to the next control of the form.
    if (!FocusNextComplexItem(forward)) {
      const bool atEnd = forward ? focusedNode_ == GetLastVisibleNode() : GetFocusedAbsoluteIndex() == 0;
      if (HasOption(inoTabThrough) && atEnd) {
        if (TCustomForm* form = GetParentForm(this)) form->SelectNext(this, forward, true);
      } else {
        MoveFocusBy(forward ? 1 : -1);
      }
    }
    if (freed()) return;
  }
  const bool ctrl = Shift.Contains(ssCtrl);
  switch (Key) {
    case VK_ESCAPE:
      ShowEditor();
      if (inplaceEditor_) inplaceEditor_->CaretToEnd();
      break;
    case VK_PRIOR:
      // With Ctrl the focus goes to the first row, otherwise it goes back by as many rows as are
      // visible.
      ctrl ? SetFocusedAbsoluteIndex(0) : MoveFocusBy(-visibleRowCount_);
      break;
    case VK_NEXT:
      ctrl ? SetFocusedAbsoluteIndex(GetAbsoluteCount() - 1) : MoveFocusBy(visibleRowCount_);
      break;
    case VK_UP:
      MoveFocusBy(-1);
      break;
    case VK_DOWN:
      MoveFocusBy(1);
      break;
    default:
      break;
  }
  if (freed()) return;
  ExpandKeys(Key, Shift);
  if (editing) ShowEditor();
}

void TCustomdxInspector::WMGetDlgCode(TMessage& Message) {
  // Without these answers a dialog would use the arrows and Tab for moving between its controls,
  // and they would not arrive in KeyDown.
  Message.Result = DLGC_WANTARROWS;
  if (WantTabs()) Message.Result |= DLGC_WANTTAB;
  if (HasOption(inoEditing)) Message.Result |= DLGC_WANTCHARS;
}

// Either starts a sizing, which returns early, or presses a row: the row gets the focus, its
// editor is shown and Click is raised. MouseMove and MouseUp carry on from the state_ set here.
void TCustomdxInspector::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The press may move the focus to another row, so the edited value is posted first.
  if (IsFocusInside()) PostEditor();
  if (!ComponentState().Contains(csDesigning) && (CanFocus() || !GetParentForm(this))) {
    SetFocus();
    // If the focus did not arrive, the press is dropped, and the capture is given back so that no
    // gesture goes on.
    if (!IsFocusInside()) {
      SetMouseCapture(false);
      return;
    }
  }
  mouseHitInfo_ = HitTest(POINT{X, Y});
  // A press between two places of the focused complex row leaves its focused place alone.
  if (mouseHitInfo_.Kind != ihkComplexSeparator || mouseHitInfo_.Node != focusedNode_)
    focusedComplexItem_ = mouseHitInfo_.ComplexItem;
  // A right press during a sizing gives it up and restores the old size.
  if (Button == mbRight && state_ != insIdle) EndSizing();
  const TdxInspectorHitKind kind = mouseHitInfo_.Kind;
  TdxInspectorNode* node = mouseHitInfo_.Node;
  if (Button == mbLeft && state_ == insIdle && MouseCapture()) {
    if (kind == ihkDivider && HasOption(inoColumnSizing)) {
      state_ = insDividerSizing;
      // The start value is what EndSizing returns to when the gesture is cancelled.
      sizingStartValue_ = dividerPos_;
      sizingBand_ = mouseHitInfo_.Band;
      sizingPos_ = X;
      // Pending painting has to be done before the line is inverted; painted over later, the line
      // would not be removed by the second inversion but drawn anew.
      Update();
      DrawSizingLine();
      return;
    }
    if (kind == ihkBandSeparator && HasOption(inoBandSizing)) {
      state_ = insBandSizing;
      sizingStartValue_ = bandWidth_;
      sizingBand_ = mouseHitInfo_.Band;
      sizingPos_ = X;
      return;
    }
    // No option is asked here because HitTest reports ihkRowBottom only when inoRowSizing is on.
    if (kind == ihkRowBottom && node) {
      state_ = insRowSizing;
      sizingStartValue_ = GetRowHeight(node);
      sizingNode_ = node;
      sizingPos_ = Y;
      DrawSizingLine();
      return;
    }
    // The range test relies on the declared order of the hit kinds from ihkHeader to ihkValue.
    if ((kind >= ihkHeader && kind <= ihkValue) || kind == ihkComplexSeparator) {
      state_ = insRowPressed;
      pressedNode_ = node;
      if (paintStyle_ == ipsCategorized) InvalidateNode(node, false);
      pressPoint_ = POINT{X, Y};
      SetFocusedNode(node);
      const bool dbl = Shift.Contains(ssDouble);
      // Expanding ends the press at once: the state goes back to idle, so the coming release does
      // not toggle the row a second time, and neither the editor nor auto-scroll is started.
      if (kind == ihkButton || (dbl && (kind == ihkImage || kind == ihkCaption))) {
        node->SetExpanded(!node->Expanded());
        if (dbl) DblClick();
        state_ = insIdle;
        if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
        return;
      }
      {
        // Puts the state back to idle only if showing the editor throws; on a normal exit the row
        // stays pressed. The exception count is compared with the one at the start, so an
        // exception already under way does not count.
        const struct Reset {
          TdxInspectorState& state;
          int pending;
          ~Reset() {
            if (std::uncaught_exceptions() > pending) state = insIdle;
          }
        } reset{state_, std::uncaught_exceptions()};
        ShowEditorIfEditing();
        // Notes which editor, row and place the press met. MouseUp hands the click to the editor
        // only if all of them still match.
        if (X > dividerPos_) clickMemory_ = TClickMemory{focusedComplexItem_, inplaceEditor_, editingNode_};
      }
      Click();
      if (kind == ihkValue && IsOnEditorFrame(X, Y)) {
        // The editor was not there to take the press: it gets it now, with the mouse, so the
        // first click on a row's button works the button.
        state_ = insIdle;
        pressedNode_ = nullptr;
        clickMemory_ = TClickMemory{};
        inplaceEditor_->PressAt(X, Y);
      } else {
        // While the row stays pressed, the timer moves the focus on when the mouse is held above
        // or below the control.
        SetTimer(Handle(), kAutoScrollTimer, kAutoScrollInterval, nullptr);
      }
    }
  }
  // A press below the rows focuses the last one: that of the pressed band with automatic bands,
  // otherwise the last visible row.
  if (Button == mbLeft && kind == ihkEmpty) {
    if (Shift.Contains(ssDouble)) DblClick();
    TdxInspectorNode* last = nullptr;
    if (HasOption(inoAutoBandCount)) {
      for (const TdxInspectorBand& band : CalcBands())
        if (band.Index == mouseHitInfo_.Band && !band.Rows.empty()) last = band.Rows.back().Node;
    } else {
      last = GetLastVisibleNode();
    }
    if (last) {
      SetFocusedNode(last);
      last->MakeVisible();
      ShowEditorIfEditing();
    }
  }
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TCustomdxInspector::MouseMove(TShiftState Shift, int X, int Y) {
  mouseHitInfo_ = HitTest(POINT{X, Y});
  switch (state_) {
    case insDividerSizing: {
      // The divider position counts from the left edge of its band. With firstBand_ 1, sizingBand_
      // 3 and bandWidth_ 200 the band starts at 400, so a mouse at 480 means a divider at 80.
      const int bandLeft = HasOption(inoAutoBandCount) ? (sizingBand_ - firstBand_) * bandWidth_ : 0;
      // The inner max keeps the upper bound from falling below the lower one, which std::clamp
      // requires. In a column of 100 with a minimum of 60 the upper bound would be 40; it becomes
      // 60 and the divider stays there.
      const int x =
          std::clamp(X, bandLeft + minColumnWidth_,
                     std::max(bandLeft + ColumnWidth() - minColumnWidth_, bandLeft + minColumnWidth_));
      if (x != sizingPos_) {
        // Inverting the line at its old position removes it, so this call must come before
        // sizingPos_ changes.
        DrawSizingLine();
        sizingPos_ = x;
        DrawSizingLine();
        if (IsDynamicSizing()) {
          DrawSizingLine();  // the divider itself follows; no inverted line is kept
          SetDividerPos(x - bandLeft);
          Update();
          DrawSizingLine();
        }
      }
      break;
    }
    case insBandSizing: {
      // All bands share one width, so the mouse position is divided by the number of bands up to
      // the dragged separator: at 600 on the third shown band each becomes 200 wide.
      const int bands = sizingBand_ - firstBand_ + 1;
      const int x = std::clamp(X, bands * minBandWidth_, std::max(ClientWidth(), bands * minBandWidth_));
      if (x != sizingPos_) {
        sizingPos_ = x;
        SetBandWidth(x / bands);
      }
      break;
    }
    case insRowSizing: {
      const RECT row = GetNodeRect(sizingNode_);
      const int least = minRowHeight_ - (paintStyle_ == ipsCategorized && IsCategory(sizingNode_) ? 2 : 0);
      // sizingPos_ is the last pixel line of the row, hence the - 1: with the top at 100 and a
      // least height of 20 the mouse stops at 119, and MouseUp makes 119 - 100 + 1 = 20 of it.
      const int y = std::clamp(Y, row.top + least - 1, std::max(ClientHeight() - 1, row.top + least - 1));
      if (y != sizingPos_) {
        DrawSizingLine();
        sizingPos_ = y;
        DrawSizingLine();
      }
      break;
    }
    case insRowPressed:
      HideRowHint();
      // The button is up although no release was handled, so the press is finished here as MouseUp
      // would do it.
      if (!Shift.Contains(ssLeft)) {
        MouseUp(mbLeft, Shift, X, Y);
        break;
      }
      if (CanDragRows()) {
        // Smaller moves still count as a click; a distance of exactly 5 pixels does not start the
        // drag yet.
        if (std::abs(X - pressPoint_.x) > kDragStartDistance || std::abs(Y - pressPoint_.y) > kDragStartDistance)
          StartRowDrag();
        break;
      }
      // Without row dragging, moving the pressed mouse takes the focus along. Once it has left the
      // pressed row, the remembered click is void, so the release does not activate an editor.
      if (mouseHitInfo_.Node && mouseHitInfo_.Node != focusedNode_) {
        SetFocusedNode(mouseHitInfo_.Node);
        if (focusedNode_ != clickMemory_.Node) clickMemory_.Node = nullptr;
      }
      break;
    default:
      break;
  }
  // Hints are followed only while nothing is pressed or sized. Resetting the cell otherwise makes
  // the first idle move look at it afresh.
  if (state_ == insIdle)
    TrackRowHint(mouseHitInfo_);
  else
    ResetRowHint();
  SetHotNode(mouseHitInfo_.Node);
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

// The press ends and the framework's drag starts, not at once: the pressed row is dragged.
void TCustomdxInspector::StartRowDrag() {
  TdxInspectorNode* node = pressedNode_ ? pressedNode_ : mouseHitInfo_.Node;
  if (node) SetFocusedNode(node);
  // The state is idle before BeginDrag, so the moves and the release that follow are not taken for
  // those of a pressed row.
  state_ = insIdle;
  if (pressedNode_) InvalidateNode(pressedNode_, false);
  clickMemory_ = TClickMemory{};  // a drag is no click on the editor
  pressedNode_ = node;
  if (node) BeginDrag(false);
}

// Finishes what MouseDown began. The state is set to idle before sizes are applied or rows
// expanded, so code called from there finds no gesture running.
void TCustomdxInspector::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  mouseHitInfo_ = HitTest(POINT{X, Y});
  switch (state_) {
    case insRowPressed: {
      TdxInspectorNode* pressed = pressedNode_;
      state_ = insIdle;
      pressedNode_ = nullptr;
      if (pressed) InvalidateNode(pressed, false);
      // In the categorized style a category toggles when it is released on the row where it was
      // pressed. A press on its button has toggled it already and does not get here, as the state
      // was idle again.
      if (paintStyle_ == ipsCategorized && pressed && pressed == mouseHitInfo_.Node && IsCategory(pressed))
        pressed->SetExpanded(!pressed->Expanded());
      break;
    }
    case insDividerSizing: {
      // Removes the line. It has to run while state_ still names the sizing, because
      // DrawSizingLine chooses the line by it.
      DrawSizingLine();
      const int bandLeft = HasOption(inoAutoBandCount) ? (sizingBand_ - firstBand_) * bandWidth_ : 0;
      state_ = insIdle;
      SetDividerPos(sizingPos_ - bandLeft);
      break;
    }
    case insBandSizing:
      state_ = insIdle;
      SetBandWidth(sizingPos_ / (sizingBand_ - firstBand_ + 1));
      break;
    case insRowSizing: {
      DrawSizingLine();
      state_ = insIdle;
      if (sizingNode_) {
        const RECT row = GetNodeRect(sizingNode_);
        SetNodeRowHeight(sizingNode_, sizingPos_ - row.top + 1);
      }
      sizingNode_ = nullptr;
      break;
    }
    default:
      break;
  }
  // The click reaches the editor only if the release is on the same value and place as the press
  // and the editor is still the same one.
  if (inplaceEditor_ && inplaceEditor_ == clickMemory_.Editor && editingNode_ == clickMemory_.Node &&
      mouseHitInfo_.ComplexItem == clickMemory_.ComplexItem && clickMemory_.Node &&
      mouseHitInfo_.Kind == ihkValue && mouseHitInfo_.Node == clickMemory_.Node) {
    // Cleared first, so one press activates the editor once.
    clickMemory_ = TClickMemory{};
    inplaceEditor_->ActivateByClick();
    inplaceEditor_->InvalidateWithContainer();
  }
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

// Cancels a sizing. A band width, or a divider that followed the mouse, returns to its start
// value; a row height or a divider shown only as a line was not applied yet, so removing the line
// is enough.
void TCustomdxInspector::EndSizing() {
  if (state_ == insDividerSizing || state_ == insBandSizing || state_ == insRowSizing) {
    if (state_ != insBandSizing) DrawSizingLine();
    const TdxInspectorState was = state_;
    state_ = insIdle;
    sizingNode_ = nullptr;
    if (was == insDividerSizing && IsDynamicSizing()) {
      SetDividerPos(sizingStartValue_);
      Repaint();
    } else if (was == insBandSizing) {
      SetBandWidth(sizingStartValue_);
      Repaint();
    }
    // The mouse may not move after the cancel, so the cursor is asked for again to lose its sizing
    // shape.
    Perform(WM_SETCURSOR, reinterpret_cast<WPARAM>(Handle()), HTCLIENT);
  }
  HideRowHint();
}

// Inverts the pixels, so a second call at the same position restores them; calls must therefore
// come in pairs. Nothing is drawn for a band sizing or for a divider that follows the mouse.
void TCustomdxInspector::DrawSizingLine() {
  if (!HandleAllocated()) return;
  if (state_ == insDividerSizing && IsDynamicSizing()) return;
  HDC dc = GetDC(Handle());
  RECT line{};
  if (state_ == insDividerSizing) {
    RECT band = ClientRect();
    line = RECT{sizingPos_, band.top, sizingPos_ + 1, band.bottom};
  } else if (state_ == insRowSizing && sizingNode_) {
    const RECT row = GetNodeRect(sizingNode_);
    line = RECT{row.left, sizingPos_, row.right, sizingPos_ + 1};
  }
  if (!IsRectEmpty(&line)) InvertRect(dc, &line);
  ReleaseDC(Handle(), dc);
}

void TCustomdxInspector::AutoScrollTick() {
  POINT p;
  GetCursorPos(&p);
  p = ScreenToClient(p);
  p.x = std::clamp<int>(p.x, 0, std::max(ClientWidth() - 1, 0));
  if (p.y < 0) {
    // Without automatic bands the focus first jumps to the top row shown; once it is there,
    // further ticks step up one row at a time, which scrolls.
    if (!HasOption(inoAutoBandCount) && focusedNode_ != topNode_)
      SetFocusedNode(topNode_);
    else
      MoveFocusBy(-1);
  } else if (p.y >= ClientHeight()) {
    if (!HasOption(inoAutoBandCount)) {
      // The last row shown: with a top index of 10 and 5 visible rows it is index 14. From there
      // the focus steps down one row per tick.
      TdxInspectorNode* lastShown = GetNodeByAbsoluteIndex(GetTopIndex() + visibleRowCount_ - 1);
      if (lastShown && focusedNode_ != lastShown) {
        SetFocusedNode(lastShown);
        return;
      }
    }
    MoveFocusBy(1);
  }
}

void TCustomdxInspector::WMTimer(TMessage& Message) {
  switch (Message.WParam) {
    case kAutoScrollTimer:
      if (state_ == insRowPressed || state_ == insRowDragging) AutoScrollTick();
      break;
    case kHintShowTimer:
      // The delay is over, so false lets the row's own hint through. EvaluateRowHint stops this
      // timer first, so it does not fire again.
      EvaluateRowHint(false);
      break;
    case kHintHideTimer:
      HideRowHint();
      break;
    default:
      break;
  }
}

void TCustomdxInspector::WMCaptureChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // On a release the capture goes before MouseUp runs, so the state is still insRowPressed and the
  // auto-scroll timer is stopped here.
  if (state_ == insRowPressed && HandleAllocated()) KillTimer(Handle(), kAutoScrollTimer);
  // The release of the button frees the capture before the release is handled; a capture taken by
  // another window, or freed while the button is still down, cuts the sizing short.
  const HWND taker = reinterpret_cast<HWND>(Message.LParam);
  if (taker != WindowHandle() && (taker || (GetKeyState(VK_LBUTTON) & 0x8000))) EndSizing();
}

// The editor a press showed learns when the press was: a click on it soon after is a double click.
void TCustomdxInspector::WMLButtonDown(TMessage& Message) {
  inherited::Dispatch(Message);
  if (inplaceEditor_) inplaceEditor_->SetClickTime(GetMessageTime());
}

void TCustomdxInspector::WMCancelMode(TMessage& Message) {
  inherited::Dispatch(Message);
  EndSizing();
}

// The form tells its focused control, which is the inspector while its editor has the focus, that
// the user pressed somewhere else: the editor's open drop-down closes without taking its item.
void TCustomdxInspector::CMCancelMode(TMessage& Message) {
  const TWeakComponent<TCustomdxInspector> self(this);
  if (inplaceEditor_ && inplaceEditor_->HandleAllocated())
    inplaceEditor_->Perform(Message.Msg, Message.WParam, Message.LParam);
  // The editor's handler may free the inspector; the weak reference tells whether there is still
  // an object to go on with.
  if (self) inherited::Dispatch(Message);
}

// A control hidden in the middle of a sizing cannot be sized any more: the gesture is given up.
void TCustomdxInspector::CMShowingChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (Showing()) return;
  EndSizing();
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
}

void TCustomdxInspector::WMSetCursor(TMessage& Message) {
  if (LOWORD(Message.LParam) == HTCLIENT) {
    POINT p;
    GetCursorPos(&p);
    p = ScreenToClient(p);
    TdxInspectorState s = state_;
    // During a sizing the cursor follows state_ and keeps its shape even when the mouse leaves the
    // divider; only when idle does the point decide, and only for sizings whose option is on.
    if (s == insIdle) {
      const TdxInspectorHitKind kind = HitTest(p).Kind;
      if (kind == ihkDivider && HasOption(inoColumnSizing)) s = insDividerSizing;
      if (kind == ihkBandSeparator && HasOption(inoBandSizing)) s = insBandSizing;
      if (kind == ihkRowBottom && HasOption(inoRowSizing)) s = insRowSizing;
    }
    if (s == insDividerSizing || s == insBandSizing || s == insRowSizing) {
      ::SetCursor(Screen->Cursors(s == insRowSizing ? crVSplit : crHSplit));
      // A nonzero result tells Windows that the cursor is set, so it is not replaced by the
      // default one.
      Message.Result = 1;
      return;
    }
  }
  inherited::Dispatch(Message);
}

void TCustomdxInspector::WMSetFocus(TWMSetFocus& Message) {
  inherited::Dispatch(Message);
  // Focus coming back from the inspector's own editor changes nothing to be seen, so the row is
  // redrawn and the editor updated only when it comes from elsewhere.
  if (!inplaceEditor_ || !inplaceEditor_->HandleAllocated() ||
      Message.FocusedWnd() != inplaceEditor_->Handle()) {
    InvalidateNode(focusedNode_, false);
    UpdateEditor(true, false);
  }
}

void TCustomdxInspector::WMKillFocus(TWMSetFocus& Message) {
  inherited::Dispatch(Message);
  if (!inplaceEditor_ || !inplaceEditor_->HandleAllocated() ||
      Message.FocusedWnd() != inplaceEditor_->Handle()) {
    InvalidateNode(focusedNode_, false);
    // With the focus gone elsewhere the press is over; left as pressed, the row would go on
    // scrolling with the timer.
    if (state_ == insRowPressed) state_ = insIdle;
  }
}

void TCustomdxInspector::DoExit() {
  inherited::DoExit();
  HideEditor();
}
