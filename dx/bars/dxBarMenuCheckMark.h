// The check mark a menu entry of a down button without a glyph shows in its glyph cell.
#pragma once

#include "platform/rtl/WinDef.h"

// Draws the tick centred in Cell, Unit pixels a stroke (2 for large fonts): raised by a silver shade
// and a lit edge in the standard look, plain in the flat one; disabled it is drawn in the shadow
// colour, embossed in the standard look.
void DrawMenuCheckMark(HDC DC, const RECT& Cell, int Unit, bool Enabled, bool Flat);
