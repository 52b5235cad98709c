// A DB table view on a shown form over thirty SQLite people, the focus on the first surname, for
// record gestures given through the screen's input path. Message boxes are answered Cancel and
// their texts kept.
#pragma once

#include <string>
#include <vector>

#include "cx/grid/cxGridCommon.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

class CxGridRecordGesturesTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    AddNumberedPeople();
    ShowPlainRows(40, 100, 80, 360, 240);
    view_->Site()->SetFocus();
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Pump();
    SetMessageBoxHook([this](const String& AText, const String&, UINT) {
      asked_.push_back(StringToUtf8(AText));
      return IDCANCEL;
    });
  }
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    CxGridDBTableViewTest::TearDown();
  }

  TcxGridTableController* Controller() { return view_->Controller(); }
  TcxGridRowsViewInfo* Rows() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->RowsViewInfo(); }
  int FocusedRow() { return view_->DataController()->GetFocusedRowIndex(); }
  bool IsInserting() { return (view_->DataController()->GetEditState() & dceInsert) != 0; }
  // The centre of a shown row's cell, in site coordinates.
  POINT CellCentre(int ARow, const char16_t* AFieldName) {
    auto* row = static_cast<TcxCustomGridRowViewInfo*>(Rows()->Items(ARow - Controller()->TopRecordIndex()));
    const RECT r = row->GetBoundsForItem(Column(AFieldName));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The row's city cell (never the focused cell here) shows the selection colour of the focused record.
  bool RowShowsFocus(int ARow) {
    const POINT p = CellCentre(ARow, u"CITY");
    return ScreenPixel(view_->Site(), p.x + 35, p.y) == ColorToRGB(clHighlight);
  }
  // With PullFocusing, presses row 2 and holds the mouse under the rows for two ticks.
  void PullBelowTheRows() {
    view_->OptionsBehavior()->SetPullFocusing(true);
    const POINT start = CellCentre(2, u"ID");
    Down(view_->Site(), start.x, start.y);
    MoveTo(view_->Site(), start.x, view_->Site()->ClientRect().bottom + 10);
    Advance(20);
  }
  // Presses row ARow's city, carries the mouse out of the grid and, unless AHold, lets go there.
  void DragRecordOut(int ARow, bool AHold = false) {
    clock_->Advance(1000);
    const POINT p = CellCentre(ARow, u"CITY");
    const POINT press = At(view_->Site(), p.x, p.y);
    const POINT outside = At(form_, 500, 50);
    SimulateMouseDown(TSimButton::Left, press);
    SimulateMouseMove(POINT{press.x + 20, press.y});
    SimulateMouseMove(outside);
    if (!AHold) SimulateMouseUp(TSimButton::Left, outside);
    Pump();
  }
  int DatabaseCount(const String& AWhere = u"1 = 1") {
    auto* query = new TADOQuery(form_);
    query->SetConnection(connection_);
    query->SQL()->SetText(u"SELECT COUNT(*) AS N FROM PEOPLE WHERE " + AWhere);
    query->Open();
    const int n = query->FieldByName(u"N")->AsInteger();
    delete query;
    return n;
  }

  std::vector<std::string> asked_;
};
