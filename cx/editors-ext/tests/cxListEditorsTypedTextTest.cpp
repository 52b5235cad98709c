// Typed text in the list editors of this folder (MRU and image combo box): characters of several
// units entered, completed and erased whole; the MRU list kept by what the user enters and never by
// a read-only edit.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors/tests/TypedCharsCheck.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace cx_list_editors_typed_text_test {

std::vector<String> ItemsOf(TcxMRUEdit* e) {
  std::vector<String> out;
  for (int i = 0; i < e->ActiveProperties()->Items()->Count(); ++i)
    out.push_back(e->ActiveProperties()->Items()->Strings(i));
  return out;
}

class ListEditorsTypedText : public CxControlsTest {
 protected:
  TcxMRUEdit* ShownMRU() {
    auto* form = MakeForm();
    auto* mru = Add<TcxMRUEdit>(form, 10, 10, 160, 24);
    mru->ActiveProperties()->Items()->Add(u"x");
    mru->ActiveProperties()->Items()->Add(u"y");
    Add<TEdit>(form, 10, 100, 100, 22);  // where Tab goes
    ShowFocused(form, mru);
    return mru;
  }
};

TEST_F(ListEditorsTypedText, MRUEntersEmojiTextsAndCompletesThemWhole) {
  auto* mru = ShownMRU();
  SimulateText(u"a\U0001F600\u0435\u0308");
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(ItemsOf(mru), (std::vector<String>{u"a\U0001F600\u0435\u0308", u"x", u"y"}));

  // Entered again in capitals (and left: an open list's Enter only closes it on a known item),
  // the item moves up in its own letter case, no copy is added.
  mru->SetText(String());
  SimulateText(u"Y");
  Pump();
  Key(VK_RETURN);
  Key(VK_TAB);
  EXPECT_EQ(ItemsOf(mru), (std::vector<String>{u"y", u"a\U0001F600\u0435\u0308", u"x"}));
  mru->SetFocus();
  Pump();

  // Completion shows the rest after the typed emoji and Backspace never splits one.
  mru->SetText(String());
  SimulateText(u"a");
  Pump();
  EXPECT_EQ(mru->Text(), u"a\U0001F600\u0435\u0308");
  EXPECT_EQ(mru->SelStart(), 1);
  SimulateText(u"\U0001F600");
  Pump();
  EXPECT_EQ(mru->SelStart(), 3);
  Key(VK_BACK);
  EXPECT_FALSE(HasStrayHalf(mru->Text()));
  Key(VK_BACK);
  EXPECT_FALSE(HasStrayHalf(mru->Text()));
}

TEST_F(ListEditorsTypedText, ReadOnlyMRUNeverAddsEvenWhenGivenWhileEditing) {
  auto* mru = ShownMRU();
  SimulateText(u"new");
  Pump();
  mru->ActiveProperties()->SetReadOnly(true);
  Key(VK_RETURN);
  Key(VK_TAB);
  EXPECT_EQ(ItemsOf(mru), (std::vector<String>{u"x", u"y"}));
}

TEST_F(ListEditorsTypedText, MRUMaxItemCountTrimsWhatTheUserEnters) {
  auto* mru = ShownMRU();
  mru->ActiveProperties()->SetMaxItemCount(2);
  SimulateText(u"\U0001F600");
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(ItemsOf(mru), (std::vector<String>{u"\U0001F600", u"x"}));
}

TEST_F(ListEditorsTypedText, ImageComboBoxTypedSearchTakesEmojiAndCombiningMarkWhole) {
  auto* form = MakeForm();
  auto* combo = Add<TcxImageComboBox>(form, 10, 10, 160, 24);
  combo->ActiveProperties()->Items()->Add(u"\U0001F600 smile", 1, -1);
  combo->ActiveProperties()->Items()->Add(u"\U0001F601 grin", 2, -1);
  combo->ActiveProperties()->Items()->Add(u"\u0435\u0308\u0436", 3, -1);
  ShowFocused(form, combo);
  SimulateText(u"\U0001F601");
  Pump();
  EXPECT_EQ(combo->EditValue(), Variant(2));
  combo->SetEditValue(Null());
  Pump();
  SimulateText(u"\u0435\u0308");
  Pump();
  EXPECT_EQ(combo->EditValue(), Variant(3));
}

}  // namespace cx_list_editors_typed_text_test
