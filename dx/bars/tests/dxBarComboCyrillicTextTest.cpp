// A list combo's strings found by text beyond plain Latin letters: a text naming a string ignoring
// case moves the index, and the prefix search typed text goes through.
#include <gtest/gtest.h>

#include <vector>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarManager.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/String.h"

namespace {

struct ComboOnForm {
  TForm form{nullptr};
  TdxBarManager* manager = new TdxBarManager(&form);
  TdxBarCombo* combo = new TdxBarCombo(&form);

  explicit ComboOnForm(std::initializer_list<const char*> strings) {
    for (const char* s : strings) combo->Items()->Add(S(s));
  }
};

TEST(BarComboCyrillicText, TextNamingAStringIgnoringCaseMovesTheIndex) {
  ComboOnForm f{"Alpha", "Beta", "Ёлка"};
  f.combo->SetText(S("BETA"));
  EXPECT_EQ(f.combo->ItemIndex(), 1);
  EXPECT_EQ(f.combo->Text(), S("BETA"));
  f.combo->SetText(S("Delta"));
  EXPECT_EQ(f.combo->ItemIndex(), -1);
  f.combo->SetText(S("ёлка"));
  EXPECT_EQ(f.combo->ItemIndex(), 2);
}

struct PrefixCase {
  const char* text;
  int expected;
};

TEST(BarComboCyrillicText, FindPrefix) {
  ComboOnForm f{"Apple", "Apricot", "Banana", "Apricots", "Вишня", "Виноград"};
  const std::vector<PrefixCase> cases = {
      {"", -1},     {"ap", 0},       {"APR", 1},      {"apricots", 3}, {"apx", 0},
      {"aprx", 1},  {"z", -1},       {"b", 2},        {"ви", 4},       {"вин", 5},
      {"ВИШНЯ", 4}, {"banana split", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(f.combo->FindPrefix(S(c.text)), c.expected) << c.text;
}

}  // namespace
