// Horizontal scrolling of the data-aware controls moves the left edge from column edge to column
// edge, so that a column never starts half hidden after a line step or a thumb drag.
#include <algorithm>
#include <vector>

#include "dx/dbgrid/dxDBCtrl.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/Windows.h"

std::vector<int> TCustomdxDBTreeListControl::ScrollableColumnEdges() {
  std::vector<int> edges;
  const int bands = GetVisibleBandCount();
  const int first = GetLeftFixedBandIndex() >= 0 ? GetLeftFixedBandIndex() + 1 : 0;
  const int last = GetRightFixedBandIndex() >= 0 ? GetRightFixedBandIndex() : bands;
  // The first header row of the scrollable bands gives the edges.
  for (int band = first; band < last; ++band) {
    int offset = GetBandOffset(band);
    for (int p = 0; p < GetBandRowColumnCount(band, 0); ++p) {
      edges.push_back(offset);
      offset += GetColumnHeaderWidth(GetColumnAt(band, 0, p));
    }
  }
  edges.push_back(GetScrollableBandsWidth());
  return edges;
}

int TCustomdxDBTreeListControl::ThumbColumnEdge(int Pos) {
  const int bandsWidth = GetScrollableBandsWidth();
  if (Pos < 1) return 0;
  if (Pos >= bandsWidth) return bandsWidth;
  const std::vector<int> edges = ScrollableColumnEdges();
  // The column under the position; past the last column the full width.
  const auto after = std::upper_bound(edges.begin(), edges.end(), Pos);
  const int column = static_cast<int>(after - edges.begin()) - 1;
  if (column < 0 || column + 1 >= static_cast<int>(edges.size())) return bandsWidth;
  // Near the start the column's own left edge, further on the next column's.
  return GetScrollableAreaWidth() + Pos < bandsWidth / 2 ? edges[column] : edges[column + 1];
}

void TCustomdxDBTreeListControl::WMHScroll(TMessage& Message) {
  const WORD code = LOWORD(Message.WParam);
  const bool line = code == SB_LINELEFT || code == SB_LINERIGHT;
  const bool thumb = code == SB_THUMBPOSITION || code == SB_THUMBTRACK;
  if (!line && !thumb) return inherited::Dispatch(Message);
  if (!AcquireFocus() || GetVisibleColumnCount() == 0) return;
  const int current = LeftCoord();
  if (thumb) {
    const int pos = ScrollMessageThumbPos(Handle(), SB_HORZ, Message.WParam);
    if (pos != current) SetLeftCoord(ThumbColumnEdge(pos));
    return;
  }
  const std::vector<int> edges = ScrollableColumnEdges();
  if (code == SB_LINERIGHT) {
    const auto next = std::upper_bound(edges.begin(), edges.end(), current);
    SetLeftCoord(next == edges.end() ? GetScrollableBandsWidth() : *next);
  } else {
    const auto previous = std::lower_bound(edges.begin(), edges.end(), current);
    SetLeftCoord(previous == edges.begin() ? 0 : *(previous - 1));
  }
}
