// Keys pressed in the filter control through the keyboard: arrows and Tab walk the parts and rows,
// Insert and Ctrl+Delete add and remove, Enter on a part opens what it opens.
#include <string>

#include "cx/data/cxVariants.h"
#include "cx/grid/tests/cxFilterControlFixture.h"

namespace {

// Presses keys in the filter control and checks where the focus stands after them. A test may
// first fill the view's filter, then calls Start to link, show and focus the control, and gives
// Walk a table of steps. Each step goes on from the focus the previous one left, so the order of
// steps matters and one wrong move can fail the later ones too. Where a walk is not enough, tests
// place the focus themselves and check values, rows and the chooser.
struct KeyStep {
  UINT Key;
  // 0 is the plain key, 2 is Ctrl, and 1 makes Tab walk backwards.
  UINT Modifiers;
  int Row;  // index in the flat list
  TcxFilterControlHitTest Part;
  int Value;  // checked for part 5 only
};

}  // namespace

class FilterControlKeysTest : public FilterControlTest {
 protected:
  // Linking comes first, so conditions already in the view's filter are there as rows; the form
  // must be shown before the control can take the focus.
  void Start() {
    Link();
    Show();
    filter_->SetFocus();
    Pump();
  }
  void Walk(const std::vector<KeyStep>& ASteps) {
    int n = 0;
    for (const KeyStep& s : ASteps) {
      SCOPED_TRACE("step " + std::to_string(n++));
      Key(s.Key, s.Modifiers);
      EXPECT_EQ(s.Row, filter_->RowList()->IndexOf(filter_->FocusedRow()));
      EXPECT_EQ(s.Part, filter_->FocusedPart());
      // The value index means something only on a value, so steps on other parts just carry 0.
      if (s.Part == fhtValue) {
        EXPECT_EQ(s.Value, filter_->FocusedValueIndex());
      }
    }
  }
};

TEST_F(FilterControlKeysTest, ArrowsWalkThePartsWithoutWrappingAndUpDownWalkTheRows) {
  Start();
  // Insert makes the condition at row 1. A key listed twice with the same result shows that the
  // focus stops at that end. The add-condition button has no row of its own: on it the focused row
  // stays 1, and Right or Up leads back to that row's item.
  Walk({
      {VK_INSERT, 0, 1, fhtItem, 0},
      {VK_RIGHT, 0, 1, fhtOperator, 0},
      {VK_RIGHT, 0, 1, fhtValue, 0},
      {VK_RIGHT, 0, 1, fhtValue, 0},
      {VK_LEFT, 0, 1, fhtOperator, 0},
      {VK_LEFT, 0, 1, fhtItem, 0},
      {VK_LEFT, 0, 1, fhtRowButton, 0},
      {VK_LEFT, 0, 1, fhtRowButton, 0},
      {VK_UP, 0, 0, fhtBoolOperator, 0},
      {VK_UP, 0, 0, fhtBoolOperator, 0},
      {VK_DOWN, 0, 1, fhtItem, 0},
      {VK_DOWN, 0, 1, fhtAddCondition, 0},
      {VK_RIGHT, 0, 1, fhtItem, 0},
      {VK_DOWN, 0, 1, fhtAddCondition, 0},
      {VK_UP, 0, 1, fhtItem, 0},
  });
}

TEST_F(FilterControlKeysTest, TabWrapsRowsOnlyWhenTheControlWantsIt) {
  // Gives Tab somewhere to go; without a second tab stop, leaving the control could not be seen.
  auto* next = Add<TcxFilterControl>(form_, 8, 280, 100, 20);
  next->SetTabStop(true);
  filter_->SetTabStop(true);
  Start();
  Key(VK_INSERT);
  filter_->SetFocusedPart(filter_->Rows(1), fhtValue, 0);
  Key(VK_TAB);
  EXPECT_TRUE(next->Focused()) << "without WantTabs Tab leaves the control";
  filter_->SetFocus();
  Pump();
  filter_->SetWantTabs(true);
  // Starts from the last part of the last row again, the place from which Tab left the control
  // before.
  filter_->SetFocusedPart(filter_->Rows(1), fhtValue, 0);
  // Tab stops at the add-condition button instead of leaving. Going back passes each part of row 1
  // and then reaches the root's operator, and the last step crosses forward into row 1 again.
  Walk({
      {VK_TAB, 0, 1, fhtAddCondition, 0},
      {VK_TAB, 0, 1, fhtAddCondition, 0},
      {VK_TAB, 1, 1, fhtValue, 0},
      {VK_TAB, 1, 1, fhtOperator, 0},
      {VK_TAB, 1, 1, fhtItem, 0},
      {VK_TAB, 1, 1, fhtRowButton, 0},
      {VK_TAB, 1, 0, fhtBoolOperator, 0},
      {VK_TAB, 0, 1, fhtRowButton, 0},
  });
  EXPECT_TRUE(filter_->Focused());
  Key(VK_TAB, 2);
  EXPECT_TRUE(next->Focused()) << "Ctrl+Tab moves to the next control";
}

TEST_F(FilterControlKeysTest, InListValuesAreAddedAndRemovedOneByOne) {
  // The in-list value is a list variant: created with "a" as its first entry, then extended by
  // "b".
  Variant list;
  cxVarListArrayCreate(Variant(String(u"a")), list);
  cxVarListArrayAddValue(list, Variant(String(u"b")));
  ViewFilter()->AddItem(nullptr, name_, foInList, list, u"(a, b)");
  Start();
  filter_->SetFocusedPart(filter_->Rows(1), fhtOperator, 0);
  // The add-value button comes after the last value. Enter on it appends a third value, and the
  // focus moves to that one, index 2.
  Walk({
      {VK_RIGHT, 0, 1, fhtValue, 0},
      {VK_RIGHT, 0, 1, fhtValue, 1},
      {VK_RIGHT, 0, 1, fhtAddValue, 0},
      {VK_LEFT, 0, 1, fhtValue, 1},
      {VK_RIGHT, 0, 1, fhtAddValue, 0},
      {VK_RETURN, 0, 1, fhtValue, 2},
  });
  EXPECT_EQ(3u, Condition(1)->Values().size());
  filter_->SetFocusedPart(filter_->Rows(1), fhtValue, 1);
  // With the focus on a value, Ctrl+Delete removes only that value: of "a", "b" and the new one,
  // "b" goes. The row stays and the focus steps back to value 0.
  Key(VK_DELETE, 2);
  ASSERT_EQ(2, filter_->RowCount());
  ASSERT_EQ(2u, Condition(1)->Values().size());
  EXPECT_EQ(String(u"a"), VarToStr(Condition(1)->Values()[0].Value));
  EXPECT_EQ(fhtValue, filter_->FocusedPart());
  EXPECT_EQ(0, filter_->FocusedValueIndex());
  // On the item the same key removes the whole condition, which leaves the root as the only row
  // and puts the focus there.
  filter_->SetFocusedPart(filter_->Rows(1), fhtItem, 0);
  Key(VK_DELETE, 2);
  EXPECT_EQ(1, filter_->RowCount());
  EXPECT_EQ(filter_->Root(), filter_->FocusedRow());
}

TEST_F(FilterControlKeysTest, EnterAndSpaceOpenTheFocusedChooserAndEscClosesIt) {
  ViewFilter()->AddItem(nullptr, name_, foEqual, Variant(String(u"x")), u"x");
  Start();
  for (UINT key : {UINT(VK_RETURN), UINT(VK_SPACE)}) {
    SCOPED_TRACE(key);
    filter_->SetFocusedPart(filter_->Rows(1), fhtOperator, 0);
    Key(key);
    EXPECT_EQ(femOperator, filter_->EditingMode());
    EXPECT_TRUE(filter_->ChoiceBox()->DroppedDown());
    Key(VK_ESCAPE);
    EXPECT_EQ(femNone, filter_->EditingMode());
    EXPECT_FALSE(filter_->ChoiceBox()->DroppedDown());
    // Esc must leave the operator as it was; the second key and the steps after the loop also
    // start from "equals".
    EXPECT_EQ(fcopEqual, Condition(1)->Operator());
  }
  filter_->SetFocusedPart(filter_->Rows(1), fhtOperator, 0);
  Key(VK_RETURN);
  // The chooser opens on the current operator, so one Down goes from "equals" to "does not equal",
  // and the next Enter takes it and moves on to the value.
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(fcopNotEqual, Condition(1)->Operator()) << "the next operator is taken by Enter";
  EXPECT_EQ(fhtValue, filter_->FocusedPart());
  // The focus must be back on the control itself, not left in the chooser, or later keys would not
  // reach it.
  EXPECT_TRUE(filter_->Focused());
}
