// Sizing a band, the band panel, the header panel or the rows with the mouse: where the sizing line
// may go (limits and snapping), and what the release sets. Column sizing is in dxTLMouse.cpp.
#include <algorithm>
#include <vector>

#include "dx/treelist/dxTL.h"
#include "platform/rtl/StrUtils.h"

// --- Limits and snapping ---

int TCustomdxTreeList::GetBandPanelHeight(int RowCount) {
  // With a BandFontHeight of 16 and a layout that is not flat, one row gives 1 + 16 + 5 = 22, two
  // give 38 and three 54.
  return (layout_.Flat ? 0 : 1) + RowCount * layout_.BandFontHeight + 5;
}

// Moves the line to the bottom of the nearest whole row count. With the panel's top at 0 and
// heights 22, 38 and 54, Y 29 stays at 22, while Y 30 reaches the midpoint and snaps to 38. The
// line never leaves the range from one row to GetBandMaxRowCount.
int TCustomdxTreeList::SnapBandPanelSizing(int Y) {
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  int top = areas.BandPanel.top;
  int line = top + GetBandPanelHeight(1);
  for (int n = 2; n <= GetBandMaxRowCount(); ++n) {
    int previous = top + GetBandPanelHeight(n - 1), next = top + GetBandPanelHeight(n);
    if (Y < (previous + next) / 2) break;
    line = next;
  }
  return line;
}

// Counts the row heights that fit wholly above Y, so a line placed by SnapBandPanelSizing gives
// back exactly its row count: 38 in the example there gives 2.
int TCustomdxTreeList::BandRowCountAt(int Y) {
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  int count = 0;
  for (int n = 1; n <= GetBandMaxRowCount(); ++n)
    if (areas.BandPanel.top + GetBandPanelHeight(n) <= Y) ++count;
  return std::max(count, 1);
}

int TCustomdxTreeList::HeaderRowCountAt(int Y) {
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  int height = std::max(layout_.HeaderRowHeight, 1);
  // Adding half a row rounds to the nearest count: with rows of 20, an offset of 29 gives 1 and 30
  // gives 2. The height is held at 1 or more above, so the division is defined even for an empty
  // layout.
  return std::max((Y - areas.HeaderPanel.top + height / 2) / height, 1);
}

int TCustomdxTreeList::SnapHeaderPanelSizing(int Y) {
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  int n = std::min(HeaderRowCountAt(Y), std::max(GetHeaderPanelMaxRowCount(), 1));
  return areas.HeaderPanel.top + n * layout_.HeaderRowHeight;
}

// Gives the x range of the sizing line for the band at visible index V. When the drawn layout has
// no such band the answer is false and the three results are left untouched.
bool TCustomdxTreeList::GetBandSizingRange(int V, int& Min, int& Max, int& Left) {
  TdxTreeListDrawInfo info;
  CalcDrawInfo(info);
  for (const TdxTreeListBandItem& b : info.Bands) {
    if (b.VisibleIndex != V) continue;
    Left = b.Rect.left;
    // The first band's rectangle also spans the group indent, so its smallest width starts after
    // it.
    Min = Left + GetBandMinWidth(V) + (V == 0 ? GetGroupIndent() : 0);
    Max = HasOptionEx(dxtlox::FullSizing) ? 100000 : ClientWidth() - 2;
    return true;
  }
  return false;
}

// Works only for a row in the current draw info. The line may go from the bottom of the row at its
// minimum height down to one pixel above the footer, or above the client area's end when the
// footer is empty.
bool TCustomdxTreeList::GetRowSizingRange(TdxTreeListNode* Node, int& Min, int& Max) {
  TdxTreeListDrawInfo info;
  CalcDrawInfo(info);
  const TdxTreeListRowItem* row = Node ? info.FindRow(Node) : nullptr;
  if (!row) return false;
  Min = row->Top + GetRowHeight(Node, layout_.MinRowHeight, true);
  const RECT& footer = info.Areas.Footer;
  Max = (footer.bottom > footer.top ? footer.top : info.Areas.Client.bottom) - 1;
  return true;
}

int TCustomdxTreeList::RowHeightForSize(TdxTreeListNode* Node, int Size) {
  // A size under the minimum answers the present default height, so a caller that sets the result
  // changes nothing.
  if (!Node || Size < layout_.MinRowHeight) return defaultRowHeight_;
  int height = layout_.MinRowHeight;
  // Heights are tried upwards while the row they give still fits.
  while (GetRowHeight(Node, height + 1, true) <= Size && height < Size) ++height;
  return height;
}

// X counts for columns and bands, Y for the panels and rows. In a small window the upper limit can
// fall below the lower one, which std::clamp does not allow, hence the max; the lower limit then
// wins. Where a band or row has no range, the position passes unchanged.
int TCustomdxTreeList::ClampSizingLine(int X, int Y) {
  int low = 0, high = 0, left = 0;
  switch (state_) {
    case tsColumnSizing:
      return ClampColumnSizing(X);
    case tsBandSizing:
      return GetBandSizingRange(pressedBand_, low, high, left) ? std::clamp(X, low, std::max(low, high)) : X;
    case tsBandPanelSizing:
      return SnapBandPanelSizing(Y);
    case tsHeaderPanelSizing:
      return SnapHeaderPanelSizing(Y);
    case tsRowSizing:
      return GetRowSizingRange(mouseDownNode_, low, high) ? std::clamp(Y, low, std::max(low, high)) : Y;
    default:
      return -1;
  }
}

// --- Press and release ---

bool TCustomdxTreeList::StartSizing(const TdxTreeListHitInfo& Hit, bool Double, int X, int Y) {
  switch (Hit.HitKind) {
    case tlhBandEdge:
      if (Hit.Band < 0) return false;
      if (Double) {
        BestFitBand(Hit.Band);
        return true;
      }
      // Stored before BeginSizing, since ClampSizingLine and ReleaseSizing find the range through
      // it; the row case does the same with mouseDownNode_.
      pressedBand_ = Hit.Band;
      BeginSizing(tsBandSizing, X);
      return true;
    case tlhBandPanelEdge:
      BeginSizing(tsBandPanelSizing, Y);
      return true;
    case tlhHeaderPanelEdge:
      BeginSizing(tsHeaderPanelSizing, Y);
      return true;
    case tlhRowEdge:
      mouseDownNode_ = Hit.Node;
      BeginSizing(tsRowSizing, Y);
      return true;
    default:
      return false;
  }
}

void TCustomdxTreeList::BeginSizing(TdxTreeListState State, int Position) {
  SetState(State);
  // Start and current position begin equal, which is how ReleaseSizing tells a band or row line
  // that never moved.
  sizingStart_ = sizingPos_ = Position;
  DrawSizingLine();
}

// Applies the line's last position for the state that has just ended, passed in as Released.
// Limits and row positions are computed afresh from the present layout, and if the band or row is
// no longer in it, nothing is set.
void TCustomdxTreeList::ReleaseSizing(TdxTreeListState Released) {
  int line = sizingPos_;
  switch (Released) {
    case tsBandSizing: {
      int low = 0, high = 0, left = 0;
      if (!GetBandSizingRange(pressedBand_, low, high, left)) break;
      line = std::clamp(line, low, std::max(low, high));
      if (line == sizingStart_) break;
      // The line lies 2 pixels inside the width it stands for: with Left 100, a line at 248 gives
      // 150. This matches the range's upper end of ClientWidth() - 2, which lets a band at 0 fill
      // the client area.
      int width = line - left + 2;
      if (IsAutoWidth())
        SetBandAutoWidth(pressedBand_, width);
      else
        ApplyBandSizing(pressedBand_, width);
      DoChangedColumnsWidth();
      break;
    }
    case tsBandPanelSizing:
      SetBandRowCount(BandRowCountAt(line));
      break;
    case tsHeaderPanelSizing:
      SetHeaderPanelRowCount(HeaderRowCountAt(line));
      break;
    case tsRowSizing: {
      TdxTreeListDrawInfo info;
      CalcDrawInfo(info);
      const TdxTreeListRowItem* row = mouseDownNode_ ? info.FindRow(mouseDownNode_) : nullptr;
      if (line != sizingStart_ && row) SetDefaultRowHeight(RowHeightForSize(mouseDownNode_, line - row->Top));
      break;
    }
    default:
      break;
  }
  // Each case leaves by break, so the pressed band is forgotten even when nothing was changed.
  pressedBand_ = -1;
}

// --- Band widths after sizing ---

void TCustomdxTreeList::ApplyBandSizing(int V, int NewWidth) {
  TdxTreeListUpdateScope update(lockCount_ > 0 ? nullptr : this);
  // The widths of all header rows are read before the first is set, so each is scaled from its
  // state before the sizing.
  std::vector<int> columns, widths, rowColumns, rowWidths;
  for (int row = 0; row < GetBandHeaderRowCount(V); ++row) {
    ListRowWidths(V, row, rowColumns, rowWidths);
    columns.insert(columns.end(), rowColumns.begin(), rowColumns.end());
    widths.insert(widths.end(), rowWidths.begin(), rowWidths.end());
  }
  // NewWidth arrives with the group indent for the first band, and column widths are kept without
  // it.
  NewWidth -= V == 0 ? GetGroupIndent() : 0;
  int oldWidth = std::max(GetBandWidth(V), 1);
  // Each column keeps its share: in a band of 100 after the first, columns of 60 and 40 become 90
  // and 60 when the band goes to 150.
  for (size_t i = 0; i < columns.size(); ++i) SetColumnWidth(columns[i], MulDiv(widths[i], NewWidth, oldWidth));
  ScaleHiddenColumnWidths(V, NewWidth, oldWidth);
  SetBandWidth(V, NewWidth);
}

// Sizes one band while the total of the visible bands stays the same, the others making up the
// difference. V must be a valid visible index, as it indexes widths directly.
void TCustomdxTreeList::SetBandAutoWidth(int V, int NewWidth) {
  TdxTreeListUpdateScope update(this);
  const int count = GetVisibleBandCount(), indent = GetGroupIndent();
  std::vector<int> widths(count);
  for (int i = 0; i < count; ++i) widths[i] = GetBandWidth(i) - (i == 0 ? indent : 0);
  const int oldWidth = widths[V];
  widths[V] = NewWidth - (V == 0 ? indent : 0);
  // The bands after the sized one give or take the difference; for the last band, those before it.
  int first = V + 1, last = count - 1;
  // With a single band the range becomes 0 to -1, the sum stays 0 and no other band is adjusted.
  if (V == count - 1) first = 0, last = V - 1;
  int sum = 0;
  for (int i = first; i <= last; ++i) sum += widths[i];
  if (sum > 0) {
    // With bands of 100, 200 and 100 and the first sized to 150, the other two share 300 + 100 -
    // 150 = 250: MulDiv gives the second 167 and the last takes the remaining 83, so rounding
    // never changes the total of 400.
    int space = sum + oldWidth - widths[V], given = 0;
    for (int i = first; i < last; ++i) given += widths[i] = MulDiv(widths[i], space, sum);
    widths[last] = space - given;
    ScaleHiddenBandWidths(space, sum);
  }
  // ApplyBandSizing takes the first band's indent off again, so it is added back for that call;
  // SetBandWidth gets the width without it.
  for (int i = 0; i < count; ++i)
    if (IsBandHeaderWidth())
      ApplyBandSizing(i, widths[i] + (i == 0 ? indent : 0));
    else
      SetBandWidth(i, widths[i]);
}

// --- Column widths after sizing ---

void TCustomdxTreeList::ListRowWidths(int V, int Row, std::vector<int>& Columns, std::vector<int>& Widths) {
  // The header width of the first column in the first band includes the group indent. It is taken
  // off here, so the lists hold the widths that SetColumnWidth is given.
  const int indent = V == 0 ? GetGroupIndent() : 0;
  Columns.clear();
  Widths.clear();
  for (int pos = 0; pos < GetBandRowColumnCount(V, Row); ++pos) {
    int column = GetColumnAt(V, Row, pos);
    Columns.push_back(column);
    Widths.push_back(GetColumnHeaderWidth(column) - (pos == 0 ? indent : 0));
  }
}

// Scales the widths so that they sum to Total, the last one taking the rounding remainder.
static void ScaleWidths(std::vector<int>& Widths, int Total, int OldTotal) {
  // The last width is written without a loop, so an empty list must leave here, and OldTotal is a
  // divisor. Scaling 33, 33, 34 from 100 to 50 gives 17, 17 and, as the remainder, 16.
  if (Widths.empty() || OldTotal <= 0) return;
  int given = 0;
  for (size_t i = 0; i + 1 < Widths.size(); ++i) given += Widths[i] = MulDiv(Widths[i], Total, OldTotal);
  Widths.back() = Total - given;
}

// Sizes a column within its header row, its neighbours on one side absorbing the change so that
// the row keeps its total. A row with this column alone has no neighbour to give, and its total
// changes.
void TCustomdxTreeList::ApplyColumnSizing(int Column, int NewWidth) {
  const int v = GetBandVisibleIndex(GetColumnBandIndex(Column)), row = GetColumnRowIndex(Column);
  std::vector<int> columns, widths;
  ListRowWidths(v, row, columns, widths);
  const int k = static_cast<int>(std::find(columns.begin(), columns.end(), Column) - columns.begin());
  const int n = static_cast<int>(columns.size());
  // A column not listed in its band's row has no neighbours to balance against, so only its own
  // width is set.
  if (k >= n) return SetColumnWidth(Column, NewWidth);
  const int oldBand = GetBandWidth(v);
  const int oldWidth = widths[k];
  widths[k] = NewWidth - (v == 0 && k == 0 ? GetGroupIndent() : 0);
  // The columns after the sized one give or take the difference; for the row's last, those before.
  const int first = k < n - 1 ? k + 1 : 0, last = k < n - 1 ? n : k;
  std::vector<int> giving(widths.begin() + first, widths.begin() + last);
  int sum = 0;
  for (int w : giving) sum += w;
  TdxTreeListUpdateScope update(this);
  if (sum > 0) {
    // With widths 100, 60 and 40 and the first sized to 120, the others share 100 + 100 - 120 = 80
    // and become 48 and 32.
    const int space = sum + oldWidth - widths[k];
    ScaleWidths(giving, space, sum);
    std::copy(giving.begin(), giving.end(), widths.begin() + first);
    ScaleHiddenColumnWidths(v, space, sum);
  }
  int rowTotal = 0;
  for (int i = 0; i < n; ++i) {
    SetColumnWidth(columns[i], widths[i]);
    rowTotal += widths[i];
  }
  // Where the band's width follows its headers, its other rows are scaled to the new total of this
  // row. oldBand was read before any column was set and is the divisor, so it must be above 0.
  if (!IsBandHeaderWidth() || oldBand <= 0) return;
  for (int other = 0; other < GetBandHeaderRowCount(v); ++other) {
    if (other == row) continue;
    ListRowWidths(v, other, columns, widths);
    for (size_t i = 0; i < columns.size(); ++i) SetColumnWidth(columns[i], MulDiv(widths[i], rowTotal, oldBand));
  }
}

// Sizes a column and lets the band grow or shrink with it, instead of taking the difference from
// the neighbours. The other header rows and the hidden columns are then scaled by the same ratio.
void TCustomdxTreeList::ApplyColumnAndBandSizing(int Column, int NewWidth) {
  const int v = GetBandVisibleIndex(GetColumnBandIndex(Column)), row = GetColumnRowIndex(Column);
  std::vector<int> columns, widths;
  ListRowWidths(v, row, columns, widths);
  const int k = static_cast<int>(std::find(columns.begin(), columns.end(), Column) - columns.begin());
  if (k >= static_cast<int>(columns.size())) return SetColumnWidth(Column, NewWidth);
  const int oldBand = GetBandWidth(v);
  const int width = NewWidth - (v == 0 && k == 0 ? GetGroupIndent() : 0);
  // In a band of 300, a column going from 100 to 140 makes the band 340.
  const int newBand = width + oldBand - widths[k];
  widths[k] = width;
  int others = 0;
  for (size_t i = 0; i + 1 < widths.size(); ++i) others += widths[i];
  // The row's last column takes what is left, so the row fills the band exactly: 100, 100 and 90
  // in that band of 300 become 140, 100 and 100.
  widths.back() = newBand - others;
  TdxTreeListUpdateScope update(this);
  for (size_t i = 0; i < columns.size(); ++i) SetColumnWidth(columns[i], widths[i]);
  for (int other = 0; other < GetBandHeaderRowCount(v); ++other) {
    if (other == row) continue;
    ListRowWidths(v, other, columns, widths);
    // ScaleWidths puts the rounding remainder in the last column, so a non-empty row sums to
    // newBand exactly.
    ScaleWidths(widths, newBand, oldBand);
    for (size_t i = 0; i < columns.size(); ++i) SetColumnWidth(columns[i], widths[i]);
  }
  ScaleHiddenColumnWidths(v, newBand, oldBand);
}
