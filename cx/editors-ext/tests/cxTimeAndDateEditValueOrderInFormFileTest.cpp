// Time and date edits read from a form file whose value comes before or after the settings that
// shape it (the hour form and precision, whether the time is kept and shown): every order gives
// the edit that was written, its value, its settings and its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "cx/editors/tests/FormTextEdits.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "platform/rtl/DateTime.h"

namespace {

class CxTimeAndDateEditValueOrderTest : public CxLocaleControlsTest {
 protected:
  CxTimeAndDateEditValueOrderTest() : CxLocaleControlsTest("en-US") {}
  void Leave() { Focus(other_); }

  // Reads the form text of AWritten's form, with AWritten's value first and last, into fresh forms
  // that are shown; ACheck compares the edit read with the written one.
  template <class TEdit>
  void ReadInEachOrder(TEdit* AWritten, const std::function<void(TEdit*)>& ACheck) {
    const String text = FormText(AWritten->Owner());
    ASSERT_TRUE(Has(text, u"EditValue")) << StringToUtf8(text);
    for (const bool valueFirst : {true, false}) {
      SCOPED_TRACE(valueFirst ? "the value before the settings" : "the value after the settings");
      const String ordered = valueFirst ? MoveValueFirst(text, AWritten->Name(), u"EditValue")
                                         : MoveValueLast(text, AWritten->Name(), u"EditValue");
      if (valueFirst) {
        ASSERT_NE(StringToUtf8(ordered), StringToUtf8(text)) << "the value's line moved";
      }
      TForm* form = MakeForm(100, 100, 400, 200);
      ReadFormText(ordered, form);
      auto* read = dynamic_cast<TEdit*>(form->FindComponent(AWritten->Name()));
      ASSERT_NE(read, nullptr);
      other_ = Add<TcxTextEdit>(form, 10, 60, 160, 21);
      form->Show();
      Pump();
      ACheck(read);
    }
  }

  TcxTextEdit* other_ = nullptr;  // the edit the focus leaves for
};

TEST_F(CxTimeAndDateEditValueOrderTest, ATimeEditsHourFormAndPrecisionShapeItsValueInEitherOrder) {
  TForm* form = MakeForm();
  form->SetName(u"Form1");
  auto* written = Add<TcxTimeEdit>(form, 10, 10, 200, 21);
  written->SetName(u"TimeEdit1");
  written->Properties()->SetUse24HourFormat(false);
  written->Properties()->SetTimeFormat(tfHourMin);
  written->Properties()->SetShowDate(true);
  const TDateTime value = EncodeDate(2005, 6, 1) + EncodeTime(14, 30, 0, 0);
  written->SetEditValue(VarFromDateTime(value));
  form->Show();
  Pump();
  const String shown = written->Text();
  ReadInEachOrder<TcxTimeEdit>(written, [&](TcxTimeEdit* read) {
    EXPECT_FALSE(read->Properties()->Use24HourFormat());
    EXPECT_EQ(read->Properties()->TimeFormat(), tfHourMin);
    EXPECT_TRUE(read->Properties()->ShowDate());
    EXPECT_DOUBLE_EQ(read->EditValue().AsDouble(), value);
    EXPECT_EQ(read->KeptDate(), EncodeDate(2005, 6, 1));
    EXPECT_EQ(StringToUtf8(read->Text()), StringToUtf8(shown));
    Focus(read);
    EXPECT_EQ(StringToUtf8(read->Text()), "02:30 PM") << "the mask of the stored settings";
    Key(VK_UP);  // the caret at the end stands in the AM/PM part
    Leave();
    EXPECT_DOUBLE_EQ(read->EditValue().AsDouble(), EncodeDate(2005, 6, 1) + EncodeTime(2, 30, 0, 0));
  });
}

TEST_F(CxTimeAndDateEditValueOrderTest, ADateEditWithoutTimeStoresAWholeDayInEitherOrder) {
  TForm* form = MakeForm();
  form->SetName(u"Form1");
  auto* written = Add<TcxDateEdit>(form, 10, 10, 200, 21);
  written->SetName(u"DateEdit1");
  written->Properties()->SetInputKind(ikStandard);
  written->Properties()->SetDateOnError(deNull);
  written->Properties()->SetDateButtons({btnToday});
  written->SetEditValue(VarFromDateTime(EncodeDate(2005, 6, 1) + EncodeTime(14, 30, 0, 0)));
  written->Properties()->SetSaveTime(false);
  written->Properties()->SetShowTime(false);
  form->Show();
  Pump();
  ASSERT_DOUBLE_EQ(written->EditValue().AsDouble(), EncodeDate(2005, 6, 1)) << "cut to its day";
  const String shown = written->Text();
  EXPECT_EQ(StringToUtf8(shown), "06/01/2005");
  ReadInEachOrder<TcxDateEdit>(written, [&](TcxDateEdit* read) {
    EXPECT_FALSE(read->Properties()->SaveTime());
    EXPECT_FALSE(read->Properties()->ShowTime());
    EXPECT_EQ(read->Properties()->InputKind(), ikStandard);
    EXPECT_EQ(read->Properties()->DateOnError(), deNull);
    EXPECT_EQ(read->Properties()->DateButtons(), TDateButtons{btnToday});
    EXPECT_DOUBLE_EQ(read->EditValue().AsDouble(), EncodeDate(2005, 6, 1));
    EXPECT_EQ(read->KeptTime(), 0.0);
    EXPECT_EQ(StringToUtf8(read->Text()), StringToUtf8(shown));
    Focus(read);
    TypeOver(u"6/3/2005");
    Leave();
    EXPECT_DOUBLE_EQ(read->EditValue().AsDouble(), EncodeDate(2005, 6, 3));
  });
}

}  // namespace
