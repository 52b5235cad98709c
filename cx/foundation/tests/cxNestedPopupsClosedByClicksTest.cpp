// A drop-down opened from a control inside another drop-down, both closed by a click elsewhere: the
// order of their closing events, and each freed from its own closing event.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cx/foundation/cxPopupWindow.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Focus.h"

namespace nested_popups {

// A non-modal drop-down under the whole client area of its owner, holding one control.
struct Dropdown {
  std::unique_ptr<TcxCustomPopupWindow> popup;
  TcxControl* inside = nullptr;
};

Dropdown MakeDropdown(TControl* AOwner, std::string* ALog, const char* AName) {
  Dropdown d;
  d.popup = std::make_unique<TcxCustomPopupWindow>(AOwner);
  d.popup->SetModalMode(false);
  d.popup->SetOwnerParent(AOwner);
  d.popup->SetOwnerBounds({0, 0, AOwner->Width(), AOwner->Height()});
  d.inside = new TcxControl(d.popup.get());
  d.inside->SetParent(d.popup.get());
  d.inside->SetBounds(0, 0, 160, 120);
  const std::string name = AName;
  d.popup->OnClosing = [ALog, name](TObject*) { *ALog += name + " closing;"; };
  d.popup->OnClosed = [ALog, name](TObject*) { *ALog += name + " closed;"; };
  return d;
}

}  // namespace nested_popups

using namespace nested_popups;

class CxNestedPopupsClosedByClicks : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 500, 400);
    owner = Add<TcxControl>(form, 10, 10, 120, 20);
    owner->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++ownerDowns; };
    form->Show();
    Pump();
    first = MakeDropdown(owner, &log, "first");
    first.popup->Popup(nullptr);
    Pump();
    // The second opens under a strip at the bottom of the first one's control.
    strip = Add<TcxControl>(first.inside, 0, 100, 160, 20);
    second = MakeDropdown(strip, &log, "second");
    second.popup->Popup(nullptr);
    Pump();
  }

  TForm* form = nullptr;
  TcxControl* owner = nullptr;
  TcxControl* strip = nullptr;
  int ownerDowns = 0;
  std::string log;
  Dropdown first, second;
};

TEST_F(CxNestedPopupsClosedByClicks, ClickOnTheOwnersFormClosesBothLastFirst) {
  Click(form, 400, 300);
  EXPECT_FALSE(first.popup->IsPopupShown());
  EXPECT_FALSE(second.popup->IsPopupShown());
  EXPECT_EQ(log, "second closing;second closed;first closing;first closed;");
  EXPECT_EQ(ownerDowns, 0);
}

// Freed from its own closing events, while the mouse hook closes it: the nested one and then the
// first one, by a click on the owner's form.
TEST_F(CxNestedPopupsClosedByClicks, PopupsFreedFromTheirClosedEventsByAClickElsewhere) {
  second.popup->OnClosed = [this](TObject*) { second.popup.reset(); };
  first.popup->OnClosed = [this](TObject*) { first.popup.reset(); };
  Click(form, 400, 300);
  EXPECT_EQ(second.popup, nullptr);
  EXPECT_EQ(first.popup, nullptr);
  EXPECT_TRUE(cxShownPopups().empty());
  Click(form, 380, 300);
}

TEST_F(CxNestedPopupsClosedByClicks, PopupsFreedFromTheirClosingEventsByAClickElsewhere) {
  second.popup->OnClosing = [this](TObject*) { second.popup.reset(); };
  first.popup->OnClosing = [this](TObject*) { first.popup.reset(); };
  Click(form, 400, 300);
  EXPECT_EQ(second.popup, nullptr);
  EXPECT_EQ(first.popup, nullptr);
  EXPECT_TRUE(cxShownPopups().empty());
  Click(owner, 60, 10);
  EXPECT_EQ(ownerDowns, 1);
}
