// The worksheet export at its edges: long texts, no data source, and files that exist already.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "dx/dbgrid/dxGrExpt.h"

namespace {

// Each test inserts its own row into the empty NOTES table or uses no dataset, builds a grid and
// saves it with SaveToExcelFile. Where a worksheet is expected, ExptEdgesRecords splits the file
// into records and ExptEdgesLabels picks the texts of one row, so the checks see the bytes on
// disk. The refusal tests look for the exception instead, and one of them also checks the size of
// the old file.
const char* const kExptEdgesNotes = R"(
CREATE TABLE NOTES (ID INTEGER PRIMARY KEY, MEMO TEXT, LONGNAME NVARCHAR(400), N INTEGER);
)";

// One record of the file: Body leaves out the four header bytes, so offsets into it start at the
// record's own data.
struct TExptEdgesRecord {
  unsigned Id;
  std::string Body;
};

// Walks the file by its headers: a two-byte id, then a two-byte length, both low byte first. Bytes
// 04 02 0A 00 give id 0x0204 and a body of 10 bytes, and the next record starts 14 bytes further
// on. A file that cannot be opened gives an empty vector.
std::vector<TExptEdgesRecord> ExptEdgesRecords(const String& File) {
  std::ifstream in(StringToUtf8(File), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<TExptEdgesRecord> out;
  // The cast to Byte comes first because a plain char may be signed, and a byte such as 0xC0 would
  // otherwise widen to a negative number.
  auto u16 = [&](size_t at) { return unsigned(Byte(bytes[at])) | unsigned(Byte(bytes[at + 1])) << 8; };
  for (size_t at = 0; at + 4 <= bytes.size();) {
    const unsigned id = u16(at), len = u16(at + 2);
    out.push_back({id, bytes.substr(at + 4, len)});
    at += 4 + len;
  }
  return out;
}

// The texts of the LABEL records at worksheet row Row.
std::vector<std::string> ExptEdgesLabels(const std::vector<TExptEdgesRecord>& Records, unsigned Row) {
  std::vector<std::string> texts;
  for (const auto& r : Records) {
    // The row is in body bytes 0 and 1 and the text length in bytes 6 and 7, with the text from
    // byte 8. The column is not read, so the texts come back in file order.
    if (r.Id != 0x0204 || unsigned(Byte(r.Body[0]) | Byte(r.Body[1]) << 8) != Row) continue;
    const unsigned len = unsigned(Byte(r.Body[6]) | Byte(r.Body[7]) << 8);
    texts.push_back(r.Body.substr(8, len));
  }
  return texts;
}

class DxGrExptEdgesTest : public DbGridTest {
 protected:
  void SetUp() override { OpenDatabase(kExptEdgesNotes); }
};

TEST_F(DxGrExptEdgesTest, AMemoIsCutTo255CharactersAndALongStringIsWrittenWhole) {
  // The precision in %.300c repeats the character, so both texts are 300 long, 45 past the limit
  // that applies to the memo alone.
  Execute("INSERT INTO NOTES VALUES (1, printf('%.300c', 'm'), printf('%.300c', 's'), 5);");
  TADOQuery* notes = Query("SELECT * FROM NOTES");
  notes->Open();
  TdxDBGrid* grid = NewBoundGrid(notes, {}, [](TdxDBGrid* g) {
    g->SetKeyField(u"ID");
    g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    // The cell shows the whole memo: the export alone cuts it.
    auto* memo = static_cast<TdxDBGridMemoColumn*>(g->CreateColumnEx(TdxDBGridMemoColumn::StaticClass(), g));
    memo->SetFieldName(u"MEMO");
    memo->SetMaxDisplayLength(-1);
    g->CreateColumnEx(TdxDBGridColumn::StaticClass(), g)->SetFieldName(u"LONGNAME");
    g->CreateColumnEx(TdxDBGridColumn::StaticClass(), g)->SetFieldName(u"N");
  });
  // Guards the premise: LONGNAME is just as long and is not cut, so the field type has to be the
  // difference.
  ASSERT_EQ(notes->FieldByName(u"MEMO")->DataType(), ftMemo);
  const String file = folder_.File("notes.xls");
  grid->SaveToExcelFile(file, true);
  const auto records = ExptEdgesRecords(file);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front().Id, 0x0409u);
  EXPECT_EQ(records.back().Id, 0x000Au);
  // Row 0 holds the captions, row 1 the record.
  const auto cells = ExptEdgesLabels(records, 1);
  // Only MEMO and LONGNAME give labels; N is an integer and is looked for below as an RK record.
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0], std::string(255, 'm'));
  EXPECT_EQ(cells[1], std::string(300, 's'));
  bool rk = false;
  // The RK value follows row, column and style, so its low word is at byte 6. An integer is stored
  // as value * 4 + 2, here 5 * 4 + 2 = 22.
  for (const auto& r : records)
    if (r.Id == 0x027E) rk = (Byte(r.Body[6]) | Byte(r.Body[7]) << 8) == 22;
  EXPECT_TRUE(rk) << "the integer 5 as the RK value 22";
}

// A cell is written as the grid shows it, whether the rows are loaded or read from the dataset: a
// memo column's the memo's text, a plain column's over a memo the field's display text.
TEST_F(DxGrExptEdgesTest, AMemoCellIsWrittenAsTheGridShowsIt) {
  Execute("INSERT INTO NOTES VALUES (1, 'first note', 'x', 5);");
  for (const bool loadAll : {true, false}) {
    SCOPED_TRACE(loadAll ? "all rows loaded" : "rows read from the dataset");
    TADOQuery* notes = Query("SELECT * FROM NOTES");
    notes->Open();
    TdxDBGrid* grid = NewBoundGrid(notes, {}, [&](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      if (loadAll) g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->CreateColumnEx(TdxDBGridMemoColumn::StaticClass(), g)->SetFieldName(u"MEMO");
      g->CreateColumnEx(TdxDBGridColumn::StaticClass(), g)->SetFieldName(u"MEMO");
    });
    // Makes sure the option really switched the mode, or both passes would test the same path.
    ASSERT_EQ(grid->IsDataSetWindowMode(), !loadAll);
    const String file = folder_.File(loadAll ? "loaded.xls" : "window.xls");
    grid->SaveToExcelFile(file, true);
    const auto cells = ExptEdgesLabels(ExptEdgesRecords(file), 1);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], "first note");
    // The expected text is asked of the field itself, so the query must stay open until this check
    // is done.
    EXPECT_EQ(cells[1], StringToUtf8(notes->FieldByName(u"MEMO")->DisplayText()));
    notes->Close();
  }
}

TEST_F(DxGrExptEdgesTest, WithoutADataSourceTheExportIsRefusedAndAnExistingFileKept) {
  // Built directly, not through NewBoundGrid, so that no data source is attached.
  TdxDBGrid* grid = new TdxDBGrid(NewShownForm());
  grid->SetParent(static_cast<TWinControl*>(grid->Owner()));
  grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid)->SetFieldName(u"N");
  const String file = folder_.File("old.xls");
  { std::ofstream(StringToUtf8(file)) << "old contents"; }
  EXPECT_THROW(grid->SaveToExcelFile(file, true), Exception);
  // Opening at the end makes tellg give the file's size, and "old contents" is 12 characters long.
  std::ifstream in(StringToUtf8(file), std::ios::binary | std::ios::ate);
  ASSERT_TRUE(in.good());
  EXPECT_EQ(in.tellg(), 12);
}

TEST_F(DxGrExptEdgesTest, AFileThatCannotBeCreatedRaisesBeforeAnythingIsWritten) {
  TdxDBGrid* grid = new TdxDBGrid(NewShownForm());
  grid->SetParent(static_cast<TWinControl*>(grid->Owner()));
  EXPECT_THROW(grid->SaveToExcelFile(folder_.File("no-such-folder/x.xls"), true), Exception);
}

}  // namespace
