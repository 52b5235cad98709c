/*
 * Implements the button row, which owns a button collection and a glyph and lends them to its
 * editor and painter. A change in the collection comes back through TdxRowEditButtons::Update to
 * the row's Changed. EditButtonStyle and Glyph are shortcuts that act on the first button, while
 * Buttons gives access to them all. A click in the editor travels through the callback set in
 * InitEditProperties to DoButtonClick and on to OnButtonClick.
 */
#include "dx/inspector/dxInspRwButton.h"

#include "dx/inspector/dxInspctControl.h"
#include "platform/forms/Graphic.h"

TRENVIK_IMPLEMENT_CLASS(TdxInspectorButtonEdit)
TRENVIK_IMPLEMENT_CLASS(TdxRowEditButtons)
TRENVIK_PUBLISHED(TdxInspectorButtonRow) {
  PublishButtonGlyph(P);
  PublishPopupPlacement(P);
  P.Property("ButtonOnly", &TdxInspectorButtonRow::ButtonOnly, &TdxInspectorButtonRow::SetButtonOnly)
      .Default(false);
  P.Property("Buttons", &TdxInspectorButtonRow::Buttons, &TdxInspectorButtonRow::SetButtons);
  P.Property("EditButtonStyle", &TdxInspectorButtonRow::EditButtonStyle,
             &TdxInspectorButtonRow::SetEditButtonStyle)
      .Default(ebsEllipsis);
  P.Property("ClickKey", &TdxInspectorButtonRow::ClickKey, &TdxInspectorButtonRow::SetClickKey)
      .Default(scCtrl | VK_RETURN);
  P.Property("Glyph", &TdxInspectorButtonRow::Glyph, &TdxInspectorButtonRow::SetGlyph);
  P.Property("HideEditCursor", &TdxInspectorButtonRow::HideEditCursor,
             &TdxInspectorButtonRow::SetHideEditCursor)
      .Default(false);
  P.Event("OnButtonClick", &TdxInspectorButtonRow::OnButtonClick);
}
TRENVIK_PUBLISHED(TdxInspectorTextButtonRow) {
  P.Property("Text", &TdxInspectorTextButtonRow::Text, &TdxInspectorTextButtonRow::SetText);
}

TdxInplaceEditClass TdxInspectorButtonEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInspectorButtonEdit, TdxButtonEditMetaClass> c("TdxInspectorButtonEdit");
  return &c;
}

// Finds the row through the collection's owner, which the row's constructor sets to itself; with
// an owner of another type nothing more happens.
void TdxRowEditButtons::Update(TCollectionItem* Item) {
  inherited::Update(Item);
  if (auto* row = dynamic_cast<TdxInspectorButtonRow*>(GetOwner())) row->Changed();
}

TdxInspectorButtonRow::TdxInspectorButtonRow(TComponent* AOwner)
    : TdxInspectorDropDownRow(AOwner),
      buttons_(std::make_unique<TdxRowEditButtons>(this)),
      glyph_(std::make_unique<TBitmap>()) {
  // A new row starts with one button, in line with the initial style ebsEllipsis.
  buttons_->Add();
}

TdxInspectorButtonRow::~TdxInspectorButtonRow() = default;

void TdxInspectorButtonRow::SetButtonOnly(bool Value) {
  if (buttonOnly_ == Value) return;
  buttonOnly_ = Value;
  Changed();
}

void TdxInspectorButtonRow::SetHideEditCursor(bool Value) {
  if (hideEditCursor_ == Value) return;
  hideEditCursor_ = Value;
  Changed();
}

// Has no check for an equal value, so setting the same style again puts back the first button's
// kind after it was changed through Buttons. Further buttons are kept unless the style is
// ebsSimple.
void TdxInspectorButtonRow::SetEditButtonStyle(TdxEditButtonStyle Value) {
  editButtonStyle_ = Value;
  if (Value == ebsSimple) {
    buttons_->Clear();
  } else {
    if (buttons_->Count() == 0) buttons_->Add();
    // Indexed by the style's ordinal: ebsDown is 2 and picks bkDown. Slot 0 belongs to ebsSimple,
    // handled above, and only keeps the positions aligned; a new style needs an entry here.
    static constexpr TdxEditButtonKind kKinds[] = {bkEllipsis, bkEllipsis, bkDown, bkGlyph};
    buttons_->GetItem(0)->SetKind(kKinds[Value]);
  }
  Changed();
}

// Copies the picture, so the caller keeps its own bitmap. With no buttons the glyph is only kept
// in the row.
void TdxInspectorButtonRow::SetGlyph(TBitmap* Value) {
  glyph_->Assign(Value);
  if (buttons_->Count() > 0) buttons_->GetItem(0)->SetGlyph(glyph_.get());
}

void TdxInspectorButtonRow::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* button = dynamic_cast<TdxInplaceButtonEdit*>(Editor);
  if (!button) return;
  button->SetButtons(buttons_.get());
  button->ClickKey = clickKey_;
  // ButtonOnly takes precedence: with both flags set the mode is 2, with HideEditCursor alone it
  // is 1.
  button->SetTextMode(buttonOnly_ ? 2 : hideEditCursor_ ? 1 : 0);
  button->OnButtonClick = [this](TObject*, int AbsoluteIndex) { DoButtonClick(AbsoluteIndex); };
}

void TdxInspectorButtonRow::PrepareViewData(TdxEditViewData* Data, const TdxInspectorCellViewData& Cell) {
  inherited::PrepareViewData(Data, Cell);
  if (auto* button = dynamic_cast<TdxButtonEditViewData*>(Data)) {
    button->ButtonsOnly = false;
    button->ButtonList = buttons_.get();
  }
}

void TdxInspectorButtonRow::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxInspectorButtonRow*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  const TdxRowUpdateScope update(this);
  inherited::Assign(Source);
  SetButtonOnly(source->buttonOnly_);
  // Copies the items into this row's own collection, so the two rows share no buttons.
  SetButtons(source->buttons_.get());
  // Set directly, because SetEditButtonStyle would alter the buttons just copied: ebsSimple would
  // clear them, and another style would overwrite the first one's kind.
  editButtonStyle_ = source->editButtonStyle_;
  clickKey_ = source->clickKey_;
  // Bypasses SetGlyph for the same reason, as it would replace the glyph of the first copied
  // button.
  glyph_->Assign(source->glyph_.get());
  SetHideEditCursor(source->hideEditCursor_);
  OnButtonClick = source->OnButtonClick;
}

void TdxInspectorButtonRow::RestoreDefaults() {
  inherited::RestoreDefaults();
  // Groups the clearing and adding, so the row isn't told of a state without buttons in between.
  buttons_->BeginUpdate();
  buttons_->RestoreDefaults();
  buttons_->Clear();
  buttons_->Add();
  buttons_->EndUpdate();
  glyph_->Assign(nullptr);
  buttonOnly_ = false;
  editButtonStyle_ = ebsEllipsis;
  clickKey_ = scCtrl | VK_RETURN;
  hideEditCursor_ = false;
}
