/*
 * Answers colour lookups by index, either from a replaceable callback or from a built-in table.
 * GdiSysColor asks the callback when one is installed and falls back to ClassicSysColor otherwise.
 * The callback pointer is the only state, shared by the whole process.
 */
#include "platform/gdi/SysColors.h"

namespace {

SysColorSource source = nullptr;

}  // namespace

COLORREF ClassicSysColor(int index) {
  // Entries are found by position, so their order must follow the COLOR_ values; the unused slot
  // 25 keeps the later ones in place.
  static constexpr COLORREF kClassic[COLOR_MAX_INDEX + 1] = {
      RGB(212, 208, 200),  // COLOR_SCROLLBAR
      RGB(58, 110, 165),   // COLOR_BACKGROUND
      RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
      RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
      RGB(212, 208, 200),  // COLOR_MENU
      RGB(255, 255, 255),  // COLOR_WINDOW
      RGB(0, 0, 0),        // COLOR_WINDOWFRAME
      RGB(0, 0, 0),        // COLOR_MENUTEXT
      RGB(0, 0, 0),        // COLOR_WINDOWTEXT
      RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
      RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
      RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
      RGB(128, 128, 128),  // COLOR_APPWORKSPACE
      RGB(10, 36, 106),    // COLOR_HIGHLIGHT
      RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
      RGB(212, 208, 200),  // COLOR_BTNFACE
      RGB(128, 128, 128),  // COLOR_BTNSHADOW
      RGB(128, 128, 128),  // COLOR_GRAYTEXT
      RGB(0, 0, 0),        // COLOR_BTNTEXT
      RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
      RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
      RGB(64, 64, 64),     // COLOR_3DDKSHADOW
      RGB(212, 208, 200),  // COLOR_3DLIGHT
      RGB(0, 0, 0),        // COLOR_INFOTEXT
      RGB(255, 255, 225),  // COLOR_INFOBK
      RGB(181, 181, 181),  // 25: unused
      RGB(0, 0, 128),      // COLOR_HOTLIGHT
      RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
      RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
      RGB(10, 36, 106),    // COLOR_MENUHILIGHT
      RGB(212, 208, 200),  // COLOR_MENUBAR
  };
  // Both ends are checked because the index is signed and may be negative.
  return index >= 0 && index <= COLOR_MAX_INDEX ? kClassic[index] : RGB(0, 0, 0);
}

void SetSysColorSource(SysColorSource s) { source = s; }

// The source is read at each call, so a newly installed one applies from the next lookup. It
// receives the index unchecked.
COLORREF GdiSysColor(int index) { return source ? source(index) : ClassicSysColor(index); }
