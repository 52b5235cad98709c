// The popup editor's pop-up form, opened by F4 and worked with the mouse inside its own message
// loop: the system panel's bar, the client edge, sizing from the edges away from the editor and
// the bar's close button.
#include "dx/editors/tests/dxPopupEditTestSupport.h"

namespace {

class DxPopupEditFrameTest : public DxPopupEditTestBase {
 protected:
  void SetUp() override {
    DxPopupEditTestBase::SetUp();
    panel_->SetBevelOuter(bvNone);
    panel_->SetColor(clWindow);
    Pump();
  }
  static COLORREF WindowPixel(HWND Window, int X, int Y) {
    RECT w{};
    GetWindowRect(Window, &w);
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, w.left + X, w.top + Y);
    ReleaseDC(nullptr, dc);
    return c;
  }
  static RECT ClientInWindow(HWND Window) {
    RECT w{}, c{};
    GetWindowRect(Window, &w);
    GetClientRect(Window, &c);
    POINT origin{0, 0};
    ClientToScreen(Window, &origin);
    OffsetRect(&c, origin.x - w.left, origin.y - w.top);
    return c;
  }
  static POINT Centre(const RECT& R, HWND Window) {
    RECT w{};
    GetWindowRect(Window, &w);
    return POINT{w.left + (R.left + R.right) / 2, w.top + (R.top + R.bottom) / 2};
  }
  static int HitAt(HWND Window, int X, int Y) {
    RECT w{};
    GetWindowRect(Window, &w);
    return static_cast<int>(SendMessage(Window, WM_NCHITTEST, 0, MAKELPARAM(w.left + X, w.top + Y)));
  }

  static COLORREF Face() { return GetSysColor(COLOR_BTNFACE); }
};

}  // namespace

// Below the editor the bar lies at the bottom with the grip at the right; near the screen's
// bottom-right corner a form wider than the editor opens above and to the left, its bar on top with
// the grip at the left.
TEST_F(DxPopupEditFrameTest, TheSystemPanelsBarLiesOnTheGripSideWithItsGripAndCloseButton) {
  edit_->PopupFormBorderStyle = pbsSysPanel;
  struct Case {
    int formLeft, formTop, panelWidth;
    int corner;
  } cases[] = {{100, 100, 120, 3}, {800, 640, 260, 0}};
  for (const Case& c : cases) {
    form_->SetBounds(c.formLeft, c.formTop, 300, 150);
    panel_->SetWidth(c.panelWidth);
    Pump();
    WhileOpen([&](TdxPopupEditForm* popup) {
      const HWND h = popup->Handle();
      EXPECT_EQ(popup->GripCorner, c.corner);
      const RECT client = ClientInWindow(h);
      EXPECT_EQ(client.right - client.left, c.panelWidth);
      EXPECT_EQ(client.bottom - client.top, 80);
      const int bar = popup->BarHeight();
      EXPECT_EQ(bar, 19) << "the grip's height and 2, and the flat frame's line";
      const bool top = c.corner < 2;
      // The bar, the line parting it from the client (a flat frame) and the client itself.
      const int barY = top ? client.top - bar / 2 : client.bottom + bar / 2;
      const int lineY = top ? client.top - 1 : client.bottom;
      EXPECT_EQ(WindowPixel(h, client.left + 60, barY), Face());
      EXPECT_EQ(WindowPixel(h, client.left + 60, lineY), GetSysColor(COLOR_WINDOWFRAME));
      EXPECT_EQ(WindowPixel(h, client.left + 60, (client.top + client.bottom) / 2),
                GetSysColor(COLOR_WINDOW));
      const RECT grip = popup->GripRect(), close = popup->CloseButtonRect();
      const bool gripLeft = c.corner == 0;
      EXPECT_EQ(gripLeft ? grip.left : grip.right, gripLeft ? client.left : client.right);
      EXPECT_EQ(gripLeft ? close.right : close.left, gripLeft ? client.right - 1 : client.left + 1);
      EXPECT_TRUE(top ? grip.bottom <= client.top : grip.top >= client.bottom);
      EXPECT_EQ(HitAt(h, (grip.left + grip.right) / 2, (grip.top + grip.bottom) / 2),
                gripLeft ? HTTOPLEFT : HTBOTTOMRIGHT);
      KeepCheckedScreen(top ? "bar on top" : "bar at the bottom");
      return true;
    });
  }
}

// Inwards from the left edge, at mid height: the client edge drawn by the form itself.
TEST_F(DxPopupEditFrameTest, TheClientEdgeIsARaisedEdgeInAFlatFrameOrAnEtchedOne) {
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_3DLIGHT),
                 highlight = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_3DDKSHADOW);
  struct Case {
    bool flat;
    int edge;
    std::vector<COLORREF> left;   // from the client edge's outer pixel inwards
    std::vector<COLORREF> right;  // from the client edge's outer pixel inwards
  } cases[] = {
      {true, 3, {shadow, Face(), light}, {shadow, Face(), dark}},
      {false, 2, {shadow, highlight}, {highlight, shadow}},
  };
  edit_->PopupFormBorderStyle = pbsSimple;
  edit_->PopupFormClientEdge = true;
  for (const Case& c : cases) {
    edit_->PopupFormFlatBorder = c.flat;
    WhileOpen([&](TdxPopupEditForm* popup) {
      const HWND h = popup->Handle();
      EXPECT_EQ(popup->ClientEdgeWidth(), c.edge);
      const RECT client = ClientInWindow(h);
      const int y = (client.top + client.bottom) / 2;
      std::vector<COLORREF> left, right;
      for (int i = c.edge; i > 0; --i) {
        left.push_back(WindowPixel(h, client.left - i, y));
        right.push_back(WindowPixel(h, client.right + i - 1, y));
      }
      EXPECT_EQ(left, c.left) << c.flat;
      EXPECT_EQ(right, c.right) << c.flat;
      EXPECT_EQ(WindowPixel(h, client.left, y), GetSysColor(COLOR_WINDOW));
      KeepCheckedScreen(c.flat ? "flat client edge" : "etched client edge");
      return true;
    });
  }
}

// Which hit codes the form answers on its edges, by style and by the side it opened on.
TEST_F(DxPopupEditFrameTest, OnlyTheEdgesAwayFromTheEditorSizeTheForm) {
  struct Case {
    TdxPopupEditFormBorderStyle style;
    bool sizeable;
    int formLeft, formTop, panelWidth;  // at (800, 640) above the editor, and left of it when wider
    int left, top, right, bottom;       // the answers at the middle of each edge
  } cases[] = {
      {pbsDialog, true, 100, 100, 120, HTNOWHERE, HTNOWHERE, HTRIGHT, HTBOTTOM},
      {pbsDialog, true, 800, 640, 120, HTNOWHERE, HTTOP, HTRIGHT, HTNOWHERE},
      {pbsDialog, true, 800, 640, 260, HTLEFT, HTTOP, HTNOWHERE, HTNOWHERE},
      {pbsSysPanel, true, 100, 100, 120, HTNOWHERE, HTNOWHERE, HTRIGHT, HTBOTTOM},
      {pbsSimple, true, 800, 640, 260, HTLEFT, HTTOP, HTNOWHERE, HTNOWHERE},
      {pbsSimple, false, 100, 100, 120, HTBORDER, HTBORDER, HTBORDER, HTBORDER},
  };
  for (const Case& c : cases) {
    edit_->PopupFormBorderStyle = c.style;
    edit_->PopupFormSizeable = c.sizeable;
    form_->SetBounds(c.formLeft, c.formTop, 300, 150);
    panel_->SetWidth(c.panelWidth);
    Pump();
    WhileOpen([&](TdxPopupEditForm* popup) {
      const HWND h = popup->Handle();
      RECT w{};
      GetWindowRect(h, &w);
      const int width = w.right - w.left, height = w.bottom - w.top;
      const std::vector<int> answers{HitAt(h, 0, height / 2), HitAt(h, width / 2, 0),
                                     HitAt(h, width - 1, height / 2), HitAt(h, width / 2, height - 1)};
      EXPECT_EQ(answers, (std::vector<int>{c.left, c.top, c.right, c.bottom}))
          << static_cast<int>(c.style) << " at " << c.formLeft << ", " << c.panelWidth << " wide";
      // Sizing from the editor's side (as by the keyboard) keeps the bounds.
      RECT asked = w;
      asked.top -= 30;
      SendMessage(h, WM_SIZING, c.formTop == 100 ? WMSZ_TOP : WMSZ_BOTTOM, reinterpret_cast<LPARAM>(&asked));
      EXPECT_EQ(asked, w);
      return true;
    });
  }
}

TEST_F(DxPopupEditFrameTest, AFormBelowItsEditorIsSizedByMouseOnlyFromTheRightAndBottom) {
  RECT before{}, after{};
  int step = 0;
  WhileOpen([&](TdxPopupEditForm* popup) {
    RECT w{};
    GetWindowRect(popup->Handle(), &w);
    if (step++ == 0) {
      before = w;
      const int midX = (w.left + w.right) / 2, midY = (w.top + w.bottom) / 2;
      for (auto [from, to] :
           {std::pair{POINT{midX, w.top}, POINT{midX, w.top - 30}},
            std::pair{POINT{w.left, midY}, POINT{w.left - 30, midY}},
            std::pair{POINT{w.right - 1, w.bottom - 1}, POINT{w.right + 39, w.bottom + 29}}}) {
        clock_->Advance(1000);
        SimulateMouseDown(TSimButton::Left, from);
        SimulateMouseMove(to);
        SimulateMouseUp(TSimButton::Left, to);
      }
      return false;
    }
    // Done when the last drag has ended.
    if (w.right - w.left != before.right - before.left + 40 || GetCapture()) return false;
    after = w;
    return true;
  });
  EXPECT_EQ(after, (RECT{before.left, before.top, before.right + 40, before.bottom + 30}));
  EXPECT_EQ(edit_->PopupWidth(), after.right - after.left) << "kept for the next opening";
}

TEST_F(DxPopupEditFrameTest, TheBarsCloseButtonClosesWithoutAcceptingWhenTheQueryAllows) {
  edit_->PopupFormBorderStyle = pbsSysPanel;
  bool allow = false;
  int queries = 0;
  std::vector<bool> closeUps;
  edit_->OnPopupCloseQuery = [&](TObject*, bool& CanClose) {
    ++queries;
    CanClose = allow;
  };
  edit_->OnPopupCloseUp = [&](TObject*, String&, bool& Accept) { closeUps.push_back(Accept); };
  int step = 0;
  bool hotOver = false, pressedOver = false, releasedAway = false, refused = false;
  WhileOpen([&](TdxPopupEditForm* popup) {
    const HWND h = popup->Handle();
    const POINT button = Centre(popup->CloseButtonRect(), h);
    switch (step) {
      case 0:
        clock_->Advance(1000);
        SimulateMouseMove(button);
        SimulateMouseDown(TSimButton::Left, button);
        ++step;
        return false;
      case 1:
        if (!popup->ClosePressed()) return false;
        hotOver = popup->CloseHot();
        pressedOver = WindowPixel(h, popup->CloseButtonRect().left, popup->CloseButtonRect().top) ==
                      GetSysColor(COLOR_BTNSHADOW);
        KeepCheckedScreen("close pressed");
        // Released away from the button: nothing closes.
        SimulateMouseUp(TSimButton::Left, POINT{button.x, button.y - 40});
        ++step;
        return false;
      case 2:
        if (popup->ClosePressed()) return false;
        releasedAway = queries == 0;
        clock_->Advance(1000);
        SimulateClick(TSimButton::Left, button);
        ++step;
        return false;
      case 3:
        if (queries == 0) return false;
        refused = true;  // still shown, or this would not run
        allow = true;
        clock_->Advance(1000);
        SimulateClick(TSimButton::Left, button);
        ++step;
        return false;
      default:
        return false;  // the click closes it
    }
  });
  EXPECT_TRUE(hotOver);
  EXPECT_TRUE(pressedOver) << "a pressed button is drawn sunken";
  EXPECT_TRUE(releasedAway);
  EXPECT_TRUE(refused);
  EXPECT_EQ(queries, 2);
  EXPECT_EQ(closeUps, std::vector<bool>{false});
}
