// The custom filter dialog: built for one column, loaded from its conditions, and on OK the two
// rows turned back into conditions.
#include "dx/dbgrid/dxGrFDlg.h"

#include <memory>

#include "dx/dbgrid/dxDBColumn.h"
#include "dx/dbgrid/dxDBGridFilter.h"
#include "dx/dbgrid/dxFilterEdit.h"
#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLControl.h"

// Lets the user edit up to two conditions on one column in a modal form. The constructor lays out
// the controls and loads the column's present conditions into two rows. A close with OK runs
// FormCloseQuery, which copies the value editors into Value1, Value2 and their texts;
// ApplyConditions works from those copies, so it must run after an accepted close. The operator
// choosers hold a TdxFilterDialogOperator number as text, with "-1" for an unused second row.
// Column turns null if it is freed meanwhile, so it is checked again before anything is written.
TRENVIK_IMPLEMENT_CLASS(TfmCustomDialog)

namespace {

// A negated entry shares the Kind of its plain twin: "does not equal" is fokEqual with IsNot true.
struct TDialogOperator {
  const char16_t* Text;
  TdxFilterOperatorKind Kind;
  bool IsNot;
};

// Indexed directly by TdxFilterDialogOperator, so the order must match the enum: fdoLess is 4 and
// must find "is less than".
constexpr TDialogOperator kDialogOperators[] = {
    {u"equals", fokEqual, false},
    {u"does not equal", fokEqual, true},
    {u"is greater than", fokGreater, false},
    {u"is greater than or equal to", fokGreaterEqual, false},
    {u"is less than", fokLess, false},
    {u"is less than or equal to", fokLessEqual, false},
    {u"blanks", fokIsNull, false},
    {u"non blanks", fokIsNull, true},
};

// RECT holds edges, not sizes: left 14 plus width 185 gives right 199, top 46 plus height 21 gives
// bottom 67.
constexpr RECT kOperator1Bounds{14, 46, 14 + 185, 46 + 21};
constexpr RECT kEdit1Bounds{214, 46, 214 + 185, 46 + 21};
constexpr RECT kOperator2Bounds{14, 96, 14 + 185, 96 + 21};
constexpr RECT kEdit2Bounds{214, 96, 214 + 185, 96 + 21};

template <class T>
T* AddControl(TfmCustomDialog* Form, const String& Caption, int Left, int Top, int Width, int Height) {
  auto* control = new T(Form);
  control->SetParent(Form);
  control->SetBounds(Left, Top, Width, Height);
  if (!Caption.empty()) control->SetCaption(Caption);
  return control;
}

// A text that is no number reads as -1, the same as the "none" entry.
int OperatorIndex(TdxFilterDialogComboEdit* Edit) { return StrToIntDef(Edit->Text(), -1); }

}  // namespace

String FilterDialogOperatorText(TdxFilterDialogOperator Operator) { return kDialogOperators[Operator].Text; }

TdxFilterDialogOperator FilterDialogOperatorOf(TdxFilterOperatorKind Kind, bool IsNot) {
  // Only blanks and equality have a negated entry in the table, so IsNot is looked at for those
  // two kinds.
  switch (Kind) {
    case fokIsNull:
      return IsNot ? fdoNonBlanks : fdoBlanks;
    case fokEqual:
      return IsNot ? fdoNotEquals : fdoEquals;
    case fokGreater:
      return fdoGreater;
    case fokLess:
      return fdoLess;
    case fokGreaterEqual:
      return fdoGreaterOrEqual;
    default:
      return fdoLessOrEqual;
  }
}

TfmCustomDialog::TfmCustomDialog(TComponent* AOwner, TdxDBTreeListColumn* AColumn,
                                 TdxDBGridCriteria* Criteria)
    : TForm(AOwner), Column(AColumn), criteria_(Criteria) {
  // Makes the column's destruction reach Notification, which clears the pointer.
  Column->FreeNotification(this);
  SetCaption(u"Custom AutoFilter");
  SetBorderStyle(bsDialog);
  SetBorderIcons(TBorderIcons{biSystemMenu, biHelp});
  SetClientWidth(412);
  SetClientHeight(166);
  SetPosition(poScreenCenter);
  Font()->SetName(u"MS Sans Serif");
  Font()->SetHeight(-11);
  // A column outside a tree keeps the font set above; the height stays -11 either way.
  if (TCustomdxTreeList* tree = Column->TreeList()) {
    Font()->SetName(tree->Font()->Name());
    Font()->SetCharset(tree->Font()->Charset());
  }
  lblTitle = AddControl<TLabel>(this, u"Show rows where:", 8, 8, 90, 13);
  LColumnName = AddControl<TLabel>(this, Column->Caption() + u" ", 8, 27, 200, 13);
  bvlLine = AddControl<TBevel>(this, String(), 8, 34, 396, 2);
  bvlLine->SetShape(bsTopLine);
  rbAnd = AddControl<TRadioButton>(this, u"&And", 60, 74, 50, 17);
  rbAnd->SetChecked(true);
  rbAnd->SetTabOrder(0);
  rbOr = AddControl<TRadioButton>(this, u"&Or", 118, 74, 50, 17);
  rbOr->SetTabOrder(1);
  btnOK = AddControl<TButton>(this, u"OK", 248, 136, 75, 23);
  btnOK->SetDefault(true);
  btnOK->SetModalResult(mrOk);
  btnOK->SetTabOrder(2);
  btnCancel = AddControl<TButton>(this, u"Cancel", 330, 136, 75, 23);
  btnCancel->SetCancel(true);
  btnCancel->SetModalResult(mrCancel);
  btnCancel->SetTabOrder(3);

  OperatorEdit1 = NewOperatorEdit(kOperator1Bounds, false);
  // Going in at 0 and 1, the first row pushes And to 2 and Or to 3. The second row therefore asks
  // rbOr for its place and lands on 4 and 5, ahead of OK and Cancel.
  OperatorEdit1->SetTabOrder(0);
  ValueEdit1 = Column->CreateFilterEdit(this);
  ValueEdit1->SetBoundsRect(kEdit1Bounds);
  ValueEdit1->SetParent(this);
  ValueEdit1->SetTabOrder(OperatorEdit1->TabOrder() + 1);
  OperatorEdit2 = NewOperatorEdit(kOperator2Bounds, true);
  OperatorEdit2->SetTabOrder(rbOr->TabOrder() + 1);
  ValueEdit2 = Column->CreateFilterEdit(this);
  ValueEdit2->SetBoundsRect(kEdit2Bounds);
  ValueEdit2->SetParent(this);
  ValueEdit2->SetTabOrder(OperatorEdit2->TabOrder() + 1);

  // Without a condition the rows keep their defaults: "equals" in the first, none in the second.
  if (TdxCriteriaItem* first = criteria_->FindColumnItem(Column)) {
    ShowCondition(first, OperatorEdit1, ValueEdit1);
    TdxCriteriaItemList* group = first->Parent();
    // Directly under the root the neighbours can belong to other columns, so only a group below it
    // is shown as a pair. The count check keeps Items(1) in range.
    if (group != criteria_->Root() && group->Count() > 1) {
      (group->BoolOperator() == fboOr ? rbOr : rbAnd)->SetChecked(true);
      // The group's other condition is the second row.
      TdxCustomCriteriaItem* second = group->Items(group->Items(0) == first ? 1 : 0);
      // A nested group does not fit one row, and the cast holds only for a single condition; the
      // second row then stays at none.
      if (!second->IsList()) ShowCondition(static_cast<TdxCriteriaItem*>(second), OperatorEdit2, ValueEdit2);
    }
  }
  OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
}

void TfmCustomDialog::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove || !Column || AComponent != Column) return;
  Column = nullptr;
  SetModalResult(mrCancel);
}

TdxFilterDialogComboEdit* TfmCustomDialog::NewOperatorEdit(const RECT& Bounds, bool WithNone) {
  auto* edit = new TdxFilterDialogComboEdit(this);
  edit->SetBoundsRect(Bounds);
  edit->SetParent(this);
  // Values and Descriptions are parallel lists, so each entry must be added to both.
  if (WithNone) {
    edit->Values()->Add(u"-1");
    edit->Descriptions()->Add(String());
  }
  const int allowed = Column->GetFilterOperators();
  for (int i = fdoEquals; i <= fdoNonBlanks; ++i) {
    // Bit i of the mask allows operator i: 195 (1 + 2 + 64 + 128) offers equals, does not equal,
    // blanks and non blanks.
    if (!(allowed & (1 << i))) continue;
    edit->Values()->Add(IntToStr(i));
    edit->Descriptions()->Add(kDialogOperators[i].Text);
  }
  edit->DropDownRows = edit->Values()->Count();
  edit->SetText(WithNone ? u"-1" : u"0");
  return edit;
}

void TfmCustomDialog::ShowCondition(TdxCriteriaItem* Item, TdxFilterDialogComboEdit* OperatorEdit,
                                    TdxInplaceEdit* ValueEdit) {
  OperatorEdit->SetText(IntToStr(FilterDialogOperatorOf(Item->Operator, Item->IsNot())));
  Column->SetFilterEditValue(ValueEdit, Item->Value);
}

void TfmCustomDialog::ReadRow(TdxInplaceEdit* Editor, Variant& Value, String& DisplayText) {
  // The targets are members that may still hold the values of an earlier refused OK.
  Value = Null();
  DisplayText.clear();
  Column->GetFilterEditValue(Editor, Value, DisplayText);
  // An empty entry means no value (and so blanks).
  if (VarIsEmptyStr(Value)) Value = Null();
  if (VarIsNull(Value)) return;
  const TVarType type = Column->GetValueVarType();
  // An unbound column names no type to convert to, so the value stays as the editor gave it.
  if (type == TdxDBTreeListColumn::varUnboundColumn) return;
  // A typed text stays as typed: made 8-bit, an emoji or a combining mark would turn into "?".
  if (type == varString && VarIsStr(Value)) return;
  try {
    Value = VarAsType(Value, type);
  } catch (const EVariantError&) {
    if (Editor->CanFocus()) Editor->SetFocus();
    throw Exception("Invalid value");
  }
}

void TfmCustomDialog::FormCloseQuery(TObject*, bool& CanClose) {
  // An OK pressed after the column went closes as cancelled.
  if (!Column) SetModalResult(mrCancel);
  // Cancelling reads nothing, so an invalid entry cannot hold the dialog open.
  if (ModalResult() != mrOk) return;
  // Refused first and allowed only at the end: an exception from validating or reading then leaves
  // the dialog open.
  CanClose = false;
  ValueEdit1->ValidateEdit();
  ValueEdit2->ValidateEdit();
  ReadRow(ValueEdit1, Value1, DisplayText1);
  Value2 = Null();
  DisplayText2.clear();
  // With no second operator, text left in its editor is not converted and so cannot fail the
  // close.
  if (OperatorIndex(OperatorEdit2) != -1) ReadRow(ValueEdit2, Value2, DisplayText2);
  CanClose = true;
}

void TfmCustomDialog::AddRow(TdxCriteriaItemList* List, TdxFilterDialogComboEdit* OperatorEdit,
                             const Variant& Value, const String& DisplayText) {
  const int index = OperatorIndex(OperatorEdit);
  if (index < fdoEquals || index > fdoNonBlanks) return;
  const TDialogOperator& op = kDialogOperators[index];
  // An empty value turns the comparison into a null test but keeps the negation: "does not equal"
  // with nothing typed becomes "non blanks".
  TdxFilterOperatorKind kind = VarIsNull(Value) ? fokIsNull : op.Kind;
  Variant value = Value;
  String text = DisplayText;
  // "blanks" chosen with 5 still in the editor stores Null and no text.
  if (op.Kind == fokIsNull || kind == fokIsNull) {
    value = Null();
    text.clear();
  }
  TdxDBGridCriteriaItem* condition = criteria_->AddColumnCondition(List, Column, kind, value, text, op.IsNot);
  // The editor's text of a value follows the settings as the column's cells do.
  if (kind != fokIsNull) condition->MarkDisplayTextMade();
}

void TfmCustomDialog::ApplyConditions() {
  // Removal goes by column, so it must come before the new rows are added or it would take them
  // too.
  criteria_->RemoveColumnItems(Column);
  if (OperatorIndex(OperatorEdit2) != -1) {
    // Two rows get a group of their own, so their Or does not reach other columns' conditions; a
    // single row goes straight under the root.
    TdxCriteriaItemList* group = criteria_->Root()->AddList(rbOr->Checked() ? fboOr : fboAnd);
    AddRow(group, OperatorEdit1, Value1, DisplayText1);
    AddRow(group, OperatorEdit2, Value2, DisplayText2);
  } else {
    AddRow(criteria_->Root(), OperatorEdit1, Value1, DisplayText1);
  }
}

bool ShowCustomFilterDialog(TdxDBTreeListColumn* Column, TdxDBGridCriteria* Criteria) {
  auto dialog = std::make_unique<TfmCustomDialog>(Application, Column, Criteria);
  if (dialog->ShowModal() != mrOk || !dialog->Column) return false;
  dialog->ApplyConditions();
  return true;
}

bool TdxDBGridFilter::ShowCustomDialog(TdxDBTreeListColumn* Column) {
  if (!ShowCustomFilterDialog(Column, criteria_.get())) return false;
  // Reached only after the criteria were rewritten; a cancelled dialog reports no change.
  Changed();
  return true;
}
