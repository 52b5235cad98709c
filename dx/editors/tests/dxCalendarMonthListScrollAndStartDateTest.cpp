// The calendar's month list held above or below itself (its speed by the distance, on the virtual
// clock), and the date the calendar opens on when the editor's text no longer reads as a date.
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxMonthListBox.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/tests/LocaleTestSupport.h"
#include "platform/win/WindowTree.h"

namespace {

HWND CalendarMonthListWindow() {
  struct TFound {
    HWND window = nullptr;
  } found;
  EnumWindows(
      [](HWND Window, LPARAM Data) -> BOOL {
        if (IsWindowVisible(Window) && GetClassNameString(Window) == u"TAMonthListBox") {
          reinterpret_cast<TFound*>(Data)->window = Window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.window;
}

class DxCalendarMonthListScroll : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    clock_->SetNow(EncodeDate(2024, 2, 14) + 0.25);
  }
  TdxInplaceDateEdit* OpenOn(TDateTime Date) {
    auto* edit = ShowOnNewHost<TdxInplaceDateEdit>([&](TdxInplaceDateEdit* e) { e->SetEditValue(Variant(Date)); });
    Key(VK_F4);
    return edit;
  }
  // Holds the mouse on the calendar's caption; the month list's window rectangle.
  RECT HoldCaption(TdxGridDatePopup* Calendar) {
    const RECT c = Calendar->CaptionRect();
    caption_ = At(Calendar, (c.left + c.right) / 2, (c.top + c.bottom) / 2);
    clock_->Advance(1000);
    SimulateMouseMove(caption_);
    Pump();
    SimulateMouseDown(TSimButton::Left, caption_);
    Pump();
    RECT r{};
    GetWindowRect(CalendarMonthListWindow(), &r);
    return r;
  }
  // Ms on the clock in steps of Step: a timer due several times over in one step fires once.
  void Wait(int Ms, int Step = 10) {
    for (int done = 0; done < Ms; done += Step) {
      clock_->Advance(std::min(Step, Ms - done));
      Pump();
    }
  }
  POINT caption_{};
  LocaleScope locale_{"en-US"};
};

TEST_F(DxCalendarMonthListScroll, TheListHeldAboveScrollsFasterTheFurtherAway) {
  TdxInplaceDateEdit* edit = OpenOn(EncodeDate(2023, 5, 5));
  TdxGridDatePopup* calendar = edit->Calendar();
  const RECT list = HoldCaption(calendar);
  auto* box = dynamic_cast<TAMonthListBox*>(FindControl(CalendarMonthListWindow()));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->FirstListMonth(), EncodeDate(2023, 2, 1));  // the shown month in the middle row

  // 5 pixels above: level 1, a month every 500 ms.
  SimulateMouseMove(POINT{caption_.x, list.top - 5});
  Pump();
  Wait(499);
  EXPECT_EQ(box->FirstListMonth(), EncodeDate(2023, 2, 1));
  Wait(1);
  EXPECT_EQ(box->FirstListMonth(), EncodeDate(2023, 1, 1));
  Wait(500);
  EXPECT_EQ(box->FirstListMonth(), EncodeDate(2022, 12, 1));

  // 30 pixels above: level 3, every 100 ms.
  SimulateMouseMove(POINT{caption_.x, list.top - 30});
  Pump();
  Wait(100);
  EXPECT_EQ(box->FirstListMonth(), EncodeDate(2022, 11, 1));
  Wait(300);
  EXPECT_EQ(box->FirstListMonth(), EncodeDate(2022, 8, 1));

  // Far below: level 4, down every 50 ms.
  SimulateMouseMove(POINT{caption_.x, list.bottom + 100});
  Pump();
  Wait(200);
  EXPECT_EQ(box->FirstListMonth(), EncodeDate(2022, 12, 1));

  // Back inside: the scrolling stops and the row under the mouse is the month taken.
  const int item = calendar->DayRowHeight() - 2;
  const POINT top{caption_.x, caption_.y - 3 * item};
  SimulateMouseMove(top);
  Pump();
  Wait(1000);
  EXPECT_EQ(box->FirstListMonth(), EncodeDate(2022, 12, 1));
  SimulateMouseUp(TSimButton::Left, top);
  Pump();
  EXPECT_EQ(CalendarMonthListWindow(), nullptr);
  EXPECT_EQ(calendar->MonthStart(), EncodeDate(2022, 12, 1));
  EXPECT_TRUE(edit->DropDownShown);
  EXPECT_EQ(calendar->GetPickStart(), EncodeDate(2023, 5, 5));
}

TEST_F(DxCalendarMonthListScroll, EnterWhileTheListIsOpenChoosesNothing) {
  TdxInplaceDateEdit* edit = OpenOn(EncodeDate(2023, 5, 5));
  HoldCaption(edit->Calendar());
  Key(VK_RETURN);
  EXPECT_TRUE(edit->DropDownShown);
  EXPECT_FALSE(edit->GetModified());
  SimulateMouseUp(TSimButton::Left, caption_);
  Pump();
  EXPECT_TRUE(edit->DropDownShown);
  EXPECT_EQ(edit->GetDate(), EncodeDate(2023, 5, 5));
}

TEST_F(DxCalendarMonthListScroll, EscapeWhileTheListIsHeldClosesEverything) {
  TdxInplaceDateEdit* edit = OpenOn(EncodeDate(2023, 5, 5));
  HoldCaption(edit->Calendar());
  Key(VK_ESCAPE);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(CalendarMonthListWindow(), nullptr);
  SimulateMouseUp(TSimButton::Left, caption_);
  Pump();
  EXPECT_EQ(edit->GetDate(), EncodeDate(2023, 5, 5));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DxCalendarMonthListScroll, TextThatNoLongerReadsOpensOnTheLastDateRead) {
  auto* edit = ShowOnNewHost<TdxInplaceDateEdit>();
  Type("3/7/2023 18:00");
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  EXPECT_NEAR(edit->DropDownDate(), EncodeDate(2023, 3, 7) + 0.75, 1e-9);
  EXPECT_EQ(edit->Calendar()->GetPickStart(), EncodeDate(2023, 3, 7));
  Key(VK_ESCAPE);

  Key(VK_HOME);
  Key(VK_END, 1);
  Type("not a date");
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  EXPECT_EQ(edit->Calendar()->GetPickStart(), EncodeDate(2023, 3, 7));
  Key(VK_RIGHT);
  Key(VK_RETURN);
  EXPECT_NEAR(edit->GetDate(), EncodeDate(2023, 3, 8) + 0.75, 1e-9);
}

}  // namespace
