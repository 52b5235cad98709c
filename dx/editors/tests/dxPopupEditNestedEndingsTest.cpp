// A pop-up form opened from inside another one, ended as a user ends it: a click into the outer form
// closes only the inner one; switching to another application closes both, without accepting.
#include "dx/editors/tests/dxPopupEditTestSupport.h"
#include "platform/win/Focus.h"

namespace {

class DxPopupEditNestedEndingsTest : public DxPopupEditTestBase {
 protected:
  void SetUp() override {
    DxPopupEditTestBase::SetUp();
    panel_->SetBounds(320, 100, 160, 90);
    auto* innerHost = new TTestContainer(panel_);
    innerHost->SetParent(panel_);
    innerHost->SetBounds(0, 0, 120, 40);
    innerPanel_ = new TPanel(form_);
    innerPanel_->SetParent(form_);
    innerPanel_->SetBounds(320, 220, 100, 60);
    inner_ = new TdxInplacePopupEdit(innerHost);
    inner_->SetParent(innerHost);
    inner_->SetPopupControl(innerPanel_);
    inner_->ShowAt(RECT{2, 2, 110, 22});
    edit_->SetFocus();
    Pump();
    edit_->OnPopupCloseUp = [&](TObject*, String&, bool& Accept) {
      closeUps_.push_back(Accept ? "outer accepted" : "outer");
    };
    inner_->OnPopupCloseUp = [&](TObject*, String&, bool& Accept) {
      closeUps_.push_back(Accept ? "inner accepted" : "inner");
    };
  }
  bool InnerShown() const {
    TdxPopupEditForm* f = inner_->PopupForm();
    return f && f->HandleAllocated() && IsWindowVisible(f->Handle());
  }
  // Opens the outer pop-up, then the inner one from it; once both are shown, Cut runs once and
  // Watch is asked on every later look whether to go on looking.
  void OpenBothThen(const std::function<void()>& Cut, const std::function<bool()>& Watch) {
    enum { kOpening, kInnerAsked, kCut } stage = kOpening;
    OpenWhile([&] {
      switch (stage) {
        case kOpening:
          if (!Shown()) return true;
          stage = kInnerAsked;
          inner_->DropDown();
          return true;
        case kInnerAsked:
          if (!InnerShown()) return Shown();
          bothOpen_ = OpenPopupEditForms().size() == 2;
          stage = kCut;
          Cut();
          return true;
        case kCut:
          return Watch();
      }
      return false;
    });
    Pump();
  }

  TPanel* innerPanel_ = nullptr;
  TdxInplacePopupEdit* inner_ = nullptr;
  std::vector<std::string> closeUps_;
  bool bothOpen_ = false;
};

}  // namespace

TEST_F(DxPopupEditNestedEndingsTest, SwitchingToAnotherApplicationClosesBothWithoutAccepting) {
  OpenBothThen([] { SetApplicationActive(false); }, [&] { return Shown() || InnerShown(); });
  SetApplicationActive(true);
  EXPECT_TRUE(bothOpen_);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(InnerShown());
  EXPECT_TRUE(OpenPopupEditForms().empty());
  EXPECT_EQ(closeUps_, (std::vector<std::string>{"inner", "outer"}));
  EXPECT_EQ(innerPanel_->Parent(), form_);
  EXPECT_EQ(panel_->Parent(), form_);
}

TEST_F(DxPopupEditNestedEndingsTest, AClickIntoTheOuterFormClosesOnlyTheInnerOne) {
  bool outerStayed = false;
  OpenBothThen(
      [&] {
        clock_->Advance(1000);
        SimulateClick(TSimButton::Left, panel_->ClientToScreen(POINT{140, 80}));
      },
      [&] {
        if (InnerShown()) return true;
        outerStayed = Shown() && OpenPopupEditForms().size() == 1;
        Cancel(edit_->PopupForm());
        return false;
      });
  EXPECT_TRUE(bothOpen_);
  EXPECT_TRUE(outerStayed);
  EXPECT_EQ(closeUps_, (std::vector<std::string>{"inner", "outer"}));
  EXPECT_EQ(innerPanel_->Parent(), form_);
  EXPECT_FALSE(inner_->PopupOpen());
}
