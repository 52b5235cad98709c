// Typed search over a column of image combo boxes looks for the items' descriptions the cells show,
// not the stored values; a column showing only images gives the typing no search.
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace cx_grid_image_combo_column_search_test {

// Gives the CITY column combo items whose Cyrillic descriptions differ from the stored Latin
// values, then types text and reads the search text and the focused row. Because the two spellings
// use different letters, the row reached tells which of them was searched.
class GridImageComboColumnSearch : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    TcxGridDBColumn* city = Column(u"CITY");
    city->SetPropertiesClass(TcxImageComboBoxProperties::StaticClass());
    // The cast holds only once the properties class has been set on the line above.
    properties_ = static_cast<TcxImageComboBoxProperties*>(city->Properties());
    properties_->Items()->Add(u"Осло", Variant(String(u"Oslo")), -1);
    properties_->Items()->Add(u"Тверь", Variant(String(u"Tver")), -1);
    properties_->Items()->Add(u"Омск", Variant(String(u"Omsk")), -1);
    view_->OptionsBehavior()->SetIncSearch(true);
    view_->OptionsBehavior()->SetIncSearchItem(city);
    form_->Show();
    Pump();
    view_->Site()->SetFocus();
    // Starting on the first row makes a successful search visible as a move to another row.
    view_->DataController()->ChangeFocusedRowIndex(0);
    view_->Controller()->SetFocusedItem(city);
    Pump();
  }
  std::string Searched() { return StringToUtf8(view_->Controller()->IncSearchingText()); }
  std::string FocusedSurname() { return FocusedText(u"SURNAME"); }

  TcxImageComboBoxProperties* properties_ = nullptr;
};

TEST_F(GridImageComboColumnSearch, TypedTextFindsTheDescriptionShown) {
  ASSERT_EQ(FocusedSurname(), "Orlova");
  // Only one description starts with these letters; the other two begin with "О".
  SimulateText(u"Тв");
  Pump();
  EXPECT_EQ(Searched(), "Тв");
  EXPECT_EQ(FocusedSurname(), "Belov") << "Тверь";
  // Ends the first search, so that the next letters start a new one instead of extending "Тв".
  Key(VK_ESCAPE);
  // Latin "Om" begins the stored "Omsk" but no description, so the focus must stay where it was.
  SimulateText(u"Om");
  Pump();
  EXPECT_EQ(FocusedSurname(), "Belov") << "the stored value is not what the cell shows";
  EXPECT_FALSE(view_->Controller()->IsEditing());
}

TEST_F(GridImageComboColumnSearch, AColumnShowingOnlyImagesGivesNoSearch) {
  properties_->SetShowDescriptions(false);
  Pump();
  // With descriptions shown this letter would match "Тверь" and move the focus to Belov.
  SimulateText(u"Т");
  Pump();
  EXPECT_EQ(Searched(), "");
  EXPECT_EQ(FocusedSurname(), "Orlova");
}

}  // namespace cx_grid_image_combo_column_search_test
