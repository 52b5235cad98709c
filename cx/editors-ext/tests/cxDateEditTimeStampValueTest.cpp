// A date edit given an SQL time stamp (the value of a dataset's time-stamp field) takes it as the date
// it stands for: shown in the date format, its time of day kept for a date typed without one, and cut
// to its day when times are not kept. A time edit takes it as its time of day.
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FMTBcd.h"

namespace {

const TDateTime kAfternoon = EncodeDateTime(2005, 6, 1, 14, 30, 0, 0);

Variant TimeStamp(TDateTime AValue) { return VarSQLTimeStampCreate(DateTimeToSQLTimeStamp(AValue)); }

class CxDateEditTimeStampValueTest : public CxShownEditTest<TcxDateEdit> {};

TEST_F(CxDateEditTimeStampValueTest, IsAValidValueShownInTheDateFormat) {
  TcxDateEditProperties properties(nullptr);
  Variant value = TimeStamp(kAfternoon);
  EXPECT_TRUE(properties.IsEditValueValid(value, false));

  ShowEdit(TimeStamp(kAfternoon));
  Leave();
  EXPECT_EQ(edit_->Text(), u"06/01/2005");
}

TEST_F(CxDateEditTimeStampValueTest, TypedDateKeepsItsTimeOfDay) {
  ShowEdit(TimeStamp(kAfternoon));
  edit_->Properties()->SetInputKind(ikStandard);
  Focus(edit_);
  TypeOver(u"6/10/2005");
  Leave();
  EXPECT_DOUBLE_EQ(edit_->Date(), EncodeDateTime(2005, 6, 10, 14, 30, 0, 0));
}

TEST_F(CxDateEditTimeStampValueTest, WithoutSaveTimeBecomesAWholeDay) {
  ShowEdit(Null());
  edit_->Properties()->SetSaveTime(false);
  edit_->SetEditValue(TimeStamp(kAfternoon));
  EXPECT_EQ(edit_->Date(), EncodeDate(2005, 6, 1)) << "a time stamp given";

  edit_->Properties()->SetSaveTime(true);
  edit_->SetEditValue(TimeStamp(kAfternoon));
  edit_->Properties()->SetSaveTime(false);
  EXPECT_EQ(edit_->Date(), EncodeDate(2005, 6, 1)) << "turning SaveTime off with a time stamp held";
}

class CxTimeEditTimeStampValueTest : public CxShownEditTest<TcxTimeEdit> {};

TEST_F(CxTimeEditTimeStampValueTest, IsAValidValueShownAsItsTimeOfDay) {
  TcxTimeEditProperties properties(nullptr);
  Variant value = TimeStamp(kAfternoon);
  EXPECT_TRUE(properties.IsEditValueValid(value, false));
  Variant shown;
  EXPECT_NO_THROW(properties.PrepareDisplayValue(value, shown, false));
  EXPECT_EQ(VarToStr(shown), u"2:30:00 PM");

  // A stand-alone edit shows its value in the edit format.
  ShowEdit(TimeStamp(kAfternoon));
  Leave();
  EXPECT_EQ(edit_->Text(), u"14:30:00");
}

}  // namespace
