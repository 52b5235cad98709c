// The grid written as a worksheet, read back record by record: group indent columns, cell kinds,
// the summary footer's formulas, the rows a selection exports, and styles that do not carry over
// from one export to the next.
#include <gtest/gtest.h>

#include "ShownFilterGrid.h"
#include "WorksheetRecords.h"
#include "dx/dbgrid/dxGrExpt.h"
#include "dx/treelist/dxTLNode.h"

namespace {

// Both kRk and kNumber are numeric cells: the checks below find the integer ID in the first and
// AMOUNT in the second.
constexpr int kLabel = 0x0204, kBlank = 0x0201, kRk = 0x027E, kNumber = 0x0203, kFormula = 0x0406;

// The path depends on Name alone, so exports that share a name share a file, as the three passes
// of the footer test do.
std::string ExportFile(const char* Name) { return ::testing::TempDir() + "worksheet-" + Name + ".xls"; }

// The grid writes the file before the reader is built on it. SaveAll false limits the export to
// the selected rows and the group rows above them.
TWorksheetRecords Export(TShownFilterGrid& Shown, const char* Name, bool SaveAll = true) {
  const std::string file = ExportFile(Name);
  Shown.Grid->SaveToExcelFile(Utf8ToString(file), SaveAll);
  return TWorksheetRecords(file);
}

// The data XF of an exported column: its alignment byte and its four border bytes.
std::vector<std::uint8_t> DataXfLook(const TWorksheetRecords& Sheet, int ExportedColumn) {
  // Data formats start at index 29, one per exported column in order, without counting indent
  // columns: column 2 reads record 31. The at() call throws if the sheet has too few.
  const auto& xf = Sheet.Of(0x0443).at(29 + ExportedColumn)->Body;
  return {xf[4], xf[8], xf[9], xf[10], xf[11]};
}

TEST(GridWorksheetLayout, GroupedByTwoColumnsWritesIndentColumnsAndGroupCaptionsAtTheirLevel) {
  TShownFilterGrid shown({{1, Ansi("Dora"), Ansi("Bergen"), 30}, {2, Ansi("Anna"), Ansi("Oslo"), 20},
                          {3, Ansi("Dora"), Ansi("Oslo"), 10}});
  // CITY is the outer level and NAME the inner one, so a record sits under two group rows.
  shown.Column(u"CITY")->SetGroupIndex(0);
  shown.Column(u"NAME")->SetGroupIndex(1);
  ASSERT_EQ(shown.Grid->GroupCount(), 2);
  const auto sheet = Export(shown, "grouped");

  const auto colinfo = sheet.Of(0x007D);
  ASSERT_GE(colinfo.size(), 2u);
  // Each group level takes one leading sheet column, which moves the first data column to 2.
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(colinfo[c]->Word(0), c);
    EXPECT_EQ(colinfo[c]->Word(4), 400);
  }
  // Caption row, then: Bergen group, Dora group, record 1.
  ASSERT_NE(sheet.Cell(1, 0), nullptr);
  EXPECT_EQ(sheet.Cell(1, 0)->Id, kLabel);
  EXPECT_NE(sheet.Cell(1, 0)->Text().find("Bergen"), std::string::npos) << sheet.Cell(1, 0)->Text();
  EXPECT_EQ(sheet.Cell(1, 1)->Id, kBlank);
  EXPECT_EQ(sheet.Cell(1, 2)->Id, kBlank);
  EXPECT_EQ(sheet.Cell(1, 2)->Xf, 23);
  // An inner group leaves its parent's column blank and puts its caption one column further right.
  EXPECT_EQ(sheet.Cell(2, 0)->Id, kBlank);
  EXPECT_EQ(sheet.Cell(2, 1)->Id, kLabel);
  EXPECT_NE(sheet.Cell(2, 1)->Text().find("Dora"), std::string::npos) << sheet.Cell(2, 1)->Text();
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(sheet.Cell(3, c)->Id, kBlank);
    EXPECT_EQ(sheet.Cell(3, c)->Xf, 23);
  }
  // The record row: the grouped columns are not shown, so ID (as RK, 1 * 4 + 2) and AMOUNT (a number).
  ASSERT_EQ(sheet.Cell(3, 2)->Id, kRk);
  EXPECT_EQ(sheet.Cell(3, 2)->Record->Word(6), 6);
  EXPECT_EQ(sheet.Cell(3, 2)->Xf, 29);
  ASSERT_NE(sheet.Cell(3, 3), nullptr);
  EXPECT_EQ(sheet.Cell(3, 3)->Id, kNumber);
  EXPECT_EQ(sheet.Cell(3, 3)->Xf, 30);
  // Two indent columns and two ungrouped columns fill 0 to 3, so nothing may follow.
  EXPECT_EQ(sheet.Cell(3, 4), nullptr);
}

TEST(GridWorksheetLayout, SummaryFooterFormulasCoverTheRecordRowsUnderTheHeaderRowsWritten) {
  struct Case {
    const char* Name;
    bool Bands, Header;
    int HeaderRows;
  };
  for (const auto& c : {Case{"caption row", false, true, 1}, Case{"no header", false, false, 0},
                        Case{"band and caption rows", true, true, 2}}) {
    SCOPED_TRACE(c.Name);
    TShownFilterGrid shown;
    shown.Grid->SetShowBands(c.Bands);
    shown.Grid->SetShowHeader(c.Header);
    shown.Grid->SetShowSummaryFooter(true);
    shown.Column(u"AMOUNT")->SetSummaryFooterType(cstSum);
    shown.Column(u"AMOUNT")->SetSummaryFooterField(u"amount");
    shown.Column(u"NAME")->SetSummaryFooterType(cstCount);
    shown.Column(u"ID")->SetSummaryFooterType(cstMax);
    // A summary over a field that does not exist must give a blank footer cell, not a formula;
    // this is checked at the end of the loop.
    shown.Column(u"ID")->SetSummaryFooterField(u"NOSUCHFIELD");
    const auto sheet = Export(shown, "footer");

    // Rows count from 0 and the grid has five records: with one header row they fill rows 1 to 5
    // and the footer is row 6.
    const int footerRow = c.HeaderRows + 5;
    EXPECT_EQ(sheet.LastRow(), footerRow);
    const auto* sum = sheet.Cell(footerRow, 3);
    ASSERT_NE(sum, nullptr);
    ASSERT_EQ(sum->Id, kFormula);
    EXPECT_EQ(sum->Xf, 24);
    const auto& body = sum->Record->Body;
    ASSERT_EQ(body.size(), 29u);
    // The formula's tokens begin at byte 18, leaving 11 of the record's 29 bytes.
    const std::vector<std::uint8_t> tokens(body.begin() + 18, body.end());
    // The range runs from the first record row to the row above the footer. With one header row
    // the values are 0xC001 and 0xC005, each stored low byte first.
    const int first = c.HeaderRows | 0xC000, last = (footerRow - 1) | 0xC000;
    EXPECT_EQ(tokens, (std::vector<std::uint8_t>{0x25, std::uint8_t(first), std::uint8_t(first >> 8),
                                                 std::uint8_t(last), std::uint8_t(last >> 8), 3, 3, 0x19, 0x10, 0,
                                                 0}));
    const auto* count = sheet.Cell(footerRow, 1);
    ASSERT_NE(count, nullptr);
    ASSERT_EQ(count->Id, kFormula);
    // Starting at byte 23 skips the leading token and the four row bytes already checked for the
    // sum, leaving the column pair (1, 1 for NAME) and the function's tokens.
    EXPECT_EQ(std::vector<std::uint8_t>(count->Record->Body.begin() + 23, count->Record->Body.end()),
              (std::vector<std::uint8_t>{1, 1, 0x42, 0x01, 0xA9, 0x00}));
    ASSERT_NE(sheet.Cell(footerRow, 0), nullptr);
    EXPECT_EQ(sheet.Cell(footerRow, 0)->Id, kBlank);
    EXPECT_EQ(sheet.Cell(footerRow, 0)->Xf, 25);
  }
}

// Searches the top level only, so it finds outer groups; null means no group has that value.
TdxTreeListNode* GroupOf(TdxDBGrid* Grid, const char* Value) {
  for (auto* node = Grid->GetFirstNode(); node; node = node->GetNextSibling())
    if (GridNode(node)->Group().Value == Ansi(Value)) return node;
  return nullptr;
}

// Counts top-level nodes only, whether or not they are expanded.
int RootCount(TdxDBGrid* Grid) {
  int count = 0;
  for (auto* node = Grid->GetFirstNode(); node; node = node->GetNextSibling()) ++count;
  return count;
}

TEST(GridWorksheetLayout, SelectedRecordExportsWithItsGroupRowAndSaveAllExportsCollapsedBranchesToo) {
  TShownFilterGrid shown;
  shown.Column(u"CITY")->SetGroupIndex(0);
  shown.Grid->SetOptionsBehavior(shown.Grid->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
  auto* oslo = GroupOf(shown.Grid, "Oslo");
  ASSERT_NE(oslo, nullptr);
  ASSERT_EQ(oslo->GetCount(), 2);
  // The record is selected inside a collapsed branch, so its export cannot depend on the branch
  // being open.
  oslo->Collapse(false);
  oslo->GetFirstChild()->GetNextSibling()->SetSelected(true);

  const auto selected = Export(shown, "selected", false);
  EXPECT_EQ(selected.LastRow(), 2);
  ASSERT_NE(selected.Cell(1, 0), nullptr);
  EXPECT_NE(selected.Cell(1, 0)->Text().find("Oslo"), std::string::npos);
  ASSERT_NE(selected.Cell(2, 1), nullptr);
  ASSERT_EQ(selected.Cell(2, 1)->Id, kRk);
  // The second Oslo record has ID 5, held as 5 * 4 + 2 = 22.
  EXPECT_EQ(selected.Cell(2, 1)->Record->Word(6), 5 * 4 + 2);

  const auto all = Export(shown, "all", true);
  // With the caption in row 0, the last row's index equals the group rows plus all five records,
  // including the two under collapsed Oslo.
  EXPECT_EQ(all.LastRow(), RootCount(shown.Grid) + 5);
}

TEST(GridWorksheetLayout, SecondExportTakesItsStylesFromItsOwnGridOnly) {
  TShownFilterGrid withLines;
  withLines.Column(u"CITY")->SetAlignment(taCenter);
  withLines.Grid->SetShowGrid(true);
  const auto first = Export(withLines, "lines");
  // Exported column 2 is CITY, centred here and with lines on all four sides.
  EXPECT_EQ(DataXfLook(first, 2), (std::vector<std::uint8_t>{0x22, 0xA1, 0xA1, 0xA1, 0xA1}));

  TShownFilterGrid plain;
  plain.Grid->SetShowGrid(false);
  const auto second = Export(plain, "plain");
  // The same column in a grid without lines or centring: a style kept from the first export would
  // show as 0x22 or as nonzero border bytes.
  EXPECT_EQ(DataXfLook(second, 2), (std::vector<std::uint8_t>{0x21, 0, 0, 0, 0}));
  EXPECT_EQ(DataXfLook(second, 3)[0], 0x23);  // AMOUNT, a number, right-aligned by its field
}

}  // namespace
