// A combo box given its value by code (as a grid cell or a form file gives it), before or after
// Show, in each list style: its list opens with that item highlighted, so Down then Enter takes
// the item after it.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/String.h"

namespace combo_list_opens_on_value {

class ComboBoxListOpensOnTheGivenValue : public CxControlsTest {};

TEST_F(ComboBoxListOpensOnTheGivenValue, InEachStyleBeforeAndAfterShow) {
  for (TcxEditDropDownListStyle style : {lsEditList, lsEditFixedList, lsFixedList}) {
    for (bool afterShow : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "style " << static_cast<int>(style) << (afterShow ? " after" : " before"));
      TForm* form = MakeForm();
      auto* combo = PlacedEdit<TcxComboBox>(form);
      for (const char16_t* item : {u"Omsk", u"Oslo", u"Tver", u"Ufa"})
        combo->ActiveProperties()->Items()->Add(item);
      combo->ActiveProperties()->SetDropDownListStyle(style);
      if (!afterShow) combo->SetEditValue(u"Oslo");
      ShowFocused(form, combo);
      if (afterShow) combo->SetEditValue(u"Oslo");
      Key(VK_F4);
      ASSERT_TRUE(combo->DroppedDown());
      EXPECT_EQ(combo->ComboListBox()->ItemIndex(), 1);
      Key(VK_DOWN);
      Key(VK_RETURN);
      EXPECT_EQ(combo->Text(), u"Tver");
      EXPECT_EQ(combo->ItemIndex(), 2);
      delete form;
      Forget(form);
    }
  }
}

}  // namespace combo_list_opens_on_value
