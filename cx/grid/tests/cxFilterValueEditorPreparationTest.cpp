// How the filter edit helpers prepare a copy of a masked or combo column's properties for typing a
// filter value, and the operator texts outside the vocabulary.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/grid/cxFilterControlUtils.h"

// Each block sets up a column's properties, finds the helper by their class and lets it prepare a
// second object, the first argument, from them. The checks read only that prepared object: a
// regular expression mask changes its kind, and the column's read-only state is not carried over.
TEST(CxFilterValueEditorPreparationTest, AMaskedOrComboColumnsCopyIsReadyForTypingAFilterValue) {
  TcxMaskEditProperties mask(nullptr);
  mask.SetMaskKind(emkRegExpr);
  mask.SetEditMask(u"\\d+");
  mask.SetReadOnly(true);
  TcxMaskEditProperties maskCopy(nullptr);
  FilterEditsController()->FindHelper(mask.ClassType())->InitializeProperties(&maskCopy, &mask, false);
  EXPECT_EQ(maskCopy.MaskKind(), emkRegExprEx);
  EXPECT_FALSE(maskCopy.AutoSelect());
  EXPECT_FALSE(maskCopy.ReadOnly());
  EXPECT_TRUE(maskCopy.ValidateOnEnter());
  EXPECT_FALSE(maskCopy.BeepOnError());

  TcxMaskEditProperties plain(nullptr);
  TcxMaskEditProperties plainCopy(nullptr);
  // Switched off beforehand, so that finding it on afterwards shows the helper set it for a column
  // without a mask.
  plainCopy.SetAutoSelect(false);
  FilterEditsController()->FindHelper(plain.ClassType())->InitializeProperties(&plainCopy, &plain, false);
  EXPECT_TRUE(plainCopy.AutoSelect());
  EXPECT_EQ(plainCopy.MaskKind(), emkStandard);

  TcxComboBoxProperties combo(nullptr);
  // Every setting here differs from the value expected below, so a helper that merely copied the
  // column's properties would fail each check, for example with 20 rows instead of 7.
  combo.SetDropDownRows(20);
  combo.SetDropDownListStyle(lsFixedList);
  combo.SetImmediateDropDown(true);
  combo.SetRevertable(true);
  combo.SetPopupAlignment(taRightJustify);
  TcxComboBoxProperties comboCopy(nullptr);
  FilterEditsController()->FindHelper(combo.ClassType())->InitializeProperties(&comboCopy, &combo, true);
  EXPECT_EQ(comboCopy.DropDownRows(), 7);
  EXPECT_EQ(comboCopy.DropDownListStyle(), lsEditList);
  EXPECT_FALSE(comboCopy.ImmediateDropDown());
  EXPECT_FALSE(comboCopy.Revertable());
  EXPECT_EQ(comboCopy.PopupAlignment(), taLeftJustify);
}

TEST(CxFilterValueEditorPreparationTest, OnlyTheTwentySixOperatorsHaveTexts) {
  // 0 and 27 lie just outside the valid codes 1 to 26; they and a negative code give an empty
  // text.
  EXPECT_EQ(StringToUtf8(FilterOperatorText(0)), "");
  EXPECT_EQ(StringToUtf8(FilterOperatorText(27)), "");
  EXPECT_EQ(StringToUtf8(FilterOperatorText(-1)), "");
  EXPECT_EQ(StringToUtf8(FilterOperatorText(fcopNotBetween)), "not between");
  EXPECT_EQ(StringToUtf8(FilterOperatorText(fcopNextYear)), "is next year");
  EXPECT_EQ(StringToUtf8(FilterBoolOperatorText(fgkNotOr)), "NOT OR");
  EXPECT_EQ(StringToUtf8(FilterBoolOperatorText(fgkNotAnd)), "NOT AND");
}
