// The scroll bars' messages: both move the view through SetLeftCoord and SetTopIndex, which clamp.
#include <algorithm>

#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/Windows.h"

namespace {

// Only the low word is the request. In a thumb message the high word holds the position cut to 16
// bits, so the handlers pass the whole WParam to ScrollMessageThumbPos instead of reading it here.
WORD ScrollCode(const TMessage& Message) { return LOWORD(Message.WParam); }

}  // namespace

// Maps a thumb position to a left coordinate. With AreaWidth 200 and BandsWidth 500, Pos 101 gives
// 102 / 4 * 4 = 100, while Pos 299 meets 200 + 299 + 1 >= 500 and gives exactly 300, the
// coordinate at which the last band ends at the area's right edge.
int TCustomdxTreeList::ThumbLeftCoord(int Pos, int AreaWidth, int BandsWidth) {
  if (Pos <= 0) return 0;
  if (Pos >= BandsWidth) return BandsWidth;
  // Rounding to whole 4-pixel steps keeps the tracking smooth, but the last step must reach the end.
  if (AreaWidth + Pos + 1 >= BandsWidth) return Pos + 1;
  return (Pos + 1) / 4 * 4;
}

void TCustomdxTreeList::WMHScroll(TMessage& Message) {
  // A refused focus drops the scroll request before any coordinate is read.
  if (!AcquireFocus() || GetVisibleColumnCount() == 0) return;
  int current = leftCoord_;
  switch (ScrollCode(Message)) {
    case SB_LINELEFT: SetLeftCoord(current - FontDigitWidth(Font())); break;
    case SB_LINERIGHT: SetLeftCoord(current + FontDigitWidth(Font())); break;
    case SB_PAGELEFT: SetLeftCoord(current - GetScrollableAreaWidth()); break;
    case SB_PAGERIGHT: SetLeftCoord(current + GetScrollableAreaWidth()); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      SetLeftCoord(ThumbLeftCoord(ScrollMessageThumbPos(Handle(), SB_HORZ, Message.WParam), GetScrollableAreaWidth(),
                                 GetScrollableBandsWidth()));
      break;
    case SB_LEFT: SetLeftCoord(0); break;
    // The full bands' width lies past the last useful coordinate; the clamp in SetLeftCoord brings
    // it back.
    case SB_RIGHT: SetLeftCoord(GetScrollableBandsWidth()); break;
    default: break;
  }
}

void TCustomdxTreeList::WMVScroll(TMessage& Message) {
  if (!AcquireFocus()) return;
  int top = GetTopIndex();
  int rows = GetAbsoluteCount();
  switch (ScrollCode(Message)) {
    case SB_LINEUP: SetTopIndex(top - 1); break;
    case SB_LINEDOWN: SetTopIndex(top + 1); break;
    case SB_PAGEUP: SetTopIndex(top - FullVisibleRowCount()); break;
    case SB_PAGEDOWN: SetTopIndex(top + FullVisibleRowCount()); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      int pos = ScrollMessageThumbPos(Handle(), SB_VERT, Message.WParam);
      // The count of rows is one more than the last index, so a thumb at the very end relies on
      // SetTopIndex to clamp it, as SB_BOTTOM does.
      SetTopIndex(pos <= 0 ? 0 : std::min(pos, rows));
      break;
    }
    case SB_TOP: SetTopIndex(0); break;
    case SB_BOTTOM: SetTopIndex(rows); break;
    default: break;
  }
}

void TCustomdxTreeList::WMCancelMode(TMessage& Message) {
  CancelDragSizing();
  inherited::Dispatch(Message);
}
