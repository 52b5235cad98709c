// The filter control's rows written into criteria: what each operator stores as value and display
// text, and criteria equal or unequal to Null read back as the blank operators.
#include <gtest/gtest.h>

#include "cx/data/cxVariants.h"
#include "cx/grid/cxFilterControlRows.h"
#include "cx/grid/tests/cxFilterControlTestUtil.h"

namespace {

// Checks how condition rows become filter criteria and how criteria become rows, mostly on a bare
// row list linked to the view, without a control. Tests add rows with CriteriaTextsCondition, call
// BuildCriteria and look at the result through CriteriaTextsStored; the opposite way fills the
// criteria directly and calls BuildRows. Neither side is read before its build call. The last test
// uses a shown control instead, because it asks for the control's own filter texts.
class CxFilterControlCriteriaTextsTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    rows_.SetLink(view_);
  }
  // Rows take an item by index while tests name a field, so the name is looked up. An unknown
  // field fails the test without stopping it, as a function returning a value cannot use a fatal
  // assertion, and index 0 lets the caller go on.
  int CriteriaTextsItem(const char16_t* AFieldName) {
    for (int i = 0; i < view_->GetCount(); ++i)
      if (view_->GetFieldName(i) == AFieldName) return i;
    ADD_FAILURE() << "no filterable item for the field";
    return 0;
  }
  // The order matters: choosing the item resets the operator, so SetItem after SetOperator would
  // lose AOperator. The values come last and replace the entries the new row has.
  TcxConditionViewInfo* CriteriaTextsCondition(const char16_t* AFieldName, int AOperator,
                                               std::vector<TcxValueInfo> AValues) {
    TcxConditionViewInfo* condition = rows_.AddCondition(rows_.Root());
    condition->SetItem(CriteriaTextsItem(AFieldName));
    condition->SetOperator(AOperator);
    condition->Values() = std::move(AValues);
    return condition;
  }
  // AIndex counts the root's direct items. Conditions are added to the root, so it equals the
  // order in which they were added. The result is null if that item is a group.
  TcxFilterCriteriaItem* CriteriaTextsStored(int AIndex) {
    return dynamic_cast<TcxFilterCriteriaItem*>(rows_.Criteria()->Root()->Items(AIndex));
  }

  // Holds both the rows and the criteria: BuildCriteria goes from rows to criteria, BuildRows from
  // criteria to rows.
  TcxFilterControlRowList rows_;
};

TEST_F(CxFilterControlCriteriaTextsTest, EachOperatorStoresItsKindValueAndDisplayText) {
  // The operator of a row (op) and the operator stored (kind) are different sets: fcopBlanks is
  // stored as foEqual with Null, just as fcopEqual with an empty value entry is. An empty string
  // under fcopLess also displays as "blank", yet its value is not Null, hence the separate
  // nullValue.
  struct Case {
    const char16_t* field;
    int op;
    std::vector<TcxValueInfo> values;
    TcxFilterOperatorKind kind;
    bool nullValue;
    String display;
  } cases[] = {
      {u"SURNAME", fcopEqual, {TcxValueInfo()}, foEqual, true, u"blank"},
      {u"SURNAME", fcopEqual, {TcxValueInfo(Variant(String(u"Kim")), u"Kim")}, foEqual, false, u"Kim"},
      {u"SURNAME", fcopNotEqual, {TcxValueInfo()}, foNotEqual, true, u"blank"},
      {u"SURNAME", fcopBlanks, {TcxValueInfo()}, foEqual, true, u"blank"},
      {u"SURNAME", fcopNonBlanks, {TcxValueInfo()}, foNotEqual, true, u"blank"},
      {u"SURNAME", fcopLess, {TcxValueInfo(Variant(String()), u"")}, foLess, false, u"blank"},
      {u"SURNAME", fcopLike, {TcxValueInfo(Variant(String(u"K%")), u"K%")}, foLike, false, u"K%"},
      {u"SURNAME", fcopGreater, {TcxValueInfo(Variant(String(u"M")), u"M")}, foGreater, false, u"M"},
  };
  // The cases share one root and one build, so case i is found as item i.
  for (Case& c : cases) CriteriaTextsCondition(c.field, c.op, c.values);
  ASSERT_TRUE(rows_.BuildCriteria());
  // A condition left out of the criteria would shift the later items against their cases, so the
  // count is checked first.
  ASSERT_EQ(rows_.Criteria()->Root()->Count(), static_cast<int>(std::size(cases)));
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    SCOPED_TRACE(i);
    TcxFilterCriteriaItem* item = CriteriaTextsStored(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->OperatorKind(), cases[i].kind);
    EXPECT_EQ(VarIsNull(item->Value()), cases[i].nullValue);
    EXPECT_EQ(StringToUtf8(item->DisplayValue()), StringToUtf8(cases[i].display));
  }
}

TEST_F(CxFilterControlCriteriaTextsTest, BetweenStoresTheSmallerValueFirstAndInListKeepsTheRowOrder) {
  // Given larger first: 5 and 2 must be stored as 2 and 5, in the value and in the display text
  // alike.
  CriteriaTextsCondition(u"ID", fcopBetween, {TcxValueInfo(Variant(5), u"5"), TcxValueInfo(Variant(2), u"2")});
  // The order 3, 1, 2 is neither rising nor falling, so sorting in either direction would show.
  CriteriaTextsCondition(u"ID", fcopNotInList,
                         {TcxValueInfo(Variant(3), u"3"), TcxValueInfo(Variant(1), u"1"), TcxValueInfo(Variant(2), u"2")});
  ASSERT_TRUE(rows_.BuildCriteria());

  TcxFilterCriteriaItem* between = CriteriaTextsStored(0);
  EXPECT_EQ(between->OperatorKind(), foBetween);
  EXPECT_EQ(VarArrayGet(between->Value(), {0}), Variant(2));
  EXPECT_EQ(VarArrayGet(between->Value(), {1}), Variant(5));
  const std::string betweenText = StringToUtf8(between->DisplayValue());
  // Compares the places of the digits, which leaves the wording between them open.
  EXPECT_LT(betweenText.find('2'), betweenText.find('5')) << betweenText;

  TcxFilterCriteriaItem* list = CriteriaTextsStored(1);
  EXPECT_EQ(list->OperatorKind(), foNotInList);
  // The high bound is the last index, so 2 means three values.
  ASSERT_EQ(VarArrayHighBound(list->Value(), 1), 2);
  EXPECT_EQ(VarArrayGet(list->Value(), {0}), Variant(3));
  EXPECT_EQ(VarArrayGet(list->Value(), {1}), Variant(1));
  EXPECT_EQ(VarArrayGet(list->Value(), {2}), Variant(2));
  const std::string listText = StringToUtf8(list->DisplayValue());
  EXPECT_LT(listText.find('3'), listText.find('1')) << listText;
}

TEST_F(CxFilterControlCriteriaTextsTest, ConditionsOnNullLoadAsTheBlankOperatorsAndGoBackUnchanged) {
  TcxFilterCriteriaItemList* root = rows_.Criteria()->Root();
  // Criteria refer to the column object, while a row's SetItem takes the index; GetItemLink leads
  // from one to the other.
  TObject* surname = view_->GetItemLink(CriteriaTextsItem(u"SURNAME"));
  root->AddItem(surname, foEqual, Null(), u"");
  root->AddItem(surname, foNotEqual, Null(), u"");
  rows_.BuildRows();
  // The root group is row 0, so two conditions make three rows and start at row 1.
  ASSERT_EQ(rows_.RowCount(), 3);
  auto* isBlank = dynamic_cast<TcxConditionViewInfo*>(rows_.Rows(1));
  auto* notBlank = dynamic_cast<TcxConditionViewInfo*>(rows_.Rows(2));
  ASSERT_TRUE(isBlank && notBlank);
  EXPECT_EQ(isBlank->Operator(), fcopBlanks);
  EXPECT_EQ(StringToUtf8(isBlank->OperatorText()), "is blank");
  EXPECT_EQ(notBlank->Operator(), fcopNonBlanks);
  EXPECT_EQ(StringToUtf8(notBlank->OperatorText()), "is not blank");
  // Every row keeps one value entry, though these operators show none.
  EXPECT_EQ(isBlank->Values().size(), 1u);

  // Kind and value come back as they went in, but the display text, given as empty, is now
  // "blank".
  ASSERT_TRUE(rows_.BuildCriteria());
  EXPECT_EQ(CriteriaTextsStored(0)->OperatorKind(), foEqual);
  EXPECT_TRUE(VarIsNull(CriteriaTextsStored(0)->Value()));
  EXPECT_EQ(StringToUtf8(CriteriaTextsStored(1)->DisplayValue()), "blank");
}

// One condition is moved from a text field to the ID field, so the test also shows that the
// supported operators follow the item now chosen.
TEST_F(CxFilterControlCriteriaTextsTest, OnlyATextItemOffersLikeAndNotLike) {
  TcxConditionViewInfo* condition = rows_.AddCondition(rows_.Root());
  condition->SetItem(CriteriaTextsItem(u"SURNAME"));
  EXPECT_TRUE(condition->SupportedOperators()[fcopLike]);
  EXPECT_TRUE(condition->SupportedOperators()[fcopNotLike]);
  condition->SetItem(CriteriaTextsItem(u"ID"));
  EXPECT_FALSE(condition->SupportedOperators()[fcopLike]);
  EXPECT_FALSE(condition->SupportedOperators()[fcopNotLike]);
  EXPECT_TRUE(condition->SupportedOperators()[fcopEqual]);
  EXPECT_FALSE(condition->SupportedOperators()[fcopNone]);
  // Choosing the item resets the operator to its lowest supported one.
  EXPECT_EQ(condition->Operator(), fcopEqual);
}

class CxFilterControlCriteriaTextsShownTest : public CxShownFilterControlTest {};

TEST_F(CxFilterControlCriteriaTextsShownTest, TheFilterTextsAreEmptyWithoutConditionsAndNameTheValueWithOne) {
  control_->SetLinkComponent(view_);
  // The control is linked but has just its root row, and a group without conditions gives no text.
  EXPECT_EQ(StringToUtf8(control_->GetFilterText()), "");
  EXPECT_EQ(StringToUtf8(control_->GetFilterCaption()), "");
  control_->AddCondition(control_->Root());
  auto* condition = dynamic_cast<TcxConditionViewInfo*>(control_->Rows(1));
  ASSERT_NE(condition, nullptr);
  // The item is left as AddCondition set it; the caption check below reads its name from the row.
  condition->SetOperator(fcopLike);
  condition->Values() = {TcxValueInfo(Variant(String(u"Zo%")), u"Zo%")};
  // ApplyFilter is not called: the texts come from the control's rows, not from the filter of the
  // view.
  const std::string text = StringToUtf8(control_->GetFilterText());
  const std::string caption = StringToUtf8(control_->GetFilterCaption());
  EXPECT_NE(text.find("Zo%"), std::string::npos) << text;
  EXPECT_NE(caption.find("Zo%"), std::string::npos) << caption;
  EXPECT_NE(caption.find(StringToUtf8(condition->ItemText())), std::string::npos) << caption;
}

}  // namespace
