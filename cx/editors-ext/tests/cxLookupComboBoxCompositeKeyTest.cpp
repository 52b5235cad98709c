// A lookup combo box keyed by two fields, worked with the keyboard: a record chosen in the list
// gives both key values, and the value shows its record's text.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/Variant.h"

namespace cx_lookup_combo_box_composite_key_test {

class LookupComboBoxCompositeKey : public CxControlsTest {
 protected:
  TLookupGridTables tables_;
};

TEST_F(LookupComboBoxCompositeKey, AChosenRecordGivesBothKeyValuesAndAValueShowsItsRecord) {
  auto* form = MakeForm();
  auto* combo = PlacedEdit<TcxLookupComboBox>(form);
  combo->Properties()->SetListSource(tables_.categorySource);
  combo->Properties()->SetKeyFieldNames(u"KATID;NAME");
  combo->Properties()->SetListFieldNames(u"NAME");
  combo->SetEditValue(VarArrayOf({Variant(3), Variant(String(u"Водители"))}));
  ShowFocused(form, combo);
  EXPECT_EQ(combo->Text(), u"Водители");

  Key(VK_F4);
  ASSERT_TRUE(combo->DroppedDown());
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), u"Главы");
  const Variant key = combo->EditValue();
  ASSERT_TRUE(VarIsArray(key));
  EXPECT_EQ(VarArrayGet(key, {0}), Variant(4));
  EXPECT_EQ(VarArrayGet(key, {1}), Variant(String(u"Главы")));
}

}  // namespace cx_lookup_combo_box_composite_key_test
