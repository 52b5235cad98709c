// Middle-button panning: a modal loop with an origin marker, a 20 ms timer and a speed that grows
// with the distance of the mouse from where panning began.
#include <cstdlib>
#include <memory>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/cxPanning.h"
#include "platform/classes/WeakComponent.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/forms/Forms.h"
#include "platform/win/Windows.h"

namespace {

constexpr UINT kPanningInterval = 20;
// Must stay below 13: Tick divides by 13 minus the speed.
constexpr int kMaxSpeed = 12;

// The marker pictures: a ring with arrows towards the directions that scroll.
std::unique_ptr<TBitmap> MakeMarkerBitmap(bool AHorizontal, bool AVertical) {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(cxPanningMarkerSize, cxPanningMarkerSize);
  TCanvas* c = b->Canvas();
  c->Brush()->SetColor(clWindow);
  c->FillRect({0, 0, cxPanningMarkerSize, cxPanningMarkerSize});
  c->Brush()->SetColor(clWindowText);
  c->Pen()->SetColor(clWindowText);
  // Arrow tips lie 3 pixels in from each edge; on the far side that is size - 1 - 3, hence size -
  // 4, and the bases at 8 mirror to size - 9.
  const int m = cxPanningMarkerSize / 2;
  c->FillRect({m - 1, m - 1, m + 2, m + 2});
  if (AVertical) {
    c->Polygon({{m, 3}, {m - 4, 8}, {m + 4, 8}});
    c->Polygon({{m, cxPanningMarkerSize - 4}, {m - 4, cxPanningMarkerSize - 9}, {m + 4, cxPanningMarkerSize - 9}});
  }
  if (AHorizontal) {
    c->Polygon({{3, m}, {8, m - 4}, {8, m + 4}});
    c->Polygon({{cxPanningMarkerSize - 4, m}, {cxPanningMarkerSize - 9, m - 4}, {cxPanningMarkerSize - 9, m + 4}});
  }
  return b;
}

// One panning run.
class TPanning {
 public:
  TPanning(TcxControl* AControl, bool AHorizontal, bool AVertical)
      : control_(AControl), horizontal_(AHorizontal), vertical_(AVertical) {}

  // The start point is taken first because the marker is centred on it. The window handle is kept
  // apart from the control, so that the loop and Finish can still compare it with the capture once
  // the control is gone.
  void Run() {
    start_ = cxGetMouseCursorPos();
    last_ = start_;
    ShowOrigin();
    SetCursorFor(sdNone);
    timer_ = SetTimer(nullptr, 0, kPanningInterval, nullptr);
    wnd_ = control_->Handle();
    SetCapture(wnd_);
    TScopeExit done([this] { Finish(); });
    Loop();
  }

 private:
  void ShowOrigin() {
    std::unique_ptr<TBitmap> bitmap = MakeMarkerBitmap(horizontal_, vertical_);
    size_ = bitmap->Width();
    const int w = bitmap->Width(), h = bitmap->Height();
    origin_ = CreateWindowEx(WS_EX_TOPMOST, u"STATIC", nullptr, WS_POPUP, start_.x - w / 2, start_.y - h / 2, w, h,
                             control_->Handle(), nullptr, nullptr, nullptr);
    if (!origin_) return;
    // The system owns this region once it is set, so the outline below needs a second one, which
    // is deleted here. The extra pixel makes up for the right and bottom edges an elliptic region
    // leaves out.
    SetWindowRgn(origin_, CreateEllipticRgn(0, 0, w + 1, h + 1), FALSE);
    SetWindowPos(origin_, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    HDC dc = GetWindowDC(origin_);
    BitBlt(dc, 0, 0, w, h, bitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
    HRGN ring = CreateEllipticRgn(0, 0, w + 1, h + 1);
    FrameRgn(dc, ring, GetSysColorBrush(COLOR_WINDOWTEXT), 1, 1);
    DeleteObject(ring);
    ReleaseDC(origin_, dc);
  }

  void Loop() {
    // Losing the capture for any reason, the window's destruction included, ends the run.
    while (GetCapture() == wnd_) {
      MSG msg;
      const BOOL got = GetMessage(&msg, nullptr, 0, 0);
      if (got == -1) return;
      if (!got) {
        // The quit message was meant for the outer message loop, so it is posted again.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      if (msg.message == WM_PAINT && msg.hwnd == origin_) {
        // The picture was drawn once, straight onto the window; letting the STATIC class paint
        // would wipe it out.
        ValidateRect(origin_, nullptr);
        continue;
      }
      // Any other button or the wheel ends the run and is swallowed, as it returns before
      // dispatching. WM_MOUSEMOVE lies just below this range and reaches the switch.
      if (msg.message >= WM_LBUTTONDOWN && msg.message <= WM_MOUSEWHEEL && msg.message != WM_MBUTTONUP) return;
      bool stop = false;
      switch (msg.message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
          stop = msg.wParam == VK_ESCAPE;
          break;
        case WM_TIMER:
          // A thread timer has no window, so the null handle tells it from a window's timer with
          // the same number.
          if (msg.hwnd == nullptr && msg.wParam == timer_) Tick();
          break;
        case WM_MOUSEMOVE: {
          // Coordinates are signed: with the mouse captured, a point left of or above the client
          // area is negative, and 0xFFF6 has to be read as -10, not 65526.
          POINT p{static_cast<SHORT>(LOWORD(msg.lParam)), static_cast<SHORT>(HIWORD(msg.lParam))};
          ClientToScreen(msg.hwnd, &p);
          if (p.x != last_.x || p.y != last_.y) {
            MouseMoved(p);
            last_ = p;
          }
          break;
        }
        case WM_MBUTTONUP:
          // Releasing the button after leaving the neutral zone ends a drag. Released before that,
          // panning goes on without the button until a click, Escape or loss of the capture.
          stop = moved_;
          break;
        default:
          break;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
      if (stop) return;
    }
  }

  void Tick() {
    ++ticks_;
    // Speed 1 scrolls on every 12th tick, about 240 ms apart; speed 12 scrolls on every tick,
    // about 20 ms apart.
    if (ticks_ % (13 - speed_) == 0 && control_) control_->ScrollByDirection(direction_);
  }

  void MouseMoved(POINT P) {
    const TcxPanningStep step = cxPanningStep(start_, P, size_, horizontal_, vertical_);
    direction_ = step.Direction;
    speed_ = step.Speed;
    moved_ = moved_ || step.Direction != sdNone;
    SetCursorFor(direction_);
  }

  void SetCursorFor(TcxScrollStepDirection ADirection) {
    TCursor cursor;
    switch (ADirection) {
      case sdLeft: cursor = crcxLeftScroll; break;
      case sdRight: cursor = crcxRightScroll; break;
      case sdUp: cursor = crcxUpScroll; break;
      case sdDown: cursor = crcxDownScroll; break;
      default: cursor = horizontal_ && vertical_ ? crcxFullScroll : horizontal_ ? crcxHorScroll : crcxVerScroll;
    }
    if (Screen) SetCursor(Screen->Cursors(cursor));
  }

  // The control may have been freed inside the loop: its window went, and the marker (its child)
  // with it.
  void Finish() {
    // Released only if still held here, so that a capture another window has taken meanwhile is
    // left alone.
    if (GetCapture() == wnd_) ReleaseCapture();
    if (timer_) KillTimer(nullptr, timer_);
    if (origin_ && IsWindow(origin_)) DestroyWindow(origin_);
  }

  TWeakComponent<TcxControl> control_;
  HWND wnd_ = nullptr;
  bool horizontal_, vertical_;
  POINT start_{}, last_{};
  bool moved_ = false;
  HWND origin_ = nullptr;
  UINT_PTR timer_ = 0;
  TcxScrollStepDirection direction_ = sdNone;
  int speed_ = 1;
  int ticks_ = 0;
  int size_ = cxPanningMarkerSize;
};

}  // namespace

// Inside the marker's square nothing scrolls. An axis that cannot scroll gets a practically
// endless neutral range, so moving along it has no effect.
TcxPanningStep cxPanningStep(POINT AStart, POINT P, int AOriginSize, bool AHorizontal, bool AVertical) {
  RECT neutral{AStart.x - AOriginSize / 2, AStart.y - AOriginSize / 2, 0, 0};
  neutral.right = neutral.left + AOriginSize;
  neutral.bottom = neutral.top + AOriginSize;
  if (!AHorizontal) {
    neutral.left = -0x40000000;
    neutral.right = 0x40000000;
  }
  if (!AVertical) {
    neutral.top = -0x40000000;
    neutral.bottom = 0x40000000;
  }
  if (PtInRect(&neutral, P)) return {sdNone, 0};
  const int dx = P.x - AStart.x, dy = P.y - AStart.y;
  TcxScrollStepDirection direction;
  int distance;
  // With both axes the larger offset decides, and a tie goes to the vertical one.
  if (!AHorizontal || (AVertical && std::abs(dy) >= std::abs(dx))) {
    direction = dy < 0 ? sdUp : sdDown;
    distance = std::abs(dy);
  } else {
    direction = dx < 0 ? sdLeft : sdRight;
    distance = std::abs(dx);
  }
  // With a marker size of 32, a mouse 30 below the start gives (30 - 16) / 5 + 1 = 3, and the
  // limit of 12 is reached at 71. Outside the neutral square the distance is at least half the
  // marker, so the speed never falls below 1.
  return {direction, std::min((distance - AOriginSize / 2) / 5 + 1, kMaxSpeed)};
}

void TcxControl::PanScroll() {
  const bool h = hScrollBar_->Visible(), v = vScrollBar_->Visible();
  if (!h && !v) return;
  // Returns only when the run is over. The control may have been freed by then, so no member may
  // be touched after this call.
  TPanning(this, h, v).Run();
}
