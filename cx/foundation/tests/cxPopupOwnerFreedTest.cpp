// A pop-up outlives its owner control: freed while the pop-up is shown (the owner itself, or the
// outer pop-up a nested pop-up's owner sat in), the owner is forgotten, the pop-up closes, and the
// next click and close touch nothing freed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/foundation/cxPopupWindow.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

class CxPopupOwnerFreed : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 500, 400);
    owner_ = Add<TEdit>(form_, 20, 20, 150, 24);
    elsewhere_ = Add<TEdit>(form_, 20, 300, 150, 24);
    form_->Show();
    Pump();
  }
  void TearDown() override {
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it) delete *it;
    CxControlsTest::TearDown();
  }

  // A pop-up under AOwner with a list box inside, shown without its own loop.
  TcxCustomPopupWindow* ShowPopupUnder(TWinControl* AOwner, const std::string& AName) {
    auto* p = new TcxCustomPopupWindow(AOwner);
    popups_.push_back(p);
    p->SetModalMode(false);
    p->SetOwnerParent(AOwner);
    p->SetOwnerBounds({0, 0, AOwner->Width(), AOwner->Height()});
    Add<TListBox>(p, 0, 0, 150, 100);
    p->OnClosed = [this, AName](TObject*) { log_.push_back(AName + " closed"); };
    p->Popup(nullptr);
    Pump();
    return p;
  }
  void FreePopup(TcxCustomPopupWindow* P) {
    std::erase(popups_, P);
    delete P;
    Pump();
  }

  TForm* form_ = nullptr;
  TEdit* owner_ = nullptr;
  TEdit* elsewhere_ = nullptr;
  std::vector<TcxCustomPopupWindow*> popups_;
  std::vector<std::string> log_;
};

TEST_F(CxPopupOwnerFreed, AnOwnerFreedWhileShownClosesItsPopupAndTheNextClickIsSafe) {
  TcxCustomPopupWindow* p = ShowPopupUnder(owner_, "p");
  ASSERT_TRUE(p->IsPopupShown());
  delete owner_;
  Pump();
  EXPECT_EQ(p->OwnerControl(), nullptr);
  EXPECT_EQ(p->OwnerParent(), nullptr);
  EXPECT_FALSE(p->IsPopupShown());
  EXPECT_EQ(log_, (std::vector<std::string>{"p closed"}));
  Click(elsewhere_, 5, 5);
  Key(VK_ESCAPE);
  EXPECT_TRUE(elsewhere_->Focused()) << "the click reached the form";
  // Shown again without an owner, it is passed by the hooks and closed by its caller.
  p->Popup(nullptr);
  Pump();
  Click(elsewhere_, 5, 5);
  p->ClosePopup(false);
  EXPECT_FALSE(p->IsPopupShown());
}

TEST_F(CxPopupOwnerFreed, ANestedPopupWhoseOwnerSatInAFreedPopupClosesAndClosesAgainSafely) {
  TcxCustomPopupWindow* outer = ShowPopupUnder(owner_, "outer");
  TcxCustomPopupWindow* inner = ShowPopupUnder(static_cast<TWinControl*>(outer->Controls(0)), "inner");
  ASSERT_TRUE(inner->IsPopupShown());
  FreePopup(outer);
  EXPECT_EQ(inner->OwnerControl(), nullptr);
  EXPECT_FALSE(inner->IsPopupShown());
  EXPECT_EQ(log_, (std::vector<std::string>{"inner closed"}));
  Click(elsewhere_, 5, 5);
  inner->ClosePopup(false);
  SendMessage(inner->Handle(), CM_CLOSEPOPUPWINDOW, 0, 0);
  Pump();
  EXPECT_TRUE(elsewhere_->Focused());
}

}  // namespace
