// The date editor on a host: its calendar opened and ended by the keys, a click elsewhere, the
// editor hidden or its form freed; and typed text with characters a date cannot hold.
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"

namespace {

class DxDateEditUserInputTest : public DxEditorsTest {
 protected:
  TdxInplaceDateEdit* MakeShownDate() {
    return ShowOnNewHost<TdxInplaceDateEdit>();
  }
  static bool CalendarShown(TdxInplaceDateEdit* Edit) {
    return Edit->Calendar() && Edit->Calendar()->HandleAllocated() &&
           IsWindowVisible(Edit->Calendar()->Handle());
  }
};

TEST_F(DxDateEditUserInputTest, CalendarKeysCloseItAndStayAwayFromTheHost) {
  for (UINT vk : {UINT(VK_ESCAPE), UINT(VK_RETURN), UINT(VK_F4)}) {
    SCOPED_TRACE(vk);
    auto* edit = MakeShownDate();
    edit->SetEditValue(VarFromDateTime(46000.0));
    const String shown = edit->Text();
    Key(VK_F4);
    ASSERT_TRUE(CalendarShown(edit));
    Key(vk);
    EXPECT_FALSE(CalendarShown(edit));
    EXPECT_FALSE(edit->DropDownShown);
    EXPECT_TRUE(shownHost_->KeysHandedOver.empty());
    EXPECT_EQ(edit->Text(), shown);
    EXPECT_TRUE(edit->Focused());
    EXPECT_TRUE(exceptions_.empty());
    FreeForm(GetParentForm(shownHost_));
  }
}

// The open calendar cut short by a click on the host, the host hiding its editor, or the form
// freed: the calendar goes, the date stays.
TEST_F(DxDateEditUserInputTest, OpenCalendarEndsWithoutPicking) {
  enum Cut { ClickElsewhere, Hidden, FormFreed };
  for (Cut cut : {ClickElsewhere, Hidden, FormFreed}) {
    SCOPED_TRACE(int(cut));
    auto* edit = MakeShownDate();
    edit->SetEditValue(VarFromDateTime(46000.0));
    const TDateTime date = edit->GetDate();
    Key(VK_F4);
    ASSERT_TRUE(CalendarShown(edit));
    Key(VK_RIGHT);  // another day highlighted, not picked
    HWND calendar = edit->Calendar()->Handle();
    if (cut == FormFreed) {
      FreeForm(GetParentForm(shownHost_));
      Pump();
      EXPECT_FALSE(IsWindow(calendar) && IsWindowVisible(calendar));
      continue;
    }
    if (cut == ClickElsewhere)
      Click(shownHost_, 250, 150);
    else
      edit->HideEdit();
    Pump();
    EXPECT_FALSE(IsWindowVisible(calendar));
    EXPECT_FALSE(edit->DropDownShown);
    EXPECT_EQ(edit->GetDate(), date);
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxDateEditUserInputTest, TextADateCannotHoldIsRefusedOrEmptied) {
  auto* edit = MakeShownDate();
  Type("today");
  Key(VK_RETURN);
  const TDateTime today = edit->GetDate();
  ASSERT_GT(today, 0);
  // A keyword with an offset that is no whole number keeps the keyword's date.
  Key(VK_HOME, 1);
  Key(VK_END, 1);
  Type((std::string("today+1") + kUserEmoji).c_str());
  Key(VK_RETURN);
  EXPECT_EQ(edit->GetDate(), today);
  // Text that is no date: emptied to null, or refused with the message when dates are validated.
  Key(VK_HOME);
  Key(VK_END, 1);
  Type(kUserEmoji);
  Key(VK_DOWN);
  EXPECT_TRUE(exceptions_.empty());
  EXPECT_EQ(edit->Text(), u"");
  EXPECT_EQ(edit->GetDate(), dxNullDate);
  edit->DateValidation = true;
  Type(kUserCombined);
  const size_t handed = shownHost_->KeysHandedOver.size();
  Key(VK_DOWN);
  ASSERT_EQ(exceptions_.size(), 1u);
  EXPECT_EQ(exceptions_[0], "Invalid Date");
  EXPECT_EQ(edit->Text(), Utf8ToString(kUserCombined));
  EXPECT_EQ(shownHost_->KeysHandedOver.size(), handed);  // the refused Down stays
}

}  // namespace
