// The framework's drag and drop: a drag object follows the mouse through a capture window, the
// control under it is asked through CM_DRAG (enter, move, leave, drop) whether it accepts.
#include <utility>

#include "platform/forms/ControlsInternal.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/PressPos.h"
#include "platform/win/Windows.h"

using namespace forms_internal;

void DragTo(POINT Pos);
void DragDone(bool Drop);

namespace {

// dopNone lasts until the pointer has travelled the threshold. A drag that ends in that state is
// never accepted as a drop.
enum TActiveDrag { dopNone, dopDrag };

TDragObject* g_dragObject = nullptr;
// Set before g_dragObject, so while OnStartDrag runs Dragging() is already true and DragActive()
// still false.
TControl* g_dragControl = nullptr;
// Whether DragDone deletes the drag object: true for one BeginDrag made itself and for one whose
// AutoFree is set. Otherwise the object stays with whoever supplied it.
bool g_dragFreeObject = false;
HWND g_dragCapture = nullptr;
// The drag object between its drop (or cancel) message and its Finished: a control freed by its drop
// handler is forgotten by it as by a running drag.
TDragObject* g_finishingObject = nullptr;
POINT g_dragStartPos{};
int g_dragThreshold = 5;
TActiveDrag g_activeDrag = dopNone;
HCURSOR g_dragSaveCursor = nullptr;

TCustomImageList* DragImageList() { return g_dragObject ? g_dragObject->GetDragImages() : nullptr; }

// The record lives on this stack frame, which is enough because SendMessage returns only after the
// message is handled. Without a window the result is 0, read as "not accepted" or "no target".
LRESULT DragMessage(HWND Handle, TDragMessage Msg, TDragObject* Source, void* Target, POINT Pos) {
  if (!Handle) return 0;
  TDragRec rec;
  rec.Pos = Pos;
  rec.Source = Source;
  rec.Target = Target;
  return SendMessage(Handle, CM_DRAG, static_cast<WPARAM>(Msg), reinterpret_cast<LPARAM>(&rec));
}

bool DoDragOver(TDragMessage Msg) {
  if (!g_dragObject || !g_dragObject->DragTarget) return false;
  return DragMessage(g_dragObject->DragHandle, Msg, g_dragObject, g_dragObject->DragTarget,
                     g_dragObject->DragPos) != 0;
}

// The first framework window at the point (the windows of other parts do not take drops).
HWND DragFindWindow(POINT Pos) {
  for (HWND h = WindowFromPoint(Pos); h; h = GetParent(h))
    if (FindControl(h)) return h;
  return nullptr;
}

// A mouse message's point in the capture window, on the screen.
POINT CapturedPoint(LPARAM LParam) {
  POINT p = PointFromLParam(LParam);
  ClientToScreen(g_dragCapture, &p);
  return p;
}

// The capture window goes; the drag object is not asked (it may be the one being freed).
void ReleaseDragCapture() {
  if (!g_dragCapture) return;
  HWND capture = g_dragCapture;
  // Cleared before the capture is released, because the release sends WM_CAPTURECHANGED to this
  // window and the handler calls DragDone again.
  g_dragCapture = nullptr;
  ::ReleaseCapture();
  DeallocateHWnd(capture);
}

TControl* DragFindTarget(POINT Pos, HWND& Handle) {
  Handle = DragFindWindow(Pos);
  return reinterpret_cast<TControl*>(DragMessage(Handle, dmFindTarget, g_dragObject, nullptr, Pos));
}

}  // namespace

void DragTo(POINT Pos) {
  if (!g_dragObject || !g_dragControl) return;
  // Both axes must stay below the threshold for the drag to keep waiting. With 5 and a press at
  // (100,100), (104,103) still waits while (105,100) starts it.
  if (g_activeDrag == dopNone && std::abs(g_dragStartPos.x - Pos.x) < g_dragThreshold &&
      std::abs(g_dragStartPos.y - Pos.y) < g_dragThreshold)
    return;
  HWND targetHandle = nullptr;
  TControl* target = DragFindTarget(Pos, targetHandle);
  g_activeDrag = dopDrag;
  if (target != g_dragObject->DragTarget) {
    // The old target hears the leave with the last position it was told, before DragTarget and
    // DragPos change. On the first move there is no target and nothing is sent.
    DoDragOver(dmDragLeave);
    // An event handler may cancel the drag or free its object, so g_dragObject is tested again
    // after each message before it is used.
    if (!g_dragObject) return;
    g_dragObject->DragTarget = target;
    g_dragObject->DragHandle = targetHandle;
    g_dragObject->DragPos = Pos;
    DoDragOver(dmDragEnter);
    if (!g_dragObject) return;
  }
  g_dragObject->DragPos = Pos;
  // Kept in the target's client coordinates, for DragDone to hand to Finished.
  if (g_dragObject->DragTarget) g_dragObject->DragTargetPos = g_dragObject->DragTarget->ScreenToClient(Pos);
  const bool accepted = DoDragOver(dmDragMove);
  if (!g_dragObject) return;
  const TCursor cursor = g_dragObject->GetDragCursor(accepted, Pos.x, Pos.y);
  if (TCustomImageList* images = DragImageList()) {
    TControl* t = g_dragObject->DragTarget;
    // The image shows over empty ground, over controls with csDisplayDragImage, or everywhere with
    // AlwaysShowDragImages. Elsewhere it is ended, and the next place that allows it begins it
    // anew.
    if (!t || t->ControlStyle().Contains(csDisplayDragImage) || g_dragObject->AlwaysShowDragImages) {
      images->SetDragCursor(cursor);
      if (!images->Dragging())
        images->BeginDrag(GetDesktopWindow(), Pos.x, Pos.y);
      else
        images->DragMove(Pos.x, Pos.y);
    } else {
      images->EndDrag();
    }
  }
  if (Screen) SetCursor(Screen->Cursors(cursor));
}

void DragDone(bool Drop) {
  // Cancelling stops re-entry: releasing the capture below sends WM_CAPTURECHANGED, which calls
  // DragDone(false) while this call is still running.
  if (!g_dragObject || g_dragObject->Cancelling) return;
  TDragObject* save = g_dragObject;
  // Copied because a drop handler may begin another drag, which overwrites the global flag.
  const bool freeObject = g_dragFreeObject;
  bool accepted = false;
  POINT targetPos{};
  save->Cancelling = true;
  save->Dropped = Drop;
  // The previous value is put back on leaving, so a drag that finishes inside another's drop
  // handler does not lose the outer object.
  TDragObject* const outerFinishing = std::exchange(g_finishingObject, save);
  TScopeExit finishing([&] { g_finishingObject = outerFinishing; });
  try {
    save->HideDragImage();
    ReleaseDragCapture();
    targetPos = save->DragTarget ? save->DragTargetPos : save->DragPos;
    // The answer to the leave message decides the drop, so a handler that refuses on leave refuses
    // the drop too. A cancelled drag still sends the leave, but one that never passed the
    // threshold sends nothing.
    accepted = g_activeDrag != dopNone && DoDragOver(dmDragLeave) && Drop;
    // The drag's cursor goes with or without an image: the drag may end without the mouse moving
    // again (a cancel, the dragged control's window hidden).
    if (TCustomImageList* images = DragImageList()) images->EndDrag();
    SetCursor(g_dragSaveCursor);
    // The globals are cleared before the drop message, so its handler sees no running drag. From
    // here on ForgetDragControl reaches the object through g_finishingObject.
    g_dragControl = nullptr;
    g_dragObject = nullptr;
    if (save->DragTarget) {
      TDragMessage msg = dmDragDrop;
      // A refused or cancelled end reports the point (0,0) to the target and to Finished. With no
      // target at all, Finished gets the last screen position instead.
      if (!accepted) {
        msg = dmDragCancel;
        save->DragPos = POINT{0, 0};
        targetPos = POINT{0, 0};
      }
      DragMessage(save->DragHandle, msg, save, save->DragTarget, save->DragPos);
    }
    save->Cancelling = false;
    // DragTarget is read again here, since ForgetDragControl sets it to null when the drop handler
    // frees the target.
    save->Finished(save->DragTarget, targetPos.x, targetPos.y, accepted);
  } catch (...) {
    // An exception from a handler still leaves no drag behind and frees an owned object before it
    // travels on.
    g_dragControl = nullptr;
    g_dragObject = nullptr;
    g_activeDrag = dopNone;
    if (freeObject) delete save;
    throw;
  }
  g_activeDrag = dopNone;
  if (freeObject) delete save;
}

bool forms_internal::DragActive() { return g_dragObject != nullptr; }
void forms_internal::DragToPoint(POINT Pos) { DragTo(Pos); }
void forms_internal::FinishDrag(bool Drop) { DragDone(Drop); }

void forms_internal::ForgetDragControl(TControl* Control) {
  // Cancelled first, while the control can still be told of the end. The loop then clears what
  // still points to it, in a running drag as well as in one being finished.
  if (g_dragControl == Control) CancelDrag();
  for (TDragObject* drag : {g_dragObject, g_finishingObject}) {
    if (drag && drag->DragTarget == Control) drag->DragTarget = nullptr;
    if (auto* o = dynamic_cast<TBaseDragControlObject*>(drag); o && o->Control() == Control) o->SetControl(nullptr);
  }
}

TDragObject* DragObject() { return g_dragObject; }
TControl* DragControl() { return g_dragControl; }

void CancelDrag() {
  // Called from OnStartDrag there is no drag object yet, so only g_dragControl is cleared, and
  // BeginDrag takes that as the sign to stop.
  if (g_dragObject) DragDone(false);
  g_dragControl = nullptr;
}

TControl* FindDragTarget(POINT Pos, bool AllowDisabled) {
  TWinControl* window = FindVCLWindow(Pos);
  if (!window) return nullptr;
  TControl* c = window->ControlAtPos(window->ScreenToClient(Pos), AllowDisabled);
  // Falls back to the window itself when none of its controls lies at the point.
  return c ? c : window;
}

// --- TControl's part ---

void TControl::BeginDrag(bool Immediate, int Threshold) {
  if (dynamic_cast<TCustomForm*>(this) && dragKind_ != dkDock) throw EInvalidOperation("Cannot drag a form");
  // One drag at a time: a second call is ignored without an error.
  if (g_dragControl) return;
  // The real release will go to the capture window, so the control is sent one now. Otherwise it
  // would stay in its pressed state.
  if (controlState_.Contains(csLButtonDown)) {
    POINT p;
    GetCursorPos(&p);
    p = ScreenToClient(p);
    Perform(WM_LBUTTONUP, 0, PointToLParam(p));
  }
  // A negative threshold asks for the default, the mouse's setting or 5 when there is no Mouse.
  if (Threshold < 0) Threshold = Mouse ? Mouse->DragThreshold() : 5;
  g_dragControl = this;
  TDragObject* obj = nullptr;
  try {
    g_dragFreeObject = false;
    DoStartDrag(obj);
    if (!g_dragControl) return;  // OnStartDrag cancelled it
    // When the handler supplies no object, a default one standing for this control is made, and
    // the drag owns it.
    if (!obj) {
      obj = new TDragControlObjectEx(this);
      g_dragFreeObject = true;
    } else if (obj->AutoFree) {
      g_dragFreeObject = true;
    }
  } catch (...) {
    g_dragControl = nullptr;
    throw;
  }
  g_dragObject = obj;
  obj->DragTarget = nullptr;
  // The threshold counts from the press, not from the cursor: with the gesture still queued the
  // cursor may already be at the release.
  if (!GetButtonDownPos(&g_dragStartPos)) GetCursorPos(&g_dragStartPos);
  obj->DragPos = g_dragStartPos;
  g_dragSaveCursor = GetCursor();
  // From here the messages of the capture window drive the drag; BeginDrag itself does not wait
  // for the end.
  g_dragCapture = obj->Capture();
  g_dragThreshold = Threshold;
  // An immediate drag skips the threshold and asks the control under the press point at once.
  if (Immediate) {
    g_activeDrag = dopDrag;
    DragTo(g_dragStartPos);
  } else {
    g_activeDrag = dopNone;
  }
}

void TControl::BeginAutoDrag() {
  BeginDrag(Mouse ? Mouse->DragImmediate() : true, Mouse ? Mouse->DragThreshold() : 5);
}

void TControl::EndDrag(bool Drop) {
  // Does nothing unless this very control is the one being dragged.
  if (Dragging()) DragDone(Drop);
}

bool TControl::Dragging() const { return g_dragControl == this; }

void TControl::DoStartDrag(TDragObject*& DragObject) {
  if (OnStartDrag) OnStartDrag(this, DragObject);
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  Accept = false;
  if (OnDragOver) {
    // With a handler assigned the answer starts as true, so the handler has to refuse explicitly.
    // Without one the control refuses every drag.
    Accept = true;
    OnDragOver(this, Source, X, Y, State, Accept);
  }
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
  if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) { DoEndDragInternal(Target, X, Y); }

void TControl::DoEndDragInternal(TObject* Target, int X, int Y) {
  if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

void TControl::DoDragOverStep(TCMDrag& Message) {
  TDragRec* rec = Message.DragRec();
  TObject* source = rec->Source;
  // A drag object the framework made stands for its control.
  if (g_dragFreeObject || (rec->Source && rec->Source->AutoFree))
    if (auto* o = dynamic_cast<TBaseDragControlObject*>(rec->Source)) source = o->Control();
  POINT p = ScreenToClient(rec->Pos);
  switch (Message.DragMessage()) {
    case dmDragEnter:
    case dmDragLeave:
    case dmDragMove: {
      bool accepts = true;
      // The cast needs the enter, leave and move messages to have the same values as the matching
      // TDragState members.
      DragOver(source, p.x, p.y, static_cast<TDragState>(Message.DragMessage()), accepts);
      Message.Result = accepts ? 1 : 0;
      break;
    }
    case dmDragDrop:
      DragDrop(source, p.x, p.y);
      break;
    default:
      break;
  }
}

void TControl::CMDrag(TCMDrag& Message) {
  if (Message.DragMessage() == dmFindTarget)
    Message.Result = reinterpret_cast<LRESULT>(this);
  else if (Message.DragRec()->Target == this)
    DoDragOverStep(Message);
}

void TWinControl::CMDrag(TCMDrag& Message) {
  TDragRec* rec = Message.DragRec();
  switch (Message.DragMessage()) {
    case dmDragEnter:
    case dmDragLeave:
    case dmDragMove:
    case dmDragDrop:
      // The target may be a child without a window of its own. The message then arrives at the
      // parent's window, which passes it on and returns the child's answer.
      if (auto* t = static_cast<TControl*>(rec->Target)) {
        if (t == this)
          DoDragOverStep(Message);
        else
          Message.Result = t->Perform(CM_DRAG, Message.WParam, Message.LParam);
      }
      break;
    case dmFindTarget: {
      TControl* c = ControlAtPos(ScreenToClient(rec->Pos), false);
      Message.Result = reinterpret_cast<LRESULT>(c ? c : this);
      break;
    }
    default:
      break;
  }
}

// --- Drag objects ---

TRENVIK_IMPLEMENT_CLASS(TDragObject)
TRENVIK_IMPLEMENT_CLASS(TBaseDragControlObject)
TRENVIK_IMPLEMENT_CLASS(TDragControlObject)
TRENVIK_IMPLEMENT_CLASS(TDragControlObjectEx)

TDragObject::~TDragObject() {
  // DragDone clears g_dragObject before deleting the object, so an ordinary end returns here.
  if (g_dragObject != this) return;
  // Freed while it drags (its control owned it): the mouse and the cursor come back as at the end
  // of a drag; nothing is dropped and no one is told.
  g_dragObject = nullptr;
  g_dragControl = nullptr;
  g_activeDrag = dopNone;
  // g_dragObject is already null, so the WM_CAPTURECHANGED this causes finds nothing to finish in
  // DragDone.
  ReleaseDragCapture();
  SetCursor(g_dragSaveCursor);
}

void TDragObject::Assign(TDragObject* Source) {
  // Only the target, positions and mouse delta are copied; Cancelling and Dropped keep their
  // values.
  DragTarget = Source->DragTarget;
  DragHandle = Source->DragHandle;
  DragPos = Source->DragPos;
  DragTargetPos = Source->DragTargetPos;
  MouseDeltaX = Source->MouseDeltaX;
  MouseDeltaY = Source->MouseDeltaY;
}

void TDragObject::HideDragImage() {}
void TDragObject::ShowDragImage() {}

TCursor TDragObject::GetDragCursor(bool Accepted, int, int) { return Accepted ? crDrag : crNoDrop; }

void TDragObject::Finished(TObject*, int, int, bool) {}

HWND TDragObject::Capture() {
  // The window's handler holds a pointer to this object, so the window must be gone before the
  // object is. The destructor sees to that for a running drag.
  HWND h = AllocateHWnd([this](TMessage& m) { WndProc(m); });
  ::SetCapture(h);
  return h;
}

void TDragObject::ReleaseCapture(HWND Handle) {
  ::ReleaseCapture();
  DeallocateHWnd(Handle);
}

void TDragObject::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEMOVE:
      DragTo(CapturedPoint(Message.LParam));
      break;
    case WM_CAPTURECHANGED:
      // Losing the capture to another window cancels the drag.
      DragDone(false);
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // The drop happens where the button is released: the move there may have been read before
      // the drag began (by a drag detection), so the drag goes there first.
      DragTo(CapturedPoint(Message.LParam));
      // This may delete the drag object, so no member may be touched afterwards.
      DragDone(true);
      break;
    case CN_KEYUP:
      // Pressing or releasing Ctrl asks the target again at the same point, so a handler that
      // looks at the key can change its answer without a mouse move.
      if (Message.WParam == VK_CONTROL && g_dragObject) DragTo(g_dragObject->DragPos);
      break;
    case CN_KEYDOWN:
      if (Message.WParam == VK_CONTROL && g_dragObject) {
        DragTo(g_dragObject->DragPos);
      } else if (Message.WParam == VK_ESCAPE) {
        Message.Result = 1;
        DragDone(false);
      }
      break;
    default:
      Message.Result = DefWindowProc(g_dragCapture, Message.Msg, Message.WParam, Message.LParam);
      break;
  }
}

void TBaseDragControlObject::Assign(TDragObject* Source) {
  inherited::Assign(Source);
  if (auto* s = dynamic_cast<TBaseDragControlObject*>(Source)) control_ = s->control_;
}

void TBaseDragControlObject::Finished(TObject* Target, int X, int Y, bool Accepted) {
  // OnEndDrag therefore sees a null Target whenever the drop was not accepted.
  if (!Accepted) Target = nullptr;
  // Null when the dragged control was freed meanwhile; then no one is told.
  if (control_) control_->DoEndDrag(Target, X, Y);
}

TCursor TDragControlObject::GetDragCursor(bool Accepted, int, int) {
  // Also shows crNoDrop once the dragged control is gone.
  return Accepted && Control() ? Control()->DragCursor() : crNoDrop;
}

TCustomImageList* TDragControlObject::GetDragImages() {
  return Control() ? Control()->GetDragImages() : nullptr;
}

void TDragControlObject::HideDragImage() {
  if (TCustomImageList* images = GetDragImages()) images->HideDragImage();
}

void TDragControlObject::ShowDragImage() {
  if (TCustomImageList* images = GetDragImages()) images->ShowDragImage();
}
