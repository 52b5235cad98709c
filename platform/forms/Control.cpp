// TControl: placement, state, appearance with parent inheritance, messages and mouse events.
#include <algorithm>
#include <climits>
#include <limits>

#include "platform/classes/Filer.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/ActnList.h"
#include "platform/forms/ControlsInternal.h"
#include "platform/forms/Forms.h"
#include "platform/forms/PressWithoutCapture.h"
#include "platform/rtl/Extent.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/CaptureTakings.h"
#include "platform/win/Windows.h"

using namespace forms_internal;

namespace {
TPopupMenuProc& PopupProc() {
  static TPopupMenuProc proc;
  return proc;
}

// The control whose press its own window took the capture for (a native edit's window): the press
// holds only while that window keeps the capture. Compared, never read.
const TControl* g_pressCapturedByWindow = nullptr;

// The press no window holds the capture for, and how often a window had taken the capture when it
// came: another window taking it since cuts the press short.
struct TPressWithoutCapture {
  const TControl* Control = nullptr;
  HWND Window = nullptr;
  unsigned CaptureTakings = 0;
  bool Cut = false;
};
TPressWithoutCapture g_pressWithoutCapture;

// The control whose left-button release is being handled, and whether that release has clicked it:
// the framework's click on the button-up and a click of the control's own in its release handling
// (or its window's) are one click. Compared, never read.
struct TReleaseClick {
  const TControl* Control = nullptr;
  bool Clicked = false;
};
TReleaseClick g_releaseClick;

HWND HostWindowOf(TControl* Control) {
  TWinControl* host = dynamic_cast<TWinControl*>(Control);
  if (!host) host = Control->Parent();
  return host && host->HandleAllocated() ? host->Handle() : nullptr;
}

bool OwnWindowHoldsCapture(const TControl* Control) {
  const HWND capture = GetCapture();
  return capture && FindControl(capture) == Control;
}

// A graphic control hidden or disabled under its press cuts the press short, as the window system
// does for a window's: its mode ends as cancelled and its parent lets the capture go.
void EndCapturedPress(TControl* Control) {
  if (dynamic_cast<TWinControl*>(Control) || forms_internal::GetCaptureControl() != Control) return;
  const TWeakComponent<TControl> alive(Control);
  Control->Perform(WM_CANCELMODE, 0, 0);
  if (alive && forms_internal::GetCaptureControl() == Control) forms_internal::SetCaptureControl(nullptr);
}
}  // namespace

HWND forms_internal::PressWithoutCaptureWindow() { return g_pressWithoutCapture.Window; }

void forms_internal::CutPressWithoutCapture() { g_pressWithoutCapture.Cut = true; }

void SetPopupMenuProc(TPopupMenuProc Proc) { PopupProc() = std::move(Proc); }

TShiftState KeysToShiftState(WORD Keys) {
  TShiftState s;
  if (Keys & MK_SHIFT) s.Include(ssShift);
  if (Keys & MK_CONTROL) s.Include(ssCtrl);
  if (Keys & MK_LBUTTON) s.Include(ssLeft);
  if (Keys & MK_RBUTTON) s.Include(ssRight);
  if (Keys & MK_MBUTTON) s.Include(ssMiddle);
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

TShiftState KeyDataToShiftState(LONG KeyData) {
  constexpr LONG AltMask = 0x20000000;
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  if (KeyData & AltMask) s.Include(ssAlt);
  return s;
}

TShiftState GetShiftState() {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  if (GetKeyState(VK_LBUTTON) < 0) s.Include(ssLeft);
  if (GetKeyState(VK_RBUTTON) < 0) s.Include(ssRight);
  if (GetKeyState(VK_MBUTTON) < 0) s.Include(ssMiddle);
  return s;
}

// --- TSizeConstraints ---

TRENVIK_PUBLISHED(TSizeConstraints) {
  P.Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).Default(0);
  P.Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).Default(0);
  P.Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).Default(0);
  P.Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).Default(0);
}

void TSizeConstraints::Assign(TPersistent* Source) {
  if (auto* c = dynamic_cast<TSizeConstraints*>(Source)) {
    minHeight_ = c->minHeight_;
    maxHeight_ = c->maxHeight_;
    minWidth_ = c->minWidth_;
    maxWidth_ = c->maxWidth_;
    Changed();
    return;
  }
  inherited::Assign(Source);
}

void TSizeConstraints::SetMaxHeight(int Value) {
  if (Value == maxHeight_) return;
  maxHeight_ = Value;
  if (maxHeight_ > 0 && maxHeight_ < minHeight_) minHeight_ = maxHeight_;
  Changed();
}
void TSizeConstraints::SetMaxWidth(int Value) {
  if (Value == maxWidth_) return;
  maxWidth_ = Value;
  if (maxWidth_ > 0 && maxWidth_ < minWidth_) minWidth_ = maxWidth_;
  Changed();
}
void TSizeConstraints::SetMinHeight(int Value) {
  if (Value == minHeight_) return;
  minHeight_ = Value;
  if (maxHeight_ > 0 && minHeight_ > maxHeight_) maxHeight_ = minHeight_;
  Changed();
}
void TSizeConstraints::SetMinWidth(int Value) {
  if (Value == minWidth_) return;
  minWidth_ = Value;
  if (maxWidth_ > 0 && minWidth_ > maxWidth_) maxWidth_ = minWidth_;
  Changed();
}
void TSizeConstraints::Changed() {
  if (control_) control_->SetBounds(control_->Left(), control_->Top(), control_->Width(), control_->Height());
  if (OnChange) OnChange(this);
}

// --- TControl ---

void PublishControlProperties(TPublisher<TControl>& P);

TRENVIK_PUBLISHED(TControl) {
  P.Property("Left", &TControl::Left, &TControl::SetLeft).NoDefault();
  P.Property("Top", &TControl::Top, &TControl::SetTop).NoDefault();
  P.Property("Width", &TControl::Width, &TControl::SetWidth).NoDefault();
  P.Property("Height", &TControl::Height, &TControl::SetHeight).NoDefault();
  PublishControlProperties(P);
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  font_ = std::make_unique<TFont>();
  font_->OnChange = [this](TObject* s) { FontChanged(s); };
  constraints_ = std::make_unique<TSizeConstraints>(this);
  WindowProc = [this](TMessage& m) { WndProc(m); };
}

TControl::~TControl() {
  Destroying();
  ForgetDragControl(this);
  if (CaptureControl() == this) SetCaptureControl(nullptr);
  if (g_pressCapturedByWindow == this) g_pressCapturedByWindow = nullptr;
  if (g_pressWithoutCapture.Control == this) g_pressWithoutCapture = {};
  if (auto& hook = ApplicationHooks().ControlDestroying) hook(this);
  if (parent_) parent_->RemoveControl(this);
}

void TControl::Dispatch(TMessage& Message) {
  static const TMessageMap<TControl> map = [] {
    TMessageMap<TControl> m;
    TControl::MessageMap(m);
    return m;
  }();
  if (!map.Call(this, Message)) DefaultHandler(Message);
}

void TControl::MessageMap(TMessageMap<TControl>& M) {
  M.On(WM_LBUTTONDOWN, &TControl::WMLButtonDown);
  M.On(WM_LBUTTONUP, &TControl::WMLButtonUp);
  M.On(WM_LBUTTONDBLCLK, &TControl::WMLButtonDblClk);
  M.On(WM_RBUTTONDOWN, &TControl::WMRButtonDown);
  M.On(WM_RBUTTONUP, &TControl::WMRButtonUp);
  M.On(WM_RBUTTONDBLCLK, &TControl::WMRButtonDblClk);
  M.On(WM_MBUTTONDOWN, &TControl::WMMButtonDown);
  M.On(WM_MBUTTONUP, &TControl::WMMButtonUp);
  M.On(WM_MOUSEMOVE, &TControl::WMMouseMove);
  M.On(WM_CONTEXTMENU, &TControl::WMContextMenu);
  M.On(WM_CANCELMODE, &TControl::WMCancelMode);
  M.On(CM_MOUSEWHEEL, &TControl::CMMouseWheel);
  M.On(CM_PARENTFONTCHANGED, &TControl::CMParentFontChanged);
  M.On(CM_FONTCHANGED, &TControl::CMFontChanged);
  M.On(CM_COLORCHANGED, &TControl::CMColorChanged);
  M.On(CM_PARENTCOLORCHANGED, &TControl::CMParentColorChanged);
  M.On(CM_PARENTSHOWHINTCHANGED, &TControl::CMParentShowHintChanged);
  M.On(CM_VISIBLECHANGED, &TControl::CMVisibleChanged);
  M.On(CM_ENABLEDCHANGED, &TControl::CMEnabledChanged);
  M.On(CM_HITTEST, &TControl::CMHitTest);
  M.On(CM_DRAG, &TControl::CMDrag);
  M.On(CM_MOUSEENTER, &TControl::CMMouseEnter);
  M.On(CM_MOUSELEAVE, &TControl::CMMouseLeave);
}

void TControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETTEXT: {
      // WParam: buffer size in characters; LParam: the buffer.
      auto* buf = reinterpret_cast<WCHAR*>(Message.LParam);
      size_t n = 0;
      if (buf && Message.WParam > 0) {
        n = std::min<size_t>(text_.size(), Message.WParam - 1);
        std::copy_n(text_.data(), n, buf);
        buf[n] = 0;
      }
      Message.Result = static_cast<LRESULT>(n);
      break;
    }
    case WM_GETTEXTLENGTH:
      Message.Result = static_cast<LRESULT>(text_.size());
      break;
    case WM_SETTEXT:
      text_ = Message.LParam ? String(reinterpret_cast<const WCHAR*>(Message.LParam)) : String();
      Message.Result = 1;
      break;
    default:
      break;
  }
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
  TMessage m{Msg, WParam, LParam, 0};
  if (WindowProc)
    WindowProc(m);
  else
    WndProc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& Message) {
  if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST && Message.Msg != WM_MOUSEWHEEL) {
    if (!controlStyle_.Contains(csDoubleClicks)) {
      switch (Message.Msg) {
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
          Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
          break;
        default:
          break;
      }
    }
    switch (Message.Msg) {
      case WM_MOUSEMOVE:
        if (auto& hook = ApplicationHooks().HintMouseMessage) hook(this, Message);
        break;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        if (dragMode_ == dmAutomatic && !ComponentState().Contains(csDesigning) && !Dragging()) {
          BeginAutoDrag();
          return;
        }
        controlState_.Include(csLButtonDown);
        break;
      case WM_LBUTTONUP:
        controlState_.Exclude(csLButtonDown);
        break;
      default:
        break;
    }
  }
  Dispatch(Message);
}

// --- Placement ---

void TControl::SetParent(TWinControl* AParent) {
  if (parent_ == AParent) return;
  if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (parent_) parent_->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

namespace {

// Half the int range: the window system adds the parents' origins to a child's edges.
void FitBoundsSpan(int& Start, int& Extent) {
  constexpr int kLowest = std::numeric_limits<int>::min() / 2;
  constexpr int kHighest = std::numeric_limits<int>::max() / 2;
  Start = std::min(Start, kHighest);
  Start = std::max(Start, kLowest);
  const long long end = static_cast<long long>(Start) + Extent;
  if (end > kHighest) Extent = kHighest - Start;
  if (end < kLowest) Extent = kLowest - Start;
}

}  // namespace

void forms_internal::FitBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) {
  FitBoundsSpan(ALeft, AWidth);
  FitBoundsSpan(ATop, AHeight);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  forms_internal::FitBounds(ALeft, ATop, AWidth, AHeight);
  if (!ComponentState().Contains(csLoading)) {
    int w = AWidth, h = AHeight;
    if (!CanResize(w, h)) {
      w = width_;
      h = height_;
    }
    AWidth = w;
    AHeight = h;
  }
  // Again after the constraints, which may ask for any size a form file gave them.
  forms_internal::FitBounds(ALeft, ATop, AWidth, AHeight);
  if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return;
  InvalidateControl(IsControlVisible(), false);
  const bool resized = AWidth != width_ || AHeight != height_;
  left_ = ALeft;
  top_ = ATop;
  width_ = AWidth;
  height_ = AHeight;
  Invalidate();
  UpdateAnchorRules();
  RequestAlign();
  if (resized && !ComponentState().Contains(csLoading)) Resize();
}

void TControl::UpdateBoundsRect(const RECT& R) {
  left_ = R.left;
  top_ = R.top;
  width_ = R.right - R.left;
  height_ = R.bottom - R.top;
}

bool TControl::CanResize(int& NewWidth, int& NewHeight) {
  bool ok = true;
  DoCanResize(NewWidth, NewHeight, ok);
  if (ok) {
    int minW = constraints_->MinWidth(), minH = constraints_->MinHeight();
    int maxW = constraints_->MaxWidth(), maxH = constraints_->MaxHeight();
    ConstrainedResize(minW, minH, maxW, maxH);
    if (maxW > 0 && NewWidth > maxW) NewWidth = maxW;
    if (minW > 0 && NewWidth < minW) NewWidth = minW;
    if (maxH > 0 && NewHeight > maxH) NewHeight = maxH;
    if (minH > 0 && NewHeight < minH) NewHeight = minH;
  }
  return ok;
}

void TControl::DoCanResize(int& W, int& H, bool& Resize) {
  if (OnCanResize) OnCanResize(this, W, H, Resize);
}

void TControl::ConstrainedResize(int&, int&, int&, int&) {}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

RECT TControl::ClientRect() { return RECT{0, 0, width_, height_}; }

void TControl::SetClientWidth(int Value) { SetClientSize(Value, ClientHeight()); }
void TControl::SetClientHeight(int Value) { SetClientSize(ClientWidth(), Value); }
void TControl::SetClientSize(int W, int H) {
  RECT c = ClientRect();
  // A client size at the integer's end takes the frame on without overflowing.
  auto outer = [](int size, int client, int wanted) {
    return static_cast<int>(std::clamp<Int64>(Int64(size) - client + wanted, INT_MIN, INT_MAX));
  };
  SetBounds(left_, top_, outer(width_, c.right, W), outer(height_, c.bottom, H));
}

POINT TControl::ClientOrigin() {
  if (!parent_) throw EInvalidOperation(StringToUtf8(u"Control '" + Name() + u"' has no parent window"));
  POINT p = parent_->ClientOrigin();
  return POINT{SaturatedSum(p.x, left_), SaturatedSum(p.y, top_)};
}

POINT TControl::ClientToScreen(POINT P) {
  POINT o = ClientOrigin();
  return POINT{SaturatedSum(P.x, o.x), SaturatedSum(P.y, o.y)};
}

POINT TControl::ScreenToClient(POINT P) {
  POINT o = ClientOrigin();
  return POINT{SaturatedSum(P.x, -static_cast<long long>(o.x)), SaturatedSum(P.y, -static_cast<long long>(o.y))};
}

void TControl::SetAlign(TAlign Value) {
  if (align_ == Value) return;
  const TAlign old = align_;
  align_ = Value;
  // Anchors a form file gives before the alignment are its own, not the ones the alignment resets.
  if (!ComponentState().Contains(csLoading)) anchors_ = TAnchors{akLeft, akTop};
  if (!ComponentState().Contains(csLoading) && Value != alNone && Value != alCustom && old != alNone &&
      old != alCustom) {
    // Switching between sides: the control keeps its size across.
    if ((old == alTop || old == alBottom) != (Value == alTop || Value == alBottom))
      SetBounds(left_, top_, height_, width_);
  }
  RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
  if (anchors_ == Value) return;
  anchors_ = Value;
  UpdateAnchorRules();
}

void TControl::UpdateAnchorRules() {
  if (!parent_ || ComponentState().Contains(csLoading) || align_ != alNone) return;
  RECT c = parent_->ClientRect();
  anchorRight_ = anchors_.Contains(akRight) ? c.right - (left_ + width_) : -1;
  anchorBottom_ = anchors_.Contains(akBottom) ? c.bottom - (top_ + height_) : -1;
}

void TControl::RequestAlign() {
  if (parent_) parent_->Realign();
}

void TControl::SetZOrder(bool TopMost) {
  if (!parent_) return;
  auto& list = parent_->controls_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  if (TopMost)
    list.push_back(this);
  else
    list.insert(list.begin(), this);
  InvalidateControl(visible_, true);
  parent_->Realign();
}

// --- State ---

void TControl::SetVisible(bool Value) {
  if (visible_ == Value) return;
  if (!Value) EndCapturedPress(this);
  VisibleChanging();
  visible_ = Value;
  Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
  RequestAlign();
}

void TControl::Show() {
  if (parent_) parent_->Show();
  if (!ComponentState().Contains(csDesigning) || visible_) SetVisible(true);
}

void TControl::SetEnabled(bool Value) {
  if (enabled_ == Value) return;
  if (!Value) EndCapturedPress(this);
  enabled_ = Value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

bool TControl::Showing() const { return visible_ && parent_ && parent_->Showing(); }

bool TControl::IsControlVisible() const { return visible_ || ComponentState().Contains(csDesigning); }

// --- Appearance ---

void TControl::SetColor(TColor Value) {
  if (color_ == Value) return;
  color_ = Value;
  parentColor_ = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
  if (parentColor_ == Value) return;
  parentColor_ = Value;
  if (parent_ && Value && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::FontChanged(TObject*) {
  if (!fontUpdating_) {
    parentFont_ = false;
    desktopFont_ = false;
  }
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
  if (parentFont_ == Value) return;
  parentFont_ = Value;
  const bool reading = ComponentState().Contains(csReading);
  // With both on the parent's font is the one shown; turned off, it stays, and is no longer the desktop's.
  if (!Value && !reading) desktopFont_ = false;
  if (parent_ && Value && !reading) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetDesktopFont(bool Value) {
  if (desktopFont_ == Value) return;
  desktopFont_ = Value;
  if (Value && Screen) {
    fontUpdating_ = true;
    font_->Assign(Screen->IconFont());
    fontUpdating_ = false;
    // A form file says whether the parent's font is on beside it, before or after it.
    if (!ComponentState().Contains(csReading)) parentFont_ = false;
  }
}

void TControl::SetCursor(TCursor Value) {
  if (cursor_ == Value) return;
  cursor_ = Value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

String TControl::GetText() {
  const auto len = static_cast<size_t>(Perform(WM_GETTEXTLENGTH, 0, 0));
  String buf(len + 1, u'\0');
  const auto n = static_cast<size_t>(Perform(WM_GETTEXT, len + 1, reinterpret_cast<LPARAM>(buf.data())));
  buf.resize(std::min(n, len));
  return buf;
}

void TControl::SetText(const String& Value) {
  if (GetText() == Value) return;
  // The change's handlers may free the control.
  const TWeakComponent<TControl> self(this);
  SetTextValue(Value);
  if (self) Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetTextValue(const String& Value) {
  Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
}

void TControl::SetName(const String& NewName) {
  // A caption that showed the name follows it.
  const bool follow = controlStyle_.Contains(csSetCaption) && !ComponentState().Contains(csLoading) &&
                      Name() == GetText() &&
                      (Owner() == nullptr || !Owner()->ComponentState().Contains(csLoading));
  inherited::SetName(NewName);
  if (follow) SetText(NewName);
}

void TControl::SetShowHint(bool Value) {
  if (showHint_ == Value) return;
  showHint_ = Value;
  parentShowHint_ = false;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
  if (parentShowHint_ == Value) return;
  parentShowHint_ = Value;
  if (parent_ && Value && !ComponentState().Contains(csReading)) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TComponent* Value) {
  popupMenu_ = Value;
}

void TControl::CMParentFontChanged(TMessage&) {
  if (parentFont_ && parent_) {
    fontUpdating_ = true;
    font_->Assign(parent_->Font());
    fontUpdating_ = false;
  }
}

// A control without a window paints its colour on its parent's.
// What a control draws in its font is drawn again in the new one (a windowed control does more).
void TControl::CMFontChanged(TMessage&) { Invalidate(); }

void TControl::CMColorChanged(TMessage&) { Invalidate(); }

void TControl::CMParentColorChanged(TMessage&) {
  if (parentColor_ && parent_) {
    color_ = parent_->Color();
    Perform(CM_COLORCHANGED, 0, 0);
  }
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (parentShowHint_ && parent_) {
    showHint_ = parent_->ShowHint();
    Perform(CM_SHOWHINTCHANGED, 0, 0);
  }
}

void TControl::CMVisibleChanged(TMessage&) {
  if (!ComponentState().Contains(csDesigning))
    InvalidateControl(true, visible_ && controlStyle_.Contains(csOpaque));
}

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }

void TControl::CMHitTest(TMessage& Message) { Message.Result = HTCLIENT; }

void TControl::CMMouseEnter(TMessage& Message) {
  if (parent_)
    parent_->Perform(CM_MOUSEENTER, 0, Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
}

void TControl::CMMouseLeave(TMessage& Message) {
  if (parent_)
    parent_->Perform(CM_MOUSELEAVE, 0, Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
}

// --- Streaming ---

TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::SetParentComponent(TComponent* Value) {
  if (auto* p = dynamic_cast<TWinControl*>(Value)) SetParent(p);
}

void TControl::ReadState(TReader* Reader) {
  controlState_.Include(csReadingState);
  // A read that fails leaves the control able to show, as one that succeeds does.
  TScopeExit readingEnds([this] { controlState_.Exclude(csReadingState); });
  if (auto* p = dynamic_cast<TWinControl*>(Reader->Parent())) SetParent(p);
  // The parent places the control once its bounds and Align are all read, not as each comes: a bar
  // read onto a shown form would otherwise be stretched across by the alignment it had before its
  // own Align was read.
  TWinControl* placer = parent_;
  if (placer) placer->DisableAlign();
  TScopeExit placeOnceRead([placer] {
    if (placer) placer->EnableAlign();
  });
  inherited::ReadState(Reader);
  controlState_.Exclude(csReadingState);
  if (parent_) {
    if (parentColor_) Perform(CM_PARENTCOLORCHANGED, 0, 0);
    if (parentFont_) Perform(CM_PARENTFONTCHANGED, 0, 0);
    if (parentShowHint_) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  }
}

namespace {

bool SizeBreaksConstraints(const TSizeConstraints& c, int width, int height) {
  return (c.MaxWidth() > 0 && width > c.MaxWidth()) || (c.MinWidth() > 0 && width < c.MinWidth()) ||
         (c.MaxHeight() > 0 && height > c.MaxHeight()) || (c.MinHeight() > 0 && height < c.MinHeight());
}

}  // namespace

void TControl::Loaded() {
  inherited::Loaded();
  // A size set while loading skips the constraints (it may be read before them, or computed by the
  // control itself): once everything is read it is held to them.
  if (SizeBreaksConstraints(*constraints_, width_, height_)) SetBounds(left_, top_, width_, height_);
  if (parent_) {
    if (parentColor_) Perform(CM_PARENTCOLORCHANGED, 0, 0);
    if (parentFont_) Perform(CM_PARENTFONTCHANGED, 0, 0);
    if (parentShowHint_) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  }
  UpdateAnchorRules();
  RequestAlign();
}

void TControl::Changed() { Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this)); }

// --- Painting ---

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
  if ((IsVisible || ComponentState().Contains(csDesigning)) && parent_ && parent_->HandleAllocated()) {
    RECT r = BoundsRect();
    InvalidateRect(parent_->WindowHandle(), &r, !(IsOpaque || parent_->DoubleBuffered()));
  }
}

void TControl::Invalidate() { InvalidateControl(visible_, controlStyle_.Contains(csOpaque)); }

void TControl::Update() {
  if (parent_) parent_->Update();
}

void TControl::Repaint() {
  if ((visible_ || ComponentState().Contains(csDesigning)) && parent_ && parent_->HandleAllocated()) {
    Invalidate();
    parent_->Update();
  }
}

// --- Mouse ---

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool Value) {
  if (MouseCapture() == Value) return;
  SetCaptureControl(Value ? this : nullptr);
}

void TControl::SendCancelMode(TControl* Sender) {
  for (TControl* c = this; c; c = c->parent_)
    if (auto* f = dynamic_cast<TCustomForm*>(c)) {
      if (f->ActiveControl()) f->ActiveControl()->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Sender));
      break;
    }
}

void TControl::DoMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift) {
  if (!controlStyle_.Contains(csNoStdEvents))
    MouseDown(Button, KeysToShiftState(static_cast<WORD>(Message.Keys())) + Shift, Message.XPos(),
              Message.YPos());
}

void TControl::DoMouseUp(TWMMouse& Message, TMouseButton Button) {
  if (!controlStyle_.Contains(csNoStdEvents))
    MouseUp(Button, KeysToShiftState(static_cast<WORD>(Message.Keys())), Message.XPos(), Message.YPos());
}

// A press or a release may run a handler (a click, a native control's change or close-up) that
// frees the control: nothing of it is touched after that.
void TControl::WMLButtonDown(TWMMouse& Message) {
  const TWeakComponent<TControl> self(this);
  SendCancelMode(this);  // the focused control closes its drop-down, whose handler may free this
  if (!self) return;
  DefaultHandler(Message);
  if (!self) return;
  if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (controlStyle_.Contains(csClickEvents)) controlState_.Include(csClicked);
  DoMouseDown(Message, mbLeft, {});
  if (!self || controlStyle_.Contains(csCaptureMouse)) return;
  if (OwnWindowHoldsCapture(this))
    g_pressCapturedByWindow = this;
  else if (!GetCapture())
    g_pressWithoutCapture = {this, HostWindowOf(this), CaptureTakings(), false};
}

void TControl::WMLButtonDblClk(TWMMouse& Message) {
  const TWeakComponent<TControl> self(this);
  SendCancelMode(this);  // the focused control closes its drop-down, whose handler may free this
  if (!self) return;
  DefaultHandler(Message);
  if (!self) return;
  if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (controlStyle_.Contains(csClickEvents)) DblClick();
  if (self) DoMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMLButtonUp(TWMMouse& Message) {
  const TWeakComponent<TControl> self(this);
  const TReleaseClick outer = g_releaseClick;
  g_releaseClick = {this, false};
  const TScopeExit releaseHandled([outer] { g_releaseClick = outer; });
  // A press cut short before the button came up (its capture taken, the control hidden or disabled
  // under it) clicks nothing.
  bool captureHeld = controlStyle_.Contains(csCaptureMouse)
                         ? MouseCapture()
                         : g_pressCapturedByWindow != this || OwnWindowHoldsCapture(this);
  if (g_pressCapturedByWindow == this) g_pressCapturedByWindow = nullptr;
  if (g_pressWithoutCapture.Control == this) {
    captureHeld = captureHeld && !g_pressWithoutCapture.Cut &&
                  CaptureTakings() == g_pressWithoutCapture.CaptureTakings;
    g_pressWithoutCapture = {};
  }
  const bool pressHeld = OnScreen() && Enabled() && captureHeld;
  if (!pressHeld) controlState_.Exclude(csClicked);
  DefaultHandler(Message);
  if (!self) return;
  if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(false);
  // Losing the capture ends the control's own gesture, whose events may free it.
  if (!self) return;
  if (controlState_.Contains(csClicked)) {
    controlState_.Exclude(csClicked);
    RECT c = ClientRect();
    if (PtInRect(&c, Message.Pos())) Click();
  }
  if (self) DoMouseUp(Message, mbLeft);
}

// The window the control shows in is on the screen, its form's and parents' included: a window
// hidden up the chain may still hold the capture.
bool TControl::OnScreen() const {
  const TWinControl* host = dynamic_cast<const TWinControl*>(this);
  if (!host) host = parent_;
  return visible_ && host && host->HandleAllocated() && IsWindowVisible(host->WindowHandle());
}

// A press cut short (a menu, a dialog or another window took the mouse) clicks nothing when the
// button comes up.
void TControl::WMCancelMode(TMessage& Message) {
  controlState_.Exclude(csClicked);
  // The message goes to the focus or the capture, not to a control pressed without capture.
  forms_internal::CutPressWithoutCapture();
  DefaultHandler(Message);
}

void TControl::WMRButtonDown(TWMMouse& Message) {
  DefaultHandler(Message);
  DoMouseDown(Message, mbRight, {});
}
void TControl::WMRButtonDblClk(TWMMouse& Message) {
  DefaultHandler(Message);
  DoMouseDown(Message, mbRight, {ssDouble});
}
void TControl::WMRButtonUp(TWMMouse& Message) {
  // The default handling shows the context menu, and a command chosen there may free the control.
  const TWeakComponent<TControl> self(this);
  DefaultHandler(Message);
  if (self) DoMouseUp(Message, mbRight);
}
void TControl::WMMButtonDown(TWMMouse& Message) {
  DefaultHandler(Message);
  DoMouseDown(Message, mbMiddle, {});
}
void TControl::WMMButtonUp(TWMMouse& Message) {
  DefaultHandler(Message);
  DoMouseUp(Message, mbMiddle);
}

void TControl::WMMouseMove(TWMMouse& Message) {
  DefaultHandler(Message);
  if (!controlStyle_.Contains(csNoStdEvents))
    MouseMove(KeysToShiftState(static_cast<WORD>(Message.Keys())), Message.XPos(), Message.YPos());
}

void TControl::WMContextMenu(TWMMouse& Message) {
  if (Message.Result != 0 || ComponentState().Contains(csDesigning)) return;
  POINT pt = Message.Pos();
  const bool fromKeyboard = pt.x == -1 && pt.y == -1;
  POINT local = fromKeyboard ? POINT{-1, -1} : ScreenToClient(pt);
  bool handled = false;
  // The handler may free the control (a Close command on the spot): the request is then spent.
  const TWeakComponent<TControl> self(this);
  DoContextPopup(local, handled);
  Message.Result = handled || !self ? 1 : 0;
  if (Message.Result != 0) return;
  if (TComponent* menu = GetPopupMenu(); menu && PopupProc()) {
    SendCancelMode(nullptr);
    if (fromKeyboard) pt = ClientToScreen(POINT{0, 0});
    if (PopupProc()(menu, this, pt)) Message.Result = 1;
  }
  if (Message.Result == 0) DefaultHandler(Message);
}

void TControl::DoContextPopup(POINT MousePos, bool& Handled) {
  if (OnContextPopup) OnContextPopup(this, MousePos, Handled);
}

void TControl::CMMouseWheel(TWMMouseWheel& Message) {
  // Result 0 lets the windowed control pass WM_MOUSEWHEEL on to its default handling.
  Message.Result =
      DoMouseWheel(KeysToShiftState(Message.Keys()), Message.WheelDelta(), Message.Pos()) ? 1 : 0;
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
  bool handled = false;
  const TWeakComponent<TControl> self(this);
  if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  // A handler that freed the control has dealt with the wheel: it goes to nobody else.
  if (!self) return true;
  if (!handled) {
    if (WheelDelta < 0)
      handled = DoMouseWheelDown(Shift, MousePos);
    else if (WheelDelta > 0)
      handled = DoMouseWheelUp(Shift, MousePos);
  }
  return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, POINT MousePos) {
  bool handled = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, POINT MousePos) {
  bool handled = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
  return handled;
}

void TControl::Click() {
  // One release clicks once, whoever asks for the click.
  if (g_releaseClick.Control == this) {
    if (g_releaseClick.Clicked) return;
    g_releaseClick.Clicked = true;
  }
  // A handler of the control's own comes first; otherwise the action runs.
  if (OnClick)
    OnClick(this);
  else if (actionLink_ && !ComponentState().Contains(csDesigning))
    actionLink_->Execute(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

// --- Mouse capture for graphic controls ---

namespace {
TControl* g_captureControl = nullptr;
}

TControl* forms_internal::CaptureControl() { return g_captureControl; }

void forms_internal::SetCaptureControl(TControl* Control) {
  ReleaseCapture();
  g_captureControl = nullptr;
  if (!Control) return;
  TWinControl* w = dynamic_cast<TWinControl*>(Control);
  if (!w) {
    if (!Control->Parent()) return;
    g_captureControl = Control;
    w = Control->Parent();
  }
  ::SetCapture(w->Handle());
}

TControl* forms_internal::GetCaptureControl() {
  TControl* result = FindControl(GetCapture());
  if (result && g_captureControl && g_captureControl->Parent() == result) result = g_captureControl;
  return result;
}
