// Interrupted gestures: every swept visual class, on a panel of a shown form, pressed at a grid of
// points and wherever its cursor offers sizing (edges, headers, bands, splitters, grips), moved, then
// cut short in each way a user or the system cuts a gesture: Esc, the cancel-mode message, another
// window taking the capture, the form deactivated, hidden or disabled (as a dialog opened over it
// disables it), the control disabled or hidden, its parent hidden. A cut that hides or disables
// the control or its form leaves nobody holding the capture. Then the button is released where the
// gesture was. Afterwards nobody holds the capture, the release changed no published value and (but after Esc, which a press outlives) clicked
// nothing, nothing drawn straight on the screen (a sizing line, a drag image, drop arrows) is left,
// and no window the gesture opened stays on the screen. Once the focus has gone back to the form's
// own edit and the pointer has rested away a while, the form shows what it shows with a fresh
// control of the class given the same state: its published values, what a press leaves that they
// do not hold (GestureEndState.h), the focus given and taken away when the gesture gave it, and
// the form's size when a size grip sized it.
//
// Each gesture starts from a fresh control, the one cut short by the cancel-mode message first: every
// other interruption (Esc aside) leaves the control holding the values that one leaves. The button is held a
// while after the interruption (time on the virtual clock), so that a timer the press started fires
// if nothing stopped it. A grid shows column headers, so that a press may drag or size a column.
//
// The same interruptions also cut short a press inside an open drop-down (every class whose drop-down
// opens by F4), inside a pop-up opened from a control in another (a popup edit holding a combo box),
// inside a grid's date cell's calendar (a cx and a dx grid's), and inside a bar's sub-menu and the
// sub-menu opened in it, at each of the points a control is pressed at, taken over the last pop-up
// opened (its caption, arrows, buttons and sizing edges among them): afterwards no pop-up stays
// whose opener has closed or was hidden or disabled, nobody holds the capture, nothing drawn
// straight on the screen is left, and the opener holds the value it held before the press.
//
// A press may open a modal loop (a drop-down with its own loop): the gesture's steps are fed through
// the message-pump hook, so that they reach such a loop as they reach the form's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "conformance/ClassSweep.h"
#include "conformance/ComponentMakers.h"
#include "conformance/FreeStates.h"
#include "conformance/StepScript.h"
#include "conformance/TopLevelWindows.h"
#include "conformance/tests/DxGridDateCell.h"
#include "conformance/tests/GestureEndState.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxPopupEdit.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableView.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Backend.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

namespace {

enum TInterruption {
  itEscape,
  itCancelMode,
  itCaptureTaken,
  itFormDeactivated,
  itFormHidden,
  itFormDisabled,
  itControlDisabled,
  itControlHidden,
  itParentHidden,
  itInterruptionCount
};
constexpr const char* kInterruptionNames[] = {"Esc",          "cancel mode",        "capture taken",
                                              "form deactivated", "form hidden",    "form disabled",
                                              "control disabled", "control hidden", "parent hidden"};

// The cursors that offer sizing or moving something.
bool IsSizingCursor(HCURSOR cursor) {
  for (TCursor c : {crHSplit, crVSplit, crSizeWE, crSizeNS, crSizeNWSE, crSizeNESW, crSizeAll})
    if (cursor == Screen->Cursors(c)) return true;
  return false;
}

// The non-client areas a window's hit test reports for scrolling, sizing or moving it.
bool IsOwnHitArea(LRESULT hit) {
  switch (hit) {
    case HTHSCROLL:
    case HTVSCROLL:
    case HTGROWBOX:
    case HTCAPTION:
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT: return true;
    default: return false;
  }
}

// The control a window belongs to, or the window's class.
std::string WindowName(HWND hwnd) {
  if (TWinControl* control = FindControl(hwnd))
    return StringToUtf8(control->ClassName()) + " \"" + StringToUtf8(control->Name()) + "\"";
  Char name[64] = {};
  GetClassName(hwnd, name, 64);
  return StringToUtf8(String(name));
}

// The looks at the queue after each input step before the next one. A loop reads the input at its
// own pace: a drop-down's own loop looks several times for each message it handles (the dx pop-up
// form's six), and a key press is three messages. A step run before the loop has read what the
// one before queued would check a state the user never left it in.
constexpr int kLooksAfterInput = 6;
constexpr int kLooksAfterInputToADropDown = 3 * 6;

// The user holds the button a while after the interruption, in steps, so that a timer the press
// started (an arrow's repeat, a drag's scrolling) fires if nothing stopped it.
constexpr int kHeldAfterInterruptionSteps = 3;
void HoldTheButton() { dynamic_cast<VirtualClock&>(Clock()).Advance(400); }

// How long the pointer rests away before a control's end is looked at.
constexpr int kPointerRest = 500;

// The faults a gesture left, one indented line each, as the failure lists them.
std::string FaultLines(const std::vector<std::string>& AFaults) {
  std::string lines;
  for (const std::string& fault : AFaults) lines += "  " + fault + "\n";
  return lines;
}

// TRENVIK_GESTURES_CLASS=TcxScrollBar runs that class's gestures alone, to see one fault again.
bool ChosenGestureClass(TClass Class) {
  const char* only = std::getenv("TRENVIK_GESTURES_CLASS");
  return !only || StringToUtf8(Class->ClassName()) == only;
}

// The cancel-mode message first: what it leaves is what every other interruption must leave.
std::vector<TInterruption> InterruptionsCancelModeFirst() {
  std::vector<TInterruption> order{itCancelMode};
  for (int i = 0; i < itInterruptionCount; ++i)
    if (i != itCancelMode) order.push_back(static_cast<TInterruption>(i));
  return order;
}

class TGestureBench {
 public:
  // Steps of a user opening a pop-up: run by the script, so that a drop-down's own loop reads them
  // as it reads a user's.
  using TOpening = std::vector<std::function<void()>>;

  TGestureBench() {
    panel_ = new TPanel(form_.Form());
    panel_->SetBevelOuter(bvNone);
    panel_->SetParent(form_.Form());
    panel_->SetBounds(0, 0, form_.Form()->ClientWidth(), form_.Form()->ClientHeight() - 40);
    panelSize_ = SIZE{panel_->Width(), panel_->Height()};
    other_ = NewForm<TForm>(nullptr);
    other_->SetBounds(700, 500, 200, 150);
    other_->Show();
    SetActiveWindow(form_.Form()->Handle());
    form_.Settle();
    focusHome_ = form_.Form()->ActiveControl();
    // The focus edit's caret blinks at its own pace: it is left out of the comparison.
    if (focusHome_ && focusHome_->Parent()) {
      const POINT top = form_.Form()->ScreenToClient(focusHome_->Parent()->ClientToScreen(
          POINT{focusHome_->Left(), focusHome_->Top()}));
      panelSize_.cy = std::min<LONG>(panelSize_.cy, top.y);
    }
  }
  ~TGestureBench() { delete other_; }
  TGestureBench(const TGestureBench&) = delete;
  TGestureBench& operator=(const TGestureBench&) = delete;

  TSweepForm& Form() { return form_; }

  // The control of the class, alone on the panel; a grid shows a table view's column headers, so
  // that a press may drag or size a column.
  TControl* Make(TClass cls) {
    // Made at the same moment each time, whatever time the gestures before held the button: a
    // control that starts at the current time (a date picker) then compares with the one before.
    dynamic_cast<VirtualClock&>(Clock()).SetNow(madeAt_);
    control_ = form_.Make(cls);
    control_->SetParent(panel_);
    if (auto* grid = dynamic_cast<TcxCustomGrid*>(control_); grid && !grid->ActiveView()) {
      auto* view = new TcxGridTableView(grid);
      for (const char16_t* caption : {u"Фамилия", u"Город"}) view->CreateColumn()->SetCaption(caption);
      grid->RootLevel()->AddLevel()->SetGridView(view);
    }
    form_.Settle();
    return control_;
  }

  // The points pressed: the corners' insides, the middle and the middle of the top edge, and the
  // first point of each run of a sizing cursor or of a scrolling or sizing area the hit test reports
  // (scroll bars, size grips, edges) along a few lines near the edges (where headers, bands,
  // indicators and scroll bars lie) and through the middle.
  std::vector<POINT> PressPoints() {
    std::vector<POINT> points =
        PressPoints(control_->Width(), control_->Height(), [this](POINT p) { return control_->ClientToScreen(p); });
    Rest();
    return points;
  }

  // The same points over any W by H area that ToScreen places on the screen (an open pop-up's window).
  std::vector<POINT> PressPoints(int w, int h, const std::function<POINT(POINT)>& ToScreen) {
    std::vector<POINT> points;
    for (POINT p : {POINT{2, 2}, POINT{w - 3, 2}, POINT{w / 2, 4}, POINT{w / 2, h / 2}, POINT{2, h - 3},
                    POINT{w - 3, h - 3}})
      if (p.x >= 0 && p.y >= 0 && p.x < w && p.y < h &&
          std::find_if(points.begin(), points.end(), [&](POINT q) { return q.x == p.x && q.y == p.y; }) ==
              points.end())
        points.push_back(p);
    // A run is a stretch of one sizing cursor or one hit-test area.
    auto scan = [&](POINT from, POINT step, int count) {
      int run = 0;
      for (int i = 0; i < count; ++i) {
        const POINT p{from.x + step.x * i, from.y + step.y * i};
        if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) break;
        const POINT s = ToScreen(p);
        SimulateMouseMove(s);
        form_.Settle();
        const HWND under = WindowFromPoint(s);
        const LRESULT hit = under ? SendMessage(under, WM_NCHITTEST, 0, MAKELPARAM(s.x, s.y)) : HTNOWHERE;
        const int area = IsSizingCursor(GetCursor()) ? -1 : IsOwnHitArea(hit) ? static_cast<int>(hit) : 0;
        if (area && area != run && points.size() < 16) points.push_back(p);
        run = area;
      }
    };
    for (int y : {4, 12, 20, h / 2, h - 4}) scan(POINT{0, y}, POINT{3, 0}, w / 3 + 1);
    for (int x : {4, w / 2, w - 4}) scan(POINT{x, 0}, POINT{0, 3}, h / 3 + 1);
    return points;
  }

  // A popup edit on the panel whose pop-up holds a combo box with items: the combo box's list opens
  // from inside the popup edit's pop-up. Returns the combo box.
  TcxComboBox* MakePopupEditHoldingAComboBox() {
    auto* holder = new TPanel(form_.Form());
    holder->SetVisible(false);
    holder->SetParent(form_.Form());
    holder->SetBounds(0, 0, 220, 120);
    auto* combo = new TcxComboBox(holder);
    combo->SetParent(holder);
    combo->SetBounds(10, 10, 160, 21);
    for (const char16_t* item : {u"alpha", u"beta", u"gamma", u"delta"}) combo->ActiveProperties()->Items()->Add(item);
    auto* edit = new TcxPopupEdit(form_.Form());
    edit->SetParent(panel_);
    edit->SetBounds(10, 10, 200, 21);
    edit->ActiveProperties()->SetPopupControl(holder);
    control_ = edit;
    form_.Settle();
    return combo;
  }

  // A cx grid on the panel whose table view has a date column over one record; the steps that open
  // the date pop-up of the column's cell (the cell focused, its editor shown by Enter, dropped down by F4).
  std::vector<TOpening> MakeCxGridWithADateColumn() {
    auto* grid = new TcxGrid(form_.Form());
    grid->SetParent(panel_);
    auto* view = new TcxGridTableView(grid);
    grid->RootLevel()->AddLevel()->SetGridView(view);
    TcxGridColumn* born = view->CreateColumn();
    born->SetCaption(u"Родился");
    born->SetWidth(140);
    born->SetPropertiesClass(TcxDateEditProperties::StaticClass());
    view->DataController()->SetRecordCount(1);
    return OpeningFromAGrid(grid, {[this, view, born] {
                                     FocusControl();
                                     view->Controller()->FocusRecord(0);
                                     view->Controller()->SetFocusedItem(born);
                                   },
                                   [] { SimulateKeyPress(VK_RETURN); }, [] { SimulateKeyPress(VK_F4); }});
  }

  // A dx data-aware grid on the panel whose date column shows a one-record dataset; the steps that
  // open the date pop-up of the record's cell (a click on the cell, then F4 or a click on the button
  // of the editor it shows).
  std::vector<TOpening> MakeDxGridWithADateColumn(TDateCellDropDown How) {
    TDxGridDateCell cell = MakeDxGridWithADateCell(form_.Form(), panel_, How);
    return OpeningFromAGrid(cell.Grid, std::move(cell.Opening));
  }

  // A sub-item of the form's bar manager on a bar docked on the panel, holding another sub-item, as
  // the free-state sweep makes it; the steps opening its menu (a click on it) and then the inner
  // one's (the keys walking into it). The dock is the control the interruptions disable and hide.
  std::vector<TOpening> MakeBarSubItemHoldingAnother() {
    const TClass subItem = GetClass(u"TdxBarSubItem");
    const TStateOpener* open = subItem ? FindStateOpener(subItem, TFreeState::NestedPopup) : nullptr;
    if (!open) return {};
    const int controlsBefore = panel_->ControlCount();
    TStateOpening opening = (*open)(MakeComponent(subItem, form_.Form(), panel_), panel_);
    if (opening.Steps.size() < 2 || panel_->ControlCount() == controlsBefore) return {};
    control_ = panel_->Controls(panel_->ControlCount() - 1);
    // At the panel's bottom, clear of the controls made before.
    control_->SetAlign(alBottom);
    form_.Settle();
    return {{opening.Steps.front()}, TOpening(opening.Steps.begin() + 1, opening.Steps.end())};
  }

  // Frees the control of the class made last, so that nothing of it stands over what is made next.
  void FreeClassControl() {
    control_ = nullptr;
    form_.FreeControl();
  }

  // Frees the components made on the form since it held Count.
  void FreeComponentsSince(int Count) {
    control_ = nullptr;
    while (form_.Form()->ComponentCount() > Count) delete form_.Form()->Components(form_.Form()->ComponentCount() - 1);
    form_.Settle();
  }

  void Rest() {
    SimulateMouseMove(POINT{1020, 760});
    form_.Settle();
    Application->DoMouseIdle();
    form_.Settle();
  }

  // What a control holds once a gesture is over and the focus has left it (an edit posts its value):
  // its published values, the ones that can be set again, whether the gesture gave it the focus, and
  // what the form shows.
  struct TEnd {
    TPropertyValues Values;
    std::vector<std::pair<String, TSweepValue>> Settable;
    TGestureEndState Unpublished;
    bool Focused = false;
    RECT FormBounds{};  // a size grip's press sizes the form itself
    TFormPixels Pixels;
  };

  // The pixels in which End differs from a fresh control of the same class given End's values and,
  // when the gesture focused it, the focus and then the focus taken home; the pointer rests away
  // from both.
  int PixelsBesideAFreshOne(const TEnd& End) {
    const TClass cls = control_->ClassType();
    std::unique_ptr<TEnd>& plain = freshEnds_[cls];
    if (!plain) {
      plain = std::make_unique<TEnd>();
      Make(cls);
      TakeEnd(*plain);
    }
    if (End.Settable == plain->Settable && End.Unpublished == plain->Unpublished && !End.Focused &&
        End.FormBounds == plain->FormBounds)
      return DifferingInPanel(End.Pixels, plain->Pixels);
    // Given back after the comparison, so that the next gesture starts on the form as made.
    const TScopeExit formBack([this, bounds = plain->FormBounds] {
      form_.Form()->SetBoundsRect(bounds);
      form_.Settle();
    });
    form_.Form()->SetBoundsRect(End.FormBounds);
    Make(cls);
    for (const TSweptProperty& p : SweptProperties(control_)) {
      const auto given = std::find_if(End.Settable.begin(), End.Settable.end(),
                                       [&](const auto& v) { return v.first == p.Path; });
      if (given != End.Settable.end() && p.Holder(control_) && !(p.Get(control_) == given->second))
        p.Set(control_, given->second);
    }
    for (const auto& apply : End.Unpublished.Apply) apply(control_);
    form_.Settle();
    if (End.Focused) FocusControl();
    TakeEnd(freshEnd_);
    return DifferingInPanel(End.Pixels, freshEnd_.Pixels);
  }

  // One press at P, two moves, the interruption, the button held a while, the release at the last
  // point. Returns the faults; End, when given, receives what the control holds afterwards.
  std::vector<std::string> Gesture(POINT P, TInterruption How, TEnd* End = nullptr) {
    const POINT press = control_->ClientToScreen(P);
    const POINT moved{press.x + 12, press.y + 6}, further{press.x + 30, press.y + 14};
    const std::vector<HWND> windowsBefore = VisibleTopLevelWindows();
    TPropertyValues interrupted, released;
    HWND captureAfter = nullptr, captureAfterCut = nullptr;
    int clicks = 0, clicksBeforeRelease = 0, clicksAfterRelease = 0;
    bool focused = false;
    control_->OnClick = [&clicks](TObject*) { ++clicks; };
    std::vector<std::function<void()>> steps;
    auto idle = [] {};
    auto input = [&](std::function<void()> step) {
      steps.push_back(std::move(step));
      // The loop idles once the input is read, as a waiting loop does: the pointer's entering and
      // leaving controls is told there.
      steps.push_back([] { Application->DoMouseIdle(); });
      for (int i = 0; i < kLooksAfterInput; ++i) steps.push_back(idle);
    };
    input([&] { SimulateMouseMove(press); });
    input([&] { SimulateMouseDown(TSimButton::Left, press); });
    steps.push_back([&] { focused = HoldsTheFocus(); });
    input([&] { SimulateMouseMove(moved); });
    input([&] { SimulateMouseMove(further); });
    input([&] { Interrupt(How); });
    for (int i = 0; i < kHeldAfterInterruptionSteps; ++i) input([] { HoldTheButton(); });
    steps.push_back([&] {
      interrupted = PublishedValues(control_);
      clicksBeforeRelease = clicks;
      captureAfterCut = CaptureKeptAfter(How, windowsBefore);
    });
    input([&] {
      // A window that took the capture lets it go, so that the release finds the control.
      if (How == itCaptureTaken && GetCapture() == other_->Handle()) ReleaseCapture();
      SimulateMouseUp(TSimButton::Left, further);
    });
    steps.push_back([&] {
      released = PublishedValues(control_);
      clicksAfterRelease = clicks;
      captureAfter = GetCapture();
    });
    input([&] { Restore(How); });
    std::vector<HWND> leftOpen;
    steps.push_back([&] { leftOpen = WindowsOpenedSince(windowsBefore); });
    // A modal loop the press opened ends with its window closed, or the steps would wait in it.
    steps.push_back([&] {
      for (HWND w : WindowsOpenedSince(windowsBefore)) PostMessage(w, WM_CLOSE, 0, 0);
    });
    TStepScript(std::move(steps)).Run();
    control_->OnClick = nullptr;
    Rest();

    std::vector<std::string> faults;
    if (captureAfter) faults.push_back("the capture is held after the release");
    if (captureAfterCut) faults.push_back("the capture is held after the cut: " + WindowName(captureAfterCut));
    if (How != itEscape && clicksAfterRelease > clicksBeforeRelease) faults.push_back("the release clicked");
    for (const TValueDifference& d : DifferingValues(interrupted, released))
      faults.push_back("the release changed " + StringToUtf8(d.Path) + ": " + d.Text);
    if (int left = PixelsLeftOnScreen()) faults.push_back(std::to_string(left) + " pixels drawn on the screen are left");
    for (HWND w : leftOpen) faults.push_back("a window the gesture opened stays on the screen: " + WindowName(w));
    for (HWND w : WindowsOpenedSince(windowsBefore)) HideWindow(w);
    form_.Settle();
    if (End) {
      TakeEnd(*End);
      End->Focused = focused;
    }
    return faults;
  }

  // Whether the control's drop-down opens by Key with the control focused; it is closed again.
  bool OpensByKey(UINT Key) {
    const std::vector<HWND> before = VisibleTopLevelWindows();
    bool opened = false;
    std::vector<std::function<void()>> steps;
    steps.push_back([&] { FocusControl(); });
    steps.push_back([&] { SimulateKeyPress(Key); });
    for (int i = 0; i < kLooksAfterInputToADropDown; ++i) steps.push_back([] {});
    steps.push_back([&] { opened = !WindowsOpenedSince(before).empty(); });
    RunThenCloseWhatOpened(std::move(steps), before);
    return opened;
  }

  // The steps that open the control's drop-down by Key with the control focused.
  TOpening DropDownByKey(UINT Key) {
    return {[this] { FocusControl(); }, [Key] { SimulateKeyPress(Key); }};
  }

  // The points of the last pop-up the levels of steps open at which OpenGesture presses, in its
  // window's coordinates: PressPoints over it, read while it is open; it is closed again.
  std::vector<POINT> PopupPressPoints(const std::vector<TOpening>& Levels) {
    const std::vector<HWND> before = VisibleTopLevelWindows();
    std::vector<std::vector<HWND>> opened(Levels.size());
    HWND opener = nullptr;
    std::vector<POINT> points;
    std::vector<std::function<void()>> steps;
    AddOpeningSteps(steps, Levels, before, opened, opener);
    steps.push_back([&] {
      if (opened.back().empty()) return;
      const RECT r = LargestRect(opened.back());
      points = PressPoints(r.right - r.left, r.bottom - r.top,
                           [r](POINT p) { return POINT{r.left + p.x, r.top + p.y}; });
    });
    RunThenCloseWhatOpened(std::move(steps), before);
    return points;
  }

  // The pop-ups each level of steps opens, each from inside the one before (a drop-down, a list
  // dropped from a control inside it; a bar's menu, a sub-menu in it); a press in the last one
  // opened at At (in its window's coordinates, a point PopupPressPoints gave), two moves, the
  // interruption, the release. Afterwards no pop-up stays whose opener has closed, nobody holds the
  // capture, nothing drawn straight on the screen is left, and the opener holds the value it held
  // before the press: the release after the cut picked nothing.
  std::vector<std::string> OpenGesture(const std::vector<TOpening>& Levels, POINT At, TInterruption How,
                                       TEnd* End = nullptr) {
    const std::vector<HWND> before = VisibleTopLevelWindows();
    std::vector<std::vector<HWND>> opened(Levels.size());
    std::vector<bool> shown(Levels.size());
    POINT press{}, moved{}, further{};
    HWND captureAfter = nullptr, captureAfterCut = nullptr, opener = nullptr;
    TOpenerValue valueBefore, valuePressed, valueAfter;
    std::vector<std::function<void()>> steps;
    auto input = [&](std::function<void()> step) { AddInput(steps, std::move(step)); };
    AddOpeningSteps(steps, Levels, before, opened, opener);
    steps.push_back([&] {
      const RECT r = LargestRect(opened.back());
      press = POINT{r.left + At.x, r.top + At.y};
      moved = POINT{press.x + 12, press.y + 6};
      further = POINT{press.x + 30, press.y + 14};
      valueBefore = ReadOpenerValue(opener);
    });
    input([&] { SimulateMouseMove(press); });
    input([&] { SimulateMouseDown(TSimButton::Left, press); });
    steps.push_back([&] { valuePressed = ReadOpenerValue(opener); });
    input([&] { SimulateMouseMove(moved); });
    input([&] { SimulateMouseMove(further); });
    input([&] { Interrupt(How); });
    for (int i = 0; i < kHeldAfterInterruptionSteps; ++i) input([] { HoldTheButton(); });
    steps.push_back([&] { captureAfterCut = CaptureKeptAfter(How, before); });
    input([&] {
      if (How == itCaptureTaken && GetCapture() == other_->Handle()) ReleaseCapture();
      SimulateMouseUp(TSimButton::Left, further);
    });
    steps.push_back([&] {
      captureAfter = GetCapture();
      for (std::size_t level = 0; level < Levels.size(); ++level)
        shown[level] = std::any_of(opened[level].begin(), opened[level].end(),
                                   [](HWND w) { return IsWindow(w) && IsWindowVisible(w); });
    });
    input([&] { Restore(How); });
    steps.push_back([&] { valueAfter = ReadOpenerValue(opener); });
    RunThenCloseWhatOpened(std::move(steps), before);

    std::vector<std::string> faults;
    for (std::size_t level = 0; level < Levels.size(); ++level)
      if (opened[level].empty())
        faults.push_back(level == 0 ? "the drop-down did not open" : "the nested pop-up did not open");
    if (captureAfter) faults.push_back("the capture is held after the release: " + WindowName(captureAfter));
    if (captureAfterCut) faults.push_back("the capture is held after the cut: " + WindowName(captureAfterCut));
    // A pop-up that takes a day at the press (a picker's calendar closing on it) picked before any
    // cut: only what came after the press is the cut gesture's.
    const bool pickedByThePress = !PickedSince(valueBefore, valuePressed).empty();
    for (const std::string& picked : PickedSince(pickedByThePress ? valuePressed : valueBefore, valueAfter))
      faults.push_back("the release after the cut picked something: " + picked);
    for (std::size_t closed = 0; closed < Levels.size(); ++closed)
      if (!shown[closed] && std::find(shown.begin() + closed + 1, shown.end(), true) != shown.end()) {
        faults.push_back("a pop-up opened from a closed one stays on the screen");
        break;
      }
    if (TakesTheOpenerAway(How) && std::find(shown.begin(), shown.end(), true) != shown.end())
      faults.push_back("a pop-up stays on the screen after its opener was hidden or disabled");
    if (int left = PixelsLeftOnScreen()) faults.push_back(std::to_string(left) + " pixels drawn on the screen are left");
    if (End) TakeEnd(*End);
    return faults;
  }

 private:
  // The focus goes back to the form's own edit, so that every end is read after the control was left.
  void TakeEnd(TEnd& End) {
    if (focusHome_ && focusHome_->CanFocus()) focusHome_->SetFocus();
    form_.Settle();
    // The pointer rests away a while, as a user's does: a control that follows the pointer by a
    // timer learns it has left.
    dynamic_cast<VirtualClock&>(Clock()).Advance(kPointerRest);
    form_.Settle();
    // And the loop idles, as a user's waits: a control told of the pointer's leaving by the idle
    // learns it.
    Application->DoMouseIdle();
    form_.Settle();
    End.Values = control_ ? PublishedValues(control_) : TPropertyValues{};
    End.Settable.clear();
    if (control_)
      for (const TSweptProperty& p : SweptProperties(control_))
        if (p.Holder(control_)) End.Settable.emplace_back(p.Path, p.Get(control_));
    End.Unpublished = control_ ? ReadGestureEndState(control_) : TGestureEndState{};
    End.FormBounds = form_.Form()->BoundsRect();
    form_.Capture(End.Pixels);
  }

  // Compared on the part of the shots the panel holding the control covers as made: a form sized
  // larger (a size grip's press) shows its own focus edit, with its caret, in the shot.
  int DifferingInPanel(const TFormPixels& A, const TFormPixels& B) const {
    return CountDifferingPixelsWithin(A, B, panelSize_);
  }

  // Runs the steps, then closes the windows opened since Before (a modal loop one of them runs ends
  // with it) and hides any left, once the pointer rests away.
  void RunThenCloseWhatOpened(std::vector<std::function<void()>> Steps, const std::vector<HWND>& Before) {
    Steps.push_back([&Before] { CloseAllSince(Before); });
    TStepScript(std::move(Steps), [&Before] { CloseAllSince(Before); }).Run();
    Rest();
    for (HWND w : WindowsOpenedSince(Before)) HideWindow(w);
    form_.Settle();
  }

  // The rectangle of the largest of the windows (a menu rather than its shadows), on the screen.
  static RECT LargestRect(const std::vector<HWND>& Windows) {
    RECT largest{};
    for (HWND w : Windows) {
      RECT r{};
      GetWindowRect(w, &r);
      if ((r.right - r.left) * (r.bottom - r.top) > (largest.right - largest.left) * (largest.bottom - largest.top))
        largest = r;
    }
    return largest;
  }

  // A step of input, then the looks a drop-down's own loop takes to read it.
  static void AddInput(std::vector<std::function<void()>>& Steps, std::function<void()> Step) {
    Steps.push_back(std::move(Step));
    for (int i = 0; i < kLooksAfterInputToADropDown; ++i) Steps.push_back([] {});
  }

  // The steps of each level, after which the windows it opened are put in Opened[level]. Opener
  // receives the window holding the focus as the last level's last step starts: the control whose
  // value the last pop-up picks (an editor, a grid's in-place editor, the combo box in a pop-up).
  static void AddOpeningSteps(std::vector<std::function<void()>>& Steps, const std::vector<TOpening>& Levels,
                              const std::vector<HWND>& Before, std::vector<std::vector<HWND>>& Opened,
                              HWND& Opener) {
    for (std::size_t level = 0; level < Levels.size(); ++level) {
      for (std::size_t i = 0; i < Levels[level].size(); ++i) {
        if (level + 1 == Levels.size() && i + 1 == Levels[level].size())
          Steps.push_back([&Opener] { Opener = GetFocus(); });
        AddInput(Steps, Levels[level][i]);
      }
      Steps.push_back([&Before, &Opened, level] {
        for (HWND w : WindowsOpenedSince(Before))
          if (std::none_of(Opened.begin(), Opened.end(), [w](const std::vector<HWND>& o) {
                return std::find(o.begin(), o.end(), w) != o.end();
              }))
            Opened[level].push_back(w);
      });
    }
  }

  // What a pop-up's pick changes: the values of the control the interruptions act on and what a
  // press leaves in it, and the text of the control that opened the last pop-up while it is there.
  struct TOpenerValue {
    TPropertyValues Values;
    std::string State;
    bool OpenerThere = false;
    std::string OpenerText;
  };
  TOpenerValue ReadOpenerValue(HWND Opener) const {
    TOpenerValue value;
    if (!control_) return value;
    value.Values = PublishedValues(control_);
    value.State = ReadGestureEndState(control_).Text;
    if (TWinControl* opener = Opener && IsWindow(Opener) ? FindControl(Opener) : nullptr) {
      value.OpenerThere = true;
      value.OpenerText = StringToUtf8(opener->Text());
    }
    return value;
  }
  static std::vector<std::string> PickedSince(const TOpenerValue& Before, const TOpenerValue& After) {
    std::vector<std::string> picked;
    for (const TValueDifference& d : DifferingValues(Before.Values, After.Values))
      picked.push_back(StringToUtf8(d.Path) + ": " + d.Text);
    if (Before.State != After.State) picked.push_back(Before.State + " became " + After.State);
    if (Before.OpenerThere && After.OpenerThere && Before.OpenerText != After.OpenerText)
      picked.push_back("the opener's text \"" + Before.OpenerText + "\" became \"" + After.OpenerText + "\"");
    return picked;
  }

  // A grid on the panel, the control the interruptions act on, and the steps that open its cell's
  // pop-up.
  std::vector<TOpening> OpeningFromAGrid(TWinControl* Grid, TOpening Steps) {
    Grid->SetBounds(10, 10, 300, 150);
    control_ = Grid;
    form_.Settle();
    return {std::move(Steps)};
  }

  bool HoldsTheFocus() const {
    auto* w = dynamic_cast<TWinControl*>(control_);
    const HWND focus = GetFocus();
    return w && w->HandleAllocated() && focus && (focus == w->Handle() || IsChild(w->Handle(), focus));
  }

  void FocusControl() {
    if (auto* w = dynamic_cast<TWinControl*>(control_); w && w->CanFocus()) w->SetFocus();
  }

  // Closes, as the framework closes them, the windows opened since Before; a modal loop that one of
  // them runs ends with it.
  static void CloseAllSince(const std::vector<HWND>& Before) {
    for (HWND w : WindowsOpenedSince(Before)) PostMessage(w, WM_CLOSE, 0, 0);
  }

  // The window that still holds the capture for what a cut took away (hidden or disabled, as
  // TakesTheOpenerAway): the control (its windows, or its parent's window for its press), its
  // parent, its form, or a pop-up opened since Before. None: as the window system ends a hidden or
  // disabled window's press, so a control ends its own. A press the parent holds for itself (on
  // a part of it the control does not cover) is the parent's.
  HWND CaptureKeptAfter(TInterruption How, const std::vector<HWND>& Before) const {
    const HWND capture = GetCapture();
    if (!capture || !TakesTheOpenerAway(How)) return nullptr;
    const std::vector<HWND> opened = WindowsOpenedSince(Before);
    if (std::find(opened.begin(), opened.end(), capture) != opened.end()) return capture;
    const TControl* taken = How == itFormHidden || How == itFormDisabled ? form_.Form()
                            : How == itParentHidden                     ? static_cast<TControl*>(panel_)
                                                                        : control_;
    if (taken == control_ && control_ && control_->MouseCapture()) return capture;
    for (const TControl* c = FindControl(capture); c; c = c->Parent())
      if (c == taken) return capture;
    return nullptr;
  }

  // The interruptions after which a user can no longer reach the control that opened the pop-ups.
  static bool TakesTheOpenerAway(TInterruption How) {
    return How == itFormHidden || How == itFormDisabled || How == itControlDisabled || How == itControlHidden ||
           How == itParentHidden;
  }

  void Interrupt(TInterruption How) {
    switch (How) {
      case itEscape: SimulateKeyPress(VK_ESCAPE); break;
      case itCancelMode: {
        HWND target = GetCapture();
        if (!target) target = GetFocus();
        if (target) SendMessage(target, WM_CANCELMODE, 0, 0);
        break;
      }
      case itCaptureTaken: SetCapture(other_->Handle()); break;
      case itFormDeactivated: SetActiveWindow(other_->Handle()); break;
      case itFormHidden: form_.Form()->Hide(); break;
      // As a modal dialog the program opens over it disables it.
      case itFormDisabled: EnableWindow(form_.Form()->Handle(), FALSE); break;
      case itControlDisabled: control_->SetEnabled(false); break;
      case itControlHidden: control_->Hide(); break;
      case itParentHidden: panel_->Hide(); break;
      default: break;
    }
  }

  void Restore(TInterruption How) {
    switch (How) {
      case itFormDeactivated: SetActiveWindow(form_.Form()->Handle()); break;
      case itFormHidden:
        form_.Form()->Show();
        SetActiveWindow(form_.Form()->Handle());
        break;
      case itFormDisabled: EnableWindow(form_.Form()->Handle(), TRUE); break;
      case itControlDisabled: control_->SetEnabled(true); break;
      case itControlHidden: control_->Show(); break;
      case itParentHidden: panel_->Show(); break;
      default: break;
    }
  }

  // What a repaint of the whole form changes: pixels some feedback drew straight on the screen.
  int PixelsLeftOnScreen() {
    form_.Capture(shown_);
    RedrawWindow(form_.Form()->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    form_.Settle();
    form_.Capture(repainted_);
    return DifferingInPanel(shown_, repainted_);
  }

  TSweepForm form_;
  // Kept between gestures, so that its shot's buffer is made once.
  TEnd freshEnd_;
  TPanel* panel_ = nullptr;
  TForm* other_ = nullptr;
  TControl* control_ = nullptr;
  SIZE panelSize_{};
  TWinControl* focusHome_ = nullptr;
  const TDateTime madeAt_ = Clock().Now();
  TFormPixels shown_, repainted_;
  std::map<TClass, std::unique_ptr<TEnd>> freshEnds_;
};

}  // namespace

// A gesture cut short ends as the cancel-mode message ends it: the control holds the same values
// (Esc aside: a press outlives it, and its release may click).
void AddEndDifference(TInterruption How, const TGestureBench::TEnd& Cancelled, const TGestureBench::TEnd& End,
                       std::vector<std::string>& Faults) {
  if (How == itEscape) return;
  for (const TValueDifference& d : DifferingValues(Cancelled.Values, End.Values))
    Faults.push_back(StringToUtf8(d.Path) + " differs from the same press cut short by the cancel-mode message: " + d.Text);
}

// The classes run in shares, each its own ctest entry (conformance/CMakeLists.txt names as many):
// a class's gestures wait on its loops, so the shares are more than the other sweeps'.
constexpr int kGestureShares = 10;
class InterruptedGesturesOfEveryClass : public ::testing::TestWithParam<int> {};

TEST_P(InterruptedGesturesOfEveryClass, EndCutShortGesturesCleanly) {
  TGestureBench bench;
  int classes = 0, points = 0, gestures = 0, pixelComparisons = 0;
  std::string faults;
  for (TClass cls : SweptClassShare(SweptClasses(bench.Form()), GetParam(), kGestureShares)) {
    if (!ChosenGestureClass(cls)) continue;
    ++classes;
    const std::string className = StringToUtf8(cls->ClassName());
    bench.Make(cls);
    const std::vector<POINT> pressPoints = bench.PressPoints();
    points += static_cast<int>(pressPoints.size());
    for (const POINT& p : pressPoints) {
      // Each gesture starts from a fresh control, so that every end compares with the cancel-mode
      // message's, made first.
      TGestureBench::TEnd cancelled, end;
      for (TInterruption how : InterruptionsCancelModeFirst()) {
        bench.Make(cls);
        TGestureBench::TEnd& thisEnd = how == itCancelMode ? cancelled : end;
        std::vector<std::string> found = bench.Gesture(p, how, &thisEnd);
        if (how != itCancelMode) AddEndDifference(how, cancelled, end, found);
        ++gestures;
        ++pixelComparisons;
        if (int differing = bench.PixelsBesideAFreshOne(thisEnd))
          found.push_back(std::to_string(differing) + " pixels differ from a fresh control in the same state");
        if (found.empty()) continue;
        faults += className + " pressed at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + "), " +
                  kInterruptionNames[how] + ":\n" + FaultLines(found);
        bench.Form().KeepScreen(className + "-" + kInterruptionNames[how]);
      }
    }
  }
  std::printf("interrupted gestures, share %d: %d classes, %d press points, %d gestures (%d interruptions each), "
              "%d pixel comparisons with a fresh control\n",
              GetParam(), classes, points, gestures, static_cast<int>(itInterruptionCount), pixelComparisons);
  EXPECT_TRUE(faults.empty()) << faults;
  RecordProperty("gestures", gestures);
}

INSTANTIATE_TEST_SUITE_P(Shares, InterruptedGesturesOfEveryClass, ::testing::Range(0, kGestureShares));

// A drop-down open (for the classes whose drop-down opens by F4), a pop-up opened from a control
// inside another (a popup edit holding a combo box), a grid's date cell's calendar and a docked bar's
// sub-menu with the one opened inside it, a press at each press point of the last one opened cut
// short in each way: no pop-up stays whose opener has closed or was hidden or disabled, nobody holds
// the capture, nothing drawn straight on the screen is left, and the release picked nothing. Run in
// shares, each its own ctest entry: a share's classes, and every share-th of the other pop-ups.
constexpr int kOpenPopupShares = 6;
class InterruptedGesturesInOpenPopups : public ::testing::TestWithParam<int> {};

TEST_P(InterruptedGesturesInOpenPopups, AnOpenDropDownOrNestedPopupCutShortLeavesNoStrayPopup) {
  const int share = GetParam();
  TGestureBench bench;
  int classes = 0, gestures = 0;
  std::string faults;
  auto record = [&](const std::string& AName, int AInterruption, const std::vector<std::string>& AFound) {
    ++gestures;
    if (AFound.empty()) return;
    faults += AName + ", " + kInterruptionNames[AInterruption] + ":\n" + FaultLines(AFound);
    bench.Form().KeepScreen(AName + "-open-" + kInterruptionNames[AInterruption]);
  };
  // A gesture run with its end read: the cancel-mode message's end kept in Cancelled (it runs first),
  // every other's compared with it.
  auto endCompared = [](TGestureBench::TEnd& Cancelled, TInterruption How,
                     const std::function<std::vector<std::string>(TGestureBench::TEnd*)>& Run) {
    TGestureBench::TEnd end;
    std::vector<std::string> found = Run(How == itCancelMode ? &Cancelled : &end);
    if (How != itCancelMode) AddEndDifference(How, Cancelled, end, found);
    return found;
  };
  // The pop-ups AMake makes (the components it adds to the form are freed after each gesture) and
  // the steps opening them, pressed at each point of the last one opened and cut short in each way,
  // the pop-ups made afresh for each gesture (the cancel-mode message's first at each point).
  int points = 0;
  auto eachInterruption = [&](const std::string& AName,
                              const std::function<std::vector<TGestureBench::TOpening>()>& AMake) {
    const int componentsBefore = bench.Form().Form()->ComponentCount();
    const std::vector<POINT> pressPoints = bench.PopupPressPoints(AMake());
    bench.FreeComponentsSince(componentsBefore);
    if (pressPoints.empty()) faults += AName + ": the pop-up did not open\n";
    points += static_cast<int>(pressPoints.size());
    for (const POINT& p : pressPoints) {
      const std::string name = AName + " pressed at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
      TGestureBench::TEnd cancelled;
      for (TInterruption how : InterruptionsCancelModeFirst()) {
        const std::vector<TGestureBench::TOpening> levels = AMake();
        record(name, how, endCompared(cancelled, how, [&](TGestureBench::TEnd* end) {
                 return bench.OpenGesture(levels, p, how, end);
               }));
        bench.FreeComponentsSince(componentsBefore);
      }
    }
  };
  for (TClass cls : SweptClassShare(SweptClasses(bench.Form()), share, kOpenPopupShares)) {
    if (!ChosenGestureClass(cls)) continue;
    bench.Make(cls);
    if (!bench.OpensByKey(VK_F4)) continue;
    ++classes;
    // Made by the sweep form, which frees the one it made before: the form's count of components holds.
    eachInterruption(StringToUtf8(cls->ClassName()), [&] {
      bench.Make(cls);
      return std::vector<TGestureBench::TOpening>{bench.DropDownByKey(VK_F4)};
    });
  }
  // The last class's control would stand over the openers made at its place and take their clicks.
  bench.FreeClassControl();
  // A bar's sub-menu, and the sub-menu opened inside it, each with the press in the last one opened:
  // made and opened as the free-state sweep makes and opens them.
  RegisterDxBarsComponentMakers();
  RegisterDxBarsStateOpeners();
  auto barMenus = [&](std::size_t Depth) {
    return [&bench, Depth] {
      std::vector<TGestureBench::TOpening> levels = bench.MakeBarSubItemHoldingAnother();
      if (levels.size() < Depth) ADD_FAILURE() << "no bar sub-item holding another could be made";
      levels.resize(Depth);
      return levels;
    };
  };
  using TMaker = std::function<std::vector<TGestureBench::TOpening>()>;
  const std::vector<std::pair<std::string, TMaker>> others = {
      {"TcxPopupEdit holding a TcxComboBox",
       [&] {
         TcxComboBox* inner = bench.MakePopupEditHoldingAComboBox();
         return std::vector<TGestureBench::TOpening>{
             bench.DropDownByKey(VK_F4), {[inner] { inner->SetFocus(); }, [] { SimulateKeyPress(VK_F4); }}};
       }},
      // The date pop-up of a grid's date column, opened from the cell's editor.
      {"a cx grid's date column", [&] { return bench.MakeCxGridWithADateColumn(); }},
      {"a dx grid's date column, by F4", [&] { return bench.MakeDxGridWithADateColumn(TDateCellDropDown::ByF4); }},
      {"a dx grid's date column, by its button",
       [&] { return bench.MakeDxGridWithADateColumn(TDateCellDropDown::ByButton); }},
      {"a bar's sub-menu", barMenus(1)},
      {"a sub-menu inside a bar's sub-menu", barMenus(2)},
  };
  std::string othersRun;
  for (std::size_t i = static_cast<std::size_t>(share); i < others.size(); i += kOpenPopupShares) {
    eachInterruption(others[i].first, others[i].second);
    othersRun += (othersRun.empty() ? "" : ", ") + others[i].first;
  }
  std::printf("interrupted open drop-downs, share %d of %d: %d classes opening by F4, %s; %d press points, %d gestures\n",
              share, kOpenPopupShares, classes, othersRun.c_str(), points, gestures);
  EXPECT_GT(classes, 0);
  EXPECT_TRUE(faults.empty()) << faults;
}

INSTANTIATE_TEST_SUITE_P(Shares, InterruptedGesturesInOpenPopups, ::testing::Range(0, kOpenPopupShares));
