// Keys walking the parts of a filter control's rows with nested groups, between and in-list values,
// sent through the input queue: Tab and Shift+Tab wrap from row to row, the arrows stay in a row,
// Up and Down move by rows, the add-condition line sits after the last row, and Insert adds to the
// focused row's own group.
#include <gtest/gtest.h>

#include "cx/data/cxVariants.h"
#include "cx/grid/tests/cxFilterControlFixture.h"

namespace {

constexpr UINT kFilterShift = 1;

struct FilterFocusStep {
  UINT Key;
  UINT Modifiers;
  int Row;  // -1: the add-condition line
  TcxFilterControlHitTest Part;
  int Value;  // -1: not looked at
};

}  // namespace

class FilterKeyWalkTest : public FilterControlTest {
 protected:
  // Root AND: Name equals "Ann"; a group OR of Age between 1 and 5 and Name in ("a", "b").
  void SetUp() override {
    FilterControlTest::SetUp();
    TcxFilterCriteriaItemList* root = ViewFilter()->Root();
    root->AddItem(name_, foEqual, Variant(String(u"Ann")), u"Ann");
    TcxFilterCriteriaItemList* group = root->AddItemList(fgkOr);
    Variant between;
    cxVarBetweenArrayCreate(Variant(1), Variant(5), between);
    group->AddItem(age_, foBetween, between, u"1 and 5");
    Variant list;
    cxVarListArrayCreate(Variant(String(u"a")), list);
    cxVarListArrayAddValue(list, Variant(String(u"b")));
    group->AddItem(name_, foInList, list, u"(a, b)");
    Link();
    filter_->SetWantTabs(true);
    Show();
    filter_->SetFocus();
    Pump();
    ASSERT_EQ(filter_->RowCount(), 5);
  }

  void Walk(const std::vector<FilterFocusStep>& ASteps) {
    int n = 0;
    for (const FilterFocusStep& s : ASteps) {
      Key(s.Key, s.Modifiers);
      SCOPED_TRACE(testing::Message() << "step " << n++);
      if (s.Part == fhtAddCondition) {
        EXPECT_EQ(filter_->FocusedPart(), fhtAddCondition);
        continue;
      }
      EXPECT_EQ(filter_->FocusedRow(), filter_->Rows(s.Row));
      EXPECT_EQ(filter_->FocusedPart(), s.Part);
      if (s.Value >= 0) {
        EXPECT_EQ(filter_->FocusedValueIndex(), s.Value);
      }
    }
  }
};

TEST_F(FilterKeyWalkTest, TabVisitsEveryPartRowAfterRowAndStopsOnTheAddConditionLine) {
  ASSERT_EQ(filter_->FocusedRow(), filter_->Root());
  ASSERT_EQ(filter_->FocusedPart(), fhtBoolOperator);
  Walk({
      {VK_TAB, 0, 1, fhtRowButton, -1},    {VK_TAB, 0, 1, fhtItem, -1},        {VK_TAB, 0, 1, fhtOperator, -1},
      {VK_TAB, 0, 1, fhtValue, 0},         {VK_TAB, 0, 2, fhtRowButton, -1},   {VK_TAB, 0, 2, fhtBoolOperator, -1},
      {VK_TAB, 0, 3, fhtRowButton, -1},    {VK_TAB, 0, 3, fhtItem, -1},        {VK_TAB, 0, 3, fhtOperator, -1},
      {VK_TAB, 0, 3, fhtValue, 0},         {VK_TAB, 0, 3, fhtValue, 1},        {VK_TAB, 0, 4, fhtRowButton, -1},
      {VK_TAB, 0, 4, fhtItem, -1},         {VK_TAB, 0, 4, fhtOperator, -1},    {VK_TAB, 0, 4, fhtValue, 0},
      {VK_TAB, 0, 4, fhtValue, 1},         {VK_TAB, 0, 4, fhtAddValue, -1},    {VK_TAB, 0, -1, fhtAddCondition, -1},
      {VK_TAB, 0, -1, fhtAddCondition, -1},
      // Back from the line: the last row's last part, the add-value button of its list.
      {VK_TAB, kFilterShift, 4, fhtAddValue, -1},
  });
}

TEST_F(FilterKeyWalkTest, ShiftTabGoesBackToTheLastPartOfThePreviousRowAndStopsAtTheRootButton) {
  // To the between's second value first.
  for (int i = 0; i < 11; ++i) Key(VK_TAB);
  ASSERT_EQ(filter_->FocusedRow(), filter_->Rows(3));
  ASSERT_EQ(filter_->FocusedValueIndex(), 1);
  Walk({
      {VK_TAB, kFilterShift, 3, fhtValue, 0},       {VK_TAB, kFilterShift, 3, fhtOperator, -1},
      {VK_TAB, kFilterShift, 3, fhtItem, -1},       {VK_TAB, kFilterShift, 3, fhtRowButton, -1},
      {VK_TAB, kFilterShift, 2, fhtBoolOperator, -1}, {VK_TAB, kFilterShift, 2, fhtRowButton, -1},
      {VK_TAB, kFilterShift, 1, fhtValue, 0},       {VK_TAB, kFilterShift, 1, fhtOperator, -1},
      {VK_TAB, kFilterShift, 1, fhtItem, -1},       {VK_TAB, kFilterShift, 1, fhtRowButton, -1},
      {VK_TAB, kFilterShift, 0, fhtBoolOperator, -1}, {VK_TAB, kFilterShift, 0, fhtRowButton, -1},
      {VK_TAB, kFilterShift, 0, fhtRowButton, -1},
  });
}

TEST_F(FilterKeyWalkTest, ArrowsStayInTheirRowAndUpDownMoveByRows) {
  Walk({
      {VK_RIGHT, 0, 0, fhtBoolOperator, -1},  // no row wrap
      {VK_LEFT, 0, 0, fhtRowButton, -1},      {VK_LEFT, 0, 0, fhtRowButton, -1},
      {VK_RIGHT, 0, 0, fhtBoolOperator, -1},  {VK_DOWN, 0, 1, fhtItem, -1},
      {VK_RIGHT, 0, 1, fhtOperator, -1},      {VK_RIGHT, 0, 1, fhtValue, 0},
      {VK_RIGHT, 0, 1, fhtValue, 0},          // the last value of a plain operator
      {VK_DOWN, 0, 2, fhtBoolOperator, -1},   {VK_DOWN, 0, 3, fhtItem, -1},
      {VK_LEFT, 0, 3, fhtRowButton, -1},      {VK_LEFT, 0, 3, fhtRowButton, -1},
      {VK_DOWN, 0, 4, fhtItem, -1},           {VK_DOWN, 0, -1, fhtAddCondition, -1},
      {VK_UP, 0, 4, fhtItem, -1},             {VK_DOWN, 0, -1, fhtAddCondition, -1},
      {VK_RIGHT, 0, 4, fhtItem, -1},          {VK_DOWN, 0, -1, fhtAddCondition, -1},
      {VK_LEFT, 0, 4, fhtItem, -1},           {VK_UP, 0, 3, fhtItem, -1},
      {VK_UP, 0, 2, fhtBoolOperator, -1},     {VK_UP, 0, 1, fhtItem, -1},
      {VK_UP, 0, 0, fhtBoolOperator, -1},     {VK_UP, 0, 0, fhtBoolOperator, -1},
  });
}

TEST_F(FilterKeyWalkTest, InsertAddsAConditionToTheFocusedRowsGroupAndFocusesItsItem) {
  for (int i = 0; i < 3; ++i) Key(VK_DOWN);  // the between row inside the OR group
  Key(VK_INSERT);
  ASSERT_EQ(filter_->RowCount(), 6);
  TcxConditionViewInfo* added = Condition(5);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Parent(), Group(2));
  EXPECT_EQ(added->ItemText(), u"Name");
  EXPECT_EQ(added->Operator(), fcopEqual);
  EXPECT_EQ(filter_->FocusedRow(), added);
  EXPECT_EQ(filter_->FocusedPart(), fhtItem);
}
