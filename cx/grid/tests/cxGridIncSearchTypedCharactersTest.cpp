// Incremental search typed through the input queue into an unbound table view: a letter typed with
// its combining mark finds the precomposed letter, a character that matches nothing never joins the
// search text (a surrogate pair nor a lone mark), and Backspace takes one visible character back.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxGridShownTable.h"
#include "platform/rtl/TextChars.h"

namespace {

struct SearchCase {
  const char* name;
  TTextRows records;
  String typed;
  String searched;   // the search text after typing
  String focused;    // the focused record's text after typing
  String afterBack;  // the search text after one Backspace (empty: the search ended)
};

class CxGridIncSearchTypedTest : public CxShownTableTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(CxGridIncSearchTypedTest, SearchTextHoldsWholeCharactersThatMatch) {
  const SearchCase& c = GetParam();
  ShowTable(1, c.records);
  view_->OptionsBehavior()->SetIncSearch(true);

  // The search runs in the focused cell's column, as a click on the first cell gives it.
  view_->DataController()->ChangeFocusedRowIndex(0);
  view_->Columns(0)->SetFocused(true);
  Pump();
  SimulateText(c.typed);
  Pump();

  EXPECT_EQ(Controller()->IncSearchingText(), c.searched);
  EXPECT_EQ(FocusedText(), c.focused);

  Key(VK_BACK);
  EXPECT_EQ(Controller()->IncSearchingText(), c.afterBack);
  EXPECT_FALSE(EndsInFirstHalf(Controller()->IncSearchingText()));
  EXPECT_EQ(FocusedText(), c.focused) << "a shorter search text keeps the focused record";
}

INSTANTIATE_TEST_SUITE_P(
    Characters, CxGridIncSearchTypedTest,
    ::testing::Values(
        SearchCase{"DecomposedFindsPrecomposed",
                   OneColumn({u"ель", u"Ёжик"}), u"е\u0308ж", u"е\u0308ж", u"Ёжик", u"е\u0308"},
        SearchCase{"UnmatchedPairAndMarkAreDropped",
                   OneColumn({u"ab", u"😀x", u"z"}), u"😀😃\u0301x", u"😀x", u"😀x", u"😀"},
        SearchCase{"BackspaceTakesTheOnlyEmojiAndEnds", OneColumn({u"a", u"😀x"}), u"😀", u"😀", u"😀x", u""}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

}  // namespace
