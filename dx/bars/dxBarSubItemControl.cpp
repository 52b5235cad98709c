/*
 * Runs an entry that drops a menu: measures and paints it in toolbars and menu rows, and opens,
 * places and closes its menu window. Hovering inside a menu goes through one pending record shared
 * by these controls, whose timer repeats ControlActivate or ControlInactivate as an immediate
 * call; those end in OpenMenu and CloseMenu. The pointer subMenu_ is the open state. A window that
 * goes away by itself reports through OwnerCloseUp, while closing from this side removes that
 * callback first, so the item's CloseUp is not run twice. The container variant also generates its
 * entries on opening and deletes them on closing.
 */
#include "dx/bars/dxBarSubItemControl.h"

#include <algorithm>

#include "dx/bars/dxBarContainerItem.h"
#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "dx/bars/dxBarVerticalText.h"
#include "platform/classes/WeakComponent.h"
#include "platform/gdi/Controls.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Text.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarSubItemControl)
TRENVIK_IMPLEMENT_CLASS(TdxBarContainerItemControl)

namespace {

constexpr UINT kSubMenuHoverDelay = 400;

// The library's one pending hover: a control whose menu opens or closes when the timer fires.
struct TPendingSubMenu {
  // A plain pointer, so the control's destructor has to cancel the record; otherwise the timer
  // would call a freed control.
  TdxBarSubItemControl* control = nullptr;
  bool opens = false;
  UINT_PTR timer = 0;
};

TPendingSubMenu& PendingSubMenu() {
  static TPendingSubMenu pending;
  return pending;
}

void CancelPendingSubMenu() {
  TPendingSubMenu& pending = PendingSubMenu();
  if (pending.timer) KillTimer(nullptr, pending.timer);
  pending = TPendingSubMenu{};
}

void PendingSubMenuFired(HWND, UINT, UINT_PTR, DWORD) {
  // The record is copied because the cancel wipes it, and cancelled before the call because a
  // SetTimer timer keeps firing until it is killed.
  TPendingSubMenu fired = PendingSubMenu();
  CancelPendingSubMenu();
  // A tick already queued when KillTimer ran can still arrive and then finds the record empty.
  if (!fired.control) return;
  try {
    // Passing true takes the immediate branch; with false the call would only start the 400 ms
    // wait again.
    if (fired.opens)
      fired.control->ControlActivate(true);
    else
      fired.control->ControlInactivate(true);
  } catch (const Exception&) {
    // A handler failing while a menu opens or closes is no reason to stop the user's work.
  }
}

// A request still waiting is dropped without being run, so a caller that wants the earlier
// control's menu closed must do that itself, as ControlActivate does. The timer belongs to no
// window, so only the id returned by SetTimer can kill it.
void StartPendingSubMenu(TdxBarSubItemControl* Control, bool Opens) {
  CancelPendingSubMenu();
  TPendingSubMenu& pending = PendingSubMenu();
  pending.control = Control;
  pending.opens = Opens;
  pending.timer = SetTimer(nullptr, 0, kSubMenuHoverDelay, &PendingSubMenuFired);
}

}  // namespace

bool TdxBarSubItemControl::HasPendingTimer() { return PendingSubMenu().control != nullptr; }

TdxBarSubItemControl::TdxBarSubItemControl(TdxBarItemLink* ALink) : TdxBarItemControl(ALink) {}

TdxBarSubItemControl::~TdxBarSubItemControl() {
  if (PendingSubMenu().control == this) CancelPendingSubMenu();
  if (subMenu_) {
    TdxBarSubMenuControl* menu = subMenu_;
    subMenu_ = nullptr;
    // The callback captures this control and reads its item, so it must be gone before the menu's
    // destructor can run it.
    menu->OwnerCloseUp = nullptr;
    menu->CloseMenu();
  }
}

// The size across the bar's run: the height in a horizontal bar, the width in a rotated one.
int TdxBarSubItemControl::GetThickness() const {
  TCustomdxBarControl* parent = Parent();
  int textSize = parent->TextSize();
  if (InMenu()) return textSize + (IsFlat() ? 2 : 0);
  TdxBarManager* manager = BarManager();
  bool hasGlyph = HasGlyph();
  int thickness = 0;
  if (hasGlyph || !SubItem()->ShowCaption())
    thickness = parent->PaintKind() == kPaintRotated ? manager->ButtonWidth() : manager->ButtonHeight();
  // A caption never gets less than the text size. With buttons 22 high and a text size of 25, an
  // entry with glyph and caption is 25 thick and one with the glyph alone 22.
  if (thickness == 0 || (SubItem()->ShowCaption() && thickness < textSize)) thickness = textSize;
  return thickness;
}

int TdxBarSubItemControl::GetLength() const {
  TCustomdxBarControl* parent = Parent();
  TCanvas* canvas = parent->Canvas();
  int textWidth = canvas->TextWidth(StripAccelerators(GetCaption()));
  // With a caption 60 wide and a text size of 20 this gives 60 + 40 + 3 = 103, or 112 in the flat
  // look.
  if (InMenu()) return textWidth + 2 * parent->TextSize() + 3 + (IsFlat() ? 9 : 0);
  TdxBarManager* manager = BarManager();
  bool showCaption = SubItem()->ShowCaption();
  int length = showCaption ? textWidth : 0;
  if (HasGlyph() || !showCaption) {
    length += parent->PaintKind() == kPaintRotated ? manager->ButtonHeight() : manager->ButtonWidth();
    if (showCaption) length += 4;
  } else {
    auto* toolbar = dynamic_cast<TdxBarControl*>(parent);
    bool mainMenu = toolbar && toolbar->Bar()->IsMainMenu();
    // Without a glyph the caption gets an indent on both sides. The font height may be negative,
    // hence the absolute value: -11 gives 5 on each side, so a caption of 60 takes 70.
    length += 2 * (IsFlat() && mainMenu ? 8 : std::abs(canvas->Font()->Height()) / 2);
  }
  auto* toolbar = dynamic_cast<TdxBarControl*>(parent);
  // Room for the arrow, which PaintToolbar leaves out in a main menu.
  if (!(toolbar && toolbar->Bar()->IsMainMenu())) length += parent->TextSize() / 2;
  return length;
}

int TdxBarSubItemControl::GetHeight() {
  if (Parent()->PaintKind() == kPaintRotated) return GetLength();
  return GetThickness();
}

int TdxBarSubItemControl::GetWidth() {
  if (Parent()->PaintKind() == kPaintRotated) return GetThickness();
  return GetLength();
}

// TdxBarSubMenuControl::WMKeyDown asks this before it dispatches a key. An enabled entry that
// answers true keeps the key, so Right on it does not travel on to the root toolbar.
bool TdxBarSubItemControl::WantsKey(WORD Key) const {
  if (InMenu()) return Key == VK_RIGHT;
  return Key == VK_UP || Key == VK_DOWN;
}

void TdxBarSubItemControl::KeyDown(WORD) {
  // In a toolbar ControlActivate opens a menu only while the bar is dropped or customizing, so the
  // state is set before the click.
  if (!InMenu()) Parent()->SetMenuDropped(true);
  ControlClick(false);
}

// The menu shows the item's own links, not a copy, and the links point back to it until the menu's
// destructor clears that. The window deletes itself in CloseMenu, so the caller does not own the
// result.
TdxBarSubMenuControl* TdxBarSubItemControl::CreateSubMenu() {
  auto* menu = new TdxBarSubMenuControl(BarManager());
  menu->SetItemLinks(SubItem()->ItemLinks());
  SubItem()->ItemLinks()->SetBarControl(menu);
  return menu;
}

// True means that this control still exists, not that a menu is open: CreateSubMenu may decline
// with null. After false the caller must not touch its members.
bool TdxBarSubItemControl::OpenMenu() {
  if (subMenu_) return true;
  // A pending open or close for this control is settled by opening now; left running, it would act
  // on the new menu.
  if (PendingSubMenu().control == this) CancelPendingSubMenu();
  TCustomdxBarSubItem* item = SubItem();
  TCustomdxBarControl* parent = Parent();
  TdxBarItemLink* link = ItemLink();
  // A handler may free the item, with its links and this control.
  const TWeakComponent<TCustomdxBarSubItem> alive(item);
  // The handlers run before the menu is created, so links they add or remove are already right
  // when it is measured.
  item->Popup();
  if (!alive) return false;
  item->DirectClick();
  if (!alive) return false;
  // A handler may have rebuilt or closed the bar window.
  if (!IsBarControlAlive(parent) || link->Control() != this) return false;
  TdxBarSubMenuControl* menu = CreateSubMenu();
  if (!menu) return true;
  AnchorMenu(menu);
  menu->SetParentBarControl(parent);
  menu->SetOwnerControl(this);
  // Runs from the menu's destructor when the menu closes without CloseMenu of this control. The
  // pointer is cleared first so that the repaint shows a closed entry, and CloseUp comes last
  // because its handler may free the item and this control.
  menu->OwnerCloseUp = [this] {
    subMenu_ = nullptr;
    Repaint();
    SubItem()->CloseUp();
  };
  // Set before Show, whose popup handler may delete the menu: the callback then clears the
  // pointer, whereas a later assignment would store a dead window.
  subMenu_ = menu;
  if (!InMenu()) parent->SetMenuDropped(true);
  Repaint();
  menu->Show();
  return true;
}

// The extent tells CalcPosition which way the menu may flip: a width lets it jump to the opener's
// other side, a height lets it jump above. The other extent is zero.
void TdxBarSubItemControl::AnchorMenu(TdxBarSubMenuControl* Menu) {
  TCustomdxBarControl* parent = Parent();
  RECT r = ItemLink()->ItemRect();
  POINT at;
  if (InMenu()) {
    // The menu's links start 1 pixel inside a flat window and 2 inside the other, so either offset
    // puts that inner edge one pixel above the row.
    at = POINT{r.right, r.top - (IsFlat() ? 2 : 3)};
    Menu->SetOwnerExtent(r.right - r.left, 0);
  } else if (parent->IsVertical()) {
    at = POINT{r.right, r.top};
    Menu->SetOwnerExtent(r.right - r.left, 0);
  } else {
    at = POINT{r.left, r.bottom};
    Menu->SetOwnerExtent(0, r.bottom - r.top);
  }
  at = parent->ClientToScreen(at);
  // Only the point counts here; the menu works out its own size when it is laid out.
  Menu->SetBounds(at.x, at.y, 0, 0);
  if (IsFlat() && !InMenu()) {
    POINT topLeft = parent->ClientToScreen(POINT{r.left, r.top});
    Menu->SetOwnerRect(RECT{topLeft.x, topLeft.y, topLeft.x + r.right - r.left, topLeft.y + r.bottom - r.top});
  }
}

void TdxBarSubItemControl::KeepMenuAtOpener() {
  TdxBarSubMenuControl* menu = subMenu_;
  if (!menu) return;
  // The opener extents are renewed along with the point, since the menu uses both when it is
  // placed again.
  AnchorMenu(menu);
  menu->FollowOpener();
}

TdxBarSubItemControl* TdxBarSubItemControl::OpenIn(const TCustomdxBarControl* Bar) {
  if (!Bar->ItemLinks()) return nullptr;
  for (TdxBarItemLink* link : Bar->ItemLinks()->VisibleItems())
    if (auto* control = dynamic_cast<TdxBarSubItemControl*>(link->Control()); control && control->IsOpen())
      return control;
  return nullptr;
}

void TdxBarSubItemControl::CloseMenu() {
  if (PendingSubMenu().control == this) CancelPendingSubMenu();
  if (!subMenu_) return;
  TdxBarSubMenuControl* menu = subMenu_;
  subMenu_ = nullptr;
  menu->OwnerCloseUp = nullptr;
  menu->CloseMenu();
  Repaint();
  SubItem()->CloseUp();
}

void TdxBarSubItemControl::ControlActivate(bool Immediately) {
  if (!CanOpen()) return;
  if (subMenu_) {
    // The mouse came back before the delayed close ran, so the menu stays.
    if (PendingSubMenu().control == this) CancelPendingSubMenu();
    TdxBarItemControl::ControlActivate(Immediately);
    return;
  }
  TdxBarItemControl::ControlActivate(Immediately);
  if (!IsEnabled() && !SubItem()->IsDesigning()) return;
  TCustomdxBarControl* parent = Parent();
  if (!InMenu()) {
    if (parent->IsCustomizing() || parent->MenuDropped()) {
      // A negative key state means the button is down now. ControlPress uses the flag to tell the
      // press that opened the menu from a later one.
      openedByPress_ = GetKeyState(VK_LBUTTON) < 0;
      OpenMenu();
    }
    return;
  }
  if (!Immediately && !parent->IsCustomizing()) {
    // Read before the cancel, which empties the record.
    TdxBarSubItemControl* previous = PendingSubMenu().control;
    CancelPendingSubMenu();
    // The entry that opened this menu keeps its menu; any other pending one closes now.
    if (previous && previous != this && previous->subMenu_ != parent) previous->ControlInactivate(true);
    StartPendingSubMenu(this, true);
    return;
  }
  OpenMenu();
}

// Only an open menu inside another menu waits, and only while nothing else is pending. If entry A
// starts its wait and sub-entry B is then activated, B takes over the timer and closes A at once.
void TdxBarSubItemControl::ControlInactivate(bool Immediately) {
  if (!CanOpen()) return;
  TCustomdxBarControl* parent = Parent();
  bool immediate = Immediately || !InMenu();
  if (!immediate && !PendingSubMenu().control && subMenu_ && IsBarControlAlive(parent) &&
      !parent->ComponentState().Contains(csDestroying) && !parent->IsCustomizing()) {
    StartPendingSubMenu(this, false);
    return;
  }
  TdxBarItemControl::ControlInactivate(true);
  openedByPress_ = false;
  CloseMenu();
}

bool TdxBarSubItemControl::HasDoubleClickAction() const { return BarManager() && !BarManager()->IsDesigning(); }

void TdxBarSubItemControl::DoubleClick() {
  if (subMenu_ && subMenu_->HasExpandButton()) subMenu_->SetMarkState(2);
}

// On an open menu, the press that opened it is used up without effect; a later one closes the menu
// in the standard style or while customizing. On a closed one it opens the menu, and a press not
// made by mouse also selects the first selectable entry.
void TdxBarSubItemControl::ControlPress(bool ByMouse) {
  if (subMenu_) {
    bool keep = openedByPress_;
    openedByPress_ = false;
    if (keep) return;
    if (Parent()->IsCustomizing() || BarManager()->Style() == bmsStandard) {
      CloseMenu();
      if (!InMenu()) Parent()->SetMenuDropped(false);
    }
    return;
  }
  // The result of OpenMenu is tested first, because after false subMenu_ may belong to a freed
  // control.
  if (!OpenMenu() || ByMouse || !subMenu_) return;
  if (TdxBarItemLink* first = SubItem()->ItemLinks()->FirstSelectable()) subMenu_->SelectItem(first->Control());
}

// The triangle is built from one-pixel strips, each two pixels shorter than the last: size 3 gives
// strips of 5, 3 and 1. The system owns the brush, so it is not deleted.
void TdxBarSubItemControl::DrawArrow(const RECT& Area, bool Down, int Color) {
  HDC dc = Parent()->Canvas()->Handle();
  HBRUSH brush = GetSysColorBrush(Color);
  int size = std::max(Parent()->ArrowSize() - (InMenu() ? 0 : 1), 2);
  int cx = (Area.left + Area.right) / 2, cy = (Area.top + Area.bottom) / 2;
  for (int i = 0; i < size; ++i) {
    RECT line = Down ? RECT{cx - size + 1 + i, cy - size / 2 + i, cx + size - i, cy - size / 2 + i + 1}
                     : RECT{cx - size / 2 + i, cy - size + 1 + i, cx - size / 2 + i + 1, cy + size - i};
    FillRect(dc, &line, brush);
  }
}

void TdxBarSubItemControl::PaintMenuRow(const RECT& R) {
  TCustomdxBarControl* parent = Parent();
  HDC dc = parent->Canvas()->Handle();
  bool selected = DrawSelected();
  FillRect(dc, &R, selected ? parent->GetSelectedBrush() : parent->ItemBrush());
  if (IsFlat() && selected) FrameHighlight(dc, R);
  if (IsFlat() && !selected) {
    // The glyph column keeps the face colour, as the buttons' does.
    RECT column{R.left, R.top, R.left + (R.bottom - R.top) + 2, R.bottom};
    FillRect(dc, &column, parent->GetBackgroundBrush());
  }
  if (HasGlyph()) {
    // The glyph stands in the square at the row's start, raised while the row is selected.
    RECT cell{R.left, R.top, R.left + (R.bottom - R.top), R.bottom};
    // Outside the flat look the selection colour covers only the part beside the glyph.
    if (selected && !IsFlat()) FillRect(dc, &cell, parent->ItemBrush());
    DrawGlyph(cell, kPaintMenu, 0, selected);
    if (selected && !IsFlat()) DrawEdge(dc, &cell, BDR_RAISEDINNER, BF_RECT);
  }
  // In a row 20 high that starts at 0 the caption begins at 30 in the flat look, clear of the 22
  // wide glyph column, and at 23 otherwise.
  RECT text{R.left + (R.bottom - R.top) + (IsFlat() ? 10 : 3), R.top, R.right, R.bottom};
  int color = !IsEnabled() ? COLOR_GRAYTEXT : selected && !IsFlat() ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT;
  String caption = GetCaption();
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, parent->Canvas()->Font()->Handle());
  SetTextColor(dc, GetSysColor(color));
  ::DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  RECT arrow{R.right - (parent->TextSize() - parent->ArrowSize()), R.top, R.right, R.bottom};
  DrawArrow(arrow, false, color);
}

void TdxBarSubItemControl::PaintToolbar(const RECT& R, int Kind) {
  TCustomdxBarControl* parent = Parent();
  HDC dc = parent->Canvas()->Handle();
  bool selected = DrawSelected();
  bool open = IsOpen();
  bool flat = IsFlat();
  FillRect(dc, &R, open && !flat ? parent->GetDownBrush() : selected && flat ? parent->GetSelectedBrush() : parent->ItemBrush());
  if (open || selected) {
    RECT frame = R;
    if (flat)
      FrameHighlight(dc, frame);
    else
      DrawEdge(dc, &frame, open ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  }
  auto* toolbar = dynamic_cast<TdxBarControl*>(parent);
  bool mainMenu = toolbar && toolbar->Bar()->IsMainMenu();
  // For a caption without a glyph this is the right indent plus the arrow room from GetLength:
  // font height -11 and text size 20 give 5 + 10 = 15.
  int arrowArea = mainMenu ? 0 : std::abs(parent->Canvas()->Font()->Height()) / 2 + parent->TextSize() / 2;
  const bool glyph = HasGlyph();
  const int glyphLength = Kind == kPaintRotated ? BarManager()->ButtonHeight() : BarManager()->ButtonWidth();
  if (glyph) DrawGlyph(R, Kind, open && !flat ? 1 : 0, selected, open);
  if (SubItem()->ShowCaption()) {
    RECT text = R;
    // The caption follows the glyph's cell, else its indent.
    const int indent = glyph ? glyphLength : flat && mainMenu ? 8 : std::abs(parent->Canvas()->Font()->Height()) / 2;
    if (Kind == kPaintRotated) {
      text.top += indent;
      text.bottom -= arrowArea;
    } else {
      text.left += indent;
      text.right -= arrowArea;
    }
    // Caption shifts by a pixel to go with the sunken frame.
    if (open && !flat) OffsetRect(&text, 1, 1);
    String caption = GetCaption();
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, parent->Canvas()->Font()->Handle());
    SetTextColor(dc, GetSysColor(IsEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    if (Kind == kPaintRotated)
      DrawVerticalText(dc, caption, text, DT_LEFT);
    else
      ::DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  }
  if (mainMenu) return;
  RECT arrow = R;
  if (Kind == kPaintRotated)
    arrow.top = R.bottom - arrowArea;
  else
    arrow.left = R.right - arrowArea;
  DrawArrow(arrow, Kind != kPaintRotated, IsEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

void TdxBarSubItemControl::Paint(const RECT& R, int Kind) {
  if (IsRectEmpty(&R)) return;
  if (Kind == kPaintMenu)
    PaintMenuRow(R);
  else
    PaintToolbar(R, Kind);
}

// The cast is unchecked, so this control may only be made for links to container items.
TCustomdxBarContainerItem* TdxBarContainerItemControl::Container() const {
  return static_cast<TCustomdxBarContainerItem*>(Item());
}

TdxBarSubMenuControl* TdxBarContainerItemControl::CreateSubMenu() {
  // OpenMenu takes null as a success without a menu, so no entries are generated while
  // customizing.
  if (Parent()->IsCustomizing()) return nullptr;
  TCustomdxBarContainerItem* container = Container();
  TdxBarSubMenuControl* menu = TdxBarSubItemControl::CreateSubMenu();
  container->AddListItems(container->ItemLinks(), 0, ItemLink(), true);
  // This is separate from OwnerCloseUp, which the opener clears when it closes the menu itself;
  // the generated entries are therefore removed on that path too.
  menu->CloseUpNotify = [container](TdxBarSubMenuControl*) {
    container->DeleteListItems(container->ItemLinks(), 0);
    container->SetNeedsClear(true);
  };
  return menu;
}
