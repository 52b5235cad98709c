// A column adds, finds and drops its own conditions in the view's filter, naming their values
// through its filter-text handler.
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

// The tests add conditions through a column's DataBinding and then look at the filter from two
// sides: the binding's own answers, and a walk over the criteria tree from its root. The helpers
// keep no state and read the tree anew at each call, so their result is a snapshot that the next
// change to the filter outdates. Conditions are compared by pointer, which tells a kept condition
// from a new one with the same value. The last test switches the filter on and checks the rows
// that remain.
class CxGridColumnFilterConditionsTest : public CxGridDBTableViewTest {
 protected:
  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }
  // The conditions of AColumn anywhere in the filter, in tree order.
  std::vector<TcxFilterCriteriaItem*> ConditionsOf(TcxGridDBColumn* AColumn) {
    std::vector<TcxFilterCriteriaItem*> found;
    CollectConditions(Filter()->Root(), AColumn, found);
    return found;
  }

 private:
  // Walks depth first and appends to one shared vector, so a nested list's conditions land at the
  // place of that list among its siblings. For a root holding oslo, omsk, kim and a group with one
  // CITY condition, the result for CITY has three entries, the grouped one last.
  static void CollectConditions(TcxFilterCriteriaItemList* AList, TcxGridDBColumn* AColumn,
                                std::vector<TcxFilterCriteriaItem*>& AFound) {
    for (int i = 0; i < AList->Count(); ++i) {
      TcxCustomFilterCriteriaItem* item = AList->Items(i);
      // This test decides which of the two downcasts below is valid, so it has to come before
      // either of them.
      if (item->IsItemList())
        CollectConditions(static_cast<TcxFilterCriteriaItemList*>(item), AColumn, AFound);
      else if (static_cast<TcxFilterCriteriaItem*>(item)->ItemLink() == AColumn)
        AFound.push_back(static_cast<TcxFilterCriteriaItem*>(item));
    }
  }
};

// A null first argument puts the condition directly under the root, a list puts it inside that
// list. The last argument decides whether the column's earlier conditions stay (false) or are
// dropped in favour of the new one (true).
TEST_F(CxGridColumnFilterConditionsTest, AddedConditionsTakeTheValuesTextThroughTheHandlerAndReplaceOnlyTheirOwn) {
  TcxGridDBColumn* city = Column(u"CITY");
  TcxGridDBColumn* surname = Column(u"SURNAME");
  std::vector<std::string> handlerSaw;
  city->OnGetFilterDisplayText = [&](TcxCustomGridTableItem* Sender, const Variant& AValue, String& AText) {
    EXPECT_EQ(Sender, city);
    // Records value and incoming text as a pair, which shows that the text is already filled with
    // the value's own when the handler starts.
    handlerSaw.push_back(StringToUtf8(VarToStr(AValue)) + "/" + StringToUtf8(AText));
    if (AText == u"Omsk") AText = u"Omsk city";
  };

  TcxFilterCriteriaItem* oslo = city->DataBinding()->AddToFilter(nullptr, foEqual, Variant(String(u"Oslo")), String(), false);
  ASSERT_NE(oslo, nullptr);
  EXPECT_EQ(oslo->Parent(), Filter()->Root());
  EXPECT_EQ(oslo->ItemLink(), city);
  EXPECT_EQ(oslo->OperatorKind(), foEqual);
  EXPECT_EQ(StringToUtf8(oslo->DisplayValue()), "Oslo");  // an empty text: the value's own
  EXPECT_EQ(city->DataBinding()->FilterCriteriaItem(), oslo);
  EXPECT_TRUE(city->DataBinding()->Filtered());

  TcxFilterCriteriaItem* omsk = city->DataBinding()->AddToFilter(nullptr, foEqual, Variant(String(u"Omsk")), String(), false);
  EXPECT_EQ(StringToUtf8(omsk->DisplayValue()), "Omsk city");
  // One entry for each add: reading the display value, the first condition or the filtered state
  // has not run the handler again.
  EXPECT_EQ(handlerSaw, (std::vector<std::string>{"Oslo/Oslo", "Omsk/Omsk"}));
  EXPECT_EQ(ConditionsOf(city).size(), 2u);
  EXPECT_EQ(city->DataBinding()->FilterCriteriaItem(), oslo);  // the first one

  // A condition of another column and one inside a group stay when the city's are replaced.
  TcxFilterCriteriaItem* kim = surname->DataBinding()->AddToFilter(nullptr, foEqual, Variant(String(u"Kim")), u"Kim", false);
  TcxFilterCriteriaItemList* group = Filter()->Root()->AddItemList(fgkOr);
  // Given a parent list and a text of its own; the different operator does not matter to the walk,
  // which matches on the column alone.
  TcxFilterCriteriaItem* grouped = city->DataBinding()->AddToFilter(group, foNotEqual, Variant(String(u"Tver")), u"T", false);
  EXPECT_EQ(grouped->Parent(), group);
  EXPECT_EQ(ConditionsOf(city).size(), 3u);

  // Before this call CITY has oslo, omsk and the grouped condition; afterwards the walk finds tver
  // alone, so the replacement reaches into groups too. Only kim, linked to SURNAME, is left beside
  // it. The older CITY pointers are not used from here on.
  TcxFilterCriteriaItem* tver = city->DataBinding()->AddToFilter(nullptr, foEqual, Variant(String(u"Tver")), u"Tver!", true);
  EXPECT_EQ(ConditionsOf(city), (std::vector<TcxFilterCriteriaItem*>{tver}));
  EXPECT_EQ(StringToUtf8(tver->DisplayValue()), "Tver!");  // a given text is kept
  EXPECT_EQ(ConditionsOf(surname), (std::vector<TcxFilterCriteriaItem*>{kim}));
}

TEST_F(CxGridColumnFilterConditionsTest, ANullValueIsShownEmptyAndFilteredOnlyEverDropsConditions) {
  TcxGridDBColumn* city = Column(u"CITY");
  TcxGridDBColumn* surname = Column(u"SURNAME");
  std::vector<std::string> handlerSaw;
  city->OnGetFilterDisplayText = [&](TcxCustomGridTableItem*, const Variant&, String& AText) {
    handlerSaw.push_back(StringToUtf8(AText));
  };
  // Null's own text is empty; the condition then names a blank value by the filter's word.
  TcxFilterCriteriaItem* blank = city->DataBinding()->AddToFilter(nullptr, foEqual, Null(), String(), false);
  // Stops the test before the pointer is read below.
  ASSERT_NE(blank, nullptr);
  EXPECT_TRUE(VarIsNull(blank->Value()));
  // The handler ran once, saw an empty text and left it so; "blank" is therefore not the handler's
  // work.
  EXPECT_EQ(handlerSaw, std::vector<std::string>{""});
  EXPECT_EQ(StringToUtf8(blank->DisplayValue()), "blank");

  city->DataBinding()->AddToFilter(nullptr, foEqual, Variant(String(u"Oslo")), String(), false);
  surname->DataBinding()->AddToFilter(nullptr, foLike, Variant(String(u"K%")), String(), false);

  // True adds nothing to an unfiltered column nor to a filtered one.
  Column(u"ID")->DataBinding()->SetFiltered(true);
  EXPECT_FALSE(Column(u"ID")->DataBinding()->Filtered());
  city->DataBinding()->SetFiltered(true);
  EXPECT_EQ(ConditionsOf(city).size(), 2u);
  // The three are the null condition and Oslo for CITY, and the pattern for SURNAME; neither call
  // with true has added a fourth.
  EXPECT_EQ(Filter()->Root()->Count(), 3);

  // False removes both CITY conditions at once, not just the first one that FilterCriteriaItem
  // would return.
  city->DataBinding()->SetFiltered(false);
  EXPECT_FALSE(city->DataBinding()->Filtered());
  EXPECT_EQ(city->DataBinding()->FilterCriteriaItem(), nullptr);
  EXPECT_TRUE(ConditionsOf(city).empty());
  EXPECT_EQ(ConditionsOf(surname).size(), 1u);
}

TEST_F(CxGridColumnFilterConditionsTest, AConditionAddedByTheColumnFiltersTheRowsOnceActive) {
  Column(u"CITY")->DataBinding()->AddToFilter(nullptr, foEqual, Variant(String(u"Oslo")), String(), true);
  // The condition is added first and the filter switched on after it; the rows are read only then.
  Filter()->SetActive(true);
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Orlova", "Abramov", "Kim"}));
  // The filter is not switched off here: dropping its only condition is enough to bring all five
  // rows back.
  Column(u"CITY")->DataBinding()->SetFiltered(false);
  EXPECT_EQ(RowTexts(u"SURNAME").size(), 5u);
}

}  // namespace
