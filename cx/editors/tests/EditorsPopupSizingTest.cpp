// An editor's pop-up sized by its grip: never narrower than the system panel's close button, grip
// and margin, and, pushed left by the screen's edge, sized from its left grip without leaving its
// edit.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxEditPopupWindow.h"
#include "cx/editors/tests/cxEditPopupTestUtil.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace editors_outside_popup_sizing_test {

class EditorsPopupSizing : public CxControlsTest {
 protected:
  // A sizeable combo box whose form stands at the foot of the screen.
  TcxComboBox* LowCombo() {
    form_ = MakeForm(100, 600, 400, 160);
    auto* combo = Add<TcxComboBox>(form_, 20, 90, 150, 24);
    for (int i = 0; i < 30; ++i) combo->ActiveProperties()->Items()->Add(u"row " + IntToStr(i));
    static_cast<TcxComboBoxProperties*>(combo->ActiveProperties())->SetDropDownSizeable(true);
    form_->Show();
    combo->SetFocus();
    Pump();
    Key(VK_F4);
    return combo;
  }
  static RECT ScreenRect(TControl* c) {
    const POINT tl = c->ClientToScreen(POINT{0, 0});
    return RECT{tl.x, tl.y, tl.x + c->Width(), tl.y + c->Height()};
  }
  TForm* form_ = nullptr;
};

TEST_F(EditorsPopupSizing, NarrowedPopupKeepsRoomForTheSystemPanel) {
  auto* combo = LowCombo();
  auto* popup = combo->PopupWindow();
  ASSERT_TRUE(IsWindowVisible(popup->Handle()));
  DragPopupGrip(popup, -1000, 0);
  auto* info = popup->EditViewInfo();
  const TcxPopupBorders borders = info->GetBorders();
  const int panel = (info->CloseButtonRect.right - info->CloseButtonRect.left) +
                    (info->SizeGripRect.right - info->SizeGripRect.left) + 10;
  EXPECT_GE(popup->Width(), borders.Width() + panel);
  // It still overlaps its edit.
  const RECT edit = ScreenRect(combo);
  const RECT shown = ScreenRect(popup);
  EXPECT_GT(shown.right, edit.left);
  EXPECT_LT(shown.left, edit.right);
  Key(VK_ESCAPE);
}

TEST_F(EditorsPopupSizing, PopupPushedLeftByTheScreenEdgeSizesFromTheLeftAndKeepsOverlapping) {
  form_ = MakeForm(800, 100, 220, 160);
  auto* combo = Add<TcxComboBox>(form_, 40, 20, 150, 24);
  for (int i = 0; i < 30; ++i) combo->ActiveProperties()->Items()->Add(u"row " + IntToStr(i));
  auto* p = static_cast<TcxComboBoxProperties*>(combo->ActiveProperties());
  p->SetDropDownSizeable(true);
  p->SetDropDownAutoWidth(false);
  p->SetDropDownWidth(300);
  form_->Show();
  combo->SetFocus();
  Pump();
  Key(VK_F4);
  auto* popup = combo->PopupWindow();
  ASSERT_TRUE(IsWindowVisible(popup->Handle()));
  const RECT edit = ScreenRect(combo);
  const RECT before = ScreenRect(popup);
  ASSERT_LT(before.left, edit.left) << "the screen's edge pushes the popup left";
  EXPECT_EQ(popup->EditViewInfo()->SizeGripCorner, cxGripBottomLeft);

  // The left edge follows the grip; the right edge stays.
  DragPopupGrip(popup, -30, 0);
  RECT now = ScreenRect(popup);
  EXPECT_EQ(now.left, before.left - 30);
  EXPECT_EQ(now.right, before.right);
  // Far to the right the left edge stops where the popup would leave its edit.
  DragPopupGrip(popup, 2000, 0);
  now = ScreenRect(popup);
  EXPECT_EQ(now.right, before.right);
  EXPECT_LE(now.left, edit.right);
  Key(VK_ESCAPE);
}

}  // namespace editors_outside_popup_sizing_test
