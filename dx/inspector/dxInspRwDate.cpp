/*
 * Passes the settings of date and time rows on to their in-place editors and handles copying and
 * resetting them. The date row builds on the drop-down row and also routes the editor's input
 * validation back to itself; the time row builds on the plain row and has its own way of saving.
 * Settings travel one way, from row to editor, each time InitEditProperties runs.
 */
#include "dx/inspector/dxInspRwDate.h"

#include "dx/inspector/dxInspctControl.h"

TRENVIK_IMPLEMENT_CLASS(TdxInspectorDateEdit)
TRENVIK_IMPLEMENT_CLASS(TdxInspectorTimeEdit)
TRENVIK_PUBLISHED(TdxInspectorDateRow) {
  using R = TdxInspectorDateRow;
  // Of the shared drop-down settings, only the button glyph and the popup placement are published
  // for dates.
  PublishButtonGlyph(P);
  PublishPopupPlacement(P);
  // The defaults listed here have to match the field initializers and RestoreDefaults.
  P.Property("DateButtons", &R::DateButtons, &R::SetDateButtons).Default(TDateButtons{btnToday, btnClear});
  P.Property("DateOnError", &R::DateOnError, &R::SetDateOnError).Default(deToday);
  P.Property("DateValidation", &R::DateValidation, &R::SetDateValidation).Default(false);
  P.Property("SaveTime", &R::SaveTime, &R::SetSaveTime).Default(true);
  P.Property("UseEditMask", &R::UseEditMask, &R::SetUseEditMask).Default(false);
  P.Event("OnDateValidateInput", &R::OnDateValidateInput);
}
TRENVIK_PUBLISHED(TdxInspectorTimeRow) {
  using R = TdxInspectorTimeRow;
  P.Property("TimeEditFormat", &R::TimeEditFormat, &R::SetTimeEditFormat).Default(tfHourMinSec);
  P.Property("UseCtrlIncrement", &R::UseCtrlIncrement, &R::SetUseCtrlIncrement).Default(true);
}
TRENVIK_PUBLISHED(TdxInspectorTextDateRow) {
  P.Property("Text", &TdxInspectorTextDateRow::Text, &TdxInspectorTextDateRow::SetText);
}
TRENVIK_PUBLISHED(TdxInspectorTextTimeRow) {
  P.Property("Text", &TdxInspectorTextTimeRow::Text, &TdxInspectorTextTimeRow::SetText);
}

TdxInplaceEditClass TdxInspectorDateEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInspectorDateEdit, TdxDropDownEditMetaClass> c("TdxInspectorDateEdit");
  return &c;
}

TdxInplaceEditClass TdxInspectorTimeEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInspectorTimeEdit, TdxSpinEditMetaClass> c("TdxInspectorTimeEdit");
  return &c;
}

// The inherited call first applies the drop-down settings; those for dates are added only if the
// editor is a date editor.
void TdxInspectorDateRow::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  if (auto* date = dynamic_cast<TdxInplaceDateEdit*>(Editor)) {
    date->DateButtons = dateButtons_;
    // Removes the button from the editor's set only, so the row's own setting survives. A required
    // date with the default buttons is left with btnToday.
    if (IsDateRequired()) date->DateButtons.Exclude(btnClear);
    date->DateOnError = dateOnError_;
    date->DateValidation = dateValidation_;
    date->SaveTime = saveTime_;
    date->SetUseEditMask(useEditMask_);
    // Date, Message and Error are passed by reference, so what the handler sets reaches the
    // editor. The editor's sender is dropped, and DoDateValidateInput passes the row instead. The
    // callback captures this, so it must not be called after the row is destroyed.
    date->OnDateValidateInput = [this](TObject*, const String& Text, TDateTime& Date, String& Message,
                                       bool& Error) { DoDateValidateInput(Text, Date, Message, Error); };
  }
}

void TdxInspectorDateRow::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxInspectorDateRow*>(Source);
  // A source of another kind is left entirely to the base class.
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // Held until the method returns, so it spans both the inherited copy and the fields below.
  const TdxRowUpdateScope update(this);
  inherited::Assign(Source);
  dateButtons_ = source->dateButtons_;
  dateOnError_ = source->dateOnError_;
  dateValidation_ = source->dateValidation_;
  saveTime_ = source->saveTime_;
  useEditMask_ = source->useEditMask_;
  OnDateValidateInput = source->OnDateValidateInput;
}

void TdxInspectorDateRow::RestoreDefaults() {
  inherited::RestoreDefaults();
  dateButtons_ = TDateButtons{btnToday, btnClear};
  dateOnError_ = deToday;
  dateValidation_ = false;
  saveTime_ = true;
  useEditMask_ = false;
}

void TdxInspectorTimeRow::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  if (auto* time = dynamic_cast<TdxInplaceTimeEdit*>(Editor)) {
    time->SetTimeEditFormat(timeEditFormat_);
    time->UseCtrlIncrement = useCtrlIncrement_;
  }
}

// Replaces the inherited saving without calling it. The text is set first and then read back, so
// Value matches what the row holds.
void TdxInspectorTimeRow::SaveEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  auto* time = dynamic_cast<TdxInplaceTimeEdit*>(Editor);
  // An editor that is not a time editor has its text stored unchanged. With a time editor,
  // midnight gives an empty text and other times give the editor's text, so a stored text cannot
  // tell midnight from no time.
  SetEditText(time && time->GetTime() == 0 ? String() : Editor->Text());
  Value = GetEditText();
}

void TdxInspectorTimeRow::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxInspectorTimeRow*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // As in the date row, the scope covers the inherited copy too.
  const TdxRowUpdateScope update(this);
  inherited::Assign(Source);
  timeEditFormat_ = source->timeEditFormat_;
  useCtrlIncrement_ = source->useCtrlIncrement_;
}

void TdxInspectorTimeRow::RestoreDefaults() {
  inherited::RestoreDefaults();
  // The same values as the field initializers and the published defaults.
  timeEditFormat_ = tfHourMinSec;
  useCtrlIncrement_ = true;
}
