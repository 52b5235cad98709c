// A grid of one table (ID, NAME) with its filter on, and its NAME column's filter drop-down as a user
// opens it from the header's filter button and reads or points at its entries.
#pragma once

#include <string>

#include "DbGridTestSupport.h"
#include "GridGestures.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridFilterDropDown.h"
#include "platform/win/Backend.h"
#include "platform/win/Input.h"

class FilterDropDownGridTest : public DbGridTest {
 protected:
  // Sql makes and fills table T (ID INTEGER PRIMARY KEY, NAME ...); the grid loads every record.
  void OpenGrid(const char* Sql) {
    OpenDatabase(Sql);
    q = Query("SELECT * FROM T ORDER BY ID");
    q->Open();
    grid = NewBoundGrid(q, {u"ID", u"NAME"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->Filter()->SetActive(true);
    });
    grid->SetFocus();
    Pump();
  }
  void TearDown() override {
    SetMessagePumpHook(nullptr);
    ResetInputState();
    DbGridTest::TearDown();
  }
  TdxDBGridFilterPopupListBox* List() { return grid->FilterDropDown(); }
  bool Open() { return grid->FilterDropDownVisible() && List() && IsWindowVisible(List()->Handle()); }
  void OpenNames() {
    ClickAt(FilterButtonOf(grid, 1));
    ASSERT_TRUE(Open());
  }
  std::string Entries() {
    std::string s;
    for (int i = 0; i < List()->Items()->Count(); ++i) s += (i ? "|" : "") + StringToUtf8(List()->Items()->Strings(i));
    return s;
  }
  int EntryOf(const std::string& Text) {
    for (int i = 0; i < List()->Items()->Count(); ++i)
      if (StringToUtf8(List()->Items()->Strings(i)) == Text) return i;
    ADD_FAILURE() << "no entry " << Text;
    return 0;
  }
  std::string Highlighted() {
    int i = List()->ItemIndex();
    return i < 0 ? "" : StringToUtf8(List()->Items()->Strings(i));
  }
  // The screen point at the middle of the list's entry Index.
  POINT EntryPoint(int Index) {
    RECT r = List()->ItemRect(Index);
    return List()->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  std::string Filter() {
    String s;
    grid->Filter()->GetDisplayText(s);
    return StringToUtf8(s);
  }

  TADOQuery* q = nullptr;
  TdxDBGrid* grid = nullptr;
};
