// Controls that paint themselves: TCustomControl (own window) and TGraphicControl (on the parent's),
// and the canvas over a control.
#include "platform/forms/ControlsInternal.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

// --- TControlCanvas ---

TRENVIK_IMPLEMENT_CLASS(TControlCanvas)

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::SetControl(TControl* Value) {
  if (control_ == Value) return;
  // The context held belongs to the old control's window, so it goes back before the control
  // changes.
  FreeHandle();
  control_ = Value;
}

void TControlCanvas::FreeHandle() {
  // dc_ holds only a context that CreateHandle took. One lent through SetHandle is not recorded
  // here, so it is never released here.
  if (!dc_) return;
  // The canvas is detached first, so that it does not go on holding a context already given back.
  SetHandle(nullptr);
  ReleaseDC(window_, dc_);
  dc_ = nullptr;
  window_ = nullptr;
}

void TControlCanvas::CreateHandle() {
  if (!control_) return;
  if (auto* w = dynamic_cast<TWinControl*>(control_)) {
    // A drawing that lent the canvas its own context leaves the one taken before: it serves again.
    if (dc_ && window_ == w->Handle()) {
      SetHandle(dc_);
      return;
    }
    FreeHandle();
    window_ = w->Handle();
    dc_ = GetDC(window_);
  } else {
    // Taken anew each time, because the origin and clipping set below follow the control's present
    // place and size.
    FreeHandle();
    TWinControl* p = control_->Parent();
    if (!p) return;
    window_ = p->Handle();
    dc_ = GetDC(window_);
    // The graphic control's own area of the parent's window.
    OffsetViewportOrgEx(dc_, control_->Left(), control_->Top(), nullptr);
    // The origin has moved, so these are the control's own coordinates: one at (40, 10) sized 80
    // by 20 can draw on the parent's window from (40, 10) to (120, 30) only.
    IntersectClipRect(dc_, 0, 0, control_->Width(), control_->Height());
  }
  SetHandle(dc_);
}

// --- TCustomControl ---

TRENVIK_IMPLEMENT_CLASS(TCustomControl)

TRENVIK_MESSAGE_MAP(TCustomControl) { M.On(WM_PAINT, &TCustomControl::WMPaint); }

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {
  canvas_ = std::make_unique<TControlCanvas>();
  canvas_->SetControl(this);
}

TCustomControl::~TCustomControl() { canvas_->FreeHandle(); }

void TCustomControl::WMPaint(TWMPaint& Message) {
  // The state lasts just for the dispatch; it is taken off on the normal way out and when a
  // handler raises.
  SetControlState(ControlState() + TControlState{csCustomPaint});
  try {
    inherited::Dispatch(Message);
  } catch (...) {
    SetControlState(ControlState() - TControlState{csCustomPaint});
    throw;
  }
  SetControlState(ControlState() - TControlState{csCustomPaint});
}

void TCustomControl::PaintWindow(HDC DC) {
  forms_internal::PaintOnCanvas(*canvas_, DC, [this] { Paint(); });
}

void TCustomControl::Paint() {}

void TCustomControl::DestroyWnd() {
  // The context must go back while its window still exists.
  canvas_->FreeHandle();
  inherited::DestroyWnd();
}

// --- TGraphicControl ---

TRENVIK_IMPLEMENT_CLASS(TGraphicControl)

TRENVIK_MESSAGE_MAP(TGraphicControl) { M.On(WM_PAINT, &TGraphicControl::WMPaint); }

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {
  canvas_ = std::make_unique<TControlCanvas>();
  canvas_->SetControl(this);
}

TGraphicControl::~TGraphicControl() { canvas_->FreeHandle(); }

void TGraphicControl::WMPaint(TWMPaint& Message) {
  // The control has no window to get a context from, so without one in the message nothing is
  // painted.
  if (!Message.DC()) return;
  forms_internal::PaintOnCanvas(*canvas_, Message.DC(), [this] { Paint(); });
}
