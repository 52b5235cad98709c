// The date edit: a masked popup editor whose value is a date or Null, typed as text (smart words,
// the locale's formats) or picked in a drop-down calendar; the time of day survives date changes
// when SaveTime is set.
#pragma once

#include "cx/editors-ext/cxCalendar.h"
#include "cx/editors/cxFormats.h"
#include "cx/editors/cxPopupEdit.h"
#include <functional>

#include "platform/rtl/FormatSettings.h"

TRENVIK_ENUM(TDateOnError, deNoChange, deToday, deNull);
TRENVIK_ENUM(TcxInputKind, ikStandard, ikMask, ikRegExpr);

// A value the date edit reads as a date: a date, a number of days or an SQL time stamp.
bool cxIsDateEditValue(const Variant& AValue);

class TcxCustomDateEditProperties : public TcxCustomPopupEditProperties {
  TRENVIK_CLASS(TcxCustomDateEditProperties, TcxCustomPopupEditProperties);

 public:
  explicit TcxCustomDateEditProperties(TPersistent* AOwner);

  void Assign(TPersistent* Source) override;

  TDateButtons DateButtons() const { return dateButtons_; }
  void SetDateButtons(TDateButtons Value);
  TDateOnError DateOnError() const { return dateOnError_; }
  void SetDateOnError(TDateOnError Value);
  TcxInputKind InputKind() const { return inputKind_; }
  void SetInputKind(TcxInputKind Value);
  bool SaveTime() const { return saveTime_; }
  void SetSaveTime(bool Value);
  bool ShowTime() const { return showTime_; }
  void SetShowTime(bool Value);
  TDateTime MaxDate() { return MaxValue(); }
  void SetMaxDate(TDateTime Value) { SetMaxValue(Value); }
  TDateTime MinDate() { return MinValue(); }
  void SetMinDate(TDateTime Value) { SetMinValue(Value); }
  // The edit mask of the input kind, set without a change notification.
  void UpdateEditMask();
  // The text an empty value shows (the mask's empty text).
  String EmptyDateText();

  TClass GetContainerClass() override;
  TcxEditDisplayFormatOptions GetDisplayFormatSupport() override { return {dfoSupports, dfoNoCurrencyValue}; }
  bool SupportsValueBounds() override { return true; }
  // A container reads the data source's text while the data source formats the value.
  TcxEditValueSource GetEditValueSource(bool AEditFocused) override {
    return UsesDisplayFormat(AEditFocused) ? evsText : evsValue;
  }
  bool PostAfterPopupClosed() override { return true; }
  bool IsEditValueValid(Variant& EditValue, bool AEditFocused) override;
  void PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditFocused) override;
  void ValidateDisplayValue(Variant& DisplayValue, String& ErrorText, bool& Error, TcxCustomEdit* AEdit) override;

 private:
  TDateButtons dateButtons_{btnToday, btnClear};
  TDateOnError dateOnError_ = deNoChange;
  TcxInputKind inputKind_ = ikRegExpr;
  bool saveTime_ = true;
  bool showTime_ = true;
};

class TcxDateEditProperties : public TcxCustomDateEditProperties {
  TRENVIK_CLASS(TcxDateEditProperties, TcxCustomDateEditProperties);

 public:
  explicit TcxDateEditProperties(TPersistent* AOwner) : TcxCustomDateEditProperties(AOwner) {}
};

class TcxCustomDateEdit : public TcxCustomPopupEdit, public IcxFormatControllerListener {
  TRENVIK_CLASS(TcxCustomDateEdit, TcxCustomPopupEdit);

 public:
  explicit TcxCustomDateEdit(TComponent* AOwner);
  ~TcxCustomDateEdit() override;

  TcxCustomDateEditProperties* ActiveProperties() {
    return static_cast<TcxCustomDateEditProperties*>(GetActiveProperties());
  }
  TcxCustomDateEditProperties* Properties() const {
    return static_cast<TcxCustomDateEditProperties*>(TcxCustomEdit::Properties());
  }
  // The value as a date; the null date for an empty value or one that is no date.
  TDateTime Date();
  void SetDate(TDateTime Value);
  TcxPopupCalendar* Calendar() const { return calendar_; }
  // The time of day kept for dates typed or picked without one.
  TDateTime KeptTime() const { return keptTime_; }
  void SetKeptTime(TDateTime Value) { keptTime_ = Value; }
  // The date validation read from the text it shows as AText: the value that text stands for while
  // the edit shows it.
  void SetValidatedDate(const String& AText, TDateTime ADate) {
    validatedText_ = AText;
    validatedDate_ = ADate;
  }
  // Dates below MinDate become MinDate, above MaxDate become MaxDate.
  void FitValueToBounds();

  TClass GetPropertiesClass() override { return TcxDateEditProperties::StaticClass(); }
  void DisplayToEditValue(const Variant& DisplayValue, Variant& EditValue, bool AEditFocused) override;
  void InternalSetEditValue(const Variant& Value, bool AValidateEditValue) override;
  void PropertiesChanged(TObject* Sender) override;
  void CreatePopupWindow() override;
  void DropDown() override;
  void SetupPopupWindow() override;
  // IcxFormatControllerListener
  void FormatChanged() override;

 protected:
  void CreateHandle() override;

 private:
  void CalendarDateChanged();
  // The date the text typed and not yet left reads as in the settings it was typed under; false when
  // it is empty or reads as no date there.
  bool ReadTypedDate(TDateTime& date);
  // Runs a change that gives the text another form (a mask, the regional settings) while it may be
  // shown: a text the user typed and has not left is carried into the new form, still to be
  // validated; one they have not touched shows the value again in it.
  void ShowInNewForm(const std::function<void()>& AChange);

  TcxPopupCalendar* calendar_ = nullptr;
  TDateTime popupDate_ = cxNullDate;
  TDateTime keptTime_ = 0;
  String validatedText_;
  TDateTime validatedDate_ = cxNullDate;
  // The regional settings the shown text is in: those of the last change heard.
  TFormatSettings textForm_ = FormatSettings();
  // The mask the shown text is in: a text left in another mask would refuse what the new one takes.
  String textMask_;
  TcxEditMaskKind textMaskKind_ = emkStandard;
  bool showingInNewForm_ = false;
};

class TcxDateEdit : public TcxCustomDateEdit {
  TRENVIK_CLASS(TcxDateEdit, TcxCustomDateEdit);

 public:
  explicit TcxDateEdit(TComponent* AOwner) : TcxCustomDateEdit(AOwner) {}
};

void InitializeDateEdit();
void FinalizeDateEdit();
