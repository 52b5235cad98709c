// The grid's own export read back by the program's own workbook reader, cell for cell: NULL
// values, an empty caption and a column without a field are written as empty texts.
#include <fstream>
#include <iterator>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/office/CellText.h"
#include "platform/office/Workbook.h"

namespace {

// The rows put Null and empty strings side by side, since both must come back as empty text. The
// test exports them through a grid with one blank caption and one column without a field, parses
// the bytes with ReadWorkbook and compares each cell's display text with a table of expected
// values.
const char* const kReadBackPeople = R"(
CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(40), CITY NVARCHAR(40));
INSERT INTO PEOPLE VALUES (1, 'Петров', 'Омск'), (2, NULL, 'Тула'), (3, 'Сидоров', NULL), (4, '', '');
)";

class DxGrExptReadBackTest : public DbGridTest {
 protected:
  void SetUp() override { OpenDatabase(kReadBackPeople); }
};

TEST_F(DxGrExptReadBackTest, AnExportReadsBackCellForCell) {
  TADOQuery* people = Query("SELECT * FROM PEOPLE ORDER BY ID");
  people->Open();
  // The last field name is empty, which gives the column without a field.
  TdxDBGrid* grid = NewBoundGrid(people, {u"ID", u"NAME", u"CITY", u""}, [](TdxDBGrid* g) {
    g->SetKeyField(u"ID");
    g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    g->Columns(1)->SetCaption(String());
    g->Columns(2)->SetCaption(u"Город");
  });
  const String file = folder_.File("people.xls");
  grid->SaveToExcelFile(file, true);
  std::ifstream in(StringToUtf8(file), std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};

  Workbook book;
  ASSERT_NO_THROW(book = ReadWorkbook(bytes));
  ASSERT_EQ(book.sheets.size(), 1u);
  // Row 0 holds the captions, so record ID n is at row n.
  const char16_t* const expected[][4] = {
      {u"ID", u"", u"Город", u""},
      {u"1", u"Петров", u"Омск", u""},
      {u"2", u"", u"Тула", u""},
      {u"3", u"Сидоров", u"", u""},
      {u"4", u"", u"", u""},
  };
  for (unsigned row = 0; row < std::size(expected); ++row)
    for (unsigned col = 0; col < 4; ++col) {
      const WorkbookCell* cell = book.sheets[0].Cell(row, col);
      // An empty text must still have a cell: a gap in the sheet fails here, before the pointer is
      // used.
      ASSERT_NE(cell, nullptr) << row << "," << col;
      EXPECT_EQ(StringToUtf8(CellDisplayText(book, *cell)), StringToUtf8(expected[row][col])) << row << "," << col;
    }
}

}  // namespace
