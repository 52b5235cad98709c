// Test support: a STAFF table (ID key, DEPT text, SAL integer and whatever else a test adds) and a
// load-all grid over it, the shape most grid tests want.
#pragma once

#include "DbGridTestSupport.h"
#include "GridGestures.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/win/Input.h"

// Two departments of two records each.
inline const char* const kStaffTwoDepartments = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'A', 10), (2, 'A', 30), (3, 'B', 5), (4, 'B', 7);
)";

class StaffGridTest : public DbGridTest {
 protected:
  // Creates the database by Script and opens "SELECT * FROM STAFF ORDER BY ID".
  void OpenStaff(const char* Script) {
    OpenDatabase(Script);
    staff = Query("SELECT * FROM STAFF ORDER BY ID");
    staff->Open();
  }
  // A load-all grid keyed by ID with a column per field name, given more settings by Setup.
  TdxDBGrid* NewStaffGrid(std::initializer_list<const char16_t*> FieldNames,
                          const std::function<void(TdxDBGrid*)>& Setup = {}) {
    return grid = NewBoundGrid(staff, FieldNames, [&](TdxDBGrid* g) {
             g->SetKeyField(u"ID");
             g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
             if (Setup) Setup(g);
           });
  }
  void TearDown() override {
    ResetInputState();
    DbGridTest::TearDown();
  }
  // Opens Column's filter drop-down with a click on its header button.
  void OpenFilterList(int Column) {
    ClickAt(FilterButtonOf(grid, Column));
    ASSERT_TRUE(grid->FilterDropDownVisible());
  }
  // Moves the open drop-down's highlight Steps entries down from "(All)" and takes it with Enter.
  void TakeFilterEntry(int Steps) {
    SimulateKeyPress(VK_HOME);
    for (int i = 0; i < Steps; ++i) SimulateKeyPress(VK_DOWN);
    SimulateKeyPress(VK_RETURN);
    Pump();
  }
  int StaffCount() {
    auto* q = Query("SELECT COUNT(*) AS N FROM STAFF");
    q->Open();
    return q->FieldByName(u"N")->AsInteger();
  }

  TADOQuery* staff = nullptr;
  TdxDBGrid* grid = nullptr;
};
