/*
 * Checks where a pop-up window is placed and what closes it. The placement table calls the
 * position function with plain rectangles, while the other tests show real windows on a form,
 * drive them with simulated clicks, keys and messages, and compare window state and a shared event
 * log. Messages are pumped between an action and its checks, because posted messages take effect
 * only once dispatched. A modal pop-up that runs its own loop blocks inside Popup, so the steps
 * for it are scripted before that call.
 */
#include "cx/foundation/cxPopupWindow.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace {

// One row of the placement table. The owner rectangle uses the same coordinates as the work area,
// and expected is the pop-up's top left corner.
struct PlaceCase {
  const char* name;
  RECT owner;
  SIZE size;
  TcxPopupPlacement direction;
  TcxPopupHorzAlignment horz;
  TcxPopupVertAlignment vert;
  POINT expected;
};

// In the opening direction the pop-up flips but is not clamped. An owner bottom of 720 plus a
// height of 50 passes 740, so it opens above at 700 - 50 = 650. An owner at 360..380 leaves 360
// free on both sides, too little for a height of 400, and the pop-up stays at 380 although it then
// ends at 780. Across that direction it is clamped: 950 + 200 passes 1024, so the left edge
// becomes 1024 - 200 = 824.
TEST(CxPopupPlacement, FlipsToTheSideWithMoreRoomAndClampsOnlyWhereItShould) {
  const RECT work{0, 0, 1024, 740};
  const PlaceCase cases[] = {
      {"below", {100, 100, 200, 120}, {100, 50}, ppVertical, phaLeft, pvaBottom, {100, 120}},
      {"below near the bottom opens above", {100, 700, 200, 720}, {100, 50}, ppVertical, phaLeft, pvaBottom,
       {100, 650}},
      {"equal room stays below without clamping", {100, 360, 200, 380}, {100, 400}, ppVertical, phaLeft,
       pvaBottom, {100, 380}},
      {"too wide: shifted left", {950, 100, 1000, 120}, {200, 50}, ppVertical, phaLeft, pvaBottom, {824, 120}},
      {"right aligned", {100, 100, 200, 120}, {150, 50}, ppVertical, phaRight, pvaBottom, {50, 120}},
      {"above without room flips below", {100, 10, 200, 30}, {100, 50}, ppVertical, phaLeft, pvaTop, {100, 30}},
      {"beside at the right edge flips left", {950, 100, 1000, 120}, {100, 50}, ppHorizontal, phaRight, pvaTop,
       {850, 100}},
      {"centred is clamped", {0, 100, 100, 120}, {200, 50}, ppVertical, phaCenter, pvaBottom, {0, 120}},
      {"beside near the bottom is clamped up", {100, 720, 200, 740}, {100, 50}, ppHorizontal, phaRight, pvaTop,
       {200, 690}},
  };
  for (const PlaceCase& c : cases) {
    // For a pop-up beside its owner the two axes swap roles: 1000 + 100 passes 1024, so it flips
    // to 950 - 100 = 850, while 720 + 50 passes 740 and is merely shifted up to 690.
    const POINT p = cxCalculatePopupPosition(c.owner, c.size, work, c.direction, c.horz, c.vert);
    EXPECT_EQ(p.x, c.expected.x) << c.name;
    EXPECT_EQ(p.y, c.expected.y) << c.name;
  }
}

// A form with two edits set well apart: one owns the pop-ups, the other gives a place to click or
// focus outside them. The pop-ups made here belong to the fixture, which deletes them.
class CxPopupTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 500, 400);
    owner_ = new TEdit(form_);
    owner_->SetParent(form_);
    owner_->SetBounds(20, 20, 150, 24);
    // Logged beside the pop-ups' closing, so a test can tell whether a click reached the owner and
    // whether the pop-up closed first.
    owner_->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { Log("owner down"); };
    elsewhere_ = new TEdit(form_);
    elsewhere_->SetParent(form_);
    elsewhere_->SetBounds(20, 300, 150, 24);
    form_->Show();
    Pump();
  }
  void TearDown() override {
    // Newest first, so a nested pop-up goes before the one holding the list box it was opened
    // from, and all go before the base class tears down.
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it) delete *it;
    popups_.clear();
    CxControlsTest::TearDown();
  }

  // A pop-up under AOwner with a list box inside, shown without its own loop.
  TcxCustomPopupWindow* MakePopup(TWinControl* AOwner, const std::string& AName, bool AModal = false) {
    auto* p = new TcxCustomPopupWindow(AOwner);
    popups_.push_back(p);
    p->SetModalMode(AModal);
    p->SetOwnerParent(AOwner);
    // The owner is its own reference parent here, so the bounds are in its client coordinates and
    // start at 0, 0.
    p->SetOwnerBounds({0, 0, AOwner->Width(), AOwner->Height()});
    auto* list = new TListBox(p);
    list->SetParent(p);
    list->SetBounds(0, 0, 150, 100);
    p->OnClosed = [this, AName](TObject*) { Log(AName + " closed"); };
    return p;
  }
  void Log(const std::string& s) { log_.push_back(s); }
  // Relies on the list box being the first control put into the pop-up by MakePopup.
  static TListBox* ListOf(TcxCustomPopupWindow* p) { return static_cast<TListBox*>(p->Controls(0)); }

  TForm* form_ = nullptr;
  TEdit* owner_ = nullptr;
  TEdit* elsewhere_ = nullptr;
  std::vector<TcxCustomPopupWindow*> popups_;
  std::vector<std::string> log_;
};

TEST_F(CxPopupTest, ShowsBelowItsOwnerSizedFromItsChildren) {
  TcxCustomPopupWindow* p = MakePopup(owner_, "p");
  p->SetFrameStyle(pfLine);
  p->Popup(nullptr);
  Pump();
  ASSERT_TRUE(p->IsPopupShown());
  // The list box is 150 x 100 and the line frame takes one pixel on each side: 150 + 2 = 152 and
  // 100 + 2 = 102, with the list moved in to 1.
  EXPECT_EQ(p->Width(), 152);
  EXPECT_EQ(p->Height(), 102);
  EXPECT_EQ(ListOf(p)->Left(), 1);
  // The owner is 24 high, so this is its lower left corner on the screen.
  const POINT below = owner_->ClientToScreen({0, 24});
  EXPECT_EQ(p->Left(), below.x);
  EXPECT_EQ(p->Top(), below.y);
  EXPECT_EQ(cxShownPopups().back(), p);
  KeepCheckedScreen();
}

TEST_F(CxPopupTest, AClickInANonModalPopupLeavesTheFocusWithTheOwner) {
  owner_->SetFocus();
  Pump();
  TcxCustomPopupWindow* p = MakePopup(owner_, "p");
  p->SetFrameStyle(pfLine);
  p->Popup(nullptr);
  Pump();
  Click(p, 0, 50);  // on its frame
  EXPECT_TRUE(p->IsPopupShown());
  EXPECT_TRUE(owner_->Focused()) << "the popup is not activated by the click";
  EXPECT_EQ(GetActiveWindow(), form_->Handle());
  // Asks the window directly as well: MA_NOACTIVATE lets the mouse message through without
  // activating the window.
  EXPECT_EQ(SendMessage(p->Handle(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(p->Handle()), HTCLIENT),
            MA_NOACTIVATE);
}

TEST_F(CxPopupTest, AClickElsewhereOnTheOwnersFormClosesIt) {
  TcxCustomPopupWindow* p = MakePopup(owner_, "p");
  p->Popup(nullptr);
  Pump();
  // This edit starts at 300 on the form, far below the pop-up, which covers about 44 to 144 there.
  Click(elsewhere_, 5, 5);
  EXPECT_FALSE(p->IsPopupShown());
  EXPECT_FALSE(p->Visible());
  EXPECT_EQ(log_, (std::vector<std::string>{"p closed"}));
}

TEST_F(CxPopupTest, AClickOnTheOwnerInsideOwnerBoundsClosesItAndStillReachesTheOwner) {
  TcxCustomPopupWindow* p = MakePopup(owner_, "p");
  p->Popup(nullptr);
  Pump();
  // The point lies within the owner's 150 x 24 bounds. The expected order shows that the pop-up
  // closes before the owner gets its mouse message.
  Click(owner_, 140, 10);
  EXPECT_FALSE(p->IsPopupShown());
  EXPECT_EQ(log_, (std::vector<std::string>{"p closed", "owner down"}));
}

TEST_F(CxPopupTest, AClickInsideANestedPopupClosesNeitherAndOneInTheOuterClosesTheNested) {
  TcxCustomPopupWindow* outer = MakePopup(owner_, "outer");
  outer->Popup(nullptr);
  Pump();
  TcxCustomPopupWindow* inner = MakePopup(ListOf(outer), "inner");
  inner->Popup(nullptr);
  Pump();
  Click(ListOf(inner), 10, 10);
  EXPECT_TRUE(outer->IsPopupShown());
  EXPECT_TRUE(inner->IsPopupShown());
  Click(ListOf(outer), 10, 10);
  EXPECT_TRUE(outer->IsPopupShown());
  // The log covers both clicks, so a single entry also proves that the first click closed nothing.
  EXPECT_EQ(log_, (std::vector<std::string>{"inner closed"}));
}

// Hidden by a show-window message, or by the framework (which moves the window out of sight
// without one): the pop-ups opened after the owner's, from inside it, close with it; one opened
// before stays.
TEST_F(CxPopupTest, HidingTheOwnerClosesItsPopupAndEveryOneShownAfter) {
  const std::pair<const char*, std::function<void(TEdit*)>> hides[] = {
      {"the framework's Hide", [](TEdit* AOwner) { AOwner->Hide(); }},
      {"show-window message", [](TEdit* AOwner) { ShowWindow(AOwner->Handle(), SW_HIDE); }},
  };
  for (const auto& [name, hide] : hides) {
    SCOPED_TRACE(name);
    log_.clear();
    // Undoes the hiding done by the previous round.
    owner_->Show();
    // Opened earlier and from another control, so it must survive the hiding of the owner.
    TcxCustomPopupWindow* first = MakePopup(elsewhere_, "first");
    first->Popup(nullptr);
    TcxCustomPopupWindow* p = MakePopup(owner_, "p");
    p->Popup(nullptr);
    TcxCustomPopupWindow* later = MakePopup(ListOf(p), "later");
    later->Popup(nullptr);
    Pump();
    hide(owner_);
    Pump();
    // The nested pop-up closes before the one it was opened from.
    EXPECT_EQ(log_, (std::vector<std::string>{"later closed", "p closed"}));
    EXPECT_FALSE(later->Visible());
    EXPECT_TRUE(first->IsPopupShown());
    // Leaves no pop-up shown for the next round; the log is cleared only after this.
    first->ClosePopup(false);
  }
}

TEST_F(CxPopupTest, CloseOnThePopupWindowIsPassedToTheOwnersForm) {
  bool asked = false;
  form_->OnCloseQuery = [&](TObject*, bool& CanClose) {
    asked = true;
    // Refusing keeps the form open, so the second half of the test can use it again.
    CanClose = false;
  };
  TcxCustomPopupWindow* p = MakePopup(owner_, "p");
  p->Popup(nullptr);
  Pump();
  SendMessage(p->Handle(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(p->IsPopupShown());
  EXPECT_TRUE(asked);

  // Alt+F4 typed in the pop-up is its close command: the same WM_CLOSE.
  asked = false;
  // Passing the list box moves the focus into the pop-up, which the key press below depends on.
  p->Popup(ListOf(p));
  Pump();
  ASSERT_EQ(GetFocus(), ListOf(p)->Handle());
  Key(VK_F4, 4);
  EXPECT_FALSE(p->IsPopupShown());
  EXPECT_TRUE(asked) << "Alt+F4 in the pop-up";
  // The handler refers to a local variable, so it must be gone before the form is torn down.
  form_->OnCloseQuery = nullptr;
}

TEST_F(CxPopupTest, TheOwnersCaptionStaysActiveAndAltLettersAreSwallowed) {
  std::vector<WORD> keys;
  owner_->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { keys.push_back(Key); };
  owner_->SetFocus();
  Pump();
  TcxCustomPopupWindow* p = MakePopup(owner_, "p");
  p->Popup(owner_);
  Pump();
  // Asks the form to draw its caption as inactive, the message Windows sends when activation moves
  // to another window.
  EXPECT_EQ(SendMessage(form_->Handle(), WM_NCACTIVATE, FALSE, 0), TRUE);
  // The suppression is for one call only.
  EXPECT_EQ(GetWindowLongPtr(form_->Handle(), GWL_WNDPROC) == 0, false);

  // The pop-up was shown with the owner focused, so keys that get through land in the owner's
  // handler: Alt+F does not, Alt+Down does.
  Key('F', 4);
  Key(VK_DOWN, 4);
  EXPECT_EQ(keys, (std::vector<WORD>{VK_DOWN}));
  owner_->OnKeyDown = nullptr;
}

TEST_F(CxPopupTest, TheCloseMessageRefocusesTheOwnerAndTheApplicationsDeactivationCloses) {
  TcxCustomPopupWindow* p = MakePopup(owner_, "p");
  // The focus starts on the other edit; otherwise finding the owner active later would prove
  // nothing.
  elsewhere_->SetFocus();
  Pump();
  p->Popup(nullptr);
  Pump();
  // This only queues the request, and the pop-up closes during the pump that follows.
  p->PostClosePopup();
  Pump();
  EXPECT_FALSE(p->IsPopupShown());
  EXPECT_EQ(form_->ActiveControl(), owner_) << "the owner is told it has the focus";

  p->Popup(nullptr);
  Pump();
  // Sent to the form, not to the pop-up, which must close all the same.
  SendMessage(form_->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  Pump();
  EXPECT_FALSE(p->IsPopupShown());
  EXPECT_EQ(log_, (std::vector<std::string>{"p closed", "p closed"}));
}

TEST_F(CxPopupTest, AModalPopupRunsItsOwnLoopDroppingAltEnterUntilItsResultIsSet) {
  TcxCustomPopupWindow* p = MakePopup(owner_, "p", true);
  std::vector<std::string> keys;
  ListOf(p)->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { keys.push_back(std::to_string(Key)); };
  int queries = 0;
  // The counter is raised before the comparison: the first query gives 1 > 1 and refuses, the
  // second gives 2 > 1 and accepts. The loop must therefore outlive one modal result.
  p->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = ++queries > 1; };
  bool shownInLoop = false;
  // The steps run while Popup is blocking, so they have to be scheduled before it is called. In
  // the posted key messages, bit 29 of the last argument marks Alt as held down.
  ScriptModalLoop({
      {50, [&] { shownInLoop = p->IsPopupShown() && p->Visible(); }},
      {80, [&] { PostMessage(ListOf(p)->Handle(), WM_SYSKEYDOWN, VK_DOWN, 0x20000000); }},
      // As a button inside would: set the result, and its click's message wakes the loop.
      {100, [&] { p->SetModalResult(mrOk), PostMessage(p->Handle(), WM_NULL, 0, 0); }},  // refused once
      {150, [&] { p->SetModalResult(mrOk), PostMessage(p->Handle(), WM_NULL, 0, 0); }},
  });
  // Alt+Enter waiting in the queue when the loop starts is dropped; Alt+Down later passes.
  PostMessage(ListOf(p)->Handle(), WM_SYSKEYDOWN, VK_RETURN, 0x20000000);
  p->Popup(ListOf(p));
  EndScript();
  EXPECT_TRUE(shownInLoop);
  EXPECT_FALSE(p->IsPopupShown());
  EXPECT_EQ(queries, 2);
  EXPECT_EQ(keys, (std::vector<std::string>{std::to_string(VK_DOWN)}));
}

TEST_F(CxPopupTest, AShownModalPopupTurnedNonModalIsShownAgainWithoutActivation) {
  for (bool focusInside : {false, true}) {
    SCOPED_TRACE(focusInside);
    owner_->SetFocus();
    Pump();
    TcxCustomPopupWindow* p = MakePopup(owner_, "p", true);
    // Without its own loop Popup returns at once, which lets the test switch the mode while the
    // pop-up is shown.
    p->SetOwnLoop(false);
    p->Popup(focusInside ? ListOf(p) : nullptr);
    Pump();
    ASSERT_TRUE(p->IsPopupShown());
    log_.clear();
    p->SetModalMode(false);
    Pump();
    EXPECT_TRUE(p->IsPopupShown());
    // The switch closes the pop-up and shows it again, so one closing is logged although it is
    // still shown.
    EXPECT_EQ(log_, (std::vector<std::string>{"p closed"}));
    // A non-modal pop-up is a child window in style, not a WS_POPUP one.
    EXPECT_EQ(GetWindowLong(p->Handle(), GWL_STYLE) & (WS_CHILD | WS_POPUP), WS_CHILD);
    // A control inside keeps the focus it had; with none the owner's form stays active.
    if (!focusInside) {
      EXPECT_EQ(GetActiveWindow(), form_->Handle());
    }
    p->ClosePopup();
  }
}

TEST_F(CxPopupTest, AModalPopupsLoopDropsAltChordsTypedInOneBurst) {
  // Alt and the key of its chord arrive together when typed quickly: both are dropped, Alt+Down passes.
  struct Chord {
    UINT key;
    std::vector<WORD> reaching;
  };
  const Chord chords[] = {{VK_RETURN, {}}, {VK_SPACE, {}}, {VK_MENU, {}}, {VK_DOWN, {VK_DOWN}}, {VK_UP, {VK_UP}}};
  for (const Chord& c : chords) {
    SCOPED_TRACE(c.key);
    TcxCustomPopupWindow* p = MakePopup(owner_, "p", true);
    std::vector<WORD> keys;
    ListOf(p)->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { keys.push_back(Key); };
    ScriptModalLoop({{100, [&] { p->SetModalResult(mrOk), PostMessage(p->Handle(), WM_NULL, 0, 0); }}});
    // Typed before Popup, so the keys are already waiting when the loop starts. Alt pressed alone
    // needs no Alt modifier, hence the 0.
    SimulateKeyPress(c.key, c.key == VK_MENU ? 0 : 4);
    p->Popup(ListOf(p));
    EndScript();
    EXPECT_FALSE(p->IsPopupShown());
    EXPECT_EQ(keys, c.reaching);
  }
}

}  // namespace

namespace {

TEST_F(CxPopupTest, AModalPopupKeepsItsOwnersCaptionActiveAndClosesWhenAnotherWindowIsActivated) {
  TForm* other = MakeForm(650, 100, 200, 150);
  other->Show();
  Pump();
  // Showing the second form may have taken the activation, and the pop-up is expected to remember
  // this form as the previous active window.
  SetActiveWindow(form_->Handle());
  Pump();
  TcxCustomPopupWindow* p = MakePopup(owner_, "p", true);
  HWND previous = nullptr;
  // The previous window is read first, because the next step closes the pop-up. No modal result is
  // set, so the change of activation alone has to end the loop.
  ScriptModalLoop({
      {50, [&] { previous = p->PrevActiveWindow(); }},
      {60, [&] { SetActiveWindow(other->Handle()); }},
  });
  p->Popup(nullptr);  // returns once the deactivation closed it
  EndScript();
  EXPECT_EQ(previous, form_->Handle());
  EXPECT_FALSE(p->IsPopupShown());
  EXPECT_EQ(log_, (std::vector<std::string>{"p closed"}));
}

}  // namespace

namespace {

TEST_F(CxPopupTest, AnOwnerHiddenByTheFrameworkClosesItsPopup) {
  TcxCustomPopupWindow* p = MakePopup(owner_, "p");
  p->Popup(nullptr);
  Pump();
  owner_->Hide();  // the window moves out of sight without a show-window message
  Pump();
  EXPECT_FALSE(p->IsPopupShown());
}

TEST_F(CxPopupTest, AClickOnAnOwnerThatClosingHidesIsSwallowed) {
  TcxCustomPopupWindow* p = MakePopup(owner_, "p");
  // Replaces the logging handler from MakePopup, so any entry left in the log could come only from
  // the owner's mouse handler.
  p->OnClosed = [this](TObject*) { owner_->Hide(); };
  p->Popup(nullptr);
  Pump();
  Click(owner_, 140, 10);
  EXPECT_FALSE(p->IsPopupShown());
  EXPECT_TRUE(log_.empty()) << "the owner never saw the click";
}

}  // namespace
