/*
 * Widens a menu button by one item thickness and paints an empty square cell, as wide as the row
 * is high, before the inherited button draws in the rest.
 */
#include "dx/bars/dxBarQuickCustExtButtonControl.h"

#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarManager.h"
#include "platform/gdi/Draw.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarQuickCustExtButtonControl)

int TdxBarQuickCustExtButtonControl::GetWidth() { return inherited::GetWidth() + GetThickness(); }

void TdxBarQuickCustExtButtonControl::Paint(const RECT& R, int Kind) {
  if (IsRectEmpty(&R)) return;
  TCustomdxBarControl* parent = Parent();
  HDC dc = parent->Canvas()->Handle();
  const bool selected = DrawSelected();
  const int side = R.bottom - R.top;
  RECT cell{R.left, R.top, R.left + side, R.bottom};
  HBRUSH brush = selected   ? parent->GetSelectedBrush()
                 : IsFlat() ? BarManager()->FlatBackgroundBrush()
                            : GetSysColorBrush(COLOR_BTNFACE);
  RECT fill = cell;
  if (IsFlat() && selected) InflateRect(&fill, -1, -1);
  FillRect(dc, &fill, brush);
  RECT rest{cell.right, R.top, R.right, R.bottom};
  // The highlighted flat cell is filled one pixel short on each side, and this strip extends the
  // highlight to the button. With R from 0 to 100 and 20 high, the fill covers 1 to 19, the strip
  // 20 to 21, and the button starts at 21.
  if (IsFlat() && selected) {
    RECT strip{rest.left, rest.top, rest.left + 1, rest.bottom};
    FillRect(dc, &strip, parent->GetSelectedBrush());
    rest.left = strip.right;
  }
  inherited::Paint(rest, Kind);
}
