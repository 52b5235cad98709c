// The list of a shown lookup combo box freed under it, in each order (the dataset, its data source,
// the combo box itself), with the drop-down closed and open: nothing is read after it was freed, and
// the combo box goes on as one without a list.
#include "cx/editors-ext/tests/cxLookupComboOnForm.h"

namespace cx_lookup_combo_list_freed_test {

enum class FreedFirst { DataSet, DataSource, Combo };

struct FreeingCase {
  const char* name;
  FreedFirst first;
  bool droppedDown;
};

class CxLookupComboListFreedTest : public CxLookupComboOnFormTest, public ::testing::WithParamInterface<FreeingCase> {};

TEST_P(CxLookupComboListFreedTest, ComboOutlivesOrFollowsItsList) {
  const FreeingCase& c = GetParam();
  MakeList({u"Alpha", u"Beta", u"Gamma"});
  ShowCombo();
  combo->SetEditValue(2);
  Pump();
  ASSERT_EQ(u"Beta", combo->Text());
  if (c.droppedDown) {
    Key(VK_DOWN, 4);
    ASSERT_TRUE(combo->DroppedDown());
  }

  switch (c.first) {
    case FreedFirst::DataSet:
      list.reset();
      Pump();
      EXPECT_EQ(u"", combo->Text()) << "no list, no text for the key";
      break;
    case FreedFirst::DataSource:
      source.reset();
      Pump();
      EXPECT_EQ(nullptr, combo->Properties()->ListSource());
      EXPECT_EQ(u"", combo->Text());
      break;
    case FreedFirst::Combo:
      delete form;
      Forget(form);
      form = nullptr;
      combo = nullptr;
      Pump();
      list->Close();  // the list's links are gone: closing tells no one
      list->Open();
      return;
  }

  // The combo box without a list: its keys and its drop-down do nothing harmful.
  Key(VK_ESCAPE);
  Key(VK_DOWN, 4);
  EXPECT_FALSE(combo->DroppedDown()) << "an empty list does not drop down";
  SimulateText(u"B");
  Pump();
  Key(VK_ESCAPE);
  EXPECT_EQ(Variant(2), combo->EditValue()) << "the value stays until the user takes another";
}

INSTANTIATE_TEST_SUITE_P(Orders, CxLookupComboListFreedTest,
                         ::testing::Values(FreeingCase{"DataSetClosed", FreedFirst::DataSet, false},
                                           FreeingCase{"DataSetDroppedDown", FreedFirst::DataSet, true},
                                           FreeingCase{"DataSourceClosed", FreedFirst::DataSource, false},
                                           FreeingCase{"DataSourceDroppedDown", FreedFirst::DataSource, true},
                                           FreeingCase{"ComboClosed", FreedFirst::Combo, false},
                                           FreeingCase{"ComboDroppedDown", FreedFirst::Combo, true}),
                         [](const ::testing::TestParamInfo<FreeingCase>& info) { return std::string(info.param.name); });

}  // namespace cx_lookup_combo_list_freed_test
