// How far one step of a spin edit goes, by its value type, increment and bounds, and when the
// Up key steps at all; each case typed through the message loop on a focused edit.
#include <cmath>
#include <string>
#include <vector>

#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "platform/rtl/FormatSettings.h"

namespace {

class CxSpinEditSteppingTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 300, 200);
    spin = Add<TcxSpinEdit>(form, 20, 20, 120, 21);
    form->Show();
    Pump();
  }
  void Focus() {
    spin->SetFocus();
    Pump();
  }
  // A number as the edit shows it in the current locale.
  static String Shown(std::u16string AText) {
    for (char16_t& c : AText)
      if (c == u'.') c = FormatSettings().DecimalSeparator;
    return String(AText);
  }

  TForm* form = nullptr;
  TcxSpinEdit* spin = nullptr;
};

TEST_F(CxSpinEditSteppingTest, OneStepByValueTypeIncrementAndBounds) {
  struct Case {
    const char* name;
    TcxSpinEditValueType type;
    double increment;
    double min, max;  // equal: no bounds
    double start;
    UINT key;
    int presses;
    std::u16string shown;
  };
  const std::vector<Case> cases = {
      {"an integer step rounds the increment half to even (2.5)", vtInt, 2.5, 0, 0, 0, VK_UP, 1, u"2"},
      {"an integer step rounds the increment half to even (3.5)", vtInt, 3.5, 0, 0, 0, VK_UP, 1, u"4"},
      {"tenths add up without a rounding residue", vtFloat, 0.1, 0, 0, 0, VK_UP, 3, u"0.3"},
      {"without bounds the value goes below zero", vtInt, 1, 0, 0, 0, VK_DOWN, 2, u"-2"},
      {"a step that would leave the range is refused", vtFloat, 1, 0, 10, 9.5, VK_UP, 1, u"9.5"},
      {"a step onto the bound is taken", vtInt, 1, 0, 10, 9, VK_UP, 1, u"10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* edit = Add<TcxSpinEdit>(form, 20, 60, 120, 21);
    auto* p = edit->ActiveProperties();
    p->SetValueType(c.type);
    p->Increment = c.increment;
    p->SetMinValue(c.min);
    p->SetMaxValue(c.max);
    edit->SetValue(Variant(c.start));
    edit->SetFocus();
    Pump();
    for (int i = 0; i < c.presses; ++i) Key(c.key);
    EXPECT_EQ(edit->Text(), Shown(c.shown));
    spin->SetFocus();
    Pump();
    delete edit;
    Pump();
  }
}

TEST_F(CxSpinEditSteppingTest, UpStepsOnlyWithCtrlWhenCtrlIncrementIsAsked) {
  spin->ActiveProperties()->UseCtrlIncrement = true;
  Focus();
  Key(VK_UP);
  EXPECT_EQ(spin->Text(), String(u"0"));
  Key(VK_UP, 2);  // with Ctrl
  EXPECT_EQ(spin->Text(), String(u"1"));
  // The wheel steps whatever Ctrl says.
  SimulateWheel(120, At(spin, 10, 10));
  Pump();
  EXPECT_EQ(spin->Text(), String(u"2"));
}

TEST_F(CxSpinEditSteppingTest, WithoutCanEditOnlyCodeChangesTheValue) {
  spin->ActiveProperties()->CanEdit = false;
  Focus();
  Key(VK_UP);
  Key('7');
  SimulateWheel(120, At(spin, 10, 10));
  Pump();
  EXPECT_EQ(spin->Text(), String(u"0"));
  EXPECT_FALSE(spin->ModifiedAfterEnter());
  spin->SetValue(Variant(5));
  EXPECT_EQ(spin->Text(), String(u"5"));
}

}  // namespace
