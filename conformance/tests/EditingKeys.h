// The editing keys and the situations the key tables of both editor families press them in.
#pragma once

#include <gtest/gtest.h>

#include "platform/rtl/String.h"
#include "platform/win/Input.h"

struct TEditingKey {
  const char* name;
  UINT vk;
  UINT modifiers;  // 1 Shift, 2 Ctrl
};
inline constexpr TEditingKey kEditingKeys[] = {
    {"Ctrl+C", 'C', 2},         {"Ctrl+X", 'X', 2},          {"Ctrl+V", 'V', 2},
    {"Ctrl+Z", 'Z', 2},         {"Shift+Del", VK_DELETE, 1}, {"Shift+Ins", VK_INSERT, 1},
    {"Ctrl+Ins", VK_INSERT, 2}, {"Backspace", VK_BACK, 0},   {"Delete", VK_DELETE, 0},
};

// "Refused": the editor's owner (its editing event, or the host of an in-place editor) says no.
enum TKeySituation { ksSelection, ksNoSelection, ksReadOnly, ksRefused, ksMask, ksMaxLength, ksSituationCount };
inline constexpr const char* kKeySituationNames[] = {"a selection",     "no selection", "read-only",
                                                     "editing refused", "a mask",       "a maximum length"};

// The mask situation: the text, the mask and what the clipboard holds; the selection is the '3'.
inline constexpr const char16_t* kKeysMaskedText = u"(123)456";
inline constexpr const char16_t* kKeysEditMask = u"!(999)999;1;_";
inline constexpr int kKeysMaxLength = 5;
// What the clipboard holds: digits for the mask, more than the maximum length otherwise.
inline const char16_t* KeysClipboardText(TKeySituation ASituation) {
  return ASituation == ksMask ? u"789" : u"abcdefghij";
}

// The rules every editor keeps under one key: a refused or read-only editor keeps its text and
// reports nothing, a mask keeps its literals and length, the maximum length holds, and a changed text
// is reported once and left marked for validation (AModified).
inline void ExpectEditingKeyRules(TKeySituation ASituation, const String& ABefore, const String& AAfter,
                                  int AChanges, bool AModified) {
  const std::string after = StringToUtf8(AAfter);
  switch (ASituation) {
    case ksReadOnly:
    case ksRefused:
      EXPECT_EQ(after, StringToUtf8(ABefore)) << "the text is kept";
      EXPECT_EQ(AChanges, 0) << "no change reported";
      return;
    case ksMask:
      ASSERT_EQ(AAfter.size(), std::u16string_view(kKeysMaskedText).size()) << after;
      EXPECT_EQ(AAfter[0], u'(') << after;
      EXPECT_EQ(AAfter[4], u')') << after;
      break;
    case ksMaxLength:
      EXPECT_LE(static_cast<int>(AAfter.size()), kKeysMaxLength) << after;
      break;
    default:
      break;
  }
  if (AAfter != ABefore) {
    EXPECT_EQ(AChanges, 1) << "one change for one key: " << StringToUtf8(ABefore) << " -> " << after;
    EXPECT_TRUE(AModified) << "the change is left for validation";
  } else {
    EXPECT_EQ(AChanges, 0) << "no change reported for a text kept";
  }
}
