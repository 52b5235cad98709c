/*
 * Turns a range, a page size and a position into client rectangles for arrows, page areas and
 * thumb, then uses those rectangles for hit tests, painting and, in a drag, for reading a position
 * back. A press sets pressedPart_; arrows and page areas then step through Scroll, repeated by
 * timer_, while the thumb follows the mouse and reports scTrack. Scroll lets OnScroll alter the
 * new position and hands changes other than tracking to SetPosition, which leads to SetScrollInfo
 * and OnChange. CancelScroll is the common end of a press. Since event handlers may free the bar,
 * methods that go on after an event hold a weak reference and test it before touching a member.
 */
#include "cx/foundation/cxScrollBar.h"

#include <algorithm>
#include <cmath>

#include "platform/classes/WeakComponent.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

const Char* const SScrollBarRange = u"Scrollbar property out of range";

namespace {

// Milliseconds. A held arrow steps at the press, about 400 ms later, and then about every 60 ms,
// because TimerTick shortens the interval on its first tick.
constexpr Cardinal kFirstRepeatDelay = 400;
constexpr Cardinal kRepeatInterval = 60;
// The thumb follows the mouse while it stays this close to the bar.
constexpr int kToleranceAlong = 34;
// Across the bar the zone is much wider than along it: a horizontal bar of 200 by 17 accepts x
// from -34 up to 234 and y from -136 up to 153, both upper ends excluded.
constexpr int kToleranceAcross = 136;

// DoScrollStep passes pressedPart_ here only for arrows and page areas, so its steps do not take
// the default branch.
TScrollCode ScrollCodeOf(TcxScrollBarPart APart) {
  switch (APart) {
    case sbpLineUp: return scLineUp;
    case sbpLineDown: return scLineDown;
    case sbpPageUp: return scPageUp;
    case sbpPageDown: return scPageDown;
    default: return scTrack;
  }
}

// The thumb is left out because mouse moves drive it, not the timer.
bool IsRepeatingPart(TcxScrollBarPart APart) {
  return APart == sbpLineUp || APart == sbpLineDown || APart == sbpPageUp || APart == sbpPageDown;
}

}  // namespace

// The defaults repeat the field initialisers in the header. Change both together, or a new bar
// starts with a value other than its declared default.
TRENVIK_PUBLISHED(TcxScrollBar) {
  P.Property("Kind", &TcxScrollBar::Kind, &TcxScrollBar::SetKind).Default(sbHorizontal);
  P.Property("LargeChange", &TcxScrollBar::LargeChange, &TcxScrollBar::SetLargeChange).Default(1);
  P.Property("LookAndFeel", &TcxScrollBar::LookAndFeel, &TcxScrollBar::SetLookAndFeel);
  P.Property("Max", &TcxScrollBar::Max, &TcxScrollBar::SetMax).Default(100);
  P.Property("Min", &TcxScrollBar::Min, &TcxScrollBar::SetMin).Default(0);
  P.Property("PageSize", &TcxScrollBar::PageSize, &TcxScrollBar::SetPageSize).NoDefault();
  P.Property("Position", &TcxScrollBar::Position, &TcxScrollBar::SetPosition).Default(0);
  P.Property("SmallChange", &TcxScrollBar::SmallChange, &TcxScrollBar::SetSmallChange).Default(1);
  P.Event("OnChange", &TcxScrollBar::OnChange);
  P.Event("OnEndDock", &TcxScrollBar::OnEndDock);
  P.Event("OnScroll", &TcxScrollBar::OnScroll);
  P.Event("OnStartDock", &TcxScrollBar::OnStartDock);
}

TRENVIK_MESSAGE_MAP(TcxScrollBar) {
  M.On(WM_ERASEBKGND, &TcxScrollBar::WMEraseBkgnd);
  M.On(WM_CANCELMODE, &TcxScrollBar::WMCancelMode);
  M.On(WM_CAPTURECHANGED, &TcxScrollBar::WMCaptureChanged);
  M.On(CM_ENABLEDCHANGED, &TcxScrollBar::CMEnabledChanged);
  M.On(CM_VISIBLECHANGED, &TcxScrollBar::CMVisibleChanged);
  M.On(CM_SYSCOLORCHANGE, &TcxScrollBar::CMSysColorChange);
  M.On(CM_MOUSEENTER, &TcxScrollBar::CMMouseEnter);
  M.On(CM_MOUSELEAVE, &TcxScrollBar::CMMouseLeave);
  M.On(CN_CTLCOLORSCROLLBAR, &TcxScrollBar::CNCtlColorScrollBar);
  // Both directions share one handler, since the scroll code is read the same way from either
  // message.
  M.On(CN_HSCROLL, &TcxScrollBar::CNScroll);
  M.On(CN_VSCROLL, &TcxScrollBar::CNScroll);
}

TcxScrollBar::TcxScrollBar(TComponent* AOwner) : TCustomControl(AOwner) {
  // csCaptureMouse keeps mouse messages coming during a press even outside the bar; the drag's
  // tolerance zone and the MouseCapture() test in TimerTick rely on it.
  SetControlStyle(TControlStyle{csCaptureMouse, csFramed, csOpaque});
  bitmap_ = std::make_unique<TBitmap>();
  bitmapCanvas_ = std::make_unique<TcxCanvas>(bitmap_->Canvas());
  lookAndFeel_ = std::make_unique<TcxLookAndFeel>(this);
  lookAndFeel_->OnChanged = [this](TcxLookAndFeel* Sender, TcxLookAndFeelValues AValues) {
    LookAndFeelChanged(Sender, AValues);
  };
  themeNotificator_ = std::make_unique<TdxThemeChangedNotificator>();
  themeNotificator_->OnThemeChanged = [this] { ThemeChanged(); };
  // Created without an owner, so that the unique_ptr alone deletes it.
  timer_ = std::make_unique<TTimer>(nullptr);
  timer_->SetEnabled(false);
  timer_->SetInterval(kFirstRepeatDelay);
  timer_->OnTimer = [this](TObject* Sender) { TimerTick(Sender); };
  // Needs lookAndFeel_, whose painter it asks, and must precede SetBounds, whose layout reads
  // minThumbSize_. SetBounds in turn needs bitmap_, or it skips the layout.
  CalcMinThumbSize();
  SetBounds(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
}

TcxScrollBar::~TcxScrollBar() {
  // The sources of callbacks that capture this go first, so that no tick or theme change reaches a
  // half-destroyed bar. The canvas goes before the bitmap whose canvas it wraps.
  timer_.reset();
  themeNotificator_.reset();
  lookAndFeel_.reset();
  bitmapCanvas_.reset();
  bitmap_.reset();
}

// --- Layout ---

int TcxScrollBar::ArrowSize() const {
  // Half the length caps each arrow so that the two cannot overlap. With a system arrow of 17, a
  // bar 20 wide gets two arrows of 10 and a track of zero length.
  return kind_ == sbVertical ? std::min(Height() / 2, GetSystemMetrics(SM_CYVSCROLL))
                             : std::min(Width() / 2, GetSystemMetrics(SM_CXHSCROLL));
}

// The track is measured from the arrow rectangles, so TrackStart and TrackEnd are valid only once
// CalcLayout has set those for the current size and kind.
int TcxScrollBar::TrackStart() const {
  return kind_ == sbHorizontal ? firstArrowRect_.right : firstArrowRect_.bottom;
}

int TcxScrollBar::TrackEnd() const {
  return kind_ == sbHorizontal ? secondArrowRect_.left : secondArrowRect_.top;
}

void TcxScrollBar::CalcLayout() {
  const int a = ArrowSize();
  if (kind_ == sbHorizontal) {
    firstArrowRect_ = {0, 0, a, Height()};
    secondArrowRect_ = {Width() - a, 0, Width(), Height()};
  } else {
    firstArrowRect_ = {0, 0, Width(), a};
    secondArrowRect_ = {0, Height() - a, Width(), Height()};
  }
  // Must come after the arrows, since the track is whatever lies between them.
  CalcThumb();
}

namespace {

// Part of a range as pixels of a track, rounded half away from zero as MulDiv rounds; the range may
// span the whole int range (a form file's Min and Max at its ends).
int ScaledToTrack(Int64 Part, int Track, Int64 Range) {
  // Range must not be zero. Part 50 of a range of 100 on a track of 83 gives 41.5, which becomes
  // 42.
  return static_cast<int>(std::llround(static_cast<long double>(Part) * Track / Range));
}

// Pixels of a track as part of a range, rounded the same way; the result may exceed an int.
Int64 ScaledToRange(Int64 Range, int Pixels, int Track) {
  return std::llround(static_cast<long double>(Range) * Pixels / Track);
}

}  // namespace

// Places the thumb in proportion to the range. On a track of 200 with Min 0, Max 99 and PageSize
// 25, the length is 25 * 200 / 100 = 50, which leaves 150 pixels free for 75 steps; position 30
// then lies 30 * 150 / 75 = 60 pixels past the first arrow.
void TcxScrollBar::CalcThumb() {
  thumbRect_ = pageUpRect_ = pageDownRect_ = RECT{};
  // The rectangles were emptied above, so a disabled bar has no thumb and no page areas, and only
  // its arrows can be hit.
  if (!Enabled()) return;
  const int track = TrackEnd() - TrackStart();
  int length, offset;
  if (pageSize_ != 0) {
    const Int64 range = Int64(max_) - min_ + 1;
    length = static_cast<int>(std::min<Int64>(track, ScaledToTrack(pageSize_, track, range)));
    // With no room for the smallest thumb, or only one value to show, thumb and page areas stay
    // empty.
    if (track < minThumbSize_ || max_ == min_) return;
    length = std::max(length, minThumbSize_);
    const int free = track - length;
    // A page that covers the whole range leaves nothing to move over (and nothing to divide by).
    const Int64 steps = Int64(max_) - min_ - pageSize_ + 1;
    // position_ may go up to max_, but the thumb is at its end once the last full page shows: with
    // Max 99 and PageSize 25, positions 75 to 99 all draw it in the same place.
    offset = free <= 0 || steps <= 0
                 ? 0
                 : ScaledToTrack(std::min<Int64>(position_, Int64(max_) - pageSize_ + 1) - min_, free, steps);
  } else {
    // Without a page size there is nothing to scale the thumb by, so it takes the system's fixed
    // length. Here a range of one value still shows a thumb, at the start of the track.
    length = GetSystemMetrics(kind_ == sbVertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    if (track < length) return;
    const int free = track - length;
    offset = (free <= 0 || max_ == min_) ? 0
                                         : ScaledToTrack(Int64(position_) - min_, free, Int64(max_) - min_);
  }
  const int start = TrackStart() + offset;
  if (kind_ == sbHorizontal)
    thumbRect_ = {start, 0, start + length, Height()};
  else
    thumbRect_ = {0, start, Width(), start + length};
  SetPageRects();
}

// Fills the gaps between the thumb and the arrows. DragThumb calls it too, because it moves
// thumbRect_ without going through CalcThumb.
void TcxScrollBar::SetPageRects() {
  if (IsRectEmpty(&thumbRect_)) {
    pageUpRect_ = pageDownRect_ = RECT{};
    return;
  }
  if (kind_ == sbHorizontal) {
    pageUpRect_ = {TrackStart(), 0, thumbRect_.left, Height()};
    pageDownRect_ = {thumbRect_.right, 0, TrackEnd(), Height()};
  } else {
    pageUpRect_ = {0, TrackStart(), Width(), thumbRect_.top};
    pageDownRect_ = {0, thumbRect_.bottom, Width(), TrackEnd()};
  }
}

void TcxScrollBar::CalcMinThumbSize() {
  // The fallback that stands when the painter is not native, the theme does not open or the part's
  // minimum size cannot be read.
  minThumbSize_ = 8;
  if (!Painter()->IsNativePainter()) return;
  HTHEME theme = dxOpenThemeByType(tcScrollBar);
  if (!theme) return;
  const int part = kind_ == sbHorizontal ? 9 : 8;  // the gripper parts
  SIZE minSize{}, trueSize{};
  if (FAILED(dxGetThemePartSize(theme, nullptr, part, 1, nullptr, TS_MIN, &minSize))) return;
  const bool horizontal = kind_ == sbHorizontal;
  int size = horizontal ? minSize.cx : minSize.cy;
  if (SUCCEEDED(dxGetThemePartSize(theme, nullptr, part, 1, nullptr, TS_TRUE, &trueSize)))
    size = std::max(size, (horizontal ? trueSize.cx : trueSize.cy) + 4);
  // A theme can only raise the minimum: results of 7 or less leave it at 8.
  if (size > 7) minThumbSize_ = size;
}

// The inverse of CalcThumb's offset: with Min 0, Max 99, PageSize 25 and 150 free pixels, a thumb
// 60 pixels into the track gives 75 * 60 / 150 = 30. Where there are more positions than free
// pixels, one pixel of movement skips several positions.
int TcxScrollBar::PositionFromThumb() const {
  Int64 range = Int64(max_) - min_;
  if (pageSize_ > 0) range += 1 - pageSize_;
  const int thumbStart = kind_ == sbHorizontal ? thumbRect_.left : thumbRect_.top;
  const int thumbLength = kind_ == sbHorizontal ? thumbRect_.right - thumbRect_.left
                                                : thumbRect_.bottom - thumbRect_.top;
  const int free = TrackEnd() - TrackStart() - thumbLength;
  // A thumb that fills its track cannot move: it stands for the position it shows.
  if (free <= 0) return position_;
  const Int64 position = min_ + ScaledToRange(range, thumbStart - TrackStart(), free);
  // Clamped while still in 64 bits, so that the cast to int cannot overflow.
  return static_cast<int>(std::clamp<Int64>(position, min_, max_));
}

void TcxScrollBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // At zero width or height the bitmap and the rectangles keep what the last usable size gave
  // them.
  if (Width() > 0 && Height() > 0 && bitmap_) {
    bitmap_->SetSize(Width(), Height());
    CalcLayout();
  }
}

void TcxScrollBar::SetKind(TScrollBarKind Value) {
  if (kind_ == Value) return;
  kind_ = Value;
  if (ComponentState().Contains(csLoading))
    CalcLayout();
  else
    SetBounds(Left(), Top(), Width(), Height());
  Invalidate();
}

// --- Values ---

void TcxScrollBar::SetScrollInfo(int AMin, int AMax, int APosition, int APageSize, bool ARedraw) {
  if (AMax < AMin || AMax < APageSize) throw EInvalidOperation(SScrollBarRange);
  ARedraw = ARedraw && HandleAllocated();
  // Must follow the range check, because std::clamp requires its lower bound not to exceed its
  // upper one.
  APosition = std::clamp(APosition, AMin, AMax);
  if (AMin == min_ && AMax == max_ && APageSize == pageSize_ && APosition == position_) ARedraw = false;
  min_ = AMin;
  max_ = AMax;
  pageSize_ = APageSize;
  // A new range alone raises no OnChange. It does when it pushes the position: at position 80,
  // setting Max to 50 moves the position to 50 and reports the change.
  if (APosition == position_) {
    CalcThumb();
    if (ARedraw) Repaint();
    return;
  }
  // A position change enables a disabled bar. This comes before CalcThumb, which lays out no thumb
  // while the bar is disabled.
  SetEnabled(true);
  position_ = APosition;
  CalcThumb();
  if (ARedraw) Repaint();
  // Comes last, when fields, layout and drawing are up to date; nothing here touches the bar after
  // the handler has run.
  Change();
}

void TcxScrollBar::SetRangeValue(int AMin, int AMax, int APosition, int APageSize) {
  // Checking each value as it is read would fail on valid forms: a Min of 200 arriving while max_
  // is still 100 would raise the range error.
  if (!ComponentState().Contains(csLoading)) {
    SetScrollInfo(AMin, AMax, APosition, APageSize);
    return;
  }
  min_ = AMin;
  max_ = AMax;
  position_ = APosition;
  pageSize_ = APageSize;
}

void TcxScrollBar::Loaded() {
  TCustomControl::Loaded();
  // Clamping position_ first keeps loading silent. A stored 150 with Max 100 makes position_ 100;
  // SetScrollInfo clamps the 150 to the same 100, sees no move, and neither enables the bar nor
  // raises OnChange.
  const int position = position_;
  // Set apart from the position read, so that the range takes it whatever it was stored as.
  position_ = std::clamp(position, min_, std::max(min_, max_));
  SetScrollInfo(min_, max_, position, pageSize_);
}

void TcxScrollBar::Change() {
  Changed();
  if (OnChange) OnChange(this);
}

void TcxScrollBar::DoScroll(TScrollCode AScrollCode, int& AScrollPos) {
  if (OnScroll) OnScroll(this, AScrollCode, AScrollPos);
}

void TcxScrollBar::Scroll(TScrollCode AScrollCode) {
  // Stepped in 64 bits: a step past either end of the widest range is clamped, not wrapped.
  Int64 step = position_;
  switch (AScrollCode) {
    case scLineUp: step -= smallChange_; break;
    case scLineDown: step += smallChange_; break;
    case scPageUp: step -= largeChange_; break;
    case scPageDown: step += largeChange_; break;
    case scTop: step = min_; break;
    case scBottom: step = max_; break;
    // scTrack, scPosition and scEndScroll offer the handler the current position, so nothing moves
    // unless the handler changes it.
    default: break;
  }
  int pos = static_cast<int>(std::clamp<Int64>(step, min_, max_));
  // OnScroll may free the scroll bar (an owner that closes on scEndScroll, say).
  const TWeakComponent<TcxScrollBar> self(this);
  DoScroll(AScrollCode, pos);
  if (!self) return;
  // The handler may have written any int, so its answer is held to the range again.
  pos = std::clamp(pos, min_, max_);
  if (pos == position_) return;
  // Tracking leaves out SetPosition, which would lay the thumb out again under the mouse and raise
  // OnChange.
  if (AScrollCode == scTrack) {
    position_ = pos;
    Repaint();
  } else {
    SetPosition(pos);
  }
}

// PtInRect leaves out the right and bottom edges, so a point on the border of two neighbouring
// parts belongs to just one of them.
TcxScrollBarPart TcxScrollBar::HitTestPart(POINT P) const {
  const RECT client{0, 0, Width(), Height()};
  if (!PtInRect(&client, P)) return sbpNone;
  if (PtInRect(&firstArrowRect_, P)) return sbpLineUp;
  if (PtInRect(&secondArrowRect_, P)) return sbpLineDown;
  // The arrows are tested before this, so they still answer on a bar that has no thumb.
  if (IsRectEmpty(&thumbRect_)) return sbpNone;
  if (PtInRect(&thumbRect_, P)) return sbpThumbnail;
  if (PtInRect(&pageUpRect_, P)) return sbpPageUp;
  if (PtInRect(&pageDownRect_, P)) return sbpPageDown;
  return sbpNone;
}

// --- Mouse ---

void TcxScrollBar::DoScrollStep() { Scroll(ScrollCodeOf(pressedPart_)); }

void TcxScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // OnMouseDown, or a step's OnScroll or OnChange, may free the scroll bar: it then arms and paints
  // nothing.
  const TWeakComponent<TcxScrollBar> self(this);
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (!self || Button != mbLeft) return;
  const TcxScrollBarPart part = HitTestPart({X, Y});
  if (part == sbpNone) return;
  if (part == sbpThumbnail) {
    // DragThumb measures from this snapshot and not from the previous move, so rounding and
    // clamping do not add up over a drag.
    downPoint_ = {X, Y};
    downPosition_ = position_;
    downThumbLeft_ = thumbRect_.left;
    downThumbTop_ = thumbRect_.top;
    pressedPart_ = hotPart_ = part;
    Scroll(scTrack);
  } else {
    pressedPart_ = hotPart_ = part;
    DoScrollStep();
    if (!self) return;
    // The last press may have left the interval at the short repeat value, so it is set back for
    // each new one.
    timer_->SetInterval(kFirstRepeatDelay);
    timer_->SetEnabled(true);
  }
  if (self) Repaint();
}

void TcxScrollBar::TimerTick(TObject*) {
  if (MouseCapture() && IsRepeatingPart(pressedPart_)) {
    timer_->SetInterval(kRepeatInterval);
    const TWeakComponent<TcxScrollBar> self(this);
    DoScrollStep();
    if (!self) return;
    // Paging brings the thumb towards the pointer; once it lies under the pointer the hit test no
    // longer gives the pressed area and the repeat stops. MouseMove starts it again if the pointer
    // returns to that area.
    timer_->SetEnabled(HitTestPart(ScreenToClient(Mouse->CursorPos())) == pressedPart_);
  } else {
    CancelScroll();
  }
}

void TcxScrollBar::DragThumb(POINT P) {
  RECT zone{0, 0, Width(), Height()};
  if (kind_ == sbHorizontal)
    InflateRect(&zone, kToleranceAlong, kToleranceAcross);
  else
    InflateRect(&zone, kToleranceAcross, kToleranceAlong);
  if (PtInRect(&zone, P)) {
    const int downThumb = kind_ == sbHorizontal ? downThumbLeft_ : downThumbTop_;
    const int length = kind_ == sbHorizontal ? thumbRect_.right - thumbRect_.left
                                             : thumbRect_.bottom - thumbRect_.top;
    int d = Along(P) - Along(downPoint_);
    // Keeps the thumb between the arrows. On a track from 17 to 217, a thumb of 50 pressed at 77
    // can move by -60 to 90, so a mouse movement of 200 leaves it at 167 to 217.
    d = std::clamp(d, TrackStart() - downThumb, TrackEnd() - length - downThumb);
    if (kind_ == sbHorizontal)
      thumbRect_ = {downThumb + d, 0, downThumb + d + length, Height()};
    else
      thumbRect_ = {0, downThumb + d, Width(), downThumb + d + length};
    SetPageRects();
    Repaint();
    // Reads thumbRect_, so it has to follow the move. position_ is written directly, which lets
    // the thumb stay at the mouse's pixel instead of jumping to the exact place of the rounded
    // position.
    const int pos = PositionFromThumb();
    if (pos != position_) position_ = pos;
  } else {
    // Outside the zone the bar goes back to where the press found it, but the press lasts: coming
    // back into the zone resumes the drag from downPoint_.
    position_ = downPosition_;
    CalcThumb();
    Repaint();
  }
  // Sent for each move, even when the position is the same, and last because the handler may free
  // the bar.
  Scroll(scTrack);
}

void TcxScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
  const TWeakComponent<TcxScrollBar> self(this);
  TCustomControl::MouseMove(Shift, X, Y);
  if (!self) return;  // freed by OnMouseMove
  if (pressedPart_ == sbpThumbnail) {
    DragThumb({X, Y});
    return;
  }
  const TcxScrollBarPart part = HitTestPart({X, Y});
  // Leaving the pressed arrow or page area only pauses the repeat, and coming back resumes it; the
  // press itself goes on.
  if (pressedPart_ != sbpNone) timer_->SetEnabled(part == pressedPart_);
  if (part != hotPart_) {
    hotPart_ = part;
    if (IsHotTrack()) Repaint();
  }
}

void TcxScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TWeakComponent<TcxScrollBar> self(this);
  CancelScroll();
  if (!self) return;
  // CancelScroll cleared hotPart_ and laid the thumb out again, so the part under the pointer is
  // looked up afresh before OnMouseUp can run.
  hotPart_ = HitTestPart({X, Y});
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TcxScrollBar::DoStartDrag(TDragObject*& DragObject) {
  // The base class starts its own drag only when StartDockDrag returns false; DoEndDragInternal
  // divides the end of a drag the same way.
  if (!StartDockDrag(this, DragObject)) TCustomControl::DoStartDrag(DragObject);
}

void TcxScrollBar::DoEndDragInternal(TObject* Target, int X, int Y) {
  if (!EndDockDrag(this, Target, X, Y)) TCustomControl::DoEndDragInternal(Target, X, Y);
}

void TcxScrollBar::CancelScroll() {
  // Several messages can end the same press, so a call with nothing pressed must do nothing and
  // send no events.
  if (pressedPart_ == sbpNone) return;
  // The scroll events may free the scroll bar.
  const TWeakComponent<TcxScrollBar> self(this);
  if (pressedPart_ == sbpThumbnail) {
    position_ = PositionFromThumb();
    Scroll(scPosition);
    if (!self) return;
  }
  timer_->SetEnabled(false);
  // Cleared before scEndScroll is sent, so that a handler that hides or disables the bar meets the
  // check at the top and does not end the press again.
  pressedPart_ = hotPart_ = sbpNone;
  Scroll(scEndScroll);
  if (!self) return;
  // A drag leaves the thumb at the mouse's pixel; this moves it to the exact place of position_.
  CalcThumb();
  Invalidate();
}

void TcxScrollBar::MouseEnter(TControl*) {
  if (IsHotTrack() || IsRepeatingPart(pressedPart_)) Repaint();
}

void TcxScrollBar::MouseLeave(TControl*) {
  // A dragged thumb stays hot when the pointer leaves the bar, since GetPartState shows a part as
  // pressed only while it is also the hot one.
  if (pressedPart_ != sbpThumbnail) hotPart_ = sbpNone;
  if (IsHotTrack() || IsRepeatingPart(pressedPart_)) Invalidate();
}

// --- Painting ---

TcxButtonState TcxScrollBar::GetPartState(TcxScrollBarPart APart) const {
  if (!Enabled()) return cxbsDisabled;
  if (APart == sbpThumbnail && !IsHotTrack()) return cxbsNormal;
  // While one part is pressed no other part lights up, and the pressed one looks pressed only with
  // the pointer over it.
  if (pressedPart_ != sbpNone) return APart == pressedPart_ && APart == hotPart_ ? cxbsPressed : cxbsNormal;
  if (APart == hotPart_ && !ComponentState().Contains(csDesigning)) return cxbsHot;
  return cxbsNormal;
}

void TcxScrollBar::Paint() {
  const TcxLookAndFeelPainterClass painter = Painter();
  const bool horizontal = kind_ == sbHorizontal;
  TcxCanvas* c = bitmapCanvas_.get();
  // Each part is cut out of the clip region once drawn, so later parts cannot paint over it.
  auto part = [&](const RECT& R, TcxScrollBarPart APart, TcxButtonState AState) {
    painter->PaintScrollBarPart(c, horizontal, R, APart, AState);
    c->ExcludeClipRect(R);
  };
  part(firstArrowRect_, sbpLineUp, GetPartState(sbpLineUp));
  part(secondArrowRect_, sbpLineDown, GetPartState(sbpLineDown));
  if (!IsRectEmpty(&pageUpRect_)) part(pageUpRect_, sbpPageUp, GetPartState(sbpPageUp));
  if (!IsRectEmpty(&pageDownRect_)) part(pageDownRect_, sbpPageDown, GetPartState(sbpPageDown));
  // Without a thumb the whole client area is painted as one page area; the arrows are already
  // clipped out, so only the space between them is filled.
  if (IsRectEmpty(&thumbRect_))
    part(RECT{0, 0, Width(), Height()}, sbpPageUp, Enabled() ? cxbsNormal : cxbsDisabled);
  else
    part(thumbRect_, sbpThumbnail, GetPartState(sbpThumbnail));
  SelectClipRgn(c->Handle(), nullptr);  // the bitmap is drawn whole next time
  BitBlt(Canvas()->Handle(), 0, 0, Width(), Height(), c->Handle(), 0, 0, SRCCOPY);
}

// --- Notifications ---

void TcxScrollBar::LookAndFeelChanged(TcxLookAndFeel*, TcxLookAndFeelValues) {
  // The minimum comes first because the layout reads it when it sizes the thumb.
  CalcMinThumbSize();
  CalcLayout();
  Invalidate();
}

void TcxScrollBar::ThemeChanged() {
  CalcMinThumbSize();
  CalcLayout();
  Invalidate();
  cxRefreshCheckerBrushes();
  if (Parent()) Parent()->Realign();
}

// Reports the background as erased: Paint covers the whole client area from the bitmap, and
// erasing first would flicker.
void TcxScrollBar::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TcxScrollBar::WMCancelMode(TMessage& Message) {
  const TWeakComponent<TcxScrollBar> self(this);
  CancelScroll();
  if (self) inherited::Dispatch(Message);
}

// Another window took the mouse: the button's release will not come here, so the drag or the
// auto-repeat ends now instead of following the mouse later with no button held.
void TcxScrollBar::WMCaptureChanged(TMessage& Message) {
  const TWeakComponent<TcxScrollBar> self(this);
  // LParam names the window that gains the capture, so a press goes on when that is the bar
  // itself. HandleAllocated() is tested first so that Handle() is asked only of an existing
  // window.
  if (!HandleAllocated() || reinterpret_cast<HWND>(Message.LParam) != Handle()) CancelScroll();
  if (self) inherited::Dispatch(Message);
}

void TcxScrollBar::CMEnabledChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  CalcLayout();
  const TWeakComponent<TcxScrollBar> self(this);
  if (!Enabled()) CancelScroll();
  if (self) Invalidate();
}

void TcxScrollBar::CMVisibleChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // A hidden bar cannot count on receiving the button's release, so the press ends here.
  if (!Visible()) CancelScroll();
}

void TcxScrollBar::CMSysColorChange(TMessage& Message) {
  cxRefreshCheckerBrushes();
  inherited::Dispatch(Message);
}

void TcxScrollBar::CMMouseEnter(TMessage& Message) {
  inherited::Dispatch(Message);
  // A null LParam stands for the bar itself, so MouseEnter is given a control either way.
  auto* control = reinterpret_cast<TControl*>(Message.LParam);
  MouseEnter(control ? control : this);
}

void TcxScrollBar::CMMouseLeave(TMessage& Message) {
  inherited::Dispatch(Message);
  auto* control = reinterpret_cast<TControl*>(Message.LParam);
  MouseLeave(control ? control : this);
}

void TcxScrollBar::CNCtlColorScrollBar(TMessage& Message) {
  cxRefreshCheckerBrushes();
  // Taking CN_BASE off the reflected message gives back the plain window message that
  // DefWindowProc knows.
  Message.Result = DefWindowProc(Handle(), Message.Msg - CN_BASE, Message.WParam, Message.LParam);
}

// The cast works because TScrollCode lists its values in the order of the Windows SB_ codes, from
// SB_LINEUP at 0 to SB_ENDSCROLL at 8; reordering the enum would break it.
void TcxScrollBar::CNScroll(TMessage& Message) { Scroll(static_cast<TScrollCode>(LOWORD(Message.WParam))); }
