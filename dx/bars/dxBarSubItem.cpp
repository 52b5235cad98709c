/*
 * Implements the items that open a menu: their published properties, the list of links they own,
 * and the bar their menu can become when torn off. That bar is held as a plain pointer and
 * translated to and from an index at the property's edge. The notification methods call their
 * event only when a handler is set.
 */
#include "dx/bars/dxBarSubItem.h"

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarManager.h"
#include "platform/classes/Published.h"

TRENVIK_PUBLISHED(TCustomdxBarSubItem) {
  P.Property("BarSize", &TCustomdxBarSubItem::BarSize, &TCustomdxBarSubItem::SetBarSize).Default(0);
  P.Property("Detachable", &TCustomdxBarSubItem::Detachable, &TCustomdxBarSubItem::SetDetachable).Default(false);
  // The default of -1 matches a null detachingBar_.
  P.Property("DetachingBar", &TCustomdxBarSubItem::DetachingBar, &TCustomdxBarSubItem::SetDetachingBar).Default(-1);
  P.Property("Glyph", &TCustomdxBarSubItem::Glyph, &TCustomdxBarSubItem::SetGlyph);
  P.Property("ImageIndex", &TCustomdxBarSubItem::ImageIndex, &TCustomdxBarSubItem::SetImageIndex).Default(-1);
  P.Property("ShowCaption", &TCustomdxBarSubItem::ShowCaption, &TCustomdxBarSubItem::SetShowCaption).Default(true);
  P.Event("OnDetaching", &TCustomdxBarSubItem::OnDetaching);
  P.Event("OnPaintBar", &TCustomdxBarSubItem::OnPaintBar);
}

// OnPopup and OnCloseUp are declared in the base class but published here, so other descendants
// can leave them out.
TRENVIK_PUBLISHED(TdxBarSubItem) {
  P.Property("AllowCustomizing", &TdxBarSubItem::AllowCustomizing, &TdxBarSubItem::SetAllowCustomizing)
      .Default(true);
  P.Property("ItemLinks", &TdxBarSubItem::ItemLinks, &TdxBarSubItem::SetItemLinks);
  P.Event("OnCloseUp", &TdxBarSubItem::OnCloseUp);
  P.Event("OnPopup", &TdxBarSubItem::OnPopup);
}

// The links are built after the TdxBarItem base, so BarManager() can already be asked.
TCustomdxBarSubItem::TCustomdxBarSubItem(TComponent* AOwner)
    : TdxBarItem(AOwner), itemLinks_(std::make_unique<TdxBarItemLinks>(BarManager(), this)) {}

TCustomdxBarSubItem::~TCustomdxBarSubItem() { detachingBar_ = nullptr; }

int TCustomdxBarSubItem::DetachingBar() const { return detachingBar_ ? detachingBar_->Index() : -1; }

// With three bars, 0 to 2 select one, while 3 or -1 clears the reference and reads back as -1; so
// does any index while there is no manager.
void TCustomdxBarSubItem::SetDetachingBar(int Value) {
  TdxBarManager* manager = BarManager();
  int count = manager ? manager->Bars()->Count() : 0;
  detachingBar_ = Value >= 0 && Value < count ? manager->Bars()->Items(Value) : nullptr;
}

void TCustomdxBarSubItem::SetShowCaption(bool Value) {
  if (showCaption_ == Value) return;
  showCaption_ = Value;
  SizeChanged();
}

void TCustomdxBarSubItem::DoPaintBar(TCanvas* Canvas, const RECT& R) {
  if (OnPaintBar) OnPaintBar(this, Canvas, R);
}

void TCustomdxBarSubItem::Popup() {
  if (OnPopup) OnPopup(this);
}

void TCustomdxBarSubItem::CloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}

void TCustomdxBarSubItem::Detaching() {
  if (OnDetaching) OnDetaching(this);
}

// A link list is tied to the manager it was built with, so it is rebuilt for the new one. The old
// list must live until Assign has copied from it, and pointers from ItemLinks() are stale
// afterwards.
void TCustomdxBarSubItem::BarManagerChanged() {
  // A bar of the manager it had is no bar of the new one.
  if (detachingBar_ && detachingBar_->BarManager() != BarManager()) detachingBar_ = nullptr;
  auto links = std::make_unique<TdxBarItemLinks>(BarManager(), this);
  links->Assign(itemLinks_.get());
  itemLinks_ = std::move(links);
}
