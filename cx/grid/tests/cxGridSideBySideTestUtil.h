// The people's DB table view beside a second view over the same dataset in a grid of its own, both
// 360 x 280 on a wide form, with the focus on an edit outside both: what one grid draws can be
// compared pixel by pixel with what the other draws.
#pragma once

#include <vector>

#include "cx/grid/cxStyles.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/forms/StdCtrls.h"

// A style of ARepository in the given colours.
inline TcxStyle* NewStyle(TcxStyleRepository* ARepository, TColor AColor, TColor ATextColor) {
  auto* style = static_cast<TcxStyle*>(ARepository->CreateStyle(TcxStyle::StaticClass()));
  style->SetColor(AColor);
  style->SetTextColor(ATextColor);
  return style;
}

// AView shows the footer, and a summary of AKind over AFieldName in it and in the group rows.
inline void AddFooterAndGroupSummary(TcxGridDBTableView* AView, const String& AFieldName, TcxSummaryKind AKind) {
  AView->OptionsView()->SetFooter(true);
  TcxDataSummary* summary = AView->DataController()->Summary();
  for (TcxDataSummaryItems* items : {static_cast<TcxDataSummaryItems*>(summary->FooterSummaryItems()),
                                     static_cast<TcxDataSummaryItems*>(summary->DefaultGroupSummaryItems())}) {
    TcxDataSummaryItem* item = items->Add();
    item->SetItemLink(AView->GetColumnByFieldName(AFieldName));
    item->SetKind(AKind);
  }
}

class CxGridSideBySideTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    form_->SetBounds(0, 0, 760, 330);
    Prepare(view_, grid_, 0);
    focusTaker_ = Add<TEdit>(form_, 0, 290, 80, 24);
  }
  // The second grid, at the right, with a view bound to the same fields as the first.
  TcxGridDBTableView* AddTwin() {
    auto* grid = new TcxGrid(form_);
    grid->SetParent(form_);
    grid->Font()->Assign(grid_->Font());
    auto* view = new TcxGridDBTableView(form_);
    grid->RootLevel()->AddLevel()->SetGridView(view);
    for (int i = 0; i < view_->ColumnCount(); ++i) {
      TcxGridDBColumn* column = view->CreateColumn();
      column->DataBinding()->SetFieldName(view_->Columns(i)->DataBinding()->FieldName());
      column->SetCaption(view_->Columns(i)->Caption());
    }
    view->DataController()->SetKeyFieldNames(u"ID");
    view->DataController()->SetDataSource(source_);
    Prepare(view, grid, 370);
    return view;
  }
  void ShowUnfocused() {
    form_->Show();
    Pump();
    focusTaker_->SetFocus();
    Pump();
  }

  TEdit* focusTaker_ = nullptr;

 private:
  static void Prepare(TcxGridDBTableView* AView, TcxGrid* AGrid, int ALeft) {
    if (auto* unbound = AView->GetColumnByFieldName(u"NOSUCH")) unbound->SetVisible(false);
    for (int i = 0; i < AView->ColumnCount(); ++i) {
      TcxGridDBColumn* column = AView->Columns(i);
      column->SetPropertiesClassName(u"TcxTextEditProperties");
      column->SetWidth(column->DataBinding()->FieldName() == u"ID" ? 40 : 90);
    }
    AView->OptionsView()->SetScrollBars(ssNone);
    AGrid->SetBounds(ALeft, 0, 360, 280);
  }
};
