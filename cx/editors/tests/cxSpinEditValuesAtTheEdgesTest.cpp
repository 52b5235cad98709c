// Values of a spin edit at the edges: Null and unreadable texts given to Value by code, an unreadable
// edit value shown focused and unfocused and a step taken from it, and the edges of each value type
// read back from a form file.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Exceptions.h"

namespace cx_spin_edit_values_at_the_edges_test {

class SpinEditValuesAtTheEdges : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 420, 240);
    spin = Add<TcxSpinEdit>(form, 10, 10, 120, 24);
    other = Add<TEdit>(form, 200, 10, 80, 21);
    form->Show();
    Pump();
    other->SetFocus();
    Pump();
  }
  void FocusSpin() {
    spin->SetFocus();
    Pump();
  }
  TForm* form = nullptr;
  TcxSpinEdit* spin = nullptr;
  TEdit* other = nullptr;
};

TEST_F(SpinEditValuesAtTheEdges, ValueIgnoresNullAndUnreadableTextsAndTakesNumberTexts) {
  spin->SetValue(7);
  spin->SetValue(Null());
  EXPECT_EQ(spin->Value(), Variant(7));
  spin->SetValue(u"seven");
  EXPECT_EQ(spin->Value(), Variant(7));
  EXPECT_EQ(spin->Text(), u"7");
  spin->SetValue(u"12");
  EXPECT_EQ(spin->Value(), Variant(12));
  FocusSpin();
  spin->SetValue(Null());
  EXPECT_EQ(spin->Text(), u"12");
  spin->SetValue(-3);
  EXPECT_EQ(spin->Text(), u"-3");
  other->SetFocus();
  Pump();
  EXPECT_EQ(spin->Value(), Variant(-3));
}

// An edit value that is no number of the value type shows as itself until the edit is entered; in
// the edit it gives the default text (the lower bound, or "0" without bounds) and a step starts there.
TEST_F(SpinEditValuesAtTheEdges, AnUnreadableEditValueShowsItselfUnfocusedAndStepsFromTheMinimum) {
  struct Case {
    double min, max;
    const char16_t* focusedText;
    int afterUp;
  } cases[] = {{0, 0, u"0", 1}, {10, 20, u"10", 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.min);
    other->SetFocus();
    Pump();
    spin->ActiveProperties()->SetMaxValue(c.max);  // an assigned maximum holds the minimum below it
    spin->ActiveProperties()->SetMinValue(c.min);
    spin->SetEditValue(u"abc");
    EXPECT_EQ(spin->Text(), u"abc");
    EXPECT_EQ(spin->Value(), Variant(static_cast<int>(c.min))) << "the value read is the minimum";
    FocusSpin();
    EXPECT_EQ(spin->Text(), c.focusedText);
    Key(VK_UP);
    EXPECT_EQ(StringToUtf8(spin->Text()), std::to_string(c.afterUp));
    EXPECT_EQ(spin->Value(), Variant(c.afterUp));
  }
}

TEST_F(SpinEditValuesAtTheEdges, AValueNeitherNumberNorTextCannotBeShown) {
  auto* p = spin->ActiveProperties();
  Variant shown;
  try {
    p->PrepareDisplayValue(VarArrayOf({Variant(1), Variant(2)}), shown, false);
    ADD_FAILURE() << "an array was shown as " << StringToUtf8(VarToStr(shown));
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"Could not convert to numeric value");
  }
  p->PrepareDisplayValue(Null(), shown, false);
  EXPECT_EQ(shown, Variant(u""));
}

// The edges of each value type written to a form file and read back: the same value and text.
TEST_F(SpinEditValuesAtTheEdges, ValuesAtTheEdgesOfTheirTypeComeBackFromAFormFile) {
  struct Case {
    TcxSpinEditValueType type;
    Variant value;
    const char16_t* text;
  } cases[] = {
      {vtInt, 2147483647, u"2147483647"}, {vtInt, -2147483647 - 1, u"-2147483648"}, {vtInt, -1, u"-1"},
      {vtFloat, 1e300, u"1E300"},         {vtFloat, -0.000001, u"-1E-6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.text));
    TForm* written = MakeForm();
    written->SetName(u"EdgeForm");
    auto* e = Add<TcxSpinEdit>(written, 10, 10, 160, 24);
    e->SetName(u"Edit");
    e->ActiveProperties()->SetValueType(c.type);
    e->SetValue(c.value);
    ASSERT_EQ(e->Text(), c.text);
    TForm* read = MakeForm();
    ReadFormText(FormText(written), read);
    auto* back = dynamic_cast<TcxSpinEdit*>(read->FindComponent(u"Edit"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Value().AsDouble(), c.value.AsDouble());
    EXPECT_EQ(back->Text(), c.text);
  }
}

// An integer spin edit at the ends of its type: a step that would leave the type is refused like a
// step out of bounds, so the text stays a readable integer and the next step starts from it.
TEST_F(SpinEditValuesAtTheEdges, AStepPastTheEndOfTheIntegerTypeIsRefused) {
  constexpr int kLowest = -2147483647 - 1, kHighest = 2147483647;
  spin->ActiveProperties()->SetValueType(vtInt);
  for (auto [start, key, next] :
       {std::tuple{kHighest, VK_UP, kHighest - 1}, std::tuple{kLowest, VK_DOWN, kLowest + 1}}) {
    SCOPED_TRACE(start);
    other->SetFocus();
    Pump();
    spin->SetValue(start);
    FocusSpin();
    Key(key);
    EXPECT_EQ(spin->Value(), Variant(start));
    EXPECT_EQ(StringToUtf8(spin->Text()), std::to_string(start));
    Key(key == VK_UP ? VK_DOWN : VK_UP);
    EXPECT_EQ(spin->Value(), Variant(next)) << "the next step starts from the end";
  }
}

}  // namespace cx_spin_edit_values_at_the_edges_test
