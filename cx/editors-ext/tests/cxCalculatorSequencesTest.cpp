// The calculator's arithmetic as sequences of button clicks on a pad whose display is a plain text:
// chained operations, percent after each operation, square root and reciprocal with their errors,
// and the memory buttons enabled by what is stored.
#include <map>
#include <memory>
#include <string>

#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"

namespace {

// Keeps the calculator's display in a plain string, so a test reads the result without an edit or
// a shown form. The base class reads and writes the text only through the two overrides.
class TCalcSeqPad : public TcxCustomCalculator {
 public:
  using TcxCustomCalculator::TcxCustomCalculator;
  String Display;
  // Raised by the OnError handler that SetUp installs; clearing the pad does not reset it.
  int Errors = 0;

 protected:
  String GetDisplayText() override { return Display; }
  void SetDisplayText(const String& AText) override { Display = AText; }
};

// One button per character: digits, '.', + - * / % =, 'r' sqrt, 'i' 1/x, 'n' +/-, 'b' Back,
// 'e' CE, 'c' C, 's' MS, 'p' M+, 'm' MR, 'z' MC.
TcxCalcButtonKind CalcSeqButton(char AKey) {
  static const std::map<char, TcxCalcButtonKind> kButtons = {
      {'.', cbDecimal}, {'+', cbAdd}, {'-', cbSub},  {'*', cbMul}, {'/', cbDiv},  {'%', cbPercent},
      {'=', cbEqual},   {'r', cbSqrt}, {'i', cbRev}, {'n', cbSign}, {'b', cbBack}, {'e', cbCancel},
      {'c', cbClear},   {'s', cbMS},  {'p', cbMP},   {'m', cbMR},  {'z', cbMC}};
  // Digits are found by offset, '7' giving cbNum0 + 7, so cbNum0 to cbNum9 must stay consecutive.
  // A character missing from the map makes at() throw.
  if (AKey >= '0' && AKey <= '9') return static_cast<TcxCalcButtonKind>(cbNum0 + (AKey - '0'));
  return kButtons.at(AKey);
}

}  // namespace

class CxCalculatorSequencesTest : public CxLocaleControlsTest {
 protected:
  CxCalculatorSequencesTest() : CxLocaleControlsTest("en-US") {}
  void SetUp() override {
    CxLocaleControlsTest::SetUp();
    // With no owner component, the unique_ptr alone frees the pad.
    pad_ = std::make_unique<TCalcSeqPad>(nullptr);
    pad_->SetBeepOnError(false);
    pad_->OnError = [this](TObject*) { ++pad_->Errors; };
  }
  // Does not clear first: state, operand and memory carry over from the previous call, which the
  // error and memory tests rely on.
  std::string Run(const std::string& AKeys) {
    for (char key : AKeys) pad_->ButtonClick(CalcSeqButton(key));
    return StringToUtf8(pad_->Display);
  }

  std::unique_ptr<TCalcSeqPad> pad_;
};

TEST_F(CxCalculatorSequencesTest, SequencesShowTheirResults) {
  // After + or - the percentage is taken of the first operand: 50+10% adds 5. After * or / it is a
  // plain fraction: 50/10% is 50/0.1 = 500. In "3+r" the root works on the 3 still displayed,
  // rounded to 13 significant digits.
  const std::pair<const char*, const char*> cases[] = {
      {"2+3=", "5"},       {"2+3*", "5"},    {"2+3*4=", "20"},   {"50+10%", "55"}, {"50*10%", "5"},
      {"50-10%", "45"},    {"50/10%", "500"}, {"9r", "3"},       {"4i", "0.25"},   {"12b", "1"},
      {"5nb", "0"},        {"1.5+1.5=", "3"}, {"7/2=", "3.5"},   {"3+r", "1.732050807569"},
  };
  for (auto [keys, shown] : cases) {
    pad_->ButtonClick(cbClear);
    EXPECT_EQ(Run(keys), shown) << keys;
    EXPECT_NE(pad_->State(), ccsError) << keys;
  }
}

TEST_F(CxCalculatorSequencesTest, ErrorsHoldUntilClearedWhateverIsPressed) {
  // Division by zero, the square root of -4 and the reciprocal of 0.
  for (const char* keys : {"7/0=", "4nr", "0i"}) {
    pad_->ButtonClick(cbClear);
    const int before = pad_->Errors;
    EXPECT_EQ(Run(keys), "Error") << keys;
    EXPECT_EQ(pad_->State(), ccsError) << keys;
    EXPECT_EQ(pad_->Value(), 0) << keys;
    EXPECT_EQ(Run("5+m"), "Error") << "other buttons repeat the error after " << keys;
    EXPECT_GT(pad_->Errors, before);
    EXPECT_EQ(Run("e"), "0") << "CE leaves the error after " << keys;
    EXPECT_EQ(pad_->State(), ccsNewNumber);
  }
}

TEST_F(CxCalculatorSequencesTest, MemoryButtonsAreEnabledByWhatIsStored) {
  auto memoryButtonsEnabled = [&] { return !pad_->Button(cbMC).Disabled && !pad_->Button(cbMR).Disabled; };
  EXPECT_FALSE(memoryButtonsEnabled());
  Run("0s");
  EXPECT_FALSE(memoryButtonsEnabled()) << "storing 0 keeps them disabled";
  Run("3s");
  EXPECT_TRUE(memoryButtonsEnabled());
  // The 4 starts a new number after MS rather than extending the 3; M+ makes the memory 3 + 4 = 7
  // and leaves the display alone.
  EXPECT_EQ(Run("4p"), "4");
  EXPECT_EQ(pad_->Memory(), 7);
  EXPECT_EQ(Run("cm"), "7") << "C keeps the memory and MR recalls it";
  EXPECT_EQ(Run("1+"), "71") << "a recalled number can be continued";
  Run("z");
  EXPECT_FALSE(memoryButtonsEnabled());
  EXPECT_EQ(pad_->Memory(), 0);
}
