// The keys that move about a control holding in-place editors, what each is expected to do from an
// editor opened in the middle of the control with an edit made in it, and how what it did is told
// apart from that, for the key tables of both families' grids and the dx inspector.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/win/Windows.h"

struct TNavigationKey {
  const char* name;
  UINT vk;
  UINT modifiers;  // 1 Shift
};

// What becomes of the edit: kept in the open editor (the caret moved in its edit field), stored in
// the field, dropped; or nothing at all happens; or the editor steps its value as its own.
enum TEditEnd { eeKept, eeStored, eeDropped, eeNothing, eeStepped };
inline constexpr const char* kEditEndNames[] = {"kept open", "stored", "dropped", "nothing", "stepped"};

// Where the focus goes from the middle item of the middle record, and what becomes of the edit.
struct TMove {
  int rows;
  int columns;
  TEditEnd edit;
};

// What a key did, seen from outside.
struct TKeyResult {
  bool field = false;  // the editor shows an edit field
  int rows = 0;
  int columns = 0;
  bool open = false;        // the same editor is still open
  bool valueKept = false;   // the open editor holds the edit it held before the key
  bool caretKept = false;   // the caret and selection of its edit field are where they were
  bool edited = false;      // the editor took an edit before the key
  std::optional<bool> stored;  // whether the edit reached the field, when the editor closed
};

// What differs from the expected move; empty when nothing does.
inline std::string KeyFault(const TMove& AExpected, const TKeyResult& AResult) {
  std::string fault;
  if (AResult.rows != AExpected.rows || AResult.columns != AExpected.columns)
    fault += "the focus moved " + std::to_string(AResult.rows) + " rows and " + std::to_string(AResult.columns) +
             " columns, not " + std::to_string(AExpected.rows) + " and " + std::to_string(AExpected.columns) + "; ";
  switch (AExpected.edit) {
    case eeKept:
    case eeNothing:
    case eeStepped:
      if (!AResult.open)
        fault += "the editor closed; ";
      else if (AExpected.edit == eeStepped)
        fault += AResult.valueKept ? "the value did not step; " : "";
      else if (!AResult.valueKept)
        fault += "the edit in the open editor changed; ";
      else if (AExpected.edit == eeNothing && !AResult.caretKept)
        fault += "the caret moved; ";
      else if (AExpected.edit == eeKept && AResult.caretKept && AResult.rows == 0 && AResult.columns == 0)
        fault += AResult.field ? "the caret stayed where it was; " : "nothing moved, the key is dead; ";
      break;
    case eeStored:
    case eeDropped:
      // An editor that took no edit has none to store or drop.
      if (AResult.edited && AResult.stored && *AResult.stored != (AExpected.edit == eeStored))
        fault += std::string("the edit was ") + (*AResult.stored ? "stored" : "not stored") + ", not " +
                 kEditEndNames[AExpected.edit] + "; ";
      break;
  }
  return fault;
}

// Each known row of a table must still be met by some case, so that the list cannot outlive the
// rules it quotes (a row's key is named in the failure).
template <class TRows>
void ExpectEveryKnownRowMet(const TRows& ARows, const std::set<const void*>& AMet) {
  for (const auto& row : ARows)
    if (!AMet.count(&row)) ADD_FAILURE() << row.key << ": no case meets the known row any more, take it off the list";
}
