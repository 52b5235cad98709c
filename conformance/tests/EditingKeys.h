// The editing keys and the situations the key tables of both editor families press them in.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/forms/native/NativeCommon.h"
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

// Clipboard texts that fit no editor: longer than any field, digits beyond every range, and text of
// other kinds (letters with signs, two lines, signs only). Pasted, each leaves the editor's text as
// it was or changes it only as the editor's rules allow.
inline constexpr const char16_t* kUnfittingClipboardTexts[] = {
    u"a line of words that no field of any editor holds whole, and then some words more",
    u"98765432109876543210987654321",
    u"two\r\nlines",
    u"-.,:;/+",
};
inline constexpr TEditingKey kPasteKeys[] = {{"Ctrl+V", 'V', 2}, {"Shift+Ins", VK_INSERT, 1}};
// The keys that copy: the clipboard then holds exactly the selected text.
inline constexpr TEditingKey kCopyKeys[] = {{"Ctrl+C", 'C', 2}, {"Ctrl+Ins", VK_INSERT, 2}};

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

// Every paste key with every clipboard text that fits no editor, in every situation of one editor:
// APrepare makes the editor afresh (false when the situation does not apply to it), APaste puts the
// text on the clipboard and presses the key, checking the rules. Returns the cases run.
inline int PasteUnfittingTexts(const std::string& AEditor, const std::function<bool(TKeySituation)>& APrepare,
                               const std::function<void(const char16_t*, const TEditingKey&, TKeySituation)>& APaste) {
  int cases = 0;
  for (int s = 0; s < ksSituationCount; ++s) {
    const auto situation = static_cast<TKeySituation>(s);
    for (const char16_t* text : kUnfittingClipboardTexts)
      for (const TEditingKey& key : kPasteKeys) {
        SCOPED_TRACE(AEditor + ", " + kKeySituationNames[s] + ", " + key.name + " of \"" + StringToUtf8(text) + "\"");
        if (!APrepare(situation)) break;
        APaste(text, key, situation);
        ++cases;
      }
  }
  return cases;
}

// What the clipboard holds after APress, which a copy key should have filled.
inline String CopiedByKey(HWND AOwner, const std::function<void()>& APress) {
  String copied = u"nothing copied";
  EXPECT_TRUE(PutClipboardText(AOwner, copied));
  APress();
  EXPECT_TRUE(GetClipboardText(AOwner, &copied));
  return copied;
}

// Every copy key with a selection, read-only and with a mask: the clipboard then holds exactly what
// ASelected answered before the key (an empty answer: no selection, not a case). ACopy presses the
// key and answers the clipboard's text.
inline int CopySelections(const std::string& AEditor, const std::function<bool(TKeySituation)>& APrepare,
                          const std::function<String()>& ASelected,
                          const std::function<String(const TEditingKey&, TKeySituation)>& ACopy) {
  int cases = 0;
  for (const TKeySituation situation : {ksSelection, ksReadOnly, ksMask})
    for (const TEditingKey& key : kCopyKeys) {
      SCOPED_TRACE(AEditor + ", " + kKeySituationNames[situation] + ", " + key.name);
      if (!APrepare(situation)) break;
      const String selected = ASelected();
      if (selected.empty()) break;
      EXPECT_EQ(StringToUtf8(ACopy(key, situation)), StringToUtf8(selected));
      ++cases;
    }
  return cases;
}
