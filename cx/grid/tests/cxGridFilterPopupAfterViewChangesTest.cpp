// The column filter list dropped down again after the grid's font or the column's data changed since
// it was last shown: the kept pop-up measures and lists anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cx/grid/tests/cxGridHeaderFilterButtonTestUtil.h"

class CxGridFilterPopupAfterViewChangesTest : public CxGridHeaderFilterButtonTest {
 protected:
  // Drops CITY's list down, notes its item height and entries, and closes it with Esc.
  void Look(int& AItemHeight, std::vector<std::string>& AEntries, const char16_t* AFieldName = u"CITY",
            SIZE* ASize = nullptr) {
    const POINT button = ButtonCenter(AFieldName);
    PressFilterButton(AFieldName, {{50, [&] {
                                      TcxCustomInnerListBox* list = Popup()->ListBox();
                                      AItemHeight = list->ItemHeight();
                                      if (ASize) *ASize = SIZE{list->Width(), list->ClientHeight()};
                                      AEntries.clear();
                                      for (int i = 0; i < list->Items()->Count(); ++i)
                                        AEntries.push_back(StringToUtf8(list->Items()->Strings(i)));
                                      SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y));
                                    }},
                                   {80, [] { SimulateKeyPress(VK_ESCAPE); }}});
    ASSERT_FALSE(Popup()->IsPopupShown());
  }
};

// The pop-up object is kept between showings: a font set on the grid after the first must reach the
// list's entries the next time.
TEST_F(CxGridFilterPopupAfterViewChangesTest, TheListMeasuresInTheGridsFontChangedAfterItsFirstShowing) {
  int height = 0;
  std::vector<std::string> entries;
  ASSERT_NO_FATAL_FAILURE(Look(height, entries));
  EXPECT_EQ(height, 16);

  grid_->Font()->SetHeight(-24);
  Pump();
  ASSERT_NO_FATAL_FAILURE(Look(height, entries));
  EXPECT_EQ(height, 24) << "measured in the grid's new font";
}

// Numbers are listed in the order of their values, not of their texts, and a record added since
// the last showing is listed the next time.
TEST_F(CxGridFilterPopupAfterViewChangesTest, NumbersAreListedByValueAndNewRecordsJoinTheList) {
  AddNumberedPeople();
  Pump();
  int height = 0;
  std::vector<std::string> entries;
  ASSERT_NO_FATAL_FAILURE(Look(height, entries, u"ID"));
  ASSERT_EQ(entries.size(), 32u);
  EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 13),
            (std::vector<std::string>{"(All)", "(Custom...)", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));

  people_->AppendRecord({Variant(), Variant(String(u"Late")), Variant(String(u"Kazan"))});
  Pump();
  ASSERT_NO_FATAL_FAILURE(Look(height, entries));
  EXPECT_NE(std::find(entries.begin(), entries.end(), "Kazan"), entries.end());
  ASSERT_NO_FATAL_FAILURE(Look(height, entries, u"ID"));
  ASSERT_EQ(entries.size(), 33u);
  EXPECT_EQ(entries.back(), "31");
}

// A column freed while its list is shown leaves nothing for the list to filter: Enter then only
// closes it, and the view goes on working.
TEST_F(CxGridFilterPopupAfterViewChangesTest, EnterAfterTheColumnWasFreedUnderTheOpenListOnlyCloses) {
  const POINT button = ButtonCenter(u"CITY");
  PressFilterButton(u"CITY", {{50, [&] { SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y)); }},
                              {60, [] { SimulateKeyPress(VK_DOWN); SimulateKeyPress(VK_DOWN); SimulateKeyPress(VK_DOWN); }},
                              {70, [&] { delete Column(u"CITY"); }},
                              {80, [] { SimulateKeyPress(VK_RETURN); }},
                              {120, [] { SimulateKeyPress(VK_ESCAPE); }}});
  EXPECT_FALSE(Popup()->IsPopupShown());
  EXPECT_EQ(view_->DataController()->Filter()->Root()->Count(), 0);
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Orlova", "Belov", "Abramov", "Zotov", "Kim"}));
}

// Sizes set on the view's filtering after the list was first shown reach it the next time.
TEST_F(CxGridFilterPopupAfterViewChangesTest, SizesSetSinceTheFirstShowingShapeTheList) {
  int height = 0;
  std::vector<std::string> entries;
  SIZE size{};
  ASSERT_NO_FATAL_FAILURE(Look(height, entries, u"CITY", &size));
  EXPECT_EQ(size.cy, 5 * height);

  view_->Filtering()->SetMaxDropDownCount(2);
  view_->Filtering()->SetDropDownWidth(250);
  ASSERT_NO_FATAL_FAILURE(Look(height, entries, u"CITY", &size));
  EXPECT_EQ(size.cy, 2 * height);
  EXPECT_EQ(size.cx, 250 + GetSystemMetrics(SM_CXVSCROLL)) << "the width asked for, beside the scroll bar now needed";
}
