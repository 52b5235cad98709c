// A pop-up whose owner disappears with its parent (a panel hidden by the framework), or whose owner's
// press or mode is cut short (the cancel-mode message, the owner disabled, another window taking the
// mouse from it), closes, with the pop-ups opened after it; one whose owner lies elsewhere stays, and
// the mouse passing to one of the pop-ups or simply let go closes nothing.
#include <functional>
#include <ostream>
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
    if (GetCapture()) ReleaseCapture();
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

struct TCutShortBench {
  TForm* Other;
  TEdit* Owner;
  TcxCustomPopupWindow* First;  // opened from another control
  TcxCustomPopupWindow* P;      // opened from Owner
  TWinControl* Later;           // a control inside P, which opened a pop-up of its own
};

struct TOwnerStep {
  const char* Name;
  std::function<void(const TCutShortBench&)> Run;
  bool ClosesOwnersPopups;
};
void PrintTo(const TOwnerStep& S, std::ostream* Out) { *Out << S.Name; }

class CxPopupOwnerCutShortTest : public CxPopupParentHideTest, public ::testing::WithParamInterface<TOwnerStep> {
 protected:
  TCutShortBench Bench() {
    TCutShortBench b{};
    TForm* form = MakeForm(100, 100, 500, 400);
    b.Owner = Add<TEdit>(form, 10, 10, 150, 24);
    auto* elsewhere = Add<TEdit>(form, 10, 300, 150, 24);
    b.Other = MakeForm(650, 100, 200, 150);
    b.Other->Show();
    form->Show();
    Pump();
    b.First = Open(elsewhere, "first");
    b.P = Open(b.Owner, "p");
    b.Later = static_cast<TWinControl*>(b.P->Controls(0));
    Open(b.Later, "later");
    Pump();
    SetCapture(b.Owner->Handle());  // the owner's press holds the mouse
    return b;
  }
};

TEST_P(CxPopupOwnerCutShortTest, ClosesTheOwnersPopupAndTheLaterOnesOnlyWhenCutShort) {
  const TCutShortBench b = Bench();
  GetParam().Run(b);
  Pump();
  if (GetParam().ClosesOwnersPopups) {
    EXPECT_EQ(closed_, (std::vector<std::string>{"later", "p"}));
  } else {
    EXPECT_TRUE(closed_.empty());
    EXPECT_TRUE(b.P->IsPopupShown());
  }
  EXPECT_TRUE(b.First->IsPopupShown());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CxPopupOwnerCutShortTest,
    ::testing::Values(
        TOwnerStep{"CancelMode", [](const auto& b) { SendMessage(b.Owner->Handle(), WM_CANCELMODE, 0, 0); }, true},
        TOwnerStep{"OwnerDisabled", [](const auto& b) { b.Owner->SetEnabled(false); }, true},
        TOwnerStep{"CaptureTaken", [](const auto& b) { SetCapture(b.Other->Handle()); }, true},
        TOwnerStep{"CaptureToThePopupsControl", [](const auto& b) { SetCapture(b.Later->Handle()); }, false},
        TOwnerStep{"CaptureLetGo", [](const auto&) { ReleaseCapture(); }, false}),
    [](const ::testing::TestParamInfo<TOwnerStep>& I) { return std::string(I.param.Name); });

}  // namespace
