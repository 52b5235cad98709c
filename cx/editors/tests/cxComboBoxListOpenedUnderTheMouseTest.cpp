// A combo box's list opened by the keyboard under a mouse that rests where a row appears: the
// current row stays until the mouse really moves, so Enter keeps the item.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace combo_list_under_mouse_test {

class ComboListUnderMouseTest : public CxControlsTest {};

TEST_F(ComboListUnderMouseTest, TheRowUnderTheRestingMouseDoesNotReplaceTheCurrentOne) {
  TForm* form = MakeForm(100, 100, 400, 300);
  auto* combo = Add<TcxComboBox>(form, 10, 10, 180, 24);
  for (const char16_t* s : {u"one", u"two", u"three", u"four", u"five"}) combo->ActiveProperties()->Items()->Add(s);
  form->Show();
  Pump();
  combo->SetFocus();
  Pump();
  combo->SetItemIndex(1);
  Pump();
  // The mouse rests over where the fourth row will be.
  const POINT rest = combo->ClientToScreen(POINT{40, 24 + 3 * 16 + 8});
  SimulateMouseMove(rest);
  Pump();

  Key(VK_F4);
  ASSERT_TRUE(combo->DroppedDown());
  TcxComboBoxListBox* list = combo->ComboListBox();
  ASSERT_NE(list, nullptr);
  const POINT inList = list->ScreenToClient(rest);
  ASSERT_GE(inList.y, list->GetItemHeight(0)) << "the mouse rests on a row below the current one";
  Pump();
  EXPECT_EQ(list->ItemIndex(), 1);
  Key(VK_RETURN);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), u"two");

  // The mouse moving on over the open list does choose the row under it.
  Key(VK_F4);
  ASSERT_TRUE(combo->DroppedDown());
  list = combo->ComboListBox();
  const int h = list->GetItemHeight(0);
  for (int dx : {0, 2}) {
    SimulateMouseMove(list->ClientToScreen(POINT{30 + dx, 4 * h + h / 2}));
    Pump();
  }
  EXPECT_EQ(list->ItemIndex(), 4);
  Key(VK_RETURN);
  EXPECT_EQ(combo->ItemIndex(), 4);
}

}  // namespace combo_list_under_mouse_test
