// Windows designed for a larger screen than the user's: by how much one overflows the screen's work
// area, so that it can give that room up where its controls still reach everything (a list that
// scrolls, two halves side by side).
#pragma once

#include "platform/rtl/WinDef.h"

class TCustomForm;

// How much wider (cx) and taller (cy) than the work area Form is; 0 where it fits.
SIZE WorkAreaOverflow(const TCustomForm* Form);
