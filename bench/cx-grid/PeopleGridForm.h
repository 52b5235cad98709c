// A DB table view over the people list of a million persons in a grid of 1280 x 800 filling a shown
// form on a headless screen, its seven columns in text editors, opened and painted.
#pragma once

#include <memory>

#include "bench/BenchPeople.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "platform/forms/Forms.h"
#include "platform/win/Windows.h"

struct TPeopleGridForm {
  explicit TPeopleGridForm(int APeople) {
    list = BenchPeopleQuery(&owner, APeople, kBenchPeopleList);
    source = new TDataSource(&owner);
    source->SetDataSet(list);
    SetScreenSize(1400, 900);
    form.reset(NewForm<TForm>(nullptr));
    form->SetBounds(0, 0, 1300, 860);
    auto* grid = new TcxGrid(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(0, 0, 1280, 800);
    view = new TcxGridDBTableView(form.get());
    grid->RootLevel()->AddLevel()->SetGridView(view);
    for (const char16_t* name : kBenchPeopleColumns) {
      TcxGridDBColumn* column = view->CreateColumn();
      column->DataBinding()->SetFieldName(name);
      column->SetPropertiesClassName(u"TcxTextEditProperties");
    }
    view->DataController()->SetKeyFieldNames(u"O_PEOPLEID");
    view->DataController()->SetDataSource(source);
    list->Open();
    form->Show();
    Paint();
  }
  // Runs the loop and paints what waits to be painted.
  void Paint() {
    Application->ProcessMessages();
    UpdateWindow(view->Site()->Handle());
  }
  TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(view->Controller()); }
  TcxGridTableViewInfo* ViewInfo() { return static_cast<TcxGridTableViewInfo*>(view->ViewInfo()); }
  TcxGridDBColumn* Column(const char16_t* AFieldName) { return view->GetColumnByFieldName(AFieldName); }
  TcxGridColumnHeaderViewInfo* HeaderCell(const char16_t* AFieldName) {
    TcxGridHeaderViewInfo* header = ViewInfo()->HeaderViewInfo();
    return header->Items(header->VisibleIndexOf(Column(AFieldName)));
  }

  TComponent owner{nullptr};
  std::unique_ptr<TForm> form;
  TADOQuery* list;
  TDataSource* source;
  TcxGridDBTableView* view;
};
