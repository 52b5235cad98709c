// The open list of a lookup combo box narrowed by typing and sorted by a click on its header: the
// list stays narrowed and open, the rows follow the sort, the properties' sorting event fires, and
// the next opening shows every record in that order.
#include "cx/editors-ext/tests/cxLookupComboOnForm.h"

namespace cx_lookup_combo_sorted_while_filtered_test {

class CxLookupComboSortedWhileFilteredTest : public CxLookupComboOnFormTest {
 protected:
  std::vector<String> ListRows() {
    TcxCustomDataController* controller = combo->Properties()->Grid()->DataController();
    std::vector<String> rows;
    for (int r = 0; r < controller->GetRowCount(); ++r) {
      String text;
      controller->GetRowDisplayText(controller->GetRowInfo(r), 0, text);
      rows.push_back(text);
    }
    return rows;
  }
  void ClickHeader() {
    TcxLookupDBGrid* grid = combo->Properties()->Grid();
    const int header = 2 * grid->GetPopupHeightForRows(1) - grid->GetPopupHeightForRows(2);
    Click(grid, 30, header / 2);
  }
};

TEST_F(CxLookupComboSortedWhileFilteredTest, HeaderClicksSortTheNarrowedListAndKeepItOpen) {
  MakeList({u"Bravo", u"Alpha", u"Beta", u"Gamma", u"Bingo"});
  ShowCombo();
  int sortings = 0;
  combo->Properties()->SetOnSortingChanged([&](TObject*) { ++sortings; });
  SimulateText(u"b");
  Pump();
  ASSERT_TRUE(combo->DroppedDown());
  ASSERT_EQ((std::vector<String>{u"Bravo", u"Beta", u"Bingo"}), ListRows());

  ClickHeader();
  EXPECT_EQ(1, sortings) << "the published sorting event";
  EXPECT_TRUE(combo->DroppedDown()) << "a header click does not close the list";
  EXPECT_EQ((std::vector<String>{u"Beta", u"Bingo", u"Bravo"}), ListRows());
  ClickHeader();
  EXPECT_EQ(2, sortings);
  EXPECT_EQ((std::vector<String>{u"Bravo", u"Bingo", u"Beta"}), ListRows());
  EXPECT_EQ(u"Bravo", combo->Text()) << "the typed text still names the first record that matched";

  Key(VK_ESCAPE);
  ASSERT_FALSE(combo->DroppedDown());
  Key(VK_ESCAPE);
  Key(VK_DOWN, 4);
  EXPECT_EQ((std::vector<String>{u"Gamma", u"Bravo", u"Bingo", u"Beta", u"Alpha"}), ListRows());
}

}  // namespace cx_lookup_combo_sorted_while_filtered_test
