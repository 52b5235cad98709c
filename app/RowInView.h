// Where a row the program moved the focus to stands in its list's view: clear of the bottom edge,
// where a row is cut off or leaves nothing of the rows after it in sight.
#pragma once

class TCustomdxTreeList;

// A focused row outside the view or on its last line is brought up to the middle of the view.
void KeepFocusedRowClearOfTheBottom(TCustomdxTreeList* List);
// The focused row at the top of the view, the rows after it below (a search in a sorted list).
void ShowFocusedRowAtTheTop(TCustomdxTreeList* List);
