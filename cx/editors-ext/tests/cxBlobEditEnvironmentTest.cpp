// An open BLOB memo while the regional settings change: it paints as one opened under the new
// settings.
#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/rtl/DateTime.h"
#include "platform/win/Input.h"
#include "platform/win/SysColors.h"

namespace {

// Compares pictures of an open memo popup pixel by pixel. Each test opens the popup, copies its
// pixels, changes the locale or the system colours while it stays open, and copies them again. The
// popup is then closed and reopened, and the reopened one serves as the model that the switched
// one must match.
class CxBlobEditEnvironmentTest : public CxLocaleControlsTest {
 protected:
  CxBlobEditEnvironmentTest() : CxLocaleControlsTest("en-US") {}
  void SetUp() override {
    CxLocaleControlsTest::SetUp();
    TForm* form = MakeForm(100, 100, 400, 360);
    edit_ = Add<TcxBlobEdit>(form, 10, 10, 150, 21);
    edit_->Properties()->SetBlobEditKind(bekMemo);
    // A date whose text depends on the locale: 12/9/2026 in en-US, 09.12.2026 in ru-RU, so the
    // switch has to change the picture.
    edit_->SetEditValue(VarFromDateTime(EncodeDate(2026, 12, 9)));
    form->Show();
    Pump();
    edit_->SetFocus();
    Pump();
  }
  void TearDown() override {
    // The system colours are put back after each test, so that changed ones do not reach the tests
    // that follow.
    ResetSysColors();
    CxLocaleControlsTest::TearDown();
  }
  std::vector<COLORREF> PopupPixels() {
    EXPECT_TRUE(edit_->DroppedDown());
    // Without a popup the result is empty, and the test goes on with a recorded failure.
    return edit_->PopupWindow() ? cxWindowPixels(edit_->PopupWindow()) : std::vector<COLORREF>();
  }
  // How many pixels differ and their bounds, for the failure message.
  static std::string Difference(const std::vector<COLORREF>& A, const std::vector<COLORREF>& B, int AWidth) {
    if (A.size() != B.size()) return "sizes " + std::to_string(A.size()) + " " + std::to_string(B.size());
    // The starting bounds lie beyond any pixel, so the first difference replaces all four.
    int l = 1 << 30, t = 1 << 30, r = -1, b = -1, n = 0;
    for (size_t i = 0; i < A.size(); ++i)
      if (A[i] != B[i]) {
        // Pixels are stored row by row: with a width of 200, index 405 is x 5, y 2.
        const int x = static_cast<int>(i) % AWidth, y = static_cast<int>(i) / AWidth;
        l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y), ++n;
      }
    return std::to_string(n) + " at " + std::to_string(l) + "," + std::to_string(t) + "-" + std::to_string(r) + "," +
           std::to_string(b);
  }

  TcxBlobEdit* edit_ = nullptr;
};

TEST_F(CxBlobEditEnvironmentTest, AnOpenMemoShowsAGivenDateInTheNewSettings) {
  Key(VK_F4);
  const std::vector<COLORREF> american = PopupPixels();
  SetLocale("ru-RU");
  Pump();
  const std::vector<COLORREF> switched = PopupPixels();
  // Read while the popup is open, before Esc closes it; Difference() needs it to turn indexes into
  // positions.
  const int width = edit_->PopupWindow()->ClientWidth();
  Key(VK_ESCAPE);
  Key(VK_F4);
  // Guards the next check: if the locale had changed nothing, equal pictures would prove nothing.
  EXPECT_NE(switched, american);
  EXPECT_TRUE(switched == PopupPixels()) << Difference(switched, PopupPixels(), width);
  SetLocale("en-US");
  Pump();
  // The text was rewritten by the switch back to en-US, yet OK stays disabled until the user types
  // the x.
  EXPECT_FALSE(edit_->OkButton()->Enabled()) << "the new form is no change of the user's";
  SimulateText(u"x");
  Pump();
  EXPECT_TRUE(edit_->OkButton()->Enabled());
  Key(VK_ESCAPE);
}

TEST_F(CxBlobEditEnvironmentTest, AnOpenMemoTakesTheNewSystemColours) {
  Key(VK_F4);
  const std::vector<COLORREF> classic = PopupPixels();
  const int indexes[] = {COLOR_WINDOW, COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT,
                         COLOR_3DDKSHADOW, COLOR_3DLIGHT};
  // Matched with indexes by position, so both arrays must keep the same length; the count passed
  // on is taken from indexes.
  const COLORREF colours[] = {RGB(250, 240, 200), RGB(200, 220, 200), RGB(120, 0, 0), RGB(90, 110, 90),
                              RGB(240, 255, 240), RGB(30, 50, 30), RGB(220, 235, 220)};
  SetSysColors(static_cast<int>(std::size(indexes)), indexes, colours);
  Pump();
  const std::vector<COLORREF> switched = PopupPixels();
  const int width = edit_->PopupWindow()->ClientWidth();
  Key(VK_ESCAPE);
  Key(VK_F4);
  const std::vector<COLORREF> reopened = PopupPixels();
  // Shows that the new colours do alter the popup, which gives the comparison of switched and
  // reopened its meaning.
  EXPECT_NE(reopened, classic);
  EXPECT_TRUE(switched == reopened) << Difference(switched, reopened, width);
  Key(VK_ESCAPE);
}

}  // namespace
