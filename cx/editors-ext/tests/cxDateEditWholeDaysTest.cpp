// The date editor without kept times stores whole days, however the value comes in; values it
// cannot read as dates give the null date; the values the properties accept at all.
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/rtl/DateTime.h"

// Feeds one date edit in two ways, by assigning values in code and by entering text and moving the
// focus, and compares the date it then holds with a calendar day. SetUp shows a form with two date
// edits, and the second one is there to take the focus from the first. The locale is fixed to
// en-US because the entered text depends on it: 6/10/2005 has to read as 10 June.
class CxDateEditWholeDaysTest : public CxLocaleControlsTest {
 protected:
  CxDateEditWholeDaysTest() : CxLocaleControlsTest("en-US") {}
  void SetUp() override {
    CxLocaleControlsTest::SetUp();
    form_ = MakeForm(100, 100, 400, 200);
    edit_ = Add<TcxDateEdit>(form_, 10, 10, 160, 21);
    other_ = Add<TcxDateEdit>(form_, 10, 60, 160, 21);
    form_->Show();
    Pump();
  }
  // Stands in for typing: the text is set, the edit is marked as modified by hand, and moving the
  // focus to other_ makes edit_ take the text as its value.
  void EnterAndLeave(const String& AText) {
    edit_->SetFocus();
    Pump();
    edit_->SetText(AText);
    edit_->SetModified(true);
    other_->SetFocus();
    Pump();
  }

  TForm* form_ = nullptr;
  TcxDateEdit* edit_ = nullptr;
  TcxDateEdit* other_ = nullptr;
};

TEST_F(CxDateEditWholeDaysTest, WithoutSaveTimeEveryStoredValueIsAWholeDay) {
  const TDateTime day = EncodeDate(2005, 6, 1);
  const TDateTime afternoon = day + EncodeTime(14, 30, 0, 0);
  edit_->ActiveProperties()->SetSaveTime(false);
  edit_->SetEditValue(VarFromDateTime(afternoon));
  EXPECT_EQ(edit_->Date(), day) << "a value given with a time";

  EnterAndLeave(u"6/10/2005 09:15");
  EXPECT_EQ(edit_->Date(), EncodeDate(2005, 6, 10)) << "a date typed with a time";

  // The value has to be assigned while times are kept. Otherwise the assignment itself would cut
  // it, and switching SaveTime off would have nothing left to do.
  edit_->ActiveProperties()->SetSaveTime(true);
  edit_->SetEditValue(VarFromDateTime(afternoon));
  edit_->ActiveProperties()->SetSaveTime(false);
  EXPECT_EQ(edit_->Date(), day) << "turning SaveTime off cuts the held value to its day";
}

TEST_F(CxDateEditWholeDaysTest, ValuesThatAreNoDatesGiveTheNullDate) {
  constexpr TDateTime kNullDate = -700000;
  edit_->SetEditValue(Null());
  EXPECT_EQ(edit_->Date(), kNullDate);
  edit_->SetEditValue(Variant(String()));
  EXPECT_EQ(edit_->Date(), kNullDate);
  edit_->SetEditValue(Variant(String(u"no date")));
  EXPECT_EQ(edit_->Date(), kNullDate);
  edit_->SetDate(EncodeDate(2010, 1, 2));
  EXPECT_EQ(edit_->EditValue(), VarFromDateTime(EncodeDate(2010, 1, 2)));
  edit_->SetDate(kNullDate);
  EXPECT_TRUE(VarIsNull(edit_->EditValue())) << "writing the null date empties the value";

  TcxDateEditProperties properties(nullptr);
  struct Case {
    Variant Value;
    bool Valid;
  };
  // 36892.5 is a plain number that counts days, noon on 1 January 2001, and it passes without
  // being a date variant. The text 1/1/2001 is refused although it reads as a date.
  const Case cases[] = {{Null(), true}, {VarFromDateTime(EncodeDate(2001, 1, 1)), true}, {Variant(36892.5), true},
                        {Variant(String(u"1/1/2001")), false}};
  for (const Case& c : cases) {
    Variant value = c.Value;
    EXPECT_EQ(properties.IsEditValueValid(value, false), c.Valid) << StringToUtf8(VarToStr(c.Value));
  }
}
