// The container as a user meets it on a shown form: its style changed after showing, typing into
// it, disabling it, and moving through it with Tab and Shift+Tab.
#include <gtest/gtest.h>

#include "cx/foundation/cxContainer.h"
#include "cx/foundation/cxListBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"

namespace {

class CxContainerByHand : public CxControlsTest {
 protected:
  // Before, container (with an edit or the family's list box inside) and after: three tab stops on
  // a shown form.
  void ShowContainer(bool AListInside = false) {
    form_ = MakeForm(100, 100, 400, 300);
    form_->SetColor(clYellow);
    before_ = Add<TEdit>(form_, 10, 10, 100, 24);
    container_ = Add<TcxContainer>(form_, 10, 50, 120, 30);
    container_->Style()->LookAndFeel()->SetKind(lfStandard);
    if (AListInside) {
      list_ = Add<TcxInnerListBox>(container_, 0, 0, 10, 10);
      list_->SetContainer(container_);
      list_->Items()->Add(u"one");
      list_->Items()->Add(u"two");
      inner_ = list_;
    } else {
      inner_ = edit_ = Add<TEdit>(container_, 0, 0, 10, 10);
    }
    container_->SetInnerControl(inner_);
    after_ = Add<TEdit>(form_, 10, 100, 100, 24);
    form_->Show();
    before_->SetFocus();
    Pump();
    container_->ShortRefreshContainer(false);
    Pump();
  }
  TForm* form_ = nullptr;
  TEdit* before_ = nullptr;
  TcxContainer* container_ = nullptr;
  TWinControl* inner_ = nullptr;
  TEdit* edit_ = nullptr;
  TcxInnerListBox* list_ = nullptr;
  TEdit* after_ = nullptr;
};

TEST_F(CxContainerByHand, ASingleBorderSetAfterShowingIsDrawnInTheBorderColour) {
  ShowContainer();
  container_->Style()->SetBorderColor(clRed);
  container_->Style()->SetBorderStyle(cbsSingle);
  Pump();
  EXPECT_EQ(container_->ViewInfo()->BorderStyle, cbsSingle);
  const int w = container_->Width(), h = container_->Height();
  for (POINT p : {POINT{1, 1}, POINT{w - 2, h - 2}, POINT{w / 2, 1}, POINT{1, h / 2}})
    EXPECT_EQ(ScreenPixel(container_, p.x, p.y), ColorToRGB(clRed)) << p.x << ", " << p.y;
  EXPECT_EQ(ScreenPixel(container_, 0, 0), ColorToRGB(clYellow)) << "outside the frame the form shows";
  EXPECT_EQ(ScreenPixel(container_, w - 1, h - 1), ColorToRGB(clYellow));
  KeepCheckedWindow(form_->Handle());
}

TEST_F(CxContainerByHand, AShadowSwitchedOnAfterShowingGrowsTheControlAndOffShrinksItBack) {
  ShowContainer();
  container_->Style()->SetShadow(true);
  Pump();
  EXPECT_EQ(container_->Width(), 123);
  EXPECT_EQ(container_->Height(), 33);
  // The shadow lies right of and below the frame, from 3 pixels in.
  EXPECT_EQ(ScreenPixel(container_, 121, 20), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ScreenPixel(container_, 60, 31), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ScreenPixel(container_, 121, 2), ColorToRGB(clYellow)) << "the corner square is outside";
  KeepCheckedWindow(form_->Handle(), "shadow");

  container_->Style()->SetShadow(false);
  Pump();
  EXPECT_EQ(container_->Width(), 120);
  EXPECT_EQ(container_->Height(), 30);
  EXPECT_EQ(ScreenPixel(container_, 60, 31), ColorToRGB(clYellow));
}

TEST_F(CxContainerByHand, TypingIntoTheFocusedContainerReachesItsInnerControl) {
  ShowContainer();
  EXPECT_EQ(container_->ViewInfo()->ClientRect, (RECT{2, 2, 118, 28}));
  EXPECT_EQ(inner_->BoundsRect(), (RECT{2, 2, 118, 28})) << "the inner control fills the frame";
  Click(container_, 60, 15);
  EXPECT_TRUE(inner_->Focused());
  EXPECT_TRUE(container_->Focused());
  SimulateText(u"ab");
  Pump();
  EXPECT_EQ(edit_->Text(), u"ab");
}

TEST_F(CxContainerByHand, DisablingAfterShowingDisablesTheInnerControlAndFillsButtonFace) {
  ShowContainer();
  inner_->SetVisible(false);  // lets the container's own background show
  container_->SetEnabled(false);
  Pump();
  EXPECT_FALSE(inner_->Enabled());
  EXPECT_TRUE(container_->ViewInfo()->ContainerState.Contains(cstDisabled));
  EXPECT_EQ(ScreenPixel(container_, 60, 15), ColorToRGB(clBtnFace));
  container_->SetEnabled(true);
  Pump();
  EXPECT_TRUE(inner_->Enabled());
  EXPECT_EQ(ScreenPixel(container_, 60, 15), ColorToRGB(container_->Color()));
}

// The family's inner controls hand Tab to their container, which moves on from itself.
TEST_F(CxContainerByHand, TabAndShiftTabLeaveTheContainerBothWays) {
  ShowContainer(/*AListInside=*/true);
  Key(VK_TAB);
  ASSERT_TRUE(inner_->Focused()) << "Tab from the control before enters the container's inner control";
  Key(VK_TAB);
  EXPECT_TRUE(after_->Focused());
  Key(VK_TAB, 1);
  ASSERT_TRUE(inner_->Focused());
  Key(VK_TAB, 1);
  EXPECT_TRUE(before_->Focused());
}

}  // namespace
