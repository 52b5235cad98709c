// A modal pop-up running its own loop closes by each route a user takes away from it (a click
// elsewhere on the owner's form, the owner or its form hidden, the owner or its form freed): once,
// its window gone from the screen, its loop ended, and a click elsewhere still reaches what was
// clicked.
#include <functional>
#include <memory>
#include <utility>

#include "cx/foundation/cxPopupWindow.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace cx_popup_closed_by_each_route_test {

class ModalPopupClosedByEachRoute : public CxControlsTest {
 protected:
  // Shows a modal pop-up under an edit and takes the route from inside its loop; answers once the
  // loop has returned.
  void PopupAndTake(const std::function<void()>& ARoute) {
    form_ = MakeForm(100, 100, 400, 300);
    owner_ = Add<TEdit>(form_, 10, 10, 150, 21);
    elsewhere_ = Add<TButton>(form_, 250, 200, 100, 25);
    elsewhere_->OnClick = [this](TObject*) { ++elsewhereClicks_; };
    form_->Show();
    Pump();
    popup_ = std::make_unique<TcxCustomPopupWindow>(owner_);
    popup_->SetOwnerParent(owner_);
    popup_->SetOwnerBounds(RECT{0, 0, owner_->Width(), owner_->Height()});
    popup_->SetBounds(0, 0, 120, 80);
    popup_->OnClosed = [this](TObject*) { ++closed_; };
    // Each action leaves a message behind so that the loop looks at the queue again; the last
    // action only ends a loop that the route failed to end.
    const auto keepLooking = [] { PostThreadMessage(GetCurrentThreadId(), WM_NULL, 0, 0); };
    ScriptModalLoop({{5,
                      [this, keepLooking] {
                        shownInLoop_ = popup_->IsPopupShown();
                        keepLooking();
                      }},
                     {10,
                      [ARoute, keepLooking] {
                        ARoute();
                        keepLooking();
                      }},
                     {15, [this] {
                        stuck_ = popup_->IsPopupShown();
                        popup_->ClosePopup();
                      }}});
    popup_->Popup(nullptr);
    EndScript();
  }

  TForm* form_ = nullptr;
  TEdit* owner_ = nullptr;
  TButton* elsewhere_ = nullptr;
  std::unique_ptr<TcxCustomPopupWindow> popup_;
  int closed_ = 0;
  int elsewhereClicks_ = 0;
  bool shownInLoop_ = false;
  bool stuck_ = false;
};

TEST_F(ModalPopupClosedByEachRoute, EachRouteEndsTheLoopAndClosesThePopupOnce) {
  struct Route {
    const char* Name;
    std::function<void()> Take;
  };
  const Route routes[] = {
      {"click elsewhere", [this] { Click(elsewhere_, 50, 12); }},
      {"owner hidden", [this] { owner_->Hide(); }},
      {"owner's form hidden", [this] { form_->Hide(); }},
      {"owner freed", [this] { delete std::exchange(owner_, nullptr); }},
      {"owner's form freed",
       [this] {
         Forget(form_);
         delete std::exchange(form_, nullptr);
       }},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.Name);
    closed_ = elsewhereClicks_ = 0;
    stuck_ = false;
    PopupAndTake(route.Take);
    EXPECT_TRUE(shownInLoop_);
    EXPECT_FALSE(stuck_) << "still shown after the route";
    EXPECT_FALSE(popup_->IsPopupShown());
    EXPECT_FALSE(popup_->HandleAllocated() && IsWindowVisible(popup_->Handle()));
    EXPECT_EQ(closed_, 1);
    if (&route == &routes[0]) {
      EXPECT_EQ(elsewhereClicks_, 1) << "the click reaches the button";
    }
    popup_.reset();
    Pump();
  }
}

}  // namespace cx_popup_closed_by_each_route_test
