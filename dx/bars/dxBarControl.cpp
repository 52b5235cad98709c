#include "dx/bars/dxBarControl.h"

#include "dx/bars/dxBarQuickCustomizing.h"

#include <algorithm>
#include <vector>

#include "dx/bars/dxBarHint.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarQuickCustomizing.h"
#include "dx/bars/dxBarVerticalText.h"
#include "dx/bars/dxBarWinControl.h"
#include "platform/classes/BasicAction.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TCustomdxBarControl)

TRENVIK_MESSAGE_MAP(TCustomdxBarControl) {
  M.On(WM_MOUSEMOVE, &TCustomdxBarControl::WMMouseMove);
  M.On(WM_LBUTTONDOWN, &TCustomdxBarControl::WMLButtonDown);
  M.On(WM_LBUTTONUP, &TCustomdxBarControl::WMLButtonUp);
  M.On(WM_RBUTTONDOWN, &TCustomdxBarControl::WMRButtonDown);
  M.On(WM_MOUSELEAVE, &TCustomdxBarControl::WMMouseLeave);
  M.On(WM_MOUSEACTIVATE, &TCustomdxBarControl::WMMouseActivate);
  M.On(WM_CAPTURECHANGED, &TCustomdxBarControl::WMCaptureChanged);
  M.On(WM_CANCELMODE, &TCustomdxBarControl::WMCancelMode);
  M.On(WM_ERASEBKGND, &TCustomdxBarControl::WMEraseBkgnd);
  M.On(WM_KEYDOWN, &TCustomdxBarControl::WMKeyDown);
  M.On(WM_COMMAND, &TCustomdxBarControl::WMCommand);
  M.On(WM_DXBAR_REBUILD, &TCustomdxBarControl::WMRebuild);
  M.On(WM_SETFOCUS, &TCustomdxBarControl::WMSetFocus);
  M.On(WM_WINDOWPOSCHANGED, &TCustomdxBarControl::WMWindowPosChanged);
  M.On(CM_FONTCHANGED, &TCustomdxBarControl::CMFontChanged);
}

TCustomdxBarControl::TCustomdxBarControl(TdxBarManager* AOwner) : TCustomControl(AOwner), manager_(AOwner) {
  AddBarControl(this);
  TControlStyle style = ControlStyle();
  style.Exclude(csCaptureMouse);
  SetControlStyle(style);
  SetColor(clBtnFace);
  SetVisible(false);
  SetBounds(100, 100, 50, 30);
  shadow_ = std::make_unique<TdxBarShadow>(this);
}

TCustomdxBarControl::~TCustomdxBarControl() {
  if (manager_) manager_->ItemLinkDragLoses(nullptr, this);
  shadow_.reset();
  SetActive(false);
  RemoveBarControl(this);
  DestroyItemControls();
  if (itemLinks_ && itemLinks_->BarControl() == this) itemLinks_->SetBarControl(nullptr);
}

HBRUSH TCustomdxBarControl::GetBackgroundBrush() const {
  return IsFlat() ? manager_->FlatBackgroundBrush() : GetSysColorBrush(COLOR_BTNFACE);
}

HBRUSH TCustomdxBarControl::GetDownPatternBrush() const {
  return IsFlat() ? manager_->FlatDownBrush() : CheckerBrush();
}

HBRUSH TCustomdxBarControl::GetDownBrush() const {
  return IsFlat() ? manager_->FlatSelectedBrush() : GetSysColorBrush(COLOR_BTNFACE);
}

HBRUSH TCustomdxBarControl::GetSelectedBrush() const {
  return IsFlat() ? manager_->FlatHighlightBrush() : GetSysColorBrush(COLOR_HIGHLIGHT);
}

TdxBarItemControl* TCustomdxBarControl::FindControlAt(POINT P) const {
  if (!itemLinks_ || (IsCustomizing() && !AllowsCustomizing())) return nullptr;
  for (TdxBarItemLink* link : itemLinks_->VisibleItems()) {
    const RECT& r = link->ItemRect();
    if (link->Control() && PtInRect(&r, P)) return link->Control();
  }
  return nullptr;
}

void TCustomdxBarControl::CreateItemControls() {
  if (!itemLinks_) return;
  for (TdxBarItemLink* link : itemLinks_->VisibleItems()) link->CreateControl();
}

void TCustomdxBarControl::DestroyItemControls() {
  if (!itemLinks_) return;
  TValueScope lock(locked_, true);
  if (manager_) manager_->ItemLinkDragLosesControlsOf(this);
  for (int i = 0; i < itemLinks_->Count(); ++i) itemLinks_->Items(i)->DestroyControl();
  selectedControl_ = nullptr;
  ForgetPressedControl(pressedControl_);
}

void TCustomdxBarControl::ForgetPressedControl(const TdxBarItemControl* Control) {
  if (!Control || Control != pressedControl_) return;
  pressedControl_ = nullptr;
  pressLost_ = true;
}

namespace {

// Gives the rebuilt control of Link the edit window its old control was typed in.
void ResumeEditing(TCustomdxBarControl* Bar, TdxBarItemLink* Link, const TdxBarWinControl::TEditing& Editing) {
  auto* control = Link && Bar->ShowsControl(Link->Control()) ? dynamic_cast<TdxBarWinControl*>(Link->Control()) : nullptr;
  if (!control) {
    DestroyWindow(Editing.edit);
    if (IsWindowVisible(Editing.previousFocus)) ::SetFocus(Editing.previousFocus);
    return;
  }
  Bar->SetSelectedControl(control);
  control->TakeEditing(Editing);
}

}  // namespace

void TCustomdxBarControl::RecreateItemControls(const std::function<void()>& Place) {
  if (Locked() || !HandleAllocated()) return;
  TdxBarItemControl* picked = IsCustomizing() ? manager_->SelectedItem() : nullptr;
  TdxBarItemLink* pickedLink = picked && picked->Parent() == this ? picked->ItemLink() : nullptr;
  // A field the user is typing in keeps its window (text, caret, focus) across the rebuild; one
  // the change hides ends its typing as it always does.
  auto* typing = dynamic_cast<TdxBarWinControl*>(selectedControl_);
  TdxBarItemLink* typingLink = typing ? typing->ItemLink() : nullptr;
  if (typingLink && (!itemLinks_ || !std::ranges::count(itemLinks_->VisibleItems(), typingLink))) typing = nullptr;
  std::optional<TdxBarWinControl::TEditing> editing = typing ? typing->ReleaseEditing() : std::nullopt;
  // Destroying the controls makes the manager forget the picked one (without a selection change
  // that would close the sub-menu editor's menu).
  DestroyItemControls();
  CreateItemControls();
  Place();
  Invalidate();
  // The edit window is the bar's child: a bar freed meanwhile took it along.
  if (editing && IsBarControlAlive(this)) ResumeEditing(this, typingLink, *editing);
  if (pickedLink && pickedLink->Control() && IsBarControlAlive(this)) {
    manager_->SetSelectedItem(pickedLink->Control());
    HotSelect(pickedLink->Control());
  }
}

void TCustomdxBarControl::UpdateFont() { Font()->Assign(manager_->Font()); }

void TCustomdxBarControl::CMFontChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // The window being made measures once its font is in place.
  if (creatingFont_ || !HandleAllocated()) return;
  CalcMetrics();
  FontMetricsChanged();
}

void TCustomdxBarControl::CalcMetrics() {
  Canvas()->Font()->Assign(Font());
  if (PaintKind() == kPaintRotated) Canvas()->Font()->SetHandle(CreateTurnedFont(Canvas()->Font()->Handle()));
  textSize_ = Canvas()->TextHeight(u"0") + 6;
  arrowSize_ = std::max(4, textSize_ / 5);
  HDC dc = GetDC(nullptr);
  TScopeExit release([dc] { ReleaseDC(nullptr, dc); });
  HGDIOBJ old = SelectObject(dc, GetFontHandle());
  SIZE zero{};
  GetTextExtentPoint32(dc, u"0", 1, &zero);
  SelectObject(dc, old);
  editHeight_ = zero.cy + 6 + (IsFlat() ? 1 : 0);
  comboButtonWidth_ = 2 * zero.cx - 1;
}

void TCustomdxBarControl::CreateWnd() {
  inherited::CreateWnd();
  CreateItemControls();
  {
    TValueScope creating(creatingFont_, true);
    UpdateFont();
  }
  CalcMetrics();
}

void TCustomdxBarControl::DestroyWnd() {
  DestroyItemControls();
  inherited::DestroyWnd();
}

void TCustomdxBarControl::InvalidateItem(TdxBarItemControl* Control) {
  if (!HandleAllocated() || !Control || !Control->ItemLink()) return;
  RECT r = Control->ItemLink()->ItemRect();
  InvalidateRect(Handle(), &r, FALSE);
}

void TCustomdxBarControl::DrawItemControl(TdxBarItemControl*) { itemBrush_ = GetBackgroundBrush(); }

void TCustomdxBarControl::RepaintSelection(TdxBarItemControl* OldSelected) {
  if (locked_) return;
  if (OldSelected && OldSelected->Item() && !OldSelected->Item()->IsDestroying()) OldSelected->Repaint();
  if (selectedControl_) selectedControl_->Repaint();
}

void TCustomdxBarControl::SetActive(bool Value) {
  UpdateBarHint(manager_, false);
  if (active_ == Value) return;
  if (Value) {
    const bool newChain = !ActiveBarControl();
    prevActiveBarControl_ = ActiveBarControl();
    SetActiveBarControl(this);
    // A chain opened while customizing lists whole menus: rarely used entries are customized too.
    if (newChain) SetMenusExpanded(IsCustomizing());
    active_ = true;
    if (!IsCustomizing()) UpdateActions();
    return;
  }
  menuDropped_ = false;
  if (IsCustomizing())
    selectedControl_ = nullptr;
  else
    SelectItem(nullptr);
  active_ = false;
  if (ActiveBarControl() == this) {
    SetActiveBarControl(prevActiveBarControl_);
    TCustomdxBarControl* previous = ActiveBarControl();
    if (!IsBarControlAlive(previous) || !previous->Active()) SetActiveBarControl(nullptr);
  }
  prevActiveBarControl_ = nullptr;
}

void TCustomdxBarControl::UpdateActions() {
  if (!itemLinks_) return;
  // An update handler may free items (and with them links) or the window itself.
  std::vector<TWeakComponent<TdxBarItem>> items;
  for (int i = 0; i < itemLinks_->Count(); ++i)
    if (TdxBarItem* item = itemLinks_->Items(i)->Item()) items.emplace_back(item);
  for (const TWeakComponent<TdxBarItem>& item : items) {
    if (!IsBarControlAlive(this)) return;
    if (item && item->Action()) item->Action()->Update();
  }
}

void TCustomdxBarControl::Close() {
  // A menu leaving the chain frees itself: its parent is taken first.
  TCustomdxBarControl* parent = parentBarControl_;
  SetActive(false);
  if (IsBarControlAlive(parent)) parent->Close();
}

void TCustomdxBarControl::SetSelectedControl(TdxBarItemControl* Control) {
  if (selectedControl_ == Control) return;
  if (TdxBarQuickControl* quick = OpenQuickControl(); Control && quick && quick != this && !quick->Active())
    quick->ScheduleClose(this);
  TdxBarItemControl* old = selectedControl_;
  selectedControl_ = Control;
  RepaintSelection(old);
  GetCursorPos(&lastMousePos_);
  // Toolbars show the hint of the item under the mouse; menus show none.
  if (!IsPopupWindow()) UpdateBarHint(manager_, true);
  DoHint();
}

// The long hint of the selection, for the application's hint (a status bar): the framework takes it
// from the window under the mouse, and a popup menu of the program's own, which the mouse need not
// be over, hands it on at once.
void TCustomdxBarControl::DoHint() {
  TdxBarItemControl* selected = selectedControl_;
  const bool shown = selected && (selected->IsEnabled() || manager_->ShowHintForDisabledItems());
  const String text = shown ? GetLongHint(selected->GetHint()) : String();
  SetHint(text);
  TCustomdxBarControl* root = this;
  while (IsBarControlAlive(root->parentBarControl_) && !root->ComponentState().Contains(csDestroying))
    root = root->parentBarControl_;
  auto* popup = root->itemLinks_ ? dynamic_cast<TdxBarPopupMenu*>(root->itemLinks_->GetOwner()) : nullptr;
  if (popup && !popup->NonModal() && Application) Application->SetHint(text);
}

bool TCustomdxBarControl::ShowsControl(const TdxBarItemControl* Control) const {
  if (!itemLinks_) return false;
  for (int i = 0; i < itemLinks_->Count(); ++i)
    if (itemLinks_->Items(i)->Control() == Control) return true;
  return false;
}

void TCustomdxBarControl::SelectItem(TdxBarItemControl* Control) {
  if (selectedControl_ == Control) return;
  if (selectedControl_ && selectedControl_->Active()) selectedControl_->ControlInactivate(true);
  if (!IsBarControlAlive(this)) return;
  // A sub item freed by its OnCloseUp while the old selection closed remade the controls.
  if (Control && !ShowsControl(Control)) return;
  if (Control) Control->SetHotSelected(false);
  SetSelectedControl(Control);
}

void TCustomdxBarControl::HotSelect(TdxBarItemControl* Control) {
  if (!HandleAllocated() || selectedControl_ == Control) return;
  if (selectedControl_ && selectedControl_->InnerEditActive()) return;
  if (selectedControl_ && selectedControl_->Active()) selectedControl_->ControlInactivate(false);
  // An edit's OnExit may have freed its item, and the bar made its controls again.
  if (!IsBarControlAlive(this) || (Control && !ShowsControl(Control))) return;
  if (Control) Control->SetHotSelected(true);
  SetSelectedControl(Control);
  if (IsBarControlAlive(this) && selectedControl_) selectedControl_->ControlActivate(false);
}

bool TCustomdxBarControl::IgnoresMouseMove(POINT ScreenPoint) const {
  return IsCustomizing() || (ScreenPoint.x == lastMousePos_.x && ScreenPoint.y == lastMousePos_.y);
}

void TCustomdxBarControl::WMMouseMove(TMessage& Message) {
  if (locked_) return;
  POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  if (dragArmed_) {
    CustomizingMouseMove(p);
    return;
  }
  TdxBarItemControl* under = FindControlAt(p);
  if (pressedControl_) {
    bool inside = under == pressedControl_;
    if (inside != pressedInside_) {
      pressedInside_ = inside;
      pressedControl_->Repaint();
    }
  }
  RECT client = ClientRect();
  if (!PtInRect(&client, p)) return;
  POINT screen = p;
  ::ClientToScreen(Handle(), &screen);
  if (IgnoresMouseMove(screen)) return;
  lastMousePos_ = screen;
  // The text cursor over a field's edit area, unless another field is being typed in.
  const bool typing = selectedControl_ && selectedControl_->InnerEditActive();
  if (!ActiveBarControl() || ActiveBarControl() == this) {
    bool overEdit = false;
    if (auto* field = dynamic_cast<TdxBarWinControl*>(under); field && field->IsEnabled() && (!typing || field == selectedControl_)) {
      const RECT& edit = field->EditRect();
      overEdit = PtInRect(&edit, p);
    }
    // Only the text cursor is this step's: a descendant's own (a menu's drag bar) is left alone.
    if (overEdit)
      SetCursor(crIBeam);
    else if (Cursor() == crIBeam)
      SetCursor(crDefault);
  }
  // The field being typed in keeps the selection and the keys.
  if (typing) return;
  StartMouseLeaveTracking(Handle());
  if (under && !under->CanHotTrack()) under = nullptr;
  if ((!under && active_) || pressedControl_) return;
  HotSelect(under);
}

void TCustomdxBarControl::PressControl(TdxBarItemControl* Control) { SelectItem(Control); }

void TCustomdxBarControl::WMLButtonDown(TMessage& Message) {
  if (skipNextClick_) return;
  pressCutShort_ = false;
  POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  if (IsCustomizing()) {
    CustomizingLButtonDown(p);
    return;
  }
  if (!itemLinks_ || itemLinks_->VisibleItems().empty()) return;
  TdxBarItemControl* control = FindControlAt(p);
  if (!control || !control->IsEnabled()) {
    PressControl(nullptr);
    return;
  }
  PressControl(control);
  if (!IsBarControlAlive(this) || selectedControl_ != control) return;
  // The press may run a handler that frees the item, with its links and their controls.
  const TWeakComponent<TdxBarItem> item(control->Item());
  control->ControlPress(true);
  if (!IsBarControlAlive(this) || !item || !control->ItemLink() || control->ItemLink()->Control() != control) return;
  if (control->CaptureOnPress()) {
    pressedControl_ = control;
    pressLost_ = false;
    pressedInside_ = true;
    SetCapture(Handle());
    control->Repaint();
  }
}

void TCustomdxBarControl::WMLButtonUp(TMessage& Message) {
  if (skipNextClick_) {
    skipNextClick_ = false;
    return;
  }
  if (dragArmed_) {
    dragArmed_ = false;
    ReleaseCapture();
    return;
  }
  if (pressCutShort_) {
    pressCutShort_ = false;
    return;
  }
  bool wasPressed = pressedControl_ != nullptr || pressLost_;
  if (wasPressed) ReleaseCapture();
  POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  RECT client = ClientRect();
  // A command that leaves the menus open (a check entry of a list of options) keeps them open.
  bool keepOpen = false;
  if (active_ && PtInRect(&client, p)) {
    TdxBarItemControl* control = FindControlAt(p);
    if (control && control->CanClickItem()) {
      if (control->IsEnabled() && control == selectedControl_) {
        keepOpen = !control->ClosesMenusOnClick();
        control->Click(true);
      } else if (!control->IsEnabled() && control != selectedControl_) {
        Close();
      }
    }
  }
  if (wasPressed && !keepOpen && IsBarControlAlive(this)) Close();
}

void TCustomdxBarControl::WMMouseLeave(TMessage&) {
  // Coming back is a move, even to the very point the mouse left from.
  lastMousePos_ = POINT{-1, -1};
  // An active window, and a button whose drop-down is open, keep their selection.
  if (IsCustomizing() || active_ || (selectedControl_ && selectedControl_->KeepsSelection())) return;
  HotSelect(nullptr);
}

void TCustomdxBarControl::WMMouseActivate(TMessage& Message) { Message.Result = MA_NOACTIVATE; }

void TCustomdxBarControl::WMCaptureChanged(TMessage& Message) {
  const HWND taker = reinterpret_cast<HWND>(Message.LParam);
  if (pressedControl_ && taker && taker != Handle()) pressCutShort_ = true;
  inherited::Dispatch(Message);
  if (dragArmed_) {
    dragArmed_ = false;
    manager_->SetDragged(nullptr, nullptr);
  }
  pressedControl_ = nullptr;
  pressLost_ = false;
}

void TCustomdxBarControl::WMCancelMode(TMessage& Message) {
  if (pressedControl_) {
    pressCutShort_ = true;
    TdxBarItemControl* pressed = pressedControl_;
    if (GetCapture() == Handle()) ReleaseCapture();
    if (IsBarControlAlive(this) && pressed == selectedControl_) pressed->Repaint();
  }
  inherited::Dispatch(Message);
}

void TCustomdxBarControl::WMEraseBkgnd(TMessage& Message) {
  if (!itemLinks_ || itemLinks_->VisibleItems().empty()) {
    RECT r = ClientRect();
    FillRect(reinterpret_cast<HDC>(Message.WParam), &r, GetBackgroundBrush());
  }
  Message.Result = 1;
}

void TCustomdxBarControl::WMSetFocus(TMessage&) {
  // An edit item taking the keys activates the bar window on its way (a menu is a window of its
  // own): the focus is the edit's next.
  if (dynamic_cast<TdxBarWinControl*>(selectedControl_)) return;
  // A bar window never keeps the focus otherwise: it goes back to the owner form.
  TCustomForm* form = manager_->ParentForm();
  if (form && form->HandleAllocated() && IsWindowVisible(form->Handle())) ::SetFocus(form->Handle());
}

void TCustomdxBarControl::WMRebuild(TMessage&) { Rebuild(); }

bool TCustomdxBarControl::IsOwnerAdjacent() const {
  if (IsRectEmpty(&ownerRect_) || !const_cast<TCustomdxBarControl*>(this)->HandleAllocated()) return false;
  RECT w;
  GetWindowRect(const_cast<TCustomdxBarControl*>(this)->Handle(), &w);
  const RECT& o = ownerRect_;
  bool overlapX = o.left < w.right && w.left < o.right;
  bool overlapY = o.top < w.bottom && w.top < o.bottom;
  return ((o.bottom == w.top || o.top == w.bottom) && overlapX) || ((o.right == w.left || o.left == w.right) && overlapY);
}

bool TCustomdxBarControl::ShadowVisible() const {
  auto* self = const_cast<TCustomdxBarControl*>(this);
  return IsFlat() && dockingStyle_ == dsNone && self->HandleAllocated() && IsWindowVisible(self->Handle());
}

void TCustomdxBarControl::UpdateShadow() {
  if (!shadow_ || !HandleAllocated()) return;
  RECT bounds;
  GetWindowRect(Handle(), &bounds);
  shadow_->SetRects(IsOwnerAdjacent() ? ownerRect_ : RECT{}, bounds);
  shadow_->SetVisible(ShadowVisible());
}

void TCustomdxBarControl::WMWindowPosChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // Parts are rebuilt only for a move or a size; showing or hiding only shows or hides them.
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
  if (!shadow_) return;
  if (!(pos->flags & SWP_NOMOVE) || !(pos->flags & SWP_NOSIZE))
    UpdateShadow();
  else
    shadow_->SetVisible(ShadowVisible());
}

void TCustomdxBarControl::TurnArrowKey(WORD& Key) const {
  if (!IsVertical()) return;
  static constexpr WORD kFrom[] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};
  static constexpr WORD kTo[] = {VK_UP, VK_LEFT, VK_DOWN, VK_RIGHT};
  for (int i = 0; i < 4; ++i)
    if (Key == kFrom[i]) {
      Key = kTo[i];
      return;
    }
}

bool TCustomdxBarControl::NavigationKey(WORD& Key, TShiftState Shift) {
  bool menu = IsPopupWindow();
  int direction = 0;
  switch (Key) {
    case VK_LEFT:
      direction = menu ? 0 : -1;
      break;
    case VK_RIGHT:
      direction = menu ? 0 : 1;
      break;
    case VK_UP:
      direction = menu ? -1 : 0;
      break;
    case VK_DOWN:
      direction = menu ? 1 : 0;
      break;
    case VK_TAB:
      direction = Shift.Contains(ssShift) ? -1 : 1;
      break;
    case VK_HOME:
    case VK_END: {
      TdxBarItemLink* target = Key == VK_HOME ? itemLinks_->FirstSelectable() : itemLinks_->LastSelectable();
      if (target) SelectItem(target->Control());
      return true;
    }
    case VK_F10:
    case VK_MENU:
      if (Key == VK_F10 && !manager_->UseF10ForMenu()) return false;
      Key = 0;
      Close();
      return true;
    default:
      return false;
  }
  if (direction == 0) return false;
  TdxBarItemLink* current = selectedControl_ ? selectedControl_->ItemLink() : nullptr;
  TdxBarItemLink* target = !current             ? itemLinks_->FirstSelectable()
                           : direction < 0      ? itemLinks_->PrevSelectable(current)
                                                : itemLinks_->NextSelectable(current);
  if (!target) return true;
  TdxBarItemControl* control = target->Control();
  SelectItem(control);
  // Tab moves the editing on: an edit reached by it takes the keys that follow.
  if (Key == VK_TAB && IsBarControlAlive(this) && selectedControl_ == control &&
      dynamic_cast<TdxBarWinControl*>(control))
    control->ControlClick(false);
  return true;
}

void TCustomdxBarControl::AcceleratorKey(WORD Key, TShiftState Shift) {
  auto character = static_cast<Char>(MapVirtualKey(Key, MAPVK_VK_TO_CHAR));
  // The key's letter in the active layout: a Cyrillic one types an accelerator as a Latin one does.
  const String typed(1, character);
  bool letter = character != 0 && AnsiLowerCase(typed) != AnsiUpperCase(typed);
  bool digit = character >= u'0' && character <= u'9';
  if (!letter && !digit) return;
  TdxBarItemLink* start = selectedControl_ ? selectedControl_->ItemLink() : nullptr;
  TdxBarItemLink* match = itemLinks_->FindAccelerated(Key, Shift, start);
  if (!match || !match->Item()->Enabled()) return;
  TdxBarItemLink* next = itemLinks_->FindAccelerated(Key, Shift, match);
  bool unique = !next || next == match;
  if (!match->Control()) return;
  RevealAcceleratedLink(match, unique);
  // Showing it may have made the controls again (or freed the window).
  if (!IsBarControlAlive(this) || !match->Control() || !ShowsControl(match->Control())) return;
  SelectItem(match->Control());
  if (unique && IsBarControlAlive(this)) SendMessage(Handle(), WM_KEYDOWN, VK_RETURN, 0);
}

void TCustomdxBarControl::WMKeyDown(TMessage& Message) {
  if (!ActiveBarControl() || !itemLinks_) return;
  WORD key = static_cast<WORD>(Message.WParam);
  TShiftState shift = KeyDataToShiftState(Message.LParam);
  // Turned before the selected control sees it: in a vertical toolbar Right opens a sub item as
  // Down does in a horizontal one, and Up and Down move along the bar.
  TurnArrowKey(key);
  Message.WParam = key;
  if (selectedControl_ && selectedControl_->IsEnabled() && selectedControl_->WantsKey(key)) {
    selectedControl_->KeyDown(key);
    return;
  }
  if (NavigationKey(key, shift)) {
    Message.WParam = key;
    return;
  }
  Message.WParam = key;
  AcceleratorKey(key, shift);
}

void TCustomdxBarControl::WMCommand(TMessage& Message) {
  auto child = reinterpret_cast<HWND>(Message.LParam);
  if (!itemLinks_ || !child) return inherited::Dispatch(Message);
  for (TdxBarItemLink* link : itemLinks_->VisibleItems())
    if (link->Control() && link->Control()->OwnsWindow(child)) {
      link->Control()->ChildNotify(HIWORD(Message.WParam));
      return;
    }
  inherited::Dispatch(Message);
}
