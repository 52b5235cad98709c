// Captions of toolbars docked left or right that draw rotated: the text runs down the bar.
#pragma once

#include "platform/rtl/String.h"
#include "platform/rtl/WinDef.h"

// A copy of Font turned a quarter clockwise (escapement and orientation -900), for a canvas whose
// captions run down; the caller owns it.
HFONT CreateTurnedFont(HFONT Font);

// Draws Text with the DC's selected turned font and text colour, transparently: placed along the
// height of R by Alignment (DT_LEFT at the top, DT_CENTER, DT_RIGHT at the bottom) and centred
// across its width. Text may draw past R. The accelerator's "&" goes ("&&" leaves one) and its
// character is underlined by a line, since the turned run has no underline of its own.
void DrawVerticalText(HDC DC, const String& Text, const RECT& R, UINT Alignment);
