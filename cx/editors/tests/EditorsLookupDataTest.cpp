// The lookup texts of a text edit as a calling program searches them: a search that goes on after
// the selected row, a failed search in free text, and moves over an empty list.
#include <gtest/gtest.h>

#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace editors_outside_lookup_data_test {

class EditorsLookupData : public CxControlsTest {
 protected:
  TcxTextEdit* MakeEdit(int ACount) {
    form_ = MakeForm();
    auto* edit = Add<TcxTextEdit>(form_, 10, 10, 200, 24);
    for (int i = 0; i < ACount; ++i) edit->ActiveProperties()->LookupItems()->Add(IntToStr(100 + i));
    return edit;
  }
  TForm* form_ = nullptr;
};

TEST_F(EditorsLookupData, NavigateWithoutItemsChangesNothing) {
  auto* edit = MakeEdit(0);
  int reports = 0;
  edit->ILookupData()->SetOnItemSelected([&](TObject*) { ++reports; });
  for (auto d : {lnFirst, lnLast, lnNext, lnPrior, lnPageUp, lnPageDown}) edit->ILookupData()->Navigate(d, true);
  EXPECT_EQ(edit->LookupData()->CurrentKey(), -1);
  EXPECT_EQ(reports, 0);
}

TEST_F(EditorsLookupData, LocatedPrefixTakesTheItemsOwnLettersAndItsTail) {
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

TEST_F(EditorsLookupData, FailedSearchInFreeTextDropsTheCurrentItem) {
  auto* edit = MakeEdit(3);
  auto* data = edit->LookupData();
  data->SetCurrentKey(1);
  String text = u"9", tail;
  EXPECT_FALSE(edit->ILookupData()->LocateByText(text, tail, false));
  EXPECT_EQ(data->CurrentKey(), -1);
}

}  // namespace editors_outside_lookup_data_test
