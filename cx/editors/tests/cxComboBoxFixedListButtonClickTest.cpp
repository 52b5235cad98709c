// A combo box that only picks from its list opens it by a click on its text as well as on its
// drop-down button; a click on the button is the button's alone: it opens the list once, and while
// the list is open it closes it without opening it again.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace combo_fixed_list_button_click {

class ComboBoxFixedListButtonClick : public CxControlsTest {};

TEST_F(ComboBoxFixedListButtonClick, TheButtonOpensOnceAndClosesForGood) {
  TForm* form = MakeForm();
  auto* combo = PlacedEdit<TcxComboBox>(form);
  auto* props = combo->ActiveProperties();
  for (const char16_t* s : {u"one", u"two"}) props->Items()->Add(s);
  props->SetDropDownListStyle(lsFixedList);
  int inits = 0, popups = 0, closeUps = 0;
  props->OnInitPopup = [&](TObject*) { ++inits; };
  props->OnPopup = [&](TObject*) { ++popups; };
  props->OnCloseUp = [&](TObject*) { ++closeUps; };
  ShowFocused(form, combo);
  const int buttonX = combo->Width() - 6, middleY = combo->Height() / 2;

  Click(combo, buttonX, middleY);
  Pump();
  EXPECT_TRUE(combo->DroppedDown());
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(popups, 1);

  Click(combo, buttonX, middleY);
  Pump();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(closeUps, 1);
  EXPECT_EQ(popups, 1);

  // The text still opens and closes it.
  Click(combo, 20, middleY);
  Pump();
  EXPECT_TRUE(combo->DroppedDown());
  Click(combo, 20, middleY);
  Pump();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(popups, 2);
  EXPECT_EQ(closeUps, 2);
}

}  // namespace combo_fixed_list_button_click
