// The date edit's time of day as a user picks and types dates: kept with SaveTime whichever way the
// date comes (a click in the calendar, its keys, typed text), dropped without it, untouched by a
// pick cut short by Esc; invalid text answered by DateOnError.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cx/editors-ext/cxCalendar.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/rtl/DateTime.h"

namespace cx_date_edit_picked_and_typed_time_kept_test {

// Runs a shown date edit through simulated keys, mouse and typed text, then moves the focus away,
// since typed text becomes the value only on leaving. The outcome is read back through Stored as
// plain text. The tests share the fixture's edit_ and form_, which ShowEdit sets up anew, so a
// loop pass deletes its form before the next begins. Clicking a day needs the calendar opened
// first.
class CxDateEditPickedAndTypedTimeKeptTest : public CxShownEditTest<TcxDateEdit> {

 public:
  CxDateEditPickedAndTypedTimeKeptTest() : CxShownEditTest<TcxDateEdit>(Placement{500, 200, {300, 10}}) {}
  // A TDateTime counts days with the time as a fraction, so the sum is the moment: 14:30 adds
  // about 0.604. Without H and N it is midnight.
  static TDateTime At(int Y, int M, int D, int H = 0, int N = 0) {
    return EncodeDate(Y, M, D) + EncodeTime(H, N, 0, 0);
  }
  // Comparing text to the minute avoids exact comparison of fractions; a difference in seconds
  // alone would not show. Null gets its own word, as a zero date would print as a real day.
  std::string Stored() {
    const Variant v = edit_->EditValue();
    if (VarIsNull(v)) return "Null";
    const TDateTime d = v.AsDouble();
    Word y, m, day, h, n, s, ms;
    DecodeDate(d, y, m, day);
    DecodeTime(d, h, n, s, ms);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", y, m, day, h, n);
    return text;
  }
  // Must return void, because ASSERT_TRUE leaves by a plain return; a failure ends this helper,
  // not the calling test.
  void OpenCalendar() {
    Key(VK_DOWN, 4);  // Alt+Down
    ASSERT_TRUE(edit_->DroppedDown());
  }
  void ClickDay(TDateTime ADate) {
    const RECT cell = edit_->Calendar()->DateCellRect(ADate);
    Click(edit_->Calendar(), (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  }
};

TEST_F(CxDateEditPickedAndTypedTimeKeptTest, EveryWayOfGivingADateKeepsTheTimeOfDay) {
  struct Way {
    const char* name;
    // A TEST_F body belongs to a derived class, so calls through this base pointer compile only
    // while the helpers are public.
    std::function<void(CxDateEditPickedAndTypedTimeKeptTest*)> give;
  };
  const std::vector<Way> ways = {
      {"a click in the calendar", [](auto* t) {
         t->OpenCalendar();
         t->ClickDay(At(2005, 6, 10));
       }},
      {"the calendar's keys and Enter", [](auto* t) {
         t->OpenCalendar();
         // Nine steps from 1 June reach 10 June, the day the other ways give.
         for (int i = 0; i < 9; ++i) Key(VK_RIGHT);
         Key(VK_RETURN);
       }},
      {"a typed short date", [](auto*) { TypeOver(u"6/10/2005"); }},
  };
  for (const Way& way : ways) {
    for (const bool saveTime : {true, false}) {
      SCOPED_TRACE(std::string(way.name) + (saveTime ? ", SaveTime" : ", no SaveTime"));
      ShowEdit(VarFromDateTime(At(2005, 6, 1, 14, 30)));
      // Set with 14:30 already held, so turning it off must drop that time as well.
      edit_->ActiveProperties()->SetSaveTime(saveTime);
      Pump();
      way.give(this);
      Leave();
      EXPECT_FALSE(edit_->DroppedDown());
      EXPECT_EQ(Stored(), saveTime ? "2005-06-10 14:30" : "2005-06-10 00:00");
      delete form_;
      Forget(form_);
      Pump();
    }
  }
}

TEST_F(CxDateEditPickedAndTypedTimeKeptTest, APickCutShortByEscapeLeavesTheValue) {
  ShowEdit(VarFromDateTime(At(2005, 6, 1, 14, 30)));
  OpenCalendar();
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  Key(VK_ESCAPE);
  EXPECT_FALSE(edit_->DroppedDown());
  Leave();
  EXPECT_EQ(Stored(), "2005-06-01 14:30");
  // Pressed on a day and dragged out of the calendar: the drag is undone, released outside picks nothing.
  Focus(edit_);
  OpenCalendar();
  TcxPopupCalendar* calendar = edit_->Calendar();
  const RECT cell = calendar->DateCellRect(At(2005, 6, 20));
  Down(calendar, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  MoveTo(calendar, calendar->Width() + 40, calendar->Height() + 40);
  // Still before the release, the selection is back from 20 June to 1 June; it is a whole day,
  // though the edit holds 14:30.
  EXPECT_EQ(calendar->SelectDate(), At(2005, 6, 1));
  Up(calendar, calendar->Width() + 40, calendar->Height() + 40);
  Key(VK_ESCAPE);
  Leave();
  EXPECT_EQ(Stored(), "2005-06-01 14:30");
}

TEST_F(CxDateEditPickedAndTypedTimeKeptTest, InvalidTextIsAnsweredByDateOnError) {
  std::vector<std::string> messages;
  Application->OnException = [&](TObject*, Exception& E) { messages.push_back(StringToUtf8(E.Message())); };
  struct Answer {
    TDateOnError onError;
    std::string stored;
    size_t messages;
  };
  const std::string today = [] {
    Word y, m, d;
    DecodeDate(Date(), y, m, d);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d 00:00", y, m, d);
    return std::string(text);
  }();
  // The deNoChange row's stored text is not compared: its one message leads to the else branch.
  for (const Answer& a : {Answer{deNull, "Null", 0}, Answer{deToday, today, 0}, Answer{deNoChange, "", 1}}) {
    SCOPED_TRACE(static_cast<int>(a.onError));
    messages.clear();
    ShowEdit(VarFromDateTime(At(2005, 6, 1)));
    edit_->ActiveProperties()->SetSaveTime(false);
    // With no mask the letters get into the text, leaving the refusal to validation.
    edit_->ActiveProperties()->SetInputKind(ikStandard);
    edit_->ActiveProperties()->SetDateOnError(a.onError);
    TypeOver(u"32/45/zz");
    Leave();
    EXPECT_EQ(messages.size(), a.messages);
    if (a.messages == 0) {
      EXPECT_FALSE(edit_->Focused());
      EXPECT_EQ(Stored(), a.stored);
    } else {
      ASSERT_FALSE(messages.empty());
      EXPECT_EQ(messages[0], "Invalid Date");
      EXPECT_TRUE(edit_->Focused()) << "the invalid text keeps the focus";
      Key(VK_ESCAPE);
    }
    delete form_;
    Forget(form_);
    Pump();
  }
  // The handler refers to the local messages, so it must not outlive this function.
  Application->OnException = nullptr;
}

}  // namespace cx_date_edit_picked_and_typed_time_kept_test
