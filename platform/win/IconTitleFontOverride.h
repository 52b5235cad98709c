// Test support: the icon-title font a person would choose in the display settings. Kept out of
// NonClientMetrics.h, which the whole tree includes.
#pragma once

#include <optional>

#include "platform/gdi/Font.h"

// While it lives, SPI_GETICONTITLELOGFONT answers Font; the answer before it comes back after.
class TIconTitleFontOverride {
 public:
  explicit TIconTitleFontOverride(const LOGFONT& Font);
  ~TIconTitleFontOverride();
  TIconTitleFontOverride(const TIconTitleFontOverride&) = delete;
  TIconTitleFontOverride& operator=(const TIconTitleFontOverride&) = delete;

 private:
  std::optional<LOGFONT> previous_;
};
