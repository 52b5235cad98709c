// The operator chooser of a condition, driven by keys on the shown control: a choice cut short keeps
// the operator, a chosen list operator keeps its values through Ctrl+Delete and a switch to "between",
// and the applied result reaches the linked view and comes back as the same rows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cx/data/cxVariants.h"
#include "cx/grid/tests/cxFilterControlTestUtil.h"

namespace cx_filter_operator_chooser_test {

class CxFilterControlOperatorChooserTest : public CxFilterControlOnOneConditionTest {
 protected:
  TcxConditionViewInfo* Condition() { return dynamic_cast<TcxConditionViewInfo*>(control_->Rows(1)); }
  // From the root's boolean operator to the condition's operator, then Enter drops the chooser.
  void OpenOperatorChooser() {
    Key(VK_DOWN);
    Key(VK_RIGHT);
    ASSERT_EQ(fhtOperator, control_->FocusedPart());
    Key(VK_RETURN);
    ASSERT_EQ(femOperator, control_->EditingMode());
    ASSERT_TRUE(control_->ChoiceBox()->DroppedDown());
  }
  // Moves the chooser's highlight from the current operator to AText and takes it.
  void ChooseOperator(const char16_t* AText) {
    OpenOperatorChooser();
    TStrings* items = control_->ChoiceProperties()->Items();
    const int from = items->IndexOf(Condition()->OperatorText());
    const int to = items->IndexOf(AText);
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    for (int i = from; i < to; ++i) Key(VK_DOWN);
    for (int i = from; i > to; --i) Key(VK_UP);
    Key(VK_RETURN);
    ASSERT_EQ(femNone, control_->EditingMode());
  }
  void TypeValue(const char16_t* AText) {
    SimulateText(AText);
    Pump();
    ASSERT_EQ(femValue, control_->EditingMode());
    Key(VK_RETURN);
    ASSERT_EQ(femNone, control_->EditingMode());
  }
  std::vector<std::string> ValueTexts() {
    std::vector<std::string> texts;
    for (const TcxValueInfo& v : Condition()->Values()) texts.push_back(StringToUtf8(v.ValueText));
    return texts;
  }
};

// A highlight moved in the dropped list and then given up (Esc, a click on the control beside the
// list, the form hidden) takes nothing: the operator stays, the chooser is gone and the keys are the
// control's again.
TEST_F(CxFilterControlOperatorChooserTest, ChoiceCutShortKeepsTheOperator) {
  const struct {
    const char* how;
    std::function<void()> cut;
  } cases[] = {
      {"Esc", [] { Key(VK_ESCAPE); }},
      {"click in the control", [this] { Click(control_, 370, 240); }},
      {"owner hidden", [this] {
         form_->Hide();
         Pump();
         form_->Show();
         Pump();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    control_->SetFocus();
    control_->SetFocusedPart(control_->Root(), fhtBoolOperator);
    Pump();
    OpenOperatorChooser();
    Key(VK_DOWN);
    c.cut();
    EXPECT_FALSE(control_->ChoiceBox()->DroppedDown());
    EXPECT_EQ(fcopEqual, Condition()->Operator());
    EXPECT_EQ(femNone, control_->EditingMode());
    EXPECT_FALSE(control_->ChoiceBox()->Visible());
    EXPECT_EQ((std::vector<std::string>{"Belov"}), ValueTexts());
  }
}

// "in" with two values, the second removed by Ctrl+Delete, then "between": the first value stays
// and a second joins it; applied, the view holds the pair in ascending order and the rows read
// back from the view show it so.
TEST_F(CxFilterControlOperatorChooserTest, ListValuesSurviveRemovalAndSwitchToBetween) {
  ChooseOperator(u"in");
  EXPECT_EQ(fcopInList, Condition()->Operator());
  EXPECT_EQ(fhtValue, control_->FocusedPart());
  EXPECT_EQ((std::vector<std::string>{"Belov"}), ValueTexts());

  TypeValue(u"Kim");
  Key(VK_RIGHT);
  ASSERT_EQ(fhtAddValue, control_->FocusedPart());
  Key(VK_RETURN);
  ASSERT_EQ(fhtValue, control_->FocusedPart());
  ASSERT_EQ(1, control_->FocusedValueIndex());
  TypeValue(u"Zotov");
  EXPECT_EQ((std::vector<std::string>{"Kim", "Zotov"}), ValueTexts());

  Key(VK_DELETE, 2);  // Ctrl
  EXPECT_EQ((std::vector<std::string>{"Kim"}), ValueTexts());
  EXPECT_EQ(2, control_->RowCount());
  EXPECT_EQ(0, control_->FocusedValueIndex());

  control_->SetFocusedPart(control_->Root(), fhtBoolOperator);
  ChooseOperator(u"between");
  ASSERT_EQ(fcopBetween, Condition()->Operator());
  ASSERT_EQ(2u, Condition()->Values().size());
  EXPECT_EQ("Kim", StringToUtf8(Condition()->Values()[0].ValueText));
  EXPECT_TRUE(VarIsNull(Condition()->Values()[1].Value));
  Key(VK_RIGHT);
  ASSERT_EQ(fhtValue, control_->FocusedPart());
  ASSERT_EQ(1, control_->FocusedValueIndex());
  TypeValue(u"Abramov");

  view_->DataController()->Filter()->SetActive(true);
  control_->ApplyFilter();
  Pump();
  TcxFilterCriteriaItemList* root = view_->DataController()->Filter()->Root();
  ASSERT_EQ(1, root->Count());
  auto* item = dynamic_cast<TcxFilterCriteriaItem*>(root->Items(0));
  ASSERT_NE(nullptr, item);
  EXPECT_EQ(foBetween, item->OperatorKind());
  Variant ascending;
  cxVarBetweenArrayCreate(Variant(String(u"Abramov")), Variant(String(u"Kim")), ascending);
  EXPECT_EQ(StringToUtf8(cxFilterBetweenDisplayText(ascending)), StringToUtf8(item->DisplayValue()));
  ASSERT_EQ(2, control_->RowCount());
  EXPECT_EQ(fcopBetween, Condition()->Operator());
  EXPECT_EQ((std::vector<std::string>{"Abramov", "Kim"}), ValueTexts());
  // Abramov, Belov and Kim.
  EXPECT_EQ(3, view_->DataController()->GetFilteredRecordCount());
}

}  // namespace cx_filter_operator_chooser_test
