// Test support: a shown form holding a grid with one table view of text columns filled from a
// table of texts, its site focused, for tests that drive it through the input queue.
#pragma once

#include <functional>
#include <vector>

#include "cx/data/cxDataStorage.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "platform/win/Input.h"

using TTextRows = std::vector<std::vector<String>>;

// One text per record in a single column.
inline TTextRows OneColumn(std::initializer_list<String> Values) {
  TTextRows rows;
  for (const String& v : Values) rows.push_back({v});
  return rows;
}

class CxShownTableTest : public CxControlsTest {
 protected:
  // Rows[r][c] is the text of column c in record r; BeforeShow runs on the filled view just before
  // the form is shown.
  void ShowTable(int ColumnCount, const TTextRows& Rows, int Width = 400, int Height = 300,
                 const std::function<void()>& BeforeShow = {}) {
    form_ = MakeForm(40, 40, Width, Height);
    grid_ = Add<TcxGrid>(form_, 0, 0, Width - 20, Height - 40);
    view_ = new TcxGridTableView(form_);
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    for (int c = 0; c < ColumnCount; ++c) {
      TcxGridColumn* column = view_->CreateColumn();
      column->SetCaption(String(u"C") + String(1, static_cast<char16_t>(u'0' + c)));
      column->SetWidth(100);
      view_->DataController()->ChangeValueTypeClass(column->Index(), TcxWideStringValueType::Class());
      column->SetPropertiesClass(TcxTextEditProperties::StaticClass());
    }
    Fill(Rows);
    if (BeforeShow) BeforeShow();
    form_->Show();
    Pump();
    view_->Site()->SetFocus();
    Pump();
  }

  void Fill(const TTextRows& Rows) {
    TcxCustomDataController* data = view_->DataController();
    data->BeginUpdate();
    data->SetRecordCount(static_cast<int>(Rows.size()));
    for (size_t r = 0; r < Rows.size(); ++r)
      for (size_t c = 0; c < Rows[r].size(); ++c)
        data->SetValue(static_cast<int>(r), static_cast<int>(c), Variant(Rows[r][c]));
    data->EndUpdate();
  }

  TcxGridTableController* Controller() const { return view_->Controller(); }
  TcxGridTableViewInfo* ViewInfo() const { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  int FocusedRecord() const { return view_->DataController()->GetFocusedRecordIndex(); }
  String FocusedText(int Column = 0) const {
    String text;
    if (FocusedRecord() >= 0) view_->DataController()->GetDisplayText(FocusedRecord(), Column, text);
    return text;
  }
  TcxGridColumnHeaderViewInfo* Header(int VisibleIndex) const {
    return ViewInfo()->HeaderViewInfo()->Items(VisibleIndex);
  }
  // The centre of a rectangle of the view's site, on the screen.
  POINT CentreOnScreen(const RECT& SiteRect) const {
    return At(view_->Site(), (SiteRect.left + SiteRect.right) / 2, (SiteRect.top + SiteRect.bottom) / 2);
  }

  TForm* form_ = nullptr;
  TcxGrid* grid_ = nullptr;
  TcxGridTableView* view_ = nullptr;
};
