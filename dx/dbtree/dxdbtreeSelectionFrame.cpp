/*
 * Outlines the selected node's text in the font colour while the tree lacks the focus; WndProc
 * calls it after the inherited handling of WM_PAINT and TVM_SELECTITEM, so the frame lands on top.
 */
#include "dx/dbtree/dxdbtree.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Objects.h"
#include "platform/win/Paint.h"

void TdxDBTreeView::FrameUnfocusedSelection() {
  if (!HandleAllocated() || locked_ || Focused() || IsEditing()) return;
  TTreeNode* node = Selected();
  if (!node || !node->IsVisible()) return;
  const RECT text = node->DisplayRect(true);
  if (text.right <= text.left || text.bottom <= text.top) return;
  HDC dc = GetDC(Handle());
  HBRUSH brush = CreateSolidBrush(ColorToColorRef(Font()->Color()));
  FrameRect(dc, &text, brush);
  DeleteObject(brush);
  ReleaseDC(Handle(), dc);
}
