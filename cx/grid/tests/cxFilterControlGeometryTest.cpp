// Where the filter control puts the parts of its rows, what a point over them hits, the focus
// rectangle, the list operators' brackets and add-value button, and a disabled control's look.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxFilterControlTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"

namespace {

// Checks the layout of a shown control with one condition under the root, by comparing rectangles
// with sums of the row height, text widths and fixed gaps. SetUp links the view and adds the
// condition, then pumps so that the layout is ready before a test reads it. The helpers measure
// text in the control's font and ask the view info what lies at the centre of a rectangle. Later
// tests change the operator, the enabled state or the link, and read the rectangles, button states
// and colours again.
class CxFilterControlGeometryTest : public CxShownFilterControlTest {
 protected:
  void SetUp() override {
    CxShownFilterControlTest::SetUp();
    control_->SetLinkComponent(view_);
    control_->AddCondition(control_->Root());
    Pump();
  }
  TcxFilterControlViewInfo* GeometryInfo() { return control_->ViewInfo(); }
  int GeometryWidthOf(const char16_t* AText) {
    TcxCanvas* canvas = GeometryInfo()->Canvas();
    // The canvas is the view info's own, so its font is set before each measurement instead of
    // relying on what was used last.
    canvas->Font()->Assign(control_->Font());
    return canvas->TextWidth(AText);
  }
  // Looked up afresh on each call; index 0 is the root, and the cast gives null if row 1 is no
  // condition.
  TcxConditionViewInfo* GeometryCondition() { return dynamic_cast<TcxConditionViewInfo*>(control_->Rows(1)); }
  TcxFilterControlHitInfo GeometryHit(const RECT& R) {
    TcxFilterControlHitInfo info;
    GeometryInfo()->GetHitTest({}, Centre(R), info);
    return info;
  }
};

TEST_F(CxFilterControlGeometryTest, RowPartsFollowTheButtonEightPixelsApartAndTheAddButtonFollowsTheLastRow) {
  const int rh = GeometryInfo()->RowHeight();
  const int zero = GeometryWidthOf(u"0");
  TcxGroupViewInfo* root = control_->Root();
  TcxConditionViewInfo* condition = GeometryCondition();
  ASSERT_NE(condition, nullptr);

  // The root: "Filter" at 4 pixels, as many zeros wide as it has characters, 4 pixels shorter than the row.
  EXPECT_EQ(root->ButtonRect.left, root->RowRect.left + 4);
  // The width counts characters and does not measure the word: with a zero 8 pixels wide the
  // button is 48 wide.
  EXPECT_EQ(root->ButtonRect.right - root->ButtonRect.left, 6 * zero);
  EXPECT_EQ(root->ButtonRect.bottom - root->ButtonRect.top, rh - 4);
  // Two pixels stay free above and below: in a row 20 high the button runs from 2 to 18.
  EXPECT_EQ(root->ButtonRect.top, root->RowRect.top + 2);
  EXPECT_EQ(root->BoolOperatorRect.left, root->ButtonRect.right + 8);
  EXPECT_EQ(root->CaptionRect.left, root->BoolOperatorRect.right + 8);

  // The condition one level in: "..." indented by a row height, then item, operator and value.
  EXPECT_EQ(condition->Indent, rh);
  EXPECT_EQ(condition->RowRect.top, root->RowRect.top + rh);
  // With a row height of 20, a zero of 8 and the row at 0, this button runs from 24 to 48 and the
  // item starts at 56.
  EXPECT_EQ(condition->ButtonRect.left, condition->RowRect.left + rh + 4);
  EXPECT_EQ(condition->ButtonRect.right - condition->ButtonRect.left, 3 * zero);
  EXPECT_EQ(condition->ItemRect.left, condition->ButtonRect.right + 8);
  EXPECT_EQ(condition->OperatorRect.left, condition->ItemRect.right + 8);
  ASSERT_FALSE(condition->Values().empty());
  EXPECT_EQ(condition->Values()[0].Rect.left, condition->OperatorRect.right + 8);

  // The add-condition button stands in the next row, at the last row's indent plus 4.
  const RECT add = GeometryInfo()->AddConditionRect();
  EXPECT_EQ(add.left, condition->RowRect.left + rh + 4);
  // The two added zeros are the padding around the caption, measured together with it as one
  // string.
  EXPECT_EQ(add.right - add.left, GeometryWidthOf((GeometryInfo()->AddConditionCaption() + u"00").c_str()));
  EXPECT_EQ(add.top, condition->RowRect.top + rh + 2);
  EXPECT_EQ(add.bottom - add.top, rh - 4);
  // Not an equality, because a condition row may be wider than the add button.
  EXPECT_GE(GeometryInfo()->MaxRowWidth(), add.right);
}

TEST_F(CxFilterControlGeometryTest, EachPartIsHitAtItsCentreAndTheFocusedOneIsFramedOnePixelOut) {
  TcxConditionViewInfo* condition = GeometryCondition();
  // Each case names the part and row expected at the centre of its rectangle. A null row means
  // that the row is not compared, as for the add-condition button.
  struct Case {
    RECT rect;
    TcxFilterControlHitTest part;
    TcxCustomRowViewInfo* row;
  } cases[] = {
      {control_->Root()->ButtonRect, fhtRowButton, control_->Root()},
      {control_->Root()->BoolOperatorRect, fhtBoolOperator, control_->Root()},
      {condition->ButtonRect, fhtRowButton, condition},
      {condition->ItemRect, fhtItem, condition},
      {condition->OperatorRect, fhtOperator, condition},
      {condition->Values()[0].Rect, fhtValue, condition},
      {GeometryInfo()->AddConditionRect(), fhtAddCondition, nullptr},
  };
  for (const Case& c : cases) {
    const TcxFilterControlHitInfo info = GeometryHit(c.rect);
    EXPECT_EQ(info.HitTest, c.part);
    if (c.row) {
      EXPECT_EQ(info.Row, c.row);
    }
    // Only a hit on a value carries an index; the other parts must report -1, not 0, which would
    // mean the first value.
    EXPECT_EQ(info.ValueIndex, c.part == fhtValue ? 0 : -1);
  }
  // The root's caption is no part of its own.
  EXPECT_EQ(GeometryHit(control_->Root()->CaptionRect).HitTest, fhtNone);

  control_->SetFocusedPart(condition, fhtOperator);
  Pump();
  RECT expected = condition->OperatorRect;
  // InflateRect moves every side out by one: {10, 20, 50, 36} becomes {9, 19, 51, 37}.
  InflateRect(&expected, 1, 1);
  EXPECT_EQ(GeometryInfo()->FocusRect(), expected);
  // Buttons show their state instead of a frame.
  control_->SetFocusedPart(condition, fhtRowButton);
  Pump();
  EXPECT_TRUE(IsRectEmpty(&GeometryInfo()->FocusRect()));
  EXPECT_EQ(condition->ButtonState, cxbsDefault);
}

TEST_F(CxFilterControlGeometryTest, AnInListConditionBracketsItsValuesAndEndsWithThePlusButton) {
  TcxConditionViewInfo* condition = GeometryCondition();
  // Operator and values are set straight on the row here, without the chooser or a value editor.
  condition->SetOperator(fcopInList);
  condition->Values() = {TcxValueInfo(Variant(String(u"Kim")), u"Kim"), TcxValueInfo(Variant(String(u"Zotov")), u"Zotov"),
                         TcxValueInfo(Variant(String(u"Belov")), u"Belov")};
  // The part rectangles depend on the operator and the values, so the layout must be done again
  // before they are read.
  control_->LayoutChanged();
  control_->Invalidate();
  Pump();
  const std::vector<TcxValueInfo>& values = condition->Values();
  // "(" comes before the first value; the add-value button after ")0".
  EXPECT_GT(values[0].Rect.left, condition->OperatorRect.right + 8);
  EXPECT_LT(values[0].Rect.right, values[1].Rect.left);
  EXPECT_LT(values[1].Rect.right, values[2].Rect.left);
  const RECT plus = condition->AddValueRect;
  // The text ")0" stands for the closing bracket and a gap of one zero. If they measure 5 and 8,
  // the button starts 13 pixels after the last value and is 24 wide.
  EXPECT_EQ(plus.left, values[2].Rect.right + GeometryWidthOf(u")0"));
  EXPECT_EQ(plus.right - plus.left, GeometryWidthOf(u"000"));
  const TcxFilterControlHitInfo info = GeometryHit(plus);
  EXPECT_EQ(info.HitTest, fhtAddValue);
  // The index counts from 0, so the third value reports 2.
  EXPECT_EQ(GeometryHit(values[2].Rect).ValueIndex, 2);
  // The value words are drawn in the value colour.
  EXPECT_TRUE(RectHasColor(values[1].Rect, control_->FontValue()->Color()));
  EXPECT_TRUE(KeepCheckedWindow(control_->Handle()));
}

TEST_F(CxFilterControlGeometryTest, ADisabledControlEmbossesItsWordsAndDisablesEveryButton) {
  control_->SetEnabled(false);
  Pump();
  control_->Invalidate();
  Pump();
  TcxConditionViewInfo* condition = GeometryCondition();
  EXPECT_FALSE(GeometryInfo()->Enabled());
  EXPECT_EQ(control_->Root()->ButtonState, cxbsDisabled);
  EXPECT_EQ(condition->ButtonState, cxbsDisabled);
  EXPECT_EQ(GeometryInfo()->AddConditionButtonState(), cxbsDisabled);
  EXPECT_TRUE(RectHasColor(condition->ItemRect, clBtnShadow));
  // Finding the shadow colour alone would not be enough: the normal item colour must be gone as
  // well.
  EXPECT_FALSE(RectHasColor(condition->ItemRect, control_->FontItem()->Color()));
  EXPECT_TRUE(KeepCheckedWindow(control_->Handle()));
}

TEST_F(CxFilterControlGeometryTest, WithoutALinkTheFocusFrameIsTheClientShrunkByTwo) {
  // SetUp linked the control, so this covers the way back to no link, where no part is left to be
  // framed.
  control_->SetLinkComponent(nullptr);
  Pump();
  RECT expected = control_->ClientRect();
  // Negative amounts shrink the rectangle: {0, 0, 380, 250} becomes {2, 2, 378, 248}.
  InflateRect(&expected, -2, -2);
  EXPECT_EQ(GeometryInfo()->FocusRect(), expected);
  EXPECT_EQ(GeometryInfo()->AddConditionButtonState(), cxbsDisabled);
}

}  // namespace
