/*
 * Supplies what the mask modes share; the refresh of the inner edit formats text the user has
 * modified through the mask, while an untouched edit shows its value as the properties prepare it.
 */
#include "cx/editors/cxMaskEditMode.h"

#include <algorithm>

#include "platform/rtl/StrUtils.h"
#include "platform/win/Shell.h"

bool cxIsBlankMask(const String& AMask) {
  return std::all_of(AMask.begin(), AMask.end(), [](Char c) {
    return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
  });
}

void TcxMaskEditCustomMode::Beep() {
  // A mode may be made without settings; it then makes no sound.
  if (Properties != nullptr && Properties->BeepOnError()) MessageBeep(MB_OK);
}

String TcxMaskEditCustomMode::InEditCase(const String& AText) const {
  switch (CharCase) {
    case ecUpperCase:
      return AnsiUpperCase(AText);
    case ecLowerCase:
      return AnsiLowerCase(AText);
    default:
      return AText;
  }
}

void TcxMaskEditCustomMode::SynchronizeEditValue() {
  if (!EditAvailable()) return;
  String text = Edit->ModifiedAfterEnter() ? Format(Edit->CurrentDisplayText()) : Edit->PreparedDisplayText();
  Edit->SetInnerEditDisplayText(text);
}
