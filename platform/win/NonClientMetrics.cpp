/*
 * Keeps one process-wide set of non-client metrics and an optional icon title font, and answers
 * the font actions that SystemParametersInfo passes on. The metrics start as built-in Tahoma
 * defaults on the first call and are replaced whole by the set action. TIconTitleFontOverride puts
 * another icon font in place for its lifetime.
 */
#include "platform/win/NonClientMetrics.h"

#include <algorithm>
#include <optional>

#include "platform/win/IconTitleFontOverride.h"
#include "platform/win/Messages.h"
#include "platform/win/WinInternal.h"

namespace {

LOGFONT UiFont(bool bold) {
  LOGFONT lf;
  // A negative height asks for a character height of 11 pixels, without internal leading.
  lf.lfHeight = -11;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = 1;  // DEFAULT_CHARSET
  const char16_t name[] = u"Tahoma";
  // The array's end lies past its terminator, so the zero is copied too.
  std::copy(std::begin(name), std::end(name), lf.lfFaceName);
  return lf;
}

NONCLIENTMETRICS Classic() {
  NONCLIENTMETRICS m;
  m.iBorderWidth = 1;
  m.iScrollWidth = m.iScrollHeight = 16;
  m.iCaptionWidth = m.iCaptionHeight = 18;
  m.lfCaptionFont = UiFont(true);
  m.iSmCaptionWidth = 12;
  m.iSmCaptionHeight = 15;
  m.lfSmCaptionFont = UiFont(true);
  m.iMenuWidth = m.iMenuHeight = 18;
  m.lfMenuFont = m.lfStatusFont = m.lfMessageFont = UiFont(false);
  return m;
}

std::optional<NONCLIENTMETRICS> g_metrics;
std::optional<LOGFONT> g_iconTitleFont;

}  // namespace

BOOL SystemParametersInfoFonts(UINT action, UINT, void* pvParam, UINT winIni) {
  if (!g_metrics) g_metrics = Classic();
  switch (action) {
    case SPI_GETNONCLIENTMETRICS:
      if (!pvParam) return FALSE;
      *static_cast<NONCLIENTMETRICS*>(pvParam) = *g_metrics;
      return TRUE;
    case SPI_SETNONCLIENTMETRICS:
      if (!pvParam) return FALSE;
      // Stored before the broadcast, so receivers that ask again read the new metrics.
      g_metrics = *static_cast<const NONCLIENTMETRICS*>(pvParam);
      if (winIni & SPIF_SENDCHANGE) {
        static const WCHAR kEmpty[] = u"";
        SendMessage(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS,
                    reinterpret_cast<LPARAM>(kEmpty));
      }
      return TRUE;
    case SPI_GETICONTITLELOGFONT:
      if (!pvParam) return FALSE;
      *static_cast<LOGFONT*>(pvParam) = g_iconTitleFont.value_or(UiFont(false));
      return TRUE;
    default:
      return FALSE;
  }
}

// Remembers the font in force, which may be none. Nested overrides must end in reverse order to
// restore correctly.
TIconTitleFontOverride::TIconTitleFontOverride(const LOGFONT& Font) : previous_(g_iconTitleFont) {
  g_iconTitleFont = Font;
}

TIconTitleFontOverride::~TIconTitleFontOverride() { g_iconTitleFont = previous_; }
