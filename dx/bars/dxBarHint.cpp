/*
 * Runs one shared hint window as a small state machine kept in THintState. UpdateBarHint is the
 * way in: it shows the hint at once, starts the show delay, or hides what is visible.
 * ShowHintWindow settles the text and passes it to ActivateHint, which measures, places and shows
 * the window; WMTimer acts when a delay ends. CreateHintWindow must have run first, since
 * UpdateBarHint does nothing without a window.
 */
#include "dx/bars/dxBarHint.h"

#include <algorithm>

#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarItem.h"
#include "dx/bars/dxBarManager.h"
#include "platform/forms/ActnList.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/gdi/Controls.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Text.h"
#include "platform/win/NonClientMetrics.h"
#include "platform/win/Windows.h"

namespace {

// Serves both the show delay and the hide delay: only one of them runs at a time, and WMTimer
// tells them apart by whether the window is showing.
constexpr UINT_PTR kHintTimer = 1;
constexpr UINT_PTR kQuickReshowTimer = 2;

struct THintState {
  TdxBarHintWindow* window = nullptr;
  TdxBarManager* manager = nullptr;
  // Text given by the caller of UpdateBarHint; when empty, the hint comes from the selected item
  // control.
  String text;
  bool quickReshow = false;
  bool showing = false;
};

THintState& HintState() {
  static THintState state;
  return state;
}

// The selected item control of the manager's bar window that is not in menu mode, or none.
TdxBarItemControl* HintControl(TdxBarManager* Manager) {
  for (int i = 0; i < Manager->ComponentCount(); ++i) {
    auto* bar = dynamic_cast<TCustomdxBarControl*>(Manager->Components(i));
    if (!bar || bar->Active() || bar->IsPopupWindow() || !bar->SelectedControl()) continue;
    return bar->SelectedControl();
  }
  return nullptr;
}

void HideHintWindow() {
  THintState& s = HintState();
  if (s.window && s.window->HandleAllocated()) ShowWindow(s.window->Handle(), SW_HIDE);
  s.showing = false;
}

void ShowHintWindow(TdxBarManager* Manager);

void StartTimer(UINT_PTR Id, UINT Delay) {
  THintState& s = HintState();
  if (s.window) SetTimer(s.window->Handle(), Id, Delay, nullptr);
}

// Asks HandleAllocated first, so that stopping a timer does not create the window.
void StopTimer(UINT_PTR Id) {
  THintState& s = HintState();
  if (s.window && s.window->HandleAllocated()) KillTimer(s.window->Handle(), Id);
}

void ShowHintWindow(TdxBarManager* Manager) {
  THintState& s = HintState();
  // Hints were turned off while one waited to show.
  if (!Manager->ShowHint()) {
    HideHintWindow();
    return;
  }
  TdxBarItemControl* control = HintControl(Manager);
  if (!control && s.text.empty()) return;
  if (s.text.empty()) {
    // The control under the cursor must still be the selected one.
    POINT cursor;
    GetCursorPos(&cursor);
    TCustomdxBarControl* bar = control->Parent();
    if (bar->FindControlAt(bar->ScreenToClient(cursor)) != control) return;
  }
  POINT at;
  GetCursorPos(&at);
  at.y += 20;
  String text = s.text.empty() ? GetShortHint(control->GetHint()) : s.text;
  // The item's action has the last word on its hint.
  TdxBarItem* item = s.text.empty() ? control->Item() : nullptr;
  auto* action = item ? dynamic_cast<TCustomAction*>(item->Action()) : nullptr;
  // DoHint may change the text; false calls the hint off and hides one left from the item before.
  if (action && !action->DoHint(text)) {
    UpdateBarHint(Manager, false);
    return;
  }
  bool allowed = !s.text.empty() || control->IsEnabled() || Manager->ShowHintForDisabledItems();
  if (text.empty() || !allowed) {
    UpdateBarHint(Manager, false);
    return;
  }
  const bool shortCuts = Manager->ShowShortCutInHint() || (Application && Application->HintShortCuts());
  if (s.text.empty() && shortCuts && control->GetShortCut())
    text += u" (" + ShortCutToText(control->GetShortCut()) + u")";
  s.window->ActivateHint(at, text, Manager);
  s.showing = true;
  s.manager = Manager;
  StartTimer(kHintTimer, kHintHideDelay);
}

}  // namespace

TdxBarHintWindow* BarHintWindow() { return HintState().window; }

void BarHintFontChanged(TdxBarManager* Manager) {
  THintState& s = HintState();
  if (!s.window || s.manager != Manager || !s.window->Showing()) return;
  const String text = s.window->HintText();
  // The point first asked for is used again, not the window's corner, because HintPosition must
  // place the new size from scratch. The hide delay runs on.
  s.window->ActivateHint(s.window->HintPoint(), text, Manager);
}

void UpdateBarHint(TdxBarManager* Manager, bool Show, const String& Text) {
  THintState& s = HintState();
  if (!s.window || !Manager || Manager->IsCustomizing() || Manager->IsDesigning()) return;
  // Turned off, hints show no more, but one already on the screen still goes.
  if (!Manager->ShowHint()) Show = false;
  s.text = Text;
  // Read before anything is hidden: a visible hint lets the next one skip the delay.
  bool visible = s.window->Showing();
  s.showing = false;
  bool showNow = Show && (!Text.empty() || HintControl(Manager));
  StopTimer(kHintTimer);
  if (showNow) {
    s.manager = Manager;
    if (visible || s.quickReshow)
      ShowHintWindow(Manager);
    else
      StartTimer(kHintTimer, kHintShowDelay);
    return;
  }
  if (visible) HideHintWindow();
  if (Show) {
    // The mouse went where there is no hint: the next one within a moment shows at once.
    s.quickReshow = true;
    // With the 400 ms of kHintQuickReshow, reaching an item 300 ms later shows its hint at once;
    // after 500 ms it waits the full kHintShowDelay again.
    StopTimer(kQuickReshowTimer);
    StartTimer(kQuickReshowTimer, kHintQuickReshow);
  }
}

// --- The window ---

TRENVIK_IMPLEMENT_CLASS(TdxBarHintWindow)

TRENVIK_MESSAGE_MAP(TdxBarHintWindow) { M.On(WM_TIMER, &TdxBarHintWindow::WMTimer); }

TdxBarHintWindow::TdxBarHintWindow() : TCustomControl(nullptr) {
  SetVisible(false);
  SetColor(clInfoBk);
}

void TdxBarHintWindow::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Disabled, the window takes no mouse input and so does not come between the cursor and the bar;
  // without an owner window it can serve the managers of different forms.
  Params.Style = WS_POPUP | WS_DISABLED;
  Params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  Params.WindowClass.style = CS_SAVEBITS;
  Params.WndParent = nullptr;
}

// Asks the system rather than the control's own visible flag, which the constructor clears:
// ActivateHint shows the window through SetWindowPos.
bool TdxBarHintWindow::Showing() const {
  auto* self = const_cast<TdxBarHintWindow*>(this);
  return self->HandleAllocated() && IsWindowVisible(self->Handle());
}

POINT TdxBarHintWindow::HintPosition(POINT Point, SIZE Size, const RECT& Work) {
  POINT p = Point;
  if (p.x + Size.cx > Work.right) p.x = Work.right - Size.cx;
  // A point at y 1030 with a height of 20 passes a work area ending at 1040, so the hint goes to
  // 980 and ends at 1000, above the cursor at 1010.
  if (p.y + Size.cy > Work.bottom) p.y = Point.y - 50;
  p.x = std::max<LONG>(p.x, Work.left);
  p.y = std::max<LONG>(p.y, Work.top);
  return p;
}

void TdxBarHintWindow::ActivateHint(POINT Point, const String& Text, TdxBarManager* Manager) {
  text_ = Text;
  point_ = Point;
  if (Manager->UseSystemFont()) {
    NONCLIENTMETRICS metrics;
    if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
      Canvas()->Font()->SetHandle(CreateFontIndirect(&metrics.lfStatusFont));
    else
      Canvas()->Font()->SetSize(8);
  } else {
    Canvas()->Font()->Assign(Manager->Font());
  }
  Canvas()->Font()->SetColor(clInfoText);
  RECT work = GetWorkAreaAt(Point);
  RECT measure{0, 0, work.right - work.left, 0};
  HandleNeeded();
  ::DrawText(Canvas()->Handle(), text_.c_str(), static_cast<int>(text_.size()), &measure,
             DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  // Paint insets the text by 3 at the left and top (1 for the edge, 2 of margin), so 6 leaves room
  // on both sides: text of 60 by 13 gets a window of 66 by 19.
  SIZE size{measure.right + 6, measure.bottom + 6};
  POINT at = HintPosition(Point, size, work);
  SetBounds(at.x, at.y, size.cx, size.cy);
  Invalidate();
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TdxBarHintWindow::Paint() {
  HDC dc = Canvas()->Handle();
  RECT r = ClientRect();
  FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
  DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT);
  InflateRect(&r, -1, -1);
  r.left += 2;
  r.top += 2;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  // The font ActivateHint measured with must be selected, or the lines could break elsewhere than
  // the size allows for.
  SelectObject(dc, Canvas()->Font()->Handle());
  ::DrawText(dc, text_.c_str(), static_cast<int>(text_.size()), &r, DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
}

void TdxBarHintWindow::WMTimer(TMessage& Message) {
  THintState& s = HintState();
  // Windows timers repeat, so each is stopped on its first tick.
  KillTimer(Handle(), Message.WParam);
  if (Message.WParam == kQuickReshowTimer) {
    s.quickReshow = false;
    return;
  }
  if (!s.manager || s.manager->IsDestroying()) return;
  if (Showing())
    UpdateBarHint(s.manager, false);
  else
    ShowHintWindow(s.manager);
}

namespace dxbars_internal {

void CreateHintWindow() {
  if (!HintState().window) HintState().window = new TdxBarHintWindow();
}

void FreeHintWindow() {
  THintState& s = HintState();
  delete s.window;
  // The manager pointer and the quick-reshow flag go too, so a window created later starts afresh.
  s = THintState{};
}

}  // namespace dxbars_internal
