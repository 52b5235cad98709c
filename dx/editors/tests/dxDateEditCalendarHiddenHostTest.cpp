// The date editor's calendar when the host it opened from is hidden: the calendar goes, choosing
// nothing, and the editor knows its drop-down is closed.
#include <gtest/gtest.h>

#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateTime.h"

namespace date_edit_calendar_hidden_host {

class DxDateEditCalendarHiddenHostTest : public DxEditorsTest {};

TEST_F(DxDateEditCalendarHiddenHostTest, HidingTheHostClosesTheCalendarChoosingNothing) {
  int changes = 0;
  auto* edit = ShowOnNewHost<TdxInplaceDateEdit>([&](TdxInplaceDateEdit* e) {
    e->SetEditValue(Variant(EncodeDate(2025, 5, 10)));
    e->OnEditDateChange = [&](TObject*) { ++changes; };
  });
  Key(VK_F4);
  Key(VK_RIGHT);
  ASSERT_TRUE(edit->DropDownShown);
  HWND calendar = edit->Calendar()->Handle();
  ASSERT_TRUE(IsWindowVisible(calendar));
  shownHost_->Hide();
  Pump();
  EXPECT_FALSE(IsWindowVisible(calendar));
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(edit->GetDate(), EncodeDate(2025, 5, 10));
  EXPECT_EQ(changes, 0);
}

}  // namespace date_edit_calendar_hidden_host
