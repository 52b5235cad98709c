// Test support: the STAFF grid grouped by department, with a sum in each group row and in the
// salary footer, under the en-US number format (the one the expected texts are written in).
#pragma once

#include <string>

#include "StaffGridTestSupport.h"
#include "platform/rtl/FormatSettings.h"

// Three departments: A (10, 30), B (5, 7) and C (20).
inline const char* const kStaffThreeDepartments = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'A', 10), (2, 'A', 30), (3, 'B', 5), (4, 'B', 7), (5, 'C', 20);
)";

class GroupedStaffTest : public StaffGridTest {
 protected:
  void SetUp() override {
    savedSettings_ = FormatSettings();
    SetLocale("en-US");
  }
  void TearDown() override {
    StaffGridTest::TearDown();
    SetFormatSettings(savedSettings_);
  }
  // A grid of DEPT and SAL over kStaffThreeDepartments: DEPT sums SAL in its group rows, SAL sums
  // itself in the footer. Not grouped yet.
  TdxDBGrid* NewSummedGrid(const std::function<void(TdxDBGrid*)>& Setup = {}) {
    OpenStaff(kStaffThreeDepartments);
    return NewStaffGrid({u"DEPT", u"SAL"}, [&](TdxDBGrid* g) {
      g->Columns(0)->SetSummaryType(cstSum);
      g->Columns(0)->SetSummaryField(u"SAL");
      g->Columns(1)->SetSummaryFooterType(cstSum);
      g->SetShowSummaryFooter(true);
      if (Setup) Setup(g);
    });
  }
  void GroupByDept() {
    grid->Columns(0)->SetGroupIndex(0);
    Pump();
  }
  // Only records whose SAL compares with Value by Operator are shown.
  void FilterSal(TdxFilterOperatorKind Operator, int Value) {
    grid->Filter()->Criteria()->AddColumnCondition(nullptr, grid->Columns(1), Operator, Value,
                                                   Utf8ToString(std::to_string(Value)), false);
    grid->Filter()->Changed();
    Pump();
  }
  void FilterSalAbove(int Value) { FilterSal(fokGreater, Value); }
  // The grid's own filter turned on with SAL >= 10: records 3 (5) and 4 (7), all of B, are hidden.
  void HideSmallSalaries() {
    grid->Filter()->SetActive(true);
    grid->Filter()->Criteria()->Root()->AddItem(grid->Columns(1)->Name(), fokGreaterEqual, Variant(10), u"10");
    grid->Filter()->Changed();
    Pump();
  }
  // Each group by its value with the keys of its records in row order, "A(1,2),B(3)"; ungrouped,
  // the keys of the rows.
  std::string Groups() {
    std::string s;
    for (TdxTreeListNode* root : RootNodes(grid)) {
      if (!s.empty()) s += ",";
      if (!root->HasChildren()) {
        s += StringToUtf8(VarToStr(GridNode(root)->KeyValue));
        continue;
      }
      s += StringToUtf8(VarToStr(GridNode(root)->Group().Value)) + "(";
      for (int i = 0; i < root->GetCount(); ++i)
        s += (i ? "," : "") + StringToUtf8(VarToStr(GridNode(root->GetItem(i))->KeyValue));
      s += ")";
    }
    return s;
  }
  // The texts of the root rows (the group rows when grouped), joined by "|".
  std::string GroupTexts() {
    std::string s;
    for (TdxTreeListNode* node : RootNodes(grid))
      s += (s.empty() ? "" : "|") + StringToUtf8(grid->GetGroupRowText(GridNode(node)));
    return s;
  }
  void ExpandAll() {
    for (TdxTreeListNode* node : RootNodes(grid)) node->Expand(true);
    Pump();
  }
  // The record row of Key, found among the shown rows.
  TdxTreeListNode* RecordRow(int Key) {
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i) {
      TdxTreeListNode* node = grid->GetAbsoluteNode(i);
      if (!node->HasChildren() && VarToStr(GridNode(node)->KeyValue) == Utf8ToString(std::to_string(Key)))
        return node;
    }
    ADD_FAILURE() << "no row of record " << Key;
    return nullptr;
  }
  // A click in the middle of the salary cell (the first visible column once DEPT is grouped).
  void ClickSalaryOf(int Key) {
    TdxTreeListNode* node = RecordRow(Key);
    if (!node) return;
    RECT cell{};
    grid->GetCellRect(node, 0, cell);
    SimulateClick(TSimButton::Left,
                  grid->ClientToScreen(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}));
    Pump();
  }
  std::string FooterText(int Column = 1) {
    return StringToUtf8(grid->GetFooterCellText(nullptr, Column, -1));
  }

  TFormatSettings savedSettings_;
};
