/*
 * Scrolls a list so that its focused row stands in a useful place.
 */
#include "app/RowInView.h"

#include <algorithm>

#include "dx/treelist/dxTL.h"

void KeepFocusedRowClearOfTheBottom(TCustomdxTreeList* List) {
  const int focused = List->GetFocusedAbsoluteIndex();
  const int rows = List->FullVisibleRowCount();
  const int top = List->GetTopIndex();
  if (focused < 0 || rows < 2 || (focused >= top && focused < top + rows - 1)) return;
  // With 8 rows from top 10, a focus on 17 is on the last line, so the top becomes 17 - 4 = 13;
  // max stops rows near the start from giving a negative top.
  List->SetTopIndex(std::max(0, focused - rows / 2));
}

void ShowFocusedRowAtTheTop(TCustomdxTreeList* List) {
  const int focused = List->GetFocusedAbsoluteIndex();
  if (focused >= 0) List->SetTopIndex(focused);
}
