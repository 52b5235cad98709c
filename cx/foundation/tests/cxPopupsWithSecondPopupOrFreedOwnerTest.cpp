// The pop-up hooks with more than one pop-up shown: a second pop-up opened from a control inside the
// first, a second one from another owner, the first one's owner freed, a pop-up freed from its own
// OnClosed while the mouse hook walks the shown list. Each in modal mode (without its own loop) and
// in non-modal mode.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cx/foundation/cxPopupWindow.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

namespace second_popup {

class TPopupsOnAForm : public CxControlsTest {
 protected:
  explicit TPopupsOnAForm(bool AModal) : modal_(AModal) {}
  const bool modal_;
  TForm* form_ = nullptr;
  TEdit* firstOwner_ = nullptr;
  TEdit* secondOwner_ = nullptr;

  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(40, 40);
    firstOwner_ = Add<TEdit>(form_, 20, 20, 120, 22);
    secondOwner_ = Add<TEdit>(form_, 200, 20, 120, 22);
    form_->Show();
    Pump();
  }

  // A pop-up of 150 x 80 under its owner, holding one edit that can open another pop-up.
  TcxCustomPopupWindow* NewPopup(TControl* AOwner) {
    auto* popup = new TcxCustomPopupWindow(AOwner);
    popup->SetModalMode(modal_);
    popup->SetOwnLoop(false);
    popup->SetAdjustable(false);
    popup->SetBounds(0, 0, 150, 80);
    popup->SetOwnerParent(AOwner->Parent());
    popup->SetOwnerBounds(AOwner->BoundsRect());
    auto* inner = new TEdit(popup);
    inner->SetBounds(10, 10, 100, 22);
    inner->SetParent(popup);
    return popup;
  }
  static TEdit* InnerEdit(TcxCustomPopupWindow* APopup) { return static_cast<TEdit*>(APopup->Controls(0)); }

  void Show(TcxCustomPopupWindow* APopup) {
    APopup->Popup(nullptr);
    Pump();
    ASSERT_TRUE(APopup->IsPopupShown());
  }

  void ClickOnTheFormAwayFromEverything() {
    SimulateClick(TSimButton::Left, At(form_, 350, 250));
    Pump();
  }
};

class PopupsWithASecondPopup : public TPopupsOnAForm, public testing::WithParamInterface<bool> {
 protected:
  PopupsWithASecondPopup() : TPopupsOnAForm(GetParam()) {}
};

// Two owners' pop-ups shown at once happens only without modal mode: a modal pop-up closes as soon
// as another takes the activation.
class NonModalPopupsOfTwoOwners : public TPopupsOnAForm {
 protected:
  NonModalPopupsOfTwoOwners() : TPopupsOnAForm(false) {}
};

TEST_P(PopupsWithASecondPopup, AClickOnTheOwnersFormClosesTheNestedOneToo) {
  TcxCustomPopupWindow* first = NewPopup(firstOwner_);
  Show(first);
  TcxCustomPopupWindow* nested = NewPopup(InnerEdit(first));
  Show(nested);
  int closed = 0;
  first->OnClosed = nested->OnClosed = [&](TObject*) { ++closed; };

  ClickOnTheFormAwayFromEverything();
  EXPECT_FALSE(first->IsPopupShown());
  EXPECT_FALSE(nested->IsPopupShown()) << "the nested pop-up stayed after its opener closed";
  EXPECT_FALSE(IsWindowVisible(nested->Handle()));
  EXPECT_TRUE(cxShownPopups().empty());
  EXPECT_EQ(closed, 2);
  delete nested;
  delete first;
}

TEST_P(PopupsWithASecondPopup, AClickInsideTheNestedOneClosesNeither) {
  TcxCustomPopupWindow* first = NewPopup(firstOwner_);
  Show(first);
  TcxCustomPopupWindow* nested = NewPopup(InnerEdit(first));
  Show(nested);
  SimulateClick(TSimButton::Left, At(InnerEdit(nested), 5, 5));
  Pump();
  EXPECT_TRUE(first->IsPopupShown());
  EXPECT_TRUE(nested->IsPopupShown());
  nested->ClosePopup();
  first->ClosePopup();
  delete nested;
  delete first;
}

TEST_P(PopupsWithASecondPopup, FreeingTheFirstOwnerClosesItsPopupAndTheNestedOne) {
  TcxCustomPopupWindow* first = NewPopup(firstOwner_);
  Show(first);
  TcxCustomPopupWindow* nested = NewPopup(InnerEdit(first));
  Show(nested);
  delete firstOwner_;
  Pump();
  EXPECT_FALSE(first->IsPopupShown());
  EXPECT_FALSE(nested->IsPopupShown());
  ClickOnTheFormAwayFromEverything();
  EXPECT_TRUE(cxShownPopups().empty());
  delete nested;
  delete first;
}

// The first pop-up freed from its own OnClosed takes the nested pop-up's owner with it.
TEST_P(PopupsWithASecondPopup, TheFirstFreedFromItsOwnClosedTakesTheNestedOnesOwner) {
  TcxCustomPopupWindow* first = NewPopup(firstOwner_);
  Show(first);
  TcxCustomPopupWindow* nested = NewPopup(InnerEdit(first));
  Show(nested);
  int nestedClosed = 0;
  first->OnClosed = [&](TObject*) {
    TcxCustomPopupWindow* doomed = std::exchange(first, nullptr);
    delete doomed;
  };
  nested->OnClosed = [&](TObject*) { ++nestedClosed; };
  ClickOnTheFormAwayFromEverything();
  EXPECT_EQ(first, nullptr);
  EXPECT_FALSE(nested->IsPopupShown());
  EXPECT_EQ(nestedClosed, 1);
  EXPECT_TRUE(cxShownPopups().empty());
  delete nested;
  delete first;
}

TEST_F(NonModalPopupsOfTwoOwners, APopupFreedFromItsOwnClosedLeavesTheOtherToBeClosed) {
  TcxCustomPopupWindow* first = NewPopup(firstOwner_);
  TcxCustomPopupWindow* second = NewPopup(secondOwner_);
  Show(first);
  Show(second);
  int secondClosed = 0;
  first->OnClosed = [&](TObject*) {
    TcxCustomPopupWindow* doomed = std::exchange(first, nullptr);
    delete doomed;
  };
  second->OnClosed = [&](TObject*) { ++secondClosed; };
  ClickOnTheFormAwayFromEverything();
  EXPECT_EQ(first, nullptr);
  EXPECT_FALSE(second->IsPopupShown());
  EXPECT_EQ(secondClosed, 1);
  EXPECT_TRUE(cxShownPopups().empty());
  delete second;
  delete first;
}

TEST_F(NonModalPopupsOfTwoOwners, FreeingTheSecondOwnerFromTheFirstsClosedKeepsTheHooksSound) {
  TcxCustomPopupWindow* first = NewPopup(firstOwner_);
  TcxCustomPopupWindow* second = NewPopup(secondOwner_);
  Show(first);
  Show(second);
  first->OnClosed = [&](TObject*) {
    delete secondOwner_;
    secondOwner_ = nullptr;
  };
  ClickOnTheFormAwayFromEverything();
  EXPECT_FALSE(first->IsPopupShown());
  EXPECT_FALSE(second->IsPopupShown());
  EXPECT_TRUE(cxShownPopups().empty());
  delete second;
  delete first;
}

INSTANTIATE_TEST_SUITE_P(ModalAndNot, PopupsWithASecondPopup, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& I) {
                           return std::string(I.param ? "Modal" : "NonModal");
                         });

}  // namespace second_popup
