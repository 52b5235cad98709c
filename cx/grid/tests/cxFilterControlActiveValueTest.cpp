// The value a user works on stands out: the focused value while the control has the focus, and the
// value under the pointer, are at least twelve zeros wide and drawn on the window colour; the other
// values keep their own width on the control's colour. Level lines run on past a row for every
// ancestor that has siblings after it.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxFilterControlTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace {

class CxFilterControlActiveValueTest : public CxFilterControlOnOneConditionTest {
 protected:
  TcxConditionViewInfo* ActiveValueCondition() { return dynamic_cast<TcxConditionViewInfo*>(control_->Rows(1)); }
  int ActiveValueWidth() {
    const RECT r = ActiveValueCondition()->Values()[0].Rect;
    return r.right - r.left;
  }
};

TEST_F(CxFilterControlActiveValueTest, TheFocusedAndTheHoveredValueWidenOnTheWindowColour) {
  control_->SetColor(clYellow);
  Pump();
  const int minimum = control_->ViewInfo()->MinValueWidth();
  const int own = ActiveValueWidth();
  ASSERT_LT(own, minimum) << "\"Belov\" is narrower than twelve zeros";

  FocusTheValue();
  EXPECT_EQ(control_->FocusedPart(), fhtValue);
  EXPECT_GE(ActiveValueWidth(), minimum);
  const RECT focused = ActiveValueCondition()->Values()[0].Rect;
  EXPECT_EQ(ScreenPixel(control_, focused.right - 3, focused.top + 2), ColorToRGB(clWindow));

  Key(VK_LEFT);
  EXPECT_EQ(ActiveValueWidth(), own);
  const RECT plain = ActiveValueCondition()->Values()[0].Rect;
  EXPECT_EQ(ScreenPixel(control_, plain.right - 2, plain.top + 2), ColorToRGB(clYellow));

  // The pointer over the value widens it too, and leaving it gives the width back.
  const POINT over = Centre(plain);
  MoveTo(control_, over.x, over.y);
  EXPECT_EQ(control_->HotInfo().HitTest, fhtValue);
  EXPECT_GE(ActiveValueWidth(), minimum);
  MoveTo(control_, 370, 240);
  EXPECT_EQ(ActiveValueWidth(), own);

  // Unfocused and without hot tracking while unfocused, the pointer changes nothing.
  control_->SetHotTrackOnUnfocused(false);
  auto* other = new TEdit(form_);
  other->SetParent(form_);
  other->SetBounds(0, 260, 50, 20);
  other->SetFocus();
  Pump();
  MoveTo(control_, over.x, over.y);
  EXPECT_EQ(ActiveValueWidth(), own);
  EXPECT_EQ(control_->GetCursor(over.x, over.y), crDefault);
}

TEST_F(CxFilterControlActiveValueTest, AGroupWithRowsAfterItDrawsItsParentsLineAcrossItsChildren) {
  // The root: "Belov", a group with one condition, then another condition after the group.
  control_->AddGroup();
  control_->AddCondition(control_->Root());
  Pump();
  ASSERT_EQ(control_->RowCount(), 5);
  TcxCustomRowViewInfo* group = control_->Rows(2);
  TcxCustomRowViewInfo* child = control_->Rows(3);
  ASSERT_EQ(child->Parent(), group);
  const int x = control_->Root()->ButtonRect.left + (child->ButtonRect.right - child->ButtonRect.left) / 2;
  int dark = 0;
  for (int y = child->RowRect.top; y < child->RowRect.bottom; ++y)
    if (ScreenPixel(control_, x, y) == ColorToRGB(cl3DDkShadow)) ++dark;
  // A dotted line over the whole row: every other pixel.
  EXPECT_GE(dark, (child->RowRect.bottom - child->RowRect.top) / 2 - 1);

  // Once the group is the root's last row its line stops at the group.
  control_->SetFocusedPart(control_->Rows(4), fhtItem);
  control_->RemoveFocusedRow();
  Pump();
  ASSERT_EQ(control_->RowCount(), 4);
  dark = 0;
  for (int y = child->RowRect.top; y < child->RowRect.bottom; ++y)
    if (ScreenPixel(control_, x, y) == ColorToRGB(cl3DDkShadow)) ++dark;
  EXPECT_EQ(dark, 0);
}

}  // namespace
