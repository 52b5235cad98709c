#include "dx/editors/dxDateEdit.h"

#include "dx/editors/dxContainer.h"
#include "dx/editors/dxEditConsts.h"
#include "dx/editors/dxEditorRoutines.h"
#include "dx/editors/dxValueBounds.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StringTable.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxInplaceDateEdit)

TRENVIK_MESSAGE_MAP(TdxInplaceDateEdit) { M.On(CM_WININICHANGE, &TdxInplaceDateEdit::CMWinIniChange); }

TdxInplaceEditClass TdxInplaceDateEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInplaceDateEdit, TdxDropDownEditMetaClass> c("TdxInplaceDateEdit");
  return &c;
}

TdxInplaceDateEdit::TdxInplaceDateEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TdxInplaceDropDownEdit(AOwner, Class) {
  KeysToList = false;  // the calendar takes the focus
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
}

TdxInplaceDateEdit::~TdxInplaceDateEdit() {
  if (!calendar_) return;
  calendar_->OnDateSelected = nullptr;
  // A calendar whose closing freed this editor ends that closing and then frees itself.
  if (calendar_->OutliveEditor()) {
    RemoveComponent(calendar_);
    if (DropDownWindow == calendar_) DropDownWindow = nullptr;
  }
}

// --- Date ---

void TdxInplaceDateEdit::SetDate(TDateTime Value) {
  if (Value == editDate_ && !textEdited_) return;
  TCustomdxContainer* container = GetContainer();
  if (CanModify() || (container && container->IsInitialisingEditor())) SetDateInternal(Value);
}

void TdxInplaceDateEdit::SetDateInternal(TDateTime Value) {
  const TDateTime old = editDate_;
  editDate_ = Value;
  {
    TValueScope<bool> internal(internalChange_, true);
    SetText(DateToEditText(IsMasked(), Value));
  }
  textEdited_ = false;
  if (!internalChange_ && old != Value && OnEditDateChange) OnEditDateChange(this);
}

void TdxInplaceDateEdit::SetUseEditMask(bool Value) {
  if (useEditMask_ == Value) return;
  useEditMask_ = Value;
  UpdateEditMask();
}

void TdxInplaceDateEdit::UpdateEditMask() {
  {
    TValueScope<bool> internal(internalChange_, true);
    if (useEditMask_) {
      SetEditMask(GetDateEditMask());
    } else {
      SetEditMask(String());
      SetStoredValues(StoredValues() & ~dxsvEditMask);
    }
  }
  SetDateInternal(editDate_);
}

namespace {

// Reads a date text in the settings it was written in; the current settings come back on every path.
bool ParseDateTextInForm(const TFormatSettings& Form, const String& Text, TDateTime& Date) {
  const TFormatSettings current = FormatSettings();
  FormatSettings() = Form;
  TScopeExit restore([&] { FormatSettings() = current; });
  return ParseDateText(Text, Date);
}

}  // namespace

// The locale's formats and first day of the week are read at each use; the mask and the date shown
// are made again in the new form (a text left in the old one would be read in the new locale). A
// date typed and not yet validated is read in the old form first and carried over, still to be
// validated; without that the last validated date would replace it.
void TdxInplaceDateEdit::CMWinIniChange(TMessage& Message) {
  const bool follow = !Application || Application->UpdateFormatSettings();
  TDateTime typed = editDate_;
  const bool carried = follow && textEdited_ && !IsEmptyMaskText() && !GetEditText().empty() &&
                       ParseDateTextInForm(textForm_, GetEditText(), typed);
  inherited::Dispatch(Message);
  if (!follow) return;
  // The calendar, a pop-up outside the form, hears of the change only from here, and tells the
  // month list it holds open (a pop-up of its own that its repaint does not reach).
  if (calendar_) calendar_->Perform(CM_WININICHANGE, Message.WParam, Message.LParam);
  textForm_ = FormatSettings();
  TdxModifiedScope keep(*this);
  if (carried) editDate_ = typed;
  UpdateEditMask();
}

bool TdxInplaceDateEdit::IsEmptyMaskText() {
  return IsMasked() && StripMask(EditMask(), GetEditText(), ReadMaskBlank(EditMask())).find_first_not_of(u' ') ==
                           String::npos;
}

// --- Value interface ---

void TdxInplaceDateEdit::SetEditValue(const Variant& Value) {
  TValueScope<bool> internal(internalChange_, true);
  const bool empty = VarIsNull(Value) || Value.Type() == varEmpty ||
                     ((Value.Type() == varOleStr || Value.Type() == varString) && Value.AsString().empty());
  SetDateInternal(empty ? dxNullDate : Value.AsDateTime());
}

void TdxInplaceDateEdit::GetEditingValue(Variant& Value) {
  Value = editDate_ == dxNullDate ? Null() : VarFromDateTime(editDate_);
}

void TdxInplaceDateEdit::GetEditingText(String& Text) {
  if (IsEmptyMaskText()) {
    Text.clear();
    return;
  }
  TdxInplaceDropDownEdit::GetEditingText(Text);
}

void TdxInplaceDateEdit::Change() {
  if (internalChange_) return;
  // A handler of the change may free the editor.
  const TWeakComponent<TdxInplaceDateEdit> self(this);
  TdxInplaceDropDownEdit::Change();
  if (self) textEdited_ = true;
}

void TdxInplaceDateEdit::DoDateValidateInput(const String& Text, TDateTime& Date, bool& Error, String& Message) {
  if (OnDateValidateInput) OnDateValidateInput(this, Text, Date, Message, Error);
}

void TdxInplaceDateEdit::ValidateEdit() {
  TDateTime date = DateOnError == deToday ? Date() : dxNullDate;
  bool failed = false;
  if (GetModified()) {
    const String raw = GetEditText();
    if (IsEmptyMaskText() || (!IsMasked() && raw.empty()))
      date = dxNullDate;
    else
      failed = !ParseDateText(raw, date);
    if (DateValidation || failed) {
      if (Hiding()) {  // the host is closing the editor: its changes are dropped
        Reset();
        TValueScope<bool> internal(internalChange_, true);
        SetText(String());
        return;
      }
      bool error = DateValidation && failed;
      String message = LoadResString(dxSInvalidDate);
      const TWeakComponent<TdxInplaceDateEdit> self(this);
      DoDateValidateInput(raw, date, error, message);
      // Freed by the handler: the silent exception ends the key or focus change that asked for the
      // validation before it reads the editor again.
      if (!self) Abort();
      if (error) {
        if (!IsDesigning() && HandleAllocated() && IsWindowVisible(Handle())) ::SetFocus(Handle());
        MessageBeep(0);
        throw Exception(message);
      }
    }
    SetDate(date);
    SetModified(true);
  }
  TdxInplaceDropDownEdit::ValidateEdit();
}

// --- Calendar ---

void TdxInplaceDateEdit::DropDown() {
  if (DropDownShown || !IsEditable()) return;
  if (!calendar_)
    calendar_ = new TdxGridDatePopup(this);
  else if (calendar_->HandleAllocated())
    calendar_->RebuildWindow();
  calendar_->SetOwnerControl(this);
  DropDownWindow = calendar_;
  if (!DoDropDown()) return;
  calendar_->SetPopupBorder(GetActualPopupBorder());
  calendar_->SetShadow(Style()->Shadow());
  calendar_->Font()->Assign(Font());
  calendar_->TodayButtonShown = DateButtons.Contains(btnToday);
  calendar_->ClearButtonShown = DateButtons.Contains(btnClear);
  calendar_->OnDateSelected = nullptr;
  TDateTime start = Date();
  if (!IsEmptyMaskText()) {
    TDateTime parsed = dxNullDate;
    if (ParseDateText(GetEditText(), parsed)) dropDownDate_ = parsed;
  }
  if (dropDownDate_ != dxNullDate) start = TruncWithTolerance(dropDownDate_);
  calendar_->SetMonthStart(start);
  calendar_->SetPickStart(start);
  calendar_->OnDateSelected = [this](TObject* Sender) { CalendarDateSelected(Sender); };
  calendar_->FitToMetrics();
  PlacePopup(calendar_, false);
  DropDownShown = true;
  calendar_->ShowPopup();
  if (calendar_->CanFocus()) calendar_->SetFocus();
}

void TdxInplaceDateEdit::CloseUp(bool Accept) {
  if (calendar_ && DropDownShown) calendar_->ClosePopup(Accept);
  DropDownShown = false;
}

void TdxInplaceDateEdit::CalendarDateSelected(TObject*) {
  TDateTime date = calendar_->GetPickStart();
  if (SaveTime && date != dxNullDate && dropDownDate_ != dxNullDate) {
    const TDateTime time = GetTimePart(dropDownDate_);
    date += date < 0 ? -time : time;
  }
  const TWeakComponent<TdxInplaceDateEdit> self(this);  // the date change's handler may free the editor
  SetDate(date);
  if (self) SetModified(true);
}
