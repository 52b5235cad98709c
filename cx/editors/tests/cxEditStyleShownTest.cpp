// Styles changed on shown editors: a style controller's colour reaching every edit that does not
// set its own, and in place of a local value removed; the controller freed under them; and the popup's size grip dragged and
// cut short by Esc.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxEditPopupWindow.h"
#include "cx/editors/cxEditStyle.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_edit_style_shown_test {

class EditStyleShown : public CxControlsTest {};

TEST_F(EditStyleShown, ControllerColourChangedAfterShowRepaintsEditsThatDoNotSetTheirOwn) {
  auto* form = MakeForm();
  auto* controller = new TcxEditStyleController(form);
  auto* inherits = Add<TcxTextEdit>(form, 10, 10, 150, 24);
  auto* local = Add<TcxTextEdit>(form, 10, 50, 150, 24);
  auto* focus = Add<TcxTextEdit>(form, 10, 90, 150, 24);
  inherits->Style()->SetStyleController(controller);
  local->Style()->SetStyleController(controller);
  local->Style()->SetColor(clAqua);
  ShowFocused(form, focus);
  controller->Style()->SetColor(clYellow);
  Pump();
  EXPECT_EQ(ScreenPixel(inherits, 5, 12), clYellow);
  EXPECT_EQ(ScreenPixel(local, 5, 12), clAqua);
  // The local value removed: the controller's shows again.
  TcxEditStyleValues assigned = local->Style()->AssignedValues();
  assigned.Exclude(svColor);
  local->Style()->SetAssignedValues(assigned);
  Pump();
  EXPECT_EQ(local->Style()->Color(), clYellow);
  EXPECT_EQ(ScreenPixel(local, 5, 12), clYellow);
  // The controller freed while edits use it: they let it go and are drawn again without it.
  delete controller;
  Pump();
  EXPECT_EQ(inherits->Style()->StyleController(), nullptr);
  local->Style()->SetColor(clLime);
  Pump();
  EXPECT_EQ(ScreenPixel(local, 5, 12), clLime);
}

TEST_F(EditStyleShown, PopupSizingCutByEscLeavesTheRememberedSizeAsItWas) {
  auto* form = MakeForm();
  auto* combo = Add<TcxComboBox>(form, 10, 10, 150, 24);
  for (int i = 0; i < 20; ++i) combo->ActiveProperties()->Items()->Add(u"item " + IntToStr(i));
  combo->ActiveProperties()->SetDropDownSizeable(true);
  ShowFocused(form, combo);
  Key(VK_F4);
  auto* popup = combo->PopupWindow();
  ASSERT_TRUE(popup && IsWindowVisible(popup->Handle()));
  const RECT before = popup->BoundsRect();
  const RECT g = popup->EditViewInfo()->SizeGripRect;
  const POINT p = popup->ClientToScreen(POINT{(g.left + g.right) / 2, (g.top + g.bottom) / 2});
  SimulateMouseMove(p);
  SimulateMouseDown(TSimButton::Left, p);
  Pump();
  SimulateMouseMove({p.x + 40, p.y + 40});
  Pump();
  Key(VK_ESCAPE);
  SimulateMouseUp(TSimButton::Left, {p.x + 40, p.y + 40});
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  if (IsWindowVisible(popup->Handle())) Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(popup->Handle()));
  Key(VK_F4);
  ASSERT_TRUE(IsWindowVisible(combo->PopupWindow()->Handle()));
  const RECT after = combo->PopupWindow()->BoundsRect();
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  Key(VK_ESCAPE);
}

}  // namespace cx_edit_style_shown_test
