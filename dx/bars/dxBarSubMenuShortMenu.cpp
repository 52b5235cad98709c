// Short menus: the links used most, an expand button for the rest.
#include <algorithm>

#include "dx/bars/dxBarHint.h"
#include "dx/bars/dxBarStrs.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "platform/gdi/Controls.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Text.h"
#include "platform/win/Windows.h"

// The button exists while the links in view are fewer than those that could be, so a menu whose
// links are all in view has none.
bool TdxBarSubMenuControl::HasExpandButton() const {
  return BarManager()->ShowsRecentItemsFirst() &&
         ItemLinks()->VisibleItems().size() < ItemLinks()->CanVisibleItems().size();
}

int TdxBarSubMenuControl::ExpandButtonHeight() const {
  SIZE zero{};
  HDC dc = const_cast<TdxBarSubMenuControl*>(this)->Canvas()->Handle();
  GetTextExtentPoint32(dc, u"0", 1, &zero);
  // Outside the flat look the raised edge takes a row above and below, which the chevrons cannot
  // use.
  const int frame = IsFlat() ? 0 : 2;
  const int height = zero.cy - (IsFlat() ? 2 : 0) + 1;
  // The chevrons need an even size to be drawn symmetrically.
  const int chevron = (height - 4 - frame) / 2;
  return chevron % 2 ? 2 * chevron + 4 : height;
}

RECT TdxBarSubMenuControl::ExpandButtonRect() const {
  // An empty rectangle contains no point, so the mouse handlers need no separate test for a
  // missing button.
  if (!HasExpandButton()) return RECT{};
  const int inset = IsFlat() ? 1 : 2;
  const int width = Width(), bottom = Height() - inset;
  return RECT{ItemColumnLeft(), bottom - ExpandButtonHeight(), width - inset, bottom};
}

void TdxBarSubMenuControl::ApplyRecentCount() {
  bool showsAll = !BarManager()->ShowsRecentItemsFirst() || MenusExpanded();
  // A count of -1 stands for no limit, used when short menus are off or the menus are already
  // expanded.
  ItemLinks()->SetRecentItemCount(showsAll ? -1 : ItemLinks()->CalcRecentItemCount());
}

void TdxBarSubMenuControl::Expand() {
  if (!HasExpandButton()) return;
  // A running animation is waited for and pending timers are dropped before the menu changes size,
  // so neither acts on the layout being replaced.
  WaitForAnimation();
  StopExpandTimer();
  SetMenusExpanded(true);
  markState_ = 0;
  UpdateBarHint(BarManager(), false);
  // The link is remembered instead of its control, because DestroyItemControls removes the
  // control. The new one is reached through the link, which may have none.
  TdxBarItemLink* selected = SelectedControl() ? SelectedControl()->ItemLink() : nullptr;
  SelectItem(nullptr);
  DestroyItemControls();
  LayOutAtRequestedPoint();
  if (selected && selected->Control()) SelectItem(selected->Control());
  Invalidate();
  // The whole menu opens again as a new one would.
  animate_ = true;
  StartAnimation(requested_);
  UpdateShadow();
}

// Expands the menu when an accelerator matches a link it does not show. A single match whose click
// closes the menus gains nothing from that and is left alone.
void TdxBarSubMenuControl::RevealAcceleratedLink(TdxBarItemLink* Link, bool Unique) {
  if (BarManager()->Style() == bmsStandard || !HasExpandButton()) return;
  const auto& shown = ItemLinks()->VisibleItems();
  if (std::find(shown.begin(), shown.end(), Link) != shown.end()) return;
  if (Unique && Link->Control() && Link->Control()->ClosesMenusOnClick()) return;
  SetMarkState(2);
}

bool TdxBarSubMenuControl::ExpandByKey(WORD Key) {
  if (!HasExpandButton()) return false;
  // GetKeyState sets the high bit of a held key, which makes the value negative.
  auto held = [](int vk) { return GetKeyState(vk) < 0; };
  bool ctrl = held(VK_CONTROL), shift = held(VK_SHIFT), alt = held(VK_MENU);
  if (Key == VK_DOWN && ctrl && !shift && !alt) {
    Expand();
    return true;
  }
  const auto& shown = ItemLinks()->VisibleItems();
  // Without the test for a selection, a last link that has no control would equal a menu with
  // nothing selected, both being null.
  bool onLast = !shown.empty() && SelectedControl() && SelectedControl() == shown.back()->Control();
  // The key goes on to move into the entries that came in.
  if ((Key == VK_DOWN || Key == VK_TAB) && !ctrl && !shift && !alt && onLast) Expand();
  return false;
}

// State 0 is the cold button and 1 the lit one. State 2 is a request to expand, and Expand sets 0
// again once it goes ahead.
void TdxBarSubMenuControl::SetMarkState(int State) {
  if (IsCustomizing() || !BarManager()->ShowsRecentItemsFirst()) return;
  // An entry's edit being typed into keeps the button cold.
  if (State == 1 && SelectedControl() && SelectedControl()->InnerEditActive()) State = 0;
  if (State == markState_) return;
  markState_ = State;
  if (State == 2) {
    Expand();
    return;
  }
  RECT button = ExpandButtonRect();
  if (HandleAllocated()) InvalidateRect(Handle(), &button, FALSE);
  if (BarManager()->ShowFullMenusAfterDelay()) {
    StopExpandTimer();
    POINT cursor{};
    GetCursorPos(&cursor);
    cursor = ScreenToClient(cursor);
    // ExpandButtonTimer also lights the button while the mouse is elsewhere. The short wait starts
    // just when the cursor really rests on it.
    if (State == 1 && PtInRect(&button, cursor))
      SetTimer(Handle(), kExpandTimerId, kExpandButtonRestDelay, nullptr);
  } else if (State == 1) {
    UpdateBarHint(BarManager(), true, LoadResString(dxSBAR_EXPAND));
  } else {
    UpdateBarHint(BarManager(), false);
  }
}

void TdxBarSubMenuControl::SetSelectedControl(TdxBarItemControl* Control) {
  // Each change of selection starts the wait anew, so the button lights after the selection has
  // stayed put for the whole delay. A button already lit is not disturbed.
  if (markState_ == 0 && HandleAllocated() && ItemLinks()) {
    StopExpandTimer();
    if (Active() && !MenusExpanded() && HasExpandButton() && BarManager()->ShowFullMenusAfterDelay())
      SetTimer(Handle(), kHotExpandButtonTimerId, kShowFullMenusDelay, nullptr);
  }
  inherited::SetSelectedControl(Control);
}

void TdxBarSubMenuControl::ExpandButtonTimer(UINT_PTR Id) {
  // Windows timers repeat until killed. Killing it first makes each wait fire once.
  KillTimer(Handle(), Id);
  if (Id == kExpandTimerId) {
    Expand();
    return;
  }
  // Not while a cascaded menu of an entry is open.
  if (ActiveBarControl() == this) SetMarkState(1);
}

void TdxBarSubMenuControl::TrackExpandButton(POINT P) {
  RECT button = ExpandButtonRect();
  const bool over = PtInRect(&button, P);
  // A mouse that leaves the window sends no further move, so the leave message is needed to make
  // the button cold again.
  if (over) StartMouseLeaveTracking(Handle());
  if (over && markState_ == 0) SetMarkState(1);
  if (!over && markState_ == 1) SetMarkState(0);
}

void TdxBarSubMenuControl::WMMouseLeave(TMessage& Message) {
  SetDetachBarHot(false);
  if (markState_ == 1) SetMarkState(0);
  inherited::Dispatch(Message);
}

void TdxBarSubMenuControl::WMLButtonDown(TMessage& Message) {
  POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  if (RECT bar = DetachBarRect(); PtInRect(&bar, p) && !IsCustomizing()) {
    Detach();  // may free the menu
    return;
  }
  RECT button = ExpandButtonRect();
  if (!PtInRect(&button, p)) {
    inherited::Dispatch(Message);
    return;
  }
  // A press on a lit button expands the menu. On a cold one it lights the button and clears the
  // selection, and the next press expands.
  if (markState_ == 1) {
    SetMarkState(2);
    return;
  }
  SetMarkState(1);
  SelectItem(nullptr);
}

void TdxBarSubMenuControl::DrawExpandButton(HDC DC) {
  if (!HasExpandButton()) return;
  const int inset = IsFlat() ? 1 : 2;
  // The strip is TextSize() high, the room PlaceScrolledLinks keeps for it, while the button takes
  // ExpandButtonHeight(). Filling the strip first covers the difference.
  RECT strip{ItemColumnLeft(), Height() - inset - TextSize(), Width() - inset, Height() - inset};
  FillRect(DC, &strip, GetBackgroundBrush());
  RECT button = ExpandButtonRect();
  if (markState_ != 0) {
    RECT inner = button;
    if (IsFlat()) {
      FrameHighlight(DC, inner);
      InflateRect(&inner, -1, -1);
      FillRect(DC, &inner, GetSelectedBrush());
    } else {
      DrawEdge(DC, &inner, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
      FillRect(DC, &inner, RarelyUsedBrush());
    }
  }
  // A double chevron pointing down, centred; each chevron is a div 2 rows thick.
  const int a = (ExpandButtonHeight() - 4 - (IsFlat() ? 0 : 2)) / 2;
  const int x = (button.left + button.right - (a + 1)) / 2;
  const int y = button.top + (button.bottom - button.top - 2 * a) / 2;
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ old = SelectObject(DC, pen);
  for (int row = 0; row < a; ++row) {
    // With a = 4, rows 0 and 1 start at y and y + 1 and form the first chevron. Rows 2 and 3 are
    // moved down by 2 more, to y + 4 and y + 5, and form the second.
    const int top = y + row + (row >= a / 2 ? a / 2 : 0);
    // Polyline leaves out the last point, so the line runs one pixel past the tip it should end
    // on.
    POINT v[] = {{x, top}, {x + a / 2, top + a / 2}, {x + a + 1, top - 1}};
    Polyline(DC, v, 3);
  }
  // A pen still selected into a device context cannot be deleted, so the old one goes back first.
  SelectObject(DC, old);
  DeleteObject(pen);
}

void TdxBarSubMenuControl::StartExpandTimer() {
  if (HasExpandButton() && !MenusExpanded() && BarManager()->ShowFullMenusAfterDelay())
    SetTimer(Handle(), kExpandTimerId, kShowFullMenusDelay, nullptr);
}

void TdxBarSubMenuControl::StopExpandTimer() {
  // Both waits end together, the one on the button and the one after a selection, so neither can
  // expand or light the menu later.
  if (!HandleAllocated()) return;
  KillTimer(Handle(), kExpandTimerId);
  KillTimer(Handle(), kHotExpandButtonTimerId);
}
