/*
 * Backs an inspector row whose value is a text but which is shown and edited as a three-state
 * check box. TextToState and StateToText translate between the two forms, and editing, saving,
 * painting and the toggle event go through one or both of them. The row's text remains the stored
 * value: the editor is loaded from it and writes back to it, while painting works from the text of
 * the cell being drawn. Appearance settings live in the row and are copied to the editor and to
 * the view data separately, so a new setting that affects both has to be added in both places.
 */
#include "dx/inspector/dxInspRwCheck.h"

#include "dx/editors/dxEditorRoutines.h"
#include "dx/inspector/dxInspctControl.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringTable.h"

TRENVIK_IMPLEMENT_CLASS(TdxInspectorCheckEdit)
TRENVIK_PUBLISHED(TdxInspectorCheckRow) {
  P.Property("AllowGrayed", &TdxInspectorCheckRow::AllowGrayed, &TdxInspectorCheckRow::SetAllowGrayed)
      .Default(false);
  P.Property("Border3D", &TdxInspectorCheckRow::Border3D, &TdxInspectorCheckRow::SetBorder3D).Default(false);
  P.Property("ShowNullFieldStyle", &TdxInspectorCheckRow::ShowNullFieldStyle,
             &TdxInspectorCheckRow::SetShowNullFieldStyle)
      .Default(nsUnchecked);
  P.Property("Glyph", &TdxInspectorCheckRow::Glyph, &TdxInspectorCheckRow::SetGlyph)
      .Stored(&TdxInspectorCheckRow::IsGlyphStored);
  // The 6 here, the field initializer and RestoreDefaults have to agree.
  P.Property("GlyphCount", &TdxInspectorCheckRow::GlyphCount, &TdxInspectorCheckRow::SetGlyphCount)
      .Default(6);
  P.Property("ValueChecked", &TdxInspectorCheckRow::ValueChecked, &TdxInspectorCheckRow::SetValueChecked);
  P.Property("ValueGrayed", &TdxInspectorCheckRow::ValueGrayed, &TdxInspectorCheckRow::SetValueGrayed);
  P.Property("ValueUnchecked", &TdxInspectorCheckRow::ValueUnchecked,
             &TdxInspectorCheckRow::SetValueUnchecked);
  P.Event("OnToggleClick", &TdxInspectorCheckRow::OnToggleClick);
}
TRENVIK_PUBLISHED(TdxInspectorTextCheckRow) {
  P.Property("Text", &TdxInspectorTextCheckRow::Text, &TdxInspectorTextCheckRow::SetText);
}

// Registers the two texts under the ids that the constructor and RestoreDefaults load.
void RegisterCheckRowTexts() {
  RegisterResourceString(kCheckRowTrueTextId, u"True");
  RegisterResourceString(kCheckRowFalseTextId, u"False");
}

// The class object is a function-local static, built on the first call, so each call returns the
// same pointer.
TdxInplaceEditClass TdxInspectorCheckEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInspectorCheckEdit, TdxCheckEditMetaClass> c("TdxInspectorCheckEdit");
  return &c;
}

// Only the checked and unchecked texts are loaded; the grayed text starts empty, so a grayed box
// is stored as an empty text until ValueGrayed is set.
TdxInspectorCheckRow::TdxInspectorCheckRow(TComponent* AOwner)
    : TdxInspectorRow(AOwner),
      valueChecked_(LoadResString(kCheckRowTrueTextId)),
      valueUnchecked_(LoadResString(kCheckRowFalseTextId)) {}

TdxInspectorCheckRow::~TdxInspectorCheckRow() = default;

// Because reading creates the bitmap, a non-null glyph_ does not prove there is a picture to draw;
// HasGlyphImage tests for that.
TBitmap* TdxInspectorCheckRow::Glyph() {
  if (!glyph_) glyph_ = std::make_unique<TBitmap>();
  return glyph_.get();
}

// Assigning through Glyph() reuses a bitmap that already exists, so pointers handed out earlier
// stay valid. Passing null destroys the bitmap and with it those pointers.
void TdxInspectorCheckRow::SetGlyph(TBitmap* Value) {
  if (Value)
    Glyph()->Assign(Value);
  else
    glyph_.reset();
  Changed();
}

void TdxInspectorCheckRow::SetBorder3D(bool Value) {
  if (border3D_ == Value) return;
  border3D_ = Value;
  Changed();
}

void TdxInspectorCheckRow::SetShowNullFieldStyle(TdxShowNullFieldStyle Value) {
  if (showNullFieldStyle_ == Value) return;
  showNullFieldStyle_ = Value;
  Changed();
}

void TdxInspectorCheckRow::SetGlyphCount(int Value) {
  if (glyphCount_ == Value) return;
  glyphCount_ = Value;
  // Without a bitmap the count has no visible effect, so no change is reported.
  if (glyph_) Changed();
}

int TdxInspectorCheckRow::GetMinHeight(TCanvas*) {
  return HasGlyphImage() ? glyph_->Height() : dxDefaultCheckSize().cy + 2;
}

void TdxInspectorCheckRow::SetValueChecked(const String& Value) {
  if (valueChecked_ == Value) return;
  valueChecked_ = Value;
  Changed();
}

void TdxInspectorCheckRow::SetValueGrayed(const String& Value) {
  if (valueGrayed_ == Value) return;
  valueGrayed_ = Value;
  Changed();
}

void TdxInspectorCheckRow::SetValueUnchecked(const String& Value) {
  if (valueUnchecked_ == Value) return;
  valueUnchecked_ = Value;
  Changed();
}

// The comparison ignores case, and the checked text is tested first, so it wins if both texts are
// equal. With the default texts, "true" gives cbsChecked, while an empty text or "Maybe" matches
// neither and gives cbsGrayed.
TdxCheckBoxState TdxInspectorCheckRow::TextToState(const String& Text) const {
  if (AnsiSameText(Text, valueChecked_)) return cbsChecked;
  if (AnsiSameText(Text, valueUnchecked_)) return cbsUnchecked;
  return cbsGrayed;
}

// The reverse of TextToState, though a round trip normalizes the text: "TRUE" comes back as
// "True", and an unmatched "Maybe" comes back as the grayed text.
String TdxInspectorCheckRow::StateToText(TdxCheckBoxState State) const {
  switch (State) {
    case cbsUnchecked:
      return valueUnchecked_;
    case cbsChecked:
      return valueChecked_;
    default:
      return valueGrayed_;
  }
}

void TdxInspectorCheckRow::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  if (auto* check = dynamic_cast<TdxInplaceCheckEdit*>(Editor)) {
    check->SetAlignment(taCenter);
    check->SetAllowGrayed(allowGrayed_);
    check->Style()->SetButtonStyle(border3D_ ? bts3D : btsSimple);
    // Passes glyph_ directly instead of calling Glyph(), which would create an empty bitmap; the
    // pointer is null when the row has no glyph, and the row keeps ownership.
    check->SetGlyph(glyph_.get());
    check->SetGlyphCount(glyphCount_);
    check->SetNullStyle(showNullFieldStyle_);
  }
}

// The state comes from the row's own text, not from Value.
void TdxInspectorCheckRow::InitEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  inherited::InitEditValue(Editor, Value);
  if (auto* check = dynamic_cast<TdxInplaceCheckEdit*>(Editor)) check->SetState(TextToState(GetEditText()));
}

// The text is set before Value is read back, so Value reports what the row now holds. An editor of
// another kind leaves the text as it was.
void TdxInspectorCheckRow::SaveEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  if (auto* check = dynamic_cast<TdxInplaceCheckEdit*>(Editor)) SetEditText(StateToText(check->State()));
  Value = GetEditText();
}

void TdxInspectorCheckRow::DoChange() {
  inherited::DoChange();
  // Changes made while the inspector is still setting up its editor are not reported as toggles.
  if (!Inspector() || Inspector()->IsSettingUpEditor() || !OnToggleClick) return;
  if (auto* check = dynamic_cast<TdxInplaceCheckEdit*>(Inspector()->InplaceEditor()))
    OnToggleClick(this, StateToText(check->State()), check->State());
}

// Hints are offered for the caption only, as the value cell paints a box instead of its text. For
// a value cell Text is left untouched.
bool TdxInspectorCheckRow::GetHintText(bool IsValue, const RECT& TextRect, String& Text) {
  return !IsValue && inherited::GetHintText(IsValue, TextRect, Text);
}

// Paints the cell without an editor, using the same settings as InitEditProperties. The state is
// taken from Cell.Text and handed over as a number.
void TdxInspectorCheckRow::PrepareViewData(TdxEditViewData* Data, const TdxInspectorCellViewData& Cell) {
  inherited::PrepareViewData(Data, Cell);
  Data->Data = static_cast<int>(TextToState(Cell.Text));
  Data->Alignment = taCenter;
  Data->ButtonStyle = border3D_ ? bts3D : btsSimple;
  if (auto* check = dynamic_cast<TdxCheckEditViewData*>(Data)) {
    // Keeps the value text from being drawn beside the box.
    check->CaptionText.clear();
    check->CheckGlyph = glyph_.get();
    check->CheckGlyphCount = glyphCount_;
    check->NullLook = showNullFieldStyle_;
  }
}

void TdxInspectorCheckRow::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxInspectorCheckRow*>(Source);
  // Opened before the inherited copy so that it and the setters below, which each may call
  // Changed, fall within one inspector update. It needs both an inspector and a source of this
  // kind, the same conditions that lead to EndUpdate.
  if (Inspector() && source) Inspector()->BeginUpdate();
  inherited::Assign(Source);
  if (source) {
    allowGrayed_ = source->allowGrayed_;
    SetBorder3D(source->border3D_);
    SetShowNullFieldStyle(source->showNullFieldStyle_);
    if (source->glyph_) SetGlyph(source->glyph_.get());
    SetGlyphCount(source->glyphCount_);
    SetValueChecked(source->valueChecked_);
    SetValueGrayed(source->valueGrayed_);
    SetValueUnchecked(source->valueUnchecked_);
    OnToggleClick = source->OnToggleClick;
    if (Inspector()) Inspector()->EndUpdate();
  }
}

void TdxInspectorCheckRow::RestoreDefaults() {
  inherited::RestoreDefaults();
  allowGrayed_ = false;
  border3D_ = false;
  showNullFieldStyle_ = nsUnchecked;
  glyph_.reset();
  glyphCount_ = 6;
  // Loaded again from the string table, as in the constructor, so both give the same default
  // texts.
  valueChecked_ = LoadResString(kCheckRowTrueTextId);
  valueGrayed_.clear();
  valueUnchecked_ = LoadResString(kCheckRowFalseTextId);
}
