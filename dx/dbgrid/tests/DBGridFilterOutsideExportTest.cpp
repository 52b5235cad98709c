// The grid written as a worksheet from outside: the rows a filtered, sorted or grouped grid shows,
// the kinds of cells its fields give, the summary footer's formulas, and styles that do not carry
// from one export to the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "XlsCells.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "dx/dbgrid/dxDBGridFilter.h"
#include "dx/treelist/dxTLNode.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Exceptions.h"

namespace {

// A small in-memory table is shown in a live grid, exported to a worksheet file, and the file is
// then examined in two ways. Cell contents, kinds and style indexes come from the parsed sheet,
// while column widths, borders and the raw form of integers are taken from the file's records by
// walking them one after another. The fixture builds form, table, columns and data source once for
// each test and keeps the exported files in a temporary folder, so a test can go back to the raw
// bytes after its export. Changes to the grid are followed by a round of message processing before
// the export or the check that relies on them.
struct DbfXlsRecord {
  int Id;
  // The four header bytes are left out, so offsets count from the first byte after the length.
  std::vector<unsigned char> Body;
};

// Each record is a two-byte id, a two-byte length and that many bytes, low byte first: 7E 02 0A 00
// announces id 0x027E with ten bytes. A file that cannot be opened yields no bytes and so an empty
// list.
std::vector<DbfXlsRecord> DbfXlsRecords(const String& File) {
  std::ifstream in(StringToUtf8(File), std::ios::binary);
  const std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<DbfXlsRecord> records;
  for (std::size_t at = 0; at + 4 <= d.size();) {
    const int id = d[at] | (d[at + 1] << 8);
    const std::size_t length = static_cast<std::size_t>(d[at + 2] | (d[at + 3] << 8));
    // A length reaching past the end of the file stops the walk, and that last piece is dropped
    // instead of being read out of bounds.
    if (at + 4 + length > d.size()) break;
    records.push_back({id, std::vector<unsigned char>(d.begin() + at + 4, d.begin() + at + 4 + length)});
    at += 4 + length;
  }
  return records;
}

class DbfExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(40, 40, 600, 360);
    // Table, data source, columns and grid are created with the form as owner, so the fixture
    // keeps plain pointers and deletes none of them.
    data = new TMemoryDataSet(form.get());
    data->AddFieldDef(u"ID", ftInteger);
    data->AddFieldDef(u"NAME", ftString, 300);
    data->AddFieldDef(u"NOTE", ftMemo);
    data->AddFieldDef(u"PAY", ftFloat);
    data->AddFieldDef(u"CITY", ftString, 20);
    // The first row holds 300 characters in both a string and a memo field, which lets one export
    // show that the two are treated differently. The IDs run 5, 2, 7, 4, so table order and key
    // order cannot be confused.
    data->AddRow({5, VarFromAnsiString(AnsiString(300, 'n')), VarFromAnsiString(AnsiString(300, 'm')), 10.5,
                  VarFromAnsiString("Oslo")});
    data->AddRow({2, VarFromAnsiString("Boris"), VarFromAnsiString("short"), 20.0, VarFromAnsiString("Bergen")});
    data->AddRow({7, VarFromAnsiString("Vera"), Null(), 30.0, VarFromAnsiString("Oslo")});
    data->AddRow({4, VarFromAnsiString("Anna"), Null(), 40.0, VarFromAnsiString("Oslo")});
    source = new TDataSource(form.get());
    source->SetDataSet(data);
    grid = new TdxDBGrid(form.get());
    grid->SetName(u"Grid");
    grid->SetParent(form.get());
    grid->SetBounds(0, 0, 580, 320);
    grid->SetKeyField(u"ID");
    // With all records loaded, the node walk and the export have the complete table to work on.
    grid->SetOptionsDB(kDefaultOptionsDB + TdxDBGridOptionsDB{edgoLoadAllRecords});
    for (const char16_t* field : {u"ID", u"NAME", u"NOTE", u"PAY", u"CITY"}) {
      // The memo column kind shows the memo's own text, as a person list's notes column does.
      auto* column = grid->CreateColumnEx(
          String(field) == u"NOTE" ? TdxDBGridMemoColumn::StaticClass() : TdxDBGridColumn::StaticClass(), form.get());
      column->SetName(String(u"col") + field);
      column->SetFieldName(field);
    }
    grid->SetDataSource(source);
    data->Open();
    form->Show();
    // Lets the messages queued by opening and showing be handled before a test looks at the grid.
    Application->ProcessMessages();
  }
  void TearDown() override {
    // The call is made while the form is still a complete object; the unique_ptr deletes it later.
    // The test for null covers a SetUp that failed before creating it.
    if (form) form->BeforeDestruction();
  }
  TdxDBTreeListColumn* Col(const char16_t* Field) const { return grid->FindColumnByFieldName(Field); }
  // The file stays in the folder after parsing, so DbfXlsRecords can open it again under the same
  // name.
  xls_cells::Sheet Export(const char* Name) {
    const String file = folder.File(Name);
    grid->SaveToExcelFile(file, true);
    xls_cells::Sheet sheet = xls_cells::ReadSheet(StringToUtf8(file));
    EXPECT_TRUE(sheet.WellFormed);
    return sheet;
  }
  // Only top-level nodes are visited, so the keys stand for records as long as the grid is not
  // grouped.
  std::vector<int> ShownKeys() const {
    std::vector<int> keys;
    for (auto* node = grid->GetFirstNode(); node; node = node->GetNextSibling())
      keys.push_back(static_cast<int>(GridNode(node)->KeyValue.AsInteger()));
    return keys;
  }

  // Declared before the form and therefore destroyed after it.
  TTempFolder folder;
  std::unique_ptr<TForm> form;
  TMemoryDataSet* data = nullptr;
  TDataSource* source = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(DbfExportTest, AFilteredSortedGridWritesTheRowsItShowsInItsOrder) {
  grid->Filter()->SetActive(true);
  grid->Filter()->SetColumnValue(Col(u"CITY"), VarFromAnsiString("Oslo"), u"Oslo");
  Col(u"PAY")->SetSorted(csDown);
  Application->ProcessMessages();
  const std::vector<int> shown = ShownKeys();
  // This has to be an ASSERT, because the loop below indexes three entries. Oslo leaves records 5,
  // 7 and 4 in table order, and the next check makes sure the sort has moved them.
  ASSERT_EQ(shown.size(), 3u);
  ASSERT_NE(shown, (std::vector<int>{5, 7, 4})) << "the sort must change the order for the check to mean something";

  const auto sheet = Export("filtered.xls");
  EXPECT_EQ(sheet.Row(0), "ID|NAME|NOTE|PAY|CITY");
  // One caption row and three records, which is why record r is looked up in row r + 1.
  EXPECT_EQ(sheet.RowCount(), 4);
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    const auto& id = sheet.Cells.at({r + 1, 0});
    EXPECT_EQ(id.Kind, "rk");
    EXPECT_EQ(id.Number, shown[static_cast<size_t>(r)]);
    EXPECT_EQ(id.Xf, 29);
    EXPECT_EQ(sheet.Cells.at({r + 1, 3}).Kind, "number");
    EXPECT_EQ(sheet.Cells.at({r + 1, 4}).Text, "Oslo");
  }
}

TEST_F(DbfExportTest, CellKindsFollowTheFieldAndOnlyMemosAreCut) {
  const auto sheet = Export("kinds.xls");
  const auto& id = sheet.Cells.at({1, 0});
  EXPECT_EQ(id.Kind, "rk");
  EXPECT_EQ(id.Number, 5);
  // A string field passes the 255 mark whole, while the memo in the next column is cut there.
  EXPECT_EQ(sheet.Cells.at({1, 1}).Text, std::string(300, 'n'));
  EXPECT_EQ(sheet.Cells.at({1, 2}).Text, std::string(255, 'm'));
  EXPECT_EQ(sheet.Cells.at({1, 3}).Number, 10.5);
  // A null memo still gets a cell, a label with empty text.
  EXPECT_EQ(sheet.Cells.at({3, 2}).Kind, "label");
  EXPECT_EQ(sheet.Cells.at({3, 2}).Text, "");
  EXPECT_EQ(sheet.Cells.at({2, 2}).Text, "short");
  // The RK value is the integer form: 5 x 4 + 2.
  for (const auto& r : DbfXlsRecords(folder.File("kinds.xls")))
    if (r.Id == 0x027E && r.Body[0] == 1 && r.Body[2] == 0) {
      // Row, column and style take two bytes each, so the value starts at offset 6, low byte
      // first.
      EXPECT_EQ(r.Body[6] | (r.Body[7] << 8) | (r.Body[8] << 16) | (r.Body[9] << 24), 22);
    }
}

TEST_F(DbfExportTest, GroupLevelsTakeNarrowIndentColumnsWithTheirCaptions) {
  grid->AddGroupColumn(0, Col(u"CITY"));
  grid->AddGroupColumn(1, Col(u"NAME"));
  Application->ProcessMessages();
  ASSERT_EQ(grid->GroupCount(), 2);
  const auto sheet = Export("grouped.xls");

  // Takes the width at offset 4 of the first two sheet columns, one for each group level.
  std::vector<int> indentWidths;
  for (const auto& r : DbfXlsRecords(folder.File("grouped.xls")))
    if (r.Id == 0x007D && r.Body[0] < 2) indentWidths.push_back(r.Body[4] | (r.Body[5] << 8));
  EXPECT_EQ(indentWidths, (std::vector<int>{400, 400}));

  // Pre-order: a city, its names, each name's record.
  const auto& city = sheet.Cells.at({1, 0});
  EXPECT_EQ(city.Kind, "label");
  // Searched for, not compared whole, so the caption may hold more than the value.
  EXPECT_NE(city.Text.find("Bergen"), std::string::npos) << city.Text;
  EXPECT_EQ(city.Xf, 23);
  EXPECT_EQ(sheet.Cells.at({1, 1}).Kind, "blank");
  EXPECT_EQ(sheet.Cells.at({1, 2}).Kind, "blank");
  EXPECT_EQ(sheet.Cells.at({1, 2}).Xf, 23);
  const auto& name = sheet.Cells.at({2, 1});
  EXPECT_NE(name.Text.find("Boris"), std::string::npos) << name.Text;
  EXPECT_EQ(sheet.Cells.at({2, 0}).Kind, "blank");
  // The record row: group-coloured indent blanks, then its cells.
  EXPECT_EQ(sheet.Cells.at({3, 0}).Xf, 23);
  EXPECT_EQ(sheet.Cells.at({3, 1}).Xf, 23);
  // Two indent columns push the record's first field to sheet column 2; the 2 found there is the
  // ID of Boris.
  EXPECT_EQ(sheet.Cells.at({3, 2}).Kind, "rk");
  EXPECT_EQ(sheet.Cells.at({3, 2}).Number, 2);
  // Bergen, Boris, 2, Oslo, three names each with its record.
  EXPECT_EQ(sheet.RowCount(), 1 + 3 + 1 + 3 * 2);
}

TEST_F(DbfExportTest, SummaryFormulasSpanTheRecordRowsAndGridLinesDoNotCarryOver) {
  // Without captions the four records fill rows 0 to 3 and the footer lands in row 4.
  grid->SetShowHeader(false);
  grid->SetShowSummaryFooter(true);
  Col(u"PAY")->SetSummaryFooterType(cstSum);
  // Lower case on purpose: the name must still find the PAY field.
  Col(u"PAY")->SetSummaryFooterField(u"pay");
  Col(u"ID")->SetSummaryFooterType(cstCount);
  Col(u"CITY")->SetSummaryFooterType(cstMax);
  Col(u"CITY")->SetSummaryFooterField(u"NOPE");
  grid->SetShowGrid(true);
  Application->ProcessMessages();
  const auto sheet = Export("footer.xls");
  // ID counts without a footer field being set, and PAY sums rows 0 to 3 of column 3. CITY names a
  // field that does not exist and gets no formula, yet its footer cell is still there with a
  // style.
  EXPECT_EQ(sheet.Row(4), "=0:3@0|_|_|=0:3@3|_");
  EXPECT_EQ(sheet.Cells.at({4, 4}).Xf, 25);

  // Collects the style records in file order and returns the bytes from offset 8 of the one at
  // index 29, the style the record cells use in the filter test. The size is tested again in the
  // return because a failed EXPECT does not stop the lambda, and index 29 would then be out of
  // range.
  auto dataBorders = [&](const char* Name) {
    std::vector<std::vector<unsigned char>> xfs;
    for (const auto& r : DbfXlsRecords(folder.File(Name)))
      if (r.Id == 0x0443) xfs.push_back(r.Body);
    EXPECT_GE(xfs.size(), 30u);
    return xfs.size() < 30 ? std::vector<unsigned char>{} : std::vector<unsigned char>(xfs[29].begin() + 8, xfs[29].end());
  };
  EXPECT_EQ(dataBorders("footer.xls"), (std::vector<unsigned char>{0xA1, 0xA1, 0xA1, 0xA1}));
  // The same grid exports again, so borders left over from the first run would show in the second
  // file.
  grid->SetShowGrid(false);
  Application->ProcessMessages();
  Export("plain.xls");
  EXPECT_EQ(dataBorders("plain.xls"), (std::vector<unsigned char>{0, 0, 0, 0}));
}

// Refused rather than leaving an empty file for the shell to open as a workbook: the file that was
// there stays as it was.
TEST_F(DbfExportTest, AGridWithoutDataSetIsRefusedAndLeavesTheFileAsItWas) {
  const String file = folder.File("old.xls");
  {
    // The inner block closes the stream, so the text is on disk and the file is free before the
    // export is tried.
    std::ofstream out(StringToUtf8(file), std::ios::binary);
    out << "previous content";
  }
  source->SetDataSet(nullptr);
  Application->ProcessMessages();
  EXPECT_THROW(grid->SaveToExcelFile(file, true), Exception);
  std::ifstream in(StringToUtf8(file), std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Equal content means the refusal comes before the target is opened for writing, which would
  // have emptied it.
  EXPECT_EQ(content, "previous content");
}

}  // namespace
