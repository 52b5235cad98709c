// The calendar painted: the header with its arrows, the day initials, the six weeks and the
// buttons' separator; each part is excluded from the clip once drawn and the rest is filled.
#include <cmath>

#include "cx/editors-ext/cxCalendar.h"
#include "cx/foundation/cxLookAndFeelPainters.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// Today's frame colour (dark red).
constexpr TColor kTodayFrameColor = static_cast<TColor>(128);

}  // namespace

String cxCalendarMonthCaption(TDateTime ADate) {
  Word year, month, day;
  DecodeDate(ADate, year, month, day);
  // The month counts from 1 and the array of names from 0, so March reads element 2.
  return FormatSettings().LongMonthNames[month - 1] + u" " + IntToStr(year);
}

void TcxCustomCalendar::Paint() {
  TcxCanvas* canvas = Canvas();
  // The parts below shrink the clip region as they go, so the original is saved here and put back
  // at the end.
  std::unique_ptr<TcxRegion> saved(canvas->GetClipRegion());
  canvas->SetFont(Font());
  PaintHeader();
  // Without the flat style PaintHeader makes the header one pixel taller, and the day names have
  // to start below that pixel.
  const int namesTop = metrics_.HeaderHeight + (flat_ ? 0 : 1);
  PaintDayNames(namesTop);
  PaintDays(namesTop + metrics_.DayNamesHeight);
  const RECT client = ClientRect();
  // A calendar narrower than its margins (held so by its constraints) has no room for the line.
  if (ButtonsVisible() && client.right > 2 * metrics_.SideMargin) {
    // The separator is one pixel high, just above the buttons' band: with a client bottom of 200
    // and a band of 30 it fills row 169.
    const int y = client.bottom - metrics_.ButtonsBandHeight - 1;
    const RECT line{metrics_.SideMargin, y, client.right - metrics_.SideMargin, y + 1};
    canvas->SetBrushColor(clBtnShadow);
    canvas->FillRect(line);
    canvas->ExcludeClipRect(line);
  }
  canvas->SetBrushColor(Color());
  // The fill covers the whole client area, but the exclusions leave only the gaps between the
  // parts to be painted, so no part is drawn over. This must therefore come last.
  canvas->FillRect(client);
  canvas->SetClipRegion(saved.release(), roSet);
}

void TcxCustomCalendar::PaintHeader() {
  TcxCanvas* canvas = Canvas();
  const TcxLookAndFeelPainterClass painter = TcxUltraFlatLookAndFeelPainter::Class();
  // The arrows lie within the header, so they are drawn and excluded first; the header's fill and
  // caption then cannot cover them.
  for (const auto& [rect, direction] : {std::pair{LeftArrowRect(), adLeft}, std::pair{RightArrowRect(), adRight}}) {
    painter->PaintArrowButton(canvas, rect, cxbsNormal, direction);
    canvas->ExcludeClipRect(rect);
  }
  RECT header{0, 0, ClientWidth(), metrics_.HeaderHeight};
  if (!flat_) header.bottom += 1;
  canvas->SetBrushColor(clBtnFace);
  canvas->Font()->SetColor(clBtnText);
  const String caption = cxCalendarMonthCaption(firstDate_);
  if (flat_) {
    canvas->FillRect(header);
    RECT text = header;
    // The caption gives up the lowest pixel row to the dark line drawn under the header.
    text.bottom -= 1;
    canvas->DrawText(caption, text, cxtfHorzCenter | cxtfVertCenter | cxtfSingleLine);
    canvas->SetBrushColor(clBtnText);
    canvas->FillRect({header.left, header.bottom - 1, header.right, header.bottom});
  } else {
    canvas->FillRect(header);
    RECT text = header;
    InflateRect(&text, -1, -2);
    canvas->DrawText(caption, text, cxtfHorzCenter | cxtfVertCenter | cxtfSingleLine);
    RECT bevel = header;
    InflateRect(&bevel, 0, -1);
    canvas->DrawBevelFrame(bevel, false, true);
  }
  canvas->ExcludeClipRect(header);
}

void TcxCustomCalendar::PaintDayNames(int ATop) {
  TcxCanvas* canvas = Canvas();
  const int left = metrics_.SideMargin, width = 7 * metrics_.ColumnWidth;
  const RECT row{left, ATop, left + width, ATop + metrics_.DayNamesHeight};
  canvas->SetBrushColor(Color());
  // The row is filled 8 pixels beyond the columns on both sides, and the exclusion at the end
  // covers the same width; the two have to change together.
  canvas->FillRect({left - 8, ATop, left, row.bottom});
  canvas->FillRect({row.right, ATop, row.right + 8, row.bottom});
  canvas->FillRect(row);
  canvas->SetBrushColor(clBtnShadow);
  // A shadow line with a window-coloured line right below it closes the row. The name cells end 2
  // pixels higher to stay clear of both.
  canvas->FillRect({left, row.bottom - 2, row.right, row.bottom - 1});
  canvas->SetBrushColor(clWindow);
  canvas->FillRect({left, row.bottom - 1, row.right, row.bottom});
  // The day names are the one text of the grid in the calendar's own font colour.
  canvas->Font()->SetColor(Font()->Color());
  canvas->Brush()->SetStyle(bsClear);
  const int firstWeekDay = FirstWeekDay();
  for (int column = 0; column < 7; ++column) {
    // The names start with Sunday at 0 and wrap round: with Monday (1) first, column 6 reads (1 +
    // 6) % 7 = 0, Sunday. This matches the columns of cxCalendarColumnOf.
    const String& name = FormatSettings().ShortDayNames[(firstWeekDay + column) % 7];
    const RECT cell{left + column * metrics_.ColumnWidth, ATop, left + (column + 1) * metrics_.ColumnWidth - 3,
                    row.bottom - 2};
    canvas->DrawText(name.substr(0, 1), cell, cxtfRight | cxtfVertCenter | cxtfSingleLine);
  }
  canvas->Brush()->SetStyle(bsSolid);
  canvas->ExcludeClipRect({left - 8, ATop, row.right + 8, row.bottom});
}

void TcxCustomCalendar::PaintDays(int ATop) {
  TcxCanvas* canvas = Canvas();
  // The time of day is dropped here and from the selection, since the cells are compared with them
  // for equality as whole days.
  const TDateTime today = std::floor(Date());
  const TDateTime first = GetFirstVisibleDate();
  const TDateTime last = GetLastDate();
  // With no date selected, today is shown as selected.
  const TDateTime selected = selectDate_ == cxNullDate ? today : std::floor(selectDate_);
  // Six weeks hold any month: at most 7 days lead in, and 7 + 31 = 38 fits in 42. Cell 16 is
  // column 16 % 7 = 2 in row 16 / 7 = 2.
  for (int i = 0; i < 42; ++i) {
    const TDateTime date = first + i;
    RECT cell{metrics_.SideMargin + (i % 7) * metrics_.ColumnWidth, ATop + (i / 7) * metrics_.RowHeight, 0, 0};
    cell.right = cell.left + metrics_.ColumnWidth;
    cell.bottom = cell.top + metrics_.RowHeight;
    const bool isSelected = date == selected;
    if (date == today) {
      canvas->FrameRect(cell, kTodayFrameColor);
      // The cell shrinks by the frame's pixel so that the fill below does not erase the frame.
      InflateRect(&cell, -1, -1);
    }
    canvas->SetBrushColor(isSelected ? clHighlight : Color());
    // The selection's colour comes before the grey of the neighbouring months, so a selected day
    // outside the shown month is still highlighted.
    canvas->Font()->SetColor(isSelected                              ? clHighlightText
                             : date < firstDate_ || date > last ? clGrayText
                                                                  : clWindowText);
    Word year, month, day;
    DecodeDate(date, year, month, day);
    canvas->FillRect(cell);
    RECT text = cell;
    text.right -= 3;
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(IntToStr(day), text, cxtfRight | cxtfVertCenter | cxtfSingleLine);
    canvas->Brush()->SetStyle(bsSolid);
  }
  canvas->ExcludeClipRect({metrics_.SideMargin, ATop, metrics_.SideMargin + 7 * metrics_.ColumnWidth,
                           ATop + 6 * metrics_.RowHeight});
}
