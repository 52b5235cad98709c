// The side strip at a menu's left, painted by the popup menu or sub item whose links it shows.
#include "dx/bars/dxBarSubMenuControl.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/win/Windows.h"

TdxBarMenuSideStrip* TdxBarSubMenuControl::SideStripOwner() const {
  return ItemLinks() ? dynamic_cast<TdxBarMenuSideStrip*>(ItemLinks()->LinksOwner()) : nullptr;
}

int TdxBarSubMenuControl::BarSize() const {
  TdxBarMenuSideStrip* owner = SideStripOwner();
  return owner ? owner->BarSize() : 0;
}

RECT TdxBarSubMenuControl::SideStripRect() { return RECT{0, 0, BarSize(), ClientHeight()}; }

void TdxBarSubMenuControl::PaintSideStrip() {
  TdxBarMenuSideStrip* owner = SideStripOwner();
  const RECT strip = SideStripRect();
  if (!owner || IsRectEmpty(&strip)) return;
  if (!BarManager()->IsDesigning()) {
    owner->DoPaintBar(Canvas(), strip);
    return;
  }
  // The designer shows where the program will paint.
  HDC dc = Canvas()->Handle();
  HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, GetSysColor(COLOR_BTNSHADOW));
  const COLORREF previous = SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  const int previousMode = SetBkMode(dc, OPAQUE);
  FillRect(dc, &strip, hatch);
  SetBkMode(dc, previousMode);
  SetBkColor(dc, previous);
  DeleteObject(hatch);
}
