// The person dialog's birth date picker as a user meets it: without a date it shows an empty field,
// Delete takes a date away, an arrow key gives one again; the value read is Null or the date.
#include <gtest/gtest.h>

#include <memory>

#include "app/OptionalDatePicker.h"
#include "app/tests/PlaceControl.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

namespace {

// Pixels of the date field (the drop-down button left out) other than the field's colour.
int InkOfField(TOptionalDatePicker* Picker) {
  RECT field = Picker->ClientRect();
  field.right -= GetSystemMetrics(SM_CXVSCROLL);
  HDC dc = GetDC(nullptr);
  const COLORREF back = static_cast<COLORREF>(ColorToRGB(Picker->Color()));
  int ink = 0;
  for (int y = field.top + 1; y < field.bottom - 1; ++y)
    for (int x = field.left + 1; x < field.right - 1; ++x) {
      const POINT at = Picker->ClientToScreen(POINT{x, y});
      ink += GetPixel(dc, at.x, at.y) != back;
    }
  ReleaseDC(nullptr, dc);
  return ink;
}

TEST(OptionalDatePicker, NoDateShowsEmptyDeleteTakesTheDateAndAnArrowGivesOne) {
  VirtualClockScope clock;
  SetScreenSize(640, 480);
  std::unique_ptr<TForm> form(NewForm<TForm>(nullptr));
  form->SetBounds(20, 20, 300, 120);
  auto* picker = Place<TOptionalDatePicker>(form.get(), form.get(), 8, 8, 140, 21);
  picker->SetDateValue(Variant(EncodeDate(1980, 5, 17)));
  form->Show();
  picker->SetFocus();
  Application->ProcessMessages();
  EXPECT_GT(InkOfField(picker), 20) << "the date shows";
  EXPECT_EQ(picker->DateValue().AsDateTime(), EncodeDate(1980, 5, 17));

  SimulateKeyPress(VK_DELETE);
  Application->ProcessMessages();
  EXPECT_TRUE(VarIsNull(picker->DateValue()));
  EXPECT_EQ(InkOfField(picker), 0) << "an empty field";

  SimulateKeyPress(VK_UP);
  Application->ProcessMessages();
  EXPECT_FALSE(VarIsNull(picker->DateValue()));
  EXPECT_GT(InkOfField(picker), 20) << "a date again";

  // Day 0, how a missing date was once stored, is none too.
  picker->SetDateValue(VarFromDateTime(0));
  Application->ProcessMessages();
  EXPECT_TRUE(VarIsNull(picker->DateValue()));
  EXPECT_EQ(InkOfField(picker), 0);
}

}  // namespace
