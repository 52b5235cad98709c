// TLabeledEdit: an edit that carries its own label and keeps it beside itself.
#include <algorithm>
#include <climits>

#include "platform/classes/Published.h"
#include "platform/forms/ExtCtrls.h"

// Registers the published properties of a labeled edit and its label, and keeps the label beside
// the edit. The label is a separate control in the same parent, so the edit passes on what happens
// to itself: its parent, name, visibility and enabled state. Setting the bounds, parent, label
// position or spacing ends in PlaceLabel, which works out the label's place afresh from the edit's
// current bounds.
TRENVIK_PUBLISHED(TBoundLabel) {
  P.Property("Caption", &TBoundLabel::Caption, &TBoundLabel::SetCaption);
  P.Property("Layout", &TBoundLabel::Layout, &TBoundLabel::SetLayout).Default(tlTop);
  P.Property("ShowAccelChar", &TBoundLabel::ShowAccelChar, &TBoundLabel::SetShowAccelChar).Default(true);
  P.Property("Transparent", &TBoundLabel::Transparent, &TBoundLabel::SetTransparent).Default(false);
  P.Property("WordWrap", &TBoundLabel::WordWrap, &TBoundLabel::SetWordWrap).Default(false);
}

TRENVIK_IMPLEMENT_CLASS(TCustomLabeledEdit)

TRENVIK_PUBLISHED(TLabeledEdit) {
  P.Property("AutoSelect", &TLabeledEdit::AutoSelect, &TLabeledEdit::SetAutoSelect).Default(true);
  P.Property("BorderStyle", &TLabeledEdit::BorderStyle, &TLabeledEdit::SetBorderStyle).Default(bsSingle);
  P.Property("CharCase", &TLabeledEdit::CharCase, &TLabeledEdit::SetCharCase).Default(ecNormal);
  // Given a getter only: the label object belongs to the edit and can't be replaced, though its
  // own properties can be set.
  P.Property("EditLabel", &TLabeledEdit::EditLabel);
  P.Property("LabelPosition", &TLabeledEdit::LabelPosition, &TLabeledEdit::SetLabelPosition).Default(lpAbove);
  P.Property("LabelSpacing", &TLabeledEdit::LabelSpacing, &TLabeledEdit::SetLabelSpacing).Default(3);
  P.Property("MaxLength", &TLabeledEdit::MaxLength, &TLabeledEdit::SetMaxLength).Default(0);
  P.Property("PasswordChar", &TLabeledEdit::PasswordChar, &TLabeledEdit::SetPasswordChar).Default(0);
  P.Property("ReadOnly", &TLabeledEdit::ReadOnly, &TLabeledEdit::SetReadOnly).Default(false);
  P.Property("Text", &TLabeledEdit::Text, &TLabeledEdit::SetText);
  P.Event("OnChange", &TLabeledEdit::OnChange);
}

TBoundLabel::TBoundLabel(TComponent* AOwner) : TCustomLabel(AOwner) {
  SetName(u"SubLabel");
  // The owner's name is the first caption, which lets TCustomLabeledEdit::SetName recognise a
  // caption that still follows the name.
  if (AOwner) SetCaption(AOwner->Name());
}

TRENVIK_MESSAGE_MAP(TCustomLabeledEdit) {
  M.On(CM_VISIBLECHANGED, &TCustomLabeledEdit::CMVisibleChanged);
  M.On(CM_ENABLEDCHANGED, &TCustomLabeledEdit::CMEnabledChanged);
}

TCustomLabeledEdit::TCustomLabeledEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  // The edit is the label's owner as a component, so the destructor has no delete for it.
  label_ = new TBoundLabel(this);
  label_->SetFocusControl(this);
}

TCustomLabeledEdit::~TCustomLabeledEdit() = default;

void TCustomLabeledEdit::PlaceLabel() {
  if (!label_) return;
  // In 64 bits: a form file may give a spacing at the int range's ends; SetBounds brings the
  // place into range.
  const Int64 left = Left(), top = Top(), spacing = labelSpacing_;
  // Centres the label on the edit's height. With top 50, height 21 and a label 13 high this is 50
  // + 8 / 2 = 54; a label taller than the edit starts above it.
  const Int64 middle = top + (Int64(Height()) - label_->Height()) / 2;
  Int64 x = left, y = top;
  switch (labelPosition_) {
    case lpAbove: y = top - label_->Height() - spacing; break;
    case lpBelow: y = top + Height() + spacing; break;
    case lpLeft:
      x = left - label_->Width() - spacing;
      y = middle;
      break;
    case lpRight:
      x = left + Width() + spacing;
      y = middle;
      break;
  }
  // With lpBelow, top 50, height 21 and a spacing of INT_MAX, y is past the int range and becomes
  // INT_MAX instead of wrapping to a negative place.
  auto inRange = [](Int64 v) { return static_cast<int>(std::clamp<Int64>(v, INT_MIN, INT_MAX)); };
  label_->SetBounds(inRange(x), inRange(y), label_->Width(), label_->Height());
}

void TCustomLabeledEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
  PlaceLabel();
}

void TCustomLabeledEdit::SetLabelPosition(TLabelPosition Value) {
  labelPosition_ = Value;
  PlaceLabel();
}

void TCustomLabeledEdit::SetLabelSpacing(int Value) {
  labelSpacing_ = Value;
  PlaceLabel();
}

void TCustomLabeledEdit::SetParent(TWinControl* AParent) {
  inherited::SetParent(AParent);
  if (!label_) return;
  // The label needs the same parent as the edit because PlaceLabel computes its place in the
  // edit's own coordinates.
  label_->SetParent(AParent);
  label_->SetVisible(true);
  PlaceLabel();
}

void TCustomLabeledEdit::SetName(const String& NewName) {
  // Must run before the inherited call, while Name() is still the old name. A caption "Edit1" on
  // an edit named Edit1 follows a rename, but a caption "User:" stays as it was set.
  if (label_ && (label_->Caption().empty() || label_->Caption() == Name())) label_->SetCaption(NewName);
  inherited::SetName(NewName);
}

void TCustomLabeledEdit::CMVisibleChanged(TMessage& Message) {
  // The inherited handling comes first; the label then copies the edit's resulting state.
  inherited::Dispatch(Message);
  if (label_) label_->SetVisible(Visible());
}

void TCustomLabeledEdit::CMEnabledChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (label_) label_->SetEnabled(Enabled());
}
