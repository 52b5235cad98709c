/*
 * Supplies the columns whose editors open a popup: a shared base and the pick, recently used,
 * calculator and lookup kinds. In InitEditProperties a class first lets the inherited call set up
 * its part of the editor, then adds its own settings if the editor is of the matching kind. The
 * editor's events come back through lambdas and raise the column's events. The pick kinds hand
 * over text, whereas the lookup kind loads, saves and compares the key behind a lookup field.
 * RestoreDefaults runs from the base outwards, so a derived default has the last word.
 */
#include "dx/dbgrid/dxDBColumnDropDown.h"

#include "dx/dbgrid/dxDBCtrl.h"
#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLControl.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/data/DataSet.h"

TRENVIK_PUBLISHED(TdxDBTreeListDropDownColumn) {
  P.Property("ShowButtonStyle", &TdxDBTreeListDropDownColumn::ShowButtonStyle,
             &TdxDBTreeListDropDownColumn::SetShowButtonStyle)
      .Default(sbDefault);
  P.Event("OnEditButtonClick", &TdxDBTreeListDropDownColumn::OnEditButtonClick);
}

TRENVIK_PUBLISHED(TdxDBTreeListPickColumn) {
  PublishDropDownSettings(P);
  P.Property("CanDeleteText", &TdxDBTreeListPickColumn::CanDeleteText,
             &TdxDBTreeListPickColumn::SetCanDeleteText)
      .Default(false);
  P.Property("DropDownListStyle", &TdxDBTreeListPickColumn::DropDownListStyle,
             &TdxDBTreeListPickColumn::SetDropDownListStyle)
      .Default(false);
  P.Property("ImmediateDropDown", &TdxDBTreeListPickColumn::ImmediateDropDown,
             &TdxDBTreeListPickColumn::SetImmediateDropDown)
      .Default(true);
  P.Property("Items", &TdxDBTreeListPickColumn::Items, &TdxDBTreeListPickColumn::SetItems);
  P.Property("ItemsSorted", &TdxDBTreeListPickColumn::ItemsSorted, &TdxDBTreeListPickColumn::SetItemsSorted)
      .Default(false);
  P.Property("Revertable", &TdxDBTreeListPickColumn::Revertable, &TdxDBTreeListPickColumn::SetRevertable)
      .Default(false);
  P.Event("OnCloseUp", &TdxDBTreeListPickColumn::OnCloseUp);
}

TRENVIK_PUBLISHED(TdxDBTreeListMRUColumn) {
  // Given again with false, where the pick column has true, to agree with the default this kind's
  // constructor sets.
  P.Property("ImmediateDropDown", &TdxDBTreeListMRUColumn::ImmediateDropDown,
             &TdxDBTreeListMRUColumn::SetImmediateDropDown)
      .Default(false);
  P.Property("MaxItemCount", &TdxDBTreeListMRUColumn::MaxItemCount, &TdxDBTreeListMRUColumn::SetMaxItemCount)
      .Default(7);
  P.Property("ShowEllipsis", &TdxDBTreeListMRUColumn::ShowEllipsis, &TdxDBTreeListMRUColumn::SetShowEllipsis)
      .Default(true);
  P.Event("OnButtonClick", &TdxDBTreeListMRUColumn::OnButtonClick);
}

TRENVIK_PUBLISHED(TdxDBTreeListCalcColumn) {
  PublishDropDownSettings(P);
  P.Property("BeepOnError", &TdxDBTreeListCalcColumn::BeepOnError, &TdxDBTreeListCalcColumn::SetBeepOnError)
      .Default(true);
  P.Property("ButtonStyle", &TdxDBTreeListCalcColumn::ButtonStyle, &TdxDBTreeListCalcColumn::SetButtonStyle)
      .Default(bsStandard);
  P.Property("Precision", &TdxDBTreeListCalcColumn::Precision, &TdxDBTreeListCalcColumn::SetPrecision)
      .Default(13);
  P.Property("QuickClose", &TdxDBTreeListCalcColumn::QuickClose, &TdxDBTreeListCalcColumn::SetQuickClose)
      .Default(false);
  P.Property("ShowButtonFrame", &TdxDBTreeListCalcColumn::ShowButtonFrame,
             &TdxDBTreeListCalcColumn::SetShowButtonFrame)
      .Default(false);
}

TRENVIK_PUBLISHED(TdxDBTreeListLookupColumn) {
  PublishDropDownSettings(P);
  P.Property("CanDeleteText", &TdxDBTreeListLookupColumn::CanDeleteText,
             &TdxDBTreeListLookupColumn::SetCanDeleteText)
      .Default(false);
  P.Property("ClearKey", &TdxDBTreeListLookupColumn::ClearKey, &TdxDBTreeListLookupColumn::SetClearKey)
      .Default(0);
  P.Property("ImmediateDropDown", &TdxDBTreeListLookupColumn::ImmediateDropDown,
             &TdxDBTreeListLookupColumn::SetImmediateDropDown)
      .Default(false);
  P.Property("ListFieldIndex", &TdxDBTreeListLookupColumn::ListFieldIndex,
             &TdxDBTreeListLookupColumn::SetListFieldIndex)
      .Default(0);
  P.Property("ListFieldName", &TdxDBTreeListLookupColumn::ListFieldName,
             &TdxDBTreeListLookupColumn::SetListFieldName);
  P.Property("ListWidth", &TdxDBTreeListLookupColumn::ListWidth, &TdxDBTreeListLookupColumn::SetListWidth)
      .Stored(false);
  P.Event("OnCloseUp", &TdxDBTreeListLookupColumn::OnCloseUp);
}

// --- Drop-down base ---

TdxDBTreeListDropDownColumn::~TdxDBTreeListDropDownColumn() = default;

// Creates the bitmap on first use. Code that just needs to know whether there is a glyph should
// ask HasButtonGlyph, which creates nothing.
TBitmap* TdxDBTreeListDropDownColumn::ButtonGlyph() {
  if (!buttonGlyph_) buttonGlyph_ = std::make_unique<TBitmap>();
  return buttonGlyph_.get();
}

// Value is copied into the column's own bitmap and stays with the caller. A null or empty one
// removes the glyph.
void TdxDBTreeListDropDownColumn::SetButtonGlyph(TBitmap* Value) {
  if (!Value || Value->Empty())
    buttonGlyph_.reset();
  else
    ButtonGlyph()->Assign(Value);
  Changed(true);
}

bool TdxDBTreeListDropDownColumn::HasButtonGlyph() const { return buttonGlyph_ && !buttonGlyph_->Empty(); }

void TdxDBTreeListDropDownColumn::DoEditButtonClick(TdxInplaceEdit*) {
  if (OnEditButtonClick) OnEditButtonClick(this);
}

// The control has to agree first, through IsShowButtonAlways, whatever the column's style. After
// that sbAlways shows the button in every row, and the other styles apart from sbNone show it in
// the focused row.
bool TdxDBTreeListDropDownColumn::ShowButton(TdxTreeListNode* Node) {
  TCustomdxTreeListControl* control = TreeList();
  if (!control || ShowButtonStyle() == sbNone || !control->IsShowButtonAlways()) return false;
  return ShowButtonStyle() == sbAlways || Node == control->FocusedNode();
}

// A disabled editor or sbNone rules the button out, and sbAlways then overrides the caller. With
// the remaining styles Default is returned unchanged.
bool TdxDBTreeListDropDownColumn::IsButtonAlwaysShown(bool Default) {
  if (DisableEditor() || ShowButtonStyle() == sbNone) return false;
  return ShowButtonStyle() == sbAlways || Default;
}

void TdxDBTreeListDropDownColumn::Assign(TPersistent* Source) {
  // The scope spans the whole copy, so that the changes reported along the way fall within one
  // update of the control.
  TdxTreeListUpdateScope update(TreeList());
  inherited::Assign(Source);
  if (auto* source = dynamic_cast<TdxDBTreeListDropDownColumn*>(Source)) {
    dropDown_ = source->dropDown_;
    OnEditButtonClick = source->OnEditButtonClick;
    // HasButtonGlyph is asked first so that copying does not create an empty bitmap in the source
    // column.
    SetButtonGlyph(source->HasButtonGlyph() ? source->ButtonGlyph() : nullptr);
  }
}

void TdxDBTreeListDropDownColumn::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* dropDown = dynamic_cast<TdxInplaceDropDownEdit*>(Editor);
  if (!dropDown) return;
  dropDown->SetButtonGlyph(HasButtonGlyph() ? buttonGlyph_.get() : nullptr);
  dropDown->DropDownRows = dropDown_.DropDownRows;
  dropDown->DropDownWidth = dropDown_.DropDownWidth;
  dropDown->ImmediateDropDown = dropDown_.ImmediateDropDown;
  dropDown->ImmediatePopup = dropDown_.ImmediatePopup;
  dropDown->PopupAlignment = ToPopupAlignment(dropDown_.PopupAlignment);
  dropDown->PopupBorder = dropDown_.PopupBorder;
  // These handlers hold plain pointers to the column and the editor, so both must be alive
  // whenever one is called. DoCloseUp is virtual and gets Value and Accept by reference, which
  // lets a derived column replace the choice or refuse it.
  dropDown->OnEditButtonClick = [this, dropDown](TObject*) { DoEditButtonClick(dropDown); };
  dropDown->OnCloseUp = [this, dropDown](TObject*, Variant& Value, bool& Accept) {
    DoCloseUp(dropDown, Value, Accept);
  };
}

void TdxDBTreeListDropDownColumn::PrepareCellViewData(TdxEditViewData* ViewData, TdxTreeListNode* Node) {
  inherited::PrepareCellViewData(ViewData, Node);
  auto* view = dynamic_cast<TdxDropDownEditViewData*>(ViewData);
  if (!view) return;
  view->ButtonGlyph = HasButtonGlyph() ? buttonGlyph_.get() : nullptr;
  view->NoButtons = !ShowButton(Node);
  // -1 matches no button, so the cell is prepared with none of them hot or pushed.
  view->HotButtonIndex = -1;
  view->PushedButtonIndex = -1;
}

void TdxDBTreeListDropDownColumn::RestoreDefaults() {
  inherited::RestoreDefaults();
  // Resets the whole block, ImmediateDropDown included, which is why columns with a default of
  // their own set it again after calling this method. The button glyph is outside the block and
  // stays.
  dropDown_ = TSettings();
}

// --- Pick ---

TdxDBTreeListPickColumn::TdxDBTreeListPickColumn(TComponent* AOwner)
    : TdxDBTreeListDropDownColumn(AOwner), items_(std::make_unique<TStringList>()) {
  // Runs after the base constructor and so replaces the base's default. The value has to agree
  // with the published default above.
  SetImmediateDropDownDefault(true);
}

TdxDBTreeListPickColumn::~TdxDBTreeListPickColumn() = default;

TStrings* TdxDBTreeListPickColumn::Items() const { return items_.get(); }

void TdxDBTreeListPickColumn::SetItems(TStrings* Value) {
  items_->Assign(Value);
  Changed(false);
}

void TdxDBTreeListPickColumn::DoCloseUp(TdxInplaceEdit*, Variant& Value, bool& Accept) {
  // The handler gets the choice as a variant holding text and may put another type in it. The
  // result is turned into text again, so Value leaves as text either way.
  Variant text = VarToStr(Value);
  if (OnCloseUp) OnCloseUp(this, text, Accept);
  Value = VarToStr(text);
}

void TdxDBTreeListPickColumn::Assign(TPersistent* Source) {
  TdxTreeListUpdateScope update(TreeList());
  inherited::Assign(Source);
  if (auto* source = dynamic_cast<TdxDBTreeListPickColumn*>(Source)) {
    pick_ = source->pick_;
    OnCloseUp = source->OnCloseUp;
    items_->Assign(source->items_.get());
  }
}

void TdxDBTreeListPickColumn::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* pick = dynamic_cast<TdxInplacePickEdit*>(Editor);
  if (!pick) return;
  pick->SetItems(items_.get());
  pick->SetSorted(pick_.ItemsSorted);
  pick->SetDropDownListStyle(pick_.DropDownListStyle);
  pick->CanDeleteText = pick_.CanDeleteText;
  pick->Revertable = pick_.Revertable;
}

void TdxDBTreeListPickColumn::RestoreDefaults() {
  inherited::RestoreDefaults();
  // Must follow the inherited call, which has just reset the drop-down settings.
  SetImmediateDropDownDefault(true);
  pick_ = TSettings();
}

// --- Most recently used ---

TdxDBTreeListMRUColumn::TdxDBTreeListMRUColumn(TComponent* AOwner) : TdxDBTreeListPickColumn(AOwner) {
  // The pick constructor has already set true by now, so this later call decides.
  SetImmediateDropDownDefault(false);
}

void TdxDBTreeListMRUColumn::DoButtonClick() {
  if (OnButtonClick) OnButtonClick(this);
}

TRENVIK_COLUMN_KIND_ASSIGN(TdxDBTreeListMRUColumn, mru_, &TdxDBTreeListMRUColumn::OnButtonClick)

void TdxDBTreeListMRUColumn::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* mru = dynamic_cast<TdxInplaceMRUEdit*>(Editor);
  if (!mru) return;
  mru->SetMaxItemCount(mru_.MaxItemCount);
  mru->SetShowEllipsis(mru_.ShowEllipsis);
  mru->OnButtonClick = [this](TObject*) { DoButtonClick(); };
}

void TdxDBTreeListMRUColumn::SaveEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) {
  inherited::SaveEditValue(Node, Editor, Value);
  // The editor may have changed its list during the edit, so the items are copied back to the
  // column. Without this a new entry would be missing from the next editor, which is filled from
  // Items.
  if (auto* mru = dynamic_cast<TdxInplaceMRUEdit*>(Editor)) Items()->Assign(mru->Items());
}

void TdxDBTreeListMRUColumn::RestoreDefaults() {
  inherited::RestoreDefaults();
  // The inherited call leaves the pick column's default of true behind, so false has to be set
  // after it.
  SetImmediateDropDownDefault(false);
  mru_ = TSettings();
}

// --- Calculator ---

TRENVIK_COLUMN_KIND_ASSIGN(TdxDBTreeListCalcColumn, calc_)

void TdxDBTreeListCalcColumn::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* calc = dynamic_cast<TdxInplaceCalcEdit*>(Editor);
  if (!calc) return;
  // These settings belong to the calculator alone; the inherited call has already passed on the
  // drop-down ones.
  calc->BeepOnError = calc_.BeepOnError;
  calc->ButtonStyle = calc_.ButtonStyle;
  calc->Precision = calc_.Precision;
  calc->QuickClose = calc_.QuickClose;
  calc->ShowButtonFrame = calc_.ShowButtonFrame;
}

void TdxDBTreeListCalcColumn::RestoreDefaults() {
  inherited::RestoreDefaults();
  calc_ = TSettings();
}

// --- Lookup ---

Variant TdxDBTreeListLookupColumn::GetNodeKeyValue(TdxTreeListNode* Node) {
  TCustomdxDBTreeListControl* control = GetControl();
  if (!control || !Node) return Null();
  TNodeVariantData data;
  control->GetNodeValueData(Node, GetDataIndex(), data);
  // Null is returned when the node's data has no lookup key, just as for a missing control or
  // node, so the caller cannot tell these cases apart.
  return data.HasLookupKey ? data.LookupKeyValue : Null();
}

void TdxDBTreeListLookupColumn::DoCloseUp(TdxInplaceEdit*, Variant& Value, bool& Accept) {
  // Value is passed on without the conversion to text that the pick column makes, so a key keeps
  // its type.
  if (OnCloseUp) OnCloseUp(this, Value, Accept);
}

TRENVIK_COLUMN_KIND_ASSIGN(TdxDBTreeListLookupColumn, lookup_, &TdxDBTreeListLookupColumn::OnCloseUp)

void TdxDBTreeListLookupColumn::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* lookup = dynamic_cast<TdxInplaceLookupEdit*>(Editor);
  if (!lookup) return;
  lookup->SetField(Field());
  lookup->SetListFieldName(lookup_.ListFieldName);
  lookup->CanDeleteText = lookup_.CanDeleteText;
  lookup->ClearKey = lookup_.ClearKey;
}

void TdxDBTreeListLookupColumn::InitEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) {
  auto* lookup = dynamic_cast<TdxInplaceLookupEdit*>(Editor);
  TField* field = Field();
  // Working by key needs a lookup field that belongs to a dataset; otherwise the value is loaded
  // the ordinary way. SaveEditValue tests the same conditions, so both ends of an edit take the
  // same path. Keep the two tests alike.
  if (!lookup || !field || !field->Lookup() || !field->DataSet()) {
    inherited::InitEditValue(Node, Editor, Value);
    return;
  }
  // The key is read from the fields named by KeyFields, because the lookup field itself yields the
  // looked-up result and not the key.
  Value = field->DataSet()->FieldValues(field->KeyFields());
  lookup->SetKeyValue(Value);
}

void TdxDBTreeListLookupColumn::SaveEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) {
  auto* lookup = dynamic_cast<TdxInplaceLookupEdit*>(Editor);
  TField* field = Field();
  if (!lookup || !field || !field->Lookup() || !field->DataSet()) {
    inherited::SaveEditValue(Node, Editor, Value);
    return;
  }
  // The key field is written and the lookup field is left alone, since its value follows from the
  // key.
  field->DataSet()->FieldByName(field->KeyFields())->SetValue(lookup->KeyValue());
  // Hands back the key, the same form that InitEditValue gives and IsFieldValueEqual compares.
  Value = lookup->KeyValue();
}

bool TdxDBTreeListLookupColumn::IsFieldValueEqual(const Variant& Value) {
  TField* field = Field();
  if (!field || !field->Lookup() || !field->DataSet()) return inherited::IsFieldValueEqual(Value);
  // Keys are compared and not the shown texts, because different keys can share a text: 3 and 7
  // may both read "Other" and still count as different.
  return CompareVariantValues(field->DataSet()->FieldValues(field->KeyFields()), Value) == 0;
}

void TdxDBTreeListLookupColumn::RestoreDefaults() {
  inherited::RestoreDefaults();
  lookup_ = TSettings();
}
