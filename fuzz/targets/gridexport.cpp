// The grid's export read back: the input is a table of texts in the Russian code page (lines of
// cells split by tabs, the first line the captions, a cell of the one byte 0x01 a NULL value), shown
// in a data-aware grid over an in-memory dataset with a column that has no field, exported as a
// workbook and read by the workbook reader. Every cell must come back as the grid shows it: the
// process aborts, printing the cell, when one does not.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "dx/dbgrid/dxDBGrid.h"
#include "fuzz/FuzzSupport.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/office/CellText.h"
#include "platform/office/Workbook.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/NumberText.h"

void RegisterDxDbGridModules();

namespace {

constexpr size_t kColumns = 3;
constexpr size_t kRows = 16;
constexpr size_t kCellBytes = 64;

using TCells = std::vector<std::vector<std::optional<String>>>;

TCells Cells(const std::uint8_t* Data, size_t Size) {
  TCells rows(1);
  AnsiString cell;
  auto endCell = [&]() {
    if (rows.back().size() < kColumns)
      rows.back().push_back(cell == AnsiString(1, '\x01') ? std::nullopt
                                                         : std::optional<String>(AnsiToString(cell, CP_WIN1251)));
    cell.clear();
  };
  for (size_t i = 0; i < Size && rows.size() <= kRows; ++i) {
    if (Data[i] == '\t') {
      endCell();
    } else if (Data[i] == '\n') {
      endCell();
      rows.emplace_back();
    } else if (cell.size() < kCellBytes && Data[i] != '\0') {
      cell.push_back(static_cast<char>(Data[i]));
    }
  }
  endCell();
  for (auto& row : rows) row.resize(kColumns);
  return rows;
}

[[noreturn]] void Differs(unsigned Row, unsigned Column, const String& Shown, const String& Read) {
  std::fprintf(stderr, "cell %u,%u: the grid shows '%s', the workbook reads '%s'\n", Row, Column,
               StringToUtf8(Shown).c_str(), StringToUtf8(Read).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  StartFuzzing(RegisterDxDbGridModules);
  const TCells cells = Cells(Data, Size);
  TFuzzForm form;
  auto* data = new TClientDataSet(form.get());
  data->FieldDefs()->Add(u"ID", ftInteger);
  for (size_t c = 0; c < kColumns; ++c) data->FieldDefs()->Add(u"F" + IntToStr(static_cast<int>(c)), ftWideString, kCellBytes);
  data->CreateDataSet();
  for (size_t r = 1; r < cells.size(); ++r) {
    data->Append();
    data->FieldByName(u"ID")->SetAsInteger(static_cast<int>(r));
    for (size_t c = 0; c < kColumns; ++c)
      if (cells[r][c]) data->FieldByName(u"F" + IntToStr(static_cast<int>(c)))->SetAsString(*cells[r][c]);
    data->Post();
  }
  auto* source = new TDataSource(form.get());
  source->SetDataSet(data);
  auto* grid = new TdxDBGrid(form.get());
  grid->SetParent(form.get());
  grid->SetBounds(0, 0, 300, 200);
  grid->SetKeyField(u"ID");
  grid->SetOptionsDB(grid->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
  for (size_t c = 0; c <= kColumns; ++c) {
    TdxDBTreeListColumn* column = grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid);
    if (c < kColumns) column->SetFieldName(u"F" + IntToStr(static_cast<int>(c)));
    column->SetCaption(c < kColumns ? cells[0][c].value_or(String()) : String());
  }
  grid->SetDataSource(source);
  form.ShowAndPaint();
  const TInputFile file(nullptr, 0, "xls");
  grid->SaveToExcelFile(file.Name(), true);
  std::ifstream in(StringToUtf8(file.Name()), std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const Workbook book = ReadWorkbook(bytes);
  auto readText = [&](unsigned row, unsigned col) {
    const WorkbookCell* cell = book.sheets.at(0).Cell(row, col);
    return cell ? CellDisplayText(book, *cell) : String(u"<no cell>");
  };
  for (unsigned c = 0; c <= kColumns; ++c) {
    const String shown = grid->Columns(static_cast<int>(c))->Caption();
    if (readText(0, c) != shown) Differs(0, c, shown, readText(0, c));
  }
  for (int n = 0; n < grid->GetAbsoluteCount(); ++n)
    for (unsigned c = 0; c <= kColumns; ++c) {
      String shown;
      if (c < kColumns) grid->GetNodeString(grid->GetAbsoluteNode(n), static_cast<int>(c), shown);
      const unsigned row = static_cast<unsigned>(n) + 1;
      if (readText(row, c) != shown) Differs(row, c, shown, readText(row, c));
    }
  return 0;
}
