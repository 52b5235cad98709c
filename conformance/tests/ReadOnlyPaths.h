// The paths a user takes to change an editor's value, which the read-only checks of both editor
// families take in turn on one read-only editor.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "conformance/tests/EditingKeys.h"
#include "platform/forms/Controls.h"
#include "platform/win/Input.h"

// The keys that edit, paste, undo, step a value (arrows and pages) and toggle a check (Space).
inline constexpr TEditingKey kValueChangingKeys[] = {
    {"Ctrl+X", 'X', 2},           {"Ctrl+V", 'V', 2},          {"Shift+Del", VK_DELETE, 1},
    {"Shift+Ins", VK_INSERT, 1},  {"Ctrl+Z", 'Z', 2},          {"Backspace", VK_BACK, 0},
    {"Delete", VK_DELETE, 0},     {"Up", VK_UP, 0},            {"Down", VK_DOWN, 0},
    {"Page Up", VK_PRIOR, 0},     {"Page Down", VK_NEXT, 0},   {"Space", VK_SPACE, 0},
    {"Ctrl+Delete", VK_DELETE, 2}, {"Ctrl+Backspace", VK_BACK, 2},
};

using TUserPath = std::function<void()>;
using TNamedUserPath = std::pair<const char*, TUserPath>;

// Takes every path on AEdit, each through ACheck (which takes it, pumps and checks the value):
// the keys, typing, the editor's own commands (ACommands: cut, paste, undo as its menu or keys
// call them), the wheel over it, a click on its face (a check box's toggle) and on the right edge
// at the top and the bottom (a spin button's halves, a drop-down's button, whose window is then
// closed unaccepted with Esc). AClick clicks a client point as a user does, no double click.
inline void TakeValueChangingPaths(TControl* AEdit, const std::vector<TNamedUserPath>& ACommands,
                                   const std::function<void(int, int)>& AClick,
                                   const std::function<void(const char*, const TUserPath&)>& ACheck) {
  for (const TEditingKey& key : kValueChangingKeys)
    ACheck(key.name, [&] { SimulateKeyPress(key.vk, key.modifiers); });
  ACheck("typing", [] { SimulateText(u"9a-"); });
  for (const auto& [name, command] : ACommands) ACheck(name, command);
  const int middle = AEdit->Height() / 2;
  ACheck("wheel up", [&] { SimulateWheel(120, AEdit->ClientToScreen(POINT{AEdit->Width() / 2, middle})); });
  ACheck("wheel down", [&] { SimulateWheel(-120, AEdit->ClientToScreen(POINT{AEdit->Width() / 2, middle})); });
  ACheck("click on the face", [&] { AClick(10, middle); });
  for (const int y : {4, AEdit->Height() - 4})
    ACheck("click on a button", [&] {
      AClick(AEdit->Width() - 6, y);
      SimulateKeyPress(VK_ESCAPE);
    });
}
