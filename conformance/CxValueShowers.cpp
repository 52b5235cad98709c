// How the cx family's classes show a value: an editor through its edit value, a lookup combo box as
// the list's text of the key it holds, the grid and the lookup grid bound to the record's field (the
// grid with the field's summary in its footer), the filter control a grid view's condition on
// the field, a calculator its number, a calendar its date. Editors that show a value only through
// what a form gives them get it as a user's form would: an image editor its caption for no picture,
// an image combo box its images and the description of a value no item has, a radio group an item
// for the value, the extended lookup combo box a grid view over the record.
#include "conformance/EnvironmentSweep.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCalendar.h"
#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/cxImage.h"
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors-ext/cxLookupDBGrid.h"
#include "cx/editors/cxEdit.h"
#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxFilterControl.h"
#include "cx/grid/cxGridLevel.h"
#include "platform/data/DataSource.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Graphic.h"

namespace {

bool ShowInCxEdit(TControl* control, TShownKind kind, TShownValues&) {
  return TakesValue([&] { static_cast<TcxCustomEdit*>(control)->SetEditValue(TShownValues::Value(kind)); });
}

bool ShowInImage(TControl* control, TShownKind kind, TShownValues& values) {
  static_cast<TcxCustomImage*>(control)->ActiveProperties()->SetCaption(u"No photo");
  return ShowInCxEdit(control, kind, values);
}

// Three solid squares, owned by the editor that shows them.
TCustomImageList* SquareImages(TComponent* owner) {
  constexpr int kSize = 16;
  auto* images = new TCustomImageList(owner, kSize, kSize);
  for (TColor color : {clRed, clGreen, clBlue}) {
    TBitmap bitmap;
    bitmap.SetSize(kSize, kSize);
    bitmap.Canvas()->Brush()->SetColor(color);
    bitmap.Canvas()->FillRect(RECT{0, 0, kSize, kSize});
    images->AddMasked(&bitmap, clFuchsia);
  }
  return images;
}

bool ShowInImageComboBox(TControl* control, TShownKind kind, TShownValues& values) {
  auto* combo = static_cast<TcxCustomImageComboBox*>(control);
  TcxCustomImageComboBoxProperties* properties = combo->ActiveProperties();
  if (!properties->Images()) properties->SetImages(SquareImages(combo));
  properties->SetDefaultDescription(u"Not given");
  return ShowInCxEdit(control, kind, values);
}

bool ShowInRadioGroup(TControl* control, TShownKind kind, TShownValues& values) {
  TcxRadioGroupItems* items = static_cast<TcxCustomRadioGroup*>(control)->ActiveProperties()->Items();
  items->Clear();
  items->Add(u"The value the record holds, the first of the two choices of the group", TShownValues::Value(kind));
  items->Add(u"Another", Variant());
  return ShowInCxEdit(control, kind, values);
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

// The grid grouped by the value's column: the group row with the group's summary of the value, a
// group footer with it (shown under a collapsed group row as well), and the footer summary. Large
// enough that every part shows: a group row is as wide as the columns.
TcxGridDBColumn* GroupByValue(TcxCustomGrid* grid, TShownKind kind, TShownValues& values) {
  ShowInGrid(grid, kind, values);
  auto* view = static_cast<TcxGridDBTableView*>(grid->ActiveView());
  TcxGridDBColumn* column = view->Columns(0);
  TcxDataSummary* summary = view->DataController()->Summary();
  for (TcxSummaryPosition position : {spGroup, spFooter}) {
    TcxDataSummaryItem* item = summary->DefaultGroupSummaryItems()->Add();
    item->SetItemLink(column);
    item->SetKind(summary->FooterSummaryItems()->GetItem(0)->Kind());
    item->SetPosition(position);
  }
  view->OptionsView()->SetGroupFooters(gfAlwaysVisible);
  column->SetWidth(290);
  column->SetGroupIndex(0);
  grid->SetBounds(grid->Left(), grid->Top(), 320, 260);
  return column;
}

// Grouped, the group expanded, and the filter on the value active, its filter bar showing "D = ...".
bool ShowKeptInGrid(TControl* control, TShownKind kind, TShownValues& values) {
  auto* grid = static_cast<TcxCustomGrid*>(control);
  TcxGridDBColumn* column = GroupByValue(grid, kind, values);
  column->DataBinding()->AddToFilter(nullptr, foEqual, TShownValues::Value(kind), String(), true);
  auto* view = static_cast<TcxGridDBTableView*>(grid->ActiveView());
  view->DataController()->Filter()->SetActive(true);
  view->DataController()->Groups()->ChangeExpanding(0, true, false);
  return true;
}

// Grouped, the group row collapsed with its group footer under it. No filter: the filter bar is the
// same in either state, and the expanded one shows it.
bool ShowCollapsedInGrid(TControl* control, TShownKind kind, TShownValues& values) {
  GroupByValue(static_cast<TcxCustomGrid*>(control), kind, values);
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

// The drop-down's grid view over the record, in a grid the combo box owns off the form, its text the
// kind's field of the record whose key it holds.
bool ShowInExtLookupComboBox(TControl* control, TShownKind kind, TShownValues& values) {
  auto* combo = static_cast<TcxCustomExtLookupComboBox*>(control);
  TcxGridDBColumn* column = AddBoundView(new TcxGrid(combo), kind, values);
  TcxExtLookupComboBoxProperties* properties = combo->ActiveProperties();
  properties->SetView(static_cast<TcxCustomGridTableView*>(column->GridView()));
  properties->SetKeyFieldNames(u"ID");
  properties->SetListFieldItem(column);
  combo->SetEditValue(Variant(1));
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

Variant ReadEditValue(TControl* control) { return static_cast<TcxCustomEdit*>(control)->EditValue(); }

}  // namespace

void RegisterCxValueShowers() {
  RegisterValueShower(TcxCustomEdit::StaticClass(), ShowInCxEdit, ReadEditValue);
  RegisterValueShower(TcxCustomImage::StaticClass(), ShowInImage, ReadEditValue);
  RegisterValueShower(TcxCustomImageComboBox::StaticClass(), ShowInImageComboBox, ReadEditValue);
  RegisterValueShower(TcxCustomRadioGroup::StaticClass(), ShowInRadioGroup, ReadEditValue);
  RegisterValueShower(TcxCustomLookupComboBox::StaticClass(), ShowInLookupComboBox);
  RegisterValueShower(TcxCustomExtLookupComboBox::StaticClass(), ShowInExtLookupComboBox);
  RegisterValueShower(TcxCustomGrid::StaticClass(), ShowInGrid);
  RegisterKeptTextsShower(TcxCustomGrid::StaticClass(), u"grouped, filtered", ShowKeptInGrid);
  RegisterKeptTextsShower(TcxCustomGrid::StaticClass(), u"grouped, collapsed", ShowCollapsedInGrid);
  RegisterValueShower(TcxLookupDBGrid::StaticClass(), ShowInLookupGrid);
  RegisterValueShower(TcxFilterControl::StaticClass(), ShowInFilterControl);
  RegisterValueShower(TcxCustomCalculator::StaticClass(), ShowInCalculator);
  RegisterValueShower(TcxCustomCalendar::StaticClass(), ShowInCalendar);
}
