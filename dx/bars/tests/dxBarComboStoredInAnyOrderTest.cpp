// A list combo read from a form file: its index, strings and text in whatever order the file
// gives them, and written back unchanged.
#include <gtest/gtest.h>

#include <memory>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarManager.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/String.h"

namespace {

// The properties are spliced in raw after Category, so the caller supplies whole lines, each with
// its own line break. The literal is wrapped in std::string because two character pointers cannot
// be joined with +.
String FormWithComboProperties(const char* properties) {
  return S(std::string("object Form1: TForm\n"
                       "  object BarManager1: TdxBarManager\n"
                       "    Categories.Strings = (\n      'Default')\n"
                       "    Categories.ItemsVisibles = (\n      2)\n"
                       "    Categories.Visibles = (\n      True)\n"
                       "    object Combo1: TdxBarCombo\n"
                       "    Category = 0\n") +
           properties +
           "    end\n"
           "  end\n"
           "end\n");
}

// The combo is nested under the manager in the text but is looked up by name on the form. The cast
// is unchecked, and a failed lookup stays null, which the first test asserts against before using
// it.
TdxBarCombo* ComboOf(TForm* form) { return static_cast<TdxBarCombo*>(form->FindComponent(S("Combo1"))); }

struct OrderCase {
  const char* name;
  const char* properties;
};

class BarComboStoredInAnyOrder : public testing::TestWithParam<OrderCase> {};

// Whatever the order, the combo must end with three strings, index 1 and Beta. An index read
// before the strings points at nothing yet, so it has to survive until they arrive. Writing the
// form out and reading it again then checks that the saved text leads back to the same index and
// text.
TEST_P(BarComboStoredInAnyOrder, IndexTextAndStringsAgree) {
  auto form = ReadNewFromFormText<TForm>(FormWithComboProperties(GetParam().properties));
  TdxBarCombo* combo = ComboOf(form.get());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Items()->Count(), 3);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), S("Beta"));

  auto again = ReadNewFromFormText<TForm>(FormText(form.get()));
  EXPECT_EQ(ComboOf(again.get())->ItemIndex(), 1);
  EXPECT_EQ(ComboOf(again.get())->Text(), S("Beta"));
}

// In the sorted case the file lists Gamma, Alpha, Beta, where index 1 would be Alpha; once sorted
// the list is Alpha, Beta, Gamma and index 1 is Beta, so the index counts in sorted order. The
// names become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Orders, BarComboStoredInAnyOrder,
    testing::Values(
        OrderCase{"TextIndexStrings", "    Text = 'Beta'\n    ItemIndex = 1\n"
                                      "    Items.Strings = (\n      'Alpha'\n      'Beta'\n      'Gamma')\n"},
        OrderCase{"StringsIndexText", "    Items.Strings = (\n      'Alpha'\n      'Beta'\n      'Gamma')\n"
                                      "    ItemIndex = 1\n    Text = 'Beta'\n"},
        OrderCase{"IndexStringsText", "    ItemIndex = 1\n"
                                      "    Items.Strings = (\n      'Alpha'\n      'Beta'\n      'Gamma')\n"
                                      "    Text = 'Beta'\n"},
        OrderCase{"TextStringsIndex", "    Text = 'Beta'\n"
                                      "    Items.Strings = (\n      'Alpha'\n      'Beta'\n      'Gamma')\n"
                                      "    ItemIndex = 1\n"},
        OrderCase{"SortedStringsBeforeIndex", "    Items.Strings = (\n      'Gamma'\n      'Alpha'\n      'Beta')\n"
                                              "    Sorted = True\n    ItemIndex = 1\n    Text = 'Beta'\n"}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A typed text that names a string in other letter case is kept as typed, its index found.
TEST(BarComboStoredTextCase, TextInOtherCaseThanItsStringIsKeptAsWritten) {
  // The form lives on the stack and is passed as owner to the manager and the combo, which is why
  // neither is deleted here.
  TForm form(nullptr);
  form.SetName(u"Form1");
  new TdxBarManager(&form);
  auto* combo = new TdxBarCombo(&form);
  combo->SetName(u"Combo1");
  combo->SetCategory(0);
  combo->Items()->SetText(u"Alpha\nBeta");
  // Differs from string 1 in letter case alone. Index 1 must be found, yet the text must not be
  // replaced by Beta, neither here nor after the reread, where a text rebuilt from the index would
  // lose the capitals.
  combo->SetText(u"BETA");
  ASSERT_EQ(combo->ItemIndex(), 1);
  auto read = ReadNewFromFormText<TForm>(FormText(&form));
  EXPECT_EQ(ComboOf(read.get())->Text(), u"BETA");
  EXPECT_EQ(ComboOf(read.get())->ItemIndex(), 1);
}

}  // namespace

namespace {

// Limits hold for values read from a form file as for values set by the program.
TEST(BarComboStoredLimits, LengthAndWidthFromAFormFileAreKeptInRange) {
  // Each row pairs the stored lines with the expected MaxLength, then Width. A negative length
  // becomes 0 and a width below 20 becomes 20, so -3 and 10 read back as 0 and 20. The middle row
  // shows large values passing unchanged, and the last that the lowest 32-bit integer is raised to
  // 20 as well.
  const std::pair<const char*, std::pair<int, int>> cases[] = {
      {"    MaxLength = -3\n    Width = 10\n", {0, 20}},
      {"    MaxLength = 2147483647\n    Width = 32000\n", {2147483647, 32000}},
      {"    MaxLength = 5\n    Width = -2147483648\n", {5, 20}},
  };
  for (const auto& [properties, expected] : cases) {
    SCOPED_TRACE(properties);
    auto form = ReadNewFromFormText<TForm>(FormWithComboProperties(properties));
    EXPECT_EQ(ComboOf(form.get())->MaxLength(), expected.first);
    EXPECT_EQ(ComboOf(form.get())->Width(), expected.second);
  }
}

}  // namespace
