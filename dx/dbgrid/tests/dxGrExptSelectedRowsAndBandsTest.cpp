// What an export writes when the user has selected rows (and asked for the selection only), and the
// header rows it writes for a grid that shows its bands: read back by an independent reader.
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/tests/XlsReadBack.h"
#include "dx/treelist/dxTLBands.h"
#include "platform/win/Input.h"

namespace {

const char* const kSelectedRowsPeople = R"(
CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(40), CITY NVARCHAR(40), AGE INTEGER);
INSERT INTO PEOPLE VALUES (1, 'Петров', 'Омск', 10), (2, 'Абаев', 'Тула', 20), (3, 'Сидоров', 'Омск', NULL),
  (4, 'Иванова', 'Тула', 30), (5, 'Кузнецов', 'Тула', 40);
)";

// The reader's cells by (row, column) as "kind value xf", and the number of rows.
struct XlrdCells {
  std::map<std::pair<int, int>, std::string> Cells;
  int Rows = -1;
  explicit XlrdCells(const std::string& Dump) {
    std::istringstream in(Dump);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string tag;
      words >> tag;
      if (tag == "rows") words >> Rows;
      if (tag != "cell") continue;
      int r = 0, c = 0;
      words >> r >> c;
      std::string rest;
      std::getline(words, rest);
      Cells[{r, c}] = rest.substr(1);
    }
  }
  std::string At(int Row, int Column) const {
    auto it = Cells.find({Row, Column});
    return it == Cells.end() ? "<none>" : it->second;
  }
  // Column Column of every row from First on, joined by "|".
  std::string Column(int Column, int First = 0) const {
    std::string s;
    for (int r = First; r < Rows; ++r) s += (r > First ? "|" : "") + At(r, Column);
    return s;
  }
};

class DxGrExptSelectedRowsAndBandsTest : public DbGridTest {
 protected:
  void SetUp() override { OpenDatabase(kSelectedRowsPeople); }
  TdxDBGrid* MakeGrid(bool LoadAll, const std::function<void(TdxDBGrid*)>& Setup = [](TdxDBGrid*) {}) {
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
    return NewBoundGrid(people, {u"ID", u"NAME", u"AGE"}, [&](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      TdxDBGridOptionsDB db = g->OptionsDB();
      LoadAll ? db.Include(edgoLoadAllRecords) : db.Exclude(edgoLoadAllRecords);
      g->SetOptionsDB(db);
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
      Setup(g);
    });
  }
  // A Ctrl+click on the shown row Row, as a user adds a row to the selection.
  void CtrlClickRow(TdxDBGrid* Grid, int Row) {
    RECT cell;
    Grid->GetCellRect(Grid->GetAbsoluteNode(Row), 1, cell);
    POINT p{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ClientToScreen(Grid->Handle(), &p);
    clock_->Advance(1000);
    SimulateKeyDown(VK_CONTROL);
    SimulateClick(TSimButton::Left, p);
    SimulateKeyUp(VK_CONTROL);
    Pump();
  }
  XlrdCells Export(TdxDBGrid* Grid, const char* Name, bool SaveAll) {
    const String file = folder_.File(Name);
    Grid->SaveToExcelFile(file, SaveAll);
    std::ifstream in(StringToUtf8(file), std::ios::binary);
    lastBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return XlrdCells(ReadBackWithXlrd(file));
  }
  std::string lastBytes;  // the file the last export wrote

  TADOQuery* people = nullptr;
};

// Shown rows when grouped by city and expanded: 0 Омск, 1 (1), 2 (3), 3 Тула, 4 (2), 5 (4), 6 (5).
TEST_F(DxGrExptSelectedRowsAndBandsTest, TheSelectionOnlyGivesItsRowsWithTheirGroupsInTreeOrder) {
  TdxDBGrid* grid = MakeGrid(true);
  auto* city = static_cast<TdxDBTreeListColumn*>(grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid));
  city->SetFieldName(u"CITY");
  city->SetGroupIndex(0);
  Pump();
  for (TdxTreeListNode* root : RootNodes(grid)) root->Expand(true);
  Pump();
  grid->SetFocus();
  Pump();
  ASSERT_EQ(grid->GetAbsoluteCount(), 7);
  // A group row alone: the group and every record below it.
  CtrlClickRow(grid, 0);
  ASSERT_EQ(grid->GetSelectedCount(), 1);
  XlrdCells group = Export(grid, "group.xls", false);
  EXPECT_EQ(group.Column(0, 1), "str 'CITY : Омск ' 23|blank '' 23|blank '' 23");
  EXPECT_EQ(group.Column(1, 1), "blank '' 23|float 1.0 29|float 3.0 29");

  // Records of two groups, the later one selected first: each with its group row, in the grid's order.
  CtrlClickRow(grid, 0);
  CtrlClickRow(grid, 5);
  CtrlClickRow(grid, 2);
  ASSERT_EQ(grid->GetSelectedCount(), 2);
  XlrdCells part = Export(grid, "records.xls", false);
  EXPECT_EQ(part.Column(0, 1), "str 'CITY : Омск ' 23|blank '' 23|str 'CITY : Тула ' 23|blank '' 23");
  EXPECT_EQ(part.Column(1, 1), "blank '' 23|float 3.0 29|blank '' 23|float 4.0 29");

  // SaveAll writes every record, collapsed groups included, whatever is selected.
  grid->GetAbsoluteNode(3)->Collapse(false);
  Pump();
  XlrdCells all = Export(grid, "all.xls", true);
  EXPECT_EQ(all.Column(1, 1), "blank '' 23|float 1.0 29|float 3.0 29|blank '' 23|float 2.0 29|float 4.0 29|float 5.0 29");
}

// Without loading every record, a selection is written record by record in the selection's own
// order (by record, whatever order the user clicked in), and the dataset is back on its record.
TEST_F(DxGrExptSelectedRowsAndBandsTest, ADataSetWindowSelectionIsWrittenInSelectionOrder) {
  TdxDBGrid* grid = MakeGrid(false);
  grid->SetFocus();
  Pump();
  CtrlClickRow(grid, 4);
  CtrlClickRow(grid, 1);
  ASSERT_EQ(grid->GetSelectedCount(), 2);
  const int current = people->FieldByName(u"ID")->AsInteger();

  XlrdCells part = Export(grid, "window.xls", false);
  EXPECT_EQ(part.Column(0), "str 'ID' 22|float 2.0 29|float 5.0 29");
  EXPECT_EQ(part.At(2, 1), "str 'Кузнецов' 30");
  EXPECT_EQ(people->FieldByName(u"ID")->AsInteger(), current);

  XlrdCells all = Export(grid, "window-all.xls", true);
  EXPECT_EQ(all.Column(0), "str 'ID' 22|float 1.0 29|float 2.0 29|float 3.0 29|float 4.0 29|float 5.0 29");
  EXPECT_EQ(people->FieldByName(u"ID")->AsInteger(), current);
}

// A band row above the caption row: each band's caption over its first column, blank cells
// elsewhere; a column that hides its caption gets an empty label; the footer sums the rows below
// both header rows.
TEST_F(DxGrExptSelectedRowsAndBandsTest, ShownBandsGiveABandRowAndTheFooterStartsBelowBothHeaderRows) {
  TdxDBGrid* grid = MakeGrid(true, [](TdxDBGrid* g) {
    g->SetShowBands(true);
    g->Bands()->Items(0)->SetCaption(u"Кто");
    g->Bands()->Add()->SetCaption(u"Сколько");
    g->Columns(2)->SetBandIndex(1);
    g->Columns(1)->SetDisableCaption(true);
    g->SetShowSummaryFooter(true);
    g->Columns(2)->SetSummaryFooterType(cstSum);
    g->Columns(2)->SetSummaryFooterField(u"AGE");
  });
  XlrdCells sheet = Export(grid, "bands.xls", true);
  EXPECT_EQ(sheet.At(0, 0), "str 'Кто' 26");
  EXPECT_EQ(sheet.At(0, 1), "blank '' 23");
  EXPECT_EQ(sheet.At(0, 2), "str 'Сколько' 26");
  EXPECT_EQ(sheet.At(1, 0), "str 'ID' 22");
  EXPECT_EQ(sheet.At(1, 1), "str '' 22");
  EXPECT_EQ(sheet.At(1, 2), "str 'AGE' 22");
  EXPECT_EQ(sheet.At(2, 0), "float 1.0 29");
  EXPECT_EQ(sheet.At(7, 0), "blank '' 25");
  EXPECT_EQ(sheet.At(7, 2).substr(sheet.At(7, 2).size() - 2), "24");
  // The SUM's area: rows 2 to 6 of worksheet column 2, both relative.
  const std::string area{'\x25', '\x02', '\xC0', '\x06', '\xC0', '\x02', '\x02', '\x19', '\x10'};
  EXPECT_NE(lastBytes.find(area), std::string::npos);
  EXPECT_EQ(sheet.Rows, 8);
}

}  // namespace
