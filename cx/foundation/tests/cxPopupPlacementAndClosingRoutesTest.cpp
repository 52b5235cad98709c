// Drop-down windows as a user meets them: where they open beside their owner near the screen's
// edges, how they size around their children, and each route that closes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "cx/foundation/cxPopupWindow.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

namespace {

// Pure arithmetic on rectangles, with no window made. The vertical cases show the flip rule: the
// owner at 700..720 has 48 pixels below and 700 above, so a height of 100 opens at 700 - 100 =
// 600. With equal room (334 above, 768 - 434 = 334 below) it stays on the side asked for, and a
// height of 500 is left running past the bottom at 434 instead of being pushed up over the owner.
TEST(PopupPlacementArithmetic, FlipsAndClampsAgainstTheWorkArea) {
  const RECT W{0, 0, 1024, 768};
  struct Case {
    const char* what;
    RECT owner;
    SIZE size;
    TcxPopupPlacement dir;
    // The direction decides what the two alignments mean. With ppVertical the vertical one picks
    // the side and the horizontal one lines up edges; with ppHorizontal they swap roles, so
    // phaRight means beside the right edge and pvaBottom means level bottoms. For the owner {900,
    // 100, 1000, 120}, 24 pixels on the right are too few for 200, so x flips to 900 - 200 = 700
    // and y is 120 - 100 = 20.
    TcxPopupHorzAlignment h;
    TcxPopupVertAlignment v;
    POINT expected;
  } cases[] = {
      {"below, fits", {100, 100, 200, 120}, {200, 100}, ppVertical, phaLeft, pvaBottom, {100, 120}},
      {"below flips above: more room there",
       {100, 700, 200, 720},
       {200, 100},
       ppVertical,
       phaLeft,
       pvaBottom,
       {100, 600}},
      {"equal room stays below, unclamped",
       {100, 334, 200, 434},
       {200, 500},
       ppVertical,
       phaLeft,
       pvaBottom,
       {100, 434}},
      {"wider than the room to the right",
       {900, 100, 1000, 120},
       {200, 100},
       ppVertical,
       phaLeft,
       pvaBottom,
       {824, 120}},
      {"right-aligned off the left edge",
       {10, 100, 110, 120},
       {200, 100},
       ppVertical,
       phaRight,
       pvaBottom,
       {0, 120}},
      {"above flips below at the top",
       {100, 50, 200, 70},
       {200, 100},
       ppVertical,
       phaLeft,
       pvaTop,
       {100, 70}},
      {"above, fits", {100, 300, 200, 320}, {200, 100}, ppVertical, phaLeft, pvaTop, {100, 200}},
      {"beside to the right flips left",
       {900, 100, 1000, 120},
       {200, 100},
       ppHorizontal,
       phaRight,
       pvaBottom,
       {700, 20}},
      {"beside to the left flips right",
       {100, 100, 200, 120},
       {200, 100},
       ppHorizontal,
       phaLeft,
       pvaTop,
       {200, 100}},
      {"beside, clamped up from the bottom",
       {100, 700, 200, 720},
       {200, 100},
       ppHorizontal,
       phaRight,
       pvaTop,
       {200, 668}},
      {"beside, bottom-aligned clamped down to the top",
       {100, 10, 200, 30},
       {200, 100},
       ppHorizontal,
       phaRight,
       pvaBottom,
       {200, 0}},
      {"centred across, clamped to the left",
       {0, 100, 100, 120},
       {200, 100},
       ppVertical,
       phaCenter,
       pvaBottom,
       {0, 120}},
      {"centred along a vertical placement",
       {100, 100, 200, 120},
       {200, 100},
       ppVertical,
       phaLeft,
       pvaCenter,
       {100, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clamping works on the axis that lines up edges: right-aligned to 110, a width of 200 would
    // start at -90 and moves to 0, and level with an owner's top at 700, a height of 100 moves up
    // to 768 - 100 = 668.
    const POINT p = cxCalculatePopupPosition(c.owner, c.size, W, c.dir, c.h, c.v);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
  }
}

// Pop-ups here start non-modal, so Popup() returns with the pop-up still shown and the test itself
// can click, hide or free things. Tests that need the pop-up's own loop switch modal mode on and
// script the loop first, because Popup() then returns after the loop has ended.
class PopupRoutesTest : public CxShownFormTest {
 protected:
  // Panels from here share one press counter, including those a test uses as the place to click
  // elsewhere. A count therefore tells that a press got through, not which panel got it.
  TPanel* Owner(int Left) {
    auto* p = Add<TPanel>(form_, Left, 20, 80, 24);
    p->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++ownerDowns; };
    return p;
  }
  // The caller owns the pop-up. Its handlers write to the fixture's log, so it has to be gone, or
  // have its handlers replaced, before the fixture goes.
  std::unique_ptr<TcxCustomPopupWindow> PopupFor(TControl* AOwner) {
    auto p = std::make_unique<TcxCustomPopupWindow>(AOwner);
    p->SetModalMode(false);
    p->SetOwnerParent(AOwner);
    p->SetOwnerBounds(AOwner->ClientRect());
    p->SetBounds(0, 0, 120, 90);
    // Keeps the 120 by 90 size whatever children a test adds; otherwise the pop-up shrinks or
    // grows to fit them and fixed click points could fall outside it.
    p->SetAdjustable(false);
    // The raw pointer is captured because the unique_ptr is a local that is handed to the caller.
    // It is stored beside Sender so that a test can check that the event names the pop-up it came
    // from.
    p->OnClosing = [this, raw = p.get()](TObject* Sender) { log.push_back({raw, Sender, 'c'}); };
    p->OnClosed = [this, raw = p.get()](TObject* Sender) { log.push_back({raw, Sender, 'C'}); };
    return p;
  }
  struct Entry {
    TcxCustomPopupWindow* popup;
    TObject* sender;
    // 'c' for closing, 'C' for closed; one full close adds the two in that order.
    char what;
  };
  std::vector<Entry> log;
  int ownerDowns = 0;
};

TEST_F(PopupRoutesTest, OpensBelowItsOwnerAndSizesAroundItsChildren) {
  TPanel* owner = Owner(20);
  auto popup = PopupFor(owner);
  popup->SetAdjustable(true);
  popup->SetFrameStyle(pfLine);
  popup->SetBorderSpace(2);
  auto* a = Add<TPanel>(popup.get(), 0, 0, 50, 30);
  auto* b = Add<TPanel>(popup.get(), 10, 40, 50, 20);
  popup->Popup(nullptr);
  Pump();
  EXPECT_TRUE(popup->IsPopupShown());
  EXPECT_EQ(popup->Left(), owner->ClientToScreen(POINT{0, 0}).x);
  EXPECT_EQ(popup->Top(), owner->ClientToScreen(POINT{0, 24}).y);
  // The children reach 10 + 50 = 60 across and 40 + 20 = 60 down. The border on each side is 3, of
  // which 2 is the border space, so both sizes come to 66 and the children shift by 3: 0 becomes 3
  // and 40 becomes 43.
  EXPECT_EQ(popup->Width(), 3 + 60 + 3);
  EXPECT_EQ(popup->Height(), 3 + 60 + 3);
  EXPECT_EQ(a->Left(), 3);
  EXPECT_EQ(b->Top(), 43);
  // A frame of another width moves the children back by the old borders first.
  popup->ClosePopup();
  popup->SetFrameStyle(pfNone);
  EXPECT_EQ(a->Left(), 0);
  EXPECT_EQ(b->Left(), 10);
  EXPECT_EQ(b->Top(), 40);
  // Without a frame the border space of 2 is not counted either, which is why the children are
  // back at exactly 0, 10 and 40.
  EXPECT_EQ(popup->GetFrameWidth(0), 0);
  popup->SetFrameStyle(pfDoubleBevel);
  EXPECT_EQ(popup->GetFrameWidth(3), 2);
  // The space of 2 was kept through pfNone and counts again: (2 + 2) on the left plus (2 + 2) on
  // the right makes 8.
  EXPECT_EQ(popup->GetHorzBordersWidth(), 8);
}

TEST_F(PopupRoutesTest, HidingAnOwnerClosesItsPopupAndThoseShownAfterIt) {
  TPanel* o1 = Owner(10);
  TPanel* o2 = Owner(100);
  TPanel* o3 = Owner(190);
  auto p1 = PopupFor(o1), p2 = PopupFor(o2), p3 = PopupFor(o3);
  p1->Popup(nullptr);
  p2->Popup(nullptr);
  p3->Popup(nullptr);
  Pump();
  ASSERT_EQ(cxShownPopups().size(), 3u);
  // Hiding the middle owner closes its pop-up and the one shown later, though the owner of the
  // later one is still visible. The order of the Popup() calls decides this, not any nesting of
  // the owners.
  o2->SetVisible(false);
  Pump();
  EXPECT_TRUE(p1->IsPopupShown());
  EXPECT_FALSE(p2->IsPopupShown());
  EXPECT_FALSE(p3->IsPopupShown());
  EXPECT_FALSE(p3->Visible());
  // Two pop-ups with two events each. The later pop-up finishes both of its events before the
  // earlier one begins, so entries 0 and 1 are p3's and entry 2 is p2's.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].popup, p3.get());  // the last shown closes first
  EXPECT_EQ(log[0].what, 'c');
  EXPECT_EQ(log[0].sender, p3.get());
  EXPECT_EQ(log[1].what, 'C');
  EXPECT_EQ(log[2].popup, p2.get());
  p1->ClosePopup();
  p1->ClosePopup();  // a second close of a closed pop-up does nothing
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(PopupRoutesTest, ClosingThePopupsWindowClosesTheOwnersForm) {
  TPanel* owner = Owner(20);
  int formCloses = 0;
  form_->OnClose = [&](TObject*, TCloseAction& Action) {
    ++formCloses;
    // Refusing the close keeps the form alive, so the second WM_CLOSE below can be checked against
    // the same counter.
    Action = caNone;
  };
  auto popup = PopupFor(owner);
  popup->Popup(nullptr);
  Pump();
  SendMessage(popup->Handle(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(popup->IsPopupShown());
  EXPECT_EQ(formCloses, 1);
  // Not shown: a close of its window says nothing to the owner's form.
  SendMessage(popup->Handle(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(formCloses, 1);
}

TEST_F(PopupRoutesTest, ClicksCloseFromTheOwnersFormButNotFromInsideThePopup) {
  TPanel* owner = Owner(20);
  TPanel* elsewhere = Owner(200);
  auto popup = PopupFor(owner);
  auto* inside = Add<TPanel>(popup.get(), 10, 10, 40, 40);
  popup->Popup(nullptr);
  Pump();
  Click(inside, 5, 5);
  EXPECT_TRUE(popup->IsPopupShown());
  // A bare spot of the pop-up, inside its 120 by 90 but on no child, counts as inside too.
  Click(popup.get(), 100, 80);
  EXPECT_TRUE(popup->IsPopupShown());

  // On the owner, inside its bounds: closes and still reaches the owner.
  ownerDowns = 0;
  Click(owner, 10, 10);
  EXPECT_FALSE(popup->IsPopupShown());
  EXPECT_EQ(ownerDowns, 1);

  popup->Popup(nullptr);
  Pump();
  Click(elsewhere, 10, 10);
  EXPECT_FALSE(popup->IsPopupShown());
  // The other panel shares the counter, so its press makes 2: the click that closes the pop-up is
  // also delivered.
  EXPECT_EQ(ownerDowns, 2);
  // Two closes with two events each; the clicks inside the pop-up logged nothing.
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(PopupRoutesTest, AClickOnTheOwnerThatHidesItIsSwallowed) {
  TPanel* owner = Owner(20);
  auto popup = PopupFor(owner);
  // Replaces the logging handler. It runs while the press is still being handled, so the owner is
  // already hidden when the press would be delivered.
  popup->OnClosed = [owner](TObject*) { owner->SetVisible(false); };
  popup->Popup(nullptr);
  Pump();
  ownerDowns = 0;
  Click(owner, 10, 10);
  EXPECT_FALSE(popup->IsPopupShown());
  EXPECT_EQ(ownerDowns, 0);
  // A dropped press must not leave the mouse captured, or later clicks would go to the wrong
  // window.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(PopupRoutesTest, PopupFreedFromItsOwnClosedEvent) {
  TPanel* owner = Owner(20);
  TPanel* elsewhere = Owner(200);
  auto popup = PopupFor(owner);
  // Ownership passes to the handler below; a unique_ptr kept here would free the pop-up a second
  // time.
  TcxCustomPopupWindow* raw = popup.release();
  bool freed = false;
  raw->OnClosed = [raw, &freed](TObject*) {
    // Set before the delete, because the captures live in a handler that belongs to the pop-up
    // being freed.
    freed = true;
    delete raw;
  };
  raw->Popup(nullptr);
  Pump();
  Click(elsewhere, 10, 10);
  EXPECT_TRUE(freed);
  EXPECT_TRUE(cxShownPopups().empty());
  // The press still arrives although the pop-up was freed in the middle of handling it. The second
  // click then shows that nothing of the freed pop-up is left to swallow or close anything.
  EXPECT_EQ(ownerDowns, 1);
  Click(elsewhere, 10, 10);
  EXPECT_EQ(ownerDowns, 2);
}

TEST_F(PopupRoutesTest, FreeingTheOwnerClosesItsShownPopup) {
  TPanel* owner = Owner(20);
  auto popup = PopupFor(owner);
  popup->Popup(nullptr);
  Pump();
  delete owner;
  Pump();
  EXPECT_FALSE(popup->IsPopupShown());
  // The pop-up outlives the control given to its constructor, so it has to drop its pointer to it.
  // The click that follows lands on bare form and would expose a stale one.
  EXPECT_EQ(popup->OwnerControl(), nullptr);
  Click(form_, 300, 200);
  EXPECT_TRUE(cxShownPopups().empty());
}

}  // namespace

namespace {

TEST_F(PopupRoutesTest, OnlyPagingArrowKeysAndF4PassAsSystemKeys) {
  TPanel* owner = Owner(20);
  auto popup = PopupFor(owner);
  // Covers each virtual key code from 0 to 255 without showing the pop-up. The range
  // VK_PRIOR..VK_DOWN is Page Up, Page Down, End, Home and the four arrows.
  for (WORD k = 0; k < 256; ++k)
    EXPECT_EQ(popup->AcceptsSysKey(k), (k >= VK_PRIOR && k <= VK_DOWN) || k == VK_F4) << k;
}

TEST_F(PopupRoutesTest, EscWithTheMouseHeldOnlyLetsTheMouseGo) {
  TPanel* owner = Owner(20);
  auto popup = PopupFor(owner);
  popup->SetModalMode(true);
  bool capturedSeen = false, shownAfterEsc = false;
  // The script is set before Popup(), which does not return until the loop ends. The key is
  // pressed in one step and judged in a later one, so the loop has time to read it, and the last
  // step closes the pop-up so that Popup() can return.
  ScriptModalLoop({{20, [&] { SetCapture(popup->Handle()); }},
                   {30,
                    [&] {
                      capturedSeen = popup->HasCapture();
                      SimulateKeyPress(VK_ESCAPE);
                    }},
                   {60, [&] {
                      // Both halves matter: Esc released the mouse, and that same key did not go
                      // on to close the pop-up. They are read here because the pop-up is closed
                      // right after.
                      shownAfterEsc = popup->IsPopupShown() && !popup->HasCapture();
                      popup->ClosePopup();
                    }}});
  popup->Popup(nullptr);
  EndScript();
  EXPECT_TRUE(capturedSeen);
  EXPECT_TRUE(shownAfterEsc);
  EXPECT_FALSE(popup->IsPopupShown());
}

}  // namespace

namespace {

TEST_F(PopupRoutesTest, AModalPopupFocusesTheControlAskedOrItsFirstTabStop) {
  TPanel* owner = Owner(20);
  auto popup = PopupFor(owner);
  popup->SetModalMode(true);
  auto* noStop = Add<TPanel>(popup.get(), 0, 0, 40, 20);
  noStop->SetTabStop(false);
  auto* first = Add<TPanel>(popup.get(), 0, 30, 40, 20);
  first->SetTabStop(true);
  auto* second = Add<TPanel>(popup.get(), 0, 60, 40, 20);
  second->SetTabStop(true);
  struct Case {
    TWinControl* asked;
    // A control that is no tab stop gives way to the first one that is, skipping noStop itself.
    // Asking for nothing leaves the focus with the pop-up, even though it holds tab stops.
    TWinControl* expected;
  } cases[] = {{second, second}, {noStop, first}, {nullptr, popup.get()}};
  for (const Case& c : cases) {
    TWinControl* chosen = nullptr;
    ScriptModalLoop({{20, [&] {
                        // Read inside the loop, while the pop-up is still shown; the same pop-up
                        // is then used again for the next case.
                        chosen = popup->FocusedControl();
                        popup->ClosePopup();
                      }}});
    popup->Popup(c.asked);
    EndScript();
    EXPECT_EQ(chosen, c.expected);
    EXPECT_FALSE(popup->IsPopupShown());
  }
}

}  // namespace

namespace {

TEST_F(PopupRoutesTest, PopupFreedFromItsClosedEventWhenClosedByItsMessage) {
  for (bool modal : {false, true}) {
    SCOPED_TRACE(modal);
    TPanel* owner = Owner(20);
    auto popup = PopupFor(owner);
    TcxCustomPopupWindow* raw = popup.release();
    raw->SetModalMode(modal);
    bool freed = false;
    raw->OnClosed = [raw, &freed](TObject*) {
      freed = true;
      delete raw;
    };
    // The modal pop-up has to be sent its message from inside its own loop, which then must end
    // without touching the freed pop-up. The non-modal one gets the message after Popup() returns,
    // and the Pump() below delivers it.
    if (modal) ScriptModalLoop({{20, [raw] { raw->PostClosePopup(); }}});
    raw->Popup(nullptr);
    if (!modal) raw->PostClosePopup();
    Pump();
    EndScript();
    EXPECT_TRUE(freed);
    EXPECT_TRUE(cxShownPopups().empty());
    delete owner;
  }
}

}  // namespace

namespace {

TEST_F(PopupRoutesTest, PopupFreedFromItsClosedEventOnEveryRouteThatClosesIt) {
  enum Route { CloseItsWindow, AppDeactivated, OwnerModeCancelled, OwnerHidden, ClickElsewhere };
  int formCloses = 0;
  form_->OnClose = [&](TObject*, TCloseAction& Action) {
    ++formCloses;
    Action = caNone;
  };
  // CloseItsWindow has to stay first: formCloses is not reset between routes, so the check for 1
  // shows that this route closes the form and that the four after it add nothing.
  for (Route route : {CloseItsWindow, AppDeactivated, OwnerModeCancelled, OwnerHidden, ClickElsewhere}) {
    SCOPED_TRACE(route);
    TPanel* owner = Owner(20);
    TPanel* elsewhere = Owner(200);
    TcxCustomPopupWindow* raw = PopupFor(owner).release();
    bool freed = false;
    raw->OnClosed = [raw, &freed](TObject*) {
      freed = true;
      delete raw;
    };
    raw->Popup(nullptr);
    Pump();
    switch (route) {
      case CloseItsWindow:
        SendMessage(raw->Handle(), WM_CLOSE, 0, 0);
        break;
      case AppDeactivated:
        // Tells the form that the application lost activation without really switching away, so
        // the test does not depend on another program.
        SendMessage(form_->Handle(), WM_ACTIVATEAPP, FALSE, 0);
        break;
      case OwnerModeCancelled:
        SendMessage(owner->Handle(), WM_CANCELMODE, 0, 0);
        break;
      case OwnerHidden:
        owner->SetVisible(false);
        break;
      case ClickElsewhere:
        Click(elsewhere, 5, 5);
        break;
    }
    Pump();
    EXPECT_TRUE(freed);
    EXPECT_TRUE(cxShownPopups().empty());
    // Closing the pop-up's window closes its owner's form, even when the pop-up went with it.
    EXPECT_EQ(formCloses, 1);
    // A route that failed to free the pop-up must not leave it shown for the next one.
    if (!freed) delete raw;
    delete owner;
    delete elsewhere;
  }
}

}  // namespace

namespace {

TEST_F(PopupRoutesTest, PopupFreedFromItsShowingOrShowedEvent) {
  for (bool modal : {false, true})
    for (bool onShowing : {false, true}) {
      SCOPED_TRACE(testing::Message() << "modal " << modal << " showing " << onShowing);
      TPanel* owner = Owner(20);
      TcxCustomPopupWindow* raw = PopupFor(owner).release();
      // No script is set for the modal case, so Popup() has to notice that the pop-up is gone and
      // return by itself. The control passed to it sits in the pop-up and must not be focused
      // afterwards.
      raw->SetModalMode(modal);
      auto* inside = Add<TPanel>(raw, 10, 10, 40, 40);
      inside->SetTabStop(true);
      bool freed = false;
      (onShowing ? raw->OnShowing : raw->OnShowed) = [raw, &freed](TObject*) {
        freed = true;
        delete raw;
      };
      raw->Popup(inside);
      Pump();
      EXPECT_TRUE(freed);
      EXPECT_TRUE(cxShownPopups().empty());
      delete owner;
    }
}

}  // namespace

namespace {

TEST_F(PopupRoutesTest, SystemKeysWhileAPopupIsShown) {
  // Alt+F4 passes: it closes the focused window's form (a modal pop-up, and the owner's form after it).
  int formCloses = 0;
  form_->OnClose = [&](TObject*, TCloseAction& Action) {
    ++formCloses;
    Action = caNone;
  };
  for (bool modal : {true, false}) {
    SCOPED_TRACE(modal);
    TPanel* owner = Owner(20);
    auto* ownerEdit = Add<TEdit>(form_, 20, 100, 80, 24);
    auto popup = PopupFor(owner);
    popup->SetModalMode(modal);
    auto* edit = Add<TEdit>(popup.get(), 10, 10, 80, 24);
    std::vector<WORD> keys;
    // One recorder serves both edits, since the keys go to the pop-up's edit when modal and to the
    // owner form's edit when not.
    auto record = [&keys](TObject*, WORD& K, TShiftState) { keys.push_back(K); };
    edit->OnKeyDown = record;
    ownerEdit->OnKeyDown = record;
    ownerEdit->SetFocus();
    Pump();
    auto press = [] {
      SimulateKeyPress(VK_CONTROL);  // the loop takes the first key of a burst before it looks
      SimulateKeyPress(VK_RETURN, 4);
      SimulateKeyPress(VK_SPACE, 4);
      SimulateKeyPress(VK_DOWN, 4);
      SimulateKeyPress('A', 4);
      SimulateKeyPress(VK_F4, 4);
    };
    if (modal) {
      // Each look at the queue moves the clock on: the loop reads the whole burst well before the close.
      ScriptModalLoop({{20, press}, {600, [&] { popup->ClosePopup(); }}});
      popup->Popup(edit);
      EndScript();
    } else {
      // The focus stays outside the pop-up here, so what is recorded is what the shown pop-up lets
      // through to its owner's form.
      popup->Popup(ownerEdit);
      press();
      Pump();
      popup->ClosePopup();
    }
    auto seen = [&keys](WORD k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); };
    EXPECT_FALSE(seen(VK_RETURN));
    EXPECT_FALSE(seen(VK_SPACE));
    EXPECT_FALSE(seen(VK_MENU));
    EXPECT_TRUE(seen(VK_DOWN));
    EXPECT_TRUE(seen(VK_F4));
    EXPECT_EQ(seen('A'), modal);  // a non-modal pop-up keeps Alt+letter from the form's menu
    EXPECT_FALSE(popup->IsPopupShown());
    EXPECT_EQ(formCloses, 1);
    // Both rounds expect exactly one close of the form, so the count starts again.
    formCloses = 0;
    delete ownerEdit;
    delete owner;
  }
}

}  // namespace

namespace {

TEST_F(PopupRoutesTest, ModalPopupFreedFromItsClosedEventWhenAnotherFormIsClicked) {
  TPanel* owner = Owner(20);
  TForm* other = MakeForm(600, 400, 200, 150);
  other->Show();
  Pump();
  // Brings the first form back to the front after the other was shown, so the scripted click
  // really moves from one form to another.
  Click(form_, 300, 200);
  TcxCustomPopupWindow* raw = PopupFor(owner).release();
  raw->SetModalMode(true);
  bool freed = false, stillShown = false;
  raw->OnClosed = [raw, &freed](TObject*) {
    freed = true;
    delete raw;
  };
  ScriptModalLoop({{20,
                    [other] {
                      SimulateClick(TSimButton::Left, other->ClientToScreen(POINT{50, 50}));
                    }},
                   {300, [&] {
                      // Once freed is set, raw points at nothing valid, so this test comes first.
                      // Otherwise the step closes a pop-up that the click left open, and the test
                      // fails instead of hanging.
                      if (freed) return;
                      stillShown = true;
                      raw->ClosePopup();
                    }}});
  raw->Popup(nullptr);
  EndScript();
  Pump();
  EXPECT_TRUE(freed);
  EXPECT_FALSE(stillShown);
  EXPECT_TRUE(cxShownPopups().empty());
}

}  // namespace
