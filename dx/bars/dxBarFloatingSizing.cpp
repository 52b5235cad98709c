// Sizing a floating bar by its frame: the bar takes the size its links need at the width (or the
// height) the frame was dragged to, and its top never goes above -15.
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/win/Windows.h"

namespace {

constexpr int kHighestFloatingTop = -15;

bool IsSizingEdge(LRESULT Hit) { return Hit >= HTLEFT && Hit <= HTBOTTOMRIGHT; }

}  // namespace

SIZE TdxBarControl::GetSizeForHeight(int Height) {
  SIZE size = GetSizeForWidth(GetFullSize().cx);
  while (size.cy < Height) {
    SIZE narrower = GetSizeForWidth(size.cx - 1);
    if (narrower.cx >= size.cx) break;
    size = narrower;
  }
  return size;
}

// Corners size along one axis only: the edge the point lies nearest to within the frame.
LRESULT TdxBarControl::FloatingSizingHit(LRESULT Hit, POINT Screen, const RECT& Window) {
  if (!IsSizingEdge(Hit)) return HTCLIENT;
  const int frame = GetSystemMetrics(SM_CYFRAME);
  switch (Hit) {
    case HTTOPLEFT:
    case HTTOPRIGHT:
      return Screen.y < Window.top + frame ? HTTOP : Hit == HTTOPLEFT ? HTLEFT : HTRIGHT;
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
      return Screen.y >= Window.bottom - frame ? HTBOTTOM : Hit == HTBOTTOMLEFT ? HTLEFT : HTRIGHT;
    default:
      return Hit;
  }
}

void TdxBarControl::WMSizing(TMessage& Message) {
  RECT& r = *reinterpret_cast<RECT*>(Message.LParam);
  const int frameWidth = bar_->GetFloatBorderWidth(dsNone), frameHeight = bar_->GetFloatBorderHeight(dsNone);
  switch (Message.WParam) {
    case WMSZ_LEFT:
    case WMSZ_RIGHT: {
      SIZE size = GetSizeForWidth(r.right - r.left - frameWidth);
      if (Message.WParam == WMSZ_LEFT)
        r.left = r.right - size.cx - frameWidth;
      else
        r.right = r.left + size.cx + frameWidth;
      r.bottom = r.top + size.cy + frameHeight;
      break;
    }
    case WMSZ_TOP:
    case WMSZ_BOTTOM: {
      SIZE size = GetSizeForHeight(r.bottom - r.top - frameHeight);
      if (Message.WParam == WMSZ_TOP)
        r.top = r.bottom - size.cy - frameHeight;
      else
        r.bottom = r.top + size.cy + frameHeight;
      r.right = r.left + size.cx + frameWidth;
      break;
    }
    default:
      r = BoundsRect();
  }
  if (r.top < kHighestFloatingTop) OffsetRect(&r, 0, kHighestFloatingTop - r.top);
  Message.Result = TRUE;
}
