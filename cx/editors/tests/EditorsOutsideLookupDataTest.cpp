// The lookup texts of a text edit as a calling program walks and searches them: moves by page and
// end with and without wrapping, typed prefixes located in each editing mode, and the one report
// an accepted item gives.
#include <gtest/gtest.h>

#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace editors_outside_lookup_data_test {

// Checks how the lookup list behind a text edit moves its current row, finds typed prefixes and
// reports accepted items. The tests call the lookup data directly, without showing the form or
// sending keys. The current key is the shared state: navigation, search and acceptance start from
// it or change it, so tests set it first where the starting row matters.
class OutsideLookupData : public CxControlsTest {
 protected:
  // Item i has the text 100 + i, so five items run from "100" to "104". Each call overwrites
  // form_, so a test that calls it in a loop must free the previous form first.
  TcxTextEdit* MakeEdit(int ACount) {
    form_ = MakeForm();
    auto* edit = Add<TcxTextEdit>(form_, 10, 10, 200, 24);
    for (int i = 0; i < ACount; ++i) edit->ActiveProperties()->LookupItems()->Add(IntToStr(100 + i));
    return edit;
  }
  TForm* form_ = nullptr;
};

struct NavigateCase {
  const char* name;
  int count;
  int from;  // -1: no current item
  TcxLookupNavigation direction;
  bool circular;
  int expected;
};

// A text edit moves its lookup list by pages of 8 rows.
TEST_F(OutsideLookupData, NavigateLandsOnTheRowOfEachDirection) {
  // A page moves by 7, one less than the 8 rows, so 10 goes to 3 or 17. Without a current row,
  // page down lands on 7, or on the last row of a shorter list. A page that would overshoot stops
  // at the end even when circular is set; only a move that starts on the end row wraps.
  const NavigateCase cases[] = {
      {"first", 20, 5, lnFirst, false, 0},
      {"last", 20, 5, lnLast, false, 19},
      {"next at the end stays", 20, 19, lnNext, false, 19},
      {"next at the end wraps", 20, 19, lnNext, true, 0},
      {"prior at the start stays", 20, 0, lnPrior, false, 0},
      {"prior at the start wraps", 20, 0, lnPrior, true, 19},
      {"page up without a row", 20, -1, lnPageUp, false, -1},
      {"page up without a row wraps", 20, -1, lnPageUp, true, 19},
      {"page up", 20, 10, lnPageUp, false, 3},
      {"page up stops at the first", 20, 3, lnPageUp, true, 0},
      {"page up from the first stays", 20, 0, lnPageUp, false, 0},
      {"page up from the first wraps", 20, 0, lnPageUp, true, 19},
      {"page down without a row", 20, -1, lnPageDown, false, 7},
      {"page down without a row, few rows", 5, -1, lnPageDown, false, 4},
      {"page down without a row, few rows, wrapping", 5, -1, lnPageDown, true, 4},
      {"page down", 20, 10, lnPageDown, false, 17},
      {"page down stops at the last", 20, 15, lnPageDown, false, 19},
      {"page down near the end, wrapping", 20, 15, lnPageDown, true, 19},
      {"page down from the last stays", 20, 19, lnPageDown, false, 19},
      {"page down from the last wraps", 20, 19, lnPageDown, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* edit = MakeEdit(c.count);
    auto* data = edit->LookupData();
    data->SetCurrentKey(c.from);
    // Stops here if the starting row was not taken, as the result of the move would then mean
    // nothing.
    ASSERT_EQ(data->CurrentKey(), c.from);
    data->Navigate(c.direction, c.circular);
    EXPECT_EQ(data->CurrentKey(), c.expected);
    // For these items the key is the row number, so both must agree, including -1 for no row.
    EXPECT_EQ(data->ItemIndex(), c.expected);
    delete form_;
    Forget(form_);
  }
}

TEST_F(OutsideLookupData, NavigateWithoutItemsChangesNothing) {
  auto* edit = MakeEdit(0);
  int reports = 0;
  edit->ILookupData()->SetOnItemSelected([&](TObject*) { ++reports; });
  // Wrapping is on, yet with no rows there is nowhere to wrap to and the key stays -1.
  for (auto d : {lnFirst, lnLast, lnNext, lnPrior, lnPageUp, lnPageDown}) edit->ILookupData()->Navigate(d, true);
  EXPECT_EQ(edit->LookupData()->CurrentKey(), -1);
  EXPECT_EQ(reports, 0);
}

// Matching ignores case, and the typed text is rewritten in the item's own letters: "AP" passes
// over "a" and "ab", finds "Apple" and becomes "Ap" with the tail "ple".
TEST_F(OutsideLookupData, LocatedPrefixTakesTheItemsOwnLettersAndItsTail) {
  auto* edit = MakeEdit(0);
  auto* items = edit->ActiveProperties()->LookupItems();
  items->Add(u"a");
  items->Add(u"ab");
  items->Add(u"Apple");
  items->Add(u"apricot");
  struct {
    const char16_t* typed;
    bool next;
    int from;
    bool found;
    const char16_t* text;
    const char16_t* tail;
    int key;
  } cases[] = {
      {u"a", false, -1, true, u"a", u"", 0},
      {u"A", false, -1, true, u"a", u"", 0},
      {u"AP", false, -1, true, u"Ap", u"ple", 2},
      {u"apr", false, -1, true, u"apr", u"icot", 3},
      // The search goes on after the selected row and does not wrap.
      {u"a", true, 0, true, u"a", u"b", 1},
      // Nothing found in free text: no current item.
      {u"a", true, 3, false, u"a", u"", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(String(c.typed)) + (c.next ? " next" : ""));
    auto* data = edit->LookupData();
    // Set again for every case because the search before it moved the current row.
    data->SetCurrentKey(c.from);
    String text = c.typed, tail;
    EXPECT_EQ(edit->ILookupData()->LocateByText(text, tail, c.next), c.found);
    if (c.found) {
      EXPECT_EQ(text, String(c.text));
      EXPECT_EQ(tail, String(c.tail));
    }
    EXPECT_EQ(data->CurrentKey(), c.key);
  }
}

TEST_F(OutsideLookupData, FailedSearchInFreeTextDropsTheCurrentItem) {
  auto* edit = MakeEdit(3);
  auto* data = edit->LookupData();
  data->SetCurrentKey(1);
  // The items are "100" to "102", so no text starts with "9" and the earlier selection of row 1
  // must not survive.
  String text = u"9", tail;
  EXPECT_FALSE(edit->ILookupData()->LocateByText(text, tail, false));
  EXPECT_EQ(data->CurrentKey(), -1);
}

TEST_F(OutsideLookupData, AcceptedItemReportsExactlyOnceChangedOrNot) {
  auto* edit = MakeEdit(5);
  int reports = 0;
  edit->ILookupData()->SetOnItemSelected([&](TObject*) { ++reports; });
  auto* data = edit->LookupData();
  data->SetItemIndex(2);
  edit->ILookupData()->AcceptFocusedItem();
  EXPECT_EQ(data->CurrentKey(), 2);
  // Selecting the row by index gives no report of its own; the single one comes from accepting it.
  EXPECT_EQ(reports, 1);
  edit->ILookupData()->AcceptFocusedItem();
  // Accepting the same row again still reports, although nothing changed.
  EXPECT_EQ(reports, 2);
  // Out of range keys are ignored; the display text of one is empty.
  edit->ILookupData()->SetCurrentKey(Variant(7));
  // With five items the valid keys are 0 to 4, so 7 leaves row 2 current.
  EXPECT_EQ(data->CurrentKey(), 2);
  // Starts non-empty to prove that an unknown key clears the text instead of leaving it untouched.
  String text = u"x";
  edit->ILookupData()->GetDisplayText(Variant(5), text);
  EXPECT_EQ(text, String());
  edit->ILookupData()->GetDisplayText(Variant(4), text);
  EXPECT_EQ(text, String(u"104"));
}

}  // namespace editors_outside_lookup_data_test
