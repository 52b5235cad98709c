/*
 * Turns a string into positioned rows and then draws or measures them. cxDrawMultilineTextForDC
 * runs the whole path: flags and font metrics become TcxTextParams, cxMakeTextRowsForDC calls
 * GetTextRow until the text or the room ends, cxPlaceTextRows gives the rows coordinates, and
 * DrawTextRows puts them out. Each stage reads what the one before left in the params and rows, so
 * the order is fixed; placing may even change RowHeight, which drawing then uses. The same font
 * must stay selected in the device context throughout, because widths measured in one stage are
 * used in the next.
 */
#include "cx/foundation/cxTextLayout.h"

#include <algorithm>
#include <string_view>

#include "platform/rtl/TextChars.h"

namespace {

const String cxEllipsis = u"...";

constexpr WCHAR cxTab = u'\t';
constexpr WCHAR cxCR = u'\r';
constexpr WCHAR cxLF = u'\n';

// Both alignments stretch rows and imply wrapping. They differ in that cxtlJustify clears
// BreakCount on a paragraph's last row, and a count of zero stops the stretching in DrawTextRows.
bool IsJustified(const TcxTextParams& AParams) {
  return AParams.HorzAlignment == cxtlJustify || AParams.HorzAlignment == cxtlDistribute;
}

SIZE MeasureText(HDC DC, const WCHAR* AText, int ALength, bool AExpandTabs) {
  SIZE size{0, 0};
  if (ALength <= 0) return size;
  if (AExpandTabs) {
    const DWORD extent = GetTabbedTextExtent(DC, AText, ALength, 0, nullptr);
    size.cx = LOWORD(extent);
    size.cy = HIWORD(extent);
  } else {
    GetTextExtentPoint32(DC, AText, ALength, &size);
  }
  return size;
}

void MeasureRow(HDC DC, TcxTextRow& ARow, bool AExpandTabs) {
  const SIZE size = MeasureText(DC, ARow.Text, ARow.TextLength, AExpandTabs);
  ARow.Width = size.cx;
  ARow.Height = size.cy;
}

// Breaks one row off the text and advances past it (and past the break characters, tab and line
// end that follow).
void GetTextRow(HDC DC, const WCHAR*& AText, int& ALength, int AAvailableWidth, const TcxTextParams& AParams,
                bool AIsLastRow, TcxTextRow& ARow) {
  ARow = TcxTextRow{};
  if (!AText || ALength <= 0) return;
  const bool justified = IsJustified(AParams);
  const bool wrap = !AParams.SingleLine && (AParams.WordBreak || justified);
  const bool charBreak = wrap && AParams.CharBreak;
  // Such a row runs on through line ends until it is wider than the rectangle; DrawTextRows takes
  // the excess width as the sign to shorten it and add the ellipsis.
  const bool ellipsisCut =
      AParams.EndEllipsis && AIsLastRow && !justified && !AParams.WholeRows && !AParams.NoClip;
  const bool measure = wrap || ellipsisCut || AParams.SingleLine;

  ARow.Text = AText;
  int lastBreak = -1;
  int width = 0;
  // Characters are taken whole (a surrogate pair, a letter with its marks, a joined emoji), so that
  // no row, and no row cut for its ellipsis, ends inside one, and each is measured as drawn.
  const std::u16string_view text(AText, static_cast<size_t>(ALength));
  for (int pos = 0; pos < ALength;) {
    const WCHAR c = AText[pos];
    if ((c == cxCR || c == cxLF) && !ellipsisCut && !AParams.SingleLine) {
      // The line end is not part of the row; a paragraph's last row is never stretched.
      if (AParams.HorzAlignment == cxtlJustify) ARow.BreakCount = 0;
      break;
    }
    const int next = c == cxCR || c == cxLF || c == cxTab ? pos + 1 : NextCharStart(text, pos);
    // The length already includes the character about to be measured. The wrap cases below take it
    // back, while the ellipsis and single-line cases keep it so that the row shows as too wide.
    ARow.TextLength = next;
    if (c == AParams.BreakChar || c == cxTab) {
      ++ARow.BreakCount;
      lastBreak = next;
    }
    const int start = pos;
    pos = next;
    if (!measure) continue;
    // A tab's width depends on where it starts, so with tabs the whole row so far is measured
    // again instead of adding up pieces.
    if (AParams.ExpandTabs)
      width = MeasureText(DC, AText, next, true).cx;
    else
      width += MeasureText(DC, AText + start, next - start, false).cx;
    if (width <= AAvailableWidth) continue;
    if (ellipsisCut || AParams.SingleLine) break;
    // With characters 10 wide and 50 available, "abc def" overflows at "e" with lastBreak 4, so
    // the row is "abc " and the next begins with "def".
    if (lastBreak != -1) {
      ARow.TextLength = lastBreak;
      break;
    }
    // Reached only when the row holds no break yet: at 10 each and 35 available, "abcdef"
    // overflows at "d" (start 3) and leaves "abc".
    if (charBreak) {
      // The overflowing character goes to the next row; a row keeps at least its first character.
      if (start > 0) ARow.TextLength = start;
      break;
    }
    // A long word stays on one row.
  }

  // Trailing breaks go, or part of the stretch would be spent on invisible space at the row's end.
  // BreakCount falls with them because SetTextJustification shares the extra width among that many
  // breaks.
  if (justified) {
    while (ARow.TextLength > 0 &&
           (ARow.Text[ARow.TextLength - 1] == AParams.BreakChar || ARow.Text[ARow.TextLength - 1] == cxTab)) {
      --ARow.TextLength;
      if (ARow.BreakCount > 0) --ARow.BreakCount;
    }
  }
  MeasureRow(DC, ARow, AParams.ExpandTabs);

  // Break characters are skipped before the line end and not after it, so spaces at a wrap vanish
  // while the indent of a new paragraph survives. At most one CR and one LF are taken: "a", CR LF,
  // CR LF, "b" gives three rows, the middle one empty.
  const WCHAR* start = AText;
  AText += ARow.TextLength;
  ALength -= ARow.TextLength;
  while (ALength > 0 && *AText == AParams.BreakChar) ++AText, --ALength;
  if (ALength > 0 && *AText == cxTab) ++AText, --ALength;
  bool crSkipped = false;
  if (ALength > 0 && *AText == cxCR) ++AText, --ALength, crSkipped = true;
  if (ALength > 0 && *AText == cxLF) ++AText, --ALength;
  // Covers the text's last row, and a row wrapped right before its CR, where the loop above never
  // reached the line end.
  if (AParams.HorzAlignment == cxtlJustify && (ALength == 0 || crSkipped)) ARow.BreakCount = 0;
  // Always progress, whatever the text holds.
  if (AText == start) ++AText, --ALength;
}

// Restores a device context's clip region on leaving a scope.
class TClipSaver {
 public:
  // GetClipRgn copies into a region that must already exist, hence the empty one. Its result 0
  // means no clipping was set, and the destructor then selects null to remove what was added
  // since.
  explicit TClipSaver(HDC DC) : dc_(DC), region_(CreateRectRgn(0, 0, 0, 0)) {
    hadClip_ = GetClipRgn(dc_, region_) == 1;
  }
  ~TClipSaver() {
    SelectClipRgn(dc_, hadClip_ ? region_ : nullptr);
    DeleteObject(region_);
  }
  TClipSaver(const TClipSaver&) = delete;
  TClipSaver& operator=(const TClipSaver&) = delete;

 private:
  HDC dc_;
  HRGN region_;
  bool hadClip_;
};

void IntersectClip(HDC DC, const RECT& R) { IntersectClipRect(DC, R.left, R.top, R.right, R.bottom); }

void OutRow(HDC DC, const TcxTextRow& ARow, const TcxTextParams& AParams) {
  // Tab stops count from the row's own X, as MeasureText counts them from zero, so drawn and
  // measured widths agree.
  if (AParams.ExpandTabs)
    TabbedTextOut(DC, ARow.X, ARow.Y, ARow.Text, ARow.TextLength, 0, nullptr, ARow.X);
  else
    ExtTextOut(DC, ARow.X, ARow.Y, 0, nullptr, ARow.Text, static_cast<UINT>(ARow.TextLength), nullptr);
}

void OutEllipsis(HDC DC, int X, const RECT& ABand, const TcxTextParams& AParams) {
  if (IsRectEmpty(&ABand)) return;
  const bool clipped = ABand.right - ABand.left < AParams.EllipsisWidth && !AParams.NoClip;
  ExtTextOut(DC, X, ABand.top, clipped ? ETO_CLIPPED : 0, &ABand, cxEllipsis.c_str(),
             static_cast<UINT>(cxEllipsis.size()), nullptr);
}

struct TSelection {
  int Start = 0;
  int Length = 0;
  COLORREF BkColor = 0;
  COLORREF TextColor = 0;
};

void DrawTextRows(HDC DC, const RECT& R, const TcxTextParams& AParams, TcxTextRows& ARows, int ARowCount,
                  bool ATextCut, const TSelection& ASelection) {
  const int oldBkMode = SetBkMode(DC, TRANSPARENT);
  const int width = R.right - R.left;
  for (int i = 0; i < ARowCount; ++i) {
    TcxTextRow& row = ARows[i];
    const bool lastRow = i == ARowCount - 1;
    RECT band = {R.left, row.Y, R.right, row.Y + AParams.RowHeight};
    if (row.TextLength == 0) {
      if (lastRow && ATextCut && AParams.EndEllipsis) OutEllipsis(DC, R.left, band, AParams);
      continue;
    }
    const bool ellipsisRow = AParams.EndEllipsis && lastRow && (ATextCut || row.Width > width);
    const bool justify = IsJustified(AParams) && !ellipsisRow;
    const bool clip = !AParams.NoClip && (row.Width > width || row.Y < R.top || band.bottom > R.bottom);
    // Made anew for each row: IntersectClip can only narrow the region, so without restoring it
    // one row's band would hide the next.
    TClipSaver rowClip(DC);
    if (clip) {
      RECT visible;
      IntersectRect(&visible, &band, &R);
      IntersectClip(DC, visible);
    }
    if (ellipsisRow) {
      // With a width of 100 and an ellipsis of 12, the text may take 88. If the ellipsis alone is
      // wider than the row, this is 0 and the row keeps one whole character.
      const int available = std::max(0, width - AParams.EllipsisWidth);
      int fit = 0;
      GetTextExtentExPoint(DC, row.Text, row.TextLength, available, &fit, nullptr, nullptr);
      // Whole characters only: a letter whose mark does not fit goes with it, and the one character
      // kept when nothing fits keeps its marks or the second half of its pair.
      const std::u16string_view text(row.Text, static_cast<size_t>(row.TextLength));
      const int whole = CharStartAtOrBefore(text, fit);
      row.TextLength = whole > 0 ? whole : NextCharStart(text, 0);
      MeasureRow(DC, row, AParams.ExpandTabs);
    }
    // A row 185 wide in 200 with three breaks gets 5 more at each. The setting lives in the device
    // context, so it is cleared below, and only after the highlight, whose second output has to
    // stretch alike.
    const bool stretched = justify && width - row.Width > 0 && row.BreakCount > 0;
    if (stretched) SetTextJustification(DC, width - row.Width, row.BreakCount);
    OutRow(DC, row, AParams);

    // Cuts the highlight to this row: a range from 3 to 9 on a row starting at 5 with 10
    // characters gives 5 to 9, so before is 0.
    const int selStart = std::max(ASelection.Start, row.StartOffset);
    const int selEnd = std::min(ASelection.Start + ASelection.Length, row.StartOffset + row.TextLength);
    if (ASelection.Length > 0 && selStart < selEnd) {
      const int before = selStart - row.StartOffset;
      const int x = row.X + MeasureText(DC, row.Text, before, AParams.ExpandTabs).cx;
      const int selWidth =
          MeasureText(DC, row.Text, selEnd - row.StartOffset, AParams.ExpandTabs).cx - (x - row.X);
      const RECT selBand = {x, band.top, x + selWidth, band.bottom};
      TClipSaver selClip(DC);
      IntersectClip(DC, selBand);
      const HBRUSH brush = CreateSolidBrush(ASelection.BkColor);
      FillRect(DC, &selBand, brush);
      DeleteObject(brush);
      const COLORREF oldColor = SetTextColor(DC, ASelection.TextColor);
      // The whole row is put out again and the clip keeps only the highlighted part, so its
      // characters fall exactly on those drawn before.
      OutRow(DC, row, AParams);
      SetTextColor(DC, oldColor);
    }
    if (stretched) SetTextJustification(DC, 0, 0);
    if (ellipsisRow) OutEllipsis(DC, R.left + row.Width, band, AParams);
  }
  SetBkMode(DC, oldBkMode);
}

}  // namespace

TcxTextParams cxPrepareTextParamsForDC(HDC DC, int AFormat) {
  TEXTMETRIC metrics;
  GetTextMetrics(DC, &metrics);
  TcxTextParams p;
  p.KeepLeft = AFormat & cxtlKeepLeft;
  p.KeepTop = AFormat & cxtlKeepTop;
  p.WordBreak = AFormat & cxtlWordBreak;
  p.SingleLine = AFormat & cxtlSingleLine;
  p.ExpandTabs = AFormat & cxtlExpandTabs;
  p.EndEllipsis = AFormat & cxtlEndEllipsis;
  p.ExternalLeadingFlag = AFormat & cxtlExternalLeading;
  p.WholeRows = AFormat & cxtlWholeRows;
  p.NoClip = AFormat & cxtlNoClip;
  p.CharBreak = AFormat & cxtlCharBreak;
  p.CalcRect = AFormat & cxtlCalcRect;
  p.RowCountResult = AFormat & cxtlRowCountResult;
  p.TextHeight = metrics.tmHeight;
  p.ExternalLeading = p.ExternalLeadingFlag ? metrics.tmExternalLeading : 0;
  p.RowHeight = p.TextHeight + p.ExternalLeading;
  p.EllipsisWidth =
      p.EndEllipsis ? MeasureText(DC, cxEllipsis.c_str(), static_cast<int>(cxEllipsis.size()), false).cx : 0;
  // The font's own break character is the one SetTextJustification widens, so wrapping and
  // counting have to use the same.
  p.BreakChar = metrics.tmBreakChar;
  p.HorzAlignment = AFormat & 7;
  p.VertAlignment = (AFormat >> 4) & 3;
  p.MaxCharWidth = metrics.tmMaxCharWidth;
  return p;
}

TcxTextParams cxPrepareTextParams(TCanvas* ACanvas, int AFormat) {
  return cxPrepareTextParamsForDC(TcxCanvas(ACanvas).Handle(), AFormat);
}

bool cxMakeTextRowsForDC(HDC DC, const String& AText, const RECT& R, const TcxTextParams& AParams,
                         TcxTextRows& ATextRows, int& ARowCount, int AMaxRowCount) {
  ATextRows.clear();
  ARowCount = 0;
  if (AText.empty()) return true;
  const WCHAR* text = AText.c_str();
  int length = static_cast<int>(AText.size());

  if (AParams.CalcRect && AParams.SingleLine) {
    TcxTextRow row;
    row.Text = text;
    row.TextLength = length;
    MeasureRow(DC, row, AParams.ExpandTabs);
    ATextRows.push_back(row);
    ARowCount = 1;
    return true;
  }

  const int width = R.right - R.left, height = R.bottom - R.top;
  // Drawing from the top can stop once the height is used up; other alignments need the full row
  // count to find the first Y. A height of 40 with rows of 16 gives three, the third cut off,
  // while WholeRows asks for room for one more row and gives two.
  const bool topAligned = AParams.VertAlignment == 0;
  int accumulated = 0;
  bool lastRow = false;
  while (length > 0 && !lastRow) {
    accumulated += AParams.RowHeight;
    if (AParams.SingleLine)
      lastRow = true;
    else if (topAligned && !AParams.CalcRect)
      lastRow = height < accumulated + (AParams.WholeRows && !AParams.NoClip ? AParams.RowHeight : 0);
    else
      lastRow = AMaxRowCount >= 1 && ARowCount + 1 >= AMaxRowCount;
    if (ARowCount == static_cast<int>(ATextRows.size())) ATextRows.resize(ARowCount + 4);
    const int offset = static_cast<int>(text - AText.c_str());
    GetTextRow(DC, text, length, width, AParams, lastRow, ATextRows[ARowCount]);
    ATextRows[ARowCount].StartOffset = offset;
    ++ARowCount;
  }
  ATextRows.resize(ARowCount);
  return !(!AParams.SingleLine && !AParams.CalcRect && AMaxRowCount > 0 && ARowCount == AMaxRowCount &&
           length > 0);
}

bool cxMakeTextRows(TCanvas* ACanvas, const String& AText, const RECT& R, const TcxTextParams& AParams,
                    TcxTextRows& ATextRows, int& ARowCount, int AMaxRowCount) {
  return cxMakeTextRowsForDC(TcxCanvas(ACanvas).Handle(), AText, R, AParams, ATextRows, ARowCount,
                             AMaxRowCount);
}

void cxPlaceTextRows(const RECT& R, TcxTextParams& AParams, TcxTextRows& ATextRows, int ARowCount) {
  ARowCount = std::min(ARowCount, static_cast<int>(ATextRows.size()));
  const int width = R.right - R.left, height = R.bottom - R.top;
  int extra = 0;
  // Spreads the rows so that the last one ends at the bottom. Height 102, text height 16 and 4
  // rows leave 86 for 3 gaps: RowHeight 28 and extra 2, so the rows start at 0, 29, 58 and 86. If
  // the gaps would not exceed the text height, the rows stay packed from the top.
  if (AParams.VertAlignment == 3 && ARowCount > 1) {
    const int free = height - AParams.TextHeight;
    if (AParams.TextHeight < static_cast<double>(free) / (ARowCount - 1)) {
      AParams.RowHeight = free / (ARowCount - 1);
      extra = free % (ARowCount - 1);
    }
  }
  int y;
  switch (AParams.VertAlignment) {
    case 1:
      y = (height - ARowCount * AParams.RowHeight) / 2 + R.top;
      break;
    case 2:
      // The leading below the last row may fall outside, so its text ends on R.bottom: with bottom
      // 100, two rows of 16 plus 2 start at 66 and 84.
      y = R.bottom + AParams.ExternalLeading - ARowCount * AParams.RowHeight;
      break;
    default:
      y = R.top;
  }
  // Text taller than R would start above it when centred or set at the bottom: three rows of 16
  // centred in a height of 30 start 9 above the top.
  if (AParams.KeepTop) y = std::max(y, static_cast<int>(R.top));
  for (int i = 0; i < ARowCount; ++i) {
    TcxTextRow& row = ATextRows[i];
    switch (AParams.HorzAlignment) {
      case cxtlCenter:
        row.X = (width - row.Width) / 2 + R.left;
        break;
      case cxtlRight:
        row.X = R.right - row.Width;
        break;
      default:
        row.X = R.left;
    }
    if (AParams.KeepLeft) row.X = std::max(row.X, static_cast<int>(R.left));
    row.Y = y;
    y += AParams.RowHeight + (i < extra ? 1 : 0);
  }
}

int cxGetLongestTextRowWidth(const TcxTextRows& ATextRows, int ARowCount) {
  ARowCount = std::min(ARowCount, static_cast<int>(ATextRows.size()));
  int result = 0;
  for (int i = 0; i < ARowCount; ++i) result = std::max(result, ATextRows[i].Width);
  return result;
}

int cxDrawMultilineTextForDC(HDC DC, const String& AText, RECT& R, int AFormat, int ASelStart, int ASelLength,
                             TColor ASelBkColor, TColor ASelTextColor, int AMaxRowCount, int ALeftIndent,
                             int ARightIndent) {
  if (AText.empty()) return 0;
  TcxTextParams params = cxPrepareTextParamsForDC(DC, AFormat);
  RECT r = R;
  r.left += ALeftIndent;
  r.right -= ARightIndent;
  // Measuring works out the height itself, so only the width has to be positive.
  const bool usable = params.CalcRect ? r.right - r.left > 0 : !IsRectEmpty(&r);
  if (!usable) return 0;

  TcxTextRows rows;
  int rowCount = 0;
  const bool complete = cxMakeTextRowsForDC(DC, AText, r, params, rows, rowCount, AMaxRowCount);
  auto limitRows = [&] {
    if (AMaxRowCount > 0 && AMaxRowCount < rowCount) rowCount = AMaxRowCount;
  };
  if (params.CalcRect) {
    limitRows();
    r.right = r.left + cxGetLongestTextRowWidth(rows, rowCount);
    // Laid out again, so that alignment works in the final width.
    if (!params.SingleLine) {
      cxMakeTextRowsForDC(DC, AText, r, params, rows, rowCount, AMaxRowCount);
      limitRows();
    }
    cxPlaceTextRows(r, params, rows, rowCount);
    // Uses the text height, not the row height: leading after the last row does not count.
    if (rowCount > 0) r.bottom = rows[rowCount - 1].Y + params.TextHeight;
    R = r;
    R.left -= ALeftIndent;
    R.right += ARightIndent;
  } else {
    bool textCut = false;
    if (AMaxRowCount > 0 && rowCount >= AMaxRowCount) {
      rowCount = AMaxRowCount;
      // The last whole row may well fit the width, so the cut has to be passed on for the ellipsis
      // to appear.
      textCut = !complete && params.EndEllipsis && params.WholeRows && !params.SingleLine;
    }
    const int length = static_cast<int>(AText.size());
    TSelection selection{ASelStart, ASelLength, ColorToColorRef(ASelBkColor), ColorToColorRef(ASelTextColor)};
    // A highlight starting outside the text is dropped, one running past the end is cut: 10
    // characters, start 7 and length 9 leave 3.
    if (selection.Start < 0 || selection.Start >= length) selection.Length = 0;
    if (selection.Length > length - selection.Start) selection.Length = length - selection.Start;
    cxPlaceTextRows(r, params, rows, rowCount);
    DrawTextRows(DC, r, params, rows, rowCount, textCut, selection);
  }
  const int height = rowCount > 0 ? rows[rowCount - 1].Y + params.TextHeight - r.top : 0;
  return params.RowCountResult || height == 0 ? rowCount : height;
}

int cxDrawMultilineTextEx(TCanvas* ACanvas, const String& AText, RECT& R, int AFormat, int ASelStart,
                          int ASelLength, TColor ASelBkColor, TColor ASelTextColor, int AMaxRowCount,
                          int ALeftIndent, int ARightIndent) {
  if (AText.empty()) return 0;
  return cxDrawMultilineTextForDC(TcxCanvas(ACanvas).Handle(), AText, R, AFormat, ASelStart, ASelLength,
                                  ASelBkColor, ASelTextColor, AMaxRowCount, ALeftIndent, ARightIndent);
}

int cxDrawMultilineText(TCanvas* ACanvas, const String& AText, RECT& R, int AFormat, int AMaxRowCount,
                        int ALeftIndent, int ARightIndent) {
  return cxDrawMultilineTextEx(ACanvas, AText, R, AFormat, 0, 0, clNone, clNone, AMaxRowCount, ALeftIndent,
                               ARightIndent);
}
