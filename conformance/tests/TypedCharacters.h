// What the class-wide typed-character checks type into every place that takes typed characters
// outside the text editors' own engine (completion, typed search): an emoji (two UTF-16 units),
// a letter with a combining mark and a Cyrillic letter, each typed, then taken back with Backspace
// or Delete; and the rules the text and selection keep after each step.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/String.h"
#include "platform/rtl/TextChars.h"
#include "platform/win/Input.h"

// The items of a place that completes or searches: one begins with an emoji, one with a precomposed
// "ё" (typed as "е" and a combining diaeresis), one with a Cyrillic letter.
inline const char16_t* const kTypedItems[] = {u"\U0001F600 smile", u"\u0451\u043B\u043A\u0430", u"\u0436\u0443\u043A"};

// One step of a script: a text typed (unit by unit, as the keyboard gives it) or a key pressed.
struct TTypedStep {
  String Typed;  // empty: Key is pressed
  UINT Key = 0;
};

struct TTypedScript {
  const char* Name;
  std::vector<TTypedStep> Steps;
};

// From an empty place: each character typed, then taken back.
inline std::vector<TTypedScript> TypedScripts() {
  const String emoji = u"\U0001F600";
  const String marked = u"\u0435\u0308";
  const String cyrillic = u"\u0436";
  return {
      {"an emoji, Backspace", {{emoji}, {String(), VK_BACK}}},
      {"a letter and its combining mark, Backspace", {{marked}, {String(), VK_BACK}}},
      {"a Cyrillic letter, Backspace", {{cyrillic}, {String(), VK_BACK}}},
      {"an emoji after a letter, Backspace twice", {{cyrillic + emoji}, {String(), VK_BACK}, {String(), VK_BACK}}},
      {"an emoji, Home, Delete", {{emoji}, {String(), VK_HOME}, {String(), VK_DELETE}}},
  };
}

// The rules a place keeps after a step, "" when it keeps them: no half of a surrogate pair in the
// text, the selection's ends between characters, and, where the text begins with what was typed
// since it was empty (Typed, empty once a key took something back), nothing of that selected: a
// completion selects only the tail it added.
inline std::string TypedCharactersFault(const String& Typed, const String& Text, int SelStart, int SelEnd) {
  for (size_t i = 0; i < Text.size(); ++i) {
    const bool pairedFirst = IsPairFirstHalf(Text[i]) && i + 1 < Text.size() && IsPairSecondHalf(Text[i + 1]);
    if (pairedFirst) {
      ++i;
    } else if (IsPairFirstHalf(Text[i]) || IsPairSecondHalf(Text[i])) {
      return "half of a surrogate pair left at " + std::to_string(i) + " of '" + StringToUtf8(Text) + "'";
    }
  }
  for (int end : {SelStart, SelEnd})
    if (end > 0 && end < static_cast<int>(Text.size()) && IsPairSecondHalf(Text[static_cast<size_t>(end)]))
      return "the selection cuts a pair at " + std::to_string(end);
  if (Typed.empty()) return std::string();
  const int typedPart = StartsWithTextLength(Typed, Text);
  if (typedPart > 0 && std::min(SelStart, SelEnd) < typedPart)
    return "the selection (" + std::to_string(SelStart) + ", " + std::to_string(SelEnd) + ") takes typed text of '" +
           StringToUtf8(Text) + "'";
  return std::string();
}

// The script's steps given as the keyboard gives them, each followed by Settle (the message loop
// run) and the place's Fault (TypedCharactersFault over its text, selection and value), which a
// step expects empty.
inline void RunTypedScript(const TTypedScript& Script, const std::function<void()>& Settle,
                           const std::function<std::string(const String& Typed)>& Fault) {
  String typed;
  for (const TTypedStep& step : Script.Steps) {
    if (step.Typed.empty()) {
      SimulateKeyPress(step.Key, 0);
      typed.clear();
    } else {
      SimulateText(step.Typed);
      typed += step.Typed;
    }
    Settle();
    EXPECT_EQ(Fault(typed), "") << (step.Typed.empty() ? "a key" : StringToUtf8(step.Typed));
  }
}
