// The grid's worksheet export read back cell by cell: each kind of value, blank and null cells, long
// and non-Latin texts, the grid's layout at the moment of the export, and the sizes a list reaches.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "GroupedStaffTestSupport.h"
#include "XlsCells.h"
#include "XlsReadBack.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "dx/dbgrid/dxGrExpt.h"

namespace export_read_back {

// Kinds of value on each record, with a null record (2) and an empty text (3).
const char* const kValues = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER, RATE FLOAT, HIRED DATETIME,
                    NOTE NVARCHAR(70000), MEMO TEXT);
INSERT INTO STAFF VALUES (1, 'A', 5, 1.5, '2024-03-01 00:00:00', 'plain', 'm');
INSERT INTO STAFF VALUES (2, 'A', NULL, NULL, NULL, NULL, NULL);
INSERT INTO STAFF VALUES (3, 'B', -7, 0, '2024-12-31 00:00:00', '', printf('%.300c', 'w'));
INSERT INTO STAFF VALUES (4, 'C', 2000000, 2.25, NULL, printf('%.300c', 'n'), 'x');
)";

class ExportReadBackTest : public GroupedStaffTest {
 protected:
  xls_cells::Sheet Export(bool SaveAll = true) {
    const String file = folder_.File("export.xls");
    grid->SaveToExcelFile(file, SaveAll);
    return xls_cells::ReadSheet(StringToUtf8(file));
  }
  std::string FieldText(int Id, const char16_t* Field) {
    staff->Locate(u"ID", Id, {});
    return StringToUtf8(staff->FieldByName(Field)->DisplayText());
  }
};

TEST_F(ExportReadBackTest, EachKindOfValueAndBlankCellsReadBack) {
  OpenStaff(kValues);
  // A plain column shows a memo as its kind's mark; the memo column shows its text.
  NewStaffGrid({u"DEPT", u"SAL", u"RATE", u"HIRED", u"NOTE"}, [](TdxDBGrid* g) {
    g->CreateColumnEx(TdxDBGridMemoColumn::StaticClass(), g)->SetFieldName(u"MEMO");
  });
  const xls_cells::Sheet sheet = Export();
  ASSERT_TRUE(sheet.WellFormed);
  EXPECT_EQ(sheet.Row(0), "DEPT|SAL|RATE|HIRED|NOTE|MEMO");
  EXPECT_EQ(sheet.Row(1), "A|5|1.5|" + FieldText(1, u"HIRED") + "|plain|m");
  EXPECT_EQ(sheet.Row(2), "A|0|0|||") << "nulls: numbers as 0, texts empty";
  EXPECT_EQ(sheet.Row(3), "B|-7|0|" + FieldText(3, u"HIRED") + "||" + std::string(255, 'w'))
      << "a memo is cut to 255 characters";
  EXPECT_EQ(sheet.Row(4), "C|2e+06|2.25||" + std::string(300, 'n') + "|x") << "a long text is not cut";
  EXPECT_EQ(sheet.Cells.at({1, 1}).Kind, "rk");
  EXPECT_EQ(sheet.Cells.at({2, 1}).Kind, "rk");
  EXPECT_EQ(sheet.Cells.at({1, 2}).Kind, "number");
  EXPECT_EQ(sheet.Cells.at({2, 4}).Kind, "label");
  EXPECT_EQ(ReadBackWithXlrd(folder_.File("export.xls")).find("Error"), std::string::npos);
}

// A 64 KB text does not fit a record's 16-bit length: the file must stay a sequence of whole
// records, with the cells after it in place.
TEST_F(ExportReadBackTest, TextOf64KilobytesKeepsTheFileWhole) {
  OpenStaff(kValues);
  Execute("UPDATE STAFF SET NOTE = printf('%.65536c', 'k') WHERE ID = 1");
  staff->Close();
  staff->Open();
  NewStaffGrid({u"NOTE", u"SAL"});
  const xls_cells::Sheet sheet = Export();
  ASSERT_TRUE(sheet.WellFormed);
  ASSERT_TRUE(sheet.Cells.count({1, 0}));
  EXPECT_EQ(sheet.Cells.at({1, 0}).Text.find_first_not_of('k'), std::string::npos);
  EXPECT_EQ(sheet.Row(1, 1), "5");
  EXPECT_EQ(sheet.Row(4), std::string(300, 'n') + "|2e+06");
}

TEST_F(ExportReadBackTest, TextOutsideTheCodePageIsOneMarkPerCharacter) {
  OpenStaff(kValues);
  Execute("UPDATE STAFF SET NOTE = 'a' || char(128512) || 'b' WHERE ID = 1");
  staff->Close();
  staff->Open();
  NewStaffGrid({u"NOTE"});
  const xls_cells::Sheet sheet = Export();
  ASSERT_TRUE(sheet.WellFormed);
  EXPECT_EQ(sheet.Row(1), "a?b");
}

struct LayoutCase {
  const char* Name;
  std::function<void(TdxDBGrid*)> Step;
  std::vector<std::string> Rows;  // from row 0, the caption row
};

// What the user sees at the moment of the export is what the file holds.
TEST_F(ExportReadBackTest, TheLayoutShownAtTheExportIsTheLayoutWritten) {
  const LayoutCase cases[] = {
      {"column hidden",
       [](TdxDBGrid* g) { g->Columns(1)->SetVisible(false); },
       {"DEPT|RATE", "A|1.5", "A|0", "B|0", "C|2.25"}},
      {"sorted down by salary",
       [](TdxDBGrid* g) { g->Columns(1)->SetSorted(csDown); },
       {"DEPT|SAL|RATE", "C|2e+06|2.25", "A|5|1.5", "B|-7|0", "A|0|0"}},
      {"filtered to salaries above 0",
       [&](TdxDBGrid* g) {
         g->Filter()->Criteria()->AddColumnCondition(nullptr, g->Columns(1), fokGreater, 0, u"0", false);
         g->Filter()->Changed();
       },
       {"DEPT|SAL|RATE", "A|5|1.5", "C|2e+06|2.25"}},
      {"grouped by department",
       [](TdxDBGrid* g) { g->Columns(0)->SetGroupIndex(0); },
       {"_|SAL|RATE", "DEPT : A |_|_", "_|5|1.5", "_|0|0", "DEPT : B |_|_", "_|-7|0", "DEPT : C |_|_",
        "_|2e+06|2.25"}},
      {"grouped, then filtered",
       [&](TdxDBGrid* g) {
         g->Columns(0)->SetGroupIndex(0);
         Pump();
         g->Filter()->Criteria()->AddColumnCondition(nullptr, g->Columns(1), fokLess, 0, u"0", false);
         g->Filter()->Changed();
       },
       // the null salary sorts below 0
       {"_|SAL|RATE", "DEPT : A |_|_", "_|0|0", "DEPT : B |_|_", "_|-7|0"}},
  };
  OpenStaff(kValues);
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.Name);
    NewStaffGrid({u"DEPT", u"SAL", u"RATE"});
    c.Step(grid);
    Pump();
    const xls_cells::Sheet sheet = Export();
    ASSERT_TRUE(sheet.WellFormed);
    std::vector<std::string> rows;
    for (int r = 0; r < sheet.RowCount(); ++r) rows.push_back(sheet.Row(r));
    EXPECT_EQ(rows, c.Rows);
  }
}

// A people list of 65,536 records: the export either holds every record or refuses, never wraps the
// row numbers, and a refused export leaves the previous file as it was.
TEST_F(ExportReadBackTest, ListOf65536RecordsIsNeverWrittenWithWrappedRows) {
  OpenDatabase(R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 65536)
INSERT INTO STAFF SELECT i, 'D', i FROM n;
)");
  staff = Query("SELECT * FROM STAFF ORDER BY ID");
  staff->Open();
  const String file = folder_.File("big.xls");
  for (bool window : {false, true}) {
    SCOPED_TRACE(window ? "dataset-window mode" : "load-all mode");
    {
      std::ofstream old(StringToUtf8(file), std::ios::binary);
      old << "previous";
    }
    if (window)
      grid = NewBoundGrid(staff, {u"SAL"}, [](TdxDBGrid* g) { g->SetKeyField(u"ID"); });
    else
      NewStaffGrid({u"SAL"});
    bool refused = false;
    try {
      grid->SaveToExcelFile(file, true);
    } catch (const Exception&) {
      refused = true;
    }
    const xls_cells::Sheet sheet = xls_cells::ReadSheet(StringToUtf8(file));
    if (refused) {
      EXPECT_EQ(sheet.Size, 8u) << "the previous file stays";
    } else {
      ASSERT_TRUE(sheet.WellFormed);
      EXPECT_EQ(sheet.RowCount(), 65537);
      EXPECT_EQ(sheet.Row(65536), "65536");
    }
  }
}

}  // namespace export_read_back
