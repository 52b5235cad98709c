// The customization form against the grid it floats over: freed with the grid, the view told.
#include <gtest/gtest.h>

#include "cx/grid/cxGridCustomizationForm.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class cxGridCustomizationFormUse : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    view_->OnCustomization = [this](TObject*) { ++customizationEvents_; };
  }
  TcxGridTableCustomizationForm* ShowForm() {
    ShowLaidOut(360, 240);
    view_->Controller()->SetCustomization(true);
    Pump();
    return view_->Controller()->CustomizationForm();
  }
  int customizationEvents_ = 0;
};

TEST_F(cxGridCustomizationFormUse, TheGridFreedWhileTheFormIsShownTakesTheFormAlong) {
  Column(u"CITY")->SetVisible(false);
  TcxGridTableCustomizationForm* form = ShowForm();
  ASSERT_NE(form, nullptr);
  const HWND formWindow = form->Handle();
  delete grid_;
  grid_ = nullptr;
  Pump();
  // Left behind, its items would be dragged into a grid that is no more.
  EXPECT_FALSE(IsWindow(formWindow));
  EXPECT_FALSE(view_->Controller()->Customization());
  EXPECT_EQ(customizationEvents_, 2);
}

}  // namespace
