// The cell hint that leaves the screen and the focus as they were, and the pop-up base: its frame
// for each border, closing with the focus given back, a click that activates nothing, and closing
// when the focus leaves it.
#include "dx/editors/dxInplacePopup.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/win/Input.h"

namespace {

// Covers the hint window, whose tests each show their own editor on a new host; the pop-up control
// has the separate fixture DxPopupBaseTest below.
class DxContainerPopupBaseTest : public DxEditorsTest {};

TEST_F(DxContainerPopupBaseTest, HiddenHintLeavesTheScreenAsItWas) {
  TdxInplaceTextEdit* edit = ShowOnNewHost<TdxInplaceTextEdit>([](TdxInplaceTextEdit* e) {
    e->SetEditValue(Variant(String(u"under the hint")));
  });
  const RECT area{100, 100, 500, 400};
  // The baseline is read before the hint exists, and each later reading takes the same rectangle,
  // so a single leftover pixel inside it fails the comparison.
  const std::vector<COLORREF> before = ReadScreenPixels(area);
  auto* hint = new TdxContainerHintWindow(GetParentForm(edit));
  hint->ShowHint(At(edit, 4, 2), u"A long cell text that the cell cut off", edit->Font());
  Pump();
  // Proves that the hint was drawn inside the compared area; without it, a hint that never
  // appeared would pass the equality checks below.
  ASSERT_NE(ReadScreenPixels(area), before);
  hint->HideHint();
  Pump();
  EXPECT_EQ(ReadScreenPixels(area), before);
  // Shown again elsewhere and freed while shown: nothing stays either.
  hint->ShowHint(At(edit, 40, 8), u"Another text", edit->Font());
  Pump();
  // Deleted with no HideHint before it, so taking the window off the screen is left to its
  // destruction.
  delete hint;
  Pump();
  EXPECT_EQ(ReadScreenPixels(area), before);
}

TEST_F(DxContainerPopupBaseTest, HintDoesNotTakeTheFocusNorTheActivation) {
  TdxInplaceTextEdit* edit = ShowOnNewHost<TdxInplaceTextEdit>();
  // Read before the hint is created, so the comparison covers both creating and showing it.
  HWND active = GetActiveWindow();
  auto* hint = new TdxContainerHintWindow(GetParentForm(edit));
  hint->ShowHint(At(edit, 20, 5), u"Whole text", edit->Font());
  Pump();
  EXPECT_EQ(GetActiveWindow(), active);
  EXPECT_TRUE(edit->Focused());
}

// An editor that counts the closing notices of its pop-up.
class TDxPopupBaseOwner : public TdxInplaceTextEdit {
 public:
  using TdxInplaceTextEdit::TdxInplaceTextEdit;
  int ClosedNotices = 0;

 protected:
  void WndProc(TMessage& Message) override {
    // Counted before the base class handles the message, so the count does not depend on what that
    // handling does.
    if (Message.Msg == WM_DXPOPUPCLOSED) ++ClosedNotices;
    TdxInplaceTextEdit::WndProc(Message);
  }
};

class TDxPopupBaseDropDown : public TdxInplacePopupControl {
 public:
  // Made a pop-up at construction, before SetUp gives it an owner control and bounds.
  explicit TDxPopupBaseDropDown(TComponent* AOwner) : TdxInplacePopupControl(AOwner) { SetIsPopup(true); }
};

class DxPopupBaseTest : public DxEditorsTest {
 protected:
  // The editor must be shown first: it is both the component owner and the owner control of the
  // pop-up. The pop-up is only prepared here; each test shows it by calling ShowPopup.
  void SetUp() override {
    DxEditorsTest::SetUp();
    edit = ShowOnNewHost<TDxPopupBaseOwner>();
    popup = new TDxPopupBaseDropDown(edit);
    popup->SetOwnerControl(edit);
    popup->SetBounds(200, 300, 100, 80);
  }
  TDxPopupBaseOwner* edit = nullptr;
  TDxPopupBaseDropDown* popup = nullptr;
};

TEST_F(DxPopupBaseTest, FramedPopupWithShadowHasItsClientAreaInsideFrameAndShadow) {
  struct Case {
    TdxPopupBorder border;
    bool shadow;
    // Expected distance in pixels from each window edge to the client area. The shadow adds two
    // pixels on the right and bottom only: pbFrame3D gives 4, 4, 4, 4 without it and 4, 4, 6, 6
    // with it.
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {pbFrame3D, true, 4, 4, 6, 6}, {pbFrame3D, false, 4, 4, 4, 4}, {pbSingle, true, 1, 1, 3, 3},
      {pbFlat, false, 2, 2, 2, 2},   {pbDefault, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "border " << c.border << " shadow " << c.shadow);
    popup->SetPopupBorder(c.border);
    popup->SetShadow(c.shadow);
    popup->ShowPopup();
    Pump();
    RECT w{};
    GetWindowRect(popup->Handle(), &w);
    RECT client{};
    GetClientRect(popup->Handle(), &client);
    POINT origin{0, 0};
    // The client rectangle starts at 0,0, so its origin has to be converted to screen coordinates
    // before it can be compared with the window rectangle. For a window from x = 200 to 300 with a
    // client width of 90 and its origin at 204, the left edge is 4 and the right edge is 300 -
    // (204 + 90) = 6.
    ClientToScreen(popup->Handle(), &origin);
    EXPECT_EQ(origin.x - w.left, c.left);
    EXPECT_EQ(origin.y - w.top, c.top);
    EXPECT_EQ(w.right - (origin.x + client.right), c.right);
    EXPECT_EQ(w.bottom - (origin.y + client.bottom), c.bottom);
    // The same pop-up serves all the cases, so it is closed here and the next border and shadow
    // are set while it is hidden.
    popup->ClosePopup(false);
    Pump();
  }
}

TEST_F(DxPopupBaseTest, ClosingAShownPopupHidesItAndGivesTheFocusBack) {
  popup->ShowPopup();
  Pump();
  ::SetFocus(popup->Handle());
  Pump();
  // Taking the focus itself must not close the pop-up, otherwise the checks after ClosePopup would
  // prove nothing.
  ASSERT_TRUE(IsWindowVisible(popup->Handle()));
  popup->ClosePopup(true);
  Pump();
  EXPECT_FALSE(IsWindowVisible(popup->Handle()));
  EXPECT_TRUE(edit->Focused());
  // The focus leaving the pop-up as it hides may tell the editor once more.
  EXPECT_GE(edit->ClosedNotices, 1);
}

TEST_F(DxPopupBaseTest, ClickOnThePopupChangesNoActivation) {
  popup->ShowPopup();
  Pump();
  // Read after the pop-up is shown, so only a change made by the click can fail the test.
  HWND active = GetActiveWindow();
  clock_->Advance(1000);
  // The centre of the bounds set in SetUp: 200 + 100 / 2 and 300 + 80 / 2.
  SimulateClick(TSimButton::Left, POINT{250, 340});
  Pump();
  EXPECT_EQ(GetActiveWindow(), active) << "popup " << popup->Handle() << " form " << GetParentForm(edit)->Handle();
  EXPECT_TRUE(IsWindowVisible(popup->Handle()));
}

TEST_F(DxPopupBaseTest, PopupLosingTheFocusClosesAndTheEditorHearsTheFocusLeave) {
  popup->ShowPopup();
  Pump();
  ::SetFocus(popup->Handle());
  Pump();
  ASSERT_TRUE(IsWindowVisible(popup->Handle()));
  // Read once the pop-up holds the focus, so the increase checked at the end comes from the focus
  // leaving it, not from the focus entering it.
  const int focusChanges = shownHost_->FocusChanges;
  // Showing another form takes the focus away with no call to ClosePopup, so the pop-up has to
  // close by itself, and here exactly one closing notice is expected.
  TForm* other = MakeForm(500, 400, 200, 150);
  other->Show();
  Pump();
  EXPECT_FALSE(IsWindowVisible(popup->Handle()));
  EXPECT_EQ(edit->ClosedNotices, 1);
  EXPECT_GT(shownHost_->FocusChanges, focusChanges);
}

}  // namespace
