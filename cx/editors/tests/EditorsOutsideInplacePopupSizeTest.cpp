// A combo box in a grid cell whose list the user sized: the size travels with the cell's edit data
// to the next activation and leaves the column's settings as they were.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxEditPopupWindow.h"
#include "cx/editors/tests/cxEditPopupTestUtil.h"
#include "cx/editors/tests/cxInplaceHost.h"

namespace editors_outside_inplace_popup_size_test {

class OutsideInplacePopupSize : public CxControlsTest {};

TEST_F(OutsideInplacePopupSize, SizedListComesBackAtTheNextActivationOnly) {
  TForm* form = MakeForm(100, 100, 400, 300);
  TInplaceHost host(form);
  form->Show();
  Pump();
  TcxComboBoxProperties column(nullptr);
  for (int i = 0; i < 30; ++i) column.Items()->Add(u"row " + IntToStr(i));
  column.SetDropDownSizeable(true);
  auto* edit = static_cast<TcxComboBox*>(host.Open(&column, Variant(String(u"row 1"))));
  Key(VK_F4);
  auto* popup = edit->PopupWindow();
  ASSERT_TRUE(popup && IsWindowVisible(popup->Handle()));
  const int width = popup->Width(), height = popup->Height();
  DragPopupGrip(popup, 50, 40);
  const int sizedWidth = popup->Width(), sizedHeight = popup->Height();
  ASSERT_NE(sizedWidth, width);
  ASSERT_NE(sizedHeight, height);
  Key(VK_ESCAPE);
  ASSERT_FALSE(IsWindowVisible(popup->Handle()));
  EXPECT_EQ(column.PopupWidth(), 0);
  EXPECT_EQ(column.PopupHeight(), 0);
  edit->Deactivate();
  Pump();

  edit = static_cast<TcxComboBox*>(host.Open(&column, Variant(String(u"row 2"))));
  Key(VK_F4);
  popup = edit->PopupWindow();
  ASSERT_TRUE(IsWindowVisible(popup->Handle()));
  EXPECT_EQ(popup->Width(), sizedWidth);
  EXPECT_EQ(popup->Height(), sizedHeight);
  Key(VK_ESCAPE);
  EXPECT_EQ(column.PopupWidth(), 0);
  edit->Deactivate();
  Pump();
}

}  // namespace editors_outside_inplace_popup_size_test
