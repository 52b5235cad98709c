// The custom filter dialog: its texts and operators, the column's conditions shown, the two rows
// read and checked on OK, and the criteria rewritten from them.
#include "cx/grid/cxFilterDialog.h"

#include <algorithm>
#include <memory>

#include "cx/data/cxVariants.h"
#include "cx/foundation/cxClasses.h"
#include "cx/foundation/cxLookAndFeels.h"
#include "cx/grid/cxFilterControlDialog.h"
#include "cx/grid/cxGridFilterDisplayValues.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormResources.h"
#include "platform/classes/Published.h"
#include "platform/classes/WeakComponent.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StringTable.h"

// Drives a modal form that turns one column's filter conditions into two operator and value rows
// and back again. RunColumnFilterDialog finds the edit helper, creates the form, calls Init, shows
// it, and calls ApplyChanges after an OK close if the holder and the column still exist. Init has
// to come before the other methods: it fills operators_, whose order is also the order of the
// combo box items, and creates the two value editors. CloseQuery copies the editors' contents into
// row1_ and row2_, and ApplyChanges builds the new conditions from those copies and the selected
// operators.
TRENVIK_PUBLISHED(TcxFilterDialog) {
  P.Field("lblTitle", &TcxFilterDialog::lblTitle);
  P.Field("lblColumnCaption", &TcxFilterDialog::lblColumnCaption);
  P.Field("bvlLine", &TcxFilterDialog::bvlLine);
  P.Field("cbOperator1", &TcxFilterDialog::cbOperator1);
  P.Field("cbOperator2", &TcxFilterDialog::cbOperator2);
  P.Field("lblEdit1PlaceHolder", &TcxFilterDialog::lblEdit1PlaceHolder);
  P.Field("lblEdit2PlaceHolder", &TcxFilterDialog::lblEdit2PlaceHolder);
  P.Field("rbAnd", &TcxFilterDialog::rbAnd);
  P.Field("rbOr", &TcxFilterDialog::rbOr);
  P.Field("lblSingle", &TcxFilterDialog::lblSingle);
  P.Field("lblSeries", &TcxFilterDialog::lblSeries);
  P.Field("btnOK", &TcxFilterDialog::btnOK);
  P.Field("btnCancel", &TcxFilterDialog::btnCancel);
}

namespace {

bool cxFilterDialogIsLike(int AOperator) { return AOperator == fcopLike || AOperator == fcopNotLike; }

}  // namespace

void TcxFilterDialog::Init(TcxFilterCriteria* ACriteria, TObject* AItemLink, const TcxCustomFilterEditHelper* AHelper,
                           TcxCustomEditProperties* AProperties, const TcxValueType* AValueType,
                           const String& ACaption, TcxLookAndFeel* ALookAndFeel) {
  // Comes first because the code below dereferences the published components without a null test.
  RequireFieldComponents(this);
  criteria_ = ACriteria;
  itemLink_ = AItemLink;
  helper_ = AHelper;
  properties_ = AProperties;
  valueType_ = AValueType;
  const TcxFilterControlOperators supported = AHelper->GetSupportedFilterOperators(AProperties, false);
  // Ids are added in ascending order, so a position in operators_ is the item index in the first
  // box and one less than the index in the second. The loop appends without clearing, so Init is
  // meant to run once per dialog.
  for (int op = fcopEqual; op <= fcopNonBlanks; ++op)
    if (supported.test(static_cast<size_t>(op))) operators_.push_back(op);

  SetCaption(cxGetResourceString(cxSFilterDialogCaption));
  lblTitle->SetCaption(cxGetResourceString(cxSFilterDialogRows));
  btnOK->SetCaption(cxGetResourceString(cxSFilterDialogOk));
  btnCancel->SetCaption(cxGetResourceString(cxSFilterDialogCancel));
  lblSingle->SetCaption(cxGetResourceString(cxSFilterDialogUse) + u' ' + ACriteria->UnderscoreWildcard() + u' ' +
                        cxGetResourceString(cxSFilterDialogSingleCharacter));
  lblSeries->SetCaption(cxGetResourceString(cxSFilterDialogUse) + u' ' + ACriteria->PercentWildcard() + u' ' +
                        cxGetResourceString(cxSFilterDialogCharacters));
  rbAnd->SetCaption(FilterBoolOperatorText(fgkAnd));
  rbOr->SetCaption(FilterBoolOperatorText(fgkOr));
  lblColumnCaption->SetCaption(ACaption + u' ');

  FillOperators(cbOperator1, false);
  // Preselects the like operator where the helper offers it. Otherwise find returns end and index
  // 0, the first supported operator, is taken.
  const auto like = std::find(operators_.begin(), operators_.end(), static_cast<int>(fcopLike));
  cbOperator1->SetItemIndex(like != operators_.end() ? static_cast<int>(like - operators_.begin()) : 0);
  FillOperators(cbOperator2, true);
  cbOperator2->SetItemIndex(0);

  // The editors must exist before the tab order, SelectCondition and OperatorChanged use them.
  valueEdit1_ = CreateValueEdit(lblEdit1PlaceHolder);
  valueEdit2_ = CreateValueEdit(lblEdit2PlaceHolder);
  int tab = 0;
  // The value editors are created at run time, so the whole order is assigned anew: 0 for the
  // first operator box, 1 for its editor, and so on to 7 for Cancel.
  for (TWinControl* control : std::initializer_list<TWinControl*>{cbOperator1, valueEdit1_, rbAnd, rbOr, cbOperator2,
                                                                  valueEdit2_, btnOK, btnCancel})
    control->SetTabOrder(tab++);

  if (TcxFilterCriteriaItem* item = ACriteria->FindItemByItemLink(AItemLink)) {
    SelectCondition(cbOperator1, valueEdit1_, item);
    TcxFilterCriteriaItemList* list = item->Parent();
    // Only a nested list is read as a pair, the shape ApplyChanges writes. Directly under the root
    // the neighbours can be other columns' conditions, so there the second row stays empty.
    if (list != ACriteria->Root() && list->Count() > 1) {
      (list->BoolOperatorKind() == fgkAnd ? static_cast<TRadioButton*>(rbAnd) : rbOr)->SetChecked(true);
      // The second entry can itself be a list, which one row cannot show; the cast then gives null
      // and the row stays empty.
      if (auto* second = dynamic_cast<TcxFilterCriteriaItem*>(list->Items(1))) {
        SelectCondition(cbOperator2, valueEdit2_, second);
        // The second row's items follow the empty one.
        if (cbOperator2->ItemIndex() >= 0) cbOperator2->SetItemIndex(cbOperator2->ItemIndex() + 1);
      }
    }
  }
  // The handlers are attached after the initial selections, so setting those indexes does not call
  // OperatorChanged through them. The single call below then brings the editors and hints in line
  // with both rows.
  for (TcxComboBox* box : {cbOperator1, cbOperator2})
    box->Properties()->OnChange = [this](TObject*) { OperatorChanged(); };
  OperatorChanged();

  if (ALookAndFeel) {
    for (TcxCustomEdit* edit : std::initializer_list<TcxCustomEdit*>{cbOperator1, cbOperator2, valueEdit1_, valueEdit2_})
      edit->Style()->LookAndFeel()->SetMasterLookAndFeel(ALookAndFeel);
    for (TcxRadioButton* radio : {rbAnd, rbOr}) radio->LookAndFeel()->SetMasterLookAndFeel(ALookAndFeel);
    for (TcxButton* button : {btnOK, btnCancel}) button->LookAndFeel()->SetMasterLookAndFeel(ALookAndFeel);
  }
}

// With the empty item in front, the operators move down by one: operators_[0] is item 1 of the
// second box. The drop-down is made as long as the list, so five operators and the empty item give
// six rows.
void TcxFilterDialog::FillOperators(TcxComboBox* ABox, bool AWithEmptyItem) {
  auto* properties = static_cast<TcxComboBoxProperties*>(ABox->Properties());
  TStrings* items = properties->Items();
  items->Clear();
  if (AWithEmptyItem) items->Add(String());
  for (int op : operators_) items->Add(FilterOperatorText(op));
  properties->SetDropDownRows(items->Count());
}

int TcxFilterDialog::SelectedOperator(TcxComboBox* ABox) const {
  // Undoes the shift of the second box: its index 1 gives operators_[0], and its index 0 gives -1
  // and so the result 0. An unselected first box, index -1, also ends as 0.
  const int index = ABox->ItemIndex() - (ABox == cbOperator2 ? 1 : 0);
  return index >= 0 && index < static_cast<int>(operators_.size()) ? operators_[static_cast<size_t>(index)] : 0;
}

void TcxFilterDialog::SelectCondition(TcxComboBox* ABox, TcxCustomEdit* AEdit, TcxFilterCriteriaItem* AItem) {
  // Whether the value is null goes into the lookup because AddRow stores blanks and non-blanks as
  // conditions with a Null value.
  const int op = cxFilterControlOperatorOf(AItem->OperatorKind(), VarIsNull(AItem->Value()));
  const auto found = std::find(operators_.begin(), operators_.end(), op);
  // An operator the dialog does not offer leaves the box unselected at -1, though the value is
  // still put into the editor. The index counts from operators_, so Init adds 1 for the second
  // box.
  ABox->SetItemIndex(found != operators_.end() ? static_cast<int>(found - operators_.begin()) : -1);
  helper_->SetFilterValue(AEdit, properties_, AItem->Value());
}

// The placeholder label only supplies the position and size; the editor's class depends on the
// column's helper and properties.
TcxCustomEdit* TcxFilterDialog::CreateValueEdit(TLabel* APlaceHolder) {
  TcxCustomEdit* edit = CreateFilterValueEdit(helper_, properties_, nullptr, this);
  InsertComponent(edit);
  edit->SetBounds(APlaceHolder->Left(), APlaceHolder->Top(), APlaceHolder->Width(), APlaceHolder->Height());
  return edit;
}

void TcxFilterDialog::ForgetColumn() {
  // OperatorChanged and CloseQuery test criteria_ for null, so clearing it keeps both from using
  // the column's data while the form closes.
  criteria_ = nullptr;
  itemLink_ = nullptr;
  properties_ = nullptr;
  SetModalResult(mrCancel);
}

// Handles both rows on a change in either box. The wildcard hints are shown when at least one row
// uses like or not like.
void TcxFilterDialog::OperatorChanged() {
  if (!criteria_) return;
  const int op1 = SelectedOperator(cbOperator1);
  const int op2 = SelectedOperator(cbOperator2);
  cxFilterRemoveWildcards(valueEdit1_, criteria_, op1);
  cxFilterRemoveWildcards(valueEdit2_, criteria_, op2);
  const bool like = cxFilterDialogIsLike(op1) || cxFilterDialogIsLike(op2);
  lblSingle->SetVisible(like);
  lblSeries->SetVisible(like);
}

TcxFilterDialog::TRowResult TcxFilterDialog::ReadRow(TcxComboBox* ABox, TcxCustomEdit* AEdit) {
  TRowResult row;
  helper_->GetFilterValue(AEdit, properties_, row.DisplayText, row.Value);
  // A rejected value leaves by exception, so the caller's row1_ or row2_ is assigned only after
  // the check has passed.
  CheckFilterValue(AEdit, row.Value, SelectedOperator(ABox), valueType_);
  return row;
}

bool TcxFilterDialog::CloseQuery() {
  // A failure here is shown by the modal loop, which keeps the dialog open.
  if (ModalResult() == mrOk && criteria_) {
    // Both editors are validated before either row is read, so a failure in the second one also
    // stops the close before row1_ changes.
    valueEdit1_->ValidateEdit(true);
    valueEdit2_->ValidateEdit(true);
    // Moves the focus out of a value editor that may still have it before the rows are read.
    // SetFocus fails on a control that cannot take the focus, hence the test.
    if (btnOK->CanFocus()) btnOK->SetFocus();
    if (cbOperator1->ItemIndex() >= 0) row1_ = ReadRow(cbOperator1, valueEdit1_);
    // Index 0, the empty item, is read as well, but ApplyChanges uses row2_ only for an index
    // above 0.
    if (cbOperator2->ItemIndex() >= 0) row2_ = ReadRow(cbOperator2, valueEdit2_);
  }
  return TForm::CloseQuery();
}

void TcxFilterDialog::AddRow(TcxFilterCriteriaItemList* AParent, TcxComboBox* ABox, const TRowResult& ARow) {
  const int op = SelectedOperator(ABox);
  if (op == fcopNone) return;
  const String blank = cxGetResourceString(cxSFilterBlankValue);
  // These two operators need no operand, so whatever the editor holds is dropped and Null is
  // stored with the blank word as its text.
  if (op == fcopBlanks || op == fcopNonBlanks) {
    criteria_->AddItem(AParent, itemLink_, cxFilterControlOperatorKind(static_cast<TcxFilterControlOperator>(op)), Null(),
                       blank);
    return;
  }
  // Null and an empty string both count as empty. Only the displayed text is replaced by the blank
  // word; the value itself is stored as it was read.
  const bool empty = VarIsNull(ARow.Value) || (VarIsStr(ARow.Value) && VarToStr(ARow.Value).empty());
  TcxFilterCriteriaItem* condition =
      criteria_->AddItem(AParent, itemLink_, cxFilterControlOperatorKind(static_cast<TcxFilterControlOperator>(op)),
                         ARow.Value, empty ? blank : ARow.DisplayText);
  // The editor's text of a value is made anew when the settings change; the blank word is not the value's.
  if (!empty && cxGridFilterEditorText(properties_, ARow.Value) == ARow.DisplayText)
    condition->SetDisplayValueMaker(cxGridFilterEditorTextMaker());
}

void TcxFilterDialog::ApplyChanges() {
  criteria_->BeginUpdate();
  // The scope exit pairs EndUpdate with BeginUpdate even when adding a condition throws.
  TScopeExit endUpdate([this] { criteria_->EndUpdate(); });
  TcxFilterCriteriaItemList* root = criteria_->Root();
  // The root joins with AND, so this column's conditions narrow the result together with those of
  // other columns.
  root->SetBoolOperatorKind(fgkAnd);
  // The old conditions go first; removing by item link after the additions would take the new ones
  // too.
  criteria_->RemoveItemsByItemLink(itemLink_);
  if (cbOperator2->ItemIndex() > 0) {
    // The pair gets its own list because the root is always AND here: "= 1 OR = 5" on this column
    // must stay grouped beside another column's condition.
    TcxFilterCriteriaItemList* pair = root->AddItemList(rbOr->Checked() ? fgkOr : fgkAnd);
    AddRow(pair, cbOperator1, row1_);
    AddRow(pair, cbOperator2, row2_);
  } else {
    AddRow(root, cbOperator1, row1_);
  }
}

bool RunColumnFilterDialog(TComponent* AHolder, TcxFilterCriteria* ACriteria, TObject* AItemLink,
                           TcxCustomEditProperties* AProperties, TcxLookAndFeel* ALookAndFeel,
                           const TcxValueType* AValueType, const String& ACaption) {
  const TcxCustomFilterEditHelper* helper = FilterEditsController()->FindHelper(AProperties->ClassType());
  if (!helper) return false;
  std::unique_ptr<TcxFilterDialog> dialog(NewForm<TcxFilterDialog>(Application));
  dialog->Init(ACriteria, AItemLink, helper, AProperties, AValueType, ACaption, ALookAndFeel);
  // The holder (the view, with its criteria and columns) or the column freed while the dialog is
  // up closes it, unapplied.
  bool gone = false;
  // Declared after dialog and gone, which the callbacks capture by reference, so the links are
  // destroyed before them. An item link that is not a component casts to null, leaving only the
  // holder to watch.
  TWeakComponent<TComponent> watched[] = {AHolder, dynamic_cast<TComponent*>(AItemLink)};
  for (TWeakComponent<TComponent>& link : watched)
    link.SetOnFreed([&] {
      // Freeing the holder can free the column too; the flag lets ForgetColumn run only for the
      // first of them.
      if (!gone) dialog->ForgetColumn();
      gone = true;
    });
  // The flag is tested besides the modal result because ApplyChanges dereferences criteria_, which
  // ForgetColumn has set to null.
  if (dialog->ShowModal() != mrOk || gone) return false;
  dialog->ApplyChanges();
  return true;
}

// Must run before a dialog is created: Init fetches its captions by these ids, and the form
// resources need the classes registered at the end.
void cxFilterDialogsInitialize() {
  RegisterResourceString(cxSFilterDialogCaption, u"Custom Filter");
  RegisterResourceString(cxSFilterDialogRows, u"Show rows where:");
  RegisterResourceString(cxSFilterDialogOk, u"Ok");
  RegisterResourceString(cxSFilterDialogCancel, u"Cancel");
  RegisterResourceString(cxSFilterDialogUse, u"Use");
  RegisterResourceString(cxSFilterDialogSingleCharacter, u"to represent any single character");
  RegisterResourceString(cxSFilterDialogCharacters, u"to represent any series of characters");
  RegisterResourceString(cxSFilterBuilderCaption, u"Filter builder");
  RegisterResourceString(cxSFilterBuilderOpenTitle, u"Open an existing filter");
  RegisterResourceString(cxSFilterBuilderSaveTitle, u"Save the active filter to file");
  // The part before the bar is the text shown in the file dialog and the part after it is the
  // pattern, so a translation must keep "*.flt" unchanged.
  RegisterResourceString(cxSFilterBuilderFileFilter, u"Filters (*.flt)|*.flt");
  RegisterResourceString(cxSFilterBuilderUntitled, u"untitled.flt");
  RegisterResourceString(cxSFilterBuilderSaveAs, u"&Save As...");
  RegisterResourceString(cxSFilterBuilderOpen, u"&Open...");
  RegisterResourceString(cxSFilterBuilderApply, u"&Apply");
  // What the dialogs' form resources are made of.
  RegisterClasses({TcxFilterDialog::StaticClass(), TfmFilterControlDialog::StaticClass(), TcxComboBox::StaticClass(),
                   TcxRadioButton::StaticClass(), TcxButton::StaticClass()});
}
