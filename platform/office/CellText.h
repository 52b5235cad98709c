// A cell's value as the spreadsheet program shows it, from the cell's number format, in the current
// locale (FormatSettings): General, numbers, percents, text, built-in and custom dates in either date
// system. A value too wide for its column is still given whole, never as "###".
#pragma once

#include <optional>

#include "platform/office/Workbook.h"

// A cell as the import reads it: its displayed text, except that a number shown as a calendar date
// (any code with a day, month or year) is given as the date in the locale's short date format.
String CellDisplayText(const Workbook& book, const WorkbookCell& cell);

// The date of a number cell shown as a calendar date, as a TDateTime whatever the book's date
// system: the value itself, which no locale changes. Nothing for any other cell.
std::optional<double> CellCalendarDate(const Workbook& book, const WorkbookCell& cell);

// Formats a number with a format code ("0.00", "dd.mm.yyyy", "[$-419]d mmmm yyyy"); empty or
// "General" is the General format.
String FormatCellNumber(double value, const String& formatCode, bool dates1904);
