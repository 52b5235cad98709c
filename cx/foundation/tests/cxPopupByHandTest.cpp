// Pop-up windows as a caller meets them: the size and frame around their children, and the modal
// loop that ends by a modal result unless the close query refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cx/foundation/cxPopupWindow.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"

namespace {

// Shows pop-up windows under an edit box and checks their layout, their modal loop and how they
// treat Esc. The tests build the owner form first, then place the pop-up by the owner's bounds.
// The layout test shows and hides the pop-up directly, while the other two block in a modal loop,
// where scripted steps act on the pop-up and save what they see in locals. Those locals are
// checked after the loop has returned.
class CxPopupByHand : public CxControlsTest {
 protected:
  // Must run before a pop-up is set up, since the tests take the owner's size and screen position
  // from here.
  void ShowOwner() {
    form_ = MakeForm(100, 100, 400, 300);
    owner_ = Add<TEdit>(form_, 20, 20, 120, 24);
    form_->Show();
    owner_->SetFocus();
    Pump();
  }
  TForm* form_ = nullptr;
  TEdit* owner_ = nullptr;
};

TEST_F(CxPopupByHand, TheFrameAndBorderSpaceSurroundTheChildrenBelowTheOwner) {
  ShowOwner();
  auto popup = std::make_unique<TcxPopupWindow>();
  auto* child = Add<TEdit>(popup.get(), 0, 0, 50, 20);
  popup->SetOwnerParent(owner_);
  popup->SetOwnerBounds({0, 0, owner_->Width(), owner_->Height()});
  popup->SetFrameStyle(pfLine);
  popup->SetFrameColor(clRed);
  popup->SetBorderSpace(2);
  popup->ShowPopup();
  Pump();
  // Each side adds 1 for the line frame and 2 for the border space: 50 + 2 * 3 = 56 wide, 20 + 2 *
  // 3 = 26 high, with the child moved to (3, 3).
  EXPECT_EQ(popup->Width(), 56);
  EXPECT_EQ(popup->Height(), 26);
  EXPECT_EQ(child->BoundsRect(), (RECT{3, 3, 53, 23}));
  const POINT below = owner_->ClientToScreen(POINT{0, owner_->Height()});
  EXPECT_EQ(popup->Left(), below.x);
  EXPECT_EQ(popup->Top(), below.y);
  // Two opposite corners, (55, 25) being the last pixel of a 56 by 26 window, and a point on the
  // top and left edges.
  for (POINT p : {POINT{0, 0}, POINT{55, 25}, POINT{30, 0}, POINT{0, 12}})
    EXPECT_EQ(ScreenPixel(popup.get(), p.x, p.y), ColorToRGB(clRed)) << p.x << ", " << p.y;
  KeepCheckedScreen();

  // A new frame style moves the children back first, so they do not wander on the next showing.
  popup->HidePopup();
  popup->SetFrameStyle(pfDoubleBevel);
  popup->ShowPopup();
  Pump();
  // The double bevel takes 2 a side, so the child sits at 2 + 2 = 4 and the width is 50 + 2 * 4 =
  // 58. Had the old offset of 3 stayed, the child would start at 7.
  EXPECT_EQ(child->BoundsRect(), (RECT{4, 4, 54, 24}));
  EXPECT_EQ(popup->Width(), 58);
  popup->HidePopup();
}

TEST_F(CxPopupByHand, AModalResultEndsTheLoopUnlessTheCloseQueryRefuses) {
  ShowOwner();
  auto popup = std::make_unique<TcxCustomPopupWindow>(owner_);
  Add<TEdit>(popup.get(), 0, 0, 80, 24);
  popup->SetOwnerParent(owner_);
  popup->SetOwnerBounds({0, 0, owner_->Width(), owner_->Height()});
  std::string events;
  popup->OnShowing = [&](TObject*) { events += "showing "; };
  popup->OnShowed = [&](TObject*) { events += "showed "; };
  popup->OnClosing = [&](TObject*) { events += "closing "; };
  popup->OnClosed = [&](TObject*) { events += "closed "; };
  // Read by the close query each time it runs, so a later step can change the answer while the
  // loop is running.
  bool allow = false;
  popup->OnCloseQuery = [&](TObject*, bool& CanClose) {
    events += "query ";
    CanClose = allow;
  };
  // A result is set by a message handler in real use; posting one wakes the waiting loop the same way.
  const auto setResult = [&] {
    popup->SetModalResult(mrOk);
    // The message carries no work; it only gives the waiting loop something to fetch, after which
    // it can look at the result.
    PostMessage(popup->Handle(), WM_NULL, 0, 0);
  };
  bool shownInLoop = false, stayedAfterRefusal = false;
  // Neither 0 nor a result set here, so the check for 0 fails if the second step never runs.
  int resultAfterRefusal = -1;
  ScriptModalLoop({{20,
                    [&] {
                      shownInLoop = popup->IsPopupShown();
                      setResult();
                    }},
                   {40,
                    [&] {
                      stayedAfterRefusal = popup->IsPopupShown();
                      resultAfterRefusal = popup->ModalResult();
                      // Has to be set before the second result, or the query would refuse again.
                      allow = true;
                      setResult();
                    }},
                   {2000, [&] { popup->ClosePopup(); }}});
  // Blocks until the pop-up closes, so the script must be in place beforehand.
  popup->Popup(nullptr);
  EndScript();
  EXPECT_TRUE(shownInLoop);
  EXPECT_TRUE(stayedAfterRefusal);
  // A refusal also clears the result to 0; the pop-up stays open until a new one is set.
  EXPECT_EQ(resultAfterRefusal, 0);
  EXPECT_FALSE(popup->IsPopupShown());
  EXPECT_FALSE(popup->Visible());
  // The first query is refused and leads nowhere; the second is allowed and is followed by closing
  // and closed.
  EXPECT_EQ(events, "showing showed query query closing closed ");
}

TEST_F(CxPopupByHand, EscWhileThePopupHoldsTheMouseOnlyLetsTheMouseGo) {
  ShowOwner();
  auto popup = std::make_unique<TcxCustomPopupWindow>(owner_);
  auto* child = Add<TEdit>(popup.get(), 0, 0, 80, 24);
  popup->SetOwnerParent(owner_);
  popup->SetOwnerBounds({0, 0, owner_->Width(), owner_->Height()});
  std::string keysAtChild;
  child->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { keysAtChild += std::to_string(Key) + " "; };
  bool focusedInLoop = false, shownAfterEsc = false;
  // A non-null start value, so the null check proves that the later step ran and found the mouse
  // released.
  HWND captureAfterEsc = reinterpret_cast<HWND>(1);
  ScriptModalLoop({{10,
                    [&] {
                      focusedInLoop = child->Focused();
                      // The pop-up takes the mouse before the key is sent, so Esc has a capture to
                      // end.
                      SetCapture(popup->Handle());
                      SimulateKeyPress(VK_ESCAPE);
                    }},
                   {60,
                    [&] {
                      shownAfterEsc = popup->IsPopupShown();
                      captureAfterEsc = GetCapture();
                      popup->ClosePopup();
                    }}});
  popup->Popup(nullptr);
  EndScript();
  EXPECT_TRUE(focusedInLoop) << "the first tab stop of the pop-up takes the focus";
  EXPECT_TRUE(shownAfterEsc);
  EXPECT_EQ(captureAfterEsc, nullptr);
  // The child has the focus and would record the key code, so an empty string shows the key was
  // consumed before reaching it.
  EXPECT_EQ(keysAtChild, "") << "the Esc that let the mouse go goes no further";
}

}  // namespace
