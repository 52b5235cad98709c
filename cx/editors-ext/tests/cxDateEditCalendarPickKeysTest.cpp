// The date edit's drop-down calendar worked with the keys on a shown form: a day moved to and
// confirmed with Enter keeps the time of the value; one moved to and left by a click elsewhere
// changes nothing.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/rtl/DateTime.h"

namespace cx_date_edit_calendar_pick_keys {

class CxDateEditCalendarPickKeysTest : public CxLocaleControlsTest {
 protected:
  CxDateEditCalendarPickKeysTest() : CxLocaleControlsTest("en-US") {}

  TcxDateEdit* FocusedEdit(TDateTime AValue) {
    TForm* form = MakeForm();
    form_ = form;
    auto* edit = Add<TcxDateEdit>(form, 10, 10, 160, 21);
    edit->SetEditValue(Variant(AValue));
    form->Show();
    Pump();
    Focus(edit);
    return edit;
  }
  TForm* form_ = nullptr;
};

TEST_F(CxDateEditCalendarPickKeysTest, EnterTakesTheDayAndKeepsTheTime) {
  const TDateTime value = EncodeDateTime(2005, 6, 1, 14, 30, 0, 0);
  TcxDateEdit* edit = FocusedEdit(value);
  Key(VK_DOWN, 4);
  ASSERT_TRUE(edit->DroppedDown());
  Key(VK_RIGHT);
  Key(VK_RETURN);
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_NEAR(edit->EditValue().AsDouble(), EncodeDateTime(2005, 6, 2, 14, 30, 0, 0), 1e-7);
}

TEST_F(CxDateEditCalendarPickKeysTest, ClickElsewhereClosesWithoutTakingTheDay) {
  const TDateTime value = EncodeDateTime(2005, 6, 1, 14, 30, 0, 0);
  TcxDateEdit* edit = FocusedEdit(value);
  const String shown = edit->Text();
  Key(VK_DOWN, 4);
  ASSERT_TRUE(edit->DroppedDown());
  Key(VK_RIGHT);
  Click(form_, 350, 250);
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_NEAR(edit->EditValue().AsDouble(), value, 1e-7);
  EXPECT_EQ(edit->Text(), shown);
  // The next drop-down starts again from the stored day, not the one left highlighted.
  Key(VK_DOWN, 4);
  ASSERT_TRUE(edit->DroppedDown());
  EXPECT_NEAR(edit->Calendar()->SelectDate(), EncodeDate(2005, 6, 1), 1e-7);
  Key(VK_ESCAPE);
  EXPECT_FALSE(edit->DroppedDown());
}

}  // namespace cx_date_edit_calendar_pick_keys
