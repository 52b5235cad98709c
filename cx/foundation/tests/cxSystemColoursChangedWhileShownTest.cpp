// The system colours changed by the user while scroll bars, buttons and a bordered control are
// shown: each must show what a twin made after the change shows (the page areas' checker brush,
// the bevels, the faces and the hot tints come from those colours).
#include <functional>
#include <string>
#include <vector>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxBorderedScrollingControl.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/win/Windows.h"

namespace syscolours_shown {

// Paired by position with kScheme: the first index, COLOR_BTNFACE, gets RGB(200, 214, 190). A new
// index needs its colour at the same place, as a missing one would silently become 0, black.
constexpr int kIndexes[] = {COLOR_BTNFACE,  COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT,
                            COLOR_BTNTEXT,  COLOR_WINDOW,    COLOR_HIGHLIGHT,    COLOR_WINDOWFRAME};
constexpr int kCount = sizeof(kIndexes) / sizeof(kIndexes[0]);
constexpr COLORREF kScheme[kCount] = {RGB(200, 214, 190), RGB(90, 100, 80),  RGB(245, 250, 235),
                                      RGB(30, 40, 20),    RGB(220, 230, 210), RGB(20, 60, 10),
                                      RGB(250, 255, 245), RGB(150, 40, 30),   RGB(60, 20, 90)};

// One control under test. Make is called twice with different left edges, once for the control
// that lives through the change and once for its twin, so apart from the position it must build
// the same thing each time.
struct TKind {
  const char* Name;
  std::function<TWinControl*(TForm*, int ALeft)> Make;
};

// At 160 wide, a bar at 20 ends at 180 and its twin at 200 ends at 360, so the two do not overlap
// in the 400 wide form.
TcxScrollBar* Bar(TForm* F, int ALeft, TcxLookAndFeelKind AKind) {
  auto* bar = new TcxScrollBar(F);
  bar->SetBounds(ALeft, 20, 160, 17);
  bar->SetScrollInfo(0, 100, 30, 20);
  bar->LookAndFeel()->SetKind(AKind);
  bar->SetParent(F);
  return bar;
}

TcxButton* Button(TForm* F, int ALeft, TcxLookAndFeelKind AKind, TcxButtonKind AButtonKind) {
  auto* button = new TcxButton(F);
  button->SetUseSystemPaint(false);
  // Focus drawn on just one of the pair would make their pixels differ for a reason other than
  // colour.
  button->SetTabStop(false);
  button->SetKind(AButtonKind);
  button->LookAndFeel()->SetKind(AKind);
  button->SetBounds(ALeft, 20, 100, 26);
  button->SetCaption(u"Отмена");
  button->SetParent(F);
  return button;
}

// Built on the first call and kept, so the reference a test takes stays valid. The test parameter
// is an index into this list.
const std::vector<TKind>& Kinds() {
  static const std::vector<TKind> kinds = {
      {"standard scroll bar", [](TForm* F, int L) -> TWinControl* { return Bar(F, L, lfStandard); }},
      {"flat scroll bar", [](TForm* F, int L) -> TWinControl* { return Bar(F, L, lfFlat); }},
      {"ultra-flat scroll bar", [](TForm* F, int L) -> TWinControl* { return Bar(F, L, lfUltraFlat); }},
      {"standard button", [](TForm* F, int L) -> TWinControl* { return Button(F, L, lfStandard, cxbkStandard); }},
      {"ultra-flat drop-down button",
       [](TForm* F, int L) -> TWinControl* { return Button(F, L, lfUltraFlat, cxbkDropDownButton); }},
      {"bordered control",
       [](TForm* F, int L) -> TWinControl* {
         auto* control = new TBorderedScrollingControl(F);
         control->SetBounds(L, 20, 150, 120);
         control->LookAndFeel()->SetKind(lfStandard);
         control->SetParent(F);
         return control;
       }},
  };
  return kinds;
}

// System colours outlive a single test. They are read before the test changes them and put back in
// TearDown, which also runs after a failed check.
class SystemColoursChangedWhileShown : public CxControlsTest, public testing::WithParamInterface<size_t> {
 protected:
  COLORREF saved_[kCount]{};
  void SetUp() override {
    CxControlsTest::SetUp();
    for (int i = 0; i < kCount; ++i) saved_[i] = GetSysColor(kIndexes[i]);
  }
  void TearDown() override {
    SetSysColors(kCount, kIndexes, saved_);
    CxControlsTest::TearDown();
  }
};

TEST_P(SystemColoursChangedWhileShown, PixelsEqualATwinMadeAfter) {
  const TKind& kind = Kinds()[GetParam()];
  SCOPED_TRACE(kind.Name);
  TForm* form = MakeForm(40, 40, 400, 200);
  form->Show();
  TWinControl* shown = kind.Make(form, 20);
  Pump();
  const std::vector<COLORREF> before = cxWindowPixels(shown);

  SetSysColors(kCount, kIndexes, kScheme);
  Pump();
  // Read before the twin is made, so that building the twin cannot be what refreshed the old
  // control.
  const std::vector<COLORREF> after = cxWindowPixels(shown);
  TWinControl* twin = kind.Make(form, 200);
  Pump();
  const std::vector<COLORREF> expected = cxWindowPixels(twin);
  // If the scheme did not show in this kind of control, the comparison below would pass even for
  // one that ignored the change.
  EXPECT_NE(before, expected) << "the colours should show";
  EXPECT_EQ(after, expected);
}

// The end of the range is the number of entries in Kinds(). An entry added there is not run until
// this is raised, and a range longer than the list would index past its end.
INSTANTIATE_TEST_SUITE_P(EachControl, SystemColoursChangedWhileShown, testing::Range<size_t>(0, 6));

}  // namespace syscolours_shown
