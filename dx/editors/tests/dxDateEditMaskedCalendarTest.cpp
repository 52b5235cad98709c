// A date editor that edits through its date mask and picks from its calendar: the two together,
// driven by the keys and the mouse, and what the shown text and the stored value become.
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace dxDateEditMaskedCalendar {

// Combines the mask with the calendar: a pick has to arrive in the masked text and in the stored
// value alike, and the mask has to go on working afterwards. MakeMasked shows the editor with its
// date, OpenCalendar drops the calendar by key, and later keys go to whichever of the two windows
// has the focus. The clock is set to a fixed morning, so nothing depends on the real date.
class DxDateEditMaskedCalendarTest : public DxEditorsLocaleTest {
 protected:
  void SetUp() override {
    DxEditorsLocaleTest::SetUp();
    clock_->SetNow(EncodeDateTime(2024, 1, 31, 9, 0, 0, 0));
  }
  TdxInplaceDateEdit* MakeMasked(TDateTime Value) {
    auto* edit = MakeShown<TdxInplaceDateEdit>([&](TdxInplaceDateEdit& e) {
      e.SetUseEditMask(true);
      // dxNullDate is loaded as an empty Variant, not as a date.
      e.SetEditValue(Value == dxNullDate ? Variant() : VarFromDateTime(Value));
      // Hooked up after the value is loaded, so that the loading is not counted.
      e.OnEditDateChange = [this](TObject*) { ++dateChanges_; };
    });
    return edit;
  }
  // A failed ASSERT leaves only this helper; the calling test runs on.
  static void OpenCalendar(TdxInplaceDateEdit* Edit) {
    Key(VK_DOWN, 4);
    ASSERT_TRUE(Edit->IsDroppedDown());
    ASSERT_NE(Edit->Calendar(), nullptr);
    ASSERT_TRUE(IsWindowVisible(Edit->Calendar()->Handle()));
  }
  void ClickAtScreen(POINT P) {
    // Sets the click apart in time from any before it, so the two are not paired as a double
    // click.
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, P);
    Pump();
  }
  static POINT CentreOf(TControl* C, const RECT& R) {
    return C->ClientToScreen(POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2});
  }
  int dateChanges_ = 0;
};

TEST_F(DxDateEditMaskedCalendarTest, PageDownAndEnterInTheCalendarShowTheMaskedDate) {
  TdxInplaceDateEdit* edit = MakeMasked(EncodeDate(2024, 1, 31));
  ASSERT_EQ(StringToUtf8(edit->GetEditText()), "31.01.2024");
  OpenCalendar(edit);
  Key(VK_NEXT);  // the same day a month later, clamped to a leap February
  Key(VK_RETURN);
  EXPECT_FALSE(edit->IsDroppedDown());
  EXPECT_EQ(edit->GetDate(), EncodeDate(2024, 2, 29));
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "29.02.2024");
  EXPECT_EQ(dateChanges_, 1);
  EXPECT_TRUE(edit->Focused());
}

TEST_F(DxDateEditMaskedCalendarTest, ClearInTheCalendarLeavesTheEmptyMaskAndANullValue) {
  TdxInplaceDateEdit* edit = MakeMasked(EncodeDate(2024, 1, 15));
  OpenCalendar(edit);
  TdxGridDatePopup* calendar = edit->Calendar();
  ClickAtScreen(CentreOf(calendar, calendar->ClearButtonRect()));
  EXPECT_FALSE(edit->IsDroppedDown());
  EXPECT_EQ(edit->GetDate(), dxNullDate);
  String text;
  edit->GetEditingText(text);
  // The text handed over is empty, without the blanks and dots of the mask.
  EXPECT_TRUE(text.empty()) << StringToUtf8(text);
  Variant value;
  edit->GetEditingValue(value);
  EXPECT_TRUE(VarIsNull(value));
  // The mask stays in force: typed digits fill the fields again.
  Key(VK_HOME);
  Type("02032024");
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "02.03.2024");
  Key(VK_RETURN);
  EXPECT_EQ(edit->GetDate(), EncodeDate(2024, 3, 2));
  ExpectNoErrors();
}

TEST_F(DxDateEditMaskedCalendarTest, ADayPickedAfterALocaleChangeFillsTheNewMask) {
  TdxInplaceDateEdit* edit = MakeMasked(EncodeDate(2024, 1, 15));
  OpenCalendar(edit);
  SwitchLocale("en-US");
  EXPECT_EQ(StringToUtf8(edit->EditMask()), "!99/99/9999;1; ");
  EXPECT_TRUE(edit->DropDownShown);
  EXPECT_TRUE(IsWindowVisible(edit->Calendar()->Handle()));
  // The keys that follow name no window, so the calendar must have kept the focus through the
  // switch.
  EXPECT_EQ(GetFocus(), edit->Calendar()->Handle());
  Key(VK_RIGHT);
  Key(VK_RETURN);
  EXPECT_EQ(edit->GetDate(), EncodeDate(2024, 1, 16));
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "01/16/2024");
  // The calendar has closed, so this Enter validates the editor: 01/16/2024 must be read month
  // first and give the same day.
  Key(VK_RETURN);
  EXPECT_EQ(edit->GetDate(), EncodeDate(2024, 1, 16));
  ExpectNoErrors();
}

}  // namespace dxDateEditMaskedCalendar
