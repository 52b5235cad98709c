// Menus taller than the work area: a window of their links between scroll arrows.
#include <algorithm>

#include "dx/bars/dxBarSubMenuControl.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/win/Windows.h"

// Fills the menu from firstVisible_ downwards and stops at the first link that does not fit. The
// returned size holds the widest placed link and the height used from Top, the up arrow included
// and the down arrow not.
SIZE TdxBarSubMenuControl::PlaceScrolledLinks(int Left, int Inset, int Top) {
  const auto& shown = ItemLinks()->VisibleItems();
  const int count = static_cast<int>(shown.size());
  const int right = Width() - Inset;
  const int bottom = Height() - (IsFlat() ? 1 : 2) - (HasExpandButton() ? TextSize() : 0);
  // ScrollTimerTick adds its step without looking at the ends, so the index is brought back into
  // range here. With no links both bounds are 0.
  firstVisible_ = std::clamp(firstVisible_, 0, std::max(count - 1, 0));
  upArrow_ = downArrow_ = RECT{};
  int top = Top;
  if (firstVisible_ > 0) {
    upArrow_ = RECT{Left, top, right, top + TextSize()};
    top += TextSize();
  }
  // The separator above the first link in view is left out.
  auto gapBefore = [&](int i) { return SpaceAbove(i, firstVisible_); };
  int need = 0;
  for (int i = firstVisible_; i < count; ++i)
    if (shown[i]->Control()) need += gapBefore(i) + shown[i]->Control()->Height();
  const bool more = top + need > bottom;
  // The down arrow's room is given up before any link is placed. With bottom 200, TextSize() 20
  // and links reaching 210, the links must end by 180.
  const int limit = more ? bottom - TextSize() : bottom;
  int widest = 0;
  for (int i = firstVisible_; i < count; ++i) {
    TdxBarItemControl* control = shown[i]->Control();
    if (!control) continue;
    control->SetLastInBar(false);
    const int height = control->Height();
    // Stopping here, rather than trying a shorter link further on, keeps the links in view an
    // unbroken run.
    if (top + gapBefore(i) + height > limit) break;
    top += gapBefore(i);
    shown[i]->SetItemRect(RECT{Left, top, right, top + height});
    widest = std::max(widest, control->Width());
    top += height;
  }
  if (more) downArrow_ = RECT{Left, top, right, top + TextSize()};
  return SIZE{widest, top - Top};
}

void TdxBarSubMenuControl::WMMouseMove(TMessage& Message) {
  POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  KeepOpenerSelected(p);
  // Keeping the opener selected can end with this menu gone, so no member is touched before this
  // check.
  if (!IsBarControlAlive(this)) return;
  TrackDetachBar(p);
  TrackExpandButton(p);
  if (PtInRect(&upArrow_, p) || PtInRect(&downArrow_, p)) {
    SelectItem(nullptr);
    // Setting a running timer again would restart its period, and steady mouse movement over the
    // arrow would then hold back every tick.
    if (!scrolling_) {
      scrolling_ = true;
      SetTimer(Handle(), kScrollTimerId, kScrollPeriod, nullptr);
    }
    return;
  }
  if (scrolling_) {
    scrolling_ = false;
    KillTimer(Handle(), kScrollTimerId);
  }
  inherited::Dispatch(Message);
}

void TdxBarSubMenuControl::ScrollTimerTick() {
  POINT cursor;
  GetCursorPos(&cursor);
  // The cursor is read afresh because a resting mouse sends no moves. At the first link the up
  // arrow is empty, so the next tick finds no arrow there and stops the timer.
  cursor = ScreenToClient(cursor);
  int step = 0;
  if (PtInRect(&upArrow_, cursor)) step = -1;
  if (PtInRect(&downArrow_, cursor)) step = 1;
  if (step == 0) {
    scrolling_ = false;
    KillTimer(Handle(), kScrollTimerId);
    return;
  }
  firstVisible_ += step;
  CalcItemRects();
  Invalidate();
}

void TdxBarSubMenuControl::SelectItem(TdxBarItemControl* Control) {
  inherited::SelectItem(Control);
  if (IsBarControlAlive(this) && Control && SelectedControl() == Control) ScrollIntoView(Control);
}

void TdxBarSubMenuControl::ScrollIntoView(TdxBarItemControl* Control) {
  const auto& shown = ItemLinks()->VisibleItems();
  auto it = std::find(shown.begin(), shown.end(), Control->ItemLink());
  if (it == shown.end()) return;
  const int index = static_cast<int>(it - shown.begin());
  const int before = firstVisible_;
  if (index < firstVisible_) firstVisible_ = index;
  CalcItemRects();
  if (IsRectEmpty(&Control->ItemLink()->ItemRect()) && firstVisible_ < index) {
    // The first link in view that shows this one, found by halves: a step at a time, each laying
    // out the whole menu, End in a menu of a few thousand links took seconds.
    auto shows = [&](int First) {
      firstVisible_ = First;
      CalcItemRects();
      return !IsRectEmpty(&Control->ItemLink()->ItemRect());
    };
    // For link 50 in a window of ten links, starting at 0, the halves try 25, 38, 44, 41 and 40
    // and settle on 41.
    int low = firstVisible_ + 1, high = index;
    while (low < high) {
      const int middle = low + (high - low) / 2;
      if (shows(middle))
        high = middle;
      else
        low = middle + 1;
    }
    // The last trial may have been one that failed, such as 40 above, so the menu is laid out once
    // more from the answer.
    shows(low);
  }
  if (firstVisible_ != before) Invalidate();
}

void TdxBarSubMenuControl::DrawScrollArrows(HDC DC) {
  HBRUSH text = GetSysColorBrush(COLOR_BTNTEXT);
  // A TextSize() of 15 gives 4, so the rows are 1, 3, 5, 7 and 9 pixels wide.
  const int half = std::max(1, TextSize() / 3 - 1);
  for (const RECT* arrow : {&upArrow_, &downArrow_}) {
    if (IsRectEmpty(arrow)) continue;
    FillRect(DC, arrow, GetBackgroundBrush());
    const int cx = (arrow->left + arrow->right) / 2;
    const int cy = (arrow->top + arrow->bottom) / 2;
    const bool up = arrow == &upArrow_;
    // A filled triangle, one row wider each step away from its point.
    for (int row = 0; row <= half; ++row) {
      const int y = up ? cy - half / 2 + row : cy + half / 2 - row;
      RECT line{cx - row, y, cx + row + 1, y + 1};
      FillRect(DC, &line, text);
    }
  }
}
