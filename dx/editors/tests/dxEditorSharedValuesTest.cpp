// The editors' shared routines and unit-wide values: whole days and time of day of a date, the
// screen-to-window point, the check-box size, the hand cursor and texts, and a second start-up.
#include <cmath>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxEditConsts.h"
#include "dx/editors/dxEditorRoutines.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/gdi/Controls.h"
#include "platform/gdi/Objects.h"

namespace dxshared_values {

struct DayCase {
  double date;
  int wholeDays;
  double timePart;
};

const DayCase kDays[] = {
    {0.0, 0, 0.0},
    {5.0, 5, 0.0},
    {5.0 - 1e-13, 5, 0.0},  // a hair below a whole day counts as that day
    {4.9999, 4, 0.9999},
    {2.75, 2, 0.75},
    {-1.5, -1, 0.5},
    {-1.25, -1, 0.25},
    {-2.0 + 1e-13, -2, 0.0},
    {-0.75, 0, 0.75},
    {-700000.0, -700000, 0.0},
};

}  // namespace dxshared_values

using namespace dxshared_values;

class DxEditorSharedValuesTest : public DxEditorsTest {};

TEST_F(DxEditorSharedValuesTest, WholeDaysAndTimeOfDay) {
  for (const DayCase& c : kDays) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(TruncWithTolerance(c.date), c.wholeDays);
    const double t = GetTimePart(c.date);
    EXPECT_GE(t, 0.0);
    EXPECT_LT(t, 1.0);
    EXPECT_NEAR(t, c.timePart, 1.0 / 86400000);  // decoded to the millisecond
  }
}

TEST_F(DxEditorSharedValuesTest, TimeConstantsAreDayFractions) {
  EXPECT_DOUBLE_EQ(dxOneSecond * 86400, 1.0);
  EXPECT_DOUBLE_EQ(dxOneMinute * 1440, 1.0);
  EXPECT_DOUBLE_EQ(dxOneHour * 24, 1.0);
  EXPECT_DOUBLE_EQ(dxZeroTime, 0.0);
  EXPECT_NEAR(dxMaxTime, 1.0 - dxOneSecond, 1e-12);
}

// The non-client area counts: the window's top-left corner is (0, 0), the client origin lies
// below the caption and right of the border.
TEST_F(DxEditorSharedValuesTest, ScreenPointToWindowCoordinates) {
  TForm* form = MakeForm(120, 90, 300, 200);
  form->Show();
  Pump();
  RECT w;
  GetWindowRect(form->Handle(), &w);
  POINT p{w.left + 5, w.top + 7};
  EXPECT_TRUE(ScreenToWindowPoint(form->Handle(), p));
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 7);

  const POINT clientOrigin = form->ClientToScreen(POINT{0, 0});
  POINT q = clientOrigin;
  EXPECT_TRUE(ScreenToWindowPoint(form->Handle(), q));
  EXPECT_EQ(q.x, clientOrigin.x - w.left);
  EXPECT_EQ(q.y, clientOrigin.y - w.top);
  EXPECT_GT(q.y, 0);  // the caption

  POINT r{10, 10};
  EXPECT_FALSE(ScreenToWindowPoint(nullptr, r));
}

TEST_F(DxEditorSharedValuesTest, CheckSizeIsOneCellOfTheSystemCheckBoxGrid) {
  HBITMAP grid = LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_CHECKBOXES));
  ASSERT_NE(grid, nullptr);
  BITMAP info{};
  ASSERT_NE(GetObject(grid, sizeof(info), &info), 0);
  DeleteObject(grid);
  EXPECT_EQ(dxDefaultCheckSize().cx, info.bmWidth / 4);
  EXPECT_EQ(dxDefaultCheckSize().cy, info.bmHeight / 3);
  EXPECT_GT(dxDefaultCheckSize().cx, 0);
}

// Start-up ran once, however often it is asked again: a second start-up and its end leave every
// unit-wide value in place for the program.
TEST_F(DxEditorSharedValuesTest, SecondStartUpAndItsEndKeepTheValues) {
  const HCURSOR hand = Screen->Cursors(crdxHandPoint);
  ASSERT_NE(hand, nullptr);
  EXPECT_NE(hand, Screen->Cursors(crDefault));
  const SIZE check = dxDefaultCheckSize();
  TdxCheckEditStyleController* checkDefaults = DefaultCheckEditStyleController();
  ASSERT_NE(checkDefaults, nullptr);

  InitEditorRoutinesModule();
  FinalizeEditorRoutinesModule();

  EXPECT_EQ(Screen->Cursors(crdxHandPoint), hand);
  EXPECT_EQ(dxDefaultCheckSize().cx, check.cx);
  EXPECT_EQ(dxDefaultCheckSize().cy, check.cy);
  EXPECT_EQ(DefaultCheckEditStyleController(), checkDefaults);
  EXPECT_EQ(StringToUtf8(DateKeywords()[0]), StringToUtf8(LoadResString(dxSDateKeywordFirst)));
  EXPECT_FALSE(DateKeywords()[19].empty());
  EXPECT_EQ(StringToUtf8(LoadResString(dxSInvalidDate)), "Invalid Date");
}

TEST_F(DxEditorSharedValuesTest, BuiltInTexts) {
  const char* tools[] = {"Cu&t", "&Copy", "&Paste", "&Delete", "&Load...", "&Save To..."};
  const char* hints[] = {"Cut", "Copy", "Paste", "Delete", "Load from file...", "Save to file..."};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(StringToUtf8(LoadResString(dxSToolCaptionFirst + i)), tools[i]);
    EXPECT_EQ(StringToUtf8(LoadResString(dxSToolHintFirst + i)), hints[i]);
  }
  EXPECT_EQ(StringToUtf8(LoadResString(dxSDialogOk)), "&OK");
  EXPECT_EQ(StringToUtf8(LoadResString(dxSDialogCancel)), "&Cancel");
  EXPECT_EQ(StringToUtf8(LoadResString(dxSDialogClose)), "&Close");
  for (int i = 0; i < 20; ++i) EXPECT_EQ(DateKeywords()[i], LoadResString(dxSDateKeywordFirst + i)) << i;
}
