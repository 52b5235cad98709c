// A shown spin edit typed into in each of the program's locales: '.' and ',' become the locale's
// decimal separator for floats, and are dropped with a beep for integers, as letters are; a typed
// number above the maximum fails validation when the user leaves the edit by Tab.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/String.h"
#include "platform/win/Shell.h"

namespace spin_edit_typed_locale {

class SpinEditTypedInEachLocale : public CxControlsTest {
 protected:
  void TearDown() override {
    Application->OnException = nullptr;
    CxControlsTest::TearDown();
    SetLocale("ru-RU");
  }
  // The spin edit focused, with a second control to leave to.
  void ShowSpin(const std::function<void(TcxSpinEdit*)>& ABeforeShow) {
    form_ = MakeForm();
    spin_ = PlacedEdit<TcxSpinEdit>(form_);
    PlacedEdit<TcxSpinEdit>(form_)->SetTop(60);
    ABeforeShow(spin_);
    ShowFocused(form_, spin_);
  }
  String Text() { return spin_->Text(); }

  TForm* form_ = nullptr;
  TcxSpinEdit* spin_ = nullptr;
};

TEST_F(SpinEditTypedInEachLocale, TypedSeparatorsFollowTheLocaleAndLettersBeep) {
  struct TCase {
    const char* Locale;
    TcxSpinEditValueType Type;
    const char16_t* Typed;
    const char16_t* Shown;
    int Beeps;
  };
  const TCase cases[] = {
      {"ru-RU", vtFloat, u"1.5", u"1,5", 0}, {"ru-RU", vtFloat, u"1,5", u"1,5", 0},
      {"en-US", vtFloat, u"1,5", u"1.5", 0}, {"en-US", vtInt, u"1.5", u"15", 1},
      {"ru-RU", vtInt, u"1,5", u"15", 1},    {"en-US", vtInt, u"1x2", u"12", 1},
  };
  for (const TCase& c : cases) {
    SetLocale(c.Locale);
    ShowSpin([&c](TcxSpinEdit* s) { s->ActiveProperties()->SetValueType(c.Type); });
    spin_->SelectAll();
    const int beeps = MessageBeepCount();
    SimulateText(c.Typed);
    Pump();
    EXPECT_EQ(Text(), String(c.Shown)) << c.Locale << " " << StringToUtf8(c.Typed);
    EXPECT_EQ(MessageBeepCount() - beeps, c.Beeps) << c.Locale << " " << StringToUtf8(c.Typed);
    delete form_;
    Forget(form_);
  }
}

TEST_F(SpinEditTypedInEachLocale, LeavingWithAValueAboveTheMaximumFailsOutOfBounds) {
  std::vector<String> errors;
  Application->OnException = [&errors](TObject*, Exception& E) { errors.push_back(E.Message()); };
  ShowSpin([](TcxSpinEdit* s) { s->ActiveProperties()->SetMaxValue(999); });
  spin_->SelectAll();
  SimulateText(u"5000");
  Key(VK_TAB);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], u"Value out of bounds");
  EXPECT_TRUE(spin_->Focused());
}

}  // namespace spin_edit_typed_locale
