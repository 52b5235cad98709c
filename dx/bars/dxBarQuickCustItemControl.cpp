/*
 * Presents a toolbar link as a checkable menu entry. What the entry shows is read from that link
 * at each call, with the entry's own values as the fallback once the link is gone. Paint draws the
 * check cell and leaves the rest to the inherited button, and a click repaints the entry after its
 * action has run.
 */
#include "dx/bars/dxBarQuickCustItemControl.h"

#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarQuickCustomizing.h"
#include "platform/classes/WeakComponent.h"
#include "platform/gdi/Draw.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarQuickCustItemControl)

TdxBarItemLink* TdxBarQuickCustItemControl::CustomizedLink() const {
  // Asked anew each time and not kept, because the link can be freed while the entry is shown. An
  // item of another class gives null too.
  auto* item = dynamic_cast<TdxBarQuickCustItem*>(Item());
  return item ? item->CustomizedLink() : nullptr;
}

String TdxBarQuickCustItemControl::GetCaption() const {
  TdxBarItemLink* link = CustomizedLink();
  return link ? link->Caption() : inherited::GetCaption();
}

TBitmap* TdxBarQuickCustItemControl::GetGlyph() const {
  TdxBarItemLink* link = CustomizedLink();
  return link ? link->Glyph() : inherited::GetGlyph();
}

int TdxBarQuickCustItemControl::GetImageIndex() const {
  TdxBarItemLink* link = CustomizedLink();
  // The image index comes from the link's item, so a link without an item also falls back.
  return link && link->Item() ? link->Item()->ImageIndex() : inherited::GetImageIndex();
}

String TdxBarQuickCustItemControl::GetHint() const {
  TdxBarItemLink* link = CustomizedLink();
  return link && link->Item() ? link->Item()->Hint() : inherited::GetHint();
}

TShortCut TdxBarQuickCustItemControl::GetShortCut() const {
  TdxBarItemLink* link = CustomizedLink();
  return link && link->Item() ? link->Item()->ShortCut() : inherited::GetShortCut();
}

// Room for the check cell before the button.
int TdxBarQuickCustItemControl::GetWidth() { return inherited::GetWidth() + GetThickness(); }

void TdxBarQuickCustItemControl::Paint(const RECT& R, int Kind) {
  if (IsRectEmpty(&R)) return;
  TCustomdxBarControl* parent = Parent();
  const int side = R.bottom - R.top;
  RECT cell{R.left, R.top, R.left + side, R.bottom};
  TdxBarItemLink* link = CustomizedLink();
  // The check follows the link's visibility directly, not the entry's down state; a lost link
  // shows as unchecked.
  DrawGlyphCell(cell, false, link && link->Visible(), false, true, Kind);
  RECT rest{cell.right, R.top, R.right, R.bottom};
  const bool selected = DrawSelected();
  if (IsFlat()) {
    HDC dc = parent->Canvas()->Handle();
    if (!selected) FrameRect(dc, &cell, BarManager()->FlatBackgroundBrush());
    if (selected) {
      // Carries the highlight from the cell to the button: in a row 22 high starting at 0, the
      // strip covers 22 to 24 and the button starts at 24.
      RECT strip{rest.left, rest.top, rest.left + 2, rest.bottom};
      FillRect(dc, &strip, parent->GetSelectedBrush());
      rest.left = strip.right;
    }
  }
  inherited::Paint(rest, Kind);
}

void TdxBarQuickCustItemControl::Click(bool ByMouse) {
  // The inherited click comes first, since it toggles the link; painted before it, the cell would
  // keep the old check.
  inherited::Click(ByMouse);
  Repaint();
}
