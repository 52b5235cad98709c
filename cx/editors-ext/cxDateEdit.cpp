// The date edit control: its value as a date, the kept time of day, and the drop-down calendar.
#include <algorithm>
#include <cmath>

#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxEditScopes.h"
#include "cx/foundation/cxClasses.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomDateEdit)
TRENVIK_PUBLISHED(TcxDateEdit) {
  PublishAutoSize(P);
  PublishBeepOnEnter(P);
  PublishEditControl(P, false);
  PublishEditValue(P);
  P.Property("Date", &TcxCustomDateEdit::Date, &TcxCustomDateEdit::SetDate).Stored(false);
}

TcxCustomDateEdit::TcxCustomDateEdit(TComponent* AOwner) : TcxCustomPopupEdit(AOwner) {
  CreateProperties();
  calendar_ = new TcxPopupCalendar(this);
  calendar_->SetVisible(false);
  calendar_->GetEditDate = [this] { return Date(); };
  calendar_->OnHidePopup = [this](TObject*) {
    if (PopupWindow()) PopupWindow()->PostClosePopup();
  };
  calendar_->TodayButton()->LookAndFeel()->SetMasterLookAndFeel(Style()->LookAndFeel());
  calendar_->ClearButton()->LookAndFeel()->SetMasterLookAndFeel(Style()->LookAndFeel());
  Properties()->SetPopupControl(calendar_);
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
  // The base made its popup window before this class's override could switch the loop off.
  if (PopupWindow()) PopupWindow()->SetOwnLoop(false);
  GetFormatController()->AddListener(this);
}

TcxCustomDateEdit::~TcxCustomDateEdit() {
  GetFormatController()->RemoveListener(this);
  if (HasPopupWindow()) RestorePopupControl();
  Properties()->SetPopupControl(nullptr);
  delete calendar_;
}

TDateTime TcxCustomDateEdit::Date() {
  const Variant& value = EditValue();
  if (VarIsNull(value) || VarIsEmpty(value) || (VarIsStr(value) && VarToStr(value).empty())) return cxNullDate;
  try {
    return value.AsDateTime();
  } catch (const EConvertError&) {
    return cxNullDate;
  } catch (const EVariantError&) {
    return cxNullDate;
  }
}

void TcxCustomDateEdit::SetDate(TDateTime Value) {
  if (Value == Date()) return;
  SetEditValue(Value == cxNullDate ? Null() : VarFromDateTime(Value));
}

void TcxCustomDateEdit::FitValueToBounds() {
  TcxCustomDateEditProperties* properties = ActiveProperties();
  const TDateTime date = Date();
  if (date == cxNullDate || properties->MinValue() == properties->MaxValue()) return;
  const TDateTime fitted = std::clamp<TDateTime>(date, properties->MinValue(), properties->MaxValue());
  if (fitted == date) return;
  if (Modified()) {
    TClearingScope userChange(this);
    SetDate(fitted);
  } else {
    SetDate(fitted);
  }
}

void TcxCustomDateEdit::DisplayToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) {
  TcxCustomDateEditProperties* properties = ActiveProperties();
  const String text = VarToStr(DisplayValue);
  if (text == properties->EmptyDateText()) {
    EditValue = Null();
    return;
  }
  if (validatedDate_ != cxNullDate && text == validatedText_) {
    EditValue = VarFromDateTime(validatedDate_);
    return;
  }
  TDateTime date = cxNullDate;
  if (!TryTextToDate(text, !GetFormatController()->UsePlatformDateFormats(), date) &&
      !SmartTextToDate(text, date)) {
    if (properties->DateOnError() != deToday) {
      EditValue = Null();
      return;
    }
    // Today stands in for the text; the time of day kept must survive it as it survives a date typed.
    date = std::floor(::Date());
  }
  if (properties->SaveTime() && TimeOfValue(date) == 0 && keptTime_ != 0)
    date += date < 0 ? -keptTime_ : keptTime_;
  EditValue = VarFromDateTime(date);
}

void TcxCustomDateEdit::InternalSetEditValue(const Variant& Value, bool AValidateEditValue) {
  if (IsDestroying()) return;
  Variant value = Value;
  if (cxIsDateEditValue(value)) {
    if (ActiveProperties()->SaveTime()) {
      keptTime_ = TimeOfValue(value.AsDateTime());
    } else {
      keptTime_ = 0;
      value = static_cast<int>(DateOfValue(value.AsDateTime()));
    }
  }
  inherited::InternalSetEditValue(value, AValidateEditValue);
}

void TcxCustomDateEdit::PropertiesChanged(TObject* Sender) {
  if (IsEditUnavailable()) return;
  TcxCustomDateEditProperties* properties = ActiveProperties();
  const Variant& value = EditValue();
  if (!properties->SaveTime() && cxIsDateEditValue(value) &&
      TimeOfValue(value.AsDateTime()) != 0)
    SetEditValue(static_cast<int>(DateOfValue(value.AsDateTime())));
  properties->UpdateEditMask();
  // The mask's mode works on the window: without one the change waits for CreateHandle.
  if (!HandleAllocated()) return;
  const bool maskChanged = properties->MaskKind() != textMaskKind_ || properties->EditMask() != textMask_;
  textMaskKind_ = properties->MaskKind();
  textMask_ = properties->EditMask();
  if (maskChanged && Focused() && !showingInNewForm_)
    ShowInNewForm([this, Sender] { inherited::PropertiesChanged(Sender); });
  else
    inherited::PropertiesChanged(Sender);
}

namespace {

// Reads a typed date as the editor validates it, in the settings given; the current settings come
// back on every path.
bool ReadDateInForm(const TFormatSettings& form, const String& text, TDateTime& date) {
  TFormatSettings& settings = FormatSettings();
  const TFormatSettings current = settings;
  settings = form;
  TScopeExit restore([&] { settings = current; });
  return SmartTextToDate(text, date);
}

}  // namespace

void TcxCustomDateEdit::FormatChanged() {
  // A text typed and not yet left is read in the settings it was typed under, before the new mask
  // comes: left as it was, it would be read in the new locale when left (refused, or another date).
  ShowInNewForm([this] {
    textForm_ = FormatSettings();
    PropertiesChanged(nullptr);
  });
}

void TcxCustomDateEdit::ShowInNewForm(const std::function<void()>& AChange) {
  TDateTime typed = cxNullDate;
  const bool touched = HandleAllocated() && ModifiedAfterEnter();
  const bool carried = touched && ReadTypedDate(typed);
  // The new mask replaces the text, and its selection with it.
  const bool wholeSelected = HandleAllocated() && WholeTextSelected();
  // The mask applied again to a text the user has not touched is no change of theirs.
  if (!touched) SaveModified();
  {
    TcxFlagScope once(showingInNewForm_);
    AChange();
  }
  if (!touched) RestoreModified();
  if (!HandleAllocated()) return;
  if (carried) {
    // Still the user's text, to be validated when left: shown in the new form.
    Variant display;
    ActiveProperties()->PrepareDisplayValue(VarFromDateTime(typed), display, IsEditFocused());
    SetInternalDisplayValue(display);
  } else if (!touched) {
    // A text the user has not touched shows the value again, in the new form.
    RedisplayInNewFormat(wholeSelected);
  }
}

bool TcxCustomDateEdit::ReadTypedDate(TDateTime& date) {
  Variant display;
  GetDisplayValue(display);
  const String text = VarToStr(display);
  return text != ActiveProperties()->EmptyDateText() && ReadDateInForm(textForm_, text, date);
}

void TcxCustomDateEdit::CreateHandle() {
  inherited::CreateHandle();
  PropertiesChanged(nullptr);
}

void TcxCustomDateEdit::CreatePopupWindow() {
  inherited::CreatePopupWindow();
  // Opening the calendar returns at once; the calendar closes the popup itself.
  PopupWindow()->SetOwnLoop(false);
}

void TcxCustomDateEdit::DropDown() {
  ActiveProperties()->SetPopupControl(calendar_);
  inherited::DropDown();
}

void TcxCustomDateEdit::SetupPopupWindow() {
  inherited::SetupPopupWindow();
  TcxCustomDateEditProperties* properties = ActiveProperties();
  calendar_->HandleNeeded();
  calendar_->SetColor(Style()->Color());
  calendar_->SetFlat(Style()->LookAndFeel()->Kind() != lfStandard);
  calendar_->SetDateButtons(properties->DateButtons());
  calendar_->OnDateChanged = nullptr;
  const TDateTime date = Date();
  popupDate_ = date;
  const TDateTime shown = date == cxNullDate ? std::floor(::Date()) : DateOfValue(date);
  calendar_->SetFirstDate(shown);
  calendar_->SetSelectDate(shown);
  calendar_->UpdateButtonCaptions();
  calendar_->Font()->Assign(Style()->Font());
  calendar_->AdjustCalendarSize();
  calendar_->OnDateChanged = [this](TObject*) { CalendarDateChanged(); };
}

void TcxCustomDateEdit::CalendarDateChanged() {
  TDateTime date = calendar_->SelectDate();
  if (ActiveProperties()->SaveTime() && date != cxNullDate && popupDate_ != cxNullDate) {
    const TDateTime time = TimeOfValue(popupDate_);
    date += date < 0 ? -time : time;
  }
  if (date == Date() || !DoEditing()) return;
  // The value's change handlers may free the edit.
  const TWeakComponent<TcxCustomDateEdit> self(this);
  SetDate(date);
  if (self) SetModifiedAfterEnter(true);
}

void InitializeDateEdit() {
  GetRegisteredEditProperties()->Register(TcxDateEditProperties::StaticClass(),
                                          cxGetResourceString(cxSEditDateEditDescription));
}

void FinalizeDateEdit() { GetRegisteredEditProperties()->Unregister(TcxDateEditProperties::StaticClass()); }
