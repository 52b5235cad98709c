// A text search walks the record list as the rows show it (here sorted), never the storage's
// record order.
#include <gtest/gtest.h>

#include "cx/data/tests/ControllerFixture.h"

namespace text_search_sorted_rows {

// Record order: Bob, Anna, Boris, Carl, Bella, Ada. Sorted descending by name the rows show
// Carl(3), Boris(2), Bob(0), Bella(4), Anna(1), Ada(5).
struct Fixture {
  std::unique_ptr<TTestController> dc = cxCreateDataController<TTestController>(nullptr);
  TTestController& c = *dc;
  Fixture() {
    c.AddColumn("Name", TcxWideStringValueType::Class());
    Fill(&c, {{Variant(S("Bob"))},
              {Variant(S("Anna"))},
              {Variant(S("Boris"))},
              {Variant(S("Carl"))},
              {Variant(S("Bella"))},
              {Variant(S("Ada"))}});
    c.ChangeSorting(0, soDescending);
  }
};

TEST(TextSearchSortedRows, FindByTextWalksRowPositionsAndWraps) {
  struct Case {
    int start;
    bool forward, wrap;
    const char* text;
    int record;
  };
  const Case cases[] = {
      {1, true, false, "b", 2},                              // Boris is the row at the start
      {2, true, false, "b", 0},                              // then Bob
      {4, true, false, "b", -1},                             // nothing below Anna without wrap
      {4, true, true, "b", 2},                               // wraps to the first B row
      {1, false, false, "a", -1},                            // up from Boris: no A row
      {1, false, true, "a", 5},                              // wraps to the bottom first: Ada before Anna
      {0, false, true, "zz", -1}, {6, true, true, "b", -1},  // start past the last position
  };
  Fixture f;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.start << k.forward << k.wrap << k.text);
    EXPECT_EQ(f.c.FindRecordIndexByText(k.start, 0, k.forward, k.wrap, true, S(k.text)), k.record);
  }
}

}  // namespace text_search_sorted_rows
