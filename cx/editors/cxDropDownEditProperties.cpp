/*
 * Holds what a drop-down editor is set up with: which button opens the popup and its glyph, the
 * popup's size limits, and the classes of its edit, style and popup window. The button is looked
 * up by the stored index at each use, and glyph changes end in Changed, which brings the button's
 * kind into line. Popup sizes are kept both as given and as raised to the minimum, so size and
 * minimum may be set in either order.
 */
#include <algorithm>

#include "cx/editors/cxDropDownEdit.h"
#include "cx/editors/cxEditScopes.h"
#include "cx/editors/cxEditUtils.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomDropDownEditProperties)

TcxCustomDropDownEditProperties::TcxCustomDropDownEditProperties(TPersistent* AOwner)
    : TcxCustomMaskEditProperties(AOwner) {
  Buttons()->Add()->Kind = bkDown;
  dropDownButtonIndex_ = GetDropDownButtonIndex();
}

// The stored index may lie outside the collection, so callers must be ready for nullptr.
TcxEditButton* TcxCustomDropDownEditProperties::DropDownButton() {
  const int index = dropDownButtonIndex_;
  return index >= 0 && index < Buttons()->Count() ? Buttons()->Items(index) : nullptr;
}

void TcxCustomDropDownEditProperties::SetDropDownButtonIndex(int Value) {
  if (Value == dropDownButtonIndex_) return;
  TcxEditButton* from = DropDownButton();
  // The old button is looked up before this and the new one after. With a glyph on button 0 and
  // Value 1, button 1 takes the glyph, button 0 falls back to bkDown, and Changed then looks at
  // button 1 alone.
  dropDownButtonIndex_ = Value;
  TcxEditButton* to = DropDownButton();
  if (from && to) {
    to->SetGlyph(from->HasGlyph() ? from->Glyph() : nullptr);
    from->SetGlyph(nullptr);
    if (from->Kind == bkGlyph) from->Kind = bkDown;
  }
  Changed();
}

TBitmap* TcxCustomDropDownEditProperties::ButtonGlyph() {
  TcxEditButton* button = DropDownButton();
  return button ? button->Glyph() : nullptr;
}

bool TcxCustomDropDownEditProperties::IsButtonGlyphStored() const {
  // Reading the glyph would create an empty one: ask the button whether it has one.
  const TcxEditButton* button = const_cast<TcxCustomDropDownEditProperties*>(this)->DropDownButton();
  return button && button->HasGlyph() && IsBitmapUsable(const_cast<TcxEditButton*>(button)->Glyph());
}

void TcxCustomDropDownEditProperties::SetButtonGlyph(TBitmap* Value) {
  TcxEditButton* button = DropDownButton();
  // With no such button the glyph is dropped, not kept for later.
  if (!button) return;
  button->SetGlyph(Value);
  Changed();
}

void TcxCustomDropDownEditProperties::Changed() {
  // Setting Kind may lead back here; the flag lets a nested call go straight to the inherited one.
  if (!changing_) {
    TcxFlagScope changing(changing_);
    if (TcxEditButton* button = DropDownButton()) {
      const bool usable = button->HasGlyph() && IsBitmapUsable(button->Glyph());
      if (usable)
        button->Kind = bkGlyph;
      else if (button->Kind == bkGlyph)
        button->Kind = bkDown;
    }
  }
  inherited::Changed();
}

TClass TcxCustomDropDownEditProperties::GetContainerClass() { return TcxCustomDropDownEdit::StaticClass(); }

TcxEditStyleClass TcxCustomDropDownEditProperties::GetStyleClass() { return cxEditStyleClass<TcxDropDownEditStyle>(); }

TcxEditPopupWindowFactory TcxCustomDropDownEditProperties::GetPopupWindowClass() {
  return [](TcxCustomDropDownEdit* AEdit) { return new TcxCustomEditPopupWindow(AEdit); };
}

void TcxCustomDropDownEditProperties::SetPopupHeight(int Value) {
  givenPopupHeight_ = Value;
  // Given 100 with a minimum of 150 the height is 150; lowering the minimum to 50 brings 100 back
  // from the given value.
  popupHeight_ = std::max(Value, popupMinHeight_);
}

void TcxCustomDropDownEditProperties::SetPopupWidth(int Value) {
  givenPopupWidth_ = Value;
  // Unlike the height, a width of 0 is not raised to the minimum, and a negative one counts as 0.
  popupWidth_ = Value < 0 ? 0 : (Value > 0 ? std::max(Value, popupMinWidth_) : 0);
}

void TcxCustomDropDownEditProperties::SetPopupMinHeight(int Value) {
  popupMinHeight_ = std::max(Value, 0);
  SetPopupHeight(givenPopupHeight_);
}

void TcxCustomDropDownEditProperties::SetPopupMinWidth(int Value) {
  popupMinWidth_ = std::max(Value, 0);
  SetPopupWidth(givenPopupWidth_);
}

void TcxCustomDropDownEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomDropDownEditProperties*>(Source);
  // A source of another class has none of the popup settings, so only the inherited part is tried.
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  TcxUpdateScope update(this);
  inherited::Assign(Source);
  immediateDropDown_ = source->immediateDropDown_;
  immediatePopup_ = source->immediatePopup_;
  SetPopupAlignment(source->popupAlignment_);
  popupAutoSize_ = source->popupAutoSize_;
  SetPopupClientEdge(source->popupClientEdge_);
  // The minimums first, so that the sizes are not raised to the old ones.
  SetPopupMinHeight(source->popupMinHeight_);
  SetPopupMinWidth(source->popupMinWidth_);
  SetPopupHeight(source->popupHeight_);
  SetPopupWidth(source->popupWidth_);
  SetPopupSizeable(source->popupSizeable_);
  SetPopupSysPanelStyle(source->popupSysPanelStyle_);
  OnCloseQuery = source->OnCloseQuery;
  OnCloseUp = source->OnCloseUp;
  OnInitPopup = source->OnInitPopup;
  OnPopup = source->OnPopup;
}
