// A typed search text is matched character by character: a combining mark or an emoji modifier
// belongs to the letter before it, so typing the bare letter does not stop on it, and a
// precomposed letter finds the same letter written with a combining mark.
#include <gtest/gtest.h>

#include "cx/data/tests/ControllerFixture.h"

namespace typed_search_whole_chars {

const char* const kNames[] = {
    "apple",  // 0
    "e\xCC\x81"
    "clair",                   // 1: e + U+0301
    "eclipse",                 // 2
    "\xF0\x9F\x98\x80 grin",   // 3: U+1F600
    "\xF0\x9F\x98\x83 smile",  // 4: U+1F603
    "\xC3\x84rger",            // 5: capital A with diaeresis, precomposed
    "zebra",                   // 6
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
  int record;  // the record found, -1 for none
};

// Typed texts and the record each one finds from an unfocused list.
const Case kCases[] = {
    {"\xF0\x9F\x98\x83", 4},  // a whole emoji
    {"\xC3\xA4", 5},          // small a with diaeresis finds the capital one
    {"e", 2},                 // the bare letter skips the letter with a mark
    {"e\xCC\x81", 1},         // the letter with its mark
    {"\xC3\xA9", 1},          // precomposed e acute finds e + U+0301
    {"\xC3\xA9"
     "cl",
     1},
    {"ecla", -1},
};

TEST(TypedSearchWholeCharacters, LocateStopsOnlyOnWholeCharacters) {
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
    EXPECT_EQ(f.c.GetFilteredRecordCount(), k.record == -1 ? 0 : 1);
  }
}

// Whole-text search (not partial) compares characters too: the composed and the decomposed
// spelling of one word are the same word.
TEST(TypedSearchWholeCharacters, WholeTextSearchTakesEitherSpelling) {
  Fixture f;
  EXPECT_EQ(f.c.FindRecordIndexByText(0, 0, true, true, false,
                                      S("\xC3\xA9"
                                        "clair")),
            1);
  EXPECT_EQ(f.c.FindRecordIndexByText(0, 0, true, true, false, S("eclair")), -1);
}

}  // namespace typed_search_whole_chars
