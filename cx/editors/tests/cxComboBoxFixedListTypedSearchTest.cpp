// Letters typed into a combo box that only picks from its list: with incremental search they extend
// one searched prefix (Backspace shortens it); without, a letter that extends no item's prefix jumps
// to the first item that starts with it, and Backspace does nothing. The text is always an item.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/String.h"

namespace combo_fixed_list_search {

class ComboBoxFixedListTypedSearch : public CxControlsTest {};

TEST_F(ComboBoxFixedListTypedSearch, LettersExtendThePrefixOrEachJumps) {
  const String cherryEmoji = u"\xD83C\xDF52";
  struct Case {
    bool incremental;
    String typed;
    bool backspace;
    String text;
  };
  const Case cases[] = {
      {true, u"bl", false, u"blueberry"},   {false, u"bl", false, u"blueberry"},
      {true, u"bc", false, u"banana"},      {false, u"bc", false, u"cherry"},
      {true, u"bl", true, u"banana"},       {false, u"ch", true, u"cherry"},
      {true, u"bcl", false, u"blueberry"},  {false, u"bcl", false, u"cherry"},   {true, cherryEmoji, false, cherryEmoji + u" pie"},
      {false, cherryEmoji, false, cherryEmoji + u" pie"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8((c.incremental ? u"incremental " : u"jumping ") + c.typed + (c.backspace ? u" <-" : u"")));
    TForm* form = MakeForm();
    auto* combo = PlacedEdit<TcxComboBox>(form);
    auto* props = combo->ActiveProperties();
    for (const char16_t* s : {u"apple", u"banana", u"blueberry", u"cherry"}) props->Items()->Add(s);
    props->Items()->Add(cherryEmoji + u" pie");
    props->SetDropDownListStyle(lsFixedList);
    props->SetImmediateDropDown(false);
    props->SetFixedListIncrementalSearch(c.incremental);
    combo->SetItemIndex(0);
    ShowFocused(form, combo);
    SimulateText(c.typed);
    Pump();
    if (c.backspace) Key(VK_BACK);
    EXPECT_EQ(combo->Text(), c.text);
    EXPECT_FALSE(combo->DroppedDown());
  }
}

}  // namespace combo_fixed_list_search
