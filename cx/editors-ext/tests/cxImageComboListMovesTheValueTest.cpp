// An image combo box whose open list updates the edit at once: each arrow key in the list makes its
// item the edit's value and text, and Escape leaves the last one reached.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace image_combo_list_moves_value {

class ImageComboListMovesTheValue : public CxControlsTest {};

TEST_F(ImageComboListMovesTheValue, ArrowsInTheOpenListChangeTheValueOnlyWithImmediateUpdate) {
  for (bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "immediate" : "deferred");
    TForm* form = MakeForm();
    auto* combo = PlacedEdit<TcxImageComboBox>(form);
    auto* props = combo->ActiveProperties();
    props->Items()->Add(u"Draft", Variant(10), -1);
    props->Items()->Add(u"Sent", Variant(20), -1);
    props->Items()->Add(u"Paid", Variant(30), -1);
    props->SetImmediateUpdateText(immediate);
    combo->SetEditValue(Variant(10));
    ShowFocused(form, combo);
    Key(VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
    Key(VK_DOWN);
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), immediate ? u"Sent" : u"Draft");
    EXPECT_EQ(combo->EditValue().AsInteger(), immediate ? 20 : 10);
    Key(VK_DOWN);
    Key(VK_ESCAPE);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), immediate ? u"Paid" : u"Draft");
    EXPECT_EQ(combo->EditValue().AsInteger(), immediate ? 30 : 10);
  }
}

}  // namespace image_combo_list_moves_value
