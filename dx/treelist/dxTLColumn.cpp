/*
 * Keeps a tree-list column's settings, tells the owning list when they change, and carries cell
 * text between the list's nodes and an editor. A bit in stored_ marks a defaultable property as
 * set explicitly; until then its getter works out a default, in some cases from the list. Cell
 * values stay with the list under the column's index, so moving or destroying a column moves or
 * deletes them too. InitEditProperties and InitEditValue fill an editor, DoChange and DoValidate
 * relay its events, and SaveEditValue writes the text back. The mask column adds its two mask
 * settings to this.
 */
#include "dx/treelist/dxTLColumn.h"

#include <algorithm>

#include "dx/editors/dxMaskEdit.h"
#include "dx/treelist/dxTLControl.h"
#include "dx/treelist/dxTLEditStyle.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/forms/Colors.h"

TRENVIK_PUBLISHED(TdxTreeListColumn) {
  using C = TdxTreeListColumn;
  P.Property("Alignment", &C::Alignment, &C::SetAlignment).Stored(&C::IsAlignmentStored);
  P.Property("Caption", &C::Caption, &C::SetCaption).Stored(&C::IsCaptionWrittenConst);
  P.Property("CharCase", &C::CharCase, &C::SetCharCase).Default(ecNormal);
  P.Property("Color", &C::Color, &C::SetColor)
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&C::IsColorWrittenConst);
  P.Property("DisableCaption", &C::DisableCaption, &C::SetDisableCaption).Default(false);
  P.Property("DisableCustomizing", &C::DisableCustomizing, &C::SetDisableCustomizing).Default(false);
  P.Property("DisableDragging", &C::DisableDragging, &C::SetDisableDragging).Default(false);
  P.Property("DisableEditor", &C::DisableEditor, &C::SetDisableEditor).Default(false);
  P.Property("Font", &C::Font, &C::SetFont).Stored(&C::IsFontStored);
  P.Property("HeaderAlignment", &C::HeaderAlignment, &C::SetHeaderAlignment).Default(taLeftJustify);
  P.Property("HeaderGlyph", &C::HeaderGlyph, &C::SetHeaderGlyph).Stored(&C::HasHeaderGlyph);
  P.Property("MaxLength", &C::MaxLength, &C::SetMaxLength).Stored(&C::IsMaxLengthWritten);
  P.Property("MinWidth", &C::MinWidth, &C::SetMinWidth).Default(20);
  P.Property("OEMConvert", &C::OEMConvert, &C::SetOEMConvert).Default(false);
  P.Property("PasswordChar", &C::PasswordChar, &C::SetPasswordChar).Default(Char(0));
  P.Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Stored(&C::IsReadOnlyWritten);
  P.Property("Sizing", &C::Sizing, &C::SetSizing).Default(true);
  P.Property("Sorted", &C::Sorted, &C::SetSorted).Default(csNone);
  P.Property("SortedOrder", &C::GetSortedOrder, &C::SetStoredSortOrder).Stored(&C::IsSortedOrderStored);
  P.Property("TabStop", &C::TabStop, &C::SetTabStop).Default(true);
  P.Property("VertAlignment", &C::VertAlignment, &C::SetVertAlignment).Default(tlTop);
  P.Property("Visible", &C::Visible, &C::SetVisible).Default(true);
  P.Property("Width", &C::Width, &C::SetWidth).Stored(&C::IsWidthStored);
  P.Property("BandIndex", &C::BandIndex, &C::SetBandIndex).NoDefault();
  // SetRowIndex also overwrites storedRowIndex_ with a row clamped to the header panel, so a
  // StoredRowIndex read after it puts the unclamped row back.
  P.Property("RowIndex", &C::RowIndex, &C::SetRowIndex).NoDefault();
  // The row the user chose, kept beyond a header panel that has fewer rows than it.
  P.Property("StoredRowIndex", &C::StoredRowIndex, &C::SetStoredRowIndex).Stored(&C::IsStoredRowIndexWritten);
  // Kept out of forms because it is no field: ColIndex() counts it from the column's place in the
  // list.
  P.Property("ColIndex", &C::ColIndex, &C::SetColIndex).Stored(false);
  P.Property("HeaderMaxLineCount", &C::HeaderMaxLineCount, &C::SetHeaderMaxLineCount).Default(1);
  P.Event("OnChange", &C::OnChange);
  P.Event("OnCustomDrawCell", &C::OnCustomDrawCell);
  P.Event("OnCustomDrawColumnHeader", &C::OnCustomDrawColumnHeader);
  P.Event("OnValidate", &C::OnValidate);
}

TRENVIK_PUBLISHED(TdxTreeListMaskColumn) {
  P.Property("EditMask", &TdxTreeListMaskColumn::EditMask, &TdxTreeListMaskColumn::SetEditMask);
  P.Property("IgnoreMaskBlank", &TdxTreeListMaskColumn::IgnoreMaskBlank,
             &TdxTreeListMaskColumn::SetIgnoreMaskBlank)
      .Default(false);
}

TdxTreeListColumn::TdxTreeListColumn(TComponent* AOwner) : TComponent(AOwner) {}

TdxEditViewData* TdxTreeListColumn::GetViewData(TdxInplaceEditClass Class) {
  // Only the view data of the last class asked for is kept. Asking for another class destroys it,
  // so a pointer returned earlier must not be held across calls.
  if (!viewData_ || viewDataClass_ != Class) {
    viewData_ = Class->CreateViewDataObject();
    viewDataClass_ = Class;
  }
  return viewData_.get();
}

TdxTreeListColumn::~TdxTreeListColumn() {
  // The values are deleted while the column is still in the list, because GetDataIndex finds the
  // index through the list; RemoveColumn therefore comes last. Pending nodes are visited
  // separately from the list's items. A list that is itself being destroyed skips the value work.
  if (treeList_ && !treeList_->IsDestroying()) {
    int index = GetDataIndex();
    for (int i = 0; i < treeList_->GetCount(); ++i)
      treeList_->DeleteColumnValues(treeList_->GetItem(i), index);
    for (TdxTreeListNode* n : treeList_->PendingNodes()) treeList_->DeleteColumnValues(n, index);
  }
  if (treeList_) treeList_->RemoveColumn(this);
}

void TdxTreeListColumn::Changed(bool LayoutChanged) {
  // A null column tells the list that the change is not confined to this one column.
  if (treeList_) treeList_->ColumnChanged(LayoutChanged ? nullptr : this);
}

void TdxTreeListColumn::SetTreeList(TCustomdxTreeListControl* Value) {
  if (treeList_ == Value) return;
  if (treeList_) treeList_->RemoveColumn(this);
  if (Value) Value->AddColumn(this);
}

TComponent* TdxTreeListColumn::GetParentComponent() const { return treeList_; }

// The reader attaches the column in ReadState; any other parent than a tree list is refused.
void TdxTreeListColumn::SetParentComponent(TComponent* Value) {
  // During loading ReadState has already attached the column to the reader's parent.
  if (ComponentState().Contains(csLoading)) return;
  auto* control = dynamic_cast<TCustomdxTreeListControl*>(Value);
  // A null Value passes this check and detaches the column.
  if (Value && !control)
    throw EInvalidCast(StringToUtf8(ClassName()) + " cannot be a column of " +
                       StringToUtf8(Value->ClassName()));
  SetTreeList(control);
}

void TdxTreeListColumn::ReadState(TReader* Reader) {
  // Attaching comes before the inherited call, which reads the properties: setters such as
  // SetBandIndex clamp against the list, and Changed reaches it only once treeList_ is set.
  if (auto* control = dynamic_cast<TCustomdxTreeListControl*>(Reader->Parent())) SetTreeList(control);
  TComponent::ReadState(Reader);
}

int TdxTreeListColumn::Index() const { return treeList_ ? treeList_->IndexOfColumn(this) : -1; }

int TdxTreeListColumn::GetSortedOrder() const { return treeList_ ? treeList_->IndexOfSortedColumn(this) : -1; }

int TdxTreeListColumn::GetDataIndex() const { return Index(); }

void TdxTreeListColumn::RestoreDefaultWidth() {
  if (!IsWidthStored()) width_ = UnsetWidth();
}

// A width never set follows the default, yet is never below the minimum either: a short caption
// gives a default narrower than a check column's minimum.
int TdxTreeListColumn::UnsetWidth() { return std::max(GetDefaultWidth(), minWidth_); }

void TdxTreeListColumn::RefreshDefaultFont() {
  // The change handler is taken off during the copy. Otherwise FontChanged would set kFont, and a
  // font that merely follows the list would count as the column's own from then on.
  if (font_ && !IsFontStored() && treeList_) {
    TNotifyEvent handler = std::move(font_->OnChange);
    font_->OnChange = nullptr;
    font_->Assign(treeList_->Font());
    font_->OnChange = std::move(handler);
  }
}

void TdxTreeListColumn::RestoreDefaults() {
  // The bits must be cleared first, since the font and width refreshes below act only on
  // properties that are not stored.
  stored_ = 0;
  RefreshDefaultFont();
  RestoreDefaultWidth();
  disableEditor_ = disableCaption_ = disableCustomizing_ = false;
  headerAlignment_ = taLeftJustify;
  minWidth_ = 20;
  sizing_ = true;
  sorted_ = csNone;
  tabStop_ = true;
  vertAlignment_ = tlTop;
}

void TdxTreeListColumn::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TdxTreeListColumn*>(Source);
  if (!src) {
    TComponent::Assign(Source);
    return;
  }
  // The update bracket drops the open editor's cell unsaved: the typed text is kept first.
  if (treeList_) treeList_->CloseEditor();
  TdxTreeListUpdateScope update(treeList_);
  // RestoreDefaults drops the sort mark without telling the control; the mark is put back so that
  // the source's state below goes through the sort notifications and the sorted columns follow.
  const TdxTreeListColumnSort wasSorted = sorted_;
  RestoreDefaults();
  sorted_ = wasSorted;
  // Defaultable properties are copied only where the source has them set, so one that follows its
  // default there goes on following this column's own default here.
  if (src->IsAlignmentStored()) SetAlignment(src->Alignment());
  if (src->IsCaptionStored()) SetCaption(src->Caption());
  if (src->IsReadOnlyStored()) SetReadOnly(src->ReadOnly());
  if (src->IsWidthStored()) SetWidth(src->Width());
  if (src->IsColorStored()) SetColor(src->Color());
  if (src->IsFontStored()) SetFont(src->Font());
  SetDisableCaption(src->DisableCaption());
  SetDisableCustomizing(src->DisableCustomizing());
  SetDisableEditor(src->DisableEditor());
  SetDisableFilter(src->DisableFilter());
  SetHeaderAlignment(src->HeaderAlignment());
  if (src->HasHeaderGlyph()) SetHeaderGlyph(src->headerGlyph_.get());
  SetMinWidth(src->MinWidth());
  SetSizing(src->Sizing());
  SetSorted(src->Sorted());
  SetVertAlignment(src->VertAlignment());
  SetVisible(src->Visible());
  SetTabStop(src->TabStop());
  // The band and row are set before the column position, because SetColIndex looks for its target
  // among the visible columns of the current band and row.
  SetBandIndex(src->BandIndex());
  SetRowIndex(src->RowIndex());
  SetColIndex(src->ColIndex());
  SetHeaderMaxLineCount(src->HeaderMaxLineCount());
}

void TdxTreeListColumn::AssignEditingSettingsAndHandlers(TdxTreeListColumn* Source) {
  TdxTreeListUpdateScope update(treeList_);
  // An unset source length is passed over, so this column's own length setting stays as it is.
  if (Source->IsMaxLengthStored()) SetMaxLength(Source->MaxLength());
  SetCharCase(Source->CharCase());
  SetOEMConvert(Source->OEMConvert());
  SetPasswordChar(Source->PasswordChar());
  SetDisableDragging(Source->DisableDragging());
  OnChange = Source->OnChange;
  OnValidate = Source->OnValidate;
  OnCustomDrawCell = Source->OnCustomDrawCell;
  OnCustomDrawColumnHeader = Source->OnCustomDrawColumnHeader;
}

TAlignment TdxTreeListColumn::Alignment() { return IsAlignmentStored() ? alignment_ : GetDefaultAlignment(); }

void TdxTreeListColumn::SetAlignment(TAlignment Value) {
  // The bit is tested along with the value, so setting a property to what its field already holds
  // still counts as setting it. On a fresh column SetAlignment(taLeftJustify) marks the alignment
  // stored, and it no longer follows GetDefaultAlignment. The caption, colour and read-only
  // setters work the same way.
  if (IsAlignmentStored() && alignment_ == Value) return;
  alignment_ = Value;
  stored_ |= kAlignment;
  Changed(false);
}

String TdxTreeListColumn::Caption() { return IsCaptionStored() ? caption_ : GetDefaultCaption(); }

void TdxTreeListColumn::SetCaption(const String& Value) {
  if (IsCaptionStored() && caption_ == Value) return;
  caption_ = Value;
  stored_ |= kCaption;
  // The default width can depend on the caption, so a width that was never set is worked out
  // again; an explicit one stays.
  RestoreDefaultWidth();
  Changed(false);
}

// Stricter than IsCaptionStored: a caption set explicitly but equal to the default is not written
// to the form. The colour, length and read-only checks below follow the same rule.
bool TdxTreeListColumn::IsCaptionWritten() { return IsCaptionStored() && caption_ != GetDefaultCaption(); }

TColor TdxTreeListColumn::Color() {
  if (IsColorStored()) return color_;
  return treeList_ ? treeList_->Color() : clWindow;
}

void TdxTreeListColumn::SetColor(TColor Value) {
  if (IsColorStored() && color_ == Value) return;
  color_ = Value;
  stored_ |= kColor;
  Changed(false);
}

bool TdxTreeListColumn::IsMaxLengthWritten() const {
  return IsMaxLengthStored() && maxLength_ != const_cast<TdxTreeListColumn*>(this)->GetDefaultMaxLength();
}

bool TdxTreeListColumn::IsReadOnlyWritten() const {
  return IsReadOnlyStored() && readOnly_ != const_cast<TdxTreeListColumn*>(this)->GetDefaultReadOnly();
}

bool TdxTreeListColumn::IsColorWritten() {
  // Without a list there is no colour to compare with, so a stored colour is written as it is.
  return IsColorStored() && (!treeList_ || color_ != treeList_->Color());
}

TFont* TdxTreeListColumn::Font() {
  if (!font_) {
    font_ = std::make_unique<TFont>();
    if (treeList_) font_->Assign(treeList_->Font());
    // Attached only after the first copy, so that taking over the list's font does not mark the
    // column's font as set.
    font_->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
  } else if (!IsFontStored() && treeList_ && font_->Handle() != treeList_->Font()->Handle()) {
    // A font that was never set is brought up to date here on reading, when its handle shows that
    // it differs from the list's font.
    RefreshDefaultFont();
  }
  return font_.get();
}

void TdxTreeListColumn::SetFont(TFont* Value) {
  Font()->Assign(Value);
  // Set here as well as in FontChanged, so that a font equal to the present one still counts as
  // set even if the assignment reports no change.
  stored_ |= kFont;
  Changed(true);
}

void TdxTreeListColumn::FontChanged(TObject*) {
  stored_ |= kFont;
  Changed(true);
}

int TdxTreeListColumn::MaxLength() { return IsMaxLengthStored() ? maxLength_ : GetDefaultMaxLength(); }

void TdxTreeListColumn::SetMaxLength(int Value) {
  if (maxLength_ == Value) return;
  maxLength_ = Value;
  stored_ |= kMaxLength;
  Changed(false);
}

void TdxTreeListColumn::SetMinWidth(int Value) {
  minWidth_ = std::max(Value, 0);
  // Passing the width through SetWidth applies the new minimum. A stored width of 30 with a new
  // minimum of 50 becomes 50; an unset width already reads as at least the minimum, equals
  // UnsetWidth() in SetWidth, and stays unset.
  SetWidth(Width());
}

bool TdxTreeListColumn::ReadOnly() {
  bool value = IsReadOnlyStored() ? readOnly_ : GetDefaultReadOnly();
  // The list can only add the restriction: a column explicitly set to false still reads as
  // read-only in a read-only list.
  return value || (treeList_ && treeList_->IsReadOnly());
}

void TdxTreeListColumn::SetDisableEditor(bool Value) {
  disableEditor_ = Value;
  // The list is told only when editing is turned off; allowing it again just changes the flag.
  if (Value && treeList_) treeList_->ColumnEditingDisabled(this);
}

void TdxTreeListColumn::SetReadOnly(bool Value) {
  if (IsReadOnlyStored() && readOnly_ == Value) return;
  readOnly_ = Value;
  stored_ |= kReadOnly;
  Changed(false);
}

// width_ counts only once the width bit is set; until then the default is worked out on every
// call.
int TdxTreeListColumn::Width() { return IsWidthStored() ? width_ : UnsetWidth(); }

void TdxTreeListColumn::SetWidth(int Value) {
  Value = std::max(Value, minWidth_);
  // Asking for the width an unset column already has keeps it unset. With a default of 100,
  // SetWidth(100) does nothing, while SetWidth(10) with a minimum of 20 stores 20.
  if (!IsWidthStored() && Value == UnsetWidth()) return;
  width_ = Value;
  stored_ |= kWidth;
  Changed(false);
}

void TdxTreeListColumn::SetBandIndex(int Value) {
  // The lowest value, -1, stands for no band. With three bands, 5 becomes 2; with none, the upper
  // limit is itself -1, so an attached column ends up at -1.
  Value = std::max(Value, -1);
  if (treeList_) Value = std::min(Value, treeList_->Bands()->Count() - 1);
  if (bandIndex_ == Value) return;
  bandIndex_ = Value;
  Changed(true);
}

int TdxTreeListColumn::RowIndex() const {
  if (!treeList_) return rowIndex_;
  int rows = treeList_->HeaderPanelRowCount();
  // The chosen row is clamped on reading and not lost: a stored row of 3 reads as 1 while the
  // panel has two rows, and as 3 again once it has four.
  return storedRowIndex_ < rows ? storedRowIndex_ : rows - 1;
}

void TdxTreeListColumn::SetRowIndex(int Value) {
  Value = std::max(Value, 0);
  if (treeList_) Value = std::min(Value, treeList_->HeaderPanelRowCount() - 1);
  // Compared with the row in effect, not the stored one. With 3 stored in a two-row panel, setting
  // row 1 changes nothing, and row 3 returns when the panel grows.
  if (Value == RowIndex()) return;
  rowIndex_ = storedRowIndex_ = Value;
  Changed(true);
}

int TdxTreeListColumn::ColIndex() const {
  if (!treeList_) return -1;
  int count = 0, row = RowIndex();
  for (int i = 0; i < treeList_->GetColumnCount(); ++i) {
    TdxTreeListColumn* c = treeList_->GetColumn(i);
    // A visible column's position is the number of visible columns before it in the same band and
    // row. A hidden column never returns here: the loop runs to the end, so with three visible
    // columns in its row it gets 2, the last position, and with none -1.
    if (c == this && visible_) return count;
    if (c->Visible() && c->bandIndex_ == bandIndex_ && c->RowIndex() == row) ++count;
  }
  return count - 1;
}

void TdxTreeListColumn::SetColIndex(int Value) {
  if (!treeList_ || Value == ColIndex() || bandIndex_ == -1) return;
  int v = treeList_->GetBandVisibleIndex(bandIndex_);
  int row = RowIndex();
  // A band that is not shown has no visible index and gives a count of 0, so the column stays
  // where it is.
  int n = v < 0 ? 0 : treeList_->GetBandRowColumnCount(v, row);
  if (n == 0) return;
  Value = std::clamp(Value, 0, n - 1);
  TdxTreeListColumn* target = treeList_->GetColumn(treeList_->GetColumnAt(v, row, Value));
  if (!target) return;
  // Taking the column out shifts the ones after it, so the target's own index puts it before a
  // target on its left and after one on its right: at the asked position either way.
  SetIndex(target->Index());
}

TBitmap* TdxTreeListColumn::HeaderGlyph() {
  if (!headerGlyph_) headerGlyph_ = std::make_unique<TBitmap>();
  return headerGlyph_.get();
}

void TdxTreeListColumn::SetHeaderGlyph(TBitmap* Value) {
  // Clearing a header that shows no glyph changes nothing: no layout pass over every row.
  if (!Value && !HasHeaderGlyph()) {
    // An empty picture object, made by an earlier read of HeaderGlyph, is freed here without
    // notice to the list.
    headerGlyph_.reset();
    return;
  }
  if (!Value)
    headerGlyph_.reset();
  else
    HeaderGlyph()->Assign(Value);
  Changed(true);
}

void TdxTreeListColumn::SetIndex(int Value) {
  if (!treeList_ || Index() < 0) return;
  Value = std::clamp(Value, 0, treeList_->GetColumnCount() - 1);
  int old = Index();
  if (Value == old) return;
  // GetDataIndex is the list index, so the cell values must move along with the column; both calls
  // take the same clamped target, or cells would show under the wrong header.
  treeList_->MoveColumnValues(old, Value);
  treeList_->MoveColumnInList(this, Value);
  Changed(true);
}

TdxInplaceEditClass TdxTreeListColumn::GetEditorClass() {
  return TdxInplaceTreeListTextEdit::StaticEditClass();
}

void TdxTreeListColumn::GetDisplayText(TdxTreeListNode* Node, String& Text) {
  if (treeList_) treeList_->GetNodeString(Node, GetDataIndex(), Text);
}

void TdxTreeListColumn::SaveEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) {
  if (!treeList_) return;
  if (auto* text = dynamic_cast<TdxInplaceTextEdit*>(Editor)) {
    String s;
    text->GetEditingText(s);
    treeList_->SetNodeString(Node, GetDataIndex(), s);
  }
  // Value is read back from the node, so the caller gets what the list now holds and not the raw
  // editor text. An editor that is not a text editor saves nothing here, and Value is the node's
  // unchanged value.
  treeList_->GetNodeVariant(Node, GetDataIndex(), Value);
}

void TdxTreeListColumn::InitEditProperties(TdxInplaceEdit* Editor) {
  Editor->SetReadOnly(ReadOnly());
  // Both handlers capture the column itself, so the editor must not raise them once the column is
  // gone.
  Editor->OnChange = [this](TObject* Sender) { DoChange(Sender); };
  Editor->OnValidate = [this](TObject* Sender, String& ErrorText, bool& Accept) {
    DoValidate(Sender, ErrorText, Accept);
  };
  if (auto* text = dynamic_cast<TdxInplaceTextEdit*>(Editor)) {
    text->SetCharCase(charCase_);
    text->SetMaxLength(MaxLength());
    text->SetOEMConvert(oemConvert_);
    text->SetPasswordChar(passwordChar_);
  }
}

void TdxTreeListColumn::InitEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) {
  String text;
  if (treeList_) treeList_->GetNodeString(Node, GetDataIndex(), text);
  Editor->SetEditValue(text);
  // Value is taken from the editor after it has received the text, so it holds the text as the
  // editor gives it back, which may differ from the node's.
  String back;
  Editor->GetEditingText(back);
  Value = back;
}

void TdxTreeListColumn::DoChange(TObject* Sender) {
  // Filling the editor with its first value is not a change by the user, so no handler hears of
  // it.
  if (treeList_ && treeList_->IsInitialisingEditor()) return;
  // The list's handler may free the list, and the column with it.
  const TWeakComponent<TdxTreeListColumn> self(this);
  if (treeList_ && treeList_->OnEditChange) treeList_->OnEditChange(Sender);
  if (self && OnChange) OnChange(this);
}

void TdxTreeListColumn::DoValidate(TObject* Sender, String& ErrorText, bool& Accept) {
  if (treeList_ && treeList_->IsInitialisingEditor()) return;
  if (treeList_ && treeList_->OnEditValidate) treeList_->OnEditValidate(Sender, ErrorText, Accept);
  // The list's handler runs first, and the column's gets the same ErrorText and Accept, so the
  // column has the last word.
  if (OnValidate) OnValidate(this, ErrorText, Accept);
}

int TdxTreeListColumn::GetBestFitWidth(TCanvas* Canvas, TdxTreeListNode* Node) {
  String text;
  GetDisplayText(Node, text);
  // The text is measured in the case it is shown in, since capitals are usually wider than small
  // letters.
  return Canvas->TextWidth(ApplyCharCase(text, charCase_));
}

// --- Mask column ---

TdxInplaceEditClass TdxTreeListMaskColumn::GetEditorClass() {
  return TdxInplaceTreeListMaskEdit::StaticEditClass();
}

void TdxTreeListMaskColumn::InitEditProperties(TdxInplaceEdit* Editor) {
  TdxTreeListColumn::InitEditProperties(Editor);
  // The cast lets an editor of another kind through with the common settings only.
  if (auto* mask = dynamic_cast<TdxInplaceMaskEdit*>(Editor)) {
    mask->SetEditMask(editMask_);
    mask->SetIgnoreMaskBlank(ignoreMaskBlank_);
  }
}

void TdxTreeListMaskColumn::RestoreDefaults() {
  TdxTreeListColumn::RestoreDefaults();
  // Goes through the setter, so that an editor open on this column drops the mask too.
  SetEditMask(String());
}

void TdxTreeListMaskColumn::SetEditMask(const String& Value) {
  if (editMask_ == Value) return;
  editMask_ = Value;
  ApplyToOpenEditor();
}

void TdxTreeListMaskColumn::SetIgnoreMaskBlank(bool Value) {
  if (ignoreMaskBlank_ == Value) return;
  ignoreMaskBlank_ = Value;
  ApplyToOpenEditor();
}

void TdxTreeListMaskColumn::ApplyToOpenEditor() {
  // The list's open editor belongs to its focused column, so both the editing state and the
  // focused index must match; otherwise another column's editor would get this mask.
  TCustomdxTreeListControl* list = TreeList();
  if (!list || list->State() != tsEditing || list->GetFocusedColumnAbsoluteIndex() != list->IndexOfColumn(this))
    return;
  if (auto* mask = dynamic_cast<TdxInplaceMaskEdit*>(list->InplaceEditor())) {
    mask->SetEditMask(editMask_);
    mask->SetIgnoreMaskBlank(ignoreMaskBlank_);
  }
}

void TdxTreeListMaskColumn::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TdxTreeListMaskColumn*>(Source);
  if (!src) {
    TdxTreeListColumn::Assign(Source);
    return;
  }
  TdxTreeListUpdateScope update(TreeList());
  TdxTreeListColumn::Assign(Source);
  // Copied after the inherited Assign, which calls the virtual RestoreDefaults and so clears the
  // mask; set any earlier, it would be lost. A source column without a mask takes the branch above
  // and leaves the mask empty for the same reason.
  editMask_ = src->EditMask();
}
