// Spin edits and check boxes read from a form file with their value before or after the settings
// that give it meaning (the value type and bounds; the values of the states), and a file written in
// one locale read in the other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/tests/cxFormFileLines.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/testing/FormText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/String.h"

namespace {

// Each test changes the process locale, so the fixture puts ru-RU back afterwards for whatever
// test runs next. Both tests work as a round trip: build a control, write its form to text,
// reorder lines of the text, read it into a new form and compare.
class CxStoredInEachOrder : public CxControlsTest {
 protected:
  void TearDown() override {
    CxControlsTest::TearDown();
    SetLocale("ru-RU");
  }
  // Reads AText into a new (not shown) form and returns the component named AName.
  template <class T>
  T* Read(const String& AText, const String& AName) {
    // The form stays alive after the return, so the component it owns can be examined. A missing
    // name or a component of another class gives null, which callers must check before use.
    TForm* form = MakeForm();
    ReadFormText(AText, form);
    return dynamic_cast<T*>(form->FindComponent(AName));
  }
};

// Two writing locales, two reading locales and two orders make eight reads. The numbers have exact
// binary fractions, so they are compared with plain equality, and 2.75 would not survive being
// taken for an integer.
TEST_F(CxStoredInEachOrder, AFloatSpinValueSurvivesEitherOrderAndEitherLocale) {
  for (const char* writtenIn : {"ru-RU", "en-US"}) {
    SetLocale(writtenIn);
    auto form = std::make_unique<TForm>(nullptr);
    auto* spin = new TcxSpinEdit(form.get());
    spin->SetName(u"Spin");
    spin->SetParent(form.get());
    spin->ActiveProperties()->SetValueType(vtFloat);
    spin->ActiveProperties()->SetMinValue(-5.5);
    spin->ActiveProperties()->SetMaxValue(10.25);
    spin->ActiveProperties()->SetIncrement(0.25);
    spin->SetValue(Variant(2.75));
    const String written = FormText(form.get());
    for (const char* readIn : {"ru-RU", "en-US"}) {
      for (bool valueFirst : {false, true}) {
        SCOPED_TRACE(testing::Message() << "written in " << writtenIn << ", read in " << readIn
                                        << (valueFirst ? ", value first" : ", settings first"));
        SetLocale(readIn);
        const String text = valueFirst ? WithPropertyFirst(written, u"object Spin", u"Value =") : written;
        // If no line had moved, the value-first case would silently repeat the settings-first one,
        // so this stops the test.
        ASSERT_TRUE(!valueFirst || text != written) << StringToUtf8(written);
        auto* read = Read<TcxSpinEdit>(text, u"Spin");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->ActiveProperties()->ValueType(), vtFloat);
        EXPECT_EQ(read->ActiveProperties()->MinValue(), -5.5);
        EXPECT_EQ(read->ActiveProperties()->MaxValue(), 10.25);
        EXPECT_EQ(read->ActiveProperties()->Increment, 0.25);
        EXPECT_EQ(read->GetValue().AsDouble(), 2.75);
        // The text follows the locale of reading: a file written under ru-RU and read under en-US
        // must show 2.75, not 2,75.
        EXPECT_EQ(read->Text(), String(FormatSettings().DecimalSeparator == u',' ? u"2,75" : u"2.75"));
      }
    }
  }
}

TEST_F(CxStoredInEachOrder, ACheckBoxStateOfOwnValuesSurvivesEitherOrder) {
  for (TcxCheckBoxState state : {cbsChecked, cbsUnchecked, cbsGrayed}) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* check = new TcxCheckBox(form.get());
    check->SetName(u"Check");
    check->SetParent(form.get());
    check->Properties()->SetAllowGrayed(true);
    check->Properties()->SetValueChecked(Variant(String(u"Да")));
    check->Properties()->SetValueUnchecked(Variant(String(u"Нет")));
    check->Properties()->SetValueGrayed(Variant(String(u"?")));
    check->SetState(state);
    const Variant value = check->EditValue();
    const String written = FormText(form.get());
    // Each listed line is moved to the front in turn, so the last one named ends up first: State
    // then Checked puts Checked ahead of State. The empty list reads the text as written.
    const std::vector<std::vector<String>> orders = {
        {}, {u"State ="}, {u"Checked ="}, {u"State =", u"Checked ="}, {u"Checked =", u"State ="}};
    for (const std::vector<String>& first : orders) {
      String text = written;
      std::string trace = "state " + std::to_string(int(state)) + ", first:";
      bool moved = false;
      for (const String& line : first) {
        const String before = text;
        text = WithPropertyFirst(text, u"object Check", line);
        moved = moved || text != before;
        trace += " " + StringToUtf8(line);
      }
      // The unchecked state of the default is not written at all.
      if (!first.empty() && !moved) {
        // A checked or grayed box must have its State line, so an order naming State has to move
        // something. Checked alone may be absent. The unmoved text is skipped because the empty
        // order has already read it.
        EXPECT_TRUE(state == cbsUnchecked || first == std::vector<String>{u"Checked ="})
            << "no state written in\n" << StringToUtf8(written);
        continue;
      }
      SCOPED_TRACE(trace);
      auto* read = Read<TcxCheckBox>(text, u"Check");
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->State(), state);
      // The state alone would not reveal an edit value left from before the box's own strings were
      // read.
      EXPECT_TRUE(read->EditValue() == value);
    }
  }
}

}  // namespace
