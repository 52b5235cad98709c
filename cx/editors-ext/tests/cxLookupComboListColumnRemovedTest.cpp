// A shown lookup combo box whose list column is removed from its list columns: the list column
// index comes down to a column that is still there, and the edit shows that column's text.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors-ext/tests/cxLookupComboOnForm.h"

namespace cx_lookup_combo_list_column_removed_test {

class LookupComboListColumnRemovedTest : public CxLookupComboOnFormTest {};

TEST_F(LookupComboListColumnRemovedTest, TheIndexComesDownAndTheTextFollows) {
  const std::pair<const char*, std::function<void(TcxLookupDBGridColumns*)>> removals[] = {
      {"Delete", [](TcxLookupDBGridColumns* AColumns) { AColumns->Delete(1); }},
      {"the column freed", [](TcxLookupDBGridColumns* AColumns) { delete AColumns->Items(1); }},
  };
  for (const auto& [way, remove] : removals) {
    SCOPED_TRACE(way);
    MakeList({u"Oslo", u"Riga"});
    ShowCombo();
    TcxLookupComboBoxProperties* p = combo->Properties();
    p->SetListFieldNames(u"ID;NAME");
    p->SetListFieldIndex(1);
    combo->SetEditValue(2);
    Pump();
    ASSERT_EQ(combo->Text(), u"Riga");
    p->SetListFieldNames(u"NAME;ID");
    EXPECT_EQ(p->ListFieldIndex(), 1) << "new list columns keep an index they have";

    remove(p->ListColumns());
    Pump();
    EXPECT_EQ(p->ListFieldIndex(), 0);
    EXPECT_EQ(combo->Text(), u"Riga") << "the remaining column's text";
    EXPECT_EQ(combo->EditValue(), Variant(2));
    delete form;
    Forget(form);
  }
}

}  // namespace cx_lookup_combo_list_column_removed_test
