// Test support of the hosts' checks: the keys a user presses with a cell editor's drop-down list
// open, whether the list stays open after each, and the codes such a list offers.
#pragma once

#include "platform/classes/StringList.h"
#include "platform/rtl/WinDef.h"
#include "platform/win/Input.h"

struct TOpenListKey {
  const char* Name;
  UINT Vk, Modifiers;
  bool ListStaysOpen;
};

inline constexpr TOpenListKey kOpenListKeys[] = {
    {"Up", VK_UP, 0, true},         {"Down", VK_DOWN, 0, true},       {"Page Up", VK_PRIOR, 0, true},
    {"Page Down", VK_NEXT, 0, true}, {"Tab", VK_TAB, 0, true},         {"Shift+Tab", VK_TAB, 1, true},
    {"Esc", VK_ESCAPE, 0, false},    {"Enter", VK_RETURN, 0, false},   {"F4", VK_F4, 0, false},
};

// The list's codes: "a", "b" and "zz".
inline void AddListCodes(TStrings* Values) {
  for (const char16_t* v : {u"a", u"b", u"zz"}) Values->Add(v);
}
