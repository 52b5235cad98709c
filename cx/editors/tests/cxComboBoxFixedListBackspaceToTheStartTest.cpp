// Backspace in a combo box that only picks from its list shortens the searched prefix; over the
// prefix's first letter the empty prefix is searched too, so the first item is current again and
// the open list shows it, ready for a new first letter.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/String.h"

namespace combo_fixed_list_backspace_to_start {

class ComboBoxFixedListBackspaceToTheStart : public CxControlsTest {};

TEST_F(ComboBoxFixedListBackspaceToTheStart, TheEmptyPrefixTakesTheFirstItem) {
  struct Case {
    String typed;
    int backspaces;
    bool listOpen;
  };
  const Case cases[] = {{u"x", 1, false}, {u"ab", 2, false}, {u"x", 1, true}, {u"ax", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.typed + (c.listOpen ? u" in the open list" : u" closed")));
    TForm* form = MakeForm();
    auto* combo = PlacedEdit<TcxComboBox>(form);
    auto* props = combo->ActiveProperties();
    for (const char16_t* s : {u"ABC", u"Abd", u"Axe", u"Xyz"}) props->Items()->Add(s);
    props->SetDropDownListStyle(lsFixedList);
    props->SetFixedListIncrementalSearch(true);
    props->SetImmediateDropDown(c.listOpen);
    ShowFocused(form, combo);
    SimulateText(c.typed);
    Pump();
    ASSERT_EQ(combo->DroppedDown(), c.listOpen);
    ASSERT_EQ(combo->SelStart(), static_cast<int>(c.typed.size()));
    for (int i = 0; i < c.backspaces; ++i) Key(VK_BACK);

    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(combo->Text(), u"ABC");
    EXPECT_EQ(combo->SelStart(), 0);
    EXPECT_EQ(combo->SelLength(), 3);
    if (c.listOpen) {
      ASSERT_NE(combo->ComboListBox(), nullptr);
      EXPECT_EQ(combo->ComboListBox()->ItemIndex(), 0);
    }
    // A new first letter starts a new search.
    SimulateText(u"x");
    Pump();
    EXPECT_EQ(combo->Text(), u"Xyz");
    if (c.listOpen) {
      Key(VK_RETURN);
      EXPECT_FALSE(combo->DroppedDown());
    }
    EXPECT_EQ(combo->ItemIndex(), 3);
  }
}

}  // namespace combo_fixed_list_backspace_to_start
