/*
 * Unit-wide helpers and values of the editors. The check-box size and the date keywords are cached
 * by InitEditorRoutinesModule; until then the size is 13 by 13 and the keywords are empty. Init
 * and finalize calls are counted and must be paired.
 */
#include "dx/editors/dxEditorRoutines.h"

#include <cmath>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxEditConsts.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/TextChars.h"
#include "platform/win/Windows.h"

namespace {
// Stays as it is if the system's check-box bitmap cannot be read.
SIZE g_checkSize{13, 13};
int g_initCount = 0;
std::array<String, 20> g_dateKeywords;
}  // namespace

const TDateTime dxOneSecond = 1.0 / (24 * 60 * 60);
const TDateTime dxOneMinute = 1.0 / (24 * 60);
const TDateTime dxOneHour = 1.0 / 24;
const TDateTime dxZeroTime = 0;
const TDateTime dxMaxTime = (23 * 3600 + 59 * 60 + 59) / 86400.0;

bool ScreenToWindowPoint(HWND Window, POINT& Point) {
  const bool ok = ScreenToClient(Window, &Point) != FALSE;
  RECT window;
  GetWindowRect(Window, &window);
  POINT origin{window.left, window.top};
  ScreenToClient(Window, &origin);  // the window's corner in client coordinates
  // With the client area at (8, 30) inside the window, origin is (-8, -30): client point (0, 0)
  // becomes (8, 30).
  Point.x -= origin.x;
  Point.y -= origin.y;
  return ok;
}

int TruncWithTolerance(TDateTime Date) {
  // Day 2.999999999995, a rounding error below 3, gives 3 instead of 2; the negative side mirrors
  // this.
  return static_cast<int>(Date >= 0 ? std::trunc(Date + 1e-11) : std::trunc(Date - 1e-11));
}

TDateTime GetTimePart(TDateTime Date) {
  Word h, m, s, ms;
  // Going through whole fields also drops anything finer than a millisecond.
  DecodeTime(Date, h, m, s, ms);
  return EncodeTime(h, m, s, ms);
}

String GetDefaultCurrencyDisplayFormat() {
  const String positive = CurrencyFormatPicture(FormatSettings());
  // The second section is for negative amounts: a picture of 0.00 becomes 0.00;-0.00.
  return positive + u";-" + positive;
}

SIZE dxDefaultCheckSize() { return g_checkSize; }

const std::array<String, 20>& DateKeywords() { return g_dateKeywords; }

void InitEditorRoutinesModule() {
  if (g_initCount++ > 0) return;
  HBITMAP boxes = LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_CHECKBOXES));
  BITMAP info{};
  // The bitmap holds four columns and three rows of boxes, so 52 by 39 gives 13 by 13.
  if (boxes && GetObject(boxes, sizeof(info), &info)) g_checkSize = SIZE{info.bmWidth / 4, info.bmHeight / 3};
  if (boxes) DeleteObject(boxes);
  // The system's hand stands for the program's own hand-shaped link cursor.
  Screen->SetCursors(crdxHandPoint, LoadCursor(nullptr, IDC_HAND));
  // Needs RegisterDxEditorTexts to have run.
  for (int i = 0; i < 20; ++i) g_dateKeywords[static_cast<size_t>(i)] = LoadResString(dxSDateKeywordFirst + i);
  InitDefaultCheckEditStyleController();
}

void FinalizeEditorRoutinesModule() {
  // Only the call that matches the first init releases anything.
  if (--g_initCount > 0) return;
  FinalizeDefaultCheckEditStyleController();
  g_dateKeywords.fill(String());
  // The screen object may be gone by the time the module ends.
  if (Screen) Screen->SetCursors(crdxHandPoint, nullptr);
}

bool RefuseSurrogateHalf(Char& Key) {
  if (!IsPairFirstHalf(Key) && !IsPairSecondHalf(Key)) return false;
  // The first half is dropped silently, so a pair typed as two characters beeps once.
  if (IsPairSecondHalf(Key)) MessageBeep(0);
  Key = 0;
  return true;
}
