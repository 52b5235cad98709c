// A shown lookup combo box whose list columns are reordered under it while the list column index
// stays: the edit shows the text of the column that now stands at that index, in grid mode too, and
// typing searches that column.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors-ext/tests/cxLookupComboOnForm.h"

namespace {

class LookupComboListColumnsReorderedTest : public CxLookupComboOnFormTest {};

struct TReorder {
  const char* Way;
  const char16_t* ListFieldNames;
  int ListFieldIndex;
  std::function<void(TcxLookupDBGridColumns*)> Change;
};

const TReorder kReorders[] = {
    {"the ID column moved to the front", u"NAME;ID", 0,
     [](TcxLookupDBGridColumns* AColumns) { AColumns->Items(1)->SetIndex(0); }},
    {"the NAME column moved behind", u"NAME;ID", 0,
     [](TcxLookupDBGridColumns* AColumns) { AColumns->Items(0)->SetIndex(1); }},
    {"an ID column added at the front", u"NAME", 0,
     [](TcxLookupDBGridColumns* AColumns) {
       TcxLookupDBGridColumn* column = AColumns->Add();
       column->SetFieldName(u"ID");
       column->SetIndex(0);
     }},
    {"the column before the list column deleted", u"ID;NAME;ID", 1,
     [](TcxLookupDBGridColumns* AColumns) { AColumns->Delete(0); }},
};

}  // namespace

TEST_F(LookupComboListColumnsReorderedTest, TheEditShowsTheColumnNowAtTheListIndex) {
  for (bool gridMode : {false, true}) {
    for (const TReorder& reorder : kReorders) {
      SCOPED_TRACE(std::string(reorder.Way) + (gridMode ? ", grid mode" : ""));
      MakeList({u"Oslo", u"Riga"});
      ShowCombo();
      TcxLookupComboBoxProperties* p = combo->Properties();
      p->SetGridMode(gridMode);
      p->SetListFieldNames(reorder.ListFieldNames);
      p->SetListFieldIndex(reorder.ListFieldIndex);
      combo->SetEditValue(2);
      Pump();
      ASSERT_EQ(combo->Text(), u"Riga");

      reorder.Change(p->ListColumns());
      Pump();
      ASSERT_EQ(p->ListFieldIndex(), reorder.ListFieldIndex);
      EXPECT_EQ(combo->Text(), u"2") << "the ID column stands at the list index now";
      EXPECT_EQ(combo->EditValue(), Variant(2));

      combo->SelectAll();
      SimulateText(u"1");
      Pump();
      EXPECT_EQ(combo->Text(), u"1") << "typing searches the column at the list index";
      Key(VK_RETURN);
      EXPECT_EQ(combo->EditValue(), Variant(1));
      delete form;
      Forget(form);
    }
  }
}
