/*
 * Shows a row's text as an underlined link and sets up the editor that starts it. The look of the
 * cell is held in one font, which UpdateLinkFont derives from SingleClick and the link colour;
 * PrepareViewData then passes its handle and colour on. Whatever changes one of these two values
 * has to call UpdateLinkFont before the cell is painted again. A click in the editor comes back
 * through DoStartClick to the row's event.
 */
#include "dx/inspector/dxInspRwHyperLink.h"

TRENVIK_IMPLEMENT_CLASS(TdxInspectorHyperLinkEdit)
TRENVIK_PUBLISHED(TdxInspectorHyperLinkRow) {
  P.Property("EditBackgroundColor", &TdxInspectorHyperLinkRow::EditBackgroundColor,
             &TdxInspectorHyperLinkRow::SetEditBackgroundColor)
      .Default(clWhite)
      .Idents(IdentToColor, ColorToIdent);
  P.Property("EditFontColor", &TdxInspectorHyperLinkRow::EditFontColor,
             &TdxInspectorHyperLinkRow::SetEditFontColor)
      .Default(clBlue)
      .Idents(IdentToColor, ColorToIdent);
  P.Property("SingleClick", &TdxInspectorHyperLinkRow::SingleClick, &TdxInspectorHyperLinkRow::SetSingleClick)
      .Default(false);
  P.Property("StartKey", &TdxInspectorHyperLinkRow::StartKey, &TdxInspectorHyperLinkRow::SetStartKey)
      .Default(scCtrl | VK_RETURN);
  P.Event("OnStartClick", &TdxInspectorHyperLinkRow::OnStartClick);
}
TRENVIK_PUBLISHED(TdxInspectorTextHyperLinkRow) {
  P.Property("Text", &TdxInspectorTextHyperLinkRow::Text, &TdxInspectorTextHyperLinkRow::SetText);
}

TdxInplaceEditClass TdxInspectorHyperLinkEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInspectorHyperLinkEdit, TdxHyperLinkEditMetaClass> c(
      "TdxInspectorHyperLinkEdit");
  return &c;
}

TdxInspectorHyperLinkRow::TdxInspectorHyperLinkRow(TComponent* AOwner)
    : TdxInspectorRow(AOwner), linkFont_(std::make_unique<TFont>()) {
  // Without this call a new row would paint without the underline until a setter ran.
  UpdateLinkFont();
}

TdxInspectorHyperLinkRow::~TdxInspectorHyperLinkRow() = default;

void TdxInspectorHyperLinkRow::UpdateLinkFont() {
  // The style set is read, extended and written back, so styles the font already has are kept.
  TFontStyles style = linkFont_->Style();
  style.Include(fsUnderline);
  linkFont_->SetStyle(style);
  // clDefault tells PrepareViewData to leave the text colour alone. With the initial values the
  // cell keeps its inherited colour; once SingleClick is true it turns clBlue.
  linkFont_->SetColor(singleClick_ ? editFontColor_ : clDefault);
}

void TdxInspectorHyperLinkRow::SetEditBackgroundColor(TColor Value) {
  if (editBackgroundColor_ == Value) return;
  editBackgroundColor_ = Value;
  UpdateLinkFont();
  Changed();
}

void TdxInspectorHyperLinkRow::SetEditFontColor(TColor Value) {
  if (editFontColor_ == Value) return;
  editFontColor_ = Value;
  // Comes before Changed() so that a repaint finds the new colour in the font.
  UpdateLinkFont();
  Changed();
}

void TdxInspectorHyperLinkRow::SetSingleClick(bool Value) {
  if (singleClick_ == Value) return;
  singleClick_ = Value;
  UpdateLinkFont();
  Changed();
}

void TdxInspectorHyperLinkRow::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* link = dynamic_cast<TdxInplaceHyperLinkEdit*>(Editor);
  if (!link) return;
  link->SetColor(editBackgroundColor_);
  link->SetLinkColor(editFontColor_);
  link->SingleClick = singleClick_;
  link->StartKey = startKey_;
  // The event is tested now, so a handler assigned to the row later reaches the editor at the next
  // InitEditProperties.
  if (OnStartClick)
    link->OnStartLink = [this](TObject*) { DoStartClick(); };
  else
    link->OnStartLink = nullptr;
}

void TdxInspectorHyperLinkRow::PrepareViewData(TdxEditViewData* Data, const TdxInspectorCellViewData& Cell) {
  inherited::PrepareViewData(Data, Cell);
  // Set for measuring too, so size and painting rest on the same font. The handle still belongs to
  // linkFont_.
  Data->Font = linkFont_->Handle();
  // Colour has no bearing on size, so it is left out while measuring.
  if (linkFont_->Color() != clDefault && !Cell.Measuring) Data->TextColor = linkFont_->Color();
}

void TdxInspectorHyperLinkRow::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxInspectorHyperLinkRow*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  const TdxRowUpdateScope update(this);
  inherited::Assign(Source);
  SetEditBackgroundColor(source->editBackgroundColor_);
  SetEditFontColor(source->editFontColor_);
  SetSingleClick(source->singleClick_);
  // Assigned directly: the key matters to the editor alone and needs no Changed().
  startKey_ = source->startKey_;
  OnStartClick = source->OnStartClick;
}

void TdxInspectorHyperLinkRow::RestoreDefaults() {
  inherited::RestoreDefaults();
  editBackgroundColor_ = clWhite;
  editFontColor_ = clBlue;
  singleClick_ = false;
  startKey_ = scCtrl | VK_RETURN;
  // The fields above were written without their setters, so the font is rebuilt last; otherwise it
  // would keep the old link colour.
  UpdateLinkFont();
}
