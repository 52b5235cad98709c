// The paint pass: band panel, header panel, indicator, footer and rows with their tree part, cells,
// previews, focus marks and grid lines. Each area is skipped when it is outside the update region.
#include <algorithm>
#include <optional>

#include "dx/editors/dxDrawUtils.h"
#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLCanvasFontKeeper.h"
#include "dx/treelist/dxTLPaintContext.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

namespace {

using dxtlpaint::AddSegment;
using dxtlpaint::Intersects;

// A point of a dotted tree line is drawn where its distance from the rows' origin is even.
void DottedLine(HDC DC, int X1, int Y1, int X2, int Y2, POINT Origin, COLORREF Color) {
  // Both ranges are half-open, so a line that ends where the next one starts paints no point
  // twice. Parity is taken from the rows' origin and not from the line's own start, so the pieces
  // painted for neighbouring rows join into one even pattern. Left of or above the origin the
  // remainder is -1 or 0, so the comparison with 0 still holds there.
  if (X1 == X2) {
    for (int y = Y1; y < Y2; ++y)
      if (((X1 - Origin.x) + (y - Origin.y)) % 2 == 0) SetPixelV(DC, X1, y, Color);
  } else {
    for (int x = X1; x < X2; ++x)
      if (((x - Origin.x) + (Y1 - Origin.y)) % 2 == 0) SetPixelV(DC, x, Y1, Color);
  }
}

// Where the row separator under Node starts, from the rows' left, capped at the tree column.
int RowSeparatorIndent(const TCustomdxTreeList& TreeList, const TdxTreeListNode* Node, int TreeColumnWidth) {
  // The separator starts at the node's own level, 15 pixels further right when the node is
  // expanded and one level further left for a childless last child. A last child without children
  // on level 2 thus starts at one level indent, as long as the next visible row does not override
  // it below.
  int indent = dxTLLevelIndent * Node->GetLevel() + (Node->Expanded() ? 15 : 0) -
               (!Node->HasChildren() && Node->IsLast() ? dxTLLevelIndent : 0);
  TdxTreeListNode* next = TreeList.GetNextVisibleNode(Node);
  // Under the last visible row the line runs from the far left. When the next row is on an outer
  // level the line starts at that row's level, since the deeper branches end here.
  if (!next)
    indent = 0;
  else if (next->GetLevel() < Node->GetLevel())
    indent = dxTLLevelIndent * next->GetLevel();
  // Without the root level everything shifts one level left, which can make the indent negative
  // for a node on level 0; the clamp brings it back to 0.
  if (!TreeList.ShowRoot()) indent -= dxTLLevelIndent;
  return std::clamp(indent, 0, TreeColumnWidth);
}

}  // namespace

// Takes the points in pairs, start then end, so the vector must hold an even number of them, with
// the upper or left point first. The end points are changed in place: the same vector must not be
// drawn a second time, or its lines grow by another pixel.
void dxtlpaint::DrawSegments(HDC DC, std::vector<POINT>& Segments, TColor Color) {
  if (Segments.empty()) return;
  HPEN pen = CreatePen(PS_SOLID, 1, ColorToColorRef(Color));
  HGDIOBJ old = SelectObject(DC, pen);
  std::vector<DWORD> counts(Segments.size() / 2, 2);
  // A pen line leaves out its last point; the segments are stored inclusive.
  for (size_t i = 0; i < Segments.size(); i += 2) {
    // A vertical segment from (5,10) to (5,19) gets the end y 20, and the pen then covers 10 to
    // 19. A segment of one point counts as vertical and becomes one pixel.
    if (Segments[i].x == Segments[i + 1].x)
      ++Segments[i + 1].y;
    else
      ++Segments[i + 1].x;
  }
  PolyPolyline(DC, Segments.data(), counts.data(), static_cast<DWORD>(counts.size()));
  // The old pen has to be back in the DC before the deletion, since GDI does not delete a pen that
  // is still selected.
  SelectObject(DC, old);
  DeleteObject(pen);
}

void TCustomdxTreeList::TPaintContext::CornerButton(const RECT& Corner, TdxLookAndFeel Look, HBRUSH Brush,
                                                    bool Pressed) {
  if (Corner.right <= Corner.left || Corner.bottom <= Corner.top) return;
  RECT r = Corner;
  DrawHeaderFrame(DC, r, Brush, Look, 0, Pressed);
}

// Computes the layout once, puts the brushes and state shared by the pass into a context on the
// stack, and lets the area painters read it through paint_. Each painter compares its own
// rectangles with the update box. The painters and the colour helpers that use paint_ therefore
// work only while this method runs.
void TCustomdxTreeList::Paint() {
  TdxDragFeedbackHider hideFeedback(this);
  TdxTreeListDrawInfo info;
  CalcDrawInfo(info);
  TPaintContext ctx;
  ctx.DC = Canvas()->Handle();
  // Cells draw in the canvas font; a column font or a custom-draw handler changes it for one cell.
  Canvas()->SetFont(Font());
  GetClipBox(ctx.DC, &ctx.Update);
  ctx.Focused = IsControlFocused();
  ctx.Band = ctx.Brushes.Make(bandColor_);
  ctx.Header = ctx.Brushes.Make(headerColor_);
  ctx.Group = ctx.Brushes.Make(groupNodeColor_);
  ctx.Background = ctx.Brushes.Make(Color());
  ctx.LineColor = lookAndFeel_ == lfUltraFlat ? TColor(RGB(160, 160, 160)) : clBtnShadow;
  ctx.Line = ctx.Brushes.Make(ctx.LineColor);
  ctx.Highlight = ctx.Brushes.Make(highlightColor_);
  ctx.HiddenSelection = ctx.Brushes.Make(hideSelectionColor_);
  ctx.RowFooter = ctx.Brushes.Make(rowFooterColor_);
  ctx.FixedLine = ctx.Brushes.Make(fixedBandLineColor_);
  // Only a column whose resolved colour differs from the control's gets an entry; GetCellColors
  // falls back to the background brush for the others. The count check keeps a column that appears
  // in several header items from getting a second brush.
  for (const auto& h : info.Headers) {
    TColor c = GetColumnColor(h.Column);
    if (ColorToRGB(c) != ColorToRGB(Color()) && !ctx.ColumnBrushes.count(h.Column))
      ctx.ColumnBrushes[h.Column] = ctx.Brushes.Make(c);
  }
  paint_ = &ctx;
  struct TEnd {
    TCustomdxTreeList* self;
    // The context dies with this call, so the pointer is cleared on every way out, also when a
    // custom-draw handler throws.
    ~TEnd() { self->paint_ = nullptr; }
  } end{this};
  const TdxTreeListRectInfo& A = info.Areas;
  if (Intersects(A.GroupPanel, ctx.Update)) DrawGroupPanel(Canvas(), A.GroupPanel, ctx.Line, ctx.Header);
  PaintBandPanel(info);
  PaintHeaderPanel(info);
  PaintNewItemRow(info);
  // Both fixed areas span the band and header panels and the new-item row above its gap.
  const RECT& fixedArea = info.HasLeftFixed ? info.LeftFixedArea : info.RightFixedArea;
  PaintFixedBandLines(info, fixedArea.top, fixedArea.bottom);
  PaintIndicator(info);
  PaintFooter(info);
  PaintFilterStatus(info);
  PaintRows(info);
}

// The panel is first filled with the line brush, so whatever the band cells leave uncovered shows
// as separating lines. A custom-draw handler may change the text, colour, font and alignment used
// by the standard drawing, or set done to replace that drawing altogether.
void TCustomdxTreeList::PaintBandPanel(const TdxTreeListDrawInfo& Info) {
  TPaintContext& ctx = *paint_;
  const TdxTreeListRectInfo& A = Info.Areas;
  if (Intersects(A.BandCorner, ctx.Update)) ctx.CornerButton(A.BandCorner, lookAndFeel_, ctx.Band, state_ == tsBandButtonDown && pressedOver_);
  if (!Intersects(A.BandPanel, ctx.Update)) return;
  FillRect(ctx.DC, &A.BandPanel, ctx.Line);
  for (const TdxTreeListBandItem& b : Info.Bands) {
    String text = GetVisibleBandCaption(b.VisibleIndex);
    TAlignment alignment = GetVisibleBandAlignment(b.VisibleIndex);
    HBRUSH brush = ctx.Band;
    bool done = false;
    TFont* font = bandFont_.get();
    // Declared outside the custom-draw branch so that it lives until the end of the loop turn:
    // DrawHeaderCell below still uses the font it handed out.
    std::optional<TCanvasFontKeeper> keepFont;
    if (IsCustomDrawBand(b.VisibleIndex)) {
      keepFont.emplace(Canvas());
      font = keepFont->Hand(font);
      TColor color = bandColor_;
      DoCustomDrawBand(b.VisibleIndex, Canvas(), b.Rect, text, color, font, alignment, done);
      if (!done) brush = ctx.BrushFor(color, bandColor_, brush);
    }
    if (!done)
      DrawHeaderCell(ctx.DC, b.Rect, b.Clip, brush, lookAndFeel_, 0, csNone, alignment, layout_.BandRowCount > 1,
                     state_ == tsBandDown && pressedBandOver_ && b.VisibleIndex == pressedBand_, text,
                     font->Handle(), font->Color());
  }
}

// Gives the x ranges of the fixed band lines, with the right end excluded. Each strip lies inside
// its fixed area, at the edge facing the scrolling bands: with the left area ending at 200 and a
// width of 2 the strip covers pixels 198 and 199. PaintDataRow takes the same strips as gaps in
// the row separators, so both uses must agree. Without fixed bands the list is empty.
std::vector<std::pair<int, int>> TCustomdxTreeList::FixedBandLineStrips(const TdxTreeListDrawInfo& Info) {
  std::vector<std::pair<int, int>> strips;
  if (Info.HasLeftFixed)
    strips.emplace_back(Info.LeftFixedArea.right - fixedBandLineWidth_, Info.LeftFixedArea.right);
  if (Info.HasRightFixed)
    strips.emplace_back(Info.RightFixedArea.left, Info.RightFixedArea.left + fixedBandLineWidth_);
  return strips;
}

void TCustomdxTreeList::PaintFixedBandLines(const TdxTreeListDrawInfo& Info, int Top, int Bottom) {
  for (const auto& [left, right] : FixedBandLineStrips(Info)) {
    RECT strip{left, Top, right, Bottom};
    if (Intersects(strip, paint_->Update)) FillRect(paint_->DC, &strip, paint_->FixedLine);
  }
}

// Works as the band panel does, filling with the line colour first and drawing the headers over
// it, and then fills the parts without a header in the same colour: the space below a header where
// its band has fewer rows, and the bands without columns.
void TCustomdxTreeList::PaintHeaderPanel(const TdxTreeListDrawInfo& Info) {
  TPaintContext& ctx = *paint_;
  const TdxTreeListRectInfo& A = Info.Areas;
  if (Intersects(A.HeaderCorner, ctx.Update)) ctx.CornerButton(A.HeaderCorner, lookAndFeel_, ctx.Header, state_ == tsHeaderButtonDown && pressedOver_);
  if (!Intersects(A.HeaderPanel, ctx.Update)) return;
  FillRect(ctx.DC, &A.HeaderPanel, ctx.Line);
  for (const TdxTreeListHeaderItem& h : Info.Headers) {
    String text = GetColumnHeaderText(h.Column);
    TAlignment alignment = GetColumnHeaderAlignment(h.Column);
    TdxTreeListColumnSort sorted = GetColumnSorted(h.Column);
    HBRUSH brush = ctx.Header;
    bool done = false;
    TFont* font = headerFont_.get();
    std::optional<TCanvasFontKeeper> keepFont;
    if (IsCustomDrawHeader(h.Column)) {
      keepFont.emplace(Canvas());
      font = keepFont->Hand(font);
      TColor color = headerColor_;
      DoCustomDrawHeader(h.Column, Canvas(), h.Rect, text, color, font, alignment, sorted, done);
      if (!done) brush = ctx.BrushFor(color, headerColor_, brush);
    }
    // Encodes where the header stands in its row: 0 when it is alone, 2 for the first, 1 for the
    // last and 3 for one in between.
    int position = h.FirstInRow && h.LastInRow ? 0 : h.FirstInRow ? 2 : h.LastInRow ? 1 : 3;
    if (!done)
      DrawHeaderCell(ctx.DC, h.Rect, h.Clip, brush, lookAndFeel_, position, sorted, alignment,
                     h.RowSpan > 1 || layout_.HeaderLineCount > 1,
                     pressedOver_ && h.Column == PressedColumn(), text, font->Handle(), font->Color(),
                     HasColumnHeaderGlyph(h.Column) ? GetColumnHeaderGlyph(h.Column) : nullptr,
                     GetHeaderFilterButtonState(h.Column));
    if (h.Below.bottom > h.Below.top) FillRect(ctx.DC, &h.Below, ctx.Line);
  }
  for (const TdxTreeListEmptyHeader& e : Info.EmptyHeaders) FillRect(ctx.DC, &e.Rect, ctx.Line);
}

// Without bands nothing is drawn here; PaintRows then clears the indicator strip with the
// background brush. The cell of a row that runs past the bottom is cut at the indicator's edge.
void TCustomdxTreeList::PaintIndicator(const TdxTreeListDrawInfo& Info) {
  TPaintContext& ctx = *paint_;
  const RECT& ind = Info.Areas.Indicator;
  if (!Intersects(ind, ctx.Update) || Info.Bands.empty()) return;
  for (const TdxTreeListRowItem& r : Info.Rows) {
    RECT cell{ind.left, r.Top, ind.right, std::min(r.Top + r.Height, ind.bottom)};
    if (Intersects(cell, ctx.Update))
      DrawIndicatorCell(ctx.DC, cell, cell, lookAndFeel_, r.IndicatorKind, ctx.Header);
  }
}

void TCustomdxTreeList::PaintFooter(const TdxTreeListDrawInfo& Info) {
  TPaintContext& ctx = *paint_;
  // A copy, because the edge drawing below shrinks it: BF_ADJUST leaves the inner area, which is
  // what gets filled and what the cells are placed in.
  RECT footer = Info.Areas.Footer;
  if (!Intersects(footer, ctx.Update)) return;
  if (lookAndFeel_ == lfStandard) {
    HBRUSH frame = ctx.Brushes.Make(clWindowFrame);
    FrameRect(ctx.DC, &footer, frame);
    InflateRect(&footer, -1, -1);
    DrawEdge(ctx.DC, &footer, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  } else {
    DrawEdge(ctx.DC, &footer, BDR_SUNKENOUTER, BF_TOP | BF_ADJUST);
  }
  FillRect(ctx.DC, &footer, ctx.Header);
  for (const TdxTreeListHeaderItem& h : Info.Headers) {
    if (!IsExistFooterCell(h.Column)) continue;
    // Footer cells follow the header layout. With a footer row height of 20, a header in row 1
    // spanning two rows gets a cell from 20 to 60 below the inner top, then loses one pixel on
    // each side.
    int top = footer.top + layout_.FooterRowHeight * h.Row;
    RECT cell{h.Clip.left, top, h.Clip.right, top + layout_.FooterRowHeight * h.RowSpan};
    InflateRect(&cell, -1, -1);
    DrawEdge(ctx.DC, &cell, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    // Footer index -1 with no node stands for the control's own footer; PaintRowFooterCells passes
    // the index and the node of a row footer instead.
    DrawTextCell(Canvas(), cell, 1, h.RowSpan > 1, ctx.Header, Font()->Color(), headerColor_, false, false,
                 -1, h.Column, nullptr);
  }
}

// Shift moves the cells left against their headers, and a cell reaching past the footer's left
// edge is cut there. With a clip from 100 to 180, a shift of 40 and a footer starting at 70, the
// cell runs from 70 to 140, and from 71 to 139 after the inset. A cell with no width left is
// skipped.
void TCustomdxTreeList::PaintRowFooterCells(const TdxTreeListDrawInfo& Info, TdxTreeListNode* Node,
                                            int FooterIndex, const RECT& Footer, int Shift) {
  TPaintContext& ctx = *paint_;
  for (const TdxTreeListHeaderItem& h : Info.Headers) {
    if (!IsExistRowFooterCell(Node, h.Column, FooterIndex)) continue;
    int top = Footer.top + 1 + layout_.FooterRowHeight * h.Row;
    RECT cell{std::max<int>(h.Clip.left - Shift, Footer.left), top, h.Clip.right - Shift,
              top + layout_.FooterRowHeight * h.RowSpan};
    InflateRect(&cell, -1, -1);
    if (cell.right <= cell.left) continue;
    DrawEdge(ctx.DC, &cell, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    DrawTextCell(Canvas(), cell, 1, h.RowSpan > 1, ctx.RowFooter, rowFooterTextColor_, rowFooterColor_, false,
                 false, FooterIndex, h.Column, Node);
  }
}

// The first matching rule wins: drag target, selection, Outlook node with children or group node,
// then the column's own colours. Column is -1 for parts of a row that belong to no column, such as
// the preview. Brush and Color are set together, so that the fill and the colour handed on to the
// cell drawing describe the same background.
void TCustomdxTreeList::GetCellColors(TdxTreeListNode* Node, bool Selected, int Column, HBRUSH& Brush,
                                      TColor& TextColor, TColor& Color) {
  TPaintContext& ctx = *paint_;
  // The row a drag from elsewhere would act on stays marked while the drag is over the control.
  if (!ctx.Focused && engineDragObject_ && Node && Node == focused_) {
    Brush = ctx.Highlight;
    Color = highlightColor_;
    TextColor = highlightTextColor_;
    return;
  }
  // With hideSelection_ set, a selected cell of an unfocused control falls through to the rules
  // below and looks like an unselected one.
  if (Selected && (!hideSelection_ || ctx.Focused)) {
    Brush = ctx.Focused ? ctx.Highlight : ctx.HiddenSelection;
    Color = ctx.Focused ? highlightColor_ : hideSelectionColor_;
    TextColor = ctx.Focused ? highlightTextColor_ : hideSelectionTextColor_;
    return;
  }
  if (paintStyle_ == psOutlook && Node && (Node->HasChildren() || IsGroupNode(Node))) {
    // Color has to be set before GetLevelBrush runs, which reads it as the starting colour and may
    // replace it with the level's.
    Color = groupNodeColor_;
    Brush = GetLevelBrush(Node->GetLevel(), Color, ctx.Group);
    TextColor = groupNodeTextColor_ == clNone ? Font()->Color() : groupNodeTextColor_;
    return;
  }
  TextColor = Column >= 0 && HasColumnFont(Column) ? GetColumnFont(Column)->Color() : Font()->Color();
  auto it = ctx.ColumnBrushes.find(Column);
  if (it != ctx.ColumnBrushes.end()) {
    Brush = it->second;
    Color = GetColumnColor(Column);
  } else {
    Brush = ctx.Background;
    Color = this->Color();
  }
}

// Color goes in as the default and comes out as the colour of the level, matching the returned
// brush. Without level colours both the colour and the brush stay as they came.
HBRUSH TCustomdxTreeList::GetLevelBrush(int Level, TColor& Color, HBRUSH StartBrush) {
  if (!HasLevelColors()) return StartBrush;
  const TColor start = Color;
  GetLevelColor(Level, Color);
  return paint_->LevelBrushFor(Color, start, StartBrush);
}

// Decides for one cell, as a selected row need not be highlighted across its width. Row select and
// plain multi-select highlight all its cells. Otherwise the normal mode highlights the focused
// cell alone, and the inverted mode highlights all but that one. While the new-item row is active,
// single selection highlights nothing.
bool TCustomdxTreeList::IsCellSelected(const TdxTreeListRowItem& Row, bool IsFocusedCell) {
  bool multi = IsMultiSelect(), invert = IsInvertSelect();
  if (!Row.Selected || (newItemRowActive_ && !multi)) return false;
  if (IsRowSelect()) return true;
  if (multi && !invert) return true;
  // The focused row falls through to the cell rule, so it shows every cell highlighted but the
  // focused one.
  if (multi && invert && (newItemRowActive_ || Row.Node != focused_)) return true;
  return IsFocusedCell ? !invert : invert;
}

// A focused control gets the focus mark, an unfocused one an inverted frame, and each case has its
// own setting to hide it. During a drag from elsewhere the frame is left out, since GetCellColors
// already highlights the focused row.
void TCustomdxTreeList::PaintFocusMark(const RECT& Rect) {
  TPaintContext& ctx = *paint_;
  if (ctx.Focused ? IsFocusRectHidden() : hideFocusRect_) return;
  if (ctx.Focused)
    DrawFocusMark(ctx.DC, Rect);
  else if (!engineDragObject_)
    InvertFrame(ctx.DC, Rect);
}

// Clears the empty areas, paints the visible rows and gathers their line segments in grid, which
// is drawn in one go at the end. The lines must come last: a later row's fill or tree part could
// otherwise cover them. Without grid lines the gathered segments are drawn in the background
// colour.
void TCustomdxTreeList::PaintRows(const TdxTreeListDrawInfo& Info) {
  TPaintContext& ctx = *paint_;
  const RECT& rows = Info.Areas.Rows;
  if (!Intersects(rows, ctx.Update) && !Intersects(Info.EmptyRight, ctx.Update)) return;
  if (Info.EmptyRight.right > Info.EmptyRight.left) {
    FillRect(ctx.DC, &Info.EmptyRight, ctx.Background);
  }
  if (Info.EmptyBelow.bottom > Info.EmptyBelow.top) FillRect(ctx.DC, &Info.EmptyBelow, ctx.Background);
  if (Info.Bands.empty()) {
    // Without a band no row is shown, not even its indicator cell.
    RECT indicator{Info.Areas.Client.left, rows.top, rows.left, rows.bottom};
    if (indicator.right > indicator.left) FillRect(ctx.DC, &indicator, ctx.Background);
    return;
  }
  std::vector<POINT> grid;
  for (const TdxTreeListRowItem& r : Info.Rows) {
    RECT rowRect{rows.left, r.Top, rows.right, r.Top + r.Height};
    if (!Intersects(rowRect, ctx.Update)) continue;
    // The read stays open for both halves of the row, and the destructor closes it even when a
    // cell's drawing throws.
    BeginNodeRead(r.Node);
    struct TEndRead {
      TCustomdxTreeList* self;
      TdxTreeListNode* node;
      ~TEndRead() { self->EndNodeRead(node); }
    } endRead{this, r.Node};
    PaintDataRow(Info, r, grid);
    PaintTreePart(Info, r, grid);
  }
  if (showGrid_)
    AddSegment(grid, Info.ContentRight, rows.top, Info.ContentRight,
               std::min(Info.RowsBottom + 1, rows.bottom));
  dxtlpaint::DrawSegments(ctx.DC, grid, showGrid_ ? GetGridLineColor() : Color());
}

void TCustomdxTreeList::PaintTreePart(const TdxTreeListDrawInfo& Info, const TdxTreeListRowItem& Row,
                                      std::vector<POINT>& Grid) {
  TPaintContext& ctx = *paint_;
  TdxTreeListNode* node = Row.Node;
  const RECT& rows = Info.Areas.Rows;
  // With a left fixed area the tree stands still; otherwise it scrolls with the bands, and all x
  // positions here and in PaintDataRow are moved left by leftCoord_.
  int shift = Info.HasLeftFixed ? 0 : leftCoord_;
  int left = rows.left - shift;
  int buttonRight, contentLeft;
  GetTreeIndent(node, buttonRight, contentLeft);
  int treeRight = std::min(left + contentLeft, rows.left + Info.TreeColumnWidth - shift);
  // The whole tree part is scrolled off to the left, so nothing of it is filled and no level lines
  // are added.
  if (treeRight <= rows.left) return;
  int saved = SaveDC(ctx.DC);
  IntersectClipRect(ctx.DC, rows.left, rows.top,
                    std::min(rows.right, rows.left + Info.TreeColumnWidth - shift), rows.bottom);
  int bottom = Row.Top + Row.Height - Row.FootersHeight;
  int cellBottom = bottom - (showGrid_ ? Info.GridLineWidth : 0);
  RECT tree{left, Row.Top, left + contentLeft, cellBottom};
  const bool levelColors = paintStyle_ == psOutlook && HasLevelColors();
  // GetLevelBrush writes to the colour it is given, so each call gets a fresh copy of the group
  // colour.
  auto levelBrushOf = [&](int Level) {
    TColor color = groupNodeColor_;
    return GetLevelBrush(Level, color, ctx.Group);
  };
  HBRUSH levelBrush = paintStyle_ == psOutlook ? ctx.Group : ctx.Background;
  if (levelColors) levelBrush = levelBrushOf(node->GetLevel());
  FillRect(ctx.DC, &tree, levelBrush);
  int level = node->GetLevel();
  int rootShift = ShowRoot() ? 0 : dxTLLevelIndent;
  // A level cell stops above the grid lines only where the row separator runs under it. Left of the
  // separator's start (an expanded node's own cell, the outer levels of a child that is not the last)
  // the cell reaches the row's bottom: nothing else paints there, and the screen would keep whatever
  // it showed before.
  // Beside a last child's row footers a cell runs on down, above the footers of the levels outside
  // its own, which lie under it.
  const int separatorStart = left + RowSeparatorIndent(*this, node, Info.TreeColumnWidth);
  // In the Outlook style a node without children has no level cell of its own, only those of the
  // levels above it.
  const int levelCells = node->HasChildren() || paintStyle_ == psStandard ? level + 1 : level;
  for (int k = 0; k < levelCells; ++k) {
    const int cellRight = left + dxTLLevelIndent * (k + 1) - rootShift;
    // With a footer height of 20, 60 pixels of footers and two footers outside level k, the cell
    // runs 60 - 40 = 20 pixels beside the footers, less the grid line. With none outside, beside
    // is the full footer height and the cell reaches down to the row's end, or stops above the
    // separator.
    const int outerFooters = std::max(0, CountOuterRowFooters(node, k));
    const int beside = Row.FootersHeight - outerFooters * layout_.RowFooterHeight;
    const int end = outerFooters > 0 ? bottom + beside - Info.GridLineWidth
                                     : (cellRight - 1 > separatorStart ? cellBottom : bottom) + beside;
    RECT cell{left + dxTLLevelIndent * k - rootShift, Row.Top, std::min(cellRight, tree.right), end};
    // The cells of the levels above the node show those levels' own colours.
    const bool ownColour = levelColors && k < level;
    // The fill of the whole tree rectangle has already covered the part above cellBottom in this
    // brush, so only the strip below it is left to paint.
    if (!ownColour) cell.top = cellBottom;
    if (cell.right > cell.left && cell.bottom > cell.top)
      FillRect(ctx.DC, &cell, ownColour ? levelBrushOf(k) : levelBrush);
  }
  int mid = Row.Top + (cellBottom - Row.Top) / 2;
  bool button = showButtons_ && node->HasChildren();
  if (paintStyle_ == psStandard && showLines_) {
    COLORREF color = ColorToColorRef(treeLineColor_);
    POINT origin{rows.left, rows.top};
    // Both styles leave out the end point. The solid line is a rectangle filled one pixel thick,
    // as a rectangle without width or height would paint nothing.
    auto line = [&](int X1, int Y1, int X2, int Y2) {
      if (treeLineStyle_ == tlDot)
        DottedLine(ctx.DC, X1, Y1, X2, Y2, origin, color);
      else {
        RECT r{X1, Y1, X1 == X2 ? X1 + 1 : X2, Y1 == Y2 ? Y1 + 1 : Y2};
        HBRUSH b = ctx.Brushes.Make(treeLineColor_);
        FillRect(ctx.DC, &r, b);
      }
    };
    // The vertical line stands 7 pixels into the node's level cell. When there is an expand button
    // the lines keep 5 pixels away from its centre on each side.
    int x = left + dxTLLevelIndent * level + 7 - rootShift;
    int cellEnd = left + dxTLLevelIndent * (level + 1) - rootShift;
    line(button ? x + 5 : x, mid, cellEnd, mid);
    bool firstRoot = !node->Parent() && node->GetIndex() == 0;
    if (button) {
      if (!firstRoot) line(x, Row.Top, x, mid - 5);
      if (!node->IsLast()) line(x, mid + 5, x, bottom);
    } else {
      // The line comes from the row above unless this is the very first root, and goes on down
      // only when a sibling follows.
      line(x, firstRoot ? mid : Row.Top, x, node->IsLast() ? mid : bottom);
    }
    // Through the whole row: beside its row footers as well.
    for (TdxTreeListNode* p = node->Parent(); p; p = p->Parent())
      if (!p->IsLast()) {
        // An ancestor with a later sibling still has its line running past this row. For a last
        // child that line ended at its own row.
        int px = left + dxTLLevelIndent * p->GetLevel() + 7 - rootShift;
        line(px, Row.Top, px, Row.Top + Row.Height);
      }
  }
  if (button) {
    RECT cell{left + dxTLLevelIndent * level - rootShift, Row.Top,
              left + dxTLLevelIndent * (level + 1) - rootShift, cellBottom};
    if (paintStyle_ == psStandard)
      DrawFlatExpandButton(ctx.DC, cell, mid, !node->Expanded());
    else if (lookAndFeel_ == lfUltraFlat)
      Draw3DExpandButton(ctx.DC, cell, !node->Expanded());
    else
      DrawGlyphExpandButton(ctx.DC, cell, !node->Expanded());
  }
  int imageLeft = left + buttonRight;
  int state = GetStateIndex(node);
  if (state != -1 && stateImages_) {
    // The added 1 rounds an odd remainder downwards on the screen: in a row from 0 to 21 an image
    // 16 high starts at 3.
    int y = (Row.Top + cellBottom - layout_.StateImageHeight + 1) / 2;
    DrawImageListImage(ctx.DC, imageLeft, y, stateImages_, state);
    imageLeft += layout_.StateImageWidth;
  }
  if (images_) {
    int index = Row.Selected ? GetSelectedIndex(node) : GetImageIndex(node);
    int y = (Row.Top + cellBottom - layout_.ImageHeight + 1) / 2;
    if (index != -1) DrawImageListImage(ctx.DC, imageLeft, y, images_, index);
  }
  RestoreDC(ctx.DC, saved);
  // The lines between the level cells: the outlook look has one right of each level above the node
  // (in the background colour without grid lines), the standard look one per level and its own with
  // grid lines.
  const int levelLines = paintStyle_ == psOutlook ? level : showGrid_ ? level + 1 : 0;
  for (int k = 0; k < levelLines; ++k) {
    int x = left + dxTLLevelIndent * (k + 1) - 1 - rootShift;
    // These segments are drawn after the clip region has been restored, so lines outside the tree
    // column or past the node's content must be left out by hand.
    if (x >= rows.left && x < rows.left + Info.TreeColumnWidth - shift && x < left + contentLeft)
      AddSegment(Grid, x, Row.Top, x, bottom - 1);
  }
}

// Paints from the top down: cells or the group text, empty bands, fixed band lines, preview, row
// footers, focus mark. The separators go into Grid for the final drawing. PaintTreePart runs
// afterwards for the same row and fills the area left of treeEnd.
void TCustomdxTreeList::PaintDataRow(const TdxTreeListDrawInfo& Info, const TdxTreeListRowItem& Row,
                                     std::vector<POINT>& Grid) {
  TPaintContext& ctx = *paint_;
  TdxTreeListNode* node = Row.Node;
  const RECT& rows = Info.Areas.Rows;
  bool bothGrid = showGrid_ && showPreviewGrid_;
  int shift = Info.HasLeftFixed ? 0 : leftCoord_;
  int buttonRight, contentLeft;
  GetTreeIndent(node, buttonRight, contentLeft);
  int treeEnd = rows.left + std::min(contentLeft, Info.TreeColumnWidth) - shift;
  int bottom = Row.Top + Row.Height;
  int previewHeight = Row.PreviewLines > 0 ? Row.PreviewLines * layout_.PreviewLineHeight + 2 : 0;
  // Counts up from the row's bottom past footers, grid line and preview. A row from 100 to 160
  // without footers, with a grid line of 1, two preview lines of 13 pixels and both grids on has a
  // preview height of 28, so the cells end at 160 - 1 - 28 - 1 = 130.
  int cellBottom =
      bottom - Row.FootersHeight - Info.GridLineWidth - previewHeight - (previewHeight && bothGrid ? 1 : 0);
  int focusedColumn = GetAbsoluteColumnIndex(GetFocusedColumn());
  bool focusedRow = node == focused_ && !newItemRowActive_;
  int saved = SaveDC(ctx.DC);
  IntersectClipRect(ctx.DC, rows.left, rows.top, rows.right, rows.bottom);
  // A group row is one text cell over the bands: its columns' cells, editors and buttons do not show.
  if (Row.Group)
    PaintGroupRowCell(Info, Row, treeEnd, bottom - Row.FootersHeight - Info.GridLineWidth);
  else
    for (const TdxTreeListHeaderItem& h : Info.Headers) {
      int left = h.Clip.left, right = h.Clip.right;
      // The first band holds the tree, so a column starting under it gives up the part the tree
      // needs.
      if (h.Band == 0 && h.Rect.left < treeEnd) left = std::max(left, treeEnd);
      if (bothGrid) --right;
      int top = Row.Top + defaultRowHeight_ * h.Row;
      // With several header rows a cell is as high as its header's rows. For a row at 100 with a
      // default height of 20, a header in row 1 spanning two ends at 120 + 40, less 1 for the line
      // under it when both grids are on.
      int cellBottomH = layout_.HeaderPanelRowCount == 1
                            ? cellBottom
                            : top + defaultRowHeight_ * h.RowSpan - (bothGrid ? 1 : 0);
      RECT cell{left, top, right, cellBottomH};
      // Below the last header row of a band with fewer rows than the panel the row's part is filled,
      // as the header panel is below its headers: left unpainted it would keep what the screen showed.
      const RECT below{left, cellBottomH, right, h.Below.bottom > h.Below.top ? cellBottom : cellBottomH};
      if (bothGrid) AddSegment(Grid, right, top, right, std::max(cellBottomH, below.bottom));
      // The line between a cell and the cell of the next header row under it.
      if (bothGrid && below.bottom == below.top && cellBottomH < cellBottom)
        AddSegment(Grid, left, cellBottomH, right, cellBottomH);
      if (below.bottom > below.top && below.right > below.left && Intersects(below, ctx.Update)) {
        HBRUSH brush;
        TColor textColor, color;
        GetCellColors(node, IsCellSelected(Row, false), -1, brush, textColor, color);
        FillRect(ctx.DC, &below, brush);
      }
      // This test stands after the grid segments were added, so a cell outside the update box
      // still contributes its lines.
      if (cell.right <= cell.left || !Intersects(cell, ctx.Update)) continue;
      // In the row-select and inverted modes every cell of the focused row counts as focused,
      // while the selection below still needs the exact column: the inverted mode leaves just that
      // cell without highlight.
      bool isFocusedCell = focusedRow && (IsInvertSelect() || IsRowSelect() || h.Column == focusedColumn);
      bool selected = IsCellSelected(Row, focusedRow && h.Column == focusedColumn);
      HBRUSH brush;
      TColor textColor, color;
      GetCellColors(node, selected, h.Column, brush, textColor, color);
      bool multi = h.RowSpan > 1 || Row.LineCount > 1 || IsColumnMultiLine(h.Column);
      DrawCell(Canvas(), cell, h.LastInRow, h.FirstInRow, 0, multi, brush, textColor, color,
               ctx.Focused && isFocusedCell, selected, h.Column, node);
      // Only the cell mode marks a single cell; the row modes get one mark around the whole row
      // further down.
      if (focusedRow && h.Column == focusedColumn && !IsRowSelect() && !IsInvertSelect()) PaintFocusMark(cell);
    }
  // A band without columns still owns its part of the row. Nothing is erased behind the rows, so
  // left unpainted it would keep whatever the screen showed there before.
  if (!Info.EmptyHeaders.empty() && !Row.Group) {
    HBRUSH brush;
    TColor textColor, color;
    GetCellColors(node, IsCellSelected(Row, false), -1, brush, textColor, color);
    for (const TdxTreeListEmptyHeader& e : Info.EmptyHeaders) {
      RECT part{e.Band == 0 ? std::max(e.Rect.left, treeEnd) : e.Rect.left, Row.Top, e.Rect.right, cellBottom};
      if (part.right > part.left && Intersects(part, ctx.Update)) FillRect(ctx.DC, &part, brush);
    }
  }
  // A plain row's separator is interrupted by the fixed band lines: they run on through it.
  const bool plainRow = previewHeight == 0 && Row.FooterCount == 0 && !Row.Group;
  // Comes after the cells, whose fills would otherwise cover the lines.
  if (!Row.Group) PaintFixedBandLines(Info, Row.Top, plainRow ? bottom : cellBottom);
  if (previewHeight > 0) {
    const int previewTop = cellBottom + (bothGrid ? 1 : 0);
    RECT preview = RowExtentRect(Info, treeEnd, previewTop, previewTop + previewHeight);
    HBRUSH brush;
    TColor textColor, color;
    // In single cell selection the preview keeps the unselected colours, because only the focused
    // cell stands for the selection there.
    GetCellColors(node, Row.Selected && (IsRowSelect() || IsMultiSelect()), -1, brush, textColor, color);
    DrawPreview(Canvas(), preview, Row.Selected, brush, textColor, color, node);
    if (bothGrid) AddSegment(Grid, treeEnd, cellBottom, Info.ContentRight, cellBottom);
  }
  for (int k = 0; k < Row.FooterCount; ++k) {
    int footerLevel = GetRowFooterLevel(node, k);
    // The footers end above the grid line. With the bottom at 200, two footers of 20 and a line of
    // 1, their tops are 159 and 179, and the last one ends at 199, where the separator lies.
    int top = bottom - Row.FootersHeight + k * layout_.RowFooterHeight - Info.GridLineWidth;
    RECT footer{rows.left + dxTLLevelIndent * (footerLevel + 1) - (ShowRoot() ? 0 : dxTLLevelIndent) - shift,
                top, Info.ContentRight + 1 - Info.GridLineWidth, top + layout_.RowFooterHeight};
    TColor footerColor = rowFooterColor_;
    FillRect(ctx.DC, &footer, GetLevelBrush(footerLevel, footerColor, ctx.RowFooter));
    // A footer starts one level right of its own level, so its cells move left by the levels in
    // between: for a node on level 3 and a footer of level 1 that is one indent, for a footer of
    // level 2 none.
    PaintRowFooterCells(Info, node, k, footer, dxTLLevelIndent * std::max(0, node->GetLevel() - footerLevel - 1));
  }
  // Without grid lines the Outlook style still sets a row with children off from the row above it:
  // one line at its top in the background colour, one pixel longer as no grid line ends it.
  const bool outlookTopLine = !showGrid_ && paintStyle_ == psOutlook && node->HasChildren();
  if (focusedRow && (IsRowSelect() || IsInvertSelect()) && !Row.Group) {
    RECT mark{treeEnd, Row.Top + (outlookTopLine ? 1 : 0), Info.ContentRight + 1,
              bottom - Row.FootersHeight - Info.GridLineWidth};
    PaintFocusMark(mark);
  }
  RestoreDC(ctx.DC, saved);
  if (showGrid_ || outlookTopLine) {
    const int indent = RowSeparatorIndent(*this, node, Info.TreeColumnWidth);
    const std::vector<std::pair<int, int>> gaps =
        plainRow ? FixedBandLineStrips(Info) : std::vector<std::pair<int, int>>();
    if (outlookTopLine)
      dxtlpaint::AddSegmentAround(Grid, rows.left + indent - shift, Info.ContentRight + 1, Row.Top, gaps);
    // Counts upwards from the row's last pixel line, so a width of 2 gives lines at bottom - 1 and
    // bottom - 2, the space that cells and footers left free.
    for (int k = 1; k <= Info.GridLineWidth; ++k)
      dxtlpaint::AddSegmentAround(Grid, rows.left + indent - shift, Info.ContentRight, bottom - k, gaps);
  }
}
