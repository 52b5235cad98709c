// Which windows count as part of a shown pop-up: its own children, and every pop-up opened from a
// control inside it, however deep the nesting goes; not its own window, not a pop-up opened from
// elsewhere, and not the pop-up it was itself opened from.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/cxPopupWindow.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace childwindowsnestedpopups {

class CxChildWindowsOfNestedPopups : public CxControlsTest {
 protected:
  void TearDown() override {
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it) it->reset();
    CxControlsTest::TearDown();
  }
  // A pop-up opened without its own loop from AOwner, with an edit inside that can open the next.
  TcxCustomPopupWindow* Open(TWinControl* AOwner) {
    popups_.push_back(std::make_unique<TcxCustomPopupWindow>(AOwner));
    TcxCustomPopupWindow* p = popups_.back().get();
    p->SetModalMode(false);
    p->SetOwnerParent(AOwner);
    p->SetOwnerBounds({0, 0, AOwner->Width(), AOwner->Height()});
    auto* edit = new TEdit(p);
    edit->SetParent(p);
    edit->SetBounds(4, 4, 120, 24);
    p->Popup(nullptr);
    Pump();
    return p;
  }
  static TWinControl* InsideOf(TcxCustomPopupWindow* p) { return static_cast<TWinControl*>(p->Controls(0)); }

  std::vector<std::unique_ptr<TcxCustomPopupWindow>> popups_;
};

TEST_F(CxChildWindowsOfNestedPopups, EveryLevelOpenedFromInsideCountsAsPartOfTheOuter) {
  TForm* form = MakeForm();
  TEdit* owner = Add<TEdit>(form, 10, 10, 120, 24);
  TEdit* elsewhere = Add<TEdit>(form, 200, 10, 120, 24);
  form->Show();
  Pump();
  TcxCustomPopupWindow* first = Open(owner);
  TcxCustomPopupWindow* second = Open(InsideOf(first));
  TcxCustomPopupWindow* third = Open(InsideOf(second));
  ASSERT_TRUE(first->IsPopupShown() && second->IsPopupShown() && third->IsPopupShown());

  EXPECT_FALSE(cxIsChildWindow(first, first->Handle()));
  EXPECT_TRUE(cxIsChildWindow(first, InsideOf(first)->Handle()));
  EXPECT_TRUE(cxIsChildWindow(first, second->Handle()));
  EXPECT_TRUE(cxIsChildWindow(first, third->Handle()));
  EXPECT_TRUE(cxIsChildWindow(first, InsideOf(third)->Handle()));
  EXPECT_TRUE(cxIsChildWindow(second, third->Handle()));
  EXPECT_FALSE(cxIsChildWindow(second, first->Handle()));
  EXPECT_FALSE(cxIsChildWindow(third, second->Handle()));

  TcxCustomPopupWindow* beside = Open(elsewhere);
  ASSERT_TRUE(beside->IsPopupShown());
  EXPECT_FALSE(cxIsChildWindow(first, beside->Handle()));
  EXPECT_FALSE(cxIsChildWindow(beside, third->Handle()));
}

}  // namespace childwindowsnestedpopups
