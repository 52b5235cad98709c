// A shown form with a grid whose table view holds people by department in memory: the view's
// data controller is unbound, so edits, additions and deletions go straight to its records.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cx/grid/cxGridTableView.h"
#include "cx/grid/tests/cxGridTestUtil.h"

class CxGridGroupedRowsTest : public CxControlsTest {
 protected:
  static constexpr int kDept = 0;
  static constexpr int kName = 1;

  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 500, 420);
    grid_ = new TcxGrid(form_);
    grid_->SetParent(form_);
    grid_->SetBounds(0, 0, 480, 400);
    view_ = new TcxGridTableView(form_);
    grid_->AddChildComponent(view_);
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    dept_ = view_->CreateColumn();
    dept_->SetCaption(u"Dept");
    name_ = view_->CreateColumn();
    name_->SetCaption(u"Name");
    name_->SetWidth(200);
    DC()->ChangeValueTypeClass(kDept, TcxStringValueType::Class());
    DC()->ChangeValueTypeClass(kName, TcxWideStringValueType::Class());  // the narrow type keeps the code page only
  }

  // Records in the order given; each is (department, name).
  void Fill(const std::vector<std::pair<const char16_t*, const char16_t*>>& ARows) {
    DC()->BeginUpdate();
    DC()->SetRecordCount(static_cast<int>(ARows.size()));
    for (int r = 0; r < static_cast<int>(ARows.size()); ++r) {
      DC()->SetValue(r, kDept, Variant(String(ARows[r].first)));
      DC()->SetValue(r, kName, Variant(String(ARows[r].second)));
    }
    DC()->EndUpdate();
  }

  void ShowAndFocus() {
    form_->Show();
    Pump();
    view_->Site()->SetFocus();
    Pump();
  }

  TcxCustomDataController* DC() { return view_->DataController(); }
  std::string NameOf(int ARecord) { return StringToUtf8(DC()->DisplayTexts(ARecord, kName)); }
  int RecordNamed(const char16_t* AName) {
    for (int r = 0; r < DC()->GetRecordCount(); ++r)
      if (DC()->DisplayTexts(r, kName) == AName) return r;
    return -1;
  }
  std::string FocusedName() {
    const int r = DC()->GetFocusedRecordIndex();
    return r < 0 ? std::string("<none>") : NameOf(r);
  }
  // The rows as the view shows them: "[+]A"/"[-]A" for a group row, the name for a data row.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int i = 0; i < DC()->GetRowCount(); ++i) {
      TcxRowInfo info = DC()->GetRowInfo(i);
      String text;
      if (info.Level < DC()->Groups()->GetGroupingItemCount()) {
        DC()->GetRowDisplayText(info, kDept, text);
        rows.push_back(std::string(info.Expanded ? "[-]" : "[+]") + StringToUtf8(text));
      } else {
        rows.push_back(NameOf(info.RecordIndex));
      }
    }
    return rows;
  }
  std::vector<std::string> SelectedNames() {
    std::vector<std::string> names;
    for (int i = 0; i < DC()->GetSelectedCount(); ++i) {
      const int row = DC()->GetSelectedRowIndex(i);
      names.push_back(NameOf(DC()->GetRowInfo(row).RecordIndex));
    }
    return names;
  }
  int RowOf(const std::string& AShown) {
    const auto rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i] == AShown) return static_cast<int>(i);
    return -1;
  }
  // The text the shown view draws for a row's cell, as its view data gives it.
  std::string ShownFocusedRecordText() {
    auto* record = view_->Controller()->FocusedRecord();
    return record ? StringToUtf8(record->DisplayTexts(kName)) : std::string("<none>");
  }

  TForm* form_ = nullptr;
  TcxGrid* grid_ = nullptr;
  TcxGridTableView* view_ = nullptr;
  TcxGridColumn* dept_ = nullptr;
  TcxGridColumn* name_ = nullptr;
};
