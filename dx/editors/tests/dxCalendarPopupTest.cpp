// The date editor's calendar under the mouse. Its month list: a press on the caption shows seven
// months around the shown one, the month under the mouse is taken on release, and holding the mouse
// beyond its ends scrolls it on a timer that runs faster the further away the mouse is. Its arrows,
// its releases elsewhere, a press cut short, and the date it opens on.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxMonthListBox.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/rtl/DateTime.h"
#include "platform/win/Input.h"
#include "platform/win/Metrics.h"
#include "platform/win/SysColors.h"
#include "platform/win/WindowTree.h"

namespace {

COLORREF monthListScreenPixel(POINT P) {
  HDC dc = GetDC(nullptr);
  const COLORREF c = GetPixel(dc, P.x, P.y);
  ReleaseDC(nullptr, dc);
  return c;
}

TDateTime monthListAddMonths(TDateTime FirstOfMonth, int Months) {
  Word y, m, d;
  DecodeDate(FirstOfMonth, y, m, d);
  int index = y * 12 + (m - 1) + Months;
  return EncodeDate(static_cast<Word>(index / 12), static_cast<Word>(index % 12 + 1), 1);
}

class DxCalendarPopupTest : public DxEditorsTest {
 protected:
  // Opens a date editor's calendar on 15 June 2026.
  TdxGridDatePopup* OpenCalendar() {
    TTestContainer* host = MakeHost();
    editor_ = new TdxInplaceDateEdit(host);
    editor_->SetParent(host);
    editor_->ShowAt(RECT{10, 10, 170, 32});
    editor_->SetFocus();
    editor_->SetDate(EncodeDate(2026, 6, 15));
    Pump();
    editor_->DropDown();
    Pump();
    TdxGridDatePopup* calendar = editor_->Calendar();
    EXPECT_TRUE(calendar != nullptr && IsWindowVisible(calendar->Handle()));
    return calendar;
  }
  // The caption area's centre, where the month list's middle item lies, on the screen.
  static POINT CaptionCentre(TdxGridDatePopup* Calendar) {
    const RECT caption = Calendar->CaptionRect();
    return Calendar->ClientToScreen(POINT{(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2});
  }
  // The list's item height (the calendar's day row height less 2) and its outer height.
  static int ItemHeight(TdxGridDatePopup* Calendar) { return Calendar->DayRowHeight() - 2; }
  static int ListHeight(TdxGridDatePopup* Calendar) {
    return 7 * ItemHeight(Calendar) + 2 * GetSystemMetrics(SM_CYBORDER);
  }
  void Press(POINT P) {
    clock_->Advance(1000);
    SimulateMouseDown(TSimButton::Left, P);
    Pump();
  }
  static void MoveTo(POINT P) {
    SimulateMouseMove(P);
    Pump();
  }
  static void Release(POINT P) {
    SimulateMouseUp(TSimButton::Left, P);
    Pump();
  }
  void Tick(int Milliseconds) {
    clock_->Advance(Milliseconds);
    Pump();
  }

  TdxInplaceDateEdit* editor_ = nullptr;
};

TEST_F(DxCalendarPopupTest, ReleaseOverAnItemShowsThatMonthAndKeepsTheCalendarAndSelection) {
  const TDateTime june = EncodeDate(2026, 6, 1);
  struct Case {
    int itemsFromMiddle;
    TDateTime shown;
  } cases[] = {{0, june}, {-2, monthListAddMonths(june, -2)}, {3, monthListAddMonths(june, 3)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemsFromMiddle);
    TdxGridDatePopup* calendar = OpenCalendar();
    const POINT centre = CaptionCentre(calendar);
    Press(centre);
    const POINT over{centre.x, centre.y + c.itemsFromMiddle * ItemHeight(calendar)};
    MoveTo(over);
    Release(over);
    EXPECT_EQ(calendar->MonthStart(), c.shown);
    EXPECT_TRUE(IsWindowVisible(calendar->Handle())) << "choosing a month does not close the calendar";
    EXPECT_EQ(calendar->GetPickStart(), EncodeDate(2026, 6, 15)) << "the selection stays";
    EXPECT_EQ(editor_->GetDate(), EncodeDate(2026, 6, 15));
  }
}

TEST_F(DxCalendarPopupTest, TheListIsDrawnOverTheCaptionWithTheItemUnderTheMouseInverted) {
  TdxGridDatePopup* calendar = OpenCalendar();
  const POINT centre = CaptionCentre(calendar);
  const int listLeft = centre.x - (6 * calendar->DayColWidth()) / 2;
  const int item = ItemHeight(calendar);
  // A point near the left end of an item row, clear of its centred text.
  auto itemEdge = [&](int fromMiddle) { return POINT{listLeft + 3, centre.y + fromMiddle * item}; };
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);

  const HWND beneathTop = WindowFromPoint(itemEdge(-3));
  Press(centre);
  EXPECT_NE(WindowFromPoint(itemEdge(-3)), beneathTop) << "the list lies over what was there";
  EXPECT_TRUE(KeepCheckedScreen("middle"));
  EXPECT_EQ(monthListScreenPixel(itemEdge(0)), windowText) << "the shown month is hot under the mouse";
  EXPECT_EQ(monthListScreenPixel(itemEdge(-3)), window) << "the top item, three months earlier";
  EXPECT_EQ(monthListScreenPixel(itemEdge(3)), window) << "the bottom item, three months later";

  MoveTo(POINT{centre.x, centre.y - 2 * item});
  EXPECT_TRUE(KeepCheckedScreen("moved"));
  EXPECT_EQ(monthListScreenPixel(itemEdge(-2)), windowText);
  EXPECT_EQ(monthListScreenPixel(itemEdge(0)), window);

  Release(POINT{centre.x, centre.y - 2 * item});
  EXPECT_EQ(WindowFromPoint(itemEdge(-3)), beneathTop) << "the list is gone after the release";
}

TEST_F(DxCalendarPopupTest, ReleaseOutsideTheListKeepsTheShownMonth) {
  TdxGridDatePopup* calendar = OpenCalendar();
  const POINT centre = CaptionCentre(calendar);
  Press(centre);
  const POINT aside{centre.x + 6 * calendar->DayColWidth(), centre.y};
  MoveTo(aside);
  Release(aside);
  EXPECT_EQ(calendar->MonthStart(), EncodeDate(2026, 6, 1));
  EXPECT_EQ(calendar->GetPickStart(), EncodeDate(2026, 6, 15));
}

TEST_F(DxCalendarPopupTest, HoldingBeyondAnEndScrollsOnTheTimerFasterFurtherAway) {
  // Distance beyond the list's edge, the tick that distance gives, and the direction.
  struct Case {
    int beyond;
    int tick;
    int direction;
  } cases[] = {{5, 500, -1}, {15, 250, -1}, {30, 100, 1}, {60, 50, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beyond);
    TdxGridDatePopup* calendar = OpenCalendar();
    const POINT centre = CaptionCentre(calendar);
    const int top = centre.y - ListHeight(calendar) / 2;
    const int bottom = top + ListHeight(calendar);
    Press(centre);
    const POINT beyond{centre.x, c.direction < 0 ? top - c.beyond : bottom + c.beyond};
    MoveTo(beyond);
    Tick(c.tick - 1);
    Tick(1);  // one tick
    Tick(c.tick);  // and another
    // Back inside over the middle item: it now names the month two ticks away.
    MoveTo(centre);
    Tick(c.tick * 4);  // the timer stopped when the mouse came back
    Release(centre);
    EXPECT_EQ(calendar->MonthStart(), monthListAddMonths(EncodeDate(2026, 6, 1), 2 * c.direction));
  }
}

TEST_F(DxCalendarPopupTest, ClosingTheCalendarWhileTheListIsOpenFreesIt) {
  TdxGridDatePopup* calendar = OpenCalendar();
  const POINT centre = CaptionCentre(calendar);
  const POINT topItem{centre.x, centre.y - 3 * ItemHeight(calendar)};
  const HWND beneath = WindowFromPoint(topItem);
  Press(centre);
  ASSERT_NE(WindowFromPoint(topItem), beneath);
  calendar->ClosePopup(false);
  Pump();
  EXPECT_FALSE(IsWindowVisible(calendar->Handle()));
  EXPECT_EQ(WindowFromPoint(topItem), beneath) << "the list went with the calendar";
  Release(centre);
  EXPECT_EQ(editor_->GetDate(), EncodeDate(2026, 6, 15));
}

}  // namespace

namespace {

// The scroll arrows beside the caption: a press scrolls one month at once and then every 170 ms
// while the mouse stays over the arrow; the selection does not move.
TEST_F(DxCalendarPopupTest, AHeldArrowScrollsOnTheTimerOnlyWhileOverIt) {
  TdxGridDatePopup* calendar = OpenCalendar();
  const TDateTime june = EncodeDate(2026, 6, 1);
  const RECT left = calendar->LeftArrowRect();
  const POINT onLeft = calendar->ClientToScreen(POINT{(left.left + left.right) / 2, (left.top + left.bottom) / 2});
  Press(onLeft);
  EXPECT_EQ(calendar->MonthStart(), monthListAddMonths(june, -1)) << "at once";
  Tick(169);
  EXPECT_EQ(calendar->MonthStart(), monthListAddMonths(june, -1));
  Tick(1);
  EXPECT_EQ(calendar->MonthStart(), monthListAddMonths(june, -2));
  MoveTo(CaptionCentre(calendar));  // off the arrow: the timer fires but scrolls nothing
  Tick(170);
  EXPECT_EQ(calendar->MonthStart(), monthListAddMonths(june, -2));
  MoveTo(onLeft);
  Tick(170);
  EXPECT_EQ(calendar->MonthStart(), monthListAddMonths(june, -3));
  Release(onLeft);
  Tick(340);
  EXPECT_EQ(calendar->MonthStart(), monthListAddMonths(june, -3)) << "the release stops the timer";
  EXPECT_TRUE(IsWindowVisible(calendar->Handle()));
  EXPECT_EQ(calendar->GetPickStart(), EncodeDate(2026, 6, 15));
}

}  // namespace

namespace {

// Releases over the days or the header pick the selection and close; a double click picks once.
TEST_F(DxCalendarPopupTest, AReleaseInsideTheCalendarPicksOnceWhereverItIs) {
  TdxGridDatePopup* calendar = OpenCalendar();
  int changes = 0;
  editor_->OnEditDateChange = [&](TObject*) { ++changes; };
  const RECT day20 = calendar->DayCellRect(EncodeDate(2026, 6, 20));
  const POINT onDay20 = calendar->ClientToScreen(POINT{(day20.left + day20.right) / 2, (day20.top + day20.bottom) / 2});
  Press(onDay20);
  const RECT left = calendar->LeftArrowRect();
  // Dragged up into the header, just right of the left arrow, clear of the caption's own area.
  const POINT inHeader = calendar->ClientToScreen(POINT{left.right, left.bottom - 2});
  MoveTo(inHeader);
  Release(inHeader);
  EXPECT_FALSE(IsWindowVisible(calendar->Handle()));
  EXPECT_EQ(editor_->GetDate(), EncodeDate(2026, 6, 20));
  EXPECT_EQ(changes, 1);

  editor_->DropDown();
  Pump();
  ASSERT_TRUE(IsWindowVisible(calendar->Handle()));
  const RECT day22 = calendar->DayCellRect(EncodeDate(2026, 6, 22));
  const POINT onDay22 = calendar->ClientToScreen(POINT{(day22.left + day22.right) / 2, (day22.top + day22.bottom) / 2});
  clock_->Advance(1000);
  SimulateMouseMove(onDay22);
  SimulateClick(TSimButton::Left, onDay22);
  SimulateClick(TSimButton::Left, onDay22);
  Pump();
  EXPECT_FALSE(IsWindowVisible(calendar->Handle()));
  EXPECT_EQ(editor_->GetDate(), EncodeDate(2026, 6, 22));
  EXPECT_EQ(changes, 2) << "the second click of the double click picks nothing more";
  EXPECT_TRUE(exceptions_.empty());
}

}  // namespace

namespace {

// The date the calendar opens on: the text's date, or today for text that does not parse, but the
// date of the last opening with good text while the text stays unreadable.
TEST_F(DxCalendarPopupTest, TheCalendarOpensOnTheTextsDateOrTheLastGoodOne) {
  TTestContainer* host = MakeHost();
  editor_ = new TdxInplaceDateEdit(host);
  editor_->SetParent(host);
  editor_->ShowAt(RECT{10, 10, 170, 32});
  Pump();
  auto openOn = [&](const char* text) {
    editor_->SetText(Utf8ToString(text));
    editor_->DropDown();
    Pump();
    const TDateTime picked = editor_->Calendar()->GetPickStart();
    editor_->CloseUp(false);
    Pump();
    return picked;
  };
  const TDateTime today = DateOf(Clock().Now());
  EXPECT_EQ(openOn("no date here"), today);
  EXPECT_EQ(editor_->DropDownDate(), dxNullDate);
  EXPECT_EQ(openOn("15.06.2026 10:30"), EncodeDate(2026, 6, 15)) << "the time of day is cut off";
  EXPECT_NEAR(editor_->DropDownDate(), EncodeDate(2026, 6, 15) + 10.5 / 24, 1e-6);
  EXPECT_EQ(openOn("still no date"), EncodeDate(2026, 6, 15));
  EXPECT_EQ(openOn("20.07.2026"), EncodeDate(2026, 7, 20));
}

}  // namespace

namespace {

TEST_F(DxCalendarPopupTest, EnterIsIgnoredWhileTheMonthListIsOpen) {
  TdxGridDatePopup* calendar = OpenCalendar();
  const POINT centre = CaptionCentre(calendar);
  Press(centre);
  Key(VK_RETURN);
  EXPECT_TRUE(IsWindowVisible(calendar->Handle()));
  const POINT earlier{centre.x, centre.y - ItemHeight(calendar)};
  MoveTo(earlier);
  Release(earlier);
  EXPECT_EQ(calendar->MonthStart(), EncodeDate(2026, 5, 1)) << "the list was still open";
  Key(VK_RETURN);
  EXPECT_FALSE(IsWindowVisible(calendar->Handle()));
  EXPECT_EQ(editor_->GetDate(), EncodeDate(2026, 6, 15));
}

}  // namespace

namespace {

// The calendar's size comes from the width and height of "0" in its font, and its buttons share
// the free width in equal gaps, or are centred when alone.
TEST_F(DxCalendarPopupTest, SizeAndButtonPlacesFollowTheFontMetrics) {
  const TDateButtons cases[] = {TDateButtons{}, TDateButtons{btnToday}, TDateButtons{btnClear},
                                TDateButtons{btnToday, btnClear}};
  int heightWithout = 0;
  for (const TDateButtons& buttons : cases) {
    TTestContainer* host = MakeHost();
    editor_ = new TdxInplaceDateEdit(host);
    editor_->SetParent(host);
    editor_->DateButtons = buttons;
    editor_->ShowAt(RECT{10, 10, 170, 32});
    Pump();
    editor_->DropDown();
    Pump();
    TdxGridDatePopup* calendar = editor_->Calendar();
    const int w0 = calendar->DayColWidth() / 3;
    const int h0 = calendar->DayRowHeight() - 2;
    ASSERT_EQ(calendar->DayColWidth(), 3 * w0);
    EXPECT_EQ(calendar->ClientWidth(), 25 * w0);
    const int width = calendar->ClientWidth();
    const RECT today = calendar->TodayButtonRect(), clear = calendar->ClearButtonRect();
    if (buttons.Empty()) {
      heightWithout = calendar->ClientHeight();
      EXPECT_EQ(heightWithout, (h0 + 5) + (h0 + 3) + 6 * (h0 + 2) + 1);
    } else {
      EXPECT_GT(calendar->ClientHeight(), heightWithout);
    }
    if (buttons.Contains(btnToday) && buttons.Contains(btnClear)) {
      const int gap = today.left;
      EXPECT_NEAR(clear.left - today.right, gap, 1);
      EXPECT_NEAR(width - clear.right, gap, 1);
      EXPECT_EQ(today.top, clear.top);
    } else if (buttons.Contains(btnToday)) {
      EXPECT_NEAR(today.left, width - today.right, 1);
    } else if (buttons.Contains(btnClear)) {
      EXPECT_NEAR(clear.left, width - clear.right, 1);
    }
    editor_->CloseUp(false);
    Pump();
  }
}

}  // namespace

namespace {

TEST_F(DxCalendarPopupTest, ClosingKeysChooseNothing) {
  struct Case {
    UINT key, modifiers;
    bool closes;
  } cases[] = {{VK_ESCAPE, 0, true}, {VK_F4, 0, true}, {VK_UP, 4, true}, {VK_DOWN, 4, true}, {VK_UP, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << "+" << c.modifiers);
    TdxGridDatePopup* calendar = OpenCalendar();
    Key(VK_RIGHT);
    Key(c.key, c.modifiers);
    EXPECT_EQ(IsWindowVisible(calendar->Handle()) != FALSE, !c.closes);
    EXPECT_EQ(editor_->GetDate(), EncodeDate(2026, 6, 15));
    if (!c.closes) {
      EXPECT_EQ(calendar->GetPickStart(), EncodeDate(2026, 6, 9)) << "a week back from the 16th";
    }
  }
}

}  // namespace

namespace {

TEST_F(DxCalendarPopupTest, AnEditorFreedWhileTheMonthListIsOpenTakesItAlong) {
  TdxGridDatePopup* calendar = OpenCalendar();
  const POINT centre = CaptionCentre(calendar);
  const POINT topItem{centre.x, centre.y - 3 * ItemHeight(calendar)};
  const HWND beneath = WindowFromPoint(topItem);
  Press(centre);
  const HWND list = WindowFromPoint(topItem);
  ASSERT_NE(list, beneath);
  delete editor_;
  Pump();
  EXPECT_FALSE(IsWindow(list));
  SimulateMouseUp(TSimButton::Left, centre);
  Pump();
}

}  // namespace

// A month list made and shown outside its calendar (as a form file or a designer can) has no months
// yet: it shows an empty list rather than failing at every paint.
TEST_F(DxCalendarPopupTest, AMonthListShownBeforeItsFirstPopupPaintsWithoutFailing) {
  TTestContainer* host = MakeHost();
  auto* list = new TAMonthListBox(host);
  list->SetParent(host);
  list->SetBounds(10, 10, 120, 140);
  list->Show();
  Pump();
  EXPECT_TRUE(exceptions_.empty()) << (exceptions_.empty() ? "" : exceptions_.front());
  const POINT inside = list->ClientToScreen(POINT{60, 70});
  EXPECT_EQ(monthListScreenPixel(inside), ColorToColorRef(clWindow));
}

namespace {

// The screen around a calendar: its window, and above it as far as its month list reaches.
std::vector<COLORREF> CalendarScreen(TdxGridDatePopup* Calendar, int ListReach) {
  RECT r{};
  GetWindowRect(Calendar->Handle(), &r);
  r.top = std::max<LONG>(0, r.top - ListReach);
  return ReadScreenPixels(r);
}

int DifferingPixels(const std::vector<COLORREF>& A, const std::vector<COLORREF>& B) {
  if (A.size() != B.size()) return static_cast<int>(std::max(A.size(), B.size()));
  int differing = 0;
  for (std::size_t i = 0; i < A.size(); ++i) differing += A[i] != B[i];
  return differing;
}

// A press on the calendar cut short, by the cancel-mode message or by another window taking the
// mouse, chooses nothing: once the mouse is let go the calendar is open and shows what it showed
// before the press (but an arrow's one step, taken at the press), with the month list gone, the
// button up and the day picked before; the editor's date stays.
TEST_F(DxCalendarPopupTest, APressCutShortChoosesNothing) {
  TForm* other = MakeForm(600, 400, 200, 150);
  struct Case {
    const char* place;
    std::function<RECT(TdxGridDatePopup*)> pressed;
    POINT movedBy;  // while held: day columns across, month-list items down
    bool scrollsAtPress;
  };
  const Case cases[] = {
      {"caption", [](TdxGridDatePopup* c) { return c->CaptionRect(); }, {0, 1}, false},
      {"left arrow", [](TdxGridDatePopup* c) { return c->LeftArrowRect(); }, {0, 0}, true},
      {"Today", [](TdxGridDatePopup* c) { return c->TodayButtonRect(); }, {0, 0}, false},
      {"a day", [](TdxGridDatePopup* c) { return c->DayCellRect(EncodeDate(2026, 6, 20)); }, {2, 0}, false},
  };
  auto centre = [](TdxGridDatePopup* Calendar, const RECT& R) {
    return Calendar->ClientToScreen(POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2});
  };
  for (const Case& c : cases)
    for (const bool captureTaken : {false, true}) {
      SCOPED_TRACE(std::string(c.place) + (captureTaken ? ", the mouse taken" : ", the cancel-mode message"));
      // What the calendar shows with nothing chosen: opened, and an arrow clicked once.
      TdxGridDatePopup* calendar = OpenCalendar();
      const int reach = ListHeight(calendar);
      const POINT press = centre(calendar, c.pressed(calendar));
      const POINT held{press.x + c.movedBy.x * calendar->DayColWidth(),
                       press.y + c.movedBy.y * ItemHeight(calendar)};
      MoveTo(press);
      if (c.scrollsAtPress) {
        Press(press);
        Release(press);
      }
      MoveTo(held);
      const std::vector<COLORREF> nothingChosen = CalendarScreen(calendar, reach);
      const TDateTime shownMonth = calendar->MonthStart();
      FreeForm(GetParentForm(editor_));
      Pump();

      calendar = OpenCalendar();
      MoveTo(press);
      Press(press);
      MoveTo(held);
      ASSERT_EQ(GetCapture(), calendar->Handle());
      if (captureTaken)
        SetCapture(other->Handle());
      else
        SendMessage(calendar->Handle(), WM_CANCELMODE, 0, 0);
      Tick(600);  // held on: a scroll timer left running would step three times
      if (GetCapture() == other->Handle()) ReleaseCapture();
      // Still held, the mouse goes back over the place pressed and on again.
      MoveTo(press);
      MoveTo(held);
      Release(held);
      EXPECT_TRUE(IsWindowVisible(calendar->Handle())) << "the release after the cut picked a date";
      EXPECT_EQ(calendar->MonthStart(), shownMonth);
      EXPECT_EQ(calendar->GetPickStart(), EncodeDate(2026, 6, 15));
      EXPECT_EQ(editor_->GetDate(), EncodeDate(2026, 6, 15));
      EXPECT_EQ(GetCapture(), nullptr);
      EXPECT_EQ(DifferingPixels(CalendarScreen(calendar, reach), nothingChosen), 0);
      if (HasFailure()) KeepCheckedScreen(c.place);
      FreeForm(GetParentForm(editor_));
      Pump();
    }
}

}  // namespace
