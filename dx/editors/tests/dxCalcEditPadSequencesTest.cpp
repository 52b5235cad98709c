// The calc editor's pad driven as a user does: the list opened with F4, keys typed to the pad, and
// the editor's text read as the calculator's display.
#include <string>

#include "dx/editors/dxCalculator.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

class DxCalcPadSequences : public DxEditorsTest {
 protected:
  TdxInplaceCalcEdit* OpenPad(const std::function<void(TdxInplaceCalcEdit*)>& SetUp = nullptr) {
    auto* edit = ShowOnNewHost<TdxInplaceCalcEdit>(SetUp);
    Key(VK_F4);
    return edit;
  }
  // One step of a sequence: typed text, or a virtual key with modifiers.
  struct Step {
    const char* text = nullptr;
    UINT vk = 0;
    UINT mods = 0;
  };
  static void Run(std::initializer_list<Step> Steps) {
    for (const Step& s : Steps) {
      if (s.text)
        Type(s.text);
      else
        Key(s.vk, s.mods);
    }
  }
  static String Shown(TdxInplaceCalcEdit* Edit) { return Edit->Text(); }

  LocaleScope locale_{"en-US"};
};

constexpr UINT kCtrl = 2;

TEST_F(DxCalcPadSequences, TypedSequencesShowTheirResults) {
  struct Row {
    const char* name;
    std::vector<Step> steps;
    const char* shown;
  };
  const std::vector<Row> rows = {
      {"sum", {{"2+3="}}, "5"},
      {"equals again computes nothing", {{"2+3=="}}, "5"},
      {"percent of the first operand, then the pending sum", {{"200+10%"}}, "220"},
      {"percent under a product is a fraction", {{"50*10%"}}, "5"},
      {"square root keeps the pending sum open", {{"2+9@="}}, "5"},
      {"square root alone is a result", {{"9@="}}, "3"},
      {"reciprocal", {{"4"}, {nullptr, 'R'}}, "0.25"},
      {"two operation keys only replace the pending one", {{"8-*2="}}, "16"},
      {"second separator ignored", {{"1.2.3"}}, "1.23"},
      {"backspace removes the last digit", {{"123"}, {nullptr, VK_BACK}}, "12"},
      {"backspace on a negative digit gives zero", {{"5"}, {nullptr, VK_F9}, {nullptr, VK_BACK}}, "0"},
      {"memory recall keeps the entry open", {{"12"}, {nullptr, 'M', kCtrl}, {nullptr, 'R', kCtrl}, {"3"}}, "123"},
      {"clear keeps the memory", {{"7"}, {nullptr, 'M', kCtrl}, {nullptr, 'C'}, {nullptr, 'R', kCtrl}}, "7"},
      {"memory add", {{"7"}, {nullptr, 'M', kCtrl}, {"5"}, {nullptr, 'P', kCtrl}, {nullptr, 'R', kCtrl}}, "12"},
      {"delete clears the entry", {{"45"}, {nullptr, VK_DELETE}}, "0"},
      {"sign change of a result", {{"2*3="}, {nullptr, VK_F9}}, "-6"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TdxInplaceCalcEdit* edit = OpenPad();
    ASSERT_TRUE(edit->DropDownShown);
    for (const Step& s : row.steps) Run({s});
    EXPECT_EQ(StringToUtf8(Shown(edit)), row.shown);
    EXPECT_TRUE(edit->DropDownShown);
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxCalcPadSequences, ErrorsHoldUntilClearAndBecomeZeroWhenThePadCloses) {
  struct Row {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Row> rows = {
      {"division by zero", {{"5/0="}}},
      {"square root of a negative number", {{"4"}, {nullptr, VK_F9}, {"@"}}},
      {"reciprocal of zero", {{"0"}, {nullptr, 'R'}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TdxInplaceCalcEdit* edit = OpenPad();
    int errors = 0;
    edit->CalculatorPopup()->Arithmetic().OnCalcError = [&] { ++errors; };
    const int beeps = Beeps();
    for (const Step& s : row.steps) Run({s});
    EXPECT_EQ(StringToUtf8(Shown(edit)), "Error");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Beeps() - beeps, 1);
    // Any key but the two clearing ones keeps the error, the memory keys included.
    Run({{"7+"}, {nullptr, 'M', kCtrl}, {nullptr, 'R', kCtrl}});
    EXPECT_EQ(StringToUtf8(Shown(edit)), "Error");
    EXPECT_EQ(edit->CalculatorPopup()->Arithmetic().MemoryValue(), 0);
    Key(VK_ESCAPE);  // closes the pad: the error text does not stay in the editor
    EXPECT_FALSE(edit->DropDownShown);
    EXPECT_EQ(StringToUtf8(Shown(edit)), "0");
    EXPECT_TRUE(edit->GetModified());
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxCalcPadSequences, ClearLeavesTheErrorAndCountsAgain) {
  TdxInplaceCalcEdit* edit = OpenPad();
  Type("5/0=");
  ASSERT_EQ(StringToUtf8(Shown(edit)), "Error");
  Key('C');
  EXPECT_EQ(StringToUtf8(Shown(edit)), "0");
  Type("6*7=");
  EXPECT_EQ(StringToUtf8(Shown(edit)), "42");
}

TEST_F(DxCalcPadSequences, DigitsStopAtThePrecisionWithTheSeparatorCountedAndTheMinusNot) {
  TdxInplaceCalcEdit* edit = OpenPad();
  int beeps = Beeps();
  Type("12345678901234");
  EXPECT_EQ(StringToUtf8(Shown(edit)), "1234567890123");
  EXPECT_EQ(Beeps() - beeps, 1);

  Key(VK_DELETE);
  Type("1.23456789012345");
  EXPECT_EQ(StringToUtf8(Shown(edit)), "1.23456789012");

  Key(VK_DELETE);
  Type("1");
  Key(VK_F9);
  beeps = Beeps();
  Type("2345678901234");
  EXPECT_EQ(StringToUtf8(Shown(edit)), "-1234567890123");
  EXPECT_EQ(Beeps() - beeps, 1);
}

TEST_F(DxCalcPadSequences, PrecisionSetOnTheEditorRoundsResults) {
  TdxInplaceCalcEdit* edit = OpenPad([](TdxInplaceCalcEdit* e) { e->Precision = 4; });
  Type("2/3=");
  EXPECT_EQ(StringToUtf8(Shown(edit)), "0.6667");
  Key(VK_DELETE);
  Type("123456");
  EXPECT_EQ(StringToUtf8(Shown(edit)), "1234");
}

TEST_F(DxCalcPadSequences, EnterComputesAndClosesAndQuickCloseClosesOnEquals) {
  TdxInplaceCalcEdit* edit = OpenPad();
  Type("2+3");
  Key(VK_RETURN);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(StringToUtf8(Shown(edit)), "5");
  EXPECT_TRUE(edit->Focused());

  TdxInplaceCalcEdit* quick = OpenPad([](TdxInplaceCalcEdit* e) { e->QuickClose = true; });
  Type("4*");
  EXPECT_TRUE(quick->DropDownShown);
  Type("5=");
  EXPECT_FALSE(quick->DropDownShown);
  EXPECT_EQ(StringToUtf8(Shown(quick)), "20");
}

TEST_F(DxCalcPadSequences, PasteReadsAnAmountWithTheCurrencyStringAndCopyTakesTheDisplay) {
  TdxInplaceCalcEdit* edit = OpenPad();
  Clipboard()->SetAsText(Utf8ToString(" $12.50 "));
  Key('V', kCtrl);
  EXPECT_EQ(StringToUtf8(Shown(edit)), "12.5");
  Type("3");  // the pasted number stays the entry
  EXPECT_EQ(StringToUtf8(Shown(edit)), "12.53");

  Clipboard()->SetAsText(Utf8ToString("twelve"));
  Key(VK_INSERT, 1);
  EXPECT_EQ(StringToUtf8(Shown(edit)), "0");

  Type("8*2=");
  Key('C', kCtrl);
  EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), "16");
}

TEST_F(DxCalcPadSequences, TheSeparatorOfASecondLocaleIsTypedAndShown) {
  LocaleScope ru{"ru-RU"};
  TdxInplaceCalcEdit* edit = OpenPad();
  Type("1,5+1=");
  EXPECT_EQ(StringToUtf8(Shown(edit)), "2,5");
  EXPECT_EQ(StringToUtf8(edit->CalculatorPopup()->KeyRecord(cbDecimal).Caption), ",");
}

TEST_F(DxCalcPadSequences, AReadOnlyEditorOpensNoPad) {
  auto* edit = ShowOnNewHost<TdxInplaceCalcEdit>([](TdxInplaceCalcEdit* e) { e->SetReadOnly(true); });
  Key(VK_F4);
  EXPECT_FALSE(edit->DropDownShown);
  PressAndHoldDropDownButton(edit);
  SimulateMouseUp(TSimButton::Left, At(edit, edit->Width() - 5, edit->Height() / 2));
  Pump();
  EXPECT_FALSE(edit->DropDownShown);
}

}  // namespace
