// The program's spreadsheet reports on the demo database: the print list and the duplicate list
// exported to "Text" under the program's folder, read back by python3-xlrd, and handed to the
// shell's opener; a missing "Text" folder fails before anything is opened.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>

#include "app/SheetExport.h"
#include "app/tests/AppTestSupport.h"
#include "dx/dbgrid/tests/XlsReadBack.h"
#include "dx/dbgrid/dxGrExpt.h"
#include "platform/classes/AtomicFile.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/NumberText.h"
#include "platform/win/Shell.h"

namespace {

class SheetExportTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    SetShellLauncher([this](const std::vector<std::string>& Argv) {
      opened.push_back(Argv.back());
      return true;
    });
  }
  void TearDown() override {
    SetShellLauncher(nullptr);
    AppTest::TearDown();
  }
  // A grid with a column per field of Source's dataset, every record loaded.
  TdxDBGrid* GridOver(TDataSource* Source) {
    auto* grid = new TdxDBGrid(MainForm);
    grid->SetParent(MainForm);
    grid->SetOptionsDB(grid->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    grid->SetDefaultFields(true);
    grid->SetDataSource(Source);
    Source->DataSet()->Open();
    Pump();
    return grid;
  }
  std::vector<std::string> opened;
};

TEST_F(SheetExportTest, ThePrintListAndTheDoublesGoToTextAndAreOpened) {
  StartShowingList(20);
  ASSERT_TRUE(CreateDir(ProgramFolder() + u"Text"));
  // The print list shows the people the user's filter table names: all of them.
  DataModule2->ADOConnection1->Execute(
      u"INSERT INTO O_FILTER ([USER], O_PEOPLEID) SELECT 'tester', O_PEOPLEID FROM O_PEOPLE");
  // A second card of the first person's name: the duplicate list's one entry.
  DataModule2->ADOConnection1->Execute(
      u"INSERT INTO O_PEOPLE (M_RAYON_DEPID, M_KATID, M_SEXID, FSTNAME, SECNAME, LASTNAME, M_RecordStatusID) "
      u"SELECT M_RAYON_DEPID, M_KATID, M_SEXID, FSTNAME, SECNAME, LASTNAME, M_RecordStatusID FROM O_PEOPLE "
      u"LIMIT 1");
  struct Case {
    TDataSource* source;
    const char16_t* sheet;
    const char* caption;
  } cases[] = {
      {DataModule2->PrintList_DS, kPeopleListSheet, "фамилия"},
      {DataModule2->Doubles_DS, kDoublesSheet, "кол-во совпадений"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.sheet));
    TdxDBGrid* grid = GridOver(c.source);
    ASSERT_GT(c.source->DataSet()->RecordCount(), 0);
    const String path = ExportGridToSheet(grid, c.sheet, MainForm->Handle());
    EXPECT_EQ(path, ProgramFolder() + c.sheet);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), Text(path));
    const std::string sheet = ReadBackWithXlrd(path);
    // A caption row, then a row per record.
    EXPECT_NE(sheet.find("rows " + std::to_string(c.source->DataSet()->RecordCount() + 1) + "\n"),
              std::string::npos)
        << sheet;
    EXPECT_NE(sheet.find(c.caption), std::string::npos) << sheet;
  }
}

TEST_F(SheetExportTest, WithoutTheTextFolderTheExportFailsAndNothingIsOpened) {
  StartShowingList(5);
  TdxDBGrid* grid = GridOver(DataModule2->Doubles_DS);
  try {
    ExportGridToSheet(grid, kDoublesSheet, nullptr);
    ADD_FAILURE() << "exported without the folder";
  } catch (const Exception& e) {
    const String folderText = ProgramFolder() + u"Text";
    EXPECT_EQ(Text(e.Message()), "Файл " + Text(ProgramFolder() + kDoublesSheet) + " не записан: нет папки " +
                                     Text(folderText) + ". Создайте её в папке программы и повторите.");
  }
  EXPECT_TRUE(opened.empty());
}

// A list longer than the old worksheet format holds is refused in the user's words, with its size.
TEST_F(SheetExportTest, AListLongerThanTheWorksheetIsRefusedSayingHowLong) {
  StartShowingList(5);
  ASSERT_TRUE(CreateDir(ProgramFolder() + u"Text"));
  auto* longList = new TADOQuery(MainForm);
  longList->SetConnection(DataModule2->ADOConnection1);
  longList->SQL()->SetText(u"with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                           IntToStr(kExcelMaxRows) + u") select i as FSTNAME from n");
  auto* source = new TDataSource(MainForm);
  source->SetDataSet(longList);
  TdxDBGrid* grid = GridOver(source);
  try {
    ExportGridToSheet(grid, kPeopleListSheet, nullptr);
    ADD_FAILURE() << "a worksheet of too many rows written";
  } catch (const Exception& e) {
    EXPECT_EQ(Text(e.Message()), "Файл " + Text(ProgramFolder() + kPeopleListSheet) +
                                     " не записан: лист файла .xls вмещает не более 16384 строк вместе с "
                                     "заголовком, а в списке 16384 записей. Сократите список фильтром и "
                                     "сформируйте его снова.");
  }
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(FileExists(ProgramFolder() + kPeopleListSheet));
}

// A list in Text linked to a file elsewhere is refused, naming it, and that file stays as it was.
TEST_F(SheetExportTest, AListLinkedElsewhereIsNeverWrittenThrough) {
  StartShowingList(5);
  ASSERT_TRUE(CreateDir(ProgramFolder() + u"Text"));
  const String other = folder.File("her.xls");
  WriteFileAtomically(other, "her own workbook");
  const String path = ProgramFolder() + kDoublesSheet;
  ASSERT_EQ(::symlink(StringToUtf8(other).c_str(), StringToUtf8(path).c_str()), 0);
  TdxDBGrid* grid = GridOver(DataModule2->Doubles_DS);
  try {
    ExportGridToSheet(grid, kDoublesSheet, nullptr);
    ADD_FAILURE() << "written through the link";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(Text(e.Message()), "Файл " + Text(path) +
                                     " не записан: это символическая ссылка, а программа никогда не пишет через "
                                     "символические ссылки");
  }
  EXPECT_TRUE(opened.empty());
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(other, bytes));
  EXPECT_EQ(bytes, "her own workbook");
}

// The earlier file stays whole when the export does not fit the format or cannot be written, and
// only a complete workbook replaces it.
TEST_F(SheetExportTest, AFailedExportLeavesTheEarlierFileAsItWas) {
  StartShowingList(5);
  ASSERT_TRUE(CreateDir(ProgramFolder() + u"Text"));
  const String path = ProgramFolder() + kPeopleListSheet;
  const std::string earlier = "the earlier workbook";
  auto writeEarlier = [&] {
    FILE* f = std::fopen(Text(path).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(earlier.c_str(), f);
    std::fclose(f);
  };
  auto contents = [&] {
    std::string bytes;
    if (FILE* f = std::fopen(Text(path).c_str(), "rb")) {
      for (int ch; (ch = std::fgetc(f)) != EOF;) bytes += static_cast<char>(ch);
      std::fclose(f);
    }
    return bytes;
  };
  // More columns than a worksheet takes.
  auto* wide = new TADOQuery(MainForm);
  wide->SetConnection(DataModule2->ADOConnection1);
  String select = u"select 1 as C0";
  for (int i = 1; i <= kExcelMaxColumns; ++i) select += u", 1 as C" + IntToStr(i);
  wide->SQL()->SetText(select);
  auto* wideSource = new TDataSource(MainForm);
  wideSource->SetDataSet(wide);
  struct Case {
    const char* what;
    TDataSource* source;
    TAtomicFileStep failing;
    bool fault;
  } cases[] = {
      {"too many columns", wideSource, TAtomicFileStep::afsWrite, false},
      {"the disk is full", DataModule2->Doubles_DS, TAtomicFileStep::afsWrite, true},
      {"the rename fails", DataModule2->Doubles_DS, TAtomicFileStep::afsRename, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeEarlier();
    TdxDBGrid* grid = GridOver(c.source);
    SetAtomicFileFault([&c](TAtomicFileStep step) { return c.fault && step == c.failing; });
    EXPECT_THROW(ExportGridToSheet(grid, kPeopleListSheet, nullptr), Exception);
    SetAtomicFileFault(nullptr);
    EXPECT_EQ(contents(), earlier);
    EXPECT_TRUE(opened.empty());
    const auto files = std::filesystem::directory_iterator(Text(ProgramFolder() + u"Text"));
    EXPECT_EQ(std::distance(begin(files), end(files)), 1) << "no temporary file is left";
  }
  TdxDBGrid* grid = GridOver(DataModule2->Doubles_DS);
  ExportGridToSheet(grid, kPeopleListSheet, nullptr);
  EXPECT_NE(contents(), earlier);
  EXPECT_NE(ReadBackWithXlrd(path).find("rows "), std::string::npos);
}

}  // namespace
