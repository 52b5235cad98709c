/*
 * Holds the caption, value and settings of inspector rows and connects them with the in-place
 * editor and the cell painting. Setters such as SetCaption report through Changed to the
 * inspector, if the row has one. Caption, maximum length, read-only state and height have computed
 * defaults, and a bit in assigned_ tells whether a row's own value replaces them. For editing,
 * InitEditProperties routes the editor's events to DoChange and DoValidate, InitEditValue loads
 * the text and SaveEditValue stores it back. A row and its node refer to each other, so
 * destruction has to cut that link on both sides.
 */
#include "dx/inspector/dxInspctRow.h"

#include "dx/editors/dxTextEdit.h"
#include "dx/inspector/dxInspctControl.h"
#include "platform/classes/Filer.h"
#include "platform/classes/WeakComponent.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Extent.h"

// Properties with a fixed default name it here, while those with a computed default name a Stored
// test that is asked at the time of saving.
TRENVIK_PUBLISHED(TdxInspectorRow) {
  P.Property("Alignment", &TdxInspectorRow::Alignment, &TdxInspectorRow::SetAlignment).Default(taLeftJustify);
  P.Property("Caption", &TdxInspectorRow::Caption, &TdxInspectorRow::SetCaption)
      .Stored(&TdxInspectorRow::IsCaptionStored);
  P.Property("CharCase", &TdxInspectorRow::CharCase, &TdxInspectorRow::SetCharCase).Default(ecNormal);
  P.Property("Hint", &TdxInspectorRow::Hint, &TdxInspectorRow::SetHint);
  P.Property("ImageIndex", &TdxInspectorRow::ImageIndex, &TdxInspectorRow::SetImageIndex).Default(-1);
  P.Property("IsCategory", &TdxInspectorRow::IsCategory, &TdxInspectorRow::SetIsCategory).Default(false);
  P.Property("MaxLength", &TdxInspectorRow::MaxLength, &TdxInspectorRow::SetMaxLength)
      .Stored(&TdxInspectorRow::IsMaxLengthStored);
  P.Property("PasswordChar", &TdxInspectorRow::PasswordChar, &TdxInspectorRow::SetPasswordChar).Default(0);
  P.Property("ReadOnly", &TdxInspectorRow::ReadOnly, &TdxInspectorRow::SetReadOnly)
      .Stored(&TdxInspectorRow::IsReadOnlyStored);
  P.Property("RowHeight", &TdxInspectorRow::RowHeight, &TdxInspectorRow::SetRowHeight)
      .Stored(&TdxInspectorRow::IsRowHeightStored);
  P.Property("ShowHint", &TdxInspectorRow::ShowHint, &TdxInspectorRow::SetShowHint).Default(false);
  P.Property("Visible", &TdxInspectorRow::Visible, &TdxInspectorRow::SetVisible).Default(true);
  P.Event("OnChange", &TdxInspectorRow::OnChange);
  P.Event("OnDrawCaption", &TdxInspectorRow::OnDrawCaption);
  P.Event("OnDrawValue", &TdxInspectorRow::OnDrawValue);
  P.Event("OnValidate", &TdxInspectorRow::OnValidate);
}

TRENVIK_PUBLISHED(TdxInspectorTextRow) {
  P.Property("Text", &TdxInspectorTextRow::Text, &TdxInspectorTextRow::SetText);
}

TdxInspectorRowNode::~TdxInspectorRowNode() {
  // Both links are cut before the delete, because the row's destructor calls the inspector's
  // DetachRow, which must not be led back to this half-destroyed node.
  if (TdxInspectorRow* row = Row) {
    Row = nullptr;
    row->node_ = nullptr;
    delete row;
  }
}

TdxInspectorRow::TdxInspectorRow(TComponent* AOwner) : TComponent(AOwner) {}

TdxInspectorRow::~TdxInspectorRow() {
  if (inspector_) inspector_->DetachRow(this);
}

void TdxInspectorRow::SetInspector(TCustomdxInspectorControl* Value) {
  if (inspector_ == Value) return;
  // The row leaves its old inspector before it joins the new one; a null Value just detaches it.
  if (inspector_) inspector_->DetachRow(this);
  if (Value) Value->AttachRow(this);
}

TComponent* TdxInspectorRow::GetParentComponent() const { return inspector_; }

void TdxInspectorRow::ReadState(TReader* Reader) {
  inherited::ReadState(Reader);
  // A reader's parent of another kind is passed over here, whereas SetParentComponent throws for
  // one.
  if (auto* control = dynamic_cast<TCustomdxInspectorControl*>(Reader->Parent())) SetInspector(control);
}

void TdxInspectorRow::SetParentComponent(TComponent* Value) {
  auto* control = dynamic_cast<TCustomdxInspectorControl*>(Value);
  if (Value && !control) throw EInvalidCast(u"Invalid class typecast");
  SetInspector(control);
}

TdxEditViewData* TdxInspectorRow::ViewData() {
  // Created on first use and then kept, so GetEditorClass is not asked again for this object.
  if (!viewData_) viewData_ = GetEditorClass()->CreateViewDataObject();
  return viewData_.get();
}

void TdxInspectorRow::Changed() {
  if (inspector_) inspector_->RowChanged(this);
}

void TdxInspectorRow::SetAlignment(TAlignment Value) {
  alignment_ = Value;
  Changed();
}

String TdxInspectorRow::Caption() const {
  // The bit decides and not the text, so a caption set to an empty string stays empty instead of
  // showing the default.
  return (assigned_ & kCaptionAssigned) ? caption_ : const_cast<TdxInspectorRow*>(this)->GetDefaultCaption();
}

void TdxInspectorRow::SetCaption(const String& Value) {
  caption_ = Value;
  assigned_ |= kCaptionAssigned;
  Changed();
}

// A caption that was assigned but equals the default is not stored, so after loading it follows
// the default again.
bool TdxInspectorRow::IsCaptionStored() const {
  return (assigned_ & kCaptionAssigned) &&
         caption_ != const_cast<TdxInspectorRow*>(this)->GetDefaultCaption();
}

void TdxInspectorRow::SetCharCase(TEditCharCase Value) {
  charCase_ = Value;
  Changed();
}

void TdxInspectorRow::SetImageIndex(int Value) {
  imageIndex_ = Value;
  Changed();
}

void TdxInspectorRow::SetIsCategory(bool Value) {
  if (isCategory_ == Value) return;
  isCategory_ = Value;
  Changed();
}

int TdxInspectorRow::MaxLength() const {
  return (assigned_ & kMaxLengthAssigned) ? maxLength_
                                          : const_cast<TdxInspectorRow*>(this)->GetDefaultMaxLength();
}

void TdxInspectorRow::SetMaxLength(int Value) {
  // The bit is tested too: if maxLength_ holds 0 without having been assigned, setting 0 must
  // still mark it, or a different default would stay in force.
  if ((assigned_ & kMaxLengthAssigned) && maxLength_ == Value) return;
  maxLength_ = Value;
  assigned_ |= kMaxLengthAssigned;
  Changed();
}

void TdxInspectorRow::SetPasswordChar(Char Value) {
  passwordChar_ = Value;
  Changed();
}

bool TdxInspectorRow::ReadOnly() const {
  auto* self = const_cast<TdxInspectorRow*>(this);
  // A read-only inspector overrides the row's own setting, even an assigned false.
  if (inspector_ && inspector_->IsReadOnly()) return true;
  return (assigned_ & kReadOnlyAssigned) ? readOnly_ : self->GetDefaultReadOnly();
}

void TdxInspectorRow::SetReadOnly(bool Value) {
  if ((assigned_ & kReadOnlyAssigned) && readOnly_ == Value) return;
  readOnly_ = Value;
  assigned_ |= kReadOnlyAssigned;
  Changed();
}

bool TdxInspectorRow::IsReadOnlyStored() const {
  // Looks at the row's own flag and not at ReadOnly(), whose answer may come from the inspector
  // and would then be saved with the row.
  return (assigned_ & kReadOnlyAssigned) &&
         readOnly_ != const_cast<TdxInspectorRow*>(this)->GetDefaultReadOnly();
}

int TdxInspectorRow::RowHeight() const {
  const int byDefault = const_cast<TdxInspectorRow*>(this)->GetDefaultRowHeight();
  // The default is a lower limit at the time of reading. An assigned 30 gives 34 while the default
  // is 34, and 30 again once the default drops below that.
  return (assigned_ & kRowHeightAssigned) && rowHeight_ >= byDefault ? rowHeight_ : byDefault;
}

void TdxInspectorRow::SetRowHeight(int Value) {
  // A height from a form file is held to a window's extent: rows are summed down the bands.
  Value = RangedExtent(Value);
  const int byDefault = GetDefaultRowHeight();
  // A height not above the default cancels the assignment: with a default of 20, 25 is kept, while
  // 20 or 15 makes the row follow the default from then on.
  if (Value > byDefault) {
    rowHeight_ = Value;
    assigned_ |= kRowHeightAssigned;
  } else {
    rowHeight_ = byDefault;
    assigned_ &= ~kRowHeightAssigned;
  }
  Changed();
}

int TdxInspectorRow::GetDefaultRowHeight() {
  // Without an inspector the default is 0, so SetRowHeight then keeps any positive height.
  if (!inspector_) return 0;
  // The qualified call bypasses an override in the control, which could ask the row for its height
  // and so recurse.
  return inspector_->TCustomdxInspector::GetRowHeight(node_);
}

void TdxInspectorRow::SetVisible(bool Value) {
  if (visible_ == Value) return;
  visible_ = Value;
  // During loading the flag is recorded but the inspector is not told.
  if (inspector_ && !inspector_->ComponentState().Contains(csLoading)) inspector_->SetRowVisible(this, Value);
}

void TdxInspectorRow::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxInspectorRow*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  if (inspector_) inspector_->BeginUpdate();
  // Starting from the defaults makes properties the source has not assigned fall back here too,
  // instead of keeping this row's old values.
  RestoreDefaults();
  SetAlignment(source->alignment_);
  // The bits and fields of the source are read directly. Its getters would return computed
  // defaults, and setting those would turn them into assignments.
  if (source->assigned_ & kCaptionAssigned) SetCaption(source->caption_);
  if (source->assigned_ & kReadOnlyAssigned) SetReadOnly(source->readOnly_);
  if (source->assigned_ & kMaxLengthAssigned) SetMaxLength(source->maxLength_);
  // The height is measured against this row's default, so one that counted in the source may be
  // dropped here.
  if (source->assigned_ & kRowHeightAssigned) SetRowHeight(source->rowHeight_);
  hint_ = source->hint_;
  showHint_ = source->showHint_;
  SetIsCategory(source->isCategory_);
  SetCharCase(source->charCase_);
  SetVisible(source->visible_);
  SetImageIndex(source->imageIndex_);
  SetPasswordChar(source->passwordChar_);
  OnChange = source->OnChange;
  OnDrawCaption = source->OnDrawCaption;
  OnDrawValue = source->OnDrawValue;
  OnValidate = source->OnValidate;
  if (inspector_) inspector_->EndUpdate();
}

void TdxInspectorRow::RestoreDefaults() {
  // With the bits clear, the old caption, length and read-only values may stay in their fields, as
  // the getters no longer use them. Visibility, image index, hint text and password character are
  // left as they are.
  assigned_ = 0;
  alignment_ = taLeftJustify;
  showHint_ = false;
  isCategory_ = false;
  charCase_ = ecNormal;
  rowHeight_ = 0;
  Changed();
}

// --- Editing ---

void TdxInspectorRow::DoChange() {
  // Text that arrives while the inspector sets up the editor is not an edit by the user and raises
  // no event.
  if (inspector_ && inspector_->IsSettingUpEditor()) return;
  if (inspector_) {
    // The control's handler may free this row.
    const TWeakComponent<TdxInspectorRow> self(this);
    inspector_->DoEditChange(this);
    if (!self) return;
  }
  // Stays last, since this handler may free the row as well.
  if (OnChange) OnChange(this);
}

void TdxInspectorRow::DoValidate(TObject* Sender, String& ErrorText, bool& Accept) {
  if (inspector_ && inspector_->IsSettingUpEditor()) return;
  if (inspector_) {
    // As in DoChange, the row may be gone after the inspector's handler, and OnValidate could then
    // no longer be read.
    const TWeakComponent<TdxInspectorRow> self(this);
    inspector_->DoEditValidate(this, ErrorText, Accept);
    if (!self) return;
  }
  // Receives ErrorText and Accept as the inspector's handler left them, so the row's handler has
  // the last word.
  if (OnValidate) OnValidate(Sender, ErrorText, Accept);
}

void TdxInspectorRow::DoEdited() {
  if (inspector_ && inspector_->OnEdited) inspector_->OnEdited(inspector_, node_, this);
}

namespace {

void FireDraw(const TdxInspectorRowDrawValue& Event, TdxInspectorRow* Row, TCanvas* Canvas, const RECT& Rect,
              String& Text, TFont* Font, bool& Done) {
  if (!Event) return;
  // The brush is set from this variable after the event, so a brush colour that a handler sets
  // directly on the canvas does not last. Without a handler the brush and Done stay untouched.
  TColor color = Canvas->Brush()->Color();
  Event(Row, Canvas, Rect, Text, Font, color, Done);
  Canvas->Brush()->SetColor(color);
}

}  // namespace

void TdxInspectorRow::DoDrawCaption(TCanvas* Canvas, const RECT& Rect, String& Text, TFont* Font,
                                    bool& Done) {
  FireDraw(OnDrawCaption, this, Canvas, Rect, Text, Font, Done);
}

void TdxInspectorRow::DoDrawValue(TCanvas* Canvas, const RECT& Rect, String& Text, TFont* Font, bool& Done) {
  FireDraw(OnDrawValue, this, Canvas, Rect, Text, Font, Done);
}

// Measures with the font currently on the canvas, so the caller has to select it first; a text
// height of 13 gives 16.
int TdxInspectorRow::GetMinHeight(TCanvas* Canvas) { return Canvas->TextHeight(u"Wg") + 3; }

void TdxInspectorRow::SaveEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  if (dynamic_cast<TdxInplaceTextEdit*>(Editor)) SetEditText(Editor->Text());
  // Value gets the text as the row holds it after SetEditText, which may differ from what was
  // typed. With an editor that is not a text edit, it reports the row's present text.
  Value = GetEditText();
}

TdxInplaceEditClass TdxInspectorRow::GetEditorClass() { return TdxInplaceTextEdit::StaticEditClass(); }

void TdxInspectorRow::InitEditProperties(TdxInplaceEdit* Editor) {
  Editor->SetReadOnly(ReadOnly());
  // The handlers capture this row, so they must not fire once the row is gone.
  Editor->OnChange = [this](TObject*) { DoChange(); };
  Editor->OnValidate = [this](TObject* Sender, String& ErrorText, bool& Accept) {
    DoValidate(Sender, ErrorText, Accept);
  };
  if (auto* text = dynamic_cast<TdxInplaceTextEdit*>(Editor)) {
    text->SetCharCase(charCase_);
    text->SetMaxLength(MaxLength());
    text->SetPasswordChar(passwordChar_);
    // The undo buffer belongs to the edit window, so there is nothing to clear before the handle
    // exists.
    if (text->HandleAllocated()) text->ClearUndo();
  }
}

void TdxInspectorRow::InitEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  Editor->SetText(GetEditText());
  // Read back from the editor, which may hold the text in another form than the row, for instance
  // in another character case.
  Value = Editor->Text();
}

bool TdxInspectorRow::IsValueEqual(const Variant& Value) {
  return inspector_ && inspector_->IsRowValueEqual(Value, this);
}

bool TdxInspectorRow::GetHintText(bool IsValue, const RECT& TextRect, String& Text) {
  if (!inspector_ || !inspector_->HandleAllocated()) return false;
  Text = IsValue ? GetEditText() : Caption();
  TCanvas* canvas = inspector_->Canvas();
  canvas->SetFont(inspector_->Font());
  // Category captions are painted in bold and so need more room, which the measurement has to
  // reflect.
  if (isCategory_) canvas->Font()->SetStyle(canvas->Font()->Style() + TFontStyles{fsBold});
  // True means the text is cut off: 101 pixels in a space of 100 asks for a hint, 100 does not.
  // Text is filled in either way.
  return canvas->TextWidth(Text) > TextRect.right - TextRect.left;
}

void TdxInspectorRow::PrepareViewData(TdxEditViewData* Data, const TdxInspectorCellViewData& Cell) {
  const bool categorized = inspector_ && inspector_->PaintStyle() == ipsCategorized;
  const bool hotOrFocused = Cell.Hot || (Cell.Node && Cell.Node->Focused());
  Data->Enabled = true;
  Data->Focused = false;
  Data->Selected = Cell.Hot;
  Data->BorderColor = clNone;
  // In the categorized style the cell under the mouse or with the focus gets a flat border;
  // elsewhere cells have none.
  Data->BorderStyle = categorized && hotOrFocused ? xbsFlat : xbsNone;
  Data->ButtonStyle = categorized || (inspector_ && inspector_->Flat()) ? btsSimple : btsFlat;
  Data->ButtonTransparent = false;
  Data->Edges = dxAllEdges;
  Data->Shadow = false;
  Data->Transparent = false;
  Data->TextOffsets = RECT{1, 0, 0, 0};
  Data->Bounds = Cell.Bounds;
  Data->VertAlignment = dxVertCenter;
  Data->Font = Cell.Font;
  Data->Brush = Cell.Brush;
  Data->BkColor = Cell.BrushColor;
  Data->TextColor = Cell.FontColor;
  Data->Alignment = Cell.Alignment;
  Data->IsEditClass = false;
  Data->Data = Cell.Text;
  Data->DataLength = Cell.DataLength;
  Data->MeasureOnly = Cell.Measuring;
  // A row with another editor class may have view data without these fields, so the type is tested
  // first.
  if (auto* text = dynamic_cast<TdxTextEditViewData*>(Data)) {
    text->CharCase = charCase_;
    text->EndEllipsis = Cell.EndEllipsis;
    text->PasswordChar = passwordChar_;
  }
}

// --- TdxInspectorTextRow ---

void TdxInspectorTextRow::SetText(const String& Value) {
  text_ = Value;
  Changed();
}

void TdxInspectorTextRow::SetEditText(const String& Value) {
  // Saving an editor whose text was not changed ends here without a report to the inspector,
  // whereas SetText reports even an equal text.
  if (text_ == Value) return;
  SetText(Value);
}
