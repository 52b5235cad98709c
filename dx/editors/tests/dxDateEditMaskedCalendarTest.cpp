// The date editor's calendar and its date mask used together: an empty mask opens on today, a date
// chosen in the calendar is shown in the mask's form, and the calendar's buttons follow DateButtons.
#include "dx/editors/dxDateEdit.h"

#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

namespace {

class DxDateEditMaskedCalendarTest : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    saved_ = FormatSettings();
    SetLocale("ru-RU");
    clock_->SetNow(EncodeDate(2024, 2, 14) + 0.25);
  }
  void TearDown() override {
    DxEditorsTest::TearDown();
    SetFormatSettings(saved_);
  }
  TdxInplaceDateEdit* MakeMasked(const std::function<void(TdxInplaceDateEdit*)>& SetUp = nullptr) {
    return ShowOnNewHost<TdxInplaceDateEdit>([&](TdxInplaceDateEdit* edit) {
      edit->SetUseEditMask(true);
      if (SetUp) SetUp(edit);
    });
  }
  static TDateTime Day(int Y, int M, int D) {
    return EncodeDate(static_cast<Word>(Y), static_cast<Word>(M), static_cast<Word>(D));
  }

  TFormatSettings saved_;
};

}  // namespace

TEST_F(DxDateEditMaskedCalendarTest, AnEmptyMaskOpensOnTodayAndTheChosenDateFillsTheMask) {
  auto* edit = MakeMasked();
  ASSERT_EQ(edit->EditMask(), u"!99.99.9999;1; ");
  Key(VK_F4);
  TdxGridDatePopup* calendar = edit->Calendar();
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(IsWindowVisible(calendar->Handle()));
  EXPECT_EQ(calendar->GetPickStart(), Day(2024, 2, 14));
  Key(VK_RIGHT);
  Key(VK_RETURN);
  EXPECT_FALSE(IsWindowVisible(calendar->Handle()));
  EXPECT_EQ(edit->GetDate(), Day(2024, 2, 15));
  EXPECT_EQ(edit->Text(), u"15.02.2024");
  // Typed over the mask, the next opening starts on the typed date.
  Key(VK_HOME);
  Type("03042025");
  Key(VK_F4);
  ASSERT_TRUE(IsWindowVisible(calendar->Handle()));
  EXPECT_EQ(calendar->GetPickStart(), Day(2025, 4, 3));
  Key(VK_ESCAPE);
  EXPECT_EQ(edit->Text(), u"03.04.2025");
}

TEST_F(DxDateEditMaskedCalendarTest, TheCalendarShowsOnlyTheButtonsDateButtonsNames) {
  struct Case {
    TDateButtons buttons;
    bool today, clear;
  } cases[] = {
      {TDateButtons{btnToday, btnClear}, true, true},
      {TDateButtons{btnToday}, true, false},
      {TDateButtons{}, false, false},
  };
  for (const Case& c : cases) {
    auto* edit = MakeMasked([&](TdxInplaceDateEdit* e) { e->DateButtons = c.buttons; });
    Key(VK_F4);
    TdxGridDatePopup* calendar = edit->Calendar();
    ASSERT_TRUE(calendar && IsWindowVisible(calendar->Handle()));
    EXPECT_EQ(calendar->TodayButtonShown, c.today);
    EXPECT_EQ(calendar->ClearButtonShown, c.clear);
    const RECT today = calendar->TodayButtonRect();
    EXPECT_EQ(today.right > today.left, c.today);
    Key(VK_ESCAPE);
    FreeForm(GetParentForm(shownHost_));
  }
}
