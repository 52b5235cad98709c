// Hit testing: what lies under a client point, tested in a fixed order; sizing zones reach 4 pixels
// either side of an edge.
#include <algorithm>

#include "dx/treelist/dxTL.h"

namespace {

// Used both inward and outward from an edge: one at x = 300 is caught from 296 to 303.
constexpr int kZone = 4;

// The right and bottom edges are excluded, so two panels that share an edge never both claim a
// point on it.
bool Inside(const RECT& R, POINT P) {
  return P.x >= R.left && P.x < R.right && P.y >= R.top && P.y < R.bottom;
}
// Needed ahead of the zone tests: a collapsed panel holds no point, but the zone around its bottom
// edge still would.
bool HasArea(const RECT& R) { return R.right > R.left && R.bottom > R.top; }
// The sizing strip just right of a panel that ends before the client's right.
bool InRightStrip(const RECT& Panel, POINT P) {
  return P.y >= Panel.top && P.y < Panel.bottom && P.x >= Panel.right && P.x < Panel.right + kZone;
}

// Whether a band's right edge shows, so that a point beside it may size the band: not when the band
// runs on under a right fixed band or past the scrollable area.
bool BandRightEdgeShown(const TdxTreeListDrawInfo& Info, int VisibleBand) {
  for (const TdxTreeListBandItem& b : Info.Bands)
    if (b.VisibleIndex == VisibleBand) return b.Clip.right >= b.Rect.right;
  // A band that is not among the drawn ones counts as shown, so the header to its right can still
  // size it.
  return true;
}

}  // namespace

bool TCustomdxTreeList::IsBandSizable(int V) {
  return IsBandSizingOption() && CanBandSizing(V) && (!IsBandHeaderWidth() || showBands_);
}

TdxTreeListHitKind TCustomdxTreeList::GetHitKindAt(int X, int Y) {
  // Each call lays out the whole control again through CalcDrawInfo; a caller that needs several
  // fields should call GetHitInfo once.
  TdxTreeListHitInfo hit;
  GetHitInfo(POINT{X, Y}, hit);
  return hit.HitKind;
}

// Null where the point belongs to no row. In the top zone of an indicator row, with row sizing on,
// it is the node of the row above.
TdxTreeListNode* TCustomdxTreeList::GetNodeAt(int X, int Y) {
  TdxTreeListHitInfo hit;
  GetHitInfo(POINT{X, Y}, hit);
  return hit.Node;
}

void TCustomdxTreeList::GetHitInfo(POINT P, TdxTreeListHitInfo& Hit) {
  Hit = TdxTreeListHitInfo{};
  Hit.Point = P;
  TdxTreeListDrawInfo info;
  CalcDrawInfo(info);
  const TdxTreeListRectInfo& A = info.Areas;
  // Tested first, so that zones reaching past a panel's right or bottom cannot claim a point
  // outside the client area.
  if (!Inside(A.Client, P)) {
    Hit.HitKind = tlhOutside;
    return;
  }
  if (HasArea(A.GroupPanel) && Inside(A.GroupPanel, P)) {
    Hit.HitKind = tlhGroupPanel;
    return;
  }
  // True from either test ends the search, whatever kind was set. Bands go first, so the lower
  // half of the band panel's bottom zone wins over the headers beneath it.
  if (HitTestBandPanel(info, P, Hit) || HitTestHeaderPanel(info, P, Hit)) return;
  HitTestPanels(info, P, Hit);
}

bool TCustomdxTreeList::HitTestBandPanel(const TdxTreeListDrawInfo& Info, POINT P, TdxTreeListHitInfo& Hit) {
  const TdxTreeListRectInfo& A = Info.Areas;
  if (!HasArea(A.BandPanel)) return false;
  if (HasOptionEx(dxtlox::BandPanelSizing) && P.y >= A.BandPanel.bottom - kZone &&
      P.y < A.BandPanel.bottom + kZone && P.x >= A.Client.left && P.x < A.BandPanel.right) {
    Hit.HitKind = tlhBandPanelEdge;
    return true;
  }
  if (HasArea(A.BandCorner) && Inside(A.BandCorner, P)) {
    Hit.HitKind = tlhBandButton;
    return true;
  }
  if (InRightStrip(A.BandPanel, P) && !Info.Bands.empty()) {
    int last = Info.Bands.back().VisibleIndex;
    // False with Hit untouched lets the header and panel tests try the same point.
    if (!IsBandSizable(last)) return false;
    Hit.Band = last;
    Hit.HitKind = tlhBandEdge;
    return true;
  }
  if (!Inside(A.BandPanel, P)) return false;
  Hit.HitKind = tlhBand;
  for (size_t i = 0; i < Info.Bands.size(); ++i) {
    const TdxTreeListBandItem& b = Info.Bands[i];
    bool sizable = IsBandSizable(b.VisibleIndex);
    if (P.x >= b.Clip.left && P.x < b.Clip.right) {
      Hit.Band = b.VisibleIndex;
      if (!sizable) return true;
      // A band cut off on the right is sized at the visible cut: with Rect.right 240 and
      // Clip.right 200, x from 196 to 199 counts as its edge.
      if (b.Rect.right > b.Clip.right && P.x >= b.Clip.right - kZone) {
        Hit.HitKind = tlhBandEdge;
      } else if (P.x < b.Rect.right - kZone) {
        if (i > 0 && IsBandSizable(Info.Bands[i - 1].VisibleIndex) &&
            std::abs(P.x - Info.Bands[i - 1].Rect.right) < kZone) {
          Hit.Band = Info.Bands[i - 1].VisibleIndex;
          Hit.HitKind = tlhBandEdge;
        }
      } else {
        Hit.HitKind = tlhBandEdge;
      }
      return true;
    }
    // Reached before the loop gets to the next band, so a sizable band ending at 100 takes x from
    // 100 to 103 even if its neighbour cannot be sized.
    if (sizable && P.x >= b.Rect.right && P.x < b.Rect.right + kZone) {
      Hit.Band = b.VisibleIndex;
      Hit.HitKind = tlhBandEdge;
      return true;
    }
  }
  return true;
}

bool TCustomdxTreeList::HitTestHeaderPanel(const TdxTreeListDrawInfo& Info, POINT P,
                                           TdxTreeListHitInfo& Hit) {
  const TdxTreeListRectInfo& A = Info.Areas;
  if (!HasArea(A.HeaderPanel)) return false;
  if (HasOptionEx(dxtlox::HeaderPanelSizing) && P.y >= A.HeaderPanel.bottom - kZone &&
      P.y < A.HeaderPanel.bottom + kZone && P.x >= A.Client.left && P.x < A.HeaderPanel.right) {
    Hit.HitKind = tlhHeaderPanelEdge;
    return true;
  }
  if (HasArea(A.HeaderCorner) && Inside(A.HeaderCorner, P)) {
    Hit.HitKind = tlhHeaderButton;
    return true;
  }
  bool bandWidthColumns = IsBandHeaderWidthShown();
  // The right edge of band Hit.Band: with band-width columns its last column sizes it, else the band.
  auto bandRightEdge = [&] {
    if (!bandWidthColumns) {
      if (IsBandSizable(Hit.Band)) Hit.HitKind = tlhBandEdge;
      return;
    }
    // Three header rows give row 2, and four columns there give position 3. A band without rows
    // gives row -1 and count 0, so no column is looked up.
    int row = GetBandHeaderRowCount(Hit.Band) - 1;
    int count = row >= 0 ? GetBandRowColumnCount(Hit.Band, row) : 0;
    if (count > 0) {
      Hit.Column = GetColumnAt(Hit.Band, row, count - 1);
      if (CanColumnSizing(Hit.Column)) Hit.HitKind = tlhHeaderEdge;
    }
  };
  if (InRightStrip(A.HeaderPanel, P) && !Info.Bands.empty()) {
    // Set before the call because bandRightEdge reads Hit.Band. The strip is claimed even when
    // nothing can be sized, and the kind then keeps its default.
    Hit.Band = Info.Bands.back().VisibleIndex;
    bandRightEdge();
    return true;
  }
  if (!Inside(A.HeaderPanel, P)) return false;
  Hit.HitKind = Info.Headers.empty() ? tlhNowhere : tlhHeader;
  for (size_t i = 0; i < Info.Headers.size(); ++i) {
    const TdxTreeListHeaderItem& h = Info.Headers[i];
    if (!Inside(h.Clip, P)) continue;
    Hit.Band = h.Band;
    Hit.Column = h.Column;
    bool sizable = CanColumnSizing(h.Column);
    bool cutVisibleEdge = h.Rect.right > h.Clip.right && P.x >= h.Clip.right - kZone;
    if (cutVisibleEdge || P.x >= h.Rect.right - kZone) {
      // The last column's right edge is also the band's edge, so it sizes the column only with
      // band-width columns and otherwise falls to the band.
      if (sizable && (!h.LastInRow || bandWidthColumns))
        Hit.HitKind = tlhHeaderEdge;
      else if (h.LastInRow && IsBandSizable(h.Band))
        Hit.HitKind = tlhBandEdge;
    } else if (!h.FirstInRow && i > 0 && Info.Headers[i - 1].Band == h.Band &&
               Info.Headers[i - 1].Row == h.Row) {
      const TdxTreeListHeaderItem& prev = Info.Headers[i - 1];
      // Just right of the border between two columns the left one is sized: if it ends at 120, x
      // from 120 to 123 names it instead of the header under the point.
      if (std::abs(P.x - prev.Rect.right) < kZone && CanColumnSizing(prev.Column)) {
        Hit.Column = prev.Column;
        Hit.HitKind = tlhHeaderEdge;
      }
    } else if (h.FirstInRow && h.Band > 0 && P.x < h.Rect.left + kZone &&
               BandRightEdgeShown(Info, h.Band - 1)) {
      Hit.Band = h.Band - 1;
      bandRightEdge();
    }
    return true;
  }
  // Inside the panel but on no header: this replaces the tlhHeader set before the loop, and true
  // keeps the rows from being tested.
  Hit.HitKind = tlhNowhere;
  return true;
}

void TCustomdxTreeList::HitTestPanels(const TdxTreeListDrawInfo& Info, POINT P, TdxTreeListHitInfo& Hit) {
  const TdxTreeListRectInfo& A = Info.Areas;
  if (HasArea(A.NewItemRow) && Inside(A.NewItemRow, P)) {
    Hit.HitKind = tlhNewItemRow;
    // A point in the gap at the bottom of the row keeps tlhNewItemRow but gets no band or column.
    for (const auto& h : Info.Headers)
      if (P.x >= h.Clip.left && P.x < h.Clip.right && P.y < A.NewItemRow.bottom - layout_.NewItemRowGap) {
        Hit.Band = h.Band;
        Hit.Column = h.Column;
      }
    return;
  }
  if (HasArea(A.Indicator) && Inside(A.Indicator, P)) {
    Hit.HitKind = tlhIndicator;
    for (size_t i = 0; i < Info.Rows.size(); ++i) {
      const TdxTreeListRowItem& r = Info.Rows[i];
      if (P.y < r.Top || P.y >= r.Top + r.Height) continue;
      Hit.RowIndex = static_cast<int>(i);
      Hit.Node = r.Node;
      if (IsRowSizing()) {
        // A sizing edge belongs to the row that ends there: if row 2 starts at y = 60, y from 60
        // to 63 names row 1. The first row has none above it, so its top stays plain indicator.
        if (i > 0 && P.y < r.Top + kZone) {
          Hit.RowIndex = static_cast<int>(i - 1);
          Hit.Node = Info.Rows[i - 1].Node;
          Hit.HitKind = tlhRowEdge;
        } else if (P.y >= r.Top + r.Height - kZone) {
          Hit.HitKind = tlhRowEdge;
        }
      }
      return;
    }
  }
  // The outer half of the last row's bottom edge. It must come before the indicator's return
  // below, since the strip can lie inside the indicator.
  if (IsRowSizing() && !Info.Rows.empty() && P.y >= Info.RowsBottom && P.y < Info.RowsBottom + kZone &&
      P.x < (HasArea(A.Indicator) ? A.Indicator.right : A.Rows.right)) {
    Hit.RowIndex = static_cast<int>(Info.Rows.size()) - 1;
    Hit.Node = Info.Rows.back().Node;
    Hit.HitKind = tlhRowEdge;
    return;
  }
  // Below the last row the kind is already tlhIndicator, with no node or row index.
  if (HasArea(A.Indicator) && Inside(A.Indicator, P)) return;
  if (HasArea(A.FilterStatus) && Inside(A.FilterStatus, P)) {
    Hit.HitKind = tlhFilterStatus;
    return;
  }
  if (HasArea(A.Footer) && Inside(A.Footer, P)) {
    Hit.HitKind = tlhFooter;
    for (const auto& h : Info.Headers) {
      // With the footer at 400 and rows 20 high, a one-row cell in row 0 covers y 399 to 421 and
      // one in row 1 covers 420 to 442. Where they overlap the later header wins, as the loop runs
      // on.
      int top = A.Footer.top + layout_.FooterRowHeight * h.Row - (h.Row == 0 ? 1 : 0);
      RECT cell{h.Clip.left, top, h.Clip.right, top + h.RowSpan * layout_.FooterRowHeight + 3};
      if (Inside(cell, P)) {
        Hit.Band = h.Band;
        Hit.Column = h.Column;
      }
    }
    return;
  }
  HitTestRows(Info, P, Hit);
}

void TCustomdxTreeList::HitTestRows(const TdxTreeListDrawInfo& Info, POINT P, TdxTreeListHitInfo& Hit) {
  if (Info.Rows.empty() || Info.Bands.empty() || !Inside(Info.Areas.Rows, P)) return;
  for (size_t i = 0; i < Info.Rows.size(); ++i) {
    const TdxTreeListRowItem& r = Info.Rows[i];
    if (P.y < r.Top || P.y >= r.Top + r.Height) continue;
    Hit.RowIndex = static_cast<int>(i);
    Hit.Node = r.Node;
    // Provisional: the footer and tree tests below may replace it. Band and column are looked up
    // only if it ends as tlhCell or tlhRowFooter.
    Hit.HitKind = P.x <= Info.ContentRight ? tlhCell : tlhRowRight;
    int bottom = r.Top + r.Height;
    if (r.FooterCount > 0 && P.y >= bottom - r.FootersHeight - Info.GridLineWidth) {
      // With bottom 200 and two footers of 20, y = 185 gives 25 / 20 = 1. The max avoids dividing
      // by zero, and the clamp keeps the level below FooterCount.
      int k = (P.y - (bottom - r.FootersHeight)) / std::max(layout_.RowFooterHeight, 1);
      Hit.HitKind = tlhRowFooter;
      Hit.FooterLevel = std::clamp(k, 0, r.FooterCount - 1);
    } else {
      HitTestTreePart(Info, r, P, Hit);
      if (Hit.HitKind == tlhCell && r.PreviewLines > 0) {
        // With bottom 200, two lines of 15, a grid line of 1 and no footers, the preview covers y
        // 167 to 198.
        int low =
            bottom - r.PreviewLines * layout_.PreviewLineHeight - Info.GridLineWidth - r.FootersHeight - 2;
        int high = bottom - Info.GridLineWidth - r.FootersHeight;
        if (P.y >= low && P.y < high) Hit.HitKind = tlhPreview;
      }
    }
    if (Hit.HitKind == tlhCell || Hit.HitKind == tlhRowFooter)
      for (const auto& h : Info.Headers)
        if (P.x >= h.Clip.left && P.x < h.Clip.right) {
          int top = r.Top + defaultRowHeight_ * h.Row;
          // With a single header row the cell reaches the row's bottom, however tall the row is;
          // with several, each cell takes its own slice of default row heights.
          int cellBottom = layout_.HeaderPanelRowCount == 1 ? bottom : top + defaultRowHeight_ * h.RowSpan;
          if (Hit.HitKind == tlhRowFooter || (P.y >= top && P.y < cellBottom)) {
            Hit.Band = h.Band;
            Hit.Column = h.Column;
          }
        }
    return;
  }
}

// Refines the kind for points left of the node's content and leaves it alone from there on.
// Row.Node must not be null.
void TCustomdxTreeList::HitTestTreePart(const TdxTreeListDrawInfo& Info, const TdxTreeListRowItem& Row,
                                        POINT P, TdxTreeListHitInfo& Hit) {
  TdxTreeListNode* node = Row.Node;
  int buttonRight, contentLeft;
  GetTreeIndent(node, buttonRight, contentLeft);
  // The tree scrolls horizontally unless there is a left fixed band. With the rows at 12 and
  // leftCoord_ 30, left is -18, so a point at 20 is tested as 38.
  int shift = Info.HasLeftFixed ? 0 : leftCoord_;
  int left = Info.Areas.Rows.left - shift;
  // Capped so that a deeply nested node cannot claim points in the column beside the tree.
  contentLeft = std::min(contentLeft, Info.TreeColumnWidth);
  if (P.x >= left + contentLeft) return;
  int x = P.x - left;
  int level = node->GetLevel();
  int rootShift = ShowRoot() ? 0 : dxTLLevelIndent;
  int outlookShift = paintStyle_ == psOutlook && !node->HasChildren() ? dxTLLevelIndent : 0;
  int buttonLeft = dxTLLevelIndent * level - rootShift;
  // At level 2 without root the button slot starts one indent in and the images two; a childless
  // node in the psOutlook style has its images moved back into the button slot.
  int stateLeft = dxTLLevelIndent * (level + 1) - rootShift - outlookShift;
  bool hasState = GetStateIndex(node) != -1 && layout_.StateImageWidth > 0;
  int imageLeft = stateLeft + (hasState ? layout_.StateImageWidth : 0);
  bool hasImage = layout_.ImageWidth > 0 && (GetImageIndex(node) != -1 || GetSelectedIndex(node) != -1);
  // With stateLeft 40 and both widths 16, the image covers 56 to 71 after a state image, or 40 to
  // 54 without one.
  int imageWidth = layout_.ImageWidth - (hasState ? 0 : 1);
  if (node->HasChildren() && showButtons_ && x >= buttonLeft && x < buttonLeft + dxTLLevelIndent)
    Hit.HitKind = tlhButton;
  else if (hasState && x >= stateLeft && x < stateLeft + layout_.StateImageWidth)
    Hit.HitKind = tlhStateImage;
  else if (hasImage && x >= imageLeft && x < imageLeft + imageWidth)
    Hit.HitKind = tlhImage;
  else
    Hit.HitKind = tlhIndent;
}
