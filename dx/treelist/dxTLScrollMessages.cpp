// The scroll bars' messages: both move the view through SetLeftCoord and SetTopIndex, which clamp.
#include <algorithm>

#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/win/Windows.h"

namespace {

WORD ScrollCode(const TMessage& Message) { return LOWORD(Message.WParam); }

// The message carries only 16 bits of the thumb's position: a list of more rows (or pixels) than
// that takes the whole position from the bar itself while the thumb is being dragged. A message
// whose position is not the bar's (sent by a program) keeps its own, read as signed.
int ScrollTrackPos(TCustomdxTreeList* TreeList, int Bar, const TMessage& Message) {
  const WORD sent = HIWORD(Message.WParam);
  SCROLLINFO info;
  info.fMask = SIF_TRACKPOS;
  if (TreeList->GetScrollInfo(Bar, info) && static_cast<WORD>(info.nTrackPos) == sent) return info.nTrackPos;
  return static_cast<short>(sent);
}

}  // namespace

int TCustomdxTreeList::ThumbLeftCoord(int Pos, int AreaWidth, int BandsWidth) {
  if (Pos <= 0) return 0;
  if (Pos >= BandsWidth) return BandsWidth;
  // Rounding to whole 4-pixel steps keeps the tracking smooth, but the last step must reach the end.
  if (AreaWidth + Pos + 1 >= BandsWidth) return Pos + 1;
  return (Pos + 1) / 4 * 4;
}

void TCustomdxTreeList::WMHScroll(TMessage& Message) {
  if (!AcquireFocus() || GetVisibleColumnCount() == 0) return;
  int current = leftCoord_;
  switch (ScrollCode(Message)) {
    case SB_LINELEFT: SetLeftCoord(current - FontDigitWidth(Font())); break;
    case SB_LINERIGHT: SetLeftCoord(current + FontDigitWidth(Font())); break;
    case SB_PAGELEFT: SetLeftCoord(current - GetScrollableAreaWidth()); break;
    case SB_PAGERIGHT: SetLeftCoord(current + GetScrollableAreaWidth()); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      SetLeftCoord(ThumbLeftCoord(ScrollTrackPos(this, SB_HORZ, Message), GetScrollableAreaWidth(),
                                 GetScrollableBandsWidth()));
      break;
    case SB_LEFT: SetLeftCoord(0); break;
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
      int pos = ScrollTrackPos(this, SB_VERT, Message);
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
