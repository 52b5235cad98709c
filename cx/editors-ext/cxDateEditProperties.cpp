// The date edit's settings: the mask of the input kind, a value's text, and the validation of a
// typed text (smart words, the answer to invalid text, the bounds, the kept time of day).
#include <cmath>

#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/editors/cxEditConsts.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxEditScopes.h"
#include "cx/foundation/cxClasses.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FMTBcd.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomDateEditProperties)

using DateProps = TcxCustomDateEditProperties;
// The values given to Default must match the initial values of the fields in the class, such as
// deNoChange and ikRegExpr: a property equal to its default is left out when a form is saved, and
// loading then relies on the constructor's value.
TRENVIK_PUBLISHED(TcxDateEditProperties) {
  PublishAlignmentObject(P);
  P.Property("ButtonGlyph", &DateProps::ButtonGlyph, &DateProps::SetButtonGlyph)
      .Stored(&DateProps::IsButtonGlyphStored);
  P.Property("DateButtons", &DateProps::DateButtons, &DateProps::SetDateButtons)
      .Default(TDateButtons{btnToday, btnClear});
  P.Property("DateOnError", &DateProps::DateOnError, &DateProps::SetDateOnError).Default(deNoChange);
  P.Property("ImmediatePost", &DateProps::ImmediatePost, &DateProps::SetImmediatePost).Default(false);
  P.Property("InputKind", &DateProps::InputKind, &DateProps::SetInputKind).Default(ikRegExpr);
  P.Property("MaxDate", &DateProps::MaxDate, &DateProps::SetMaxDate).Stored(&DateProps::IsMaxValueStored);
  P.Property("MinDate", &DateProps::MinDate, &DateProps::SetMinDate).Stored(&DateProps::IsMinValueStored);
  PublishReadOnly(P);
  P.Property("SaveTime", &DateProps::SaveTime, &DateProps::SetSaveTime).Default(true);
  P.Property("ShowTime", &DateProps::ShowTime, &DateProps::SetShowTime).Default(true);
  P.Event("OnChange", &DateProps::OnChange);
  P.Event("OnCloseUp", &DateProps::OnCloseUp);
  P.Event("OnEditValueChanged", &DateProps::OnEditValueChanged);
  P.Event("OnInitPopup", &DateProps::OnInitPopup);
  P.Event("OnPopup", &DateProps::OnPopup);
  P.Event("OnValidate", &DateProps::OnValidate);
}

// A plain number counts as days with the time of day as its fraction, so 2.5 is noon of day 2.
// Null and text fail the test, so callers that accept them check for them separately.
bool cxIsDateEditValue(const Variant& AValue) {
  return AValue.Type() == varDate || VarIsNumeric(AValue) || VarIsSQLTimeStamp(AValue);
}

namespace {

// A masked date is typed in the locale's edit format (every day and month with two digits), the
// form its mask is made from; the locale's own short form ("6/1/2005") would not fit the mask.
String DateText(bool AMaskEditForm, TDateTime ADate) {
  // The null date skips the edit format and takes the display path, whichever form was asked for.
  if (AMaskEditForm && ADate != cxNullDate) return FormatDateTime(GetFormatController()->DateEditFormat(), ADate);
  return DateToDisplayText(true, ADate);
}

}  // namespace

// The mask must be made here, because the initial input kind never passes through SetInputKind.
TcxCustomDateEditProperties::TcxCustomDateEditProperties(TPersistent* AOwner) : TcxCustomPopupEditProperties(AOwner) {
  SetCaseInsensitive(true);
  SetImmediateDropDown(false);
  SetPopupSizeable(false);
  SetValidateOnEnter(true);
  UpdateEditMask();
}

// A source of another class gives only what the base copies. The bounds are not copied here, since
// MinDate and MaxDate are only other names for the base's MinValue and MaxValue.
void TcxCustomDateEditProperties::Assign(TPersistent* Source) {
  TcxUpdateScope update(this);
  inherited::Assign(Source);
  auto* source = dynamic_cast<TcxCustomDateEditProperties*>(Source);
  if (!source) return;
  SetDateButtons(source->DateButtons());
  SetDateOnError(source->DateOnError());
  SetInputKind(source->InputKind());
  SetSaveTime(source->SaveTime());
  SetShowTime(source->ShowTime());
}

void TcxCustomDateEditProperties::SetDateButtons(TDateButtons Value) {
  if (dateButtons_ == Value) return;
  dateButtons_ = Value;
  Changed();
}

void TcxCustomDateEditProperties::SetDateOnError(TDateOnError Value) {
  if (dateOnError_ == Value) return;
  dateOnError_ = Value;
  Changed();
}

// The mask is renewed before Changed, so that whoever is notified already finds the mask of the
// new kind.
void TcxCustomDateEditProperties::SetInputKind(TcxInputKind Value) {
  if (inputKind_ == Value) return;
  inputKind_ = Value;
  UpdateEditMask();
  Changed();
}

void TcxCustomDateEditProperties::SetSaveTime(bool Value) {
  if (saveTime_ == Value) return;
  saveTime_ = Value;
  Changed();
}

// Only the text made by PrepareDisplayValue loses the time of day; the value keeps it.
void TcxCustomDateEditProperties::SetShowTime(bool Value) {
  if (showTime_ == Value) return;
  showTime_ = Value;
  Changed();
}

// The edit calls this from its own PropertiesChanged, so a notification from here could lead back
// into it. The earlier lock state is put back, not simply cleared, so a caller that already held
// the lock still holds it afterwards.
void TcxCustomDateEditProperties::UpdateEditMask() {
  const bool locked = IsChangedLocked();
  SetChangedLocked(true);
  TcxFormatController* formats = GetFormatController();
  switch (inputKind_) {
    case ikMask:
      SetMaskKind(emkStandard);
      SetEditMask(formats->StandardDateEditMask());
      break;
    case ikRegExpr:
      SetMaskKind(emkRegExprEx);
      SetEditMask(formats->RegExprDateEditMask());
      break;
    default:
      SetEditMask(String());
      break;
  }
  SetChangedLocked(locked);
}

// Validation and the edit compare a text with this one to recognise an empty edit, because a
// masked edit without a date still shows its mask's blanks.
String TcxCustomDateEditProperties::EmptyDateText() { return IsMasked() ? EmptyMaskText() : String(); }

TClass TcxCustomDateEditProperties::GetContainerClass() { return TcxDateEdit::StaticClass(); }

// Only the kind of value is judged here; the bounds are checked in ValidateDisplayValue.
bool TcxCustomDateEditProperties::IsEditValueValid(Variant& EditValue, bool) {
  return VarIsNull(EditValue) || cxIsDateEditValue(EditValue);
}

void TcxCustomDateEditProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                      bool AEditFocused) {
  if (VarIsNull(AEditValue)) {
    DisplayValue = EmptyDateText();
    return;
  }
  // A value that is no date is shown as it stands.
  if (!cxIsDateEditValue(AEditValue)) {
    DisplayValue = AEditValue;
    return;
  }
  TDateTime date = AEditValue.AsDateTime();
  if (!showTime_) date = DateOfValue(date);
  // The two-digit edit form is used only while a standard mask is being typed in. A regular
  // expression mask gets the display form even when focused.
  const String text = DateText(AEditFocused && inputKind_ == ikMask, date);
  if (AEditFocused && IsMasked())
    inherited::PrepareDisplayValue(Variant(text), DisplayValue, true);
  else
    DisplayValue = text;
}

// The outcome is passed on in two ways: the text through DisplayValue, and the exact date through
// SetValidatedDate. DisplayToEditValue then takes that date as long as the text still matches.
void TcxCustomDateEditProperties::ValidateDisplayValue(Variant& DisplayValue, String& ErrorText, bool& Error,
                                                       TcxCustomEdit* AEdit) {
  auto* edit = dynamic_cast<TcxCustomDateEdit*>(AEdit);
  // Cleared before any return, so that a failed or empty text cannot leave the date of an earlier
  // one behind.
  if (edit) edit->SetValidatedDate(String(), cxNullDate);
  const String text = VarToStr(DisplayValue);
  if (text == EmptyDateText()) {
    // An emptied edit forgets its time of day, so the next date typed does not inherit it.
    if (edit) edit->SetKeptTime(0);
    return;
  }
  TDateTime date = cxNullDate;
  const bool editFormat = inputKind_ == ikMask;
  Error = !SmartTextToDate(text, date);
  if (Error)
    ErrorText = cxGetResourceString(cxSDateError);
  else
    DisplayValue = DateText(editFormat, date);
  // A handler takes the place of DateOnError. It may change the text or clear the error, so its
  // text is read again unless it reports an error.
  if (OnValidate) {
    OnValidate(AEdit, DisplayValue, ErrorText, Error);
    if (!Error) Error = !SmartTextToDate(VarToStr(DisplayValue), date);
  } else if (Error && dateOnError_ != deNoChange) {
    // With deToday the text becomes today at midnight. With deNull it becomes the empty text, and
    // the null date then leaves the method below without an error.
    date = dateOnError_ == deToday ? std::floor(::Date()) : cxNullDate;
    DisplayValue = date == cxNullDate ? EmptyDateText() : DateText(editFormat, date);
    Error = false;
  }
  if (Error || date == cxNullDate) return;
  // Cut before the bounds check, so that the check sees the date that will become the value.
  if (!saveTime_) date = DateOfValue(date);
  // Equal bounds mean that there are none, as in FitValueToBounds.
  if (MinValue() != MaxValue()) {
    CheckValueBounds(Variant(cxDateTimeToText(date)), ErrorText, AEdit, Error);
    if (Error) return;
  }
  // Other editors have no kept time to add. With a kept time of 0.25, date 38000 becomes 38000.25
  // and date -2 becomes -2.25, because the fraction of a negative date also counts forward from
  // midnight.
  if (!edit) return;
  // The time of day a date without one gets back when it becomes the value.
  if (saveTime_ && TimeOfValue(date) == 0 && edit->KeptTime() != 0) date += date < 0 ? -edit->KeptTime() : edit->KeptTime();
  // A time typed with the date replaces the one kept before.
  edit->SetKeptTime(saveTime_ ? TimeOfValue(date) : 0);
  // The value is the date just read, not one read again from the text shown for it (which may
  // lack its time of day or be in a form the text conversion reads otherwise).
  edit->SetValidatedDate(VarToStr(DisplayValue), date);
}
