// The worksheet an export writes, read back record by record: which record kind and text each cell
// gets from its field, in the modes that read from the nodes and those that read from the dataset,
// and the style records that follow the grid's settings of each export.
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxGrExpt.h"

// A column whose export conversion fails at the record named Failing: the failure of a record
// read half-way through an export.
class TFailingExportColumn : public TdxDBGridColumn {
  TRENVIK_CLASS(TFailingExportColumn, TdxDBGridColumn);

 public:
  explicit TFailingExportColumn(TComponent* AOwner) : TdxDBGridColumn(AOwner) {}
  bool ConvertExportValue(Variant& Value, bool) override {
    if (VarToStr(Value) == Failing) throw Exception("the record cannot be read");
    return false;
  }
  String Failing;
};
TRENVIK_IMPLEMENT_CLASS(TFailingExportColumn)

namespace {

const char* const kStaff = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, NAME NVARCHAR(40), DEPT NVARCHAR(10), QTY INTEGER, AMOUNT REAL,
  BORN DATETIME);
INSERT INTO STAFF VALUES
  (1, 'Anna', 'B', 5, 2.5, '2023-03-15 00:00:00'),
  (2, 'Boris', 'A', NULL, NULL, NULL),
  (3, 'Vera', 'A', 7, 0.25, '2023-03-16 00:00:00');
)";

struct XlsCell {
  int Id = 0;
  int Xf = -1;
  std::string Text;     // LABEL
  double Number = 0;    // NUMBER
  uint32_t Rk = 0;      // RK
  std::vector<uint8_t> Body;
};

// The records of a written worksheet, and its cells by (row, column).
struct XlsSheet {
  std::vector<std::pair<int, std::vector<uint8_t>>> Records;
  std::map<std::pair<int, int>, XlsCell> Cells;

  static int U16(const std::vector<uint8_t>& b, size_t at) { return b.at(at) | (b.at(at + 1) << 8); }

  explicit XlsSheet(const String& File) {
    std::ifstream in(StringToUtf8(File), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t at = 0; at + 4 <= bytes.size();) {
      const int id = U16(bytes, at), length = U16(bytes, at + 2);
      std::vector<uint8_t> body(bytes.begin() + at + 4, bytes.begin() + at + 4 + length);
      at += 4 + length;
      Records.emplace_back(id, body);
      if (id != 0x0204 && id != 0x0201 && id != 0x0203 && id != 0x027E && id != 0x0406) continue;
      XlsCell cell;
      cell.Id = id;
      cell.Xf = U16(body, 4);
      cell.Body = body;
      if (id == 0x0204) cell.Text.assign(body.begin() + 8, body.begin() + 8 + U16(body, 6));
      if (id == 0x0203) std::memcpy(&cell.Number, body.data() + 6, 8);
      if (id == 0x027E) std::memcpy(&cell.Rk, body.data() + 6, 4);
      Cells[{U16(body, 0), U16(body, 2)}] = cell;
    }
  }
  const XlsCell& At(int Row, int Column) const {
    static const XlsCell none;
    auto it = Cells.find({Row, Column});
    return it == Cells.end() ? none : it->second;
  }
  // The bodies of every record with Id, in file order.
  std::vector<std::vector<uint8_t>> All(int Id) const {
    std::vector<std::vector<uint8_t>> out;
    for (const auto& [id, body] : Records)
      if (id == Id) out.push_back(body);
    return out;
  }
};

constexpr int kLabel = 0x0204, kBlank = 0x0201, kNumber = 0x0203, kRk = 0x027E, kFormula = 0x0406;

class DxGrExptCellKindsTest : public DbGridTest {
 protected:
  void SetUp() override { OpenDatabase(kStaff); }

  TdxDBGrid* MakeGrid(bool LoadAll, std::initializer_list<const char16_t*> Fields,
                      const std::function<void(TdxDBGrid*)>& Setup = {}) {
    staff = Query("SELECT * FROM STAFF ORDER BY ID");
    staff->Open();
    return NewBoundGrid(staff, Fields, [&](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      if (LoadAll) g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      if (Setup) Setup(g);
    });
  }
  String Export(TdxDBGrid* Grid, const char* Name, bool SaveAll = true) {
    const String file = folder_.File(Name);
    Grid->SaveToExcelFile(file, SaveAll);
    return file;
  }

  TADOQuery* staff = nullptr;
};

// Each field kind gives its own record, read from the node in load-all mode and from the record in
// dataset-window mode: integers as RK (Null as 0), floating values as NUMBER (Null as 0), any other
// field as the text its cell shows.
TEST_F(DxGrExptCellKindsTest, EachFieldKindIsWrittenAsItsRecordFromNodesAndFromTheDataSet) {
  for (bool loadAll : {true, false}) {
    SCOPED_TRACE(loadAll ? "load-all" : "dataset window");
    TdxDBGrid* grid = MakeGrid(loadAll, {u"NAME", u"QTY", u"AMOUNT", u"BORN"});
    ASSERT_EQ(grid->IsLoadAllMode(), loadAll);
    staff->Last();
    const String bornText = staff->FieldByName(u"BORN")->DisplayText();
    ASSERT_FALSE(bornText.empty());
    XlsSheet sheet(Export(grid, loadAll ? "all.xls" : "window.xls"));

    EXPECT_EQ(sheet.At(0, 0).Text, "NAME");  // the caption row
    EXPECT_EQ(sheet.At(1, 0).Id, kLabel);
    EXPECT_EQ(sheet.At(1, 0).Text, "Anna");
    EXPECT_EQ(sheet.At(1, 1).Id, kRk);
    EXPECT_EQ(sheet.At(1, 1).Rk, 5u * 4 + 2);
    EXPECT_EQ(sheet.At(1, 2).Id, kNumber);
    EXPECT_DOUBLE_EQ(sheet.At(1, 2).Number, 2.5);
    EXPECT_EQ(sheet.At(2, 1).Rk, 2u);  // a Null integer counts as 0
    EXPECT_EQ(sheet.At(2, 2).Id, kNumber);
    EXPECT_DOUBLE_EQ(sheet.At(2, 2).Number, 0.0);
    EXPECT_EQ(sheet.At(2, 3).Id, kLabel);
    EXPECT_EQ(sheet.At(2, 3).Text, "");
    EXPECT_EQ(sheet.At(3, 3).Id, kLabel);
    EXPECT_EQ(sheet.At(3, 3).Text, StringToUtf8(bornText));
    for (int column = 0; column < 4; ++column) EXPECT_EQ(sheet.At(1, column).Xf, 29 + column);
    // The dataset is where it was before the export.
    EXPECT_EQ(staff->FieldByName(u"ID")->AsInteger(), 3);
    TearDown();
  }
}

// Each exported column has its own data-cell style, aligned as the column, with its own font; the
// styles of one export do not carry over to the next of another grid.
TEST_F(DxGrExptCellKindsTest, DataCellStylesFollowTheColumnsOfEachExport) {
  TdxDBGrid* first = MakeGrid(true, {u"NAME", u"QTY"}, [](TdxDBGrid* g) {
    g->GetColumn(1)->SetAlignment(taRightJustify);
  });
  XlsSheet firstSheet(Export(first, "first.xls"));
  TdxDBGrid* second = MakeGrid(true, {u"NAME", u"QTY"}, [](TdxDBGrid* g) {
    g->GetColumn(1)->SetAlignment(taCenter);
  });
  XlsSheet secondSheet(Export(second, "second.xls"));

  auto dataXf = [](const XlsSheet& Sheet, int Column) { return Sheet.All(0x0443).at(29 + Column); };
  EXPECT_EQ(dataXf(firstSheet, 1)[4], 0x23);
  EXPECT_EQ(dataXf(secondSheet, 1)[4], 0x22);
  EXPECT_EQ(dataXf(secondSheet, 0)[4], 0x21);
  EXPECT_EQ(dataXf(secondSheet, 0)[0], 10);  // the font of exported column 0
  EXPECT_EQ(secondSheet.All(0x0231).size(), 4u + 5u + 2u);  // fixed, the grid's, then one per column
}

// The footer's formulas of a grouped grid run over every row written below the captions, group rows
// included; a footer field is found among the exported columns ignoring case, a count counts its own
// column, and a field no exported column shows gives a blank.
TEST_F(DxGrExptCellKindsTest, SummaryFooterFormulasOfAGroupedGrid) {
  TdxDBGrid* grid = MakeGrid(true, {u"DEPT", u"NAME", u"QTY", u"AMOUNT"}, [](TdxDBGrid* g) {
    g->SetShowSummaryFooter(true);
    auto* qty = g->FindColumnByFieldName(u"QTY");
    qty->SetSummaryFooterType(cstSum);
    qty->SetSummaryFooterField(u"qty");  // compared ignoring case
    auto* amount = g->FindColumnByFieldName(u"AMOUNT");
    amount->SetSummaryFooterType(cstMax);
    amount->SetSummaryFooterField(u"SALARY");  // no exported column
    auto* name = g->FindColumnByFieldName(u"NAME");
    name->SetSummaryFooterType(cstCount);
  });
  grid->FindColumnByFieldName(u"DEPT")->SetGroupIndex(0);
  Pump();
  ASSERT_EQ(grid->GroupCount(), 1);
  const String file = Export(grid, "grouped.xls");
  XlsSheet sheet(file);

  // Row 0 captions, then group "A" with its two records, group "B" with one.
  int nameColumn = -1, qtyColumn = -1, amountColumn = -1;
  for (int c = 1; c < 8; ++c) {
    if (sheet.At(0, c).Text == "NAME") nameColumn = c;
    if (sheet.At(0, c).Text == "QTY") qtyColumn = c;
    if (sheet.At(0, c).Text == "AMOUNT") amountColumn = c;
  }
  ASSERT_GT(nameColumn, 0);
  ASSERT_GT(qtyColumn, 0);
  ASSERT_GT(amountColumn, 0);
  EXPECT_EQ(sheet.At(2, nameColumn).Text, "Boris");
  EXPECT_EQ(sheet.At(5, nameColumn).Text, "Anna");

  // The footer at row 6: SUM over rows 1..5 of the QTY column, COUNTA over NAME, a blank under AMOUNT.
  const XlsCell& sum = sheet.At(6, qtyColumn);
  ASSERT_EQ(sum.Id, kFormula);
  EXPECT_EQ(sum.Xf, 24);
  const std::vector<uint8_t> area{0x25, 0x01, 0xC0, 0x05, 0xC0, uint8_t(qtyColumn), uint8_t(qtyColumn),
                                  0x19, 0x10, 0x00, 0x00};
  EXPECT_EQ(std::vector<uint8_t>(sum.Body.begin() + 18, sum.Body.end()), area);
  const XlsCell& count = sheet.At(6, nameColumn);
  ASSERT_EQ(count.Id, kFormula);
  EXPECT_EQ(count.Body.at(18 + 5), nameColumn);
  EXPECT_EQ(count.Body.at(18 + 9), 0xA9);
  EXPECT_EQ(sheet.At(6, amountColumn).Id, kBlank);
  EXPECT_EQ(sheet.At(6, amountColumn).Xf, 25);
  EXPECT_EQ(sheet.At(6, 0).Xf, 25);
}

// An export failing half-way in dataset-window mode passes the error on, leaves the file that was
// there as it was, and gives the dataset back on its record with its controls enabled.
TEST_F(DxGrExptCellKindsTest, AFailureHalfWayRestoresTheDataSetAndKeepsTheOldFile) {
  TdxDBGrid* grid = MakeGrid(false, {u"QTY"});
  auto* failing = static_cast<TFailingExportColumn*>(grid->CreateColumnEx(TFailingExportColumn::StaticClass(), grid));
  failing->SetFieldName(u"NAME");
  failing->Failing = u"Boris";
  Pump();
  ASSERT_TRUE(grid->IsDataSetWindowMode());
  staff->Last();
  Pump();
  const String file = folder_.File("kept.xls");
  { std::ofstream(StringToUtf8(file)) << "old contents"; }
  EXPECT_THROW(grid->SaveToExcelFile(file, true), Exception);
  EXPECT_EQ(staff->FieldByName(u"ID")->AsInteger(), 3);
  EXPECT_FALSE(staff->ControlsDisabled());
  std::ifstream in(StringToUtf8(file), std::ios::binary | std::ios::ate);
  EXPECT_EQ(in.tellg(), 12);
}

}  // namespace
