// The MDI client window: which child is active, the maximised state handed from child to child,
// the maximised child over the whole client area, its system menu, and its icons.
#include "platform/gdi/Gdi.h"
#include "platform/win/tests/WinTestSupport.h"

namespace {

// Reads from the screen's DC, not a window's, so the colour is what is really visible at that
// point after clipping.
COLORREF MdiScreenPixel(int x, int y) {
  HDC dc = GetDC(nullptr);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(nullptr, dc);
  return c;
}

// Handles WM_PAINT alone and returns nullopt for the rest, which marks them as not answered here.
// It fills the whole client rectangle, not just rcPaint, so any clipping seen is not its own
// doing.
std::optional<LRESULT> PaintRed(HWND h, UINT m, WPARAM, LPARAM) {
  if (m != WM_PAINT) return std::nullopt;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &r, brush);
  // The brush was never selected into the DC, so it can go before EndPaint.
  DeleteObject(brush);
  EndPaint(h, &ps);
  return 0;
}

}  // namespace

class MdiClientTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    frame_ = Top(0, 0, 600, 400);
    // The client is made 500 by 300 inside a larger frame, which leaves room to its right and
    // below it where a child painting too far would show.
    client_ = CreateWindowEx(0, u"MDICLIENT", u"", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 500, 300,
                             frame_, nullptr, nullptr, nullptr);
    Pump();
  }
  // Creates a 200 by 150 child at a place relative to the client. WS_CHILD is always added; a
  // caller that wants a hidden child passes a style without WS_VISIBLE.
  HWND MdiChild(int x, int y, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
    HWND h = CreateWindowEx(WS_EX_MDICHILD, u"TestWnd", u"Child", WS_CHILD | style, x, y, 200, 150, client_,
                            nullptr, nullptr, nullptr);
    created_.push_back(h);
    return h;
  }
  HWND Active(BOOL* maximized = nullptr) {
    // The active child is the message's result, while its maximised state is written through
    // lParam when a pointer is given.
    return reinterpret_cast<HWND>(SendMessage(client_, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
  }
  // The (deactivated, activated) pairs each window heard in WM_MDIACTIVATE.
  std::vector<std::pair<HWND, HWND>> Activations(HWND h) {
    // The log holds messages of all windows in order, so a test calls ClearLog just before the
    // step whose activations it wants to see.
    std::vector<std::pair<HWND, HWND>> out;
    for (const TLogged& m : MessageLog())
      if (m.hwnd == h && m.msg == WM_MDIACTIVATE)
        out.emplace_back(reinterpret_cast<HWND>(m.wParam), reinterpret_cast<HWND>(m.lParam));
    return out;
  }
  RECT ScreenClient(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    // A RECT is laid out as two POINTs, hence the count of 2; a null target window means screen
    // coordinates.
    MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  HWND frame_ = nullptr;
  HWND client_ = nullptr;
};

TEST_F(MdiClientTest, ShowingAChildActivatesItAndBothChildrenHearTheChange) {
  HWND a = MdiChild(10, 10);
  EXPECT_EQ(Active(), a);
  // Drops the activation that a got when it was created, so only the change from a to b is
  // counted.
  ClearLog();
  HWND b = MdiChild(40, 40);
  EXPECT_EQ(Active(), b);
  using P = std::pair<HWND, HWND>;
  // The loser and the winner hear the same pair, so a child learns its role by comparing the
  // handles with its own.
  EXPECT_EQ(Activations(a), (std::vector<P>{{a, b}}));
  EXPECT_EQ(Activations(b), (std::vector<P>{{a, b}}));
  ClearLog();
  SendMessage(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
  EXPECT_EQ(Active(), a);
  EXPECT_EQ(GetWindow(client_, GW_CHILD), a) << "the active child comes to the top";
  EXPECT_EQ(Activations(b), (std::vector<P>{{b, a}}));
  ClearLog();
  SendMessage(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
  EXPECT_TRUE(Activations(a).empty()) << "activating the active child changes nothing";
  // A hidden child is created without being activated.
  HWND hidden = MdiChild(70, 70, WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(Active(), a);
  // With no child named in wParam, the search starts from the active one, here a.
  SendMessage(client_, WM_MDINEXT, 0, 0);
  EXPECT_EQ(Active(), b) << "the next child skips the hidden one";
  EXPECT_NE(hidden, Active());
}

TEST_F(MdiClientTest, AMaximisedChildCoversTheClientAndHandsItsStateToTheNextActiveChild) {
  HWND a = MdiChild(10, 10);
  HWND b = MdiChild(40, 40);
  SendMessage(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
  ClearLog();
  SendMessage(a, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(a));
  EXPECT_EQ(Logged(a, WM_CHILDACTIVATE).size(), 1u) << "the placement tells the child";
  BOOL maximized = FALSE;
  EXPECT_EQ(Active(&maximized), a);
  EXPECT_TRUE(maximized);
  EXPECT_EQ(ScreenClient(a), ScreenClient(client_)) << "the frame lies outside the client area";

  // Only activation is asked for; the maximised state must move from a to b along with it.
  SendMessage(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(b), 0);
  EXPECT_TRUE(IsZoomed(b));
  EXPECT_FALSE(IsZoomed(a));
  RECT ra;
  GetWindowRect(a, &ra);
  RECT clientScreen = ScreenClient(client_);
  EXPECT_EQ(ra.left - clientScreen.left, 10) << "the restored child is back where it was";
  EXPECT_EQ(Active(), b);

  // The maximised child follows the client's size; restored, it returns to its place.
  SetWindowPos(client_, nullptr, 0, 0, 400, 250, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Nothing is pumped in between, so the child must be resized during the SetWindowPos call
  // itself.
  EXPECT_EQ(ScreenClient(b), ScreenClient(client_));
  SendMessage(client_, WM_MDIRESTORE, reinterpret_cast<WPARAM>(b), 0);
  EXPECT_FALSE(IsZoomed(b));
  RECT rb;
  GetWindowRect(b, &rb);
  // Turns b's screen rectangle into client position and size. The origin taken before the resize
  // still holds, since SWP_NOMOVE kept the client in place.
  EXPECT_EQ((RECT{rb.left - clientScreen.left, rb.top - clientScreen.top, rb.right - rb.left, rb.bottom - rb.top}),
            (RECT{40, 40, 200, 150}));
}

TEST_F(MdiClientTest, TheActiveChildGoingHandsOverToTheNextOrLeavesNoneActive) {
  HWND a = MdiChild(10, 10);
  HWND b = MdiChild(40, 40);
  SendMessage(client_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(b), 0);
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(Active(), a);
  // This time the child is destroyed directly, not through the client, and the client must notice
  // all the same. No child is left to take over.
  DestroyWindow(a);
  EXPECT_EQ(Active(), nullptr);
  // A window that is not an MDI child of this client is neither activated nor destroyed.
  HWND plain = Child(client_, 0, 0, 20, 20);
  SendMessage(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(plain), 0);
  SendMessage(client_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(plain), 0);
  EXPECT_EQ(Active(), nullptr);
  EXPECT_TRUE(IsWindow(plain));
}

TEST_F(MdiClientTest, APressInAnInactiveChildOrItsControlActivatesIt) {
  HWND a = MdiChild(10, 10);
  HWND button = Child(a, 0, 0, 40, 20);
  // Child a spans 10 to 210 across, so b at 300 does not overlap it and each click can reach only
  // the child it is meant for.
  HWND b = MdiChild(300, 10);
  SetForegroundWindow(frame_);
  Pump();
  ASSERT_EQ(Active(), b);
  const RECT inA = ScreenClient(a);
  // The point (100, 100) is clear of the 40 by 20 button, so the press lands on the child itself.
  SimulateClick(TSimButton::Left, POINT{inA.left + 100, inA.top + 100});
  Pump();
  EXPECT_EQ(Active(), a);
  EXPECT_EQ(GetWindow(client_, GW_CHILD), a) << "brought to the top";
  ClearLog();
  SimulateClick(TSimButton::Left, POINT{inA.left + 100, inA.top + 100});
  Pump();
  EXPECT_TRUE(Activations(a).empty()) << "a press in the active child changes nothing";
  const RECT inB = ScreenClient(b);
  // Makes b active again, so that the press on the button below has a change to cause.
  SimulateClick(TSimButton::Left, POINT{inB.left + 100, inB.top + 100});
  Pump();
  ASSERT_EQ(Active(), b);
  const RECT onButton = ScreenClient(button);
  SimulateClick(TSimButton::Left, POINT{onButton.left + 5, onButton.top + 5});
  Pump();
  EXPECT_EQ(Active(), a) << "through a control of the child";
}

TEST_F(MdiClientTest, ChildrenPaintOnlyInsideTheClient) {
  HWND a = MdiChild(400, 200);  // reaches 100 and 50 pixels past the client's edges
  Overrides()[a] = &PaintRed;
  InvalidateRect(a, nullptr, TRUE);
  // Paints at once, without pumping, so the pixels can be read straight away.
  UpdateWindow(a);
  const RECT c = ScreenClient(a), area = ScreenClient(client_);
  // Guards the samples below: unless the child's own client area reaches past both edges, finding
  // no red there would prove nothing.
  ASSERT_GT(c.right, area.right + 2);
  ASSERT_GT(c.bottom, area.bottom + 2);
  // Red inside the client shows that the paint did reach the screen, which gives the two checks
  // outside their meaning.
  EXPECT_EQ(MdiScreenPixel(c.left + 2, c.top + 2), RGB(255, 0, 0));
  EXPECT_NE(MdiScreenPixel(area.right + 2, c.top + 2), RGB(255, 0, 0)) << "right of the client";
  EXPECT_NE(MdiScreenPixel(c.left + 2, area.bottom + 2), RGB(255, 0, 0)) << "below the client";
}

TEST_F(MdiClientTest, AChildsSystemMenuCarriesThePredefinedBitmapsAndItsShortCuts) {
  HWND a = MdiChild(10, 10);
  SendMessage(a, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  HMENU menu = GetSystemMenu(a, FALSE);
  ASSERT_NE(menu, nullptr);
  struct Case {
    UINT command;
    HBITMAP bitmap;
    bool greyed;
  };
  // The child is maximised, so Maximize and Move are greyed while Restore is open. Move has no
  // predefined bitmap, and the others are compared by handle.
  for (const Case& c : {Case{SC_RESTORE, HBMMENU_POPUP_RESTORE(), false},
                        Case{SC_MINIMIZE, HBMMENU_POPUP_MINIMIZE(), false},
                        Case{SC_MAXIMIZE, HBMMENU_POPUP_MAXIMIZE(), true},
                        Case{SC_CLOSE, HBMMENU_POPUP_CLOSE(), false}, Case{SC_MOVE, nullptr, true}}) {
    MENUITEMINFO info;
    // The mask names the fields to be filled in; only hbmpItem and fState are read below.
    info.fMask = MIIM_BITMAP | MIIM_STATE;
    ASSERT_TRUE(GetMenuItemInfo(menu, c.command, FALSE, &info)) << c.command;
    EXPECT_EQ(info.hbmpItem, c.bitmap) << c.command;
    EXPECT_EQ((info.fState & MFS_GRAYED) != 0, c.greyed) << c.command;
  }
  WCHAR text[64];
  GetMenuString(menu, SC_CLOSE, text, 64, MF_BYCOMMAND);
  EXPECT_EQ(String(text), u"&Close\tCtrl+F4");
  // FALSE asks for the default item by command, so the result is an identifier and not a position.
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), SC_CLOSE);
  // Its Next command moves to the next child.
  HWND b = MdiChild(40, 40);
  // Creating b made it active, and with two children the one after b is a.
  SendMessage(b, WM_SYSCOMMAND, SC_NEXTWINDOW, 0);
  EXPECT_EQ(Active(), a);
}

TEST_F(MdiClientTest, AWindowsOwnIconsComeBeforeItsClasss) {
  HWND a = MdiChild(10, 10);
  // These values are only stored and compared, never drawn, so they need only be distinct and not
  // null.
  HICON small = reinterpret_cast<HICON>(0x1234), big = reinterpret_cast<HICON>(0x5678);
  EXPECT_EQ(SendMessage(a, WM_GETICON, ICON_SMALL, 0), 0) << "the test class has no icon";
  SendMessage(a, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  // With no small icon set, the request falls back to the big one; once a small one is set, each
  // size returns its own.
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(a, WM_GETICON, ICON_SMALL, 0)), big) << "the big one stands in";
  SendMessage(a, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(a, WM_GETICON, ICON_SMALL, 0)), small);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(a, WM_GETICON, ICON_BIG, 0)), big);
}
