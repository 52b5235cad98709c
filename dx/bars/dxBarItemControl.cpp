/*
 * Gives the item controls their common behaviour: sizing, glyph drawing, clicking and reacting to
 * changes of the item. A control reads what it shows through its link and leaves layout,
 * invalidation and selection to its bar window. It owns neither of them, and either may be null. A
 * click runs from ControlClick through ControlPress to Click, and since handlers on that path can
 * free the control, the code works from local copies and asks the window before touching members
 * again.
 */
#include "dx/bars/dxBarItemControl.h"

#include <algorithm>

#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarGlyphLook.h"
#include "dx/bars/dxBarManager.h"
#include "platform/forms/ImgList.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarItemControl)

TdxBarItemControl::TdxBarItemControl(TdxBarItemLink* ALink)
    : link_(ALink), parent_(ALink && ALink->Owner() ? ALink->Owner()->BarControl() : nullptr) {}

// The manager and the bar window hold pointers to this control, so each is told to drop them
// before it goes.
TdxBarItemControl::~TdxBarItemControl() {
  TdxBarManager* manager = BarManager();
  if (manager) manager->ForgetSelectedItem(this);
  if (parent_) parent_->ForgetPressedControl(this);
  if (!parent_ || parent_->SelectedControl() != this) return;
  // The ordinary deselection is used only while the manager lives, nobody is customizing and the
  // link is still shown; otherwise the selection is just cleared.
  if (manager && !manager->IsDestroying() && !parent_->IsCustomizing() && link_ && link_->VisibleIndex() >= 0)
    parent_->HotSelect(nullptr);
  else
    parent_->ClearSelectedControl();
  // HotSelect may have left the selection as it was, and the window must not keep a pointer to a
  // freed control.
  if (parent_->SelectedControl() == this) parent_->ClearSelectedControl();
}

bool TdxBarItemControl::IsFlat() const { return parent_ && parent_->IsFlat(); }

TdxBarItemAlign TdxBarItemControl::Align() const {
  if (Item() && parent_ && parent_->CanAlignControl(this)) return Item()->Align();
  return iaLeft;
}

// Only a release asks for a repaint; pressing changes the flag alone.
void TdxBarItemControl::SetPressed(bool Value) {
  if (pressed_ == Value) return;
  pressed_ = Value;
  if (!pressed_) Repaint();
}

bool TdxBarItemControl::HasGlyph() const {
  TBitmap* glyph = GetGlyph();
  return (glyph && !glyph->Empty()) || ListImageIndex() >= 0;
}

int TdxBarItemControl::ListImageIndex() const {
  TCustomImageList* images = BarManager() ? BarManager()->Images() : nullptr;
  const int index = GetImageIndex();
  return images && index >= 0 && index < images->Count() ? index : -1;
}

void TdxBarItemControl::DrawGlyph(const RECT& Cell, int Kind, int Shift, bool Hot, bool Pressed) {
  TCustomdxBarControl* parent = Parent();
  TBitmap* glyph = GetGlyph();
  TCustomImageList* images = BarManager()->Images();
  // The bitmap wins over the image list, in the same order as in HasGlyph.
  const bool fromList = glyph->Empty();
  // Large icons double the toolbars' glyphs; menus keep theirs.
  const int scale = BarManager()->LargeIcons() && parent->PaintKind() != kPaintMenu ? 2 : 1;
  const int width = (fromList ? images->Width() : glyph->Width()) * scale;
  const int height = (fromList ? images->Height() : glyph->Height()) * scale;
  RECT glyphCell = Cell;
  if (Kind == kPaintRotated)
    glyphCell.bottom = std::min<LONG>(Cell.bottom, Cell.top + BarManager()->ButtonHeight());
  else
    glyphCell.right = std::min<LONG>(Cell.right, Cell.left + BarManager()->ButtonWidth());
  // For a cell from 0 to 100 with a button width of 23, the glyph cell ends at 23; a 16-pixel
  // glyph then starts at (23 - 16) / 2 = 3, or at 4 with a Shift of 1.
  const int x = glyphCell.left + (glyphCell.right - glyphCell.left - width) / 2 + Shift;
  const int y = glyphCell.top + (glyphCell.bottom - glyphCell.top - height) / 2 + Shift;
  const RECT target{x, y, x + width, y + height};
  const TdxGlyphLook look{IsEnabled(), IsFlat(), Hot, Pressed};
  if (fromList)
    DrawBarListImage(parent->Canvas(), target, images, ListImageIndex(), look);
  else
    DrawBarBitmapGlyph(parent->Canvas(), target, glyph, look);
}

bool TdxBarItemControl::IsSelected() const {
  return parent_ && parent_->SelectedControl() == this && !(hotSelected_ && !IsEnabled());
}

int TdxBarItemControl::Width() {
  if (Align() == iaClient && !(parent_ && parent_->IsVertical())) return GetMinWidth();
  return GetWidth();
}

int TdxBarItemControl::Height() {
  // On a vertical bar the height is the extent along the bar. Painted rotated, the control's own
  // width runs in that direction, so its minimum width is what counts.
  if (Align() == iaClient && parent_ && parent_->IsVertical())
    return parent_->PaintKind() == kPaintRotated ? GetMinWidth() : GetMinHeight();
  return GetHeight();
}

void TdxBarItemControl::Repaint() {
  if (parent_ && !parent_->ComponentState().Contains(csDestroying)) parent_->InvalidateItem(this);
}

bool TdxBarItemControl::CanSelect() const {
  if (!parent_ || !Item()) return false;
  // During customizing, a control whose item belongs to another manager than its link cannot be
  // selected.
  return !(parent_->IsCustomizing() && BarManager() != Item()->BarManager());
}

void TdxBarItemControl::ControlActivate(bool) { active_ = true; }

void TdxBarItemControl::ControlInactivate(bool) { active_ = false; }

void TdxBarItemControl::ControlClick(bool ByMouse) {
  if (!IsEnabled()) return;
  // Kept in a local because parent_ cannot be read once the press has freed this control.
  TCustomdxBarControl* parent = parent_;
  ControlPress(ByMouse);
  // The press may run a handler that frees the link and this control (a sub item freed by its
  // OnPopup): the window is asked whether it still shows this control before anything is read.
  if (IsBarControlAlive(parent) && parent->ShowsControl(this)) Click(ByMouse);
}

void TdxBarItemControl::Click(bool) {
  // Closing the menus may free the window and this control with it: take what the click needs first.
  TdxBarItemLink* link = link_;
  TdxBarItem* item = Item();
  TCustomdxBarControl* parent = parent_;
  bool closes = ClosesMenusOnClick();
  bool canClick = CanClickItem();
  // The entries a container item put into a menu go with the menu.
  TdxBarItemLink* clicked = link->ContainerLink() ? link->ContainerLink() : link;
  // Counted before the menus close, while the link is still there to be counted.
  if (closes) link->CountClick();
  // The pressed look is held during the handler only if the window stays to show it, so not for a
  // popup that is about to close.
  bool drawPressed = (!closes || !parent->IsPopupWindow()) && item->UnclickAfterDoing();
  if (drawPressed) SetPressed(true);
  if (closes) parent->Close();
  if (canClick) {
    // The item's OnClick may free the item (its form, say), and its links with it.
    const TWeakComponent<TdxBarItem> alive(item);
    item->SetClickItemLink(clicked);
    // Runs even when the handler throws, and leaves the item alone if the handler freed it.
    TScopeExit forget([&alive] {
      if (alive) alive->SetClickItemLink(nullptr);
    });
    item->DirectClick();
  }
  // The window is checked before it is asked about the control, as the handler may have freed
  // either; only then is a member touched.
  if (drawPressed && IsBarControlAlive(parent) && parent->ShowsControl(this))
    SetPressed(false);
}

bool TdxBarItemControl::InMenu() const { return parent_ && parent_->PaintKind() == kPaintMenu; }

void TdxBarItemControl::RebuildParent() {
  if (parent_) parent_->Rebuild();
}

void TdxBarItemControl::CaptionChanged() {
  // A client-aligned control is laid out from its minimum extent rather than its full width, so a
  // new caption needs only a repaint; elsewhere it may move the neighbours.
  if (Align() == iaClient)
    Repaint();
  else
    RebuildParent();
}

void TdxBarItemControl::EnabledChanged() {
  // A control that becomes disabled gives up the selection before it is repainted, so it is not
  // drawn as selected.
  if (!IsEnabled() && parent_ && parent_->SelectedControl() == this) parent_->ClearSelectedControl();
  Repaint();
}

void TdxBarItemControl::VisibleChanged() { RebuildParent(); }

void TdxBarItemControl::ShortCutChanged() {
  if (InMenu()) RebuildParent();
}
