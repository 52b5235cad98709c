// A pop-up whose modal mode or top-most following changes while it is shown is shown again for the
// same control, beside the same owner, and the user's click elsewhere still closes it; a modal pop-up
// opened from a modal pop-up leaves it shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cx/foundation/cxPopupWindow.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace popup_mode_change {

class CxPopupModeChangedWhileShown : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 500, 400);
    owner = Add<TEdit>(form, 20, 20, 150, 24);
    elsewhere = Add<TEdit>(form, 20, 300, 150, 24);
    form->Show();
    Pump();
    popup = new TcxCustomPopupWindow(owner);
    popup->SetModalMode(false);
    popup->SetOwnLoop(false);
    popup->SetAdjustable(false);
    popup->SetBounds(0, 0, 120, 80);
    popup->SetOwnerParent(owner);
    popup->SetOwnerBounds(RECT{0, 0, owner->Width(), owner->Height()});
    popup->OnShowed = [this](TObject*) { log.push_back("showed"); };
    popup->OnClosed = [this](TObject*) { log.push_back("closed"); };
    inner = Add<TEdit>(popup, 10, 10, 80, 24);
  }
  void TearDown() override {
    delete popup;
    CxControlsTest::TearDown();
  }
  POINT BelowOwner() const { return owner->ClientToScreen(POINT{0, owner->Height()}); }

  TForm* form = nullptr;
  TEdit* owner = nullptr;
  TEdit* elsewhere = nullptr;
  TcxCustomPopupWindow* popup = nullptr;
  TEdit* inner = nullptr;
  std::vector<std::string> log;
};

TEST_F(CxPopupModeChangedWhileShown, ThePopupIsShownAgainForTheSameControlAndStillClosesOnAClickElsewhere) {
  // A non-modal pop-up leaves the focus with its owner; a modal one takes it to a control of its own.
  struct Change {
    const char* name;
    bool modal;
    std::function<void(TcxCustomPopupWindow*)> change;
  } changes[] = {
      {"non-modal, follow the parent's top-most", false,
       [](TcxCustomPopupWindow* p) { p->SetFollowParentTopMost(true); }},
      {"modal, follow the parent's top-most", true,
       [](TcxCustomPopupWindow* p) { p->SetFollowParentTopMost(true); }},
      {"modal made non-modal", true, [](TcxCustomPopupWindow* p) { p->SetModalMode(false); }},
      // Shown again in modal mode for the owner it was given.
      {"non-modal made modal", false, [](TcxCustomPopupWindow* p) { p->SetModalMode(true); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    log.clear();
    popup->SetModalMode(c.modal);
    popup->SetFollowParentTopMost(false);
    TWinControl* focused = c.modal ? static_cast<TWinControl*>(inner) : owner;
    popup->Popup(focused);
    Pump();
    ASSERT_TRUE(popup->IsPopupShown());
    const HWND before = popup->Handle();

    c.change(popup);
    Pump();
    EXPECT_NE(popup->Handle(), before) << "the window is made again";
    EXPECT_TRUE(popup->IsPopupShown());
    EXPECT_TRUE(IsWindowVisible(popup->Handle()));
    EXPECT_EQ(popup->FocusedControl(), focused);
    // A modal pop-up only tells a control outside it that it has the focus.
    if (!popup->ModalMode() || focused == inner) {
      EXPECT_EQ(GetFocus(), focused->Handle());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"showed", "closed", "showed"}));
    RECT r;
    GetWindowRect(popup->Handle(), &r);
    EXPECT_EQ(r.left, BelowOwner().x);
    EXPECT_EQ(r.top, BelowOwner().y);

    Click(elsewhere, 5, 5);
    EXPECT_FALSE(popup->IsPopupShown()) << "the hooks still know the pop-up made again";
    EXPECT_FALSE(IsWindowVisible(popup->Handle()));
  }
}

TEST_F(CxPopupModeChangedWhileShown, AModalPopupOpenedFromAModalPopupLeavesItShown) {
  popup->SetModalMode(true);
  popup->Popup(inner);
  Pump();
  ASSERT_TRUE(popup->IsPopupShown());
  auto nested = std::make_unique<TcxCustomPopupWindow>(inner);
  nested->SetModalMode(true);
  nested->SetOwnLoop(false);
  nested->SetAdjustable(false);
  nested->SetBounds(0, 0, 100, 60);
  nested->SetOwnerParent(inner);
  nested->SetOwnerBounds(RECT{0, 0, inner->Width(), inner->Height()});
  nested->OnClosed = [this](TObject*) { log.push_back("nested closed"); };
  auto* nestedEdit = Add<TEdit>(nested.get(), 5, 5, 60, 24);
  nested->Popup(nestedEdit);
  Pump();
  EXPECT_TRUE(nested->IsPopupShown());
  EXPECT_TRUE(popup->IsPopupShown()) << "the pop-up it was opened from";
  EXPECT_EQ(GetFocus(), nestedEdit->Handle());
  EXPECT_EQ(log, (std::vector<std::string>{"showed"}));

  // A click on the owner's form closes both, the later first.
  Click(elsewhere, 5, 5);
  EXPECT_FALSE(nested->IsPopupShown());
  EXPECT_FALSE(popup->IsPopupShown());
  EXPECT_EQ(log, (std::vector<std::string>{"showed", "nested closed", "closed"}));
}

}  // namespace popup_mode_change
