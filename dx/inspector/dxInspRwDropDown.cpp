/*
 * Gives drop-down editors their shared settings and routes their close-up and button events back
 * to the row's virtual methods. Derived rows override those methods instead of hooking the editor,
 * and call the inherited InitEditProperties to get the wiring. Painting without an editor uses the
 * same glyph but hides the buttons.
 */
#include "dx/inspector/dxInspRwDropDown.h"

#include "dx/inspector/dxInspctControl.h"
#include "platform/forms/Graphic.h"

TRENVIK_PUBLISHED(TdxInspectorDropDownRow) {
  P.Event("OnEditButtonClick", &TdxInspectorDropDownRow::OnEditButtonClick);
}

// Defined here, where Graphic.h makes TBitmap a complete type, as unique_ptr needs in order to
// delete it.
TdxInspectorDropDownRow::~TdxInspectorDropDownRow() = default;

TBitmap* TdxInspectorDropDownRow::ButtonGlyph() {
  if (!buttonGlyph_) buttonGlyph_ = std::make_unique<TBitmap>();
  return buttonGlyph_.get();
}

// A bitmap created by merely reading ButtonGlyph() is empty and does not count.
bool TdxInspectorDropDownRow::HasButtonGlyph() const { return buttonGlyph_ && !buttonGlyph_->Empty(); }

void TdxInspectorDropDownRow::SetButtonGlyph(TBitmap* Value) {
  if (!Value || Value->Empty())
    buttonGlyph_.reset();
  else
    ButtonGlyph()->Assign(Value);
  Changed();
}

void TdxInspectorDropDownRow::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* dropDown = dynamic_cast<TdxInplaceDropDownEdit*>(Editor);
  if (!dropDown) return;
  // An empty bitmap is passed as null, so the editor never gets a glyph without a picture.
  dropDown->SetButtonGlyph(HasButtonGlyph() ? buttonGlyph_.get() : nullptr);
  dropDown->DropDownRows = dropDownRows_;
  dropDown->DropDownWidth = dropDownWidth_;
  dropDown->ImmediateDropDown = immediateDropDown_;
  dropDown->ImmediatePopup = immediatePopup_;
  dropDown->PopupAlignment = ToPopupAlignment(popupAlignment_);
  dropDown->PopupBorder = popupBorder_;
  // The chosen value goes to DoCloseUp as text, and both the text and Accept may be changed there.
  // Value is then always written back as text, so a number 3 returns as "3" even if the hook does
  // nothing.
  dropDown->OnCloseUp = [this](TObject*, Variant& Value, bool& Accept) {
    String text = VarToStr(Value);
    DoCloseUp(text, Accept);
    Value = text;
  };
  // Captures this, as OnCloseUp does, so the row has to outlive the editor's use of these
  // callbacks.
  dropDown->OnEditButtonClick = [this](TObject*) { DoEditButtonClick(); };
}

void TdxInspectorDropDownRow::PrepareViewData(TdxEditViewData* Data, const TdxInspectorCellViewData& Cell) {
  inherited::PrepareViewData(Data, Cell);
  auto* dropDown = dynamic_cast<TdxDropDownEditViewData*>(Data);
  if (!dropDown) return;
  dropDown->ButtonGlyph = HasButtonGlyph() ? buttonGlyph_.get() : nullptr;
  dropDown->NoButtons = true;
  dropDown->HotButtonIndex = -1;
  dropDown->PushedButtonIndex = -1;
}

void TdxInspectorDropDownRow::Assign(TPersistent* Source) {
  inherited::Assign(Source);
  if (auto* source = dynamic_cast<TdxInspectorDropDownRow*>(Source)) {
    dropDownRows_ = source->dropDownRows_;
    dropDownWidth_ = source->dropDownWidth_;
    immediateDropDown_ = source->immediateDropDown_;
    immediatePopup_ = source->immediatePopup_;
    popupAlignment_ = source->popupAlignment_;
    popupBorder_ = source->popupBorder_;
    OnEditButtonClick = source->OnEditButtonClick;
  }
}

void TdxInspectorDropDownRow::RestoreDefaults() {
  inherited::RestoreDefaults();
  // These values repeat the field initializers and have to stay equal to them.
  dropDownRows_ = 7;
  dropDownWidth_ = 0;
  immediateDropDown_ = false;
  immediatePopup_ = false;
  popupAlignment_ = taLeftJustify;
  popupBorder_ = pbDefault;
}
