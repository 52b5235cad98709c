// The layout pass (pixel sizes from fonts and options), the client-area split and the draw
// information: bands, header cells and the rows on screen.
#include <algorithm>

#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

namespace {

// A rectangle without positive width and height becomes all zeros, so a hidden panel leaves no
// stray edges behind: a group panel of height 0 in a 300 wide client gives {0,0,0,0}, not
// {0,0,300,0}.
RECT EmptyIfFlat(const RECT& R) { return R.bottom > R.top && R.right > R.left ? R : RECT{}; }

}  // namespace

// Fills layout_ with sizes only; CalcRectInfo later turns them into positions. The order matters,
// since the header panel row count and the line height found early feed the footer, row and
// new-item heights below. It also writes defaultRowHeight_, so a change of font or option can
// change the row height.
void TCustomdxTreeList::MeasureLayout() {
  TdxTreeListLayout& L = layout_;
  L.Flat = lookAndFeel_ != lfStandard;
  int edge = L.Flat ? 0 : 1;
  L.BandRowCount = GetBandRowCount();
  L.HeaderPanelRowCount = GetHeaderPanelRowCount();
  // More header lines than any screen shows (a form file may give 2^31) would overflow the heights.
  L.HeaderLineCount = std::clamp(GetHeaderMinRowCount(), 0, 1000);
  L.BandFontHeight = FontTextHeight(bandFont_.get());
  // With the standard look (edge 1), two band rows and a font 13 high this is 1 + 26 + 5 = 32; a
  // hidden panel has height 0, which makes CalcRectInfo give it an empty rectangle.
  L.BandPanelHeight = showBands_ ? edge + L.BandRowCount * L.BandFontHeight + 5 : 0;
  L.HeaderRowHeight = FontTextHeight(headerFont_.get()) * L.HeaderLineCount + edge + 5;
  L.HeaderPanelHeight = showHeader_ ? L.HeaderRowHeight * L.HeaderPanelRowCount : 0;
  L.GroupPanelHeight = GetGroupPanelHeight();
  L.IndicatorWidth = showIndicator_ ? GetGrIndicatorWidth() : 0;
  L.LineHeight = FontTextHeight(Font());
  L.FooterRowHeight = L.LineHeight + 7;
  // The footer repeats the header's arrangement, one footer row for each header panel row, so its
  // height grows with HeaderPanelRowCount.
  L.FooterHeight = showFooter_ ? L.FooterRowHeight * L.HeaderPanelRowCount + edge + 3 : 0;
  L.RowFooterHeight = L.FooterRowHeight * L.HeaderPanelRowCount + 2 + (showGrid_ && showPreviewGrid_ ? 1 : 0);
  L.FilterStatusHeight = IsFilterStatusVisible() ? std::max(L.LineHeight + 5, 17) : 0;
  L.DigitWidth = FontDigitWidth(Font());
  L.ImageWidth = images_ ? images_->Width() : 0;
  L.ImageHeight = images_ ? images_->Height() : 0;
  L.StateImageWidth = stateImages_ ? stateImages_->Width() : 0;
  L.StateImageHeight = stateImages_ ? stateImages_->Height() : 0;
  int g = showGrid_ && showPreviewGrid_ ? 1 : 0;
  int minimum = std::max(L.LineHeight + 3, 16);
  // The grid pixel g counts towards the needed height because it is added to the minimum
  // afterwards. With one header row, a minimum of 16 and g = 1, an image 17 high changes nothing,
  // while one 18 high raises the minimum to 18.
  auto raiseTo = [&](int Height) {
    if (L.HeaderPanelRowCount * (minimum + g) < Height) minimum = Height;
  };
  raiseTo(L.ImageHeight);
  raiseTo(L.StateImageHeight);
  {
    TCanvas canvas;
    // The pass can run before the control has a window, so the columns measure their cells on a
    // memory device context compatible with the screen.
    HDC dc = CreateCompatibleDC(nullptr);
    canvas.SetHandle(dc);
    raiseTo(GetMaxColumnMinCellHeight(&canvas));
    // The canvas must let go of the handle before DeleteDC destroys it, or it would still refer to
    // a deleted context when it goes out of scope.
    canvas.SetHandle(nullptr);
    DeleteDC(dc);
  }
  minimum += g + (IsInvertSelect() ? 2 : 0);
  L.MinRowHeight = minimum;
  // An assigned height holds only while it is at least the minimum; otherwise the row height
  // follows the minimum, both up and down.
  if (!rowHeightAssigned_ || defaultRowHeight_ < minimum) defaultRowHeight_ = minimum;
  // A height equal to the minimum counts as not assigned. If 20 was assigned and the minimum
  // becomes 24, the height turns into 24 and the flag is cleared, so a later minimum of 18 brings
  // it down to 18 and not back to 20.
  if (defaultRowHeight_ == minimum) rowHeightAssigned_ = false;
  L.NewItemRowGap = L.Flat ? 5 : 6;
  // The new-item row exists only with a single header row and at least one visible band. Its
  // height includes the gap that separates it from the rows below.
  L.NewItemRowHeight = L.HeaderPanelRowCount == 1 && showNewItemRow_ && GetVisibleBandCount() > 0
                           ? defaultRowHeight_ + L.NewItemRowGap
                           : 0;
  L.PreviewLineHeight = FontTextHeight(previewFont_.get());
}

// Sizes come first because row heights and areas are read from layout_. The node cache is dropped
// before the columns are refreshed and rebuilt after, so it reflects the new sizes.
void TCustomdxTreeList::RunLayoutPass() {
  ++layoutPasses_;
  MeasureLayout();
  ClearNodeCache();
  RefreshColumns();
  // The cache is rebuilt before the scroll positions are clamped, so that clamping reads rows from it.
  RefreshNodeCache();
  UpdateScrollBars();
  RemoveNeedlessScrollBars();
  ClampScrollPositions();
  AfterCalcLayout();
  // The scroll bar, clamping and AfterCalcLayout steps can leave the cache invalid again; it has
  // to be valid before the visible rows are counted.
  if (!cacheValid_) RefreshNodeCache();
  UpdateVisibleRowCount();
  if (HandleAllocated()) Invalidate();
}

// Stacks the strips from the top down, with y as the running edge: group panel, bands, headers,
// new-item row, then rows. It relies on layout_ being measured already and changes no state of the
// control, so callers may run it whenever they need the areas.
void TCustomdxTreeList::CalcRectInfo(TdxTreeListRectInfo& A) {
  const TdxTreeListLayout& L = layout_;
  A = {};
  A.Client = HandleAllocated() ? ClientRect() : RECT{0, 0, Width(), Height()};
  const RECT& c = A.Client;
  int y = c.top;
  int rowsLeft = c.left + L.IndicatorWidth;
  A.GroupPanel = EmptyIfFlat(RECT{c.left, y, c.right, y + L.GroupPanelHeight});
  y += L.GroupPanelHeight;
  A.BandPanel = EmptyIfFlat(RECT{rowsLeft, y, c.right, y + L.BandPanelHeight});
  A.BandCorner = EmptyIfFlat(RECT{c.left, y, rowsLeft, y + L.BandPanelHeight});
  y += L.BandPanelHeight;
  A.HeaderPanel = EmptyIfFlat(RECT{rowsLeft, y, c.right, y + L.HeaderPanelHeight});
  A.HeaderCorner = EmptyIfFlat(RECT{c.left, y, rowsLeft, y + L.HeaderPanelHeight});
  y += L.HeaderPanelHeight;
  A.NewItemRow = EmptyIfFlat(RECT{c.left, y, c.right, y + L.NewItemRowHeight});
  y += L.NewItemRowHeight;
  // The rows take what the footer and the filter status bar leave, never less than nothing; those
  // two follow the rows, so a client too small for them cuts them off at the bottom instead of
  // drawing them over the panels above.
  A.Rows = RECT{rowsLeft, y, c.right, std::max(y, c.bottom - L.FooterHeight - L.FilterStatusHeight)};
  // With a client bottom of 200, rows starting at 40, a footer of 20 and a status bar of 17, the
  // rows end at 163, the footer at 183 and the status bar at 200. With a client bottom of 50 the
  // rows are 40 to 40 and the footer runs to 60, past the client. Rows keeps its edges even when
  // flat, as other code takes its left and top as the origin.
  const int footerBottom = A.Rows.bottom + L.FooterHeight;
  A.Footer = EmptyIfFlat(RECT{c.left, A.Rows.bottom, c.right, footerBottom});
  A.FilterStatus = EmptyIfFlat(RECT{c.left, footerBottom, c.right, footerBottom + L.FilterStatusHeight});
  A.Indicator = EmptyIfFlat(RECT{c.left, A.Rows.top, rowsLeft, A.Rows.bottom});
}

// The steps build on each other: the band pass needs the areas and may narrow them, and the row
// pass needs the ContentRight that the band pass sets.
void TCustomdxTreeList::CalcDrawInfo(TdxTreeListDrawInfo& Info) {
  Info = {};
  CalcRectInfo(Info.Areas);
  Info.GridLineWidth = showGrid_ ? RowSeparatorLineWidth() : 0;
  CalcBandsAndHeaders(Info);
  CalcRows(Info);
}

// Places the bands from left to right, fixed ones at the sides and the scrolled ones between them,
// then the headers under each band. Rect is the full place of an item and Clip the part of it that
// may show.
void TCustomdxTreeList::CalcBandsAndHeaders(TdxTreeListDrawInfo& Info) {
  const TdxTreeListRectInfo& A = Info.Areas;
  int count = GetVisibleBandCount();
  int indent = GetGroupIndent();
  int panelLeft = A.Rows.left, panelRight = A.Client.right;
  int top = A.Client.top + layout_.GroupPanelHeight;
  int bottom = top + layout_.BandPanelHeight;
  // The new-item row's height contains its gap, so the fixed areas cover the new-item cells but
  // stop above the gap.
  int fixedBottom = A.Rows.top - (IsNewItemRowVisible() ? layout_.NewItemRowGap : 0);
  Info.TotalBandsWidth = GetBandsWidth();
  if (count == 0) {
    // ContentRight is the last pixel inside the content, not the one after it, so with no bands it
    // lies just left of the rows.
    Info.ContentRight = A.Rows.left - 1;
    Info.EmptyRight = RECT{panelLeft, top, A.Client.right, A.Rows.bottom};
    return;
  }
  int leftFixed = GetLeftFixedBandIndex(), rightFixed = GetRightFixedBandIndex();
  int scrollLeft = panelLeft;
  std::vector<TdxTreeListBandItem> bands;
  TdxTreeListBandItem leftItem, rightItem;
  if (leftFixed >= 0) {
    // The area includes the line that marks the fixed band off, the band item does not: a band of
    // 100 with an indent of 20 and a line of 2 gives an area of 120 and an item of 118, and
    // scrolling starts at 120.
    int width = GetBandWidth(leftFixed) + indent;
    Info.HasLeftFixed = true;
    Info.LeftFixedArea = RECT{panelLeft, top, panelLeft + width, fixedBottom};
    leftItem.VisibleIndex = leftFixed;
    leftItem.Rect = RECT{panelLeft, top, panelLeft + width - fixedBandLineWidth_, bottom};
    leftItem.Clip = leftItem.Rect;
    scrollLeft = panelLeft + width;
  }
  if (Info.TotalBandsWidth < panelRight - panelLeft) {
    // Narrower bands: the panels and the new-item row end with them, the empty area takes the rest.
    panelRight = panelLeft + Info.TotalBandsWidth;
    Info.EmptyRight = RECT{panelRight, top, A.Client.right, A.Rows.bottom};
    for (RECT* cut : {&Info.Areas.BandPanel, &Info.Areas.HeaderPanel, &Info.Areas.NewItemRow})
      if (!IsRectEmpty(cut)) cut->right = std::min(cut->right, panelRight);
  }
  int scrollRight = panelRight;
  if (rightFixed >= 0) {
    int width = GetBandWidth(rightFixed);
    // If both fixed bands do not fit, the right one starts where the left one ends and runs past
    // the client edge instead of covering it.
    int areaLeft = std::max(panelRight - width, Info.HasLeftFixed ? Info.LeftFixedArea.right : panelLeft);
    Info.HasRightFixed = true;
    Info.RightFixedArea = RECT{areaLeft, top, areaLeft + width, fixedBottom};
    rightItem.VisibleIndex = rightFixed;
    rightItem.Rect = RECT{areaLeft + fixedBandLineWidth_, top, areaLeft + width, bottom};
    rightItem.Clip = rightItem.Rect;
    scrollRight = areaLeft;
  }
  Info.ScrollableArea = RECT{scrollLeft, top, std::max(scrollLeft, scrollRight), A.Rows.bottom};
  if (Info.HasLeftFixed) bands.push_back(leftItem);
  int scrollWidth = scrollRight - scrollLeft;
  int x = -leftCoord_;
  int first = leftFixed >= 0 ? 1 : 0, last = rightFixed >= 0 ? count - 2 : count - 1;
  // Here x is relative to scrollLeft. With leftCoord_ 90, a scroll width of 150 and bands of 80,
  // 100 and 120, the first ends at -10 and is skipped, the second spans -10 to 90 and is clipped
  // on the left, and the third spans 90 to 210 and is clipped at 150.
  for (int v = first; v <= last && x < scrollWidth; ++v) {
    int w = GetBandWidth(v) + (v == 0 ? indent : 0);
    if (x + w > 0) {
      TdxTreeListBandItem item;
      item.VisibleIndex = v;
      item.Rect = RECT{scrollLeft + x, top, scrollLeft + x + w, bottom};
      item.Clip =
          RECT{std::max(item.Rect.left, scrollLeft), top, std::min(item.Rect.right, scrollRight), bottom};
      bands.push_back(item);
    }
    x += w;
  }
  // Added last to keep Bands in left-to-right order, on which the order of the headers depends.
  if (Info.HasRightFixed) bands.push_back(rightItem);
  Info.Bands = std::move(bands);
  int headerTop = bottom;
  for (const TdxTreeListBandItem& band : Info.Bands) {
    int rows = GetBandHeaderRowCount(band.VisibleIndex);
    // A band without columns still needs its part of the header panel filled, so it gets one blank
    // header over the panel's full height.
    if (rows == 0) {
      TdxTreeListEmptyHeader e;
      e.Band = band.VisibleIndex;
      e.Rect = RECT{band.Rect.left, headerTop, band.Rect.right,
                    headerTop + layout_.HeaderRowHeight * layout_.HeaderPanelRowCount};
      e.CutRight = band.Clip.right < band.Rect.right;
      Info.EmptyHeaders.push_back(e);
      continue;
    }
    for (int r = 0; r < rows; ++r) CalcHeaderRow(Info, band, r);
  }
  if (!Info.Headers.empty()) Info.Headers.back().Last = true;
  // Content right edge and the tree column.
  Info.ContentRight = A.Rows.left + Info.TotalBandsWidth - 1 - (Info.HasLeftFixed ? 0 : leftCoord_);
  if (Info.HasRightFixed) Info.ContentRight = std::min(Info.ContentRight, A.Rows.right - 1);
  // The tree column ends at the first fixed edge it meets. Without a left fixed band its width is
  // measured from the unscrolled origin, so leftCoord_ is added to the limit here and taken off
  // again in GetCellRect.
  int tree = GetBandWidth(0) + indent;
  if (Info.HasLeftFixed) tree = std::min(tree, Info.LeftFixedArea.right - fixedBandLineWidth_ - A.Rows.left);
  if (Info.HasRightFixed)
    tree = std::min(tree, Info.RightFixedArea.left - A.Rows.left + (Info.HasLeftFixed ? 0 : leftCoord_));
  Info.TreeColumnWidth = tree;
}

// Fits the columns of one header row to the band's width. Columns that cannot be sized keep their
// width, and the others share what remains in proportion to their own widths.
void TCustomdxTreeList::CalcHeaderRow(TdxTreeListDrawInfo& Info, const TdxTreeListBandItem& Band, int Row) {
  int v = Band.VisibleIndex;
  int count = GetBandRowColumnCount(v, Row);
  if (count <= 0) return;
  int indent = v == 0 ? GetGroupIndent() : 0;
  // The group indent belongs to the first column of the first band, so it is kept out of the
  // sharing and added to that column afterwards.
  int avail = (Band.Rect.right - Band.Rect.left) - indent;
  std::vector<int> cols(count), widths(count), mins(count), shares(count, 0);
  std::vector<char> fixed(count, 0);
  for (int p = 0; p < count; ++p) {
    cols[p] = GetColumnAt(v, Row, p);
    widths[p] = GetColumnWidth(cols[p]);
    mins[p] = GetColumnMinWidth(cols[p]);
    if (!IsColumnSizable(cols[p])) {
      fixed[p] = 1;
      shares[p] = widths[p];
      avail = std::max(avail - widths[p], 0);
    }
  }
  // Proportional shares; a column whose share falls below its minimum is fixed there and the
  // shares are worked out again for the others.
  for (bool again = true; again;) {
    // Each repeat fixes one more column, so the loop ends. With 200 available, widths 100, 100,
    // 200 and minimums 80, 20, 20, the first share is 50, so that column is fixed at 80; the
    // remaining 120 then splits into 40 and 80.
    again = false;
    long long sum = 0;
    for (int p = 0; p < count; ++p)
      if (!fixed[p]) sum += widths[p];
    for (int p = 0; p < count; ++p) {
      if (fixed[p]) continue;
      // The product is formed in 64 bits because two large widths could overflow an int; the test
      // of sum avoids dividing by zero when the widths are all 0.
      int share = sum < 1 ? 0 : static_cast<int>(static_cast<long long>(widths[p]) * avail / sum);
      if (share < mins[p]) {
        fixed[p] = 2;
        shares[p] = mins[p];
        avail = std::max(avail - mins[p], 0);
        again = true;
        break;
      }
      shares[p] = share;
    }
  }
  int headerTop = Band.Rect.bottom;
  int panelBottom = headerTop + layout_.HeaderRowHeight * layout_.HeaderPanelRowCount;
  int bandRows = GetBandHeaderRowCount(v);
  int x = Band.Rect.left;
  for (int p = 0; p < count; ++p) {
    int w = shares[p];
    if (v == 0 && p == 0 && count > 1) w += indent;
    // The last column takes whatever is left up to the band's edge, which absorbs the rounding:
    // three equal columns in 100 become 33, 33 and 34.
    if (p == count - 1) w = Band.Rect.right - x;
    TdxTreeListHeaderItem item;
    item.Column = cols[p];
    item.Band = v;
    item.Row = Row;
    item.Position = p;
    item.RowSpan = GetHeaderRowSpan(v, Row, p);
    item.MultiLine = IsColumnMultiLine(cols[p]);
    item.FirstInRow = p == 0;
    item.LastInRow = p == count - 1;
    item.First = v == 0 && p == 0 && Row == 0;
    item.Rect = RECT{x, headerTop + layout_.HeaderRowHeight * Row, x + w,
                     headerTop + layout_.HeaderRowHeight * (Row + item.RowSpan)};
    item.Clip = RECT{std::max(item.Rect.left, Band.Clip.left), item.Rect.top,
                     std::min(item.Rect.right, Band.Clip.right), item.Rect.bottom};
    // When a band has fewer header rows than the panel, the space under its lowest headers is
    // recorded so that it can be filled.
    if (Row == bandRows - 1 && item.Rect.bottom < panelBottom)
      item.Below = RECT{item.Clip.left, item.Rect.bottom, item.Clip.right, panelBottom};
    // Columns scrolled wholly out of sight get no item, yet x still moves on, so the ones after
    // them stay in place.
    if (item.Clip.right > item.Clip.left) Info.Headers.push_back(item);
    x += w;
  }
}

// Walks the visible nodes from top_ until the area is full. The last row may reach below the area,
// so RowsBottom can be greater than Rows.bottom.
void TCustomdxTreeList::CalcRows(TdxTreeListDrawInfo& Info) {
  const RECT& rows = Info.Areas.Rows;
  int y = rows.top;
  if (!Info.Bands.empty() || true) {
    bool preview = IsPreview();
    bool autoHeight = CanRowAutoHeight();
    for (TdxTreeListNode* node = top_; node && y < rows.bottom; node = GetNextVisibleNode(node)) {
      TdxTreeListRowItem item;
      item.Node = node;
      item.Group = IsGroupNode(node);
      item.Selected = IsMultiSelect() ? IsNodeSelected(node) : node == focused_;
      item.Top = y;
      item.Height = GetRowHeight(node, defaultRowHeight_);
      item.FooterCount = GetRowFooterCount(node);
      item.FootersHeight = item.FooterCount * layout_.RowFooterHeight;
      item.IndicatorKind = GetIndicatorKind(node, item.Selected);
      item.PreviewLines = preview && !item.Group ? GetPreviewLineCount(node) : 0;
      item.LineCount = autoHeight ? node->CachedLineCount() : -1;
      Info.Rows.push_back(item);
      y += item.Height;
    }
  }
  Info.RowsBottom = y;
  if (y < rows.bottom) {
    Info.EmptyBelow = RECT{Info.Areas.Client.left, y, Info.ContentRight + 1, rows.bottom};
    // EmptyBelow starts at the client's left edge and so covers the indicator strip too; the
    // indicator is cut at the last row to keep the two from overlapping.
    if (Info.Areas.Indicator.right > Info.Areas.Indicator.left) Info.Areas.Indicator.bottom = y;
  }
}

// ButtonRight is where the expand button's column ends and ContentLeft where the text may start,
// after the images. At level 2 a node with children gets three indents; a leaf gets two, or three
// in the standard style. A hidden root takes one indent off, and a null node counts as a childless
// node at level 0.
void TCustomdxTreeList::GetTreeIndent(TdxTreeListNode* Node, int& ButtonRight, int& ContentLeft) {
  int level = Node ? Node->GetLevel() : 0;
  bool parent = Node && Node->HasChildren();
  ButtonRight = parent || paintStyle_ == psStandard ? dxTLLevelIndent * (level + 1) : dxTLLevelIndent * level;
  if (!ShowRoot()) ButtonRight -= dxTLLevelIndent;
  ContentLeft = ButtonRight + layout_.ImageWidth;
  if (Node && GetStateIndex(Node) != -1) ContentLeft += layout_.StateImageWidth;
}

int TCustomdxTreeList::GetVisibleColumnCount() {
  int count = 0;
  for (int v = 0; v < GetVisibleBandCount(); ++v)
    for (int r = 0; r < GetBandHeaderRowCount(v); ++r) count += GetBandRowColumnCount(v, r);
  return count;
}

// Visible indexes run along each header row across all bands before going down. If band A has rows
// of 2 and 1 columns and band B one row of 3, then A's top row is 0 and 1, B's is 2 to 4, and A's
// second row is 5. An index outside the range gives -1.
int TCustomdxTreeList::GetAbsoluteColumnIndex(int VisibleIndex) {
  if (VisibleIndex < 0) return -1;
  int bands = GetVisibleBandCount();
  int rows = 0;
  for (int v = 0; v < bands; ++v) rows = std::max(rows, GetBandHeaderRowCount(v));
  int index = 0;
  for (int r = 0; r < rows; ++r)
    for (int v = 0; v < bands; ++v) {
      int n = r < GetBandHeaderRowCount(v) ? GetBandRowColumnCount(v, r) : 0;
      if (VisibleIndex < index + n) return GetColumnAt(v, r, VisibleIndex - index);
      index += n;
    }
  return -1;
}

// Searches by inverting GetAbsoluteColumnIndex. A column that is not shown gives 0, the same
// answer as the first visible column, so callers that care must check visibility themselves.
int TCustomdxTreeList::GetVisibleColumnIndex(int AbsoluteIndex) {
  int count = GetVisibleColumnCount();
  for (int i = 0; i < count; ++i)
    if (GetAbsoluteColumnIndex(i) == AbsoluteIndex) return i;
  return 0;
}

// Works from a fresh CalcDrawInfo, so the cell matches what is laid out now. All edges at -1 mean
// that the node or the column is not on screen; GetEditorRect tests for this.
void TCustomdxTreeList::GetCellRect(TdxTreeListNode* Node, int VisibleColumn, RECT& Rect) {
  Rect = RECT{-1, -1, -1, -1};
  if (!Node) return;
  TdxTreeListDrawInfo info;
  CalcDrawInfo(info);
  const TdxTreeListRowItem* row = info.FindRow(Node);
  const TdxTreeListHeaderItem* header = info.FindHeader(GetAbsoluteColumnIndex(VisibleColumn));
  if (!row || !header) return;
  bool bothGrid = showGrid_ && showPreviewGrid_;
  int left = header->Clip.left, right = header->Clip.right;
  // In the first band the tree's indent and images take the left part of the cell. Their width is
  // capped at the tree column, so deep levels cannot push the cell's start beyond it.
  if (header->Band == 0 && !row->Group) {
    int buttonRight, contentLeft;
    GetTreeIndent(Node, buttonRight, contentLeft);
    int treeEnd = info.Areas.Rows.left + std::min(contentLeft, info.TreeColumnWidth) -
                  (info.HasLeftFixed ? 0 : leftCoord_);
    if (header->Rect.left < treeEnd) left = std::max(left, treeEnd);
  }
  if (bothGrid) --right;
  int top = row->Top + defaultRowHeight_ * header->Row;
  if (!showGrid_ && Node->HasChildren() && paintStyle_ == psOutlook) ++top;
  int bottom;
  // With one header row the cell fills the row's height less footers, preview and grid line. With
  // several, each line is one default row high: for a row at 100, height 20, header row 1, span 2
  // and both grids shown, the cell runs from 120 to 159.
  if (layout_.HeaderPanelRowCount == 1) {
    int preview =
        row->PreviewLines > 0 ? row->PreviewLines * layout_.PreviewLineHeight + 2 + (bothGrid ? 1 : 0) : 0;
    bottom = row->Top + row->Height - row->FootersHeight - preview - info.GridLineWidth;
  } else {
    bottom = top + defaultRowHeight_ * header->RowSpan - (bothGrid ? 1 : 0);
  }
  Rect = RECT{left, top, right, bottom};
}

void TCustomdxTreeList::GetEditorRect(TdxTreeListNode* Node, int VisibleColumn, RECT& Rect) {
  if (newItemRowActive_ && IsNewItemRowVisible())
    GetNewItemCellRect(VisibleColumn, Rect);
  else
    GetCellRect(Node, VisibleColumn, Rect);
  // Leaves the "not on screen" value as it is; the inflation below would otherwise alter its top
  // and bottom.
  if (Rect.left == -1) return;
  if (IsInvertSelect()) InflateRect(&Rect, 0, -1);
}

// The new-item row has a single line of cells, so the cell starts at its top and is one default
// row high, leaving the gap beneath it free.
void TCustomdxTreeList::GetNewItemCellRect(int VisibleColumn, RECT& Rect) {
  Rect = RECT{-1, -1, -1, -1};
  TdxTreeListDrawInfo info;
  CalcDrawInfo(info);
  const TdxTreeListHeaderItem* header = info.FindHeader(GetAbsoluteColumnIndex(VisibleColumn));
  const RECT& row = info.Areas.NewItemRow;
  if (!header || row.bottom <= row.top) return;
  bool bothGrid = showGrid_ && showPreviewGrid_;
  Rect = RECT{header->Clip.left, row.top, header->Clip.right - (bothGrid ? 1 : 0),
              row.top + defaultRowHeight_ - (bothGrid ? 1 : 0)};
}

// Adds up row heights from top_ without working out bands or headers, which is enough for a
// full-width row. The result includes the indicator, and stays at -1 for a node above top_ or
// below the area.
void TCustomdxTreeList::GetNodeRect(TdxTreeListNode* Node, RECT& Rect) {
  Rect = RECT{-1, -1, -1, -1};
  if (!Node || !top_) return;
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  int y = areas.Rows.top;
  for (TdxTreeListNode* n = top_; n && y < areas.Rows.bottom; n = GetNextVisibleNode(n)) {
    int h = GetRowHeight(n, defaultRowHeight_);
    if (n == Node) {
      Rect = RECT{areas.Rows.left - layout_.IndicatorWidth, y, areas.Rows.right, y + h};
      return;
    }
    y += h;
  }
}

void TCustomdxTreeList::GetRowsFromNodeRect(TdxTreeListNode* Node, RECT& Rect) {
  GetNodeRect(Node, Rect);
  if (Rect.left == -1) return;
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  Rect.bottom = areas.Rows.bottom;
}

void TCustomdxTreeList::GetRowsRect(RECT& Rect) {
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  Rect = areas.Rows;
  Rect.left -= layout_.IndicatorWidth;
}

// Scrolls only as far as needed; fixed bands are in view already. With offset 300, width 100, a
// scroll area of 250 and leftCoord_ 0, the new position is 150. A band wider than the area, say
// 400, is aligned by its left edge at 300 instead.
void TCustomdxTreeList::MakeBandVisible(int V) {
  int count = GetVisibleBandCount();
  if (count < 2 || V < 0 || V >= count || V == GetLeftFixedBandIndex() || V == GetRightFixedBandIndex())
    return;
  int o = GetBandOffset(V), w = GetBandWidth(V), a = GetScrollableAreaWidth();
  if (o < leftCoord_)
    SetLeftCoord(o);
  else if (o + w > leftCoord_ + a)
    SetLeftCoord(std::min(o, o + w - a));
}

void TCustomdxTreeList::MakeColumnVisible(int AbsoluteIndex) {
  if (AbsoluteIndex < 0 || AbsoluteIndex >= GetColumnCount() || !IsColumnShown(AbsoluteIndex)) return;
  int v = GetBandVisibleIndex(GetColumnBandIndex(AbsoluteIndex));
  if (v < 0 || v == GetLeftFixedBandIndex() || v == GetRightFixedBandIndex()) return;
  int row = GetColumnRowIndex(AbsoluteIndex);
  int o = GetBandOffset(v);
  // Adds the widths of the columns that stand before this one in its own header row, turning the
  // band's offset into the column's. The scrolling below then follows the same rule as for a band.
  for (int p = 0; p < GetBandRowColumnCount(v, row); ++p) {
    int c = GetColumnAt(v, row, p);
    if (c == AbsoluteIndex) break;
    o += GetColumnHeaderWidth(c);
  }
  int w = GetColumnHeaderWidth(AbsoluteIndex), a = GetScrollableAreaWidth();
  if (o < leftCoord_)
    SetLeftCoord(o);
  else if (o + w > leftCoord_ + a)
    SetLeftCoord(std::min(o, o + w - a));
}
