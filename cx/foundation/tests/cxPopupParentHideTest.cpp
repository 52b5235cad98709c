// A pop-up whose owner disappears with its parent (a panel hidden by the framework) closes, with the
// pop-ups opened after it; one whose owner lies elsewhere stays.
#include <string>
#include <vector>

#include "cx/foundation/cxPopupWindow.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

namespace {

class CxPopupParentHideTest : public CxControlsTest {
 protected:
  void TearDown() override {
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it) delete *it;
    popups_.clear();
    CxControlsTest::TearDown();
  }
  TcxCustomPopupWindow* Open(TWinControl* AOwner, const std::string& AName) {
    auto* p = new TcxCustomPopupWindow(AOwner);
    popups_.push_back(p);
    p->SetModalMode(false);
    p->SetOwnerParent(AOwner);
    p->SetOwnerBounds({0, 0, AOwner->Width(), AOwner->Height()});
    auto* list = new TListBox(p);
    list->SetParent(p);
    list->SetBounds(0, 0, 120, 80);
    p->OnClosed = [this, AName](TObject*) { closed_.push_back(AName); };
    p->Popup(nullptr);
    return p;
  }
  std::vector<TcxCustomPopupWindow*> popups_;
  std::vector<std::string> closed_;
};

TEST_F(CxPopupParentHideTest, HidingTheOwnersParentClosesItsPopupAndTheLaterOnes) {
  TForm* form = MakeForm(100, 100, 500, 400);
  auto* panel = Add<TPanel>(form, 10, 10, 300, 100);
  auto* owner = Add<TEdit>(panel, 10, 10, 150, 24);
  auto* elsewhere = Add<TEdit>(form, 10, 300, 150, 24);
  form->Show();
  Pump();
  TcxCustomPopupWindow* first = Open(elsewhere, "first");
  TcxCustomPopupWindow* p = Open(owner, "p");
  Open(static_cast<TWinControl*>(p->Controls(0)), "later");
  Pump();
  panel->Hide();
  Pump();
  EXPECT_EQ(closed_, (std::vector<std::string>{"later", "p"}));
  EXPECT_TRUE(first->IsPopupShown());
}

}  // namespace
