// Horizontal geometry (band widths with automatic width, header cell widths, the scrollable area),
// the two scroll positions with their clamping, row counting and the scroll bars.
#include <algorithm>
#include <cstdlib>

#include "dx/treelist/dxTL.h"
#include "platform/win/Windows.h"

namespace {

// The product is formed in 64 bits, since a width times a width can exceed an int. The quotient is
// truncated, so shares may add up to a few pixels less than the total; the last band or column
// takes the difference.
int MulDiv32(int A, int B, int C) { return C == 0 ? 0 : static_cast<int>(static_cast<long long>(A) * B / C); }

}  // namespace

int TCustomdxTreeList::GetBandRowWidthSum(int V, int Row) {
  int sum = 0;
  for (int p = 0; p < GetBandRowColumnCount(V, Row); ++p) sum += GetColumnWidth(GetColumnAt(V, Row, p));
  return sum;
}

int TCustomdxTreeList::GetBandRowMinWidthSum(int V, int Row) {
  int sum = 0;
  for (int p = 0; p < GetBandRowColumnCount(V, Row); ++p) sum += GetColumnMinWidth(GetColumnAt(V, Row, p));
  return sum;
}

int TCustomdxTreeList::GetBandMinWidth(int V) {
  // A band that cannot be sized starts from its full width, a sizable one from its declared
  // minimum. Either is raised to the widest header row's sum of column minimums.
  int result = CanBandSizing(V) ? GetVisibleBandMinWidth(V) : GetVisibleBandWidth(V);
  for (int r = 0; r < GetBandHeaderRowCount(V); ++r) result = std::max(result, GetBandRowMinWidthSum(V, r));
  return result;
}

int TCustomdxTreeList::GetBandNaturalWidth(int V) {
  int width = 0;
  if (IsBandHeaderWidth())
    for (int r = 0; r < GetBandHeaderRowCount(V); ++r) width = std::max(width, GetBandRowWidthSum(V, r));
  // Reached with 0 when header widths are not in use or the band has no columns with a width; the
  // band's own width then applies.
  if (width == 0) width = GetVisibleBandWidth(V);
  return std::max(width, GetBandMinWidth(V));
}

int TCustomdxTreeList::GetBandsWidth() {
  int count = GetVisibleBandCount();
  if (count == 0) return 0;
  int indent = GetGroupIndent();
  if (!IsAutoWidth()) {
    int sum = indent;
    for (int v = 0; v < count; ++v) sum += GetBandWidth(v);
    return sum;
  }
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  int width = areas.Client.right - areas.Client.left - layout_.IndicatorWidth;
  int minSum = indent;
  bool anySizable = false;
  for (int v = 0; v < count; ++v) {
    minSum += GetBandMinWidth(v);
    anySizable = anySizable || CanBandSizing(v);
  }
  // With a client width of 500, minimums of 300 give 500, while minimums of 600 give 600 and the
  // bands must scroll. If no band can be sized, nothing can absorb spare room, so the sum of
  // minimums stands.
  return minSum > width || !anySizable ? minSum : width;
}

int TCustomdxTreeList::GetBandWidth(int V) {
  if (!IsAutoWidth()) return GetBandNaturalWidth(V);
  int count = GetVisibleBandCount();
  int indent = GetGroupIndent();
  // The last band takes what the others leave, so the widths add up exactly to GetBandsWidth
  // despite truncation. The recursion ends because it asks only for earlier bands, and with
  // automatic width GetBandsWidth uses minimum widths, not this method.
  if (V == count - 1) {
    int others = indent;
    for (int v = 0; v < count - 1; ++v) others += GetBandWidth(v);
    return GetBandsWidth() - others;
  }
  int avail = GetBandsWidth() - indent;
  int natural = 0, minSum = 0;
  for (int v = 0; v < count; ++v) {
    natural += GetBandNaturalWidth(v);
    minSum += GetBandMinWidth(v);
  }
  auto share = [&](int v) { return MulDiv32(avail, GetBandNaturalWidth(v), natural); };
  // Adds up the natural widths of the bands whose proportional share exceeds their minimum; only
  // these divide the spare room.
  int natural2 = 0;
  for (int v = 0; v < count; ++v)
    if (CanBandSizing(v) && GetBandMinWidth(v) < share(v)) natural2 += GetBandNaturalWidth(v);
  if (!CanBandSizing(V)) return GetBandNaturalWidth(V);
  if (natural2 == natural) return share(V);
  if (GetBandMinWidth(V) >= share(V)) return GetBandMinWidth(V);
  // Take 400 pixels and natural widths of 200, 200 and 400 with minimums of 150, 50 and 50. The
  // shares are 100, 100 and 200, so the first band stays at 150. The spare 150 is split over a
  // weight of 600: the second gets 50 + 50 = 100, and the third is left with 150.
  return GetBandMinWidth(V) + MulDiv32(avail - minSum, GetBandNaturalWidth(V), natural2);
}

int TCustomdxTreeList::GetColumnHeaderWidth(int Column) {
  int v = GetBandVisibleIndex(GetColumnBandIndex(Column));
  int row = GetColumnRowIndex(Column);
  // A column whose band is not visible has no header width.
  if (v < 0) return 0;
  int count = GetBandRowColumnCount(v, row);
  int w = GetBandWidth(v);
  int total = GetBandRowWidthSum(v, row), minTotal = GetBandRowMinWidthSum(v, row);
  int avail = w, kept = 0;
  bool atMinimum = false;
  for (int p = 0; p < count; ++p) {
    int c = GetColumnAt(v, row, p);
    if (!IsColumnSizable(c)) continue;
    // The first pass finds whether any sizable column would fall below its minimum and sums the
    // widths of those that would not. That sum is the weight for dividing the spare room later.
    if (MulDiv32(w, GetColumnWidth(c), total) < GetColumnMinWidth(c))
      atMinimum = true;
    else
      kept += GetColumnWidth(c);
  }
  int running = 0, result = 0;
  for (int p = 0; p < count; ++p) {
    int c = GetColumnAt(v, row, p);
    int share;
    if (p == count - 1) {
      // The last column closes the row, so the headers end exactly at the band's edge. In a band
      // of 100 with three equal sizable columns the widths are 33, 33 and 34.
      share = w - running;
    } else if (!IsColumnSizable(c)) {
      share = GetColumnWidth(c);
      // A column of fixed width is taken out of the room and the weights, so the columns after it
      // divide only what remains.
      avail -= share;
      total -= share;
      minTotal -= share;
    } else {
      int s = MulDiv32(avail, GetColumnWidth(c), total);
      int minimum = GetColumnMinWidth(c);
      if (kept == total)
        share = s;
      else if (minimum >= s)
        share = minimum;
      else if (atMinimum)
        share = minimum + MulDiv32(avail - minTotal, GetColumnWidth(c), kept);
      else
        share = s;
    }
    running += share;
    if (c == Column) {
      result = share;
      break;
    }
  }
  // The group indent is not part of any band's width, so the first column of the first band
  // carries it in each header row.
  if (v == 0 && count > 0 && GetColumnAt(v, row, 0) == Column) result += GetGroupIndent();
  return result;
}

// Only the band's bottom header row can reach down into unused panel rows. With 4 panel rows and
// Row 1 as the bottom row, a line limit of 0 asks for 4 and is cut to 3, while a limit of 2 stays
// 2.
int TCustomdxTreeList::GetHeaderRowSpan(int V, int Row, int Pos) {
  if (Row != GetBandHeaderRowCount(V) - 1) return 1;
  int panelRows = GetHeaderPanelRowCount();
  int span = GetColumnHeaderMaxLineCount(GetColumnAt(V, Row, Pos));
  if (span <= 0) span = panelRows;
  return Row + span > panelRows ? panelRows - Row : span;
}

void TCustomdxTreeList::GetScrollableAreaRect(RECT& Rect) {
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  Rect = RECT{areas.Client.left + layout_.IndicatorWidth, areas.Client.top + layout_.GroupPanelHeight,
              areas.Client.right, areas.Client.bottom - layout_.FilterStatusHeight};
  // With automatic width the whole band area counts as one, and fixed bands are not taken off.
  if (IsAutoWidth()) return;
  int leftFixed = GetLeftFixedBandIndex(), rightFixed = GetRightFixedBandIndex();
  if (leftFixed >= 0) Rect.left += GetBandWidth(leftFixed) + GetGroupIndent();
  if (rightFixed >= 0) Rect.right -= GetBandWidth(rightFixed);
  // Fixed bands wider than the client would turn the rectangle inside out; the width is held at 0.
  if (Rect.right < Rect.left) Rect.right = Rect.left;
}

int TCustomdxTreeList::GetScrollableAreaWidth() {
  RECT r;
  GetScrollableAreaRect(r);
  return r.right - r.left;
}

int TCustomdxTreeList::GetScrollableBandsWidth() {
  int width = GetBandsWidth();
  int leftFixed = GetLeftFixedBandIndex(), rightFixed = GetRightFixedBandIndex();
  // The indent is removed together with the left fixed band, as in GetScrollableAreaRect. The two
  // must agree, because the scroll limit is the difference of their widths.
  if (leftFixed >= 0) width -= GetBandWidth(leftFixed) + GetGroupIndent();
  if (rightFixed >= 0) width -= GetBandWidth(rightFixed);
  return width;
}

int TCustomdxTreeList::GetBandOffset(int V) {
  int count = GetVisibleBandCount();
  if (count < 2 || V < 0 || V >= count || V == GetLeftFixedBandIndex() || V == GetRightFixedBandIndex())
    return 0;
  int offset = 0;
  // Counting starts after a left fixed band, which does not scroll. Without one, the first band
  // brings the indent: widths of 100 and 80 with an indent of 20 put the second band at 120.
  for (int b = GetLeftFixedBandIndex() >= 0 ? 1 : 0; b < V; ++b)
    offset += GetBandWidth(b) + (b == 0 ? GetGroupIndent() : 0);
  return offset;
}

void TCustomdxTreeList::SetLeftCoord(int Value) {
  CloseEditor();
  if (Value == leftCoord_) return;
  // The upper limit is applied first and 0 last, so bands narrower than the area, whose limit is
  // negative, give 0. With bands of 800 and an area of 300, a request for 600 becomes 500.
  Value = std::max(0, std::min(Value, GetScrollableBandsWidth() - GetScrollableAreaWidth()));
  if (Value == leftCoord_) return;
  leftCoord_ = Value;
  // The scroll bars follow even while updates are locked; only the repaint and the event are held
  // back.
  UpdateScrollBars();
  if (lockCount_ > 0) return;
  if (HandleAllocated()) Invalidate();
  DoChangeLeftCoord();
}

// Counts the rows from Node that fit in Height; Count includes a partly visible row, FullCount
// does not. Rows of 20 in a height of 50 give 3 and 2, and the result is 60, the summed height of
// the rows counted.
int TCustomdxTreeList::CountRowsInHeight(TdxTreeListNode* Node, int Height, int& Count, int& FullCount) {
  Count = FullCount = 0;
  int sum = 0;
  bool full = false;
  for (TdxTreeListNode* n = Node; n; n = GetNextVisibleNode(n)) {
    int bottom = sum + GetRowHeight(n, defaultRowHeight_);
    if (Height < bottom) {
      if (sum <= Height) ++Count;
      sum = bottom;
      full = true;
      break;
    }
    ++Count;
    ++FullCount;
    sum = bottom;
  }
  // The list ended before the area was full, so the rows above Node are counted too. The result is
  // then how many rows the area could show once scrolled up, not how many follow Node.
  if (!full && Node)
    for (TdxTreeListNode* n = GetPrevVisibleNode(Node); n; n = GetPrevVisibleNode(n)) {
      int bottom = sum + GetRowHeight(n, defaultRowHeight_);
      if (Height < bottom) {
        if (sum <= Height) ++Count;
        sum = bottom;
        break;
      }
      ++Count;
      ++FullCount;
      sum = bottom;
    }
  // Both counts are at least 1, even for a null Node, so a page size taken from them is never 0.
  Count = std::max(Count, 1);
  FullCount = std::max(FullCount, 1);
  return sum;
}

void TCustomdxTreeList::UpdateVisibleRowCount() {
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  int count = 1, full = 1;
  CountRowsInHeight(top_, areas.Rows.bottom - areas.Rows.top, count, full);
  visibleRowCount_ = count;
  fullVisibleRowCount_ = full;
}

// A negative RowDelta sums the heights from the top row downwards and returns them negated; a
// positive one sums the rows above it. Either walk stops at the end of the list, so the distance
// may cover fewer rows than asked for.
int TCustomdxTreeList::GetScrollDistance(int RowDelta) {
  int distance = 0;
  if (RowDelta < 0) {
    TdxTreeListNode* n = top_;
    for (int i = 0; i < -RowDelta && n; ++i, n = GetNextVisibleNode(n))
      distance -= GetRowHeight(n, defaultRowHeight_);
  } else {
    TdxTreeListNode* n = top_ ? GetPrevVisibleNode(top_) : nullptr;
    for (int i = 0; i < RowDelta && n; ++i, n = GetPrevVisibleNode(n))
      distance += GetRowHeight(n, defaultRowHeight_);
  }
  return distance;
}

int TCustomdxTreeList::GetTopIndexForLastRow(int Index) {
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  int height = areas.Rows.bottom - areas.Rows.top;
  TdxTreeListNode* node = GetAbsoluteNode(Index);
  if (!node) return Index;
  int sum = GetRowHeight(node, defaultRowHeight_), added = 0;
  for (TdxTreeListNode* n = GetPrevVisibleNode(node); n; n = GetPrevVisibleNode(n)) {
    int h = GetRowHeight(n, defaultRowHeight_);
    // The row at Index counts even if it is taller than the area. With an area of 50 and rows of
    // 20, Index 9 leaves room for one row above, so the answer is 8.
    if (sum + h > height) break;
    sum += h;
    ++added;
  }
  return Index - added;
}

void TCustomdxTreeList::SetTopIndex(int Index) {
  CloseEditor();
  int old = GetTopIndex();
  int rowCount = GetAbsoluteCount();
  if (Index == old || rowCount < 2) return;
  Index = std::max(Index, 0);
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  int count = 1, full = 1;
  CountRowsInHeight(GetAbsoluteNode(std::min(Index, rowCount - 1)), areas.Rows.bottom - areas.Rows.top, count,
                    full);
  // With 10 rows and room for 5, a request for 9 counts one row downwards and four upwards, so
  // full is 5 and the index drops to 5. This keeps the last page filled.
  if (Index + full > rowCount) Index = std::max(rowCount - full, 0);
  if (Index == old) return;
  int delta = old - Index;
  RECT focusOld;
  GetNodeRect(focused_, focusOld);
  // The reference must be taken before the call, since the event handler may destroy this control,
  // and no member may be touched until it has been checked.
  const TWeakComponent<TCustomdxTreeList> self(this);
  SetTopVisibleNode(GetAbsoluteNode(Index));
  if (!self) return;  // freed by the OnChangeTopVisibleNode handler
  UpdateScrollBars();
  if (lockCount_ > 0 || !HandleAllocated()) return;
  // The whole client is repainted; the pixels are not moved by window scrolling.
  (void)delta;
  (void)focusOld;
  Invalidate();
}

void TCustomdxTreeList::GetVScrollInfo(int& Min, int& Max, int& Position, int& Page) {
  int rows = GetAbsoluteCount();
  Min = 0;
  // A maximum of 0 tells Windows there is nothing to scroll. Otherwise the last reachable position
  // is Max - Page + 1: 100 rows with a page of 10 give 99 and a last position of 90.
  Max = fullVisibleRowCount_ >= rows ? 0 : rows - 1;
  Position = std::max(GetTopIndex(), 0);
  Page = fullVisibleRowCount_;
}

void TCustomdxTreeList::UpdateScrollBars() {
  if (!HandleAllocated()) return;
  TdxDragFeedbackHider hideFeedback(this);
  // Setting a range can show or hide a bar, which changes the client area and with it the row
  // count and widths just used. The second pass recalculates with the new size.
  for (int pass = 0; pass < 2; ++pass) {
    UpdateVisibleRowCount();
    if (scrollBars_ == ssBoth || scrollBars_ == ssVertical) {
      int min, max, pos, page;
      GetVScrollInfo(min, max, pos, page);
      SCROLLINFO si{};
      si.cbSize = sizeof(si);
      si.fMask = SIF_ALL;
      GetScrollInfo(SB_VERT, si);
      // The system is called only when a value differs, which avoids needless redrawing of the
      // bar.
      if (si.nMin != min || si.nMax != max || si.nPos != pos || static_cast<int>(si.nPage) != page) {
        si.fMask = SIF_ALL;
        si.nMin = min;
        si.nMax = max;
        si.nPos = pos;
        si.nPage = page;
        SetScrollInfo(SB_VERT, si, true);
      }
    }
    if (scrollBars_ == ssBoth || scrollBars_ == ssHorizontal) {
      int page = GetScrollableAreaWidth(), width = GetScrollableBandsWidth();
      SCROLLINFO si{};
      si.cbSize = sizeof(si);
      si.fMask = SIF_ALL;
      GetScrollInfo(SB_HORZ, si);
      int max = page >= width ? 0 : width - 1;
      if (si.nMin != 0 || si.nMax != max || si.nPos != leftCoord_ || static_cast<int>(si.nPage) != page) {
        si.fMask = SIF_ALL;
        si.nMin = 0;
        si.nMax = max;
        si.nPos = leftCoord_;
        si.nPage = page;
        SetScrollInfo(SB_HORZ, si, true);
      }
    }
  }
}

void TCustomdxTreeList::ClampScrollPositions() {
  if (!HandleAllocated()) return;
  int rows = GetAbsoluteCount();
  int top = GetTopIndex();
  // The limit is the top index that puts the last row at the bottom of the area, so a list that
  // has shrunk does not leave avoidable blank space.
  int limit = rows > 0 ? GetTopIndexForLastRow(rows - 1) : 0;
  if (top > limit) {
    SetTopVisibleNode(GetAbsoluteNode(limit));
  }
  if (!top_ && rows > 0) SetTopVisibleNode(GetAbsoluteNode(0));
  int area = GetScrollableAreaWidth(), bands = GetScrollableBandsWidth();
  // The horizontal position is set directly: this path raises no OnChangeLeftCoord and does not
  // update the scroll bars.
  if (area >= bands)
    leftCoord_ = 0;
  else if (leftCoord_ + area > bands) {
    leftCoord_ = bands - area;
    Invalidate();
  }
}

void TCustomdxTreeList::RemoveNeedlessScrollBars() {
  if (!HandleAllocated() || KeepScrollBars()) return;
  DWORD both = WS_HSCROLL | WS_VSCROLL;
  // Acts only when both bars are present, because each may be there just for the room the other
  // takes.
  if ((static_cast<DWORD>(GetWindowLong(Handle(), GWL_STYLE)) & both) != both) return;
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  // The height is measured as if the horizontal bar were gone, and the width below as if the
  // vertical one were. Both bars go together, and only if everything then fits from the first row
  // and from the left edge.
  int height = areas.Rows.bottom - areas.Rows.top + GetSystemMetrics(SM_CYHSCROLL);
  int rows = GetAbsoluteCount();
  int count = 1, full = 1;
  CountRowsInHeight(top_, height, count, full);
  bool rowsFit = !top_ || (GetTopIndex() <= 0 && full >= rows);
  bool bandsFit = leftCoord_ == 0 &&
                  GetScrollableBandsWidth() <= GetScrollableAreaWidth() + GetSystemMetrics(SM_CXVSCROLL);
  if (rowsFit && bandsFit) ShowScrollBar(Handle(), SB_BOTH, FALSE);
}
