// The calc editor's pad driven as a user does: the list opened with F4, keys typed to the pad, and
// the editor's text read as the calculator's display.
#include <string>

#include "dx/editors/dxCalculator.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

// Fixture for runs written as tables of steps, so that one row can mix typed characters with keys
// that have no character, such as Delete or F9.
class DxCalcPadSequences : public DxEditorsTest {
 protected:
  TdxInplaceCalcEdit* OpenPad(const std::function<void(TdxInplaceCalcEdit*)>& SetUp = nullptr) {
    auto* edit = ShowOnNewHost<TdxInplaceCalcEdit>(SetUp);
    Key(VK_F4);
    return edit;
  }
  // One step of a sequence: typed text, or a virtual key with modifiers.
  struct Step {
    // Null marks a key step, which uses vk and mods; when text is set, Run ignores those two.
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

  // The tests rely on this locale's "." as decimal separator and "$" as currency string.
  LocaleScope locale_{"en-US"};
};

constexpr UINT kCtrl = 2;

TEST_F(DxCalcPadSequences, FunctionAndMemoryKeysTypedWithAPendingOperation) {
  struct Row {
    const char* name;
    std::vector<Step> steps;
    const char* shown;
  };
  // Root and reciprocal act on the entry alone: 2+9@= is 2 + 3 = 5, and 8/4 followed by R is 8 /
  // 0.25 = 32. The memory takes 7, gains 5 and recalls 12. Delete drops the waiting 40+ as well,
  // otherwise 2= would show 42.
  const std::vector<Row> rows = {
      {"square root keeps the pending sum open", {{"2+9@="}}, "5"},
      {"square root alone is a result", {{"9@="}}, "3"},
      {"reciprocal keeps the pending division open", {{"8/4"}, {nullptr, 'R'}, {"="}}, "32"},
      {"memory add by its key", {{"7"}, {nullptr, 'M', kCtrl}, {"5"}, {nullptr, 'P', kCtrl}, {nullptr, 'R', kCtrl}}, "12"},
      {"delete clears the pending sum as C does", {{"40+45"}, {nullptr, VK_DELETE}, {"2="}}, "2"},
      {"sign change of a result", {{"2*3="}, {nullptr, VK_F9}}, "-6"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TdxInplaceCalcEdit* edit = OpenPad();
    ASSERT_TRUE(edit->DropDownShown);
    // Run takes an initializer list, which cannot be made from the row's vector, so the steps go
    // in one at a time.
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
  // In the second row F9 turns the 4 into -4 before the root is taken.
  const std::vector<Row> rows = {
      {"division by zero", {{"5/0="}}},
      {"square root of a negative number", {{"4"}, {nullptr, VK_F9}, {"@"}}},
      {"reciprocal of zero", {{"0"}, {nullptr, 'R'}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TdxInplaceCalcEdit* edit = OpenPad();
    int errors = 0;
    // The handler refers to a local of this loop pass; the form is freed before the pass ends, so
    // the handler is gone first.
    edit->CalculatorPopup()->Arithmetic().OnCalcError = [&] { ++errors; };
    // Beeps gives a running total, so the check below compares against the count taken here.
    const int beeps = Beeps();
    for (const Step& s : row.steps) Run({s});
    EXPECT_EQ(StringToUtf8(Shown(edit)), "Error");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Beeps() - beeps, 1);
    // Any key but the two clearing ones keeps the error, the memory keys included.
    Run({{"7+"}, {nullptr, 'M', kCtrl}, {nullptr, 'R', kCtrl}});
    EXPECT_EQ(StringToUtf8(Shown(edit)), "Error");
    // The store key pressed during the error left the memory at zero.
    EXPECT_EQ(edit->CalculatorPopup()->Arithmetic().MemoryValue(), 0);
    Key(VK_ESCAPE);  // closes the pad: the error text does not stay in the editor
    EXPECT_FALSE(edit->DropDownShown);
    EXPECT_EQ(StringToUtf8(Shown(edit)), "0");
    EXPECT_TRUE(edit->GetModified());
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxCalcPadSequences, PrecisionSetOnTheEditorRoundsResults) {
  TdxInplaceCalcEdit* edit = OpenPad([](TdxInplaceCalcEdit* e) { e->Precision = 4; });
  Type("2/3=");
  EXPECT_EQ(StringToUtf8(Shown(edit)), "0.6667");
  Key(VK_DELETE);
  // Precision limits typing too: the result above was rounded to 0.6667, but here the fifth and
  // sixth digits are simply not taken.
  Type("123456");
  EXPECT_EQ(StringToUtf8(Shown(edit)), "1234");
}

TEST_F(DxCalcPadSequences, PasteReadsAnAmountWithTheCurrencyStringAndCopyTakesTheDisplay) {
  TdxInplaceCalcEdit* edit = OpenPad();
  // The spaces and the currency string are passed over, and the amount is shown anew without its
  // trailing zero.
  Clipboard()->SetAsText(Utf8ToString(" $12.50 "));
  Key('V', kCtrl);
  EXPECT_EQ(StringToUtf8(Shown(edit)), "12.5");
  Type("3");  // the pasted number stays the entry
  EXPECT_EQ(StringToUtf8(Shown(edit)), "12.53");

  Clipboard()->SetAsText(Utf8ToString("twelve"));
  // Insert with modifier 1 pastes as well. Text that is no number replaces the 12.53 with 0 and
  // does not bring up "Error".
  Key(VK_INSERT, 1);
  EXPECT_EQ(StringToUtf8(Shown(edit)), "0");

  Type("8*2=");
  Key('C', kCtrl);
  EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), "16");
}

}  // namespace
