// Where floating bars stay up while their form is in the background, a press on a bar (a button of
// a docked bar, or a floating bar's close button) brings the form forward as well.
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace {

class DxBarPressBringsTheFormForwardTest : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    manager->SetHideFloatingBarsWhenInactive(false);
    other = OtherForm();
  }
  void TearDown() override {
    delete other;
    ShownToolbarTest::TearDown();
  }
  void ActivateOther() {
    other->Show();
    SetActiveWindow(other->Handle());
    Pump();
    ASSERT_EQ(GetActiveWindow(), other->Handle());
  }
  TForm* other = nullptr;
};

TEST_F(DxBarPressBringsTheFormForwardTest, AButtonClickedOnTheBarOfABackgroundForm) {
  int clicks = 0;
  AddItem<TdxBarButton>(u"Open")->OnClick = [&](TObject*) { ++clicks; };
  ActivateOther();
  ClickAt(Centre(bar->ItemLinks()->Items(0)));
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  EXPECT_EQ(clicks, 1);
}

TEST_F(DxBarPressBringsTheFormForwardTest, TheCloseButtonOfAFloatingBarInEachLook) {
  for (TdxBarManagerStyle style : {bmsStandard, bmsFlat}) {
    manager->SetStyle(style);
    TdxBar* floating = MakeFloatingBar(300, 300, {u"One"});
    ActivateOther();
    ASSERT_TRUE(IsWindowVisible(floating->Control()->Handle()));
    ClickAt(CloseButtonOf(floating));
    EXPECT_EQ(GetActiveWindow(), form->Handle()) << style;
    EXPECT_FALSE(floating->Visible()) << style;
  }
}

}  // namespace
