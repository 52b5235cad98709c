// The calc edit's settings: the digit budget, the closing on "=", and the text of a value (the
// plain number while focused, the display format otherwise).
#include "cx/editors-ext/cxCalc.h"

#include <algorithm>
#include <limits>

#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxEditScopes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"

// Holds the calc edit's settings and turns its value into text. Each setter shown returns early on
// an unchanged value and otherwise calls Changed, through which the edit hands the new settings to
// its drop-down calculator. The precision also drives the text length limit, so the two move
// together. Number checks go to the currency parser, and unfocused formatting goes to the base
// class.
TRENVIK_IMPLEMENT_CLASS(TcxCustomCalcEditProperties)

using CalcProps = TcxCustomCalcEditProperties;
// The defaults given for BeepOnError, Precision and QuickClose repeat the starting values in the
// constructor and the member initializers, so change both places together.
TRENVIK_PUBLISHED(TcxCalcEditProperties) {
  PublishAlignmentObject(P);
  PublishAutoSelect(P, true);
  P.Property("BeepOnError", &TcxCustomEditProperties::BeepOnError, &CalcProps::SetBeepOnError)
      .Default(true);
  P.Property("ButtonGlyph", &CalcProps::ButtonGlyph, &CalcProps::SetButtonGlyph).Stored(&CalcProps::IsButtonGlyphStored);
  P.Property("ImmediatePost", &CalcProps::ImmediatePost, &CalcProps::SetImmediatePost).Default(false);
  P.Property("Precision", &CalcProps::Precision, &CalcProps::SetPrecision).Default(13);
  PublishReadOnly(P);
  P.Property("QuickClose", &CalcProps::QuickClose, &CalcProps::SetQuickClose).Default(false);
  PublishUseLeftAlignmentOnEditing(P);
  P.Event("OnChange", &CalcProps::OnChange);
  P.Event("OnCloseUp", &CalcProps::OnCloseUp);
  P.Event("OnEditValueChanged", &CalcProps::OnEditValueChanged);
  P.Event("OnInitPopup", &CalcProps::OnInitPopup);
  P.Event("OnPopup", &CalcProps::OnPopup);
  P.Event("OnValidate", &CalcProps::OnValidate);
}

TcxCustomCalcEditProperties::TcxCustomCalcEditProperties(TPersistent* AOwner) : TcxCustomPopupEditProperties(AOwner) {
  inherited::SetBeepOnError(true);
  // This is the default precision of 13 plus 2. SetPrecision(13) could not set it here, because it
  // returns early on an unchanged value.
  SetMaxLength(15);
  SetPopupSizeable(false);
  SetImmediateDropDown(false);
  SetValidateOnEnter(true);
}

void TcxCustomCalcEditProperties::Assign(TPersistent* Source) {
  TcxUpdateScope update(this);
  inherited::Assign(Source);
  auto* source = dynamic_cast<TcxCustomCalcEditProperties*>(Source);
  // A source of another class has already given what the base could take; the three settings below
  // then keep their values.
  if (!source) return;
  SetBeepOnError(source->BeepOnError());
  SetPrecision(source->Precision());
  SetQuickClose(source->QuickClose());
}

// A precision of 6 gives a length limit of 8. The sum is made in 64 bits because adding 2 to the
// largest int would overflow.
void TcxCustomCalcEditProperties::SetPrecision(int Value) {
  if (precision_ == Value) return;
  precision_ = Value;
  // The digits, a sign and a separator; a form file's largest precision leaves the length unbounded.
  SetMaxLength(static_cast<int>(std::min<Int64>(Int64(Value) + 2, std::numeric_limits<int>::max())));
  Changed();
}

void TcxCustomCalcEditProperties::SetBeepOnError(bool Value) {
  if (BeepOnError() == Value) return;
  inherited::SetBeepOnError(Value);
  Changed();
}

void TcxCustomCalcEditProperties::SetQuickClose(bool Value) {
  if (quickClose_ == Value) return;
  quickClose_ = Value;
  Changed();
}

// The edit passes in the text a key would produce, before it is typed, so false here rejects the
// key.
bool TcxCustomCalcEditProperties::IsValidNumberText(const String& AText, double& AValue) {
  return cxCurrencyTextToNumber(AText, AValue);
}

TClass TcxCustomCalcEditProperties::GetContainerClass() { return TcxCalcEdit::StaticClass(); }

void TcxCustomCalcEditProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                      bool AEditFocused) {
  // Null, unset and empty string values show as blank, not as 0.
  if (VarIsNull(AEditValue) || VarIsEmpty(AEditValue) || (VarIsStr(AEditValue) && VarToStr(AEditValue).empty())) {
    DisplayValue = String();
    return;
  }
  // A value that is no number throws before the focused branch assigns, so DisplayValue then keeps
  // what the caller put in.
  try {
    if (AEditFocused)
      DisplayValue = FloatToStr(AEditValue.AsDouble());
    else
      inherited::PrepareDisplayValue(AEditValue, DisplayValue, AEditFocused);
  } catch (const EVariantError&) {
  } catch (const EConvertError&) {
  }
}

void TcxCustomCalcEditProperties::ValidateDisplayValue(Variant& DisplayValue, String& ErrorText, bool& Error,
                                                       TcxCustomEdit* AEdit) {
  Error = false;
  inherited::ValidateDisplayValue(DisplayValue, ErrorText, Error, AEdit);
}
