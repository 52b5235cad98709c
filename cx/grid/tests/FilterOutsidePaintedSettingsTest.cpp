// Settings of a shown filter control that draw: changed after the form is shown (and while a value
// editor is open), they change the pixels on screen. Level lines, the empty-value text, the part
// fonts, the control's colour and its enabled state.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxFilterControlOutsideFixture.h"
#include "platform/forms/Colors.h"

class FilterOutsidePaintedSettingsTest : public FilterControlOutsideTest {
 protected:
  // Root AND: Name equals "Ann" (row 1); a group OR (row 2) of Age equals 3 (row 3) and Rate
  // equals 2 (row 4).
  void SetUp() override {
    FilterControlOutsideTest::SetUp();
    filter_->Font()->SetName(kFixedTestFontName);
    filter_->Font()->SetHeight(-16);
    TcxFilterCriteriaItemList* root = ViewFilter()->Root();
    root->AddItem(name_, foEqual, Variant(String(u"Ann")), u"Ann");
    TcxFilterCriteriaItemList* group = root->AddItemList(fgkOr);
    group->AddItem(age_, foEqual, Variant(3), u"3");
    group->AddItem(rate_, foEqual, Variant(2.0), u"2");
    Link();
    Show();
    ASSERT_EQ(filter_->RowCount(), 5);
  }

  int CountColor(const RECT& R, TColor AColor) {
    const TColor wanted = static_cast<TColor>(ColorToRGB(AColor));
    int n = 0;
    for (TColor c : ScreenPixels(filter_, R))
      if (c == wanted) ++n;
    return n;
  }
  // The column where a row's level line runs down from its parent's button.
  int LevelLineX(int ARow) const {
    TcxCustomRowViewInfo* row = filter_->Rows(ARow);
    return row->Parent()->ButtonRect.left + (row->ButtonRect.right - row->ButtonRect.left) / 2;
  }
  RECT UpperHalf(int ARow) const {
    const RECT& r = filter_->Rows(ARow)->RowRect;
    const int x = LevelLineX(ARow);
    return RECT{x, r.top, x + 1, r.top + (r.bottom - r.top) / 2};
  }
  RECT LowerHalf(int ARow) const {
    const RECT& r = filter_->Rows(ARow)->RowRect;
    const int x = LevelLineX(ARow);
    return RECT{x, r.top + (r.bottom - r.top) / 2 + 1, x + 1, r.bottom};
  }
};

TEST_F(FilterOutsidePaintedSettingsTest, LevelLinesRunToTheMiddleOfALastChildAndGoWhenTurnedOff) {
  // Row 3 has a sibling below it, row 4 is its group's last child.
  EXPECT_GT(CountColor(UpperHalf(3), cl3DDkShadow), 0);
  EXPECT_GT(CountColor(LowerHalf(3), cl3DDkShadow), 0);
  EXPECT_GT(CountColor(UpperHalf(4), cl3DDkShadow), 0);
  EXPECT_EQ(CountColor(LowerHalf(4), cl3DDkShadow), 0);
  // The group (row 2) is its root's last child: no line continues beside its children.
  const RECT& r4 = filter_->Rows(4)->RowRect;
  const int rootLineX = filter_->Root()->ButtonRect.left + (filter_->Rows(2)->ButtonRect.right -
                                                             filter_->Rows(2)->ButtonRect.left) / 2;
  EXPECT_EQ(CountColor(RECT{rootLineX, r4.top, rootLineX + 1, r4.bottom}, cl3DDkShadow), 0);

  filter_->SetShowLevelLines(false);
  Pump();
  EXPECT_EQ(CountColor(UpperHalf(3), cl3DDkShadow), 0);
  EXPECT_EQ(CountColor(LowerHalf(3), cl3DDkShadow), 0);
  EXPECT_EQ(CountColor(UpperHalf(4), cl3DDkShadow), 0);
  filter_->SetShowLevelLines(true);
  Pump();
  EXPECT_GT(CountColor(LowerHalf(3), cl3DDkShadow), 0);
}

TEST_F(FilterOutsidePaintedSettingsTest, AnEmptyValueShowsTheNullStringSetWhileShown) {
  filter_->SetFocus();
  Pump();
  Key(VK_INSERT);  // a new condition at the root's end: Name equals an empty value
  Key(VK_UP);      // away from it, so the value is drawn inactive
  auto* added = Condition(5);
  ASSERT_NE(added, nullptr);
  ASSERT_TRUE(VarIsNull(added->Values()[0].Value));
  const RECT before = added->Values()[0].Rect;
  const int inkBefore = CountColor(before, clBlue);
  EXPECT_GT(inkBefore, 0);
  filter_->SetNullString(u"<nothing at all here>");
  Pump();
  const RECT after = added->Values()[0].Rect;
  EXPECT_GT(after.right - after.left, before.right - before.left);
  EXPECT_GT(CountColor(after, clBlue), inkBefore);
}

TEST_F(FilterOutsidePaintedSettingsTest, PartFontColoursSetWhileShownRepaintTheirTexts) {
  const RECT item = Condition(1)->ItemRect;
  const RECT value = Condition(1)->Values()[0].Rect;
  const RECT boolOp = Group(2)->BoolOperatorRect;
  ASSERT_GT(CountColor(item, clGreen), 0);
  ASSERT_GT(CountColor(value, clBlue), 0);
  ASSERT_GT(CountColor(boolOp, clRed), 0);
  filter_->FontItem()->SetColor(clMaroon);
  filter_->FontValue()->SetColor(clFuchsia);
  filter_->FontBoolOperator()->SetColor(clTeal);
  Pump();
  EXPECT_EQ(CountColor(item, clGreen), 0);
  EXPECT_GT(CountColor(item, clMaroon), 0);
  EXPECT_EQ(CountColor(value, clBlue), 0);
  EXPECT_GT(CountColor(Condition(1)->Values()[0].Rect, clFuchsia), 0);
  EXPECT_EQ(CountColor(boolOp, clRed), 0);
  EXPECT_GT(CountColor(boolOp, clTeal), 0);
}

TEST_F(FilterOutsidePaintedSettingsTest, TheValueFontColourReachesAnOpenValueEditor) {
  filter_->SetFocus();
  Pump();
  Key(VK_DOWN);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  SimulateText(u"WWW");
  Pump();
  ASSERT_NE(filter_->ValueEditor(), nullptr);
  RECT editor = filter_->ValueEditor()->BoundsRect();
  ASSERT_GT(CountColor(editor, clBlue), 0);
  filter_->FontValue()->SetColor(clFuchsia);
  Pump();
  ASSERT_NE(filter_->ValueEditor(), nullptr);
  editor = filter_->ValueEditor()->BoundsRect();
  EXPECT_EQ(CountColor(editor, clBlue), 0);
  EXPECT_GT(CountColor(editor, clFuchsia), 0);
  Key(VK_RETURN);
  EXPECT_EQ(VarToStr(Condition(1)->Values()[0].Value), u"WWW");
  EXPECT_GT(CountColor(Condition(1)->Values()[0].Rect, clFuchsia), 0);
}

TEST_F(FilterOutsidePaintedSettingsTest, ATallerItemFontSetWhileShownMakesEveryRowTaller) {
  const int before = filter_->ViewInfo()->RowHeight();
  filter_->FontItem()->SetHeight(-30);
  Pump();
  const int after = filter_->ViewInfo()->RowHeight();
  EXPECT_GE(after, 30 * 3 / 2);
  EXPECT_GT(after, before);
  EXPECT_EQ(filter_->Rows(3)->RowRect.top, 3 * after);
  // The item text is drawn at its new place.
  EXPECT_GT(CountColor(Condition(3)->ItemRect, clGreen), 0);
}

TEST_F(FilterOutsidePaintedSettingsTest, DisabledWhileShownTheTextsAreEmbossedAndComeBackWhenEnabled) {
  const RECT item = Condition(1)->ItemRect;
  const RECT op = Condition(1)->OperatorRect;
  filter_->SetEnabled(false);
  Pump();
  EXPECT_FALSE(filter_->ViewInfo()->Enabled());
  EXPECT_EQ(CountColor(item, clGreen), 0);
  EXPECT_EQ(CountColor(op, clNavy), 0);
  EXPECT_GT(CountColor(item, clBtnShadow), 0);
  EXPECT_GT(CountColor(op, clBtnShadow), 0);
  EXPECT_EQ(filter_->ViewInfo()->AddConditionButtonState(), cxbsDisabled);
  EXPECT_EQ(filter_->Rows(1)->ButtonState, cxbsDisabled);
  filter_->SetEnabled(true);
  Pump();
  EXPECT_GT(CountColor(item, clGreen), 0);
  EXPECT_NE(filter_->Rows(1)->ButtonState, cxbsDisabled);
}

TEST_F(FilterOutsidePaintedSettingsTest, TheControlColourSetWhileShownFillsItsBackground) {
  const RECT client = filter_->ClientRect();
  const RECT blank{client.right - 30, client.bottom - 30, client.right - 10, client.bottom - 10};
  ASSERT_GT(CountColor(blank, clWindow), 0);
  filter_->SetColor(clYellow);
  Pump();
  EXPECT_EQ(CountColor(blank, clYellow), 20 * 20);
  // Between two parts of a row too.
  const RECT gap{Condition(1)->ItemRect.right + 2, Condition(1)->ItemRect.top, Condition(1)->OperatorRect.left - 2,
                 Condition(1)->ItemRect.bottom};
  EXPECT_EQ(CountColor(gap, clYellow), (gap.right - gap.left) * (gap.bottom - gap.top));
}
