// The DB table view over the SQLite people shown by the SDL back end on a virtual X server: header
// clicks sorting ascending, descending, ascending, Shift adding a column and Ctrl taking one away,
// each checked on the rows and on the sorting marks X shows.
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/display/Display.h"
#include "platform/display/testing/DesktopPixels.h"
#include "platform/display/testing/VirtualDesktop.h"
#include "platform/win/Input.h"

using CxGridTableViewOnDesktopTest = CxGridDBTableViewTest;

TEST_F(CxGridTableViewOnDesktopTest, HeaderClicksSortTheRowsAndMarkTheHeadersOnTheDesktop) {
  if (!OnVirtualDesktop()) {
    if (!VirtualDesktopInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
    RunTestOnVirtualDesktop();
    return;
  }
  SetScreenSize(640, 480);
  ASSERT_TRUE(StartDisplay(TDisplayKind::Sdl)) << LastDisplayError();
  void* window = DisplaySdlWindow();
  ASSERT_NE(window, nullptr);
  Column(u"NOSUCH")->SetVisible(false);
  ShowLaidOut(360, 240);
  auto* viewInfo = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo());
  auto headerCell = [&](const char16_t* AFieldName) {
    TcxGridHeaderViewInfo* header = viewInfo->HeaderViewInfo();
    return header->Items(header->VisibleIndexOf(Column(AFieldName)));
  };
  // The surname header's sorting mark as X shows it, empty without a mark.
  std::vector<uint32_t> markShown;
  int differing = -1;
  auto look = [&] {
    LetDesktopSettle();
    Pump();
    LetDesktopSettle();
    const auto shot = ReadDesktopImage(window);
    ASSERT_TRUE(shot);
    RECT wr;
    GetWindowRect(form_->Handle(), &wr);
    differing = CountPixelsDifferingFromScreen(*shot, wr);
    markShown.clear();
    TcxGridColumnHeaderSortingMarkViewInfo* mark = headerCell(u"SURNAME")->SortingMark();
    if (!mark) return;
    for (int y = mark->Bounds.top; y < mark->Bounds.bottom; ++y)
      for (int x = mark->Bounds.left; x < mark->Bounds.right; ++x) {
        const POINT p = view_->Site()->ClientToScreen(POINT{x, y});
        markShown.push_back(static_cast<uint32_t>(shot->At(p.x, p.y)));
      }
  };

  struct Step {
    const char16_t* field;
    UINT modifier;  // VK_SHIFT or VK_CONTROL held over the click, or 0
    const char* first;
    TcxDataSortOrder surname, city;
  };
  std::vector<std::vector<uint32_t>> marks;
  for (const Step& s : {Step{u"SURNAME", 0, "Abramov", soAscending, soNone},
                        Step{u"SURNAME", 0, "Zotov", soDescending, soNone},
                        Step{u"SURNAME", 0, "Abramov", soAscending, soNone},
                        Step{u"CITY", VK_SHIFT, "Abramov", soAscending, soAscending},
                        Step{u"SURNAME", VK_CONTROL, "Zotov", soNone, soAscending}}) {
    const RECT r = headerCell(s.field)->Bounds;
    if (s.modifier) SimulateKeyDown(s.modifier);
    Click(view_->Site(), r.left + 10, (r.top + r.bottom) / 2);
    if (s.modifier) SimulateKeyUp(s.modifier);
    Pump();
    EXPECT_EQ(Column(u"SURNAME")->SortOrder(), s.surname);
    EXPECT_EQ(Column(u"CITY")->SortOrder(), s.city);
    EXPECT_EQ(RowTexts(u"SURNAME").front(), s.first);
    look();
    EXPECT_EQ(differing, 0) << "the form's pixels on the desktop";
    EXPECT_EQ(markShown.empty(), s.surname == soNone) << "a mark only on a sorted header";
    marks.push_back(markShown);
  }
  KeepCheckedScreen();
  EXPECT_NE(marks[0], marks[1]) << "ascending and descending marks point opposite ways";
  EXPECT_EQ(marks[0], marks[2]);
  EXPECT_EQ(RowTexts(u"CITY"), (std::vector<std::string>{"Omsk", "Oslo", "Oslo", "Oslo", "Tver"}));
  StopDisplay();
}
