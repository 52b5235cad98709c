/*
 * Publishes the pop-up row's properties and events, keeps its size limits and carries its settings
 * to the editor. The row is the lasting store: InitEditProperties copies its settings into an
 * editor and ties the editor's four pop-up events to the row's virtual Do methods, which call the
 * assigned handlers. Sizes pass through setters that hold them at or above a minimum, so a minimum
 * has to be set before its size. The defaults published here, the field initialisers in the class
 * and RestoreDefaults state the same values and must change together.
 */
#include "dx/inspector/dxInspRwPopup.h"

TRENVIK_IMPLEMENT_CLASS(TdxInspectorPopupEdit)
TRENVIK_PUBLISHED(TdxInspectorPopupRow) {
  PublishButtonGlyph(P);
  PublishPopupPlacement(P);
  using R = TdxInspectorPopupRow;
  P.Property("HideEditCursor", &R::HideEditCursor, &R::SetHideEditCursor).Default(false);
  P.Property("PopupAutoSize", &R::PopupAutoSize, &R::SetPopupAutoSize).Default(true);
  P.Property("PopupFormBorderStyle", &R::PopupFormBorderStyle, &R::SetPopupFormBorderStyle)
      .Default(pbsDialog);
  P.Property("PopupFormCaption", &R::PopupFormCaption, &R::SetPopupFormCaption);
  P.Property("PopupFormClientEdge", &R::PopupFormClientEdge, &R::SetPopupFormClientEdge).Default(false);
  P.Property("PopupFormFlatBorder", &R::PopupFormFlatBorder, &R::SetPopupFormFlatBorder).Default(true);
  P.Property("PopupFormSizeable", &R::PopupFormSizeable, &R::SetPopupFormSizeable).Default(true);
  P.Property("PopupControl", &TdxInspectorPopupRow::PopupControl, &TdxInspectorPopupRow::SetPopupControl);
  // The minimums are published ahead of the sizes. Set in this order, a minimum of 40 and a height
  // of 50 both survive; the other way round, the height would first be raised to the starting
  // minimum of 100.
  P.Property("PopupMinHeight", &TdxInspectorPopupRow::PopupMinHeight,
             &TdxInspectorPopupRow::SetPopupMinHeight)
      .Default(100);
  P.Property("PopupMinWidth", &TdxInspectorPopupRow::PopupMinWidth, &TdxInspectorPopupRow::SetPopupMinWidth)
      .Default(100);
  P.Property("PopupHeight", &TdxInspectorPopupRow::PopupHeight, &TdxInspectorPopupRow::SetPopupHeight)
      .Default(200);
  P.Property("PopupWidth", &TdxInspectorPopupRow::PopupWidth, &TdxInspectorPopupRow::SetPopupWidth)
      .Default(250);
  P.Event("OnCloseQuery", &TdxInspectorPopupRow::OnCloseQuery);
  P.Event("OnCloseUp", &TdxInspectorPopupRow::OnCloseUp);
  P.Event("OnInitPopup", &TdxInspectorPopupRow::OnInitPopup);
  P.Event("OnPopup", &TdxInspectorPopupRow::OnPopup);
}
TRENVIK_PUBLISHED(TdxInspectorTextPopupRow) {
  P.Property("Text", &TdxInspectorTextPopupRow::Text, &TdxInspectorTextPopupRow::SetText);
}

// The static record is built on the first call and lives until the program ends, so the pointer
// stays valid and is the same each time.
TdxInplaceEditClass TdxInspectorPopupEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInspectorPopupEdit, TdxDropDownEditMetaClass> c("TdxInspectorPopupEdit");
  return &c;
}

TdxInspectorPopupRow::~TdxInspectorPopupRow() { SetPopupControl(nullptr); }

void TdxInspectorPopupRow::SetPopupControl(TControl* Value) {
  popupControl_ = Value;
}

// Sending the current height back through its setter applies the new floor. With a height of 200,
// a minimum of 300 makes the height 300; lowering the minimum to 100 afterwards leaves it at 300,
// since the earlier height is not kept.
void TdxInspectorPopupRow::SetPopupMinHeight(int Value) {
  popupMinHeight_ = std::max(Value, 0);
  SetPopupHeight(popupHeight_);
}

void TdxInspectorPopupRow::SetPopupMinWidth(int Value) {
  popupMinWidth_ = std::max(Value, 0);
  SetPopupWidth(popupWidth_);
}

void TdxInspectorPopupRow::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* popup = dynamic_cast<TdxInplacePopupEdit*>(Editor);
  // An editor of another class still gets the inherited settings, but nothing specific to a
  // pop-up.
  if (!popup) return;
  popup->SetHideEditCursor(hideEditCursor_);
  popup->PopupAutoSize = popupAutoSize_;
  popup->SetPopupControl(popupControl_);
  popup->PopupFormBorderStyle = popupFormBorderStyle_;
  popup->PopupFormCaption = popupFormCaption_;
  popup->PopupFormClientEdge = popupFormClientEdge_;
  popup->PopupFormFlatBorder = popupFormFlatBorder_;
  popup->PopupFormSizeable = popupFormSizeable_;
  popup->SetPopupMinHeight(popupMinHeight_);
  popup->SetPopupMinWidth(popupMinWidth_);
  popup->SetPopupHeight(popupHeight_);
  popup->SetPopupWidth(popupWidth_);
  // The lambdas hold this row's pointer, so the editor must not raise these events once the row is
  // gone. They go through the virtual methods, which read the handler at the time of the call: a
  // derived row can step in, and a handler assigned later is still found.
  popup->OnPopupCloseQuery = [this](TObject*, bool& CanClose) { DoCloseQuery(CanClose); };
  popup->OnPopupCloseUp = [this](TObject*, String& Text, bool& Accept) { DoPopupCloseUp(Text, Accept); };
  popup->OnInitPopup = [this](TObject*) { DoInitPopup(); };
  popup->OnPopup = [this](TObject*, const String& EditText) { DoPopup(EditText); };
}

void TdxInspectorPopupRow::Assign(TPersistent* Source) {
  inherited::Assign(Source);
  auto* source = dynamic_cast<TdxInspectorPopupRow*>(Source);
  if (!source) return;
  hideEditCursor_ = source->hideEditCursor_;
  popupAutoSize_ = source->popupAutoSize_;
  SetPopupControl(source->popupControl_);
  popupFormBorderStyle_ = source->popupFormBorderStyle_;
  popupFormCaption_ = source->popupFormCaption_;
  popupFormClientEdge_ = source->popupFormClientEdge_;
  popupFormFlatBorder_ = source->popupFormFlatBorder_;
  popupFormSizeable_ = source->popupFormSizeable_;
  // The minimums first: a size below this row's current minimum would otherwise be raised to it.
  SetPopupMinHeight(source->popupMinHeight_);
  SetPopupMinWidth(source->popupMinWidth_);
  SetPopupHeight(source->popupHeight_);
  SetPopupWidth(source->popupWidth_);
  // Both rows now share the same handlers. A handler can tell them apart by its first argument,
  // which is the row that raised the event.
  OnCloseQuery = source->OnCloseQuery;
  OnCloseUp = source->OnCloseUp;
  OnInitPopup = source->OnInitPopup;
  OnPopup = source->OnPopup;
}

// Only settings go back to their defaults; the four event handlers of this class stay assigned.
void TdxInspectorPopupRow::RestoreDefaults() {
  inherited::RestoreDefaults();
  hideEditCursor_ = false;
  popupAutoSize_ = true;
  SetPopupControl(nullptr);
  popupFormBorderStyle_ = pbsDialog;
  popupFormCaption_.clear();
  popupFormClientEdge_ = false;
  popupFormFlatBorder_ = true;
  popupFormSizeable_ = true;
  // Written straight to the fields: all four values change together, and 200 and 250 already lie
  // above the minimum of 100, so no clamping is needed.
  popupMinHeight_ = popupMinWidth_ = 100;
  popupHeight_ = 200;
  popupWidth_ = 250;
}
