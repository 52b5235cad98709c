// The main window's action pictures, drawn by the program itself: navigation, refresh, add,
// delete, card, print, duplicates, set and remove filter (in that order of image indexes).
#pragma once

class TCustomImageList;

void FillMainWindowGlyphs(TCustomImageList* Images);

// The pictures of the tree's kinds of node, at the image index of their M_VIDDEPID: none (0), state
// body (1), municipal body (2), territory (3), other (4).
void FillNodeKindGlyphs(TCustomImageList* Images);
