#include "dx/bars/dxBarMenuCheckMark.h"

#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/win/Windows.h"

namespace {

// A pen of one pixel selected into the DC for the life of the object.
class TCheckMarkPen {
 public:
  TCheckMarkPen(HDC DC, COLORREF Color)
      : dc_(DC), pen_(CreatePen(PS_SOLID, 1, Color)), old_(SelectObject(DC, pen_)) {}
  ~TCheckMarkPen() {
    SelectObject(dc_, old_);
    DeleteObject(pen_);
  }
  TCheckMarkPen(const TCheckMarkPen&) = delete;
  TCheckMarkPen& operator=(const TCheckMarkPen&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HGDIOBJ old_;
};

// The tick's origin and stroke unit; Row counts the strokes drawn so far, each one a pixel lower.
struct TTick {
  HDC dc;
  int x, y, u;
  int row;
  void Strokes(int Count, COLORREF Color) {
    TCheckMarkPen pen(dc, Color);
    for (int i = 0; i < Count; ++i, ++row) {
      POINT tick[] = {{x + u, y + row + 2 * u}, {x + 3 * u, y + row + 4 * u}, {x + 8 * u, y + row - u}};
      Polyline(dc, tick, 3);
    }
  }
  void Line(POINT From, POINT To) const {
    MoveToEx(dc, From.x, From.y, nullptr);
    LineTo(dc, To.x, To.y);
  }
};

}  // namespace

void DrawMenuCheckMark(HDC DC, const RECT& Cell, int Unit, bool Enabled, bool Flat) {
  const int u = Unit;
  TTick t{DC, Cell.left + (Cell.right - Cell.left - 9 * u) / 2,
          Cell.top + (Cell.bottom - Cell.top - 7 * u) / 2, u, Enabled ? 0 : 1};
  const int x = t.x, y = t.y;
  if (!Enabled) {
    t.Strokes(2 * u, GetSysColor(COLOR_BTNSHADOW));
    if (Flat) return;
    TCheckMarkPen pen(DC, GetSysColor(COLOR_BTNHIGHLIGHT));
    for (int k = 0; k < u; ++k) {
      t.Line({x + 3 * u + 1, y + 7 * u - k - 1}, {x + 9 * u, y + u - k});
      t.Line({x + 4 * u, y + 7 * u - k}, {x + 9 * u, y + 2 * u - k});
    }
    return;
  }
  // On a black button face the mark turns white, so that it still shows.
  const bool onBlack = GetSysColor(COLOR_BTNFACE) == RGB(0, 0, 0);
  const COLORREF ink = onBlack ? RGB(255, 255, 255) : RGB(0, 0, 0);
  const COLORREF lit = onBlack ? RGB(0, 0, 0) : RGB(255, 255, 255);
  if (Flat) {
    t.Strokes(2 * u, ink);
    return;
  }
  t.Strokes(u, RGB(192, 192, 192));
  t.Strokes(2 * u, ink);
  t.Strokes(u, lit);
  TCheckMarkPen pen(DC, lit);
  t.Line({x + u - 1, y + 2 * u + 1}, {x + u - 1, y + 6 * u - 1});
  t.Line({x + 8 * u, y - u + 2}, {x + 8 * u, y + 3 * u});
}
