// A typed search finds an accented letter in either spelling: precomposed, or a letter followed by
// a combining mark. Typed input arrives a unit at a time, so the bare letter already finds the
// letter with a mark.
#include <gtest/gtest.h>

#include "cx/data/tests/ControllerFixture.h"

namespace typed_search_whole_chars {

const char* const kNames[] = {
    "apple",             // 0
    "e\u0301clair",      // 1: e + combining acute
    "eclipse",           // 2
    "\U0001F600 grin",   // 3
    "\U0001F603 smile",  // 4
    "\u00C4rger",        // 5: capital A with diaeresis, precomposed
    "zebra",             // 6
};

struct Fixture {
  std::unique_ptr<TTestController> dc = cxCreateDataController<TTestController>(nullptr);
  TTestController& c = *dc;
  Fixture() {
    c.AddColumn("Name", TcxWideStringValueType::Class());
    std::vector<std::vector<Variant>> rows;
    for (const char* name : kNames) rows.push_back({Variant(S(name))});
    Fill(&c, rows);
  }
};

struct Case {
  const char* typed;
  int record;  // the first record found, -1 for none
  int count;   // the records the incremental filter keeps
};

// Typed texts and what each one finds from an unfocused list.
const Case kCases[] = {
    {"\U0001F603", 4, 1},   // a whole emoji
    {"\u00E4", 5, 1},       // small a with diaeresis finds the capital one
    {"e", 1, 2},            // the bare letter, its mark still to come
    {"e\u0301", 1, 1},      // the letter with its mark
    {"\u00E9", 1, 1},       // precomposed e acute finds e + combining acute
    {"\u00C9CL", 1, 1},     // so does the capital, with more letters
    {"ecla", -1, 0},        // the mark is not skipped
    {"e\u0301cli", -1, 0},  // nor added
};

TEST(TypedSearchWholeCharacters, LocateFindsEitherSpelling) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.typed);
    Fixture f;
    bool found = f.c.Search()->Locate(0, S(k.typed));
    EXPECT_EQ(found, k.record != -1);
    EXPECT_EQ(f.c.GetFocusedRecordIndex(), k.record);
  }
}

TEST(TypedSearchWholeCharacters, FindByTextAndIncrementalFilterAgreeWithLocate) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.typed);
    Fixture f;
    EXPECT_EQ(f.c.FindRecordIndexByText(0, 0, true, true, true, S(k.typed)), k.record);
    EXPECT_EQ(f.c.SetIncrementalFilter(0, S(k.typed)), k.record);
    EXPECT_EQ(f.c.GetFilteredRecordCount(), k.count);
  }
}

// A whole-text search compares characters too: both spellings of one word are the same word.
TEST(TypedSearchWholeCharacters, WholeTextSearchTakesEitherSpelling) {
  Fixture f;
  EXPECT_EQ(f.c.FindRecordIndexByText(0, 0, true, true, false, S("\u00E9clair")), 1);
  EXPECT_EQ(f.c.FindRecordIndexByText(0, 0, true, true, false, S("\u00E9cla")), -1);
  EXPECT_EQ(f.c.FindRecordIndexByText(0, 0, true, true, false, S("eclair")), -1);
}

}  // namespace typed_search_whole_chars
