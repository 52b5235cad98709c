// How the cx family's classes show a value: an editor through its edit value, a lookup combo box as
// the list's text of the key it holds, the grid and the lookup grid bound to the record's field (the
// grid with the field's summary in its footer), the filter control a grid view's condition on
// the field, a calculator its number, a calendar its date.
#include "conformance/EnvironmentSweep.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCalendar.h"
#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/cxLookupDBGrid.h"
#include "cx/editors/cxEdit.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxFilterControl.h"
#include "cx/grid/cxGridLevel.h"
#include "platform/data/DataSource.h"

namespace {

bool ShowInCxEdit(TControl* control, TShownKind kind, TShownValues&) {
  return TakesValue([&] { static_cast<TcxCustomEdit*>(control)->SetEditValue(TShownValues::Value(kind)); });
}

bool ShowInLookupComboBox(TControl* control, TShownKind kind, TShownValues& values) {
  auto* combo = static_cast<TcxCustomLookupComboBox*>(control);
  TcxLookupComboBoxProperties* properties = combo->ActiveProperties();
  properties->SetListSource(values.Source());
  properties->SetKeyFieldNames(u"ID");
  properties->SetListFieldNames(TShownValues::FieldName(kind));
  combo->SetEditValue(Variant(1));
  return true;
}

// A table view of the grid over the record with a column for the kind's field; the grid owns the
// view, so that both go when the sweep frees the grid's owner.
TcxGridDBColumn* AddBoundView(TcxCustomGrid* grid, TShownKind kind, TShownValues& values) {
  auto* view = new TcxGridDBTableView(grid);
  grid->AddChildComponent(view);
  grid->RootLevel()->AddLevel()->SetGridView(view);
  TcxGridDBColumn* column = view->CreateColumn();
  column->DataBinding()->SetFieldName(TShownValues::FieldName(kind));
  column->SetWidth(140);
  view->DataController()->SetDataSource(values.Source());
  return column;
}

bool ShowInGrid(TControl* control, TShownKind kind, TShownValues& values) {
  TcxGridDBColumn* column = AddBoundView(static_cast<TcxCustomGrid*>(control), kind, values);
  auto* view = static_cast<TcxGridDBTableView*>(column->GridView());
  TcxDataSummaryItem* summary = view->DataController()->Summary()->FooterSummaryItems()->Add();
  summary->SetItemLink(column);
  summary->SetKind(kind == TShownKind::Float || kind == TShownKind::Currency ? skSum : skMax);
  view->OptionsView()->SetFooter(true);
  return true;
}

// The filter control shows the condition of a grid view's filter: the field equal to the value, as
// a user picks it from the column's filter list. The grid stays off the form, owned by the control.
bool ShowInFilterControl(TControl* control, TShownKind kind, TShownValues& values) {
  auto* filter = static_cast<TcxFilterControl*>(control);
  TcxGridDBColumn* column = AddBoundView(new TcxGrid(filter), kind, values);
  column->DataBinding()->AddToFilter(nullptr, foEqual, TShownValues::Value(kind), String(), true);
  filter->SetLinkComponent(column->GridView());
  return true;
}

bool ShowInLookupGrid(TControl* control, TShownKind kind, TShownValues& values) {
  auto* grid = static_cast<TcxLookupDBGrid*>(control);
  grid->Columns()->Add()->SetFieldName(TShownValues::FieldName(kind));
  grid->SetKeyFieldNames(u"ID");
  grid->SetDataSource(values.Source());
  return true;
}

bool ShowInCalculator(TControl* control, TShownKind kind, TShownValues&) {
  if (kind != TShownKind::Float) return false;
  static_cast<TcxCustomCalculator*>(control)->SetValue(TShownValues::Value(kind).AsDouble());
  return true;
}

bool ShowInCalendar(TControl* control, TShownKind kind, TShownValues&) {
  if (kind != TShownKind::Date) return false;
  auto* calendar = static_cast<TcxCustomCalendar*>(control);
  const TDateTime date = TShownValues::Value(kind).AsDateTime();
  calendar->SetFirstDate(date);
  calendar->SetSelectDate(date);
  return true;
}

}  // namespace

void RegisterCxValueShowers() {
  RegisterValueShower(TcxCustomEdit::StaticClass(), ShowInCxEdit,
                      [](TControl* control) { return static_cast<TcxCustomEdit*>(control)->EditValue(); });
  RegisterValueShower(TcxCustomLookupComboBox::StaticClass(), ShowInLookupComboBox);
  RegisterValueShower(TcxCustomGrid::StaticClass(), ShowInGrid);
  RegisterValueShower(TcxLookupDBGrid::StaticClass(), ShowInLookupGrid);
  RegisterValueShower(TcxFilterControl::StaticClass(), ShowInFilterControl);
  RegisterValueShower(TcxCustomCalculator::StaticClass(), ShowInCalculator);
  RegisterValueShower(TcxCustomCalendar::StaticClass(), ShowInCalendar);
}
