// A view's inner control: what it receives goes to the view's controller.
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomView.h"
#include "cx/grid/cxGridLevel.h"
#include "platform/classes/BasicAction.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_IMPLEMENT_CLASS(TcxGridSite)

TRENVIK_MESSAGE_MAP(TcxGridSite) {
  // BoundsChanged posts this message to the site itself when a size change comes at a moment the
  // views cannot recalculate.
  M.On(CM_GRIDSIZECHANGED, &TcxGridSite::CMGridSizeChanged);
  M.On(WM_CAPTURECHANGED, &TcxGridSite::WMCaptureChanged);
}

// The site has no owner, so whoever made it must free it. Tab is not among the keys asked for
// here; WndProc adds it per message from the grid's own setting.
TcxGridSite::TcxGridSite(TcxCustomGridViewInfo* AViewInfo) : TcxControl(nullptr), viewInfo_(AViewInfo) {
  SetKeys(TcxWantedKeys{wkArrows, wkChars});
  SetParentColor(false);
}

TcxGridSite::~TcxGridSite() = default;

// The grid is looked up through the view on each call and may be missing, which is why the callers
// here test it for null first.
TcxCustomGrid* TcxGridSite::Container() const { return GridView()->Grid(); }

bool TcxGridSite::AllowMouseWithoutFocus() {
  return (Container() && Container()->IsPopupControl()) || inherited::AllowMouseWithoutFocus();
}

void TcxGridSite::BoundsChanged() {
  const int prevWidth = clientWidth_, prevHeight = clientHeight_;
  // Scroll bars lie over the client rectangle: their coming or going is a size change too.
  const RECT client = GetClientBounds();
  clientWidth_ = client.right - client.left;
  clientHeight_ = client.bottom - client.top;
  // The first real size is not reported as a change: 0 by 0 to 300 by 200 passes silently, while
  // 300 by 200 to 283 by 200, after a vertical bar appeared, is passed on.
  if ((prevWidth != 0 || prevHeight != 0) && (prevWidth != clientWidth_ || prevHeight != clientHeight_)) {
    bool canCalculate = true;
    // A detail view's size feeds into its masters' layouts, so one view up the chain that cannot
    // calculate is enough to hold the recalculation back.
    for (TcxCustomGridView* view = GridView(); view && canCalculate; view = view->MasterGridView())
      canCalculate = view->ViewInfo()->CanCalculate();
    // When calculation is impossible, the change is put off only if it arose inside
    // UpdateScrollBars, and only with a window to post to.
    if (canCalculate)
      GridView()->SiteSizeChanged(true, false);
    else if (updatingScrollBarsNow_ && HandleAllocated())
      PostMessage(Handle(), CM_GRIDSIZECHANGED, 0, 0);
  }
  inherited::BoundsChanged();
}

void TcxGridSite::CMGridSizeChanged(TMessage&) {
  MSG msg;
  // Several size changes may have queued up; the rest are removed so that one recalculation serves
  // them all.
  while (PeekMessage(&msg, Handle(), CM_GRIDSIZECHANGED, CM_GRIDSIZECHANGED, PM_REMOVE)) {
  }
  GridView()->SiteSizeChanged(true, true);
}

bool TcxGridSite::CanBeginDrag(int X, int Y) {
  return inherited::CanBeginDrag(X, Y) && !(Container() && Container()->IsDesigning()) &&
         Controller()->CanBeginDrag(X, Y);
}

// The capture taken away (or let go) while the button is still down: no button-up will finish the
// press here, so a held header or cell lets go as on cancel mode, and no click follows.
void TcxGridSite::WMCaptureChanged(TMessage& Message) {
  // The inherited handling runs first and may cost the site its window, hence the HandleAllocated
  // test below.
  inherited::Dispatch(Message);
  const HWND taker = reinterpret_cast<HWND>(Message.LParam);
  // LParam names the window gaining the capture. A null taker counts only while the left button is
  // down, so the normal release after a button-up cancels nothing, and neither does the site
  // taking the capture again.
  if (HandleAllocated() && taker != Handle() && (taker || GetKeyState(VK_LBUTTON) < 0))
    ResetMouseCaptureObject();
}

void TcxGridSite::ResetMouseCaptureObject() {
  inherited::ResetMouseCaptureObject();
  // CancelMode is where the table controller forgets its pressed column, so a reset from here also
  // keeps the later button-up from sorting.
  Controller()->CancelMode();
}

void TcxGridSite::DoExit() {
  // The controller leaves first: the table controller takes the focus off the new-item row here,
  // before the inherited exit runs.
  Controller()->DoExit();
  inherited::DoExit();
}

void TcxGridSite::FocusChanged() {
  inherited::FocusChanged();
  // The grid's focused view that gets the keyboard back gains the focus as a newly focused one.
  TcxCustomGrid* grid = Container();
  if (Focused() && !(grid && grid->IsHandingFocusFrom(GridView()))) {
    // A view that is already the focused one is only told that the keyboard came back; SetFocused
    // is kept for a real change of focused view.
    if (GridView()->IsFocused())
      GridView()->FocusChanged(true);
    else
      GridView()->SetFocused(true);
  }
  // Runs on gain and loss alike, so the grid's state follows the site even when the block above
  // was skipped.
  if (grid) grid->SetFocusState(GridView()->IsControlFocused());
}

bool TcxGridSite::MayFocusOnChildClick(TWinControl* AChild) {
  return inherited::MayFocusOnChildClick(AChild) && !(Container() && Container()->IsFocused());
}

TCursor TcxGridSite::GetCursor(int X, int Y) {
  const TCursor cursor = Controller()->GetCursor(X, Y);
  // crDefault from the controller means it has no cursor of its own for this point.
  return cursor != crDefault ? cursor : inherited::GetCursor(X, Y);
}

bool TcxGridSite::IsFocused() {
  return (Container() && Container()->IsPopupControl()) || inherited::IsFocused() || Controller()->IsFocused();
}

TcxWheelScrollKind TcxGridSite::GetMouseWheelScrollingKind() { return Controller()->GetMouseWheelScrollingKind(); }

bool TcxGridSite::IsPixelScrollBar(TScrollBarKind AKind) { return Controller()->IsPixelScrollBar(AKind); }

// All three key methods use one order: inherited, the view's handler, the controller. Key is the
// same variable throughout, so a stage that changes it changes what the next one receives.
void TcxGridSite::KeyDown(WORD& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  if (GridView()->OnKeyDown) GridView()->OnKeyDown(this, Key, Shift);
  Controller()->KeyDown(Key, Shift);
}

void TcxGridSite::KeyPress(Char& Key) {
  inherited::KeyPress(Key);
  if (GridView()->OnKeyPress) GridView()->OnKeyPress(this, Key);
  Controller()->KeyPress(Key);
}

void TcxGridSite::KeyUp(WORD& Key, TShiftState Shift) {
  inherited::KeyUp(Key, Shift);
  if (GridView()->OnKeyUp) GridView()->OnKeyUp(this, Key, Shift);
  Controller()->KeyUp(Key, Shift);
}

void TcxGridSite::DblClick() {
  inherited::DblClick();
  if (GridView()->OnDblClick) GridView()->OnDblClick(this);
}

// The view's wheel handlers come before the site's scrolling, as the framework's own would.
bool TcxGridSite::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
  bool handled = false;
  if (GridView()->OnMouseWheel) GridView()->OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  return handled || inherited::DoMouseWheel(Shift, WheelDelta, MousePos);
}

// The order is the reverse of DoMouseWheel: the inherited handling comes first, and the view's
// handler is asked only if that left the step unhandled. DoMouseWheelUp does the same.
bool TcxGridSite::DoMouseWheelDown(TShiftState Shift, POINT MousePos) {
  bool handled = inherited::DoMouseWheelDown(Shift, MousePos);
  if (!handled && GridView()->OnMouseWheelDown) GridView()->OnMouseWheelDown(this, Shift, MousePos, handled);
  return handled;
}

bool TcxGridSite::DoMouseWheelUp(TShiftState Shift, POINT MousePos) {
  bool handled = inherited::DoMouseWheelUp(Shift, MousePos);
  if (!handled && GridView()->OnMouseWheelUp) GridView()->OnMouseWheelUp(this, Shift, MousePos, handled);
  return handled;
}

bool TcxGridSite::MayFocus() {
  return inherited::MayFocus() && Controller()->MayFocus() && (!Container() || Container()->SitesTakeFocus());
}

void TcxGridSite::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (GridView()->OnMouseDown) GridView()->OnMouseDown(this, Button, Shift, X, Y);
  // The handler above may have cost the site its window; the controller then gets no press.
  if (HandleAllocated()) Controller()->MouseDown(Button, Shift, X, Y);
}

void TcxGridSite::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  if (GridView()->OnMouseMove) GridView()->OnMouseMove(this, Shift, X, Y);
  // In any other drag state the controller gets its points through DragAndDrop, not as plain
  // moves.
  if (DragAndDropState() == dndNone) Controller()->MouseMove(Shift, X, Y);
}

void TcxGridSite::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A handler may free the view, and this site with it: the release ends there.
  const TWeakComponent<TcxGridSite> self(this);
  auto framework = [&] {
    inherited::MouseUp(Button, Shift, X, Y);
    if (self && GridView()->OnMouseUp) GridView()->OnMouseUp(this, Button, Shift, X, Y);
  };
  // The state is read once, before either half can change it. Without a drag the controller acts
  // first, so OnMouseUp already sees the result of the click; with one, the inherited release goes
  // first.
  if (DragAndDropState() != dndNone) {
    framework();
    if (!self) return;
    Controller()->MouseUp(Button, Shift, X, Y);
  } else {
    Controller()->MouseUp(Button, Shift, X, Y);
    if (!self) return;
    framework();
  }
  if (!self) return;
  if (Button == mbRight)
    if (TcxCustomGrid* grid = Container()) grid->SendNotifications(gnkContextMenu);
}

void TcxGridSite::Paint() {
  if (viewInfo_->IsCalculating() || IsParked()) return;
  GridView()->Painter()->Paint();
}

void TcxGridSite::SetParent(TWinControl* AParent) {
  if (AParent != Parent()) {
    if (AParent) {
      if (TcxCustomGrid* grid = Container()) LookAndFeel()->SetMasterLookAndFeel(grid->LookAndFeel());
      if (TcxGridLevel* level = GridView()->Level()) SetTabStop(level->IsTop());
    } else if (GridView()->IsFocused() && Focused() && Parent() && Parent()->CanFocus()) {
      Parent()->SetFocus();
    }
  }
  inherited::SetParent(AParent);
}

void TcxGridSite::WndProc(TMessage& Message) {
  // The controller sees each message before the site handles it.
  Controller()->WndProc(Message);
  inherited::WndProc(Message);
  // The site holds the focus, so the Tab the grid takes (FocusCellOnTab) is asked of it; Ctrl+Tab
  // still leaves the grid.
  if (Message.Msg == WM_GETDLGCODE && Container() && Container()->Keys().Contains(wkTab) && GetKeyState(VK_CONTROL) >= 0)
    Message.Result |= DLGC_WANTTAB;
}

void TcxGridSite::InitScrollBarsParameters() { Controller()->InitScrollBarsParameters(); }

void TcxGridSite::Scroll(TScrollBarKind AKind, TScrollCode ACode, int& APos) {
  Controller()->Scroll(AKind, ACode, APos);
}

void TcxGridSite::UpdateScrollBars() {
  if (viewInfo_->IsCalculating()) return;
  // BoundsChanged reads this flag to tell a size change caused by the bars themselves, which it
  // may have to post for later.
  TValueScope updating(updatingScrollBarsNow_, true);
  inherited::UpdateScrollBars();
}

void TcxGridSite::BeginDragAndDrop() {
  Controller()->BeginDragAndDrop();
  inherited::BeginDragAndDrop();
  // Without the keyboard focus the site receives no Esc of its own, so the application's messages
  // are watched instead.
  if (!Focused()) WatchEscapeWhileDragging();
}

void TcxGridSite::WatchEscapeWhileDragging() {
  // The watcher is made once and kept for later drags; its handler tests the drag state itself. It
  // is a member, so it goes with the site its lambda points to.
  if (escapeWatch_) return;
  escapeWatch_ = std::make_unique<TApplicationEvents>(nullptr);
  escapeWatch_->OnMessage = [this](MSG& Msg, bool& Handled) {
    if (Msg.message != WM_KEYDOWN || Msg.wParam != VK_ESCAPE) return;
    if (Focused() || DragAndDropState() != dndDragging) return;
    // The key ends the drag and nothing else; a focused site ends it from its own key handling.
    Handled = true;
    FinishDragAndDrop(false);
  };
}

void TcxGridSite::DragAndDrop(POINT P, bool& Accepted) {
  inherited::DragAndDrop(P, Accepted);
  // The controller comes last and so has the final word on Accepted.
  Controller()->DragAndDrop(P, Accepted);
}

void TcxGridSite::EndDragAndDrop(bool Accepted) {
  // Here the controller goes first: the table controller stops its header scrolling and clears its
  // pressed column before the inherited end of the drag.
  Controller()->EndDragAndDrop(Accepted);
  inherited::EndDragAndDrop(Accepted);
}

bool TcxGridSite::StartDragAndDrop(POINT P) { return Controller()->StartDragAndDrop(P); }

bool TcxGridSite::ExecuteAction(TBasicAction* Action) {
  if (inherited::ExecuteAction(Action)) return true;
  // Data actions are passed on only by the focused view's site, so among several views in a grid
  // only that one's data answers.
  return GridView()->IsFocused() && GridView()->DataController()->ExecuteAction(Action);
}

bool TcxGridSite::UpdateAction(TBasicAction* Action) {
  if (inherited::UpdateAction(Action)) return true;
  return GridView()->IsFocused() && GridView()->DataController()->UpdateAction(Action);
}

void TcxGridSite::DoStartDrag(TDragObject*& DragObject) {
  Controller()->BeforeStartDrag();
  inherited::DoStartDrag(DragObject);
  if (GridView()->OnStartDrag) GridView()->OnStartDrag(this, DragObject);
  // The controller comes after the handler, so it receives the drag object as the handler left it.
  Controller()->StartDrag(DragObject);
}

void TcxGridSite::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  inherited::DragOver(Source, X, Y, State, Accept);
  // As the framework does: a handler is there to accept, unless it says otherwise.
  if (GridView()->OnDragOver) {
    Accept = true;
    GridView()->OnDragOver(this, Source, X, Y, State, Accept);
  }
  // The handler's answer is passed on in Accept, and the controller may still overrule it.
  Controller()->DragOver(Source, X, Y, State, Accept);
}

void TcxGridSite::DragDrop(TObject* Source, int X, int Y) {
  // The controller carries out its own drop first, so OnDragDrop runs once that is done.
  Controller()->DragDrop(Source, X, Y);
  inherited::DragDrop(Source, X, Y);
  if (GridView()->OnDragDrop) GridView()->OnDragDrop(this, Source, X, Y);
}

void TcxGridSite::DoEndDragInternal(TObject* Target, int X, int Y) {
  Controller()->EndDrag(Target, X, Y);
  inherited::DoEndDragInternal(Target, X, Y);
  if (GridView()->OnEndDrag) GridView()->OnEndDrag(this, Target, X, Y);
}
