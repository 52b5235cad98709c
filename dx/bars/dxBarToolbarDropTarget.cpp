// Where a dragged link lands on a toolbar beyond what the base window finds under the point: the
// room a line leaves beside its last link.
#include <algorithm>
#include <climits>

#include "dx/bars/dxBarCustomizingDrag.h"
#include "dx/bars/dxBarToolbarControl.h"

TdxBarDropTarget TdxBarControl::GetDropTarget(POINT P) const {
  TdxBarDropTarget target = inherited::GetDropTarget(P);
  if (target.Control || !HandleAllocated()) return target;
  RECT client{};
  GetClientRect(const_cast<TdxBarControl*>(this)->Handle(), &client);
  if (!PtInRect(&client, P)) return target;
  const bool vertical = IsVertical();
  const int across = vertical ? P.x : P.y;
  const int along = vertical ? P.y : P.x;
  // A line's links are centred across it: their extents together span the line.
  int lineStart = INT_MAX;
  int lineEnd = INT_MIN;
  for (TdxBarItemLink* link : ItemLinks()->VisibleItems()) {
    TdxBarItemControl* control = link->Control();
    if (!control) continue;
    const RECT& r = link->ItemRect();
    if (IsRectEmpty(&r)) continue;
    lineStart = std::min<int>(lineStart, vertical ? r.left : r.top);
    lineEnd = std::max<int>(lineEnd, vertical ? r.right : r.bottom);
    if (!control->LastInBar()) continue;
    const bool inLine = across >= lineStart && across < lineEnd;
    lineStart = INT_MAX;
    lineEnd = INT_MIN;
    if (!inLine || !control->CanSelect()) continue;
    target.Control = control;
    target.Before = along < (vertical ? r.top : r.left);
    return target;
  }
  return target;
}
