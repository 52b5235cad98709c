// The control's answers for complex rows: focus among the items, hit testing, painting, editing.
#include <algorithm>
#include <climits>

#include "dx/inspector/dxInspctComplex.h"
#include "dx/inspector/dxInspctControl.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

namespace {

// Gives null for a node whose row is of another class, so a caller must know the node is complex
// before it uses the result.
TdxInspectorComplexRow* ComplexRowOf(TdxInspectorNode* Node) {
  return dynamic_cast<TdxInspectorComplexRow*>(TCustomdxInspectorControl::RowOf(Node));
}

}  // namespace

// A category node counts as plain here even if its row is a complex one. The methods below that
// test this then take their single-row path for it.
bool TCustomdxInspectorControl::IsComplexNode(TdxInspectorNode* Node) {
  return Node && !IsCategory(Node) && ComplexRowOf(Node);
}

bool TCustomdxInspectorControl::IsComplexItemRow(TdxInspectorRow* Row) {
  for (TdxInspectorRow* r : rows_)
    if (auto* complex = dynamic_cast<TdxInspectorComplexRow*>(r);
        complex && complex->Items()->IndexOfRow(Row) >= 0)
      return true;
  return false;
}

// The scan goes on after a match, so a row held by several items, in one complex row or in many,
// is cleared from each of them.
void TCustomdxInspectorControl::RemoveFromComplexRows(TdxInspectorRow* Row) {
  for (TdxInspectorRow* r : rows_)
    if (auto* complex = dynamic_cast<TdxInspectorComplexRow*>(r))
      for (int i = 0; i < complex->Items()->Count(); ++i)
        if (complex->Items()->Items(i)->Row() == Row) complex->Items()->Items(i)->ClearRow();
}

// Node must be complex, as its row is used without a check. An Item outside the list gives null.
TdxInspectorRow* TCustomdxInspectorControl::GetFocusedRowOfItem(TdxInspectorNode* Node, int Item) {
  TdxInspectorComplexRowItems* items = ComplexRowOf(Node)->Items();
  return Item >= 0 && Item < items->Count() ? items->Items(Item)->Row() : nullptr;
}

// A plain node answers with its own row, a complex one with the row of the focused item. A
// negative focused index counts as the first item, and an index past the end, as in a complex row
// with no items, gives null.
TdxInspectorRow* TCustomdxInspectorControl::GetFocusedRow(TdxInspectorNode* Node) {
  if (!IsComplexNode(Node)) return RowOf(Node);
  TdxInspectorComplexRowItems* items = ComplexRowOf(Node)->Items();
  const int index = std::max(FocusedComplexItem(), 0);
  return index < items->Count() ? items->Items(index)->Row() : nullptr;
}

void TCustomdxInspectorControl::CheckComplexItemIndex(int& Index) {
  if (!IsComplexNode(FocusedNode())) return;
  const int count = ComplexRowOf(FocusedNode())->Items()->Count();
  // With three items INT_MAX becomes 2 and -1 becomes 0. The inner max keeps the upper bound at 0
  // for an empty row, since clamp needs a range that is not reversed.
  Index = std::clamp(Index, 0, std::max(count - 1, 0));
}

bool TCustomdxInspectorControl::CanFocusNextComplexItem(bool Forward) {
  if (!IsComplexNode(FocusedNode())) return false;
  const int count = ComplexRowOf(FocusedNode())->Items()->Count();
  // The step is clamped and then compared: on the last of three items, forward gives 3, clamped to
  // 2, which equals the focused index, so there is no next item.
  const int next = std::clamp(FocusedComplexItem() + (Forward ? 1 : -1), 0, std::max(count - 1, 0));
  return count > 1 && next != FocusedComplexItem();
}

bool TCustomdxInspectorControl::FocusNextComplexItem(bool Forward) {
  if (!IsComplexNode(FocusedNode())) {
    // Entering a complex row lands on its first item forward, its last backward.
    SetFocusedComplexItem(Forward ? 0 : INT_MAX);
    return false;
  }
  const int count = ComplexRowOf(FocusedNode())->Items()->Count();
  // With fewer than two items there is nowhere to step, and the focused index is left as it was.
  if (count < 2) return false;
  const int next = std::clamp(FocusedComplexItem() + (Forward ? 1 : -1), 0, count - 1);
  if (next != FocusedComplexItem()) {
    SetFocusedComplexItem(next);
    InvalidateNode(FocusedNode(), false);
    return true;
  }
  // Past either end the index is preset for the next complex row to be entered, as in the branch
  // for plain rows. INT_MAX stands for the last item until CheckComplexItemIndex clamps it to a
  // real one.
  SetFocusedComplexItem(Forward ? 0 : INT_MAX);
  return false;
}

void TCustomdxInspectorControl::HitTestComplexItem(TdxInspectorNode* Node, const RECT& CellRect, POINT P,
                                                   int& ItemIndex, RECT& ItemRect) {
  // These results stand for a plain node, a point outside the cell and a point that no view
  // covers.
  ItemIndex = -1;
  ItemRect = RECT{};
  if (!IsComplexNode(Node) || !PtInRect(&CellRect, P)) return;
  // Caption cells are laid out with the caption separator width, as they are painted.
  TdxInspectorComplexRowViewInfo info(ComplexRowOf(Node),
                                      hitInCaption_ ? CaptionSeparatorWidth() : ValueSeparatorWidth());
  info.Calculate(CellRect);
  for (int i = 0; i < info.Count(); ++i) {
    if (!PtInRect(&info.Items(i).Rect, P)) continue;
    if (info.Items(i).Separator) {
      // A hit on a separator keeps ItemIndex at -1 but reports the rectangle of the item before
      // it.
      ItemRect = info.Items(i - 1).Rect;
    } else {
      // Views alternate between items and separators, so items have even indexes: view 4 is item
      // 2.
      ItemIndex = i / 2;
      ItemRect = info.Items(i).Rect;
    }
    return;
  }
}

void TCustomdxInspectorControl::GetEditorBounds(TdxInspectorNode* Node, RECT& Rect) {
  inherited::GetEditorBounds(Node, Rect);
  if (!IsComplexNode(Node) || IsRectEmpty(&Rect)) return;
  TdxInspectorComplexRowViewInfo info(ComplexRowOf(Node), ValueSeparatorWidth());
  info.Calculate(Rect);
  // The same doubling in reverse: focused item 1 is edited in view 2. If there is no such view the
  // rectangle is empty.
  const int view = std::max(FocusedComplexItem(), 0) * 2;
  Rect = view < info.Count() ? info.Items(view).Rect : RECT{};
}

// Node must be complex. Views without a row add nothing, so the result is 0 when no view has one.
int TCustomdxInspectorControl::MeasureComplexTextHeight(TdxInspectorNode* Node, const RECT& ValueRect) {
  TdxInspectorComplexRowViewInfo info(ComplexRowOf(Node), ValueSeparatorWidth());
  info.Calculate(ValueRect);
  int height = 0;
  for (int i = 0; i < info.Count(); ++i)
    if (TdxInspectorRow* row = info.Items(i).Row)
      height = std::max(height, MeasureValueTextHeight(row, Node, info.Items(i).Rect));
  return height;
}

void TCustomdxInspectorControl::DrawComplexSeparator(TCanvas* Canvas, const RECT& Rect, bool InCaption) {
  if (!ComplexRowSeparator().empty()) {
    Canvas->FillRect(Rect);
    const SIZE s = Canvas->TextExtent(ComplexRowSeparator());
    // The gap is already filled with the brush, so the text is drawn without a background of its
    // own.
    SetBkMode(Canvas->Handle(), TRANSPARENT);
    Canvas->TextOut(Rect.left + (Rect.right - Rect.left - s.cx) / 2,
                    Rect.top + (Rect.bottom - Rect.top - s.cy) / 2, ComplexRowSeparator());
    return;
  }
  // In the categorized style a value gap is painted in the control's colour, not the cell's.
  // Captions and the other styles get an etched line.
  if (!InCaption && PaintStyle() == ipsCategorized) {
    const TColor cell = Canvas->Brush()->Color();
    Canvas->Brush()->SetColor(Color());
    Canvas->FillRect(Rect);
    Canvas->Brush()->SetColor(cell);  // the next item keeps the cell's colour
    return;
  }
  Canvas->FillRect(Rect);
  // The line starts at the middle and stops 2 pixels short of the top and bottom: a gap from 10 to
  // 16 gives a left edge at 13, and BF_LEFT draws that edge alone.
  RECT line{(Rect.left + Rect.right) / 2, Rect.top + 2, (Rect.left + Rect.right) / 2 + 2, Rect.bottom - 2};
  DrawEdge(Canvas->Handle(), &line, EDGE_ETCHED, BF_LEFT);
}

void TCustomdxInspectorControl::DrawCaptionText(TCanvas* Canvas, TdxInspectorNode* Node, const RECT& Rect,
                                                const String& Text) {
  TdxInspectorComplexRow* complex = IsComplexNode(Node) ? ComplexRowOf(Node) : nullptr;
  if (!complex) {
    inherited::DrawCaptionText(Canvas, Node, Rect, Text);
    return;
  }
  TdxInspectorComplexRowViewInfo info(complex, CaptionSeparatorWidth());
  info.Calculate(Rect);
  // Without views to paint, the complex row's own caption is drawn across the whole cell in place
  // of Text.
  if (info.IsEmpty()) {
    inherited::DrawCaptionText(Canvas, Node, Rect, complex->Caption());
    return;
  }
  for (int i = 0; i < info.Count(); ++i) {
    const TdxInspectorComplexRowViewInfoItem& item = info.Items(i);
    if (item.Separator)
      DrawComplexSeparator(Canvas, item.Rect, true);
    else
      inherited::DrawCaptionText(Canvas, Node, item.Rect, item.Row ? item.Row->Caption() : String());
  }
}
