// Published members that several editors' properties classes share: each published properties
// class picks the groups it shows in form files.
#pragma once

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"

// OnChange, OnEditValueChanged and OnValidate.
template <class T>
void PublishEditValueEvents(TPublisher<T>& P) {
  P.Event("OnChange", &TcxCustomEditProperties::OnChange);
  P.Event("OnEditValueChanged", &TcxCustomEditProperties::OnEditValueChanged);
  P.Event("OnValidate", &TcxCustomEditProperties::OnValidate);
}

// IsAlignmentStored alone decides whether Alignment is written, as no constant default is given.
template <class T>
void PublishAlignmentObject(TPublisher<T>& P) {
  P.Property("Alignment", &TcxCustomEditProperties::Alignment, &TcxCustomEditProperties::SetAlignment)
      .Stored(&TcxCustomEditProperties::IsAlignmentStored);
}

// ReadOnly has no constant default, so a false value can be written as well as a true one:
// IsReadOnlyStored decides, not a comparison with false.
template <class T>
void PublishReadOnly(TPublisher<T>& P) {
  P.Property("ReadOnly", &TcxCustomEditProperties::ReadOnly, &TcxCustomEditProperties::SetReadOnly)
      .NoDefault()
      .Stored(&TcxCustomEditProperties::IsReadOnlyStored);
}

template <class T>
void PublishUseLeftAlignmentOnEditing(TPublisher<T>& P) {
  // As with ReadOnly, whether the value is written depends on the stored test and not on the
  // value, so either setting can be kept in a form.
  P.Property("UseLeftAlignmentOnEditing", &TcxCustomEditProperties::UseLeftAlignmentOnEditing,
             &TcxCustomEditProperties::SetUseLeftAlignmentOnEditing)
      .NoDefault()
      .Stored(&TcxCustomEditProperties::IsUseLeftAlignmentOnEditingStored);
}

template <class T>
void PublishBeepOnError(TPublisher<T>& P) {
  // A default given here only names the value a form file leaves out. It has to agree with what a
  // newly built properties object holds, or a value that was left out comes back different.
  P.Property("BeepOnError", &TcxCustomEditProperties::BeepOnError, &TcxCustomEditProperties::SetBeepOnError)
      .Default(false);
}

template <class T>
void PublishClearKey(TPublisher<T>& P) {
  P.Property("ClearKey", &TcxCustomEditProperties::ClearKey, &TcxCustomEditProperties::SetClearKey).Default(0);
}

template <class T>
void PublishClickKey(TPublisher<T>& P) {
  P.Property("ClickKey", &TcxCustomEditProperties::ClickKey, &TcxCustomEditProperties::SetClickKey).Default(16397);
}

template <class T>
void PublishImmediatePost(TPublisher<T>& P) {
  P.Property("ImmediatePost", &TcxCustomEditProperties::ImmediatePost, &TcxCustomEditProperties::SetImmediatePost)
      .Default(false);
}

// The default is the caller's to pass, because editors may start with different values.
// PublishTextEditSettings passes true, so there only a false AutoSelect is written.
template <class T>
void PublishAutoSelect(TPublisher<T>& P, bool ADefault) {
  P.Property("AutoSelect", &TcxCustomTextEditProperties::AutoSelect, &TcxCustomTextEditProperties::SetAutoSelect)
      .Default(ADefault);
}

// The accessors here and in the other text groups belong to TcxCustomTextEditProperties, so T has
// to derive from it. The groups built on TcxCustomEditProperties fit any editor's properties.
template <class T>
void PublishHideSelection(TPublisher<T>& P) {
  P.Property("HideSelection", &TcxCustomTextEditProperties::HideSelection,
             &TcxCustomTextEditProperties::SetHideSelection)
      .Default(true);
}

template <class T>
void PublishCharCase(TPublisher<T>& P) {
  P.Property("CharCase", &TcxCustomTextEditProperties::CharCase, &TcxCustomTextEditProperties::SetCharCase)
      .Default(ecNormal);
}

template <class T>
void PublishMaxLength(TPublisher<T>& P) {
  // The limit is written when IsMaxLengthStored says so, whatever its number, so no length is
  // singled out here as the one to leave out.
  P.Property("MaxLength", &TcxCustomTextEditProperties::MaxLength, &TcxCustomTextEditProperties::SetMaxLength)
      .NoDefault()
      .Stored(&TcxCustomTextEditProperties::IsMaxLengthStored);
}

// The bounds, each written only while assigned.
template <class T>
void PublishValueBounds(TPublisher<T>& P) {
  // A bound of 0 is as valid as any other, so no constant can stand for "not assigned". With a
  // default of 0, an assigned maximum of 0 would be left out of the form and lost on reading.
  P.Property("MaxValue", &TcxCustomTextEditProperties::MaxValue, &TcxCustomTextEditProperties::SetMaxValue)
      .NoDefault()
      .Stored(&TcxCustomTextEditProperties::IsMaxValueStored);
  P.Property("MinValue", &TcxCustomTextEditProperties::MinValue, &TcxCustomTextEditProperties::SetMinValue)
      .NoDefault()
      .Stored(&TcxCustomTextEditProperties::IsMinValueStored);
}

// The accessors come from the spin editor's properties, so this group fits only classes derived
// from TcxCustomSpinEditProperties.
template <class T>
void PublishUseCtrlIncrement(TPublisher<T>& P) {
  P.Property("UseCtrlIncrement", &TcxCustomSpinEditProperties::GetUseCtrlIncrement,
             &TcxCustomSpinEditProperties::SetUseCtrlIncrement)
      .Default(false);
}

template <class T>
void PublishOEMConvert(TPublisher<T>& P) {
  P.Property("OEMConvert", &TcxCustomTextEditProperties::OEMConvert, &TcxCustomTextEditProperties::SetOEMConvert)
      .Default(false);
}

template <class T>
void PublishLookupItems(TPublisher<T>& P) {
  // The list comes before its sorted flag, so a form read in this order fills the list first and
  // applies the sorting setting to it afterwards.
  P.Property("LookupItems", &TcxCustomTextEditProperties::LookupItems, &TcxCustomTextEditProperties::SetLookupItems);
  P.Property("LookupItemsSorted", &TcxCustomTextEditProperties::LookupItemsSorted,
             &TcxCustomTextEditProperties::SetLookupItemsSorted)
      .Default(false);
}

// What the text editor's properties publish besides the events; AWithLookupItems is false for
// editors whose list is not the text editor's lookup list.
template <class T>
void PublishTextEditSettings(TPublisher<T>& P, bool AWithLookupItems = true) {
  // The groups are called one by one so that an editor needing only some of them, or another
  // AutoSelect default, can call those itself instead of this function. Publishing a group again
  // beside this call would declare its properties twice.
  PublishAlignmentObject(P);
  PublishAutoSelect(P, true);
  PublishBeepOnError(P);
  PublishCharCase(P);
  P.Property("EchoMode", &TcxCustomTextEditProperties::EchoMode, &TcxCustomTextEditProperties::SetEchoMode)
      .Default(eemNormal);
  PublishHideSelection(P);
  // Passing false drops both LookupItems and LookupItemsSorted. The other settings stay, in the
  // same order.
  if (AWithLookupItems) PublishLookupItems(P);
  PublishMaxLength(P);
  PublishOEMConvert(P);
  PublishReadOnly(P);
  PublishUseLeftAlignmentOnEditing(P);
}

// T has to derive from the text editor's properties, because OnNewLookupDisplayText is declared
// there. An editor without lookup text can call PublishEditValueEvents alone.
template <class T>
void PublishTextEditEvents(TPublisher<T>& P) {
  PublishEditValueEvents(P);
  P.Event("OnNewLookupDisplayText", &TcxCustomTextEditProperties::OnNewLookupDisplayText);
}

// The mask settings; the kind comes before the mask, which is checked against it when set.
template <class T>
void PublishMaskSettings(TPublisher<T>& P) {
  P.Property("CaseInsensitive", &TcxCustomMaskEditProperties::CaseInsensitive,
             &TcxCustomMaskEditProperties::SetCaseInsensitive)
      .Default(true);
  P.Property("IgnoreMaskBlank", &TcxCustomMaskEditProperties::IgnoreMaskBlank,
             &TcxCustomMaskEditProperties::SetIgnoreMaskBlank)
      .Default(false);
  P.Property("MaskKind", &TcxCustomMaskEditProperties::MaskKind, &TcxCustomMaskEditProperties::SetMaskKind)
      .Default(emkStandard);
  // EditMask stays last. If it were read before MaskKind, a mask written for another kind would be
  // checked against the kind the object started with, emkStandard by default.
  P.Property("EditMask", &TcxCustomMaskEditProperties::EditMask, &TcxCustomMaskEditProperties::SetEditMask);
}

template <class T>
void PublishValidateOnEnter(TPublisher<T>& P) {
  P.Property("ValidateOnEnter", &TcxCustomEditProperties::ValidateOnEnter,
             &TcxCustomEditProperties::SetValidateOnEnter)
      .Default(true);
}

// What every published edit shows besides the framework's control properties.
template <class T>
void PublishEditControl(TPublisher<T>& P, bool AParentColorDefault) {
  // IsEditColorStored holds the colour back while it follows a style controller, so that a later
  // change to the controller still reaches the edit after the form is reloaded. The ident
  // functions let a named colour be written by its name.
  P.Property("Color", &TControl::Color, &TControl::SetColor)
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&TcxCustomEdit::IsEditColorStored);
  // The default is passed in because controls may differ in it. Both control groups below pass
  // false, so for them only a true ParentColor is written.
  P.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(AParentColorDefault);
  P.Property("Properties", &TcxCustomEdit::Properties, &TcxCustomEdit::SetProperties);
  P.Property("RepositoryItem", &TcxCustomEdit::RepositoryItem, &TcxCustomEdit::SetRepositoryItem);
  P.Property("Style", &TcxContainer::Style, &TcxContainer::SetStyle);
  P.Event("OnEditing", &TcxCustomEdit::OnEditing);
}

template <class T>
void PublishAutoSize(TPublisher<T>& P) {
  P.Property("AutoSize", &TcxCustomEdit::AutoSize, &TcxCustomEdit::SetAutoSize).Default(true);
}

// BeepOnEnter belongs to TcxCustomTextEdit, so the two control groups that call this need an edit
// derived from that class.
template <class T>
void PublishBeepOnEnter(TPublisher<T>& P) {
  P.Property("BeepOnEnter", &TcxCustomTextEdit::BeepOnEnter, &TcxCustomTextEdit::SetBeepOnEnter).Default(true);
}

// The value as the edit holds it, written while it is not Null.
template <class T>
void PublishEditValue(TPublisher<T>& P) {
  // The test is needed because Null means there is no value, which is not the same as an empty
  // string or zero. Those two are values and are written.
  P.Property("EditValue", &TcxCustomEdit::EditValue, &TcxCustomEdit::SetEditValue)
      .Stored(&TcxCustomEdit::IsEditValueStored);
}

// An edit whose value is written as EditValue: its text, shown from the value, is never written
// (an unfocused edit's text may be formatted and not read back as the value), but a form that
// holds one still reads.
template <class T>
void PublishEditValueControl(TPublisher<T>& P) {
  PublishAutoSize(P);
  PublishBeepOnEnter(P);
  PublishEditControl(P, false);
  // The value follows Properties and RepositoryItem, so when a form is read in this order the
  // settings that interpret the value are already in place.
  PublishEditValue(P);
  P.Property("Text", &TcxCustomTextEdit::Text, &TcxCustomTextEdit::SetText).Stored(false);
}

// For edits whose text is itself the value. Text is written here, and EditValue is not published,
// so the form holds the value once.
template <class T>
void PublishTextEditControl(TPublisher<T>& P) {
  PublishAutoSize(P);
  PublishBeepOnEnter(P);
  PublishEditControl(P, false);
  // Text comes after Properties, so settings such as MaxLength and CharCase have been read by the
  // time it is set.
  P.Property("Text", &TcxCustomTextEdit::Text, &TcxCustomTextEdit::SetText);
}
