// The paths a user takes to change an editor's value, which the read-only checks of both editor
// families take in turn on one read-only editor.
#pragma once

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "conformance/tests/EditingKeys.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/win/Input.h"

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
// value; or while its drop-down is open (editors with one).
enum TReadOnlyMoment { roBeforeShow, roAfterShow, roWhileDroppedDown };
inline constexpr const char* kReadOnlyMomentNames[] = {"read-only before shown", "read-only after shown",
                                                       "read-only while dropped down"};

// The items of a list editor, so that a move in its list picks a value.
inline constexpr const char16_t* kReadOnlyListItems[] = {u"11111", u"12345", u"67890"};

using TUserPath = std::function<void()>;
using TNamedUserPath = std::pair<const char*, TUserPath>;

// Takes every path on the control ATarget answers (asked afresh for each path: a path may close an
// in-place editor, whose host then takes the input), each through ACheck (which takes it, pumps
// and checks the value): the keys, typing, a drop-down's choice accepted, the editor's own commands
// (ACommands: cut, paste, undo as its menu or keys call them), the wheel over it, a click on its
// face (a check box's toggle) and on the right edge at the top and the bottom (a spin button's
// halves, a drop-down's button, whose window is then closed unaccepted with Esc). AClick clicks a
// client point of the control as a user does, no double click.
inline void TakeValueChangingPaths(const std::function<TControl*()>& ATarget, const std::vector<TNamedUserPath>& ACommands,
                                   const std::function<void(TControl*, int, int)>& AClick,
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
    AClick(edit, 10, edit->Height() / 2);
  });
  for (const bool top : {true, false})
    ACheck("click on a button", [&] {
      TControl* edit = ATarget();
      AClick(edit, edit->Width() - 6, top ? 4 : edit->Height() - 4);
      SimulateKeyPress(VK_ESCAPE);
    });
}
