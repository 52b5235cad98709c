// The paths a user takes to change an editor's value, which the read-only checks of both editor
// families take in turn on one read-only editor.
#pragma once

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "conformance/tests/EditingKeys.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/MenuLoop.h"
#include "platform/forms/Picture.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Backend.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

// The keys that edit, paste, undo, step a value (arrows and pages) and toggle a check (Space).
inline constexpr TEditingKey kValueChangingKeys[] = {
    {"Ctrl+X", 'X', 2},           {"Ctrl+V", 'V', 2},          {"Shift+Del", VK_DELETE, 1},
    {"Shift+Ins", VK_INSERT, 1},  {"Ctrl+Z", 'Z', 2},          {"Backspace", VK_BACK, 0},
    {"Delete", VK_DELETE, 0},     {"Up", VK_UP, 0},            {"Down", VK_DOWN, 0},
    {"Page Up", VK_PRIOR, 0},     {"Page Down", VK_NEXT, 0},   {"Space", VK_SPACE, 0},
    {"Ctrl+Delete", VK_DELETE, 2}, {"Ctrl+Backspace", VK_BACK, 2},
};

// Keys (with their modifiers: 1 Shift, 2 Ctrl, 4 Alt) pressed in turn, each handled before the next.
inline void PressInTurn(std::initializer_list<std::pair<UINT, UINT>> AKeys) {
  for (const auto& [vk, modifiers] : AKeys) {
    SimulateKeyPress(vk, modifiers);
    Application->ProcessMessages();
  }
}

// When the editor becomes read-only: before it is shown; once it is shown, focused and holds a
// value; or while its drop-down is open (editors with one). Or, instead, when the focused editor
// holding a value is disabled: no path edits it either.
enum TReadOnlyMoment { roBeforeShow, roAfterShow, roWhileDroppedDown, roDisabledWhileFocused };
inline constexpr TReadOnlyMoment kReadOnlyMoments[] = {roBeforeShow, roAfterShow, roWhileDroppedDown,
                                                       roDisabledWhileFocused};
inline constexpr const char* kReadOnlyMomentNames[] = {"read-only before shown", "read-only after shown",
                                                       "read-only while dropped down", "disabled while focused"};

// The items of a list editor, so that a move in its list picks a value.
inline constexpr const char16_t* kReadOnlyListItems[] = {u"11111", u"12345", u"67890"};

using TUserPath = std::function<void()>;
using TNamedUserPath = std::pair<const char*, TUserPath>;

// A path may open a loop of its own that waits for a user: a menu whose chosen item does nothing
// (a disabled one), a modal form (a file dialog a menu's command opens), or a pop-up form with a loop
// of its own (AInOwnLoop says when one runs). While such a loop runs it is kept looking at its queue
// instead of sleeping, and once it has read the path's input and looked long enough with nothing to
// do, it is ended: the menu with Esc, the modal form as by its Cancel button, the pop-up form by
// AEndLoop (as the loop's window closes when a user leaves it). Only waking the loop, never posting
// to it, lets the path's input through first: a message posted at each look would be read before
// the input every time, the menu would end before its item is taken, and the keys left over would
// reach the editor instead.
class TPathLoopBreaker {
 public:
  TPathLoopBreaker(std::function<bool()> AInOwnLoop = nullptr, std::function<void()> AEndLoop = nullptr)
      : inOwnLoop_(std::move(AInOwnLoop)), endLoop_(std::move(AEndLoop)) {
    SetMessagePumpHook([this] {
      if (!inPath_) return;
      const bool inMenu = MenuLoopActive();
      const bool inOwnLoop = !inMenu && inOwnLoop_ && inOwnLoop_();
      TCustomForm* modal = inMenu || inOwnLoop ? nullptr : ShownModalForm();
      if (!inMenu && !inOwnLoop && !modal) return;
      WakeMessageLoop();
      if (++looks_ < kLooksBeforeEnd) return;
      looks_ = 0;
      if (inMenu)
        SimulateKeyPress(VK_ESCAPE);
      else if (inOwnLoop)
        endLoop_();
      else
        modal->SetModalResult(mrCancel);
      // A loop waiting with nothing to read would look again without ever checking its end.
      if (HWND focus = GetFocus()) PostMessage(focus, WM_NULL, 0, 0);
    });
  }
  ~TPathLoopBreaker() { SetMessagePumpHook(nullptr); }
  TPathLoopBreaker(const TPathLoopBreaker&) = delete;
  TPathLoopBreaker& operator=(const TPathLoopBreaker&) = delete;

  void Take(const std::function<void()>& APath) {
    looks_ = 0;
    inPath_ = true;
    APath();
    inPath_ = false;
  }

 private:
  // The modal form a path's command opened (a file dialog), or none.
  static TCustomForm* ShownModalForm() {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (TCustomForm* form = Screen->Forms(i); form->FormState().Contains(fsModal) && form->Visible()) return form;
    return nullptr;
  }

  static constexpr int kLooksBeforeEnd = 200;
  std::function<bool()> inOwnLoop_;
  std::function<void()> endLoop_;
  int looks_ = 0;
  bool inPath_ = false;
};

// What the paths paste: AText, and beside it a small picture (what a picture editor or an image
// pop-up pastes).
inline bool PutPathsClipboard(HWND AOwner, const String& AText) {
  TPicture picture;
  TBitmap* bitmap = picture.Bitmap();
  bitmap->SetSize(5, 7);
  bitmap->Canvas()->Brush()->SetColor(clGreen);
  bitmap->Canvas()->FillRect(RECT{0, 0, 5, 7});
  Clipboard()->Assign(&picture);  // empties the clipboard first
  if (!OpenClipboard(AOwner)) return false;
  HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, (AText.size() + 1) * sizeof(Char));
  if (text) {
    std::memcpy(GlobalLock(text), AText.c_str(), (AText.size() + 1) * sizeof(Char));
    GlobalUnlock(text);
    SetClipboardData(CF_UNICODETEXT, text);
  }
  CloseClipboard();
  return text != nullptr;
}

// Lets the double-click time pass on the virtual clock: the next press is a press of its own.
inline void LetDoubleClickTimePass() {
  if (auto* clock = dynamic_cast<VirtualClock*>(&Clock())) clock->Advance(1000);
}
// Clicks a client point of a control as a user does, never a double click with the click before.
inline void ClickAsAUser(TControl* AControl, int X, int Y, TSimButton AButton = TSimButton::Left) {
  LetDoubleClickTimePass();
  SimulateClick(AButton, AControl->ClientToScreen(POINT{X, Y}));
  Application->ProcessMessages();
}
// The window of the control's drop-down while it is open (a list, a calendar, a calculator, a
// text's, a blob's or a picture's pop-up); none while it is closed.
using TOpenPopup = std::function<TWinControl*()>;

// How many items of a context menu are tried in turn (Down as many times, then Enter): the longest
// of the editors' menus.
inline constexpr int kContextMenuItemsTried = 10;
// The points of a drop-down's window a user clicks after typing and pasting into it, as fractions
// of its width and height: a list's items, a calendar's days and its buttons along the bottom, a
// calculator's keys, a pop-up's OK and Cancel buttons.
inline constexpr double kPopupClickFractions[] = {0.06, 0.28, 0.5, 0.72, 0.94};

// Clicks a point of a window given as fractions of its width and height, its frame included (a
// pop-up's buttons may lie on its frame).
inline void ClickInWindow(TWinControl* AWindow, double AX, double AY) {
  RECT bounds{};
  GetWindowRect(AWindow->Handle(), &bounds);
  LetDoubleClickTimePass();
  SimulateClick(TSimButton::Left, POINT{bounds.left + static_cast<int>((bounds.right - bounds.left) * AX),
                                        bounds.top + static_cast<int>((bounds.bottom - bounds.top) * AY)});
  Application->ProcessMessages();
}

// A drag of text as a user makes it on a control: the first characters selected from the keyboard,
// pressed on, moved past the drag threshold to the right end and released there.
inline void DragTextOnControl(TControl* AControl) {
  PressInTurn({{VK_HOME, 0}, {VK_RIGHT, 1}, {VK_RIGHT, 1}});
  LetDoubleClickTimePass();
  const int y = AControl->Height() / 2;
  SimulateMouseDown(TSimButton::Left, AControl->ClientToScreen(POINT{6, y}));
  Application->ProcessMessages();
  for (const int x : {20, AControl->Width() / 2, AControl->Width() - 4}) {
    SimulateMouseMove(AControl->ClientToScreen(POINT{x, y}));
    Application->ProcessMessages();
  }
  SimulateMouseUp(TSimButton::Left, AControl->ClientToScreen(POINT{AControl->Width() - 4, y}));
}

// The context menu of the control: a right click on its face, Down AIndex times, Enter.
inline void ChooseContextMenuItem(TControl* AControl, int AIndex) {
  LetDoubleClickTimePass();
  SimulateClick(TSimButton::Right, AControl->ClientToScreen(POINT{AControl->Width() / 3, AControl->Height() / 2}));
  for (int i = 0; i < AIndex; ++i) SimulateKeyPress(VK_DOWN);
  SimulateKeyPress(VK_RETURN);
}

// A drop-down's accept: opened with F4, then in its window what a user does to enter a value
// (AAct), then Enter while it is still open (its accept), and Esc for a window that stays open.
inline void AcceptInPopup(const TOpenPopup& APopup, const std::function<void(TWinControl*)>& AAct) {
  SimulateKeyPress(VK_F4);
  Application->ProcessMessages();
  if (TWinControl* popup = APopup()) {
    AAct(popup);
    Application->ProcessMessages();
  }
  if (APopup()) PressInTurn({{VK_RETURN, 0}});
  if (APopup()) PressInTurn({{VK_ESCAPE, 0}});
}

// Every accept of the control's drop-down a user makes: after typing and a paste into it (a text
// pop-up's memo, a calculator's keys, a list's search), a click at each point of a grid over its
// window (a list's item, a calendar's day or its Today and Clear buttons, a calculator's "=", an OK
// button), then Enter; the keys of a calculation ending in "="; a drag of its text; each command
// of its context menu (a blob's or a picture's Cut, Paste, Delete, Load).
// The paths are taken only on a control whose drop-down opens.
inline void TakePopupAcceptPaths(const TOpenPopup& APopup,
                                 const std::function<void(const char*, const TUserPath&)>& ACheck) {
  bool opens = false;
  ACheck("pop-up: F4, Esc", [&] {
    SimulateKeyPress(VK_F4);
    Application->ProcessMessages();
    opens = APopup() != nullptr;
    if (opens) SimulateKeyPress(VK_ESCAPE);
  });
  if (!opens) return;
  for (const double fx : kPopupClickFractions)
    for (const double fy : kPopupClickFractions) {
      const std::string name = "pop-up: typing, Ctrl+V, a click in it at (" + std::to_string(fx) + ", " +
                               std::to_string(fy) + "), Enter";
      ACheck(name.c_str(), [&, fx, fy] {
        AcceptInPopup(APopup, [&](TWinControl*) {
          SimulateText(u"7");
          PressInTurn({{'V', 2}});
          if (TWinControl* popup = APopup()) ClickInWindow(popup, fx, fy);
        });
      });
    }
  ACheck("pop-up: 1+2=, Enter", [&] { AcceptInPopup(APopup, [](TWinControl*) { SimulateText(u"1+2="); }); });
  ACheck("pop-up: a drag of its text, Enter", [&] {
    AcceptInPopup(APopup, [&](TWinControl* APopupWindow) { DragTextOnControl(APopupWindow); });
  });
  for (int item = 0; item < kContextMenuItemsTried; ++item) {
    const std::string name = "pop-up: its context menu's item " + std::to_string(item + 1) + ", Enter";
    ACheck(name.c_str(), [&, item] {
      AcceptInPopup(APopup, [item](TWinControl* APopupWindow) { ChooseContextMenuItem(APopupWindow, item); });
    });
  }
}

// Takes every path on the control ATarget answers (asked afresh for each path: a path may close an
// in-place editor, whose host then takes the input), each through ACheck (which takes it, pumps
// and checks the value): the keys, typing, a drop-down's choice accepted (by its keys and in its
// window, APopup), the editor's own commands (ACommands: cut, paste, undo as its menu or keys call
// them) and each command of its context menu, a drag of its text, the wheel over it, a click on its
// face (a check box's toggle) and on the right edge at the top and the bottom (a spin button's
// halves, a drop-down's button, whose window is then closed unaccepted with Esc).
inline void TakeValueChangingPaths(const std::function<TControl*()>& ATarget, const TOpenPopup& APopup,
                                   const std::vector<TNamedUserPath>& ACommands,
                                   const std::function<void(const char*, const TUserPath&)>& ACheck) {
  for (const TEditingKey& key : kValueChangingKeys)
    ACheck(key.name, [&] { SimulateKeyPress(key.vk, key.modifiers); });
  ACheck("typing", [] { SimulateText(u"9a-"); });
  // A drop-down opened by its keys, a choice moved to and accepted (lists, calendars, calculators).
  ACheck("F4, Down, Enter", [] { PressInTurn({{VK_F4, 0}, {VK_DOWN, 0}, {VK_RETURN, 0}}); });
  ACheck("Alt+Down, Up, Enter", [] { PressInTurn({{VK_DOWN, 4}, {VK_UP, 0}, {VK_RETURN, 0}}); });
  for (const auto& [name, command] : ACommands) ACheck(name, command);
  auto middleOf = [](TControl* AEdit) { return AEdit->ClientToScreen(POINT{AEdit->Width() / 2, AEdit->Height() / 2}); };
  ACheck("wheel up", [&] { SimulateWheel(120, middleOf(ATarget())); });
  ACheck("wheel down", [&] { SimulateWheel(-120, middleOf(ATarget())); });
  ACheck("click on the face", [&] {
    TControl* edit = ATarget();
    ClickAsAUser(edit, 10, edit->Height() / 2);
  });
  for (const bool top : {true, false})
    ACheck("click on a button", [&] {
      TControl* edit = ATarget();
      ClickAsAUser(edit, edit->Width() - 6, top ? 4 : edit->Height() - 4);
      SimulateKeyPress(VK_ESCAPE);
    });
  TakePopupAcceptPaths(APopup, ACheck);
  for (int item = 0; item < kContextMenuItemsTried; ++item) {
    const std::string name = "the context menu's item " + std::to_string(item + 1);
    ACheck(name.c_str(), [&, item] { ChooseContextMenuItem(ATarget(), item); });
  }
  ACheck("a drag of its text", [&] { DragTextOnControl(ATarget()); });
}
