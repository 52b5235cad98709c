/*
 * Holds a button's style, check group and drop-down menu, and makes a check button that goes down
 * release the one that was down in its group. Clicking, changing the style and changing the group
 * end in SetDown, which looks for the group among the manager's items, so no separate group list
 * has to be kept in step. While loading, SetDown leaves out the group rules and DownChanged.
 */
#include "dx/bars/dxBarButton.h"

#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "platform/classes/Published.h"

TRENVIK_PUBLISHED(TdxBarButton) {
  P.Property("AllowAllUp", &TdxBarButton::AllowAllUp, &TdxBarButton::SetAllowAllUp).Default(false);
  // SetGroupIndex and SetDown look at the button style: while it is still bsDefault, the group
  // becomes 0 and a true Down is ignored. SetGroupIndex also tries to release the button, so Down
  // follows both in this list.
  P.Property("ButtonStyle", &TdxBarButton::ButtonStyle, &TdxBarButton::SetButtonStyle).Default(bsDefault);
  P.Property("CloseSubMenuOnClick", &TdxBarButton::CloseSubMenuOnClick, &TdxBarButton::SetCloseSubMenuOnClick)
      .Default(true);
  P.Property("DropDownEnabled", &TdxBarButton::DropDownEnabled, &TdxBarButton::SetDropDownEnabled).Default(true);
  P.Property("DropDownMenu", &TdxBarButton::DropDownMenu, &TdxBarButton::SetDropDownMenu);
  P.Property("GroupIndex", &TdxBarButton::GroupIndex, &TdxBarButton::SetGroupIndex).Default(0);
  P.Property("Glyph", &TdxBarButton::Glyph, &TdxBarButton::SetGlyph);
  P.Property("Down", &TdxBarButton::Down, &TdxBarButton::SetDown).Default(false).Stored(&TdxBarButton::IsDownStored);
  P.Property("ImageIndex", &TdxBarButton::ImageIndex, &TdxBarButton::SetImageIndex)
      .Default(-1)
      .Stored(&TdxBarItem::IsImageIndexStored);
  P.Property("Lowered", &TdxBarButton::Lowered, &TdxBarButton::SetLowered).Default(false);
  P.Property("PaintStyle", &TdxBarButton::PaintStyle, &TdxBarButton::SetPaintStyle).Default(psStandard);
  P.Property("ShortCut", &TdxBarButton::ShortCut, &TdxBarButton::SetShortCut)
      .Default(0)
      .Stored(&TdxBarItem::IsShortCutStored);
  P.Property("UnclickAfterDoing", &TdxBarButton::UnclickAfterDoing, &TdxBarButton::SetUnclickAfterDoing)
      .Default(true);
}

TdxBarButton::TdxBarButton(TComponent* AOwner) : TdxBarItem(AOwner) {}

template <class Visit>
void TdxBarButton::ForEachGroupMember(Visit visit) const {
  if (!BarManager() || groupIndex_ == 0) return;
  for (int i = 0; i < BarManager()->ItemCount(); ++i) {
    auto* other = dynamic_cast<TdxBarButton*>(BarManager()->Items(i));
    if (other && other != this && other->buttonStyle_ == bsChecked && other->groupIndex_ == groupIndex_)
      if (!visit(other)) return;
  }
}

bool TdxBarButton::AnotherOfTheGroupIsDown() const {
  bool found = false;
  ForEachGroupMember([&](TdxBarButton* other) {
    found = other->down_;
    return !found;
  });
  return found;
}

void TdxBarButton::SetDown(bool Value) {
  if (down_ == Value || (Value && buttonStyle_ != bsChecked)) return;
  bool grouped = !IsLoading() && buttonStyle_ == bsChecked && groupIndex_ != 0;
  TdxBarButton* previous = nullptr;
  if (grouped) {
    if (Value) {
      ForEachGroupMember([&](TdxBarButton* other) {
        if (other->down_) previous = other;
        return previous == nullptr;
      });
    } else if (!allowAllUp_ && !AnotherOfTheGroupIsDown()) {
      return;
    }
  }
  // This button must be down before the previous one is released: with A down and B going down,
  // A's SetDown(false) finds B down and agrees. In the other order A would be the last one down
  // and, without AllowAllUp, would refuse.
  down_ = Value;
  if (!IsLoading()) DownChanged();
  if (previous) previous->SetDown(false);
}

void TdxBarButton::SetAllowAllUp(bool Value) {
  allowAllUp_ = Value;
  ForEachGroupMember([&](TdxBarButton* other) {
    // The field is written directly, because the setter would visit the group again from each
    // member without end.
    other->allowAllUp_ = Value;
    return true;
  });
}

void TdxBarButton::SetButtonStyle(TdxBarButtonStyle Value) {
  if (buttonStyle_ == Value) return;
  buttonStyle_ = Value;
  // The new style is already set, so a button leaving bsChecked is released even if it was the
  // last one down in its group.
  SetDown(false);
  SizeChanged();
}

void TdxBarButton::SetGroupIndex(int Value) {
  if (groupIndex_ == Value) return;
  groupIndex_ = buttonStyle_ == bsChecked ? Value : 0;
  // The new group's rules decide: without AllowAllUp the button stays down if no other button
  // there is down.
  SetDown(false);
}

void TdxBarButton::SetDropDownMenu(TdxBarPopupMenu* Value) { dropDownMenu_ = Value; }

void TdxBarButton::Click() {
  // The last down button of a group without AllowAllUp stays down here, yet its click still runs.
  if (Enabled() && buttonStyle_ == bsChecked) SetDown(!down_);
  TdxBarItem::Click();
}

bool TdxBarButton::HasAccelerator(TdxBarItemLink* Link) const {
  if (!Enabled()) return false;
  // On a toolbar only a shown caption can be accelerated; a glyph-less standard button shows its
  // caption there.
  bool inToolbar = Link && Link->Owner() && Link->Owner()->IsToolbarLinks();
  if (!inToolbar) return true;
  TdxBarPaintStyle style = Link->PaintStyle();
  if (style == psStandard && Link->Glyph()->Empty()) style = psCaption;
  return style == psCaption || style == psCaptionGlyph;
}

TdxBarItemLinks* TdxBarButton::DropDownLinks() const {
  return buttonStyle_ == bsDropDown && dropDownMenu_ ? dropDownMenu_->ItemLinks() : nullptr;
}
