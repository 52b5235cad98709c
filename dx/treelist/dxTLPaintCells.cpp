// The cell painting pieces the paint pass calls: a data or new-item-row cell with its custom draw,
// column font and incremental-search highlight, a plain text cell (footers, group rows) and a preview.
#include <algorithm>
#include <optional>

#include "dx/editors/dxDrawUtils.h"
#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLCanvasFontKeeper.h"
#include "dx/treelist/dxTLPaintContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

namespace {

// Each of red, green and blue replaced by 255 minus its value.
TColor InvertedColor(TColor Color) {
  // Symbolic system colours are resolved to RGB first, since their raw values hold no channels to
  // invert. RGB(255, 200, 0) gives RGB(0, 55, 255).
  const COLORREF c = ColorToColorRef(Color);
  return static_cast<TColor>(RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)));
}

// An alignment other than right or centre falls back to left. Vertical centring is asked for
// single-line cells only, as wrapped text starts at the top.
Word CellTextFlags(const TdxTreeListCellContent& Cell, bool EndEllipsis) {
  return (Cell.Alignment == taRightJustify ? dxCellRight
          : Cell.Alignment == taCenter     ? dxCellCenter
                                           : dxCellLeft) |
         (Cell.MultiLine ? dxCellMultiLine : dxCellVCenter) | (EndEllipsis ? dxCellEndEllipsis : 0);
}

}  // namespace

// Settles text, font and colours in that order, lets a custom-draw handler change them, then hands
// the result to DrawCellContent. Kind 2 takes its text from the new-item row instead of Node, and
// only Kind 0 can show the search highlight.
void TCustomdxTreeList::DrawCell(TCanvas* Canvas, const RECT& Rect, bool IsLastCell, bool IsFirstCell, int Kind,
                                 bool MultiLine, HBRUSH Brush, TColor TextColor, TColor Color, bool IsFocusedCell,
                                 bool Selected, int Column, TdxTreeListNode* Node) {
  TdxTreeListCellContent cell;
  cell.Text = Kind == 2 ? GetNewItemRowText(Column) : GetCellText(Node, Column);
  cell.Alignment = GetCellAlignment(Node, Column);
  cell.MultiLine = MultiLine;
  const bool columnFont = HasColumnFont(Column);
  const bool customDraw = IsCustomDrawCell(Node, Column);
  // The handler is given the canvas with the cell's own font, already in the cell's text colour.
  std::optional<TCanvasFontKeeper> keepFont;
  // The keeper is created only when the canvas font is about to change, and is declared outside
  // this block so that it lasts through the drawing below, which uses that font's handle.
  if (customDraw || columnFont) {
    keepFont.emplace(Canvas);
    if (!columnFont) Canvas->Font()->SetColor(TextColor);
    if (columnFont) {
      Canvas->Font()->Assign(GetColumnFont(Column));
      // A selected cell keeps the selection's text colour over the column font's own, so the text
      // stays matched to its background; an unselected one takes the font's colour.
      if (Selected)
        Canvas->Font()->SetColor(TextColor);
      else
        TextColor = Canvas->Font()->Color();
    }
  }
  bool done = false;
  if (customDraw) {
    TColor newColor = Color;
    // Remembered so that a colour set by the handler can be told from the one it was given.
    // Without a difference in RGB, TextColor stands.
    const TColor fontColor = Canvas->Font()->Color();
    DoCustomDrawCell(Canvas, Rect, done, cell.Alignment, Canvas->Font(), newColor, cell.Text, IsLastCell,
                     IsFirstCell, Kind == 2, IsFocusedCell, Selected, Column, Node);
    // A handler that reports the cell as done has replaced everything here, the search highlight
    // included.
    if (done) return;
    // This has to precede the assignment to Color, because BrushFor compares the new colour with
    // the old one. An unchanged colour keeps the caller's brush; a new brush belongs to the paint
    // pass, so it is not deleted here.
    Brush = paint_->BrushFor(newColor, Color, Brush);
    Color = newColor;
    if (ColorToRGB(Canvas->Font()->Color()) != ColorToRGB(fontColor)) TextColor = Canvas->Font()->Color();
  }
  // Read only now, so that changes the handler made to the canvas font are included.
  cell.Font = Canvas->Font()->Handle();
  cell.Brush = Brush;
  cell.TextColor = TextColor;
  cell.Color = Color;
  DrawCellContent(Canvas, Rect, Column, Node, cell);
  if (Kind == 0 && IsFocusedCell && searchActive_ && Column == searchColumn_)
    PaintSearchHighlight(Canvas, Rect, IsLastCell, IsFirstCell, Column, Node, cell);
}

// Runs after the whole cell is drawn and paints its leading characters again in the search
// colours, which leaves the rest of the text as it was.
void TCustomdxTreeList::PaintSearchHighlight(TCanvas* Canvas, const RECT& Rect, bool IsLastCell, bool IsFirstCell,
                                             int Column, TdxTreeListNode* Node, const TdxTreeListCellContent& Cell) {
  if (!searchText_.empty()) {
    TdxTreeListCellContent part = Cell;
    // clNone means no colour was set, and the cell's own is inverted: black text on white is
    // highlighted as white on black.
    part.Color = autoSearchColor_ == clNone ? InvertedColor(Cell.Color) : autoSearchColor_;
    part.TextColor = autoSearchTextColor_ == clNone ? InvertedColor(Cell.TextColor) : autoSearchTextColor_;
    // This may exceed the cell's text; DrawCellContent limits it.
    part.HighlightedLength = static_cast<int>(searchText_.size());
    DrawCellContent(Canvas, Rect, Column, Node, part);
  }
  // The row's mark does not single the cell out in these modes; this rectangle does.
  if (IsRowSelect() || IsInvertSelect()) {
    // Inset by one pixel, then widened again on sides that adjoin another cell. A middle cell from
    // 10 to 50 gets 10 to 50, the first cell of several 11 to 50. DrawFocusRect works by XOR, so a
    // second call with the same rectangle would erase it.
    RECT r = Rect;
    InflateRect(&r, -1, -1);
    if (!IsFirstCell) --r.left;
    if (!IsLastCell) ++r.right;
    DrawFocusRect(Canvas->Handle(), &r);
  }
}

void TCustomdxTreeList::DrawCellContent(TCanvas* Canvas, const RECT& Rect, int, TdxTreeListNode*,
                                        const TdxTreeListCellContent& Cell) {
  HDC dc = Canvas->Handle();
  Word flags = CellTextFlags(Cell, IsDrawEndEllipsis());
  int length = static_cast<int>(Cell.Text.size());
  // Paired with RestoreDC below, so the background mode and other device context changes made
  // while drawing do not reach the next cell.
  const int saved = SaveDC(dc);
  // In a highlight pass the cell must not be filled again, or the text after the match would
  // vanish. The opaque background mode colours just the area behind the drawn characters.
  if (Cell.HighlightedLength > 0) {
    flags |= dxCellNoFill | dxCellKeepBkMode;
    // Keeps the count within the string: five searched characters on a three-character text draw
    // three.
    length = std::min(length, Cell.HighlightedLength);
    SetBkMode(dc, OPAQUE);
  }
  RECT area = Rect;
  // Text gets a two-pixel margin on the left and right, while the full Rect is passed along as the
  // cell's bounds.
  InflateRect(&area, -2, 0);
  DrawCellText(dc, Cell.Text.data(), length, nullptr, Cell.TextColor, Cell.Color, Cell.Font, Cell.Brush, flags,
               area, Rect);
  RestoreDC(dc, saved);
}

// Follows the same steps as DrawCell without the search highlight. Kind 1 is a footer, with its
// own text source and custom-draw handler; other kinds use the node's cell text and the cell
// handler.
void TCustomdxTreeList::DrawTextCell(TCanvas* Canvas, const RECT& Rect, int Kind, bool MultiLine,
                                     HBRUSH Brush, TColor TextColor, TColor Color, bool IsFocusedCell,
                                     bool Selected, int FooterIndex, int Column, TdxTreeListNode* Node) {
  TdxTreeListCellContent cell;
  cell.Text = Kind == 1 ? GetFooterCellText(Node, Column, FooterIndex) : GetCellText(Node, Column);
  cell.Alignment = GetCellAlignment(Node, Column);
  cell.MultiLine = MultiLine;
  bool done = false;
  // A group row stands for all its columns, so none of them lends it its font.
  TFont* font = Kind != 3 && HasColumnFont(Column) ? GetColumnFont(Column) : Font();
  std::optional<TCanvasFontKeeper> keepFont;
  const bool footer = Kind == 1;
  if (footer ? IsCustomDrawFooter(Node, Column, FooterIndex) : IsCustomDrawCell(Node, Column)) {
    keepFont.emplace(Canvas);
    // From here on font is the one the keeper hands back, so the handler's changes and the handle
    // read below concern the same object.
    font = keepFont->Hand(font);
    const TColor fontColor = font->Color();
    TColor newColor = Color;
    if (footer)
      DoCustomDrawFooter(Canvas, Rect, done, cell.Alignment, font, newColor, cell.Text, FooterIndex, Column,
                         Node);
    else
      DoCustomDrawCell(Canvas, Rect, done, cell.Alignment, font, newColor, cell.Text, false, false, Kind == 2,
                       IsFocusedCell, Selected, Column, Node);
    if (done) return;
    Brush = paint_->BrushFor(newColor, Color, Brush);
    Color = newColor;
    if (ColorToRGB(font->Color()) != ColorToRGB(fontColor)) TextColor = font->Color();
  }
  cell.Font = font->Handle();
  cell.Brush = Brush;
  cell.TextColor = TextColor;
  cell.Color = Color;
  // The qualified name bypasses virtual dispatch, so these cells are drawn as plain text whatever
  // a descendant does in its own DrawCellContent.
  TCustomdxTreeList::DrawCellContent(Canvas, Rect, Column, Node, cell);
}

void TCustomdxTreeList::DrawPreview(TCanvas* Canvas, const RECT& Rect, bool Selected, HBRUSH Brush,
                                    TColor TextColor, TColor Color, TdxTreeListNode* Node) {
  String text = GetPreviewText(Node);
  // On the highlight colour the caller's TextColor is kept for contrast; on other backgrounds the
  // preview font's colour applies. The test compares RGB values, so a symbolic colour equals its
  // resolved form.
  if (ColorToRGB(Color) != ColorToRGB(highlightColor_)) TextColor = previewFont_->Color();
  bool done = false;
  TFont* font = previewFont_.get();
  std::optional<TCanvasFontKeeper> keepFont;
  if (IsCustomDrawPreview()) {
    keepFont.emplace(Canvas);
    font = keepFont->Hand(font);
    const TColor fontColor = font->Color();
    TColor newColor = Color;
    DoCustomDrawPreview(Canvas, Rect, done, font, TextColor, newColor, text, Selected, Node);
    if (!done) {
      Brush = paint_->BrushFor(newColor, Color, Brush);
      Color = newColor;
      if (ColorToRGB(font->Color()) != ColorToRGB(fontColor)) TextColor = font->Color();
    }
  }
  if (done) return;
  HDC dc = Canvas->Handle();
  // The fill covers the whole Rect; only the text is inset and indented. Transparent mode then
  // lets this background show between the letters.
  FillRect(dc, &Rect, Brush);
  RECT area = Rect;
  InflateRect(&area, -1, -1);
  area.left += indentDesc_;
  SelectObject(dc, font->Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToColorRef(TextColor));
  // DT_NOPREFIX prints an ampersand as it is instead of underlining the next character.
  DrawText(dc, text, &area, DT_WORDBREAK | DT_END_ELLIPSIS | DT_EXPANDTABS | DT_NOPREFIX);
}
