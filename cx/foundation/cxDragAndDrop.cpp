// The in-control drag and drop of TcxControl, the framework drag it starts after a modal drag
// detection, and the drag objects.
#include "cx/foundation/cxControls.h"
#include "platform/classes/WeakComponent.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/forms/Forms.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TcxDragAndDropObject)
TRENVIK_IMPLEMENT_CLASS(TcxDragControlObject)

// --- TcxDragAndDropObject ---

TcxDragAndDropObject::TcxDragAndDropObject(TcxControl* AControl)
    : canvas_(AControl->Canvas()), control_(AControl) {}

// Leaving early when the value is unchanged means RepaintNeededChanged runs on a real transition
// and not on each mouse move.
void TcxDragAndDropObject::SetRepaintNeeded(bool Value) {
  if (repaintNeeded_ == Value) return;
  repaintNeeded_ = Value;
  RepaintNeededChanged();
}

void TcxDragAndDropObject::DragAndDrop(POINT, bool& Accepted) {
  SetRepaintNeeded(false);
  if (Screen) Screen->SetCursor(GetDragAndDropCursor(Accepted));
}

// --- TcxDragControlObject ---

TCursor TcxDragControlObject::GetDragCursor(bool Accepted, int X, int Y) {
  // Ctrl turns the cursor into the copy one only over a target that accepts; otherwise the
  // inherited choice stands.
  if (Accepted && cxIsCtrlPressed()) return crcxDragCopy;
  return TDragControlObjectEx::GetDragCursor(Accepted, X, Y);
}

// --- TcxControl ---

TcxDragAndDropObjectClass TcxControl::GetDragAndDropObjectClass() {
  if (dragAndDropObjectClass_) return dragAndDropObjectClass_;
  return [](TcxControl* AControl) { return new TcxDragAndDropObject(AControl); };
}

// Created on first use and kept until FinishDragAndDrop resets it, so a change of
// dragAndDropObjectClass_ in between takes effect with the next object.
TcxDragAndDropObject* TcxControl::DragAndDropObject() {
  if (!dragAndDropObject_) dragAndDropObject_.reset(GetDragAndDropObjectClass()(this));
  return dragAndDropObject_.get();
}

void TcxControl::BeginDragAndDrop() {
  TcxDragAndDropObject* object = DragAndDropObject();
  // Both positions start at the cursor, so the first move is measured from the press and not from
  // an earlier drag.
  object->CurMousePos = object->PrevMousePos = ScreenToClient(cxGetMouseCursorPos());
  object->BeginDragAndDrop();
  SetMouseCapture(true);
  // Saved before DragAndDrop starts to change the cursor; GiveBackDragAndDropCursorAndMouse puts
  // this value back.
  dragAndDropPrevCursor_ = Screen ? Screen->Cursor() : crDefault;
  dragAndDropState_ = dndDragging;
}

void TcxControl::DragAndDrop(POINT P, bool& Accepted) {
  TcxDragAndDropObject* object = DragAndDropObject();
  object->PrevMousePos = object->CurMousePos;
  object->CurMousePos = P;
  object->DragAndDrop(P, Accepted);
}

void TcxControl::GiveBackDragAndDropCursorAndMouse() {
  // The state is cleared before the capture is released, so code that runs in response to losing
  // the capture already sees no drag.
  dragAndDropState_ = dndNone;
  if (Screen) Screen->SetCursor(dragAndDropPrevCursor_);
  SetMouseCapture(false);
}

void TcxControl::EndDragAndDrop(bool Accepted) {
  GiveBackDragAndDropCursorAndMouse();
  SetMouseCaptureObject(nullptr);
  DragAndDropObject()->EndDragAndDrop(Accepted);
}

void TcxControl::FinishDragAndDrop(bool Accepted) {
  if (finishingDragAndDrop_) return;
  finishingDragAndDrop_ = true;
  // The drag object's end may free the control (and the object with it).
  const TWeakComponent<TcxControl> self(this);
  // Runs on an exception too. The object is reset while finishingDragAndDrop_ is still true, so a
  // nested call made during its destruction returns at once; a freed control is left untouched.
  TScopeExit done([this, &self] {
    if (!self) return;
    dragAndDropObject_.reset();
    finishingDragAndDrop_ = false;
  });
  if (dragAndDropState_ == dndDragging)
    EndDragAndDrop(Accepted);
  else
    dragAndDropState_ = dndNone;
}

bool TcxControl::CanBeginDrag(int, int) { return dragAndDropState_ == dndNone; }

TcxDragControlObjectClass TcxControl::GetDragObjectClass() {
  return [](TControl* AControl) { return new TcxDragControlObject(AControl); };
}

void TcxControl::DoEndDragInternal(TObject* Target, int X, int Y) {
  if (EndDockDrag(this, Target, X, Y)) return;
  TCustomControl::DoEndDragInternal(Target, X, Y);
}

void TcxControl::DoStartDrag(TDragObject*& DragObject) {
  if (StartDockDrag(this, DragObject)) return;
  TCustomControl::DoStartDrag(DragObject);
  DragObject = GetDragObjectClass()(this);
  if (!AllowStartDrag(DragObject)) {
    // A refused drag frees the object and nulls the caller's reference before CancelDrag, so no
    // dangling pointer is handed back.
    delete DragObject;
    DragObject = nullptr;
    CancelDrag();
  }
}

// --- Drag detection ---

namespace {

bool cxDragDetectAnyButtonDown() {
  // The 0x8000 bit means the button is down now; the low bit, which reports an earlier press, is
  // masked off.
  return ((GetAsyncKeyState(VK_LBUTTON) | GetAsyncKeyState(VK_RBUTTON) | GetAsyncKeyState(VK_MBUTTON)) & 0x8000) != 0;
}

// The press point is where the message being handled happened: the cursor may have moved on
// since, with the moves still queued.
POINT cxDragDetectPressPoint() {
  const DWORD pos = GetMessagePos();
  // The SHORT casts keep the sign: on a monitor left of the primary one, 0xFFF6 must become -10
  // and not 65526.
  return POINT{static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos))};
}

}  // namespace

TcxDragDetectResult cxDragDetect(HWND AWnd) {
  const POINT start = cxDragDetectPressPoint();
  const int t = Mouse ? Mouse->DragThreshold() : 5;
  // With start (100, 100) and t = 5 the square spans 95 to 105. PtInRect leaves out the right and
  // bottom edges, so x = 105 already counts as a drag while x = 95 does not.
  const RECT square{start.x - t, start.y - t, start.x + t, start.y + t};
  SetCapture(AWnd);
  TcxDragDetectResult result = ddrCancel;
  bool done = false;
  // If another window takes the capture the loop ends with result still ddrCancel, as it does
  // after Escape.
  while (!done && GetCapture() == AWnd) {
    MSG msg;
    // A release another loop has already taken leaves nothing to wait for.
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && !cxDragDetectAnyButtonDown()) {
      result = ddrClick;
      break;
    }
    const BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got == -1) break;
    if (!got) {
      // WM_QUIT was taken from the queue here, so it is posted again for the outer message loop to
      // end on.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    switch (msg.message) {
      case WM_KEYDOWN:
      case WM_KEYUP:
        if (msg.wParam == VK_ESCAPE) done = true;
        break;
      case WM_MOUSEMOVE: {
        POINT p{static_cast<SHORT>(LOWORD(msg.lParam)), static_cast<SHORT>(HIWORD(msg.lParam))};
        // The coordinates are relative to the window that got the message, while square is in
        // screen coordinates.
        ClientToScreen(msg.hwnd, &p);
        if (!PtInRect(&square, p)) {
          result = ddrDrag;
          done = true;
        }
        break;
      }
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
      case WM_MBUTTONUP:
        result = ddrClick;
        done = true;
        break;
      default:
        break;
    }
    // The deciding message is dispatched as well, so the window still receives its button release
    // or key.
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // A capture that has meanwhile passed to another window is left alone.
  if (GetCapture() == AWnd) ReleaseCapture();
  return result;
}
