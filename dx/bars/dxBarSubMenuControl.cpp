/*
 * Runs the popup window that shows a set of links as a column: it places the window beside its
 * opener, animates, scrolls and paints it, and passes keys along the chain of menus. Show stores
 * the requested point, expands container items, lays the entries out and then animates or simply
 * shows the window; later changes of font or entries place it again from that stored point. The
 * window lives on the heap and deletes itself in CloseMenu, so code that may close it must not use
 * its members afterwards. The destructor lets go of the links before it runs the close-up
 * callbacks.
 */
#include "dx/bars/dxBarSubMenuControl.h"

#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarSubItemControl.h"

#include <algorithm>

#include "dx/bars/dxBarMenuAnimation.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Controls.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/rtl/FirstFailure.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarSubMenuControl)

TRENVIK_MESSAGE_MAP(TdxBarSubMenuControl) {
  M.On(WM_KEYDOWN, &TdxBarSubMenuControl::WMKeyDown);
  M.On(WM_GETDLGCODE, &TdxBarSubMenuControl::WMGetDlgCode);
  M.On(WM_TIMER, &TdxBarSubMenuControl::WMTimer);
  M.On(WM_LBUTTONDOWN, &TdxBarSubMenuControl::WMLButtonDown);
  M.On(WM_RBUTTONDOWN, &TdxBarSubMenuControl::WMRightButton);
  M.On(WM_RBUTTONUP, &TdxBarSubMenuControl::WMRightButton);
  M.On(WM_MOUSEMOVE, &TdxBarSubMenuControl::WMMouseMove);
  M.On(WM_MOUSELEAVE, &TdxBarSubMenuControl::WMMouseLeave);
}

TdxBarSubMenuControl::TdxBarSubMenuControl(TdxBarManager* AOwner) : TCustomdxBarControl(AOwner) { SetWidth(0); }

namespace {

// Null for missing links, for links of another owner and for a popup menu without its own font, so
// callers just fall through to the next source.
TdxBarPopupMenu* PopupMenuWithOwnFont(const TdxBarItemLinks* Links) {
  auto* menu = Links ? dynamic_cast<TdxBarPopupMenu*>(Links->LinksOwner()) : nullptr;
  return menu && menu->UseOwnFont() ? menu : nullptr;
}

}  // namespace

// A chain of menus takes its font from the bar it came from, as each menu asks its parent first.
// UpdateFont follows the same order, and the two must stay in step or text is measured and drawn
// in different fonts.
HFONT TdxBarSubMenuControl::GetFontHandle() const {
  if (TCustomdxBarControl* parent = ParentBarControl()) return parent->GetFontHandle();
  if (TdxBarPopupMenu* menu = PopupMenuWithOwnFont(ItemLinks())) return menu->OwnFont()->Handle();
  return inherited::GetFontHandle();
}

void TdxBarSubMenuControl::UpdateFont() {
  if (TCustomdxBarControl* parent = ParentBarControl())
    Font()->Assign(parent->Font());
  else if (TdxBarPopupMenu* menu = PopupMenuWithOwnFont(ItemLinks()))
    Font()->Assign(menu->Font());
  else
    inherited::UpdateFont();
}

TdxBarSubMenuControl::~TdxBarSubMenuControl() {
  // Set first, because SetActive(false) below would otherwise call CloseMenu and delete the object
  // a second time.
  closing_ = true;
  animation_.reset();
  SetActive(false);
  if (HandleAllocated()) DestroyHandle();
  // Undoes the expansion made in Show while the links are still attached.
  if (ItemLinks()) CollapseContainerItems(ItemLinks(), expansions_);
  // A close-up handler may free what the menu shows (the popup menu or sub item with its links):
  // the menu lets go of the links first, so that they do not free it a second time and the base
  // destructor does not read them.
  DestroyItemControls();
  // Another window may have registered with these links meanwhile; its registration must stay.
  if (ItemLinks() && ItemLinks()->BarControl() == this) ItemLinks()->SetBarControl(nullptr);
  SetItemLinks(nullptr);
  if (OwnerCloseUp) OwnerCloseUp();
  if (CloseUpNotify) CloseUpNotify(this);
}

// A menu without an opener extent was opened at a bare point and takes the right button. A submenu
// asks its parent, so the whole chain follows its first menu; one dropped from a toolbar entry
// answers no.
bool TdxBarSubMenuControl::ActsOnRightButton() const {
  if (ownerWidth_ == 0 && ownerHeight_ == 0) return true;
  auto* parent = dynamic_cast<TdxBarSubMenuControl*>(ParentBarControl());
  return IsBarControlAlive(parent) && parent->ActsOnRightButton();
}

void TdxBarSubMenuControl::WMRightButton(TMessage& Message) {
  if (IsCustomizing() || !ActsOnRightButton()) {
    inherited::Dispatch(Message);
    return;
  }
  // The right button is replayed as the left one, so entries need no handling of their own for it.
  Message.Result = Perform(Message.Msg == WM_RBUTTONDOWN ? WM_LBUTTONDOWN : WM_LBUTTONUP,
                           Message.WParam, Message.LParam);
}

void TdxBarSubMenuControl::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // The popup has no system border, so the client area is the whole window and PaintMenu draws the
  // frame itself.
  Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  Params.ExStyle = WS_EX_TOPMOST;
  // With CS_OWNDC the device context keeps its state from one paint to the next, so clipping and
  // palette have to be put back after use. CS_DBLCLKS is needed to receive double clicks at all.
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC | CS_SAVEBITS;
  TCustomForm* form = BarManager()->ParentForm();
  Params.WndParent = parentWindow_ ? parentWindow_ : (form ? form->Handle() : nullptr);
}

// Place sets the rectangles for the current scroll position. Without it nothing is moved and the
// full size of all shown links is returned, scrolled or not, with the inset taken off again.
SIZE TdxBarSubMenuControl::LayoutLinks(bool Place) {
  const int inset = IsFlat() ? 1 : 2;
  MarkRarelyUsed();
  if (Place) return PlaceScrolledLinks(ItemColumnLeft(), inset, inset + DetachAreaHeight());
  const auto& shown = ItemLinks()->VisibleItems();
  int top = inset;
  int widest = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    TdxBarItemControl* control = shown[i]->Control();
    if (!control) continue;
    top += SpaceAbove(static_cast<int>(i), 0);
    widest = std::max(widest, control->Width());
    top += control->Height();
  }
  return SIZE{widest, top - inset};
}

void TdxBarSubMenuControl::CalcItemRects() {
  // All links are reset, not just the shown ones, so a hidden or scrolled-out entry keeps no old
  // rectangle. DrawItemControl skips empty ones.
  for (int i = 0; i < ItemLinks()->Count(); ++i) ItemLinks()->Items(i)->SetItemRect(RECT{});
  LayoutLinks(true);
  const auto& shown = ItemLinks()->VisibleItems();
  if (!shown.empty() && shown.back()->Control()) shown.back()->Control()->SetLastInBar(true);
}

SIZE TdxBarSubMenuControl::MeasureSize() {
  SIZE used = LayoutLinks(false);
  bool empty = ItemLinks()->VisibleItems().empty();
  // An empty menu still gets a visible window, 100 wide and one text size high plus the frame. The
  // expand button takes the same extra text size.
  int width = empty ? 100 : used.cx + BarSize() + (IsFlat() ? 4 : 6);
  int height = used.cy + (used.cy < 3 || HasExpandButton() ? TextSize() : 0) + (IsFlat() ? 3 : 4) +
               DetachAreaHeight();
  return SIZE{width, height};
}

// Keeps the menu in the work area without covering its opener where there is room. The extents
// name the opener's size on the side the menu hangs from; both zero mean a bare point.
RECT TdxBarSubMenuControl::CalcPosition(POINT Requested, SIZE Size, int OwnerWidth, int OwnerHeight,
                                        const RECT& Work) {
  int left = Requested.x, top = Requested.y, w = Size.cx, h = Size.cy;
  if (left + w > Work.right) {
    if (OwnerWidth) {
      // Flips only if the other side has more room. With a work area of 0 to 1000, a point at 950,
      // an opener 100 wide and a menu 200 wide, 850 beats 50 and the menu takes 650 to 850, ending
      // where the opener begins.
      if (left - OwnerWidth - Work.left > Work.right - left) left = left - OwnerWidth - w;
    } else {
      left = Work.right - w;
    }
  }
  if (left < Work.left && !OwnerWidth) left = Work.left;
  // The inner maximum keeps the upper bound from falling below the lower, which std::clamp
  // requires; a menu wider than the work area starts at its left edge.
  left = std::clamp<int>(left, Work.left, std::max<int>(Work.left, Work.right - w));
  bool flippedUp = false;
  if (top + h > Work.bottom) {
    if (OwnerHeight) {
      // With a bottom of 800, a point at 700 and an opener 20 high, there are 680 pixels above
      // against 100 below, so a menu 200 high stands from 480 to 680.
      flippedUp = top - OwnerHeight - Work.top > Work.bottom - top;
      if (flippedUp)
        top = top - OwnerHeight - h;
      else
        h = Work.bottom - top;  // shorter: the rest scrolls
    } else if (OwnerWidth || top - h < Work.top) {
      top = Work.bottom - h;
    } else {
      top -= h;  // opens upwards from the point
    }
  }
  if (top < Work.top) {
    // Flipped over its opener the menu must still end at the opener; otherwise it just moves down.
    if (flippedUp) h -= Work.top - top;
    // A flipped menu 900 high would start at -220 in that example; it is cut to 680, starts at 0
    // and still ends at the opener.
    h = std::min<int>(h, Work.bottom - Work.top);
    top = Work.top;
  }
  return RECT{left, top, left + w, top + h};
}

void TdxBarSubMenuControl::LayOutAtRequestedPoint() {
  firstVisible_ = 0;
  ApplyRecentCount();
  // The controls must exist before measuring, which reads their sizes, and the bounds must be set
  // before the final rectangles, since a window cut short scrolls.
  CreateItemControls();
  SIZE size = MeasureSize();
  RECT placed = CalcPosition(requested_, size, ownerWidth_, ownerHeight_, GetWorkAreaAt(requested_));
  SetBounds(placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top);
  CalcItemRects();
}

void TdxBarSubMenuControl::Show() {
  // The opener's OnPopup may free what shows the menu, and the menu with it.
  const TWeakComponent<TdxBarSubMenuControl> self(this);
  if (PopupNotify) PopupNotify(this);
  if (!self) return;
  // Read after the popup handler, so a position set there counts.
  requested_ = POINT{Left(), Top()};
  CreateRarelyUsedBrush();
  HandleNeeded();
  SetActive(true);
  // Done before the layout so that the added entries are measured; the result is kept for the
  // destructor to collapse.
  if (!IsCustomizing()) expansions_ = ExpandContainerItems(ItemLinks());
  LayOutAtRequestedPoint();
  PlayMenuSound(0);
  StartAnimation(requested_);
  // A running animation brings up the window itself. Showing without activation leaves the focus
  // where it was.
  if (!animation_) ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  StartExpandTimer();
}

void TdxBarSubMenuControl::StartAnimation(POINT Requested) {
  TdxBarMenuAnimations kind = BarManager()->MenuAnimations();
  if (!animate_ || kind == maNone || ItemLinks()->VisibleItems().empty() || IsCustomizing()) return;
  // A menu flipped over its opener (or opened upwards from its point) grows towards it.
  RECT placed = BoundsRect();
  // A menu asked for at 950 and placed from 650 to 850 lies wholly left of its point, so it grows
  // leftwards.
  bool growLeft = placed.right <= Requested.x;
  bool growUp = placed.bottom <= Requested.y;
  animation_ = std::make_unique<TdxBarMenuAnimation>(this, ResolveMenuAnimation(kind), growLeft, growUp);
  GetCursorPos(&cursorAtAnimationStart_);
  // Step returns false when nothing is left to animate; Show then displays the window in the
  // ordinary way.
  if (!animation_->Step()) {
    animation_.reset();
    return;
  }
  SetTimer(Handle(), TdxBarMenuAnimation::kTimerId, 1, nullptr);
}

void TdxBarSubMenuControl::FinishAnimation() {
  RECT final = animation_->FinalBounds();
  // Dropped once the final bounds are read, so that the paint below draws the real menu instead of
  // an animation frame.
  animation_.reset();
  SetWindowPos(Handle(), nullptr, final.left, final.top, final.right - final.left, final.bottom - final.top,
               SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
  InvalidateRect(Handle(), nullptr, TRUE);
  UpdateWindow(Handle());
}

bool TdxBarSubMenuControl::ShadowVisible() const { return !animation_ && inherited::ShadowVisible(); }

void TdxBarSubMenuControl::WaitForAnimation() {
  if (animation_) FinishAnimation();
}

void TdxBarSubMenuControl::WMTimer(TMessage& Message) {
  if (Message.WParam == kScrollTimerId) {
    ScrollTimerTick();
    return;
  }
  if (Message.WParam == kExpandTimerId || Message.WParam == kHotExpandButtonTimerId) {
    ExpandButtonTimer(Message.WParam);
    return;
  }
  if (Message.WParam != TdxBarMenuAnimation::kTimerId) {
    inherited::Dispatch(Message);
    return;
  }
  // A tick that arrives after the animation was cut short finds no animation and does nothing.
  if (animation_ && !animation_->Step()) FinishAnimation();
}

void TdxBarSubMenuControl::WndProc(TMessage& Message) {
  if (animation_) {
    const UINT msg = Message.Msg;
    if (msg == WM_MOUSEMOVE) {
      // The window growing under a resting cursor is no reason to stop.
      POINT cursor;
      GetCursorPos(&cursor);
      if (cursor.x == cursorAtAnimationStart_.x && cursor.y == cursorAtAnimationStart_.y) return;
    }
    // Key and mouse input ends the animation before it is handled, so that hits are tested against
    // the final window.
    if ((msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST))
      WaitForAnimation();
  }
  inherited::WndProc(Message);
}

void TdxBarSubMenuControl::PaintInto(HDC DC) {
  // Paint draws animation frames while an animation runs. The flag makes it draw the menu itself,
  // and the scope resets it even if painting throws.
  TValueScope painting(paintingImage_, true);
  PaintWindow(DC);
}

// A locked menu stays open. Otherwise the object is gone on return, and the closing flag stops the
// destructor from coming back here.
void TdxBarSubMenuControl::CloseMenu() {
  if (closing_ || Locked()) return;
  closing_ = true;
  delete this;
}

void TdxBarSubMenuControl::Close() {
  if (IsBarControlAlive(ParentBarControl())) {
    inherited::Close();
    return;
  }
  CloseMenu();
}

void TdxBarSubMenuControl::SetActive(bool Value) {
  bool wasActive = Active();
  inherited::SetActive(Value);
  // A menu that leaves the chain goes away (a click outside, a command run from it).
  if (wasActive && !Value && !closing_) CloseMenu();
}

void TdxBarSubMenuControl::FollowOpener() {
  WaitForAnimation();
  requested_ = POINT{Left(), Top()};
  UpdateFont();
  StandForItems();
}

void TdxBarSubMenuControl::FontMetricsChanged() { StandForItems(); }

void TdxBarSubMenuControl::StandForItems() {
  PlaceAtRequestedPoint();
  Invalidate();
  // The open submenu hangs from an entry that has just moved, so it is placed anew; it does the
  // same for its own submenu, down to the end of the chain.
  if (TdxBarSubItemControl* opener = TdxBarSubItemControl::OpenIn(this)) opener->KeepMenuAtOpener();
}

void TdxBarSubMenuControl::Rebuild() {
  RecreateItemControls([this] { PlaceAtRequestedPoint(); });
}

// The stored point is used, not the current corner, so the menu does not drift: one asked for at
// 950 but pushed to 800 by its width returns to 950 once it is narrow enough.
void TdxBarSubMenuControl::PlaceAtRequestedPoint() {
  // Grown or shrunk, the menu is placed again from where it was asked for.
  RECT placed = CalcPosition(requested_, MeasureSize(), ownerWidth_, ownerHeight_, GetWorkAreaAt(requested_));
  SetBounds(placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top);
  ScrollBackUp();
}

// Scrolls back while all the remaining entries still fit, so a grown window leaves no gap at its
// end. With ten entries, the fifth on top and room for eight, it moves up to the third; the next
// step brings back the down arrow and is undone.
void TdxBarSubMenuControl::ScrollBackUp() {
  const int shown = static_cast<int>(ItemLinks()->VisibleItems().size());
  firstVisible_ = std::clamp(firstVisible_, 0, std::max(0, shown - 1));
  CalcItemRects();
  while (firstVisible_ > 0 && IsRectEmpty(&downArrow_)) {
    --firstVisible_;
    CalcItemRects();
    if (!IsRectEmpty(&downArrow_)) {
      ++firstVisible_;
      CalcItemRects();
      break;
    }
  }
}

void TdxBarSubMenuControl::DrawItemControl(TdxBarItemControl* Control) {
  inherited::DrawItemControl(Control);
  RECT r = Control->ItemLink()->ItemRect();
  if (IsRectEmpty(&r)) return;
  // The brush is chosen before the control paints, because rows fill themselves with the bar's
  // item brush.
  if (Control->RarelyUsed())
    SetItemBrush(RarelyUsedBrush());
  else if (IsFlat())
    SetItemBrush(GetSysColorBrush(COLOR_WINDOW));
  HDC dc = Canvas()->Handle();
  DrawSeparator(dc, Control);
  DrawBlockStart(dc, Control);
  FillRarelyUsedMargins(dc, Control);
  {
    // Unclipped again even when the control fails: the side strip is painted after it.
    TSavedDCState state(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    Control->Paint(r, kPaintMenu);
  }
  DrawCustomizingFrame(Control);
}

void TdxBarSubMenuControl::Paint() {
  if (Locked()) return;
  if (animation_ && !paintingImage_) {
    animation_->PaintFrame(Canvas()->Handle());
    return;
  }
  try {
    PaintMenu();
  } catch (...) {
    // The strip is drawn even when an entry fails, so the window is not left half painted; the
    // failure then goes on to the caller.
    PaintSideStrip();
    throw;
  }
  PaintSideStrip();
}

void TdxBarSubMenuControl::PaintMenu() {
  CalcItemRects();
  HDC dc = Canvas()->Handle();
  HPALETTE palette = RarelyUsedPalette();
  HPALETTE previous = palette ? SelectPalette(dc, palette, FALSE) : nullptr;
  if (palette) RealizePalette(dc);
  // A scope exit, because the rethrow at the end may leave this method early with the palette
  // still selected.
  TScopeExit restorePalette([dc, palette, previous] {
    if (palette) SelectPalette(dc, previous, FALSE);
  });
  RECT client = ClientRect();
  FillRect(dc, &client, GetBackgroundBrush());
  if (IsFlat()) {
    FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  } else {
    RECT frame = client;
    DrawEdge(dc, &frame, BDR_RAISEDINNER, BF_RECT);
  }
  DrawDetachBar(dc);
  DrawExpandButton(dc);
  DrawScrollArrows(dc);
  // An entry failing to paint keeps none after it from being drawn; its failure is reported after.
  TFirstFailure failures;
  for (TdxBarItemLink* link : ItemLinks()->VisibleItems())
    if (TdxBarItemControl* control = link->Control()) failures.Run([this, control] { DrawItemControl(control); });
  failures.Rethrow();
}

void TdxBarSubMenuControl::WMGetDlgCode(TMessage& Message) { Message.Result = 7; }

// A live parent bar comes first, then the bar recorded as opener; null means that the chain ends
// here.
TCustomdxBarControl* TdxBarSubMenuControl::LevelUp() const {
  TCustomdxBarControl* up = ParentBarControl() ? ParentBarControl() : openerBarControl_.Get();
  return IsBarControlAlive(up) ? up : nullptr;
}

TCustomdxBarControl* TdxBarSubMenuControl::RootToolbar() const {
  const TCustomdxBarControl* level = this;
  while (const auto* menu = dynamic_cast<const TdxBarSubMenuControl*>(level)) {
    level = menu->LevelUp();
    if (!level) return nullptr;
  }
  // The loop ends only at a bar that is not a menu, so the cast never hands out this object. Null
  // means the chain started from a popup with no toolbar behind it.
  return const_cast<TCustomdxBarControl*>(level);
}

void TdxBarSubMenuControl::CloseOneLevel() {
  TCustomdxBarControl* up = ParentBarControl();
  if (!IsBarControlAlive(up) || !up->SelectedControl()) {
    CloseMenu();
    return;
  }
  // The opening entry closes this menu and stays selected: the keys go on at that level.
  up->SelectedControl()->ControlInactivate(true);
  // Closing through the opening entry deletes this menu, so only the local pointer is used from
  // here on. It is checked again because a close-up handler may have freed the bar.
  if (IsBarControlAlive(up) && !up->IsPopupWindow()) up->SetMenuDropped(false);
}

// From a submenu, Left closes just this level. From a menu dropped by a toolbar, it is passed on
// to a horizontal bar and acts as Escape for a vertical one.
LRESULT TdxBarSubMenuControl::StepLeft(LPARAM KeyData) {
  TCustomdxBarControl* up = LevelUp();
  if (!up || !up->SelectedControl()) return 0;
  if (up->IsPopupWindow()) {
    up->SelectedControl()->ControlInactivate(true);
    return 0;
  }
  TCustomdxBarControl* root = RootToolbar();
  if (!root) return 0;
  if (root->IsVertical()) return SendMessage(Handle(), WM_KEYDOWN, VK_ESCAPE, KeyData);
  return SendMessage(root->Handle(), WM_KEYDOWN, VK_LEFT, KeyData);
}

void TdxBarSubMenuControl::WMKeyDown(TMessage& Message) {
  auto key = static_cast<WORD>(Message.WParam);
  if (ExpandByKey(key)) return;
  TdxBarItemControl* selected = SelectedControl();
  // Asked before the dispatch, which can change the selection or open a menu.
  bool taken = selected && selected->IsEnabled() && selected->WantsKey(key);
  inherited::Dispatch(Message);
  // The dispatched key may have closed this menu, so the check comes before any member is read.
  if (!IsBarControlAlive(this) || taken) return;
  switch (static_cast<WORD>(Message.WParam)) {
    case VK_RETURN:
      if (SelectedControl()) SelectedControl()->ControlClick(false);
      break;
    case VK_ESCAPE:
      CloseOneLevel();
      break;
    case VK_LEFT:
      Message.Result = StepLeft(Message.LParam);
      break;
    case VK_RIGHT:
      // The next menu of the menu bar, when the chain came from one.
      if (TCustomdxBarControl* root = RootToolbar())
        Message.Result = SendMessage(root->Handle(), WM_KEYDOWN, VK_RIGHT, Message.LParam);
      break;
    default:
      break;
  }
}

void TdxBarSubMenuControl::KeepOpenerSelected(POINT P) {
  TCustomdxBarControl* parent = ParentBarControl();
  const RECT client = ClientRect();
  // A point outside the client area, as with a captured mouse, leaves the parent's selection
  // alone.
  if (!ownerControl_ || IsCustomizing() || !IsBarControlAlive(parent) || !PtInRect(&client, P)) return;
  parent->HotSelect(ownerControl_);
}
