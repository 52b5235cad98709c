// The print list and the duplicates window on a real demo database: the user's O_FILTER rows made
// from the main list, the list row kept also when an insert fails, the print window's columns,
// band caption and sort, the export written into "Text" and handed to the shell, and the jump from
// a duplicate name to its card.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DoublesFIO.h"
#include "app/FilterForm.h"
#include "app/PrintForm.h"
#include "app/SheetExport.h"
#include "app/tests/AppTestSupport.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Shell.h"

namespace {

class PrintListTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(12);
    SetShellLauncher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
    // Stands in for the grid's workbook export: the file and the rows it was given.
    SetGridWorkbookExport([this](TCustomdxDBGrid* Grid, const String& FileName) {
      FILE* f = std::fopen(Text(FileName).c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fputs(std::to_string(Grid->GetAbsoluteCount()).c_str(), f);
      std::fclose(f);
      exported.push_back(Text(FileName));
    });
  }
  void TearDown() override {
    SetShellLauncher(nullptr);
    SetGridWorkbookExport(nullptr);
    FreeAndNil(PrintForm);
    FreeAndNil(FilterForm);
    AppTest::TearDown();
  }
  std::string FilterRows(const char* User) {
    return Scalar((std::string("select count(*) from O_FILTER where [USER] = '") + User + "'").c_str());
  }
  std::string CurrentId() { return Text(DataModule2->OPEOPLE_LIST->FieldByName(u"O_PEOPLEID")->AsString()); }

  std::vector<std::string> opened, exported;
};

TEST_F(PrintListTest, PreparingThePrintListPutsTheListedPeopleUnderTheUser) {
  Exec("insert into O_FILTER ([USER], O_PEOPLEID) values ('other', 1)");
  Exec("insert into O_FILTER ([USER], O_PEOPLEID) values ('tester', 1)");
  DataModule2->OPEOPLE_LIST->MoveBy(3);
  const std::string current = CurrentId();
  int listed = 0, shownRows = -1;
  WhenModal<TPrintForm>([&](TPrintForm* p) {
    EXPECT_EQ(Text(p->Caption()), "Печать списка с дополнительными атрибутами");
    EXPECT_FALSE(DataModule2->PrintList->Active()) << "the window opens empty";
    p->ToolButton3->Click();
    listed = DataModule2->PrintList->RecordCount();
    shownRows = p->dxDBGridPrintList->GetAbsoluteCount();
    p->ToolButton1->Click();
  });
  MainForm->APrintList->Execute();
  RunUntilIdle();
  EXPECT_EQ(listed, 12);
  EXPECT_EQ(shownRows, 12);
  EXPECT_EQ(FilterRows("tester"), "12") << "the earlier rows replaced, [USER] written";
  EXPECT_EQ(FilterRows("other"), "1");
  EXPECT_EQ(CurrentId(), current) << "the list stays on its row";
  EXPECT_EQ(PrintForm, nullptr);
  EXPECT_FALSE(DataModule2->PrintList->Active());
}

TEST_F(PrintListTest, AFailedInsertLeavesNoRowsAndTheListOnItsRow) {
  Exec("insert into O_FILTER ([USER], O_PEOPLEID) values ('tester', 1)");
  Exec("create trigger refuse_filter before insert on O_FILTER when (select count(*) from O_FILTER) > 5 "
       "begin select raise(abort, 'refused'); end");
  DataModule2->OPEOPLE_LIST->MoveBy(2);
  const std::string current = CurrentId();
  EXPECT_THROW(MainForm->APrintListExecute(MainForm), std::exception);
  EXPECT_EQ(CurrentId(), current);
  EXPECT_FALSE(DataModule2->OPEOPLE_LIST->ControlsDisabled());
  EXPECT_EQ(FilterRows("tester"), "1") << "rolled back whole";
  EXPECT_EQ(PrintForm, nullptr) << "no print window after a failure";
}

// The print list comes in the people list's order: the statement's, or the one its header marks
// show; the marks come along, and "Сформировать список" again keeps the order.
TEST_F(PrintListTest, ThePrintListFollowsThePeopleListsOrder) {
  const std::vector<std::pair<TdxTreeListColumn*, TdxTreeListColumnSort>> marks[] = {
      {},
      {{MainForm->dxDBGrid1SECNAME, csDown}},
      {{MainForm->dxDBGrid1LASTNAME, csUp}, {MainForm->dxDBGrid1O_PEOPLEID, csDown}},
  };
  TADODataSet* list = DataModule2->OPEOPLE_LIST;
  for (const auto& m : marks) {
    SCOPED_TRACE(m.size());
    for (int i = 0; i < MainForm->dxDBGrid1->GetColumnCount(); ++i)
      MainForm->dxDBGrid1->GetColumn(i)->SetSorted(csNone);
    for (auto [column, sort] : m) column->SetSorted(sort);
    list->SetSort(TMainForm::GetSortString(MainForm->dxDBGrid1));
    std::string listed;
    for (list->First(); !list->Eof(); list->Next()) listed += CurrentId() + " ";
    std::string printed, reprinted;
    auto rows = [](TdxDBGrid* Grid) {
      std::string ids;
      for (int i = 0; i < Grid->GetAbsoluteCount(); ++i)
        ids += Text(Grid->GetCellText(Grid->GetAbsoluteNode(i), 0)) + " ";
      return ids;
    };
    int marked = 0, focused = -1;
    WhenModal<TPrintForm>([&](TPrintForm* p) {
      p->ToolButton3->Click();
      RunUntilIdle();
      printed = rows(p->dxDBGridPrintList);
      focused = p->dxDBGridPrintList->GetFocusedAbsoluteIndex();
      p->ToolButton3->Click();
      RunUntilIdle();
      reprinted = rows(p->dxDBGridPrintList);
      for (auto [column, sort] : m) {
        auto* bound = static_cast<TdxDBTreeListColumn*>(column);
        TdxTreeListColumn* shown = p->dxDBGridPrintList->FindColumnByFieldName(bound->FieldName());
        marked += shown && shown->Sorted() == sort && shown->HasHeaderGlyph();
      }
      p->Close();
    });
    MainForm->APrintList->Execute();
    RunUntilIdle();
    EXPECT_EQ(printed, listed);
    EXPECT_EQ(reprinted, listed);
    EXPECT_EQ(focused, 0) << "the formed list starts on its first row";
    EXPECT_EQ(marked, static_cast<int>(m.size()));
  }
}

TEST_F(PrintListTest, ThePrintWindowsColumnsBandCaptionSortAndExport) {
  FilterForm = NewForm<TFilterForm>(nullptr);
  FilterForm->FilterDescription = u"фамилия начинается с  \"Ив\"";
  FilterForm->FilterSet = 1;
  WhenModal<TPrintForm>([](TPrintForm* p) { p->Close(); });
  MainForm->APrintListExecute(MainForm);
  PrintForm = NewForm<TPrintForm>(MainForm);
  TPrintForm* p = PrintForm;
  p->ToolButton3->Click();
  TdxDBGrid* grid = p->dxDBGridPrintList;
  auto visible = [grid] {
    std::string names;
    for (int i = 0; i < grid->GetVisibleColumnCount(); ++i)
      names += Text(static_cast<TdxDBTreeListColumn*>(grid->GetVisibleColumn(i))->FieldName()) + " ";
    return names;
  };
  EXPECT_EQ(visible(), "FSTNAME SECNAME LASTNAME ");
  p->CheckListBox1->SetChecked(1, false);
  p->CheckListBox1->SetChecked(8, true);
  p->CheckListBox1ClickCheck(p);
  EXPECT_EQ(visible(), "FSTNAME LASTNAME D_NAME ");

  EXPECT_TRUE(grid->ShowBands());
  EXPECT_EQ(Text(grid->Bands()->Items(0)->Caption()), "");
  p->CheckBox1->SetChecked(true);
  EXPECT_EQ(Text(grid->Bands()->Items(0)->Caption()), "фамилия начинается с  \"Ив\"");
  p->CheckBox1->SetChecked(false);
  EXPECT_FALSE(grid->ShowBands());
  // A filter removed keeps its description in the filter window, but the caption drops it.
  FilterForm->FilterSet = 0;
  p->CheckBox1->SetChecked(true);
  EXPECT_EQ(Text(grid->Bands()->Items(0)->Caption()), "");

  // A calculated column cannot order the rows: its click is ignored and its mark dropped.
  TdxDBTreeListColumn* place = grid->FindColumnByFieldName(u"D_NAME");
  p->dxDBGridPrintListColumnClick(grid, place);
  EXPECT_EQ(place->Sorted(), csNone);
  place->SetSorted(csUp);
  p->dxDBGridPrintListColumnClick(grid, grid->FindColumnByFieldName(u"LASTNAME"));
  EXPECT_EQ(Text(DataModule2->PrintList->Sort()), "LASTNAME ASC ");
  EXPECT_EQ(place->Sorted(), csNone);
  EXPECT_EQ(Text(TPrintForm::GetSortString(grid)), "LASTNAME ASC ");

  // "Печать списка": without the Text folder the error names the path; with it, the file is
  // written and handed to the shell.
  try {
    p->ToolButton4Click(p);
    ADD_FAILURE() << "exported without the Text folder";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("Text/PeopleList.xls"), std::string::npos) << e.what();
  }
  ASSERT_TRUE(ForceDirectories(folder.File("Text")));
  const std::string file = Text(folder.File("Text/PeopleList.xls"));
  std::fclose(std::fopen(file.c_str(), "wb"));
  boxes.clear();
  p->ToolButton4Click(p);
  EXPECT_EQ(exported, (std::vector<std::string>{file}));
  EXPECT_EQ(opened, (std::vector<std::string>{file}));
  // The shell tells nothing of a desktop without a spreadsheet program: the user is told the file.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Список записан в файл\n\r" + file);
  EXPECT_EQ(boxes[0].Caption, "Информация");
  EXPECT_EQ(boxes[0].Type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
}

// A desktop without a program for .xls files: the message names the file and says it was not opened.
TEST_F(PrintListTest, WithoutAProgramForSpreadsheetsTheMessageSaysTheFileWasNotOpened) {
  SetShellLauncher([](const std::vector<std::string>&) { return false; });
  ASSERT_TRUE(ForceDirectories(folder.File("Text")));
  WhenModal<TDoublesFIOForm>([](TDoublesFIOForm* d) {
    d->ToolButton4->Click();
    d->Close();
  });
  MainForm->AShowDoubles->Execute();
  RunUntilIdle();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Список записан в файл\n\r" + Text(folder.File("Text/Doubles.xls")) +
                               "\n\rФайл не открыт: нет программы, открывающей файлы .xls");
  EXPECT_EQ(boxes[0].Type & MB_ICONMASK, UINT(MB_ICONWARNING));
}

// The desktop's opener, here one that talks on both its outputs as the real one does, opening the
// file or failing: the program's own error output says nothing of it, and the user is told as before.
TEST_F(PrintListTest, TheOpenersOutputStaysOutOfTheProgramsErrorOutput) {
  SetShellLauncher(nullptr);
  ASSERT_TRUE(ForceDirectories(folder.File("Text")));
  ASSERT_TRUE(ForceDirectories(folder.File("bin")));
  const std::string opener = Text(folder.File("bin/xdg-open"));
  const char* oldPath = std::getenv("PATH");
  const std::string savedPath = oldPath ? oldPath : "";
  setenv("PATH", Text(folder.File("bin")).c_str(), 1);
  const TScopeExit restorePath([&] { setenv("PATH", savedPath.c_str(), 1); });
  for (int exitCode : {0, 3}) {
    SCOPED_TRACE(exitCode);
    {
      FILE* f = std::fopen(opener.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fprintf(f, "#!/bin/sh\necho opener says on stdout\necho opener says on stderr \"$1\" >&2\nexit %d\n",
                   exitCode);
      std::fclose(f);
      chmod(opener.c_str(), 0755);
    }
    boxes.clear();
    WhenModal<TDoublesFIOForm>([](TDoublesFIOForm* d) {
      d->ToolButton4->Click();
      d->Close();
    });
    testing::internal::CaptureStderr();
    MainForm->AShowDoubles->Execute();
    RunUntilIdle();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text.find("Файл не открыт") != std::string::npos, exitCode != 0) << boxes[0].Text;
  }
}

TEST_F(PrintListTest, TheDuplicatesWindowListsRepeatedNamesAndGoesToTheirCard) {
  Exec("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME) values ('Дублев', 'Иван', 'Иванович')");
  Exec("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME) values ('дублев', 'Иван', 'Иванович')");
  MainForm->ARefreshExecute(MainForm);
  ASSERT_TRUE(ForceDirectories(folder.File("Text")));
  std::vector<std::string> names;
  WhenModal<TDoublesFIOForm>([&](TDoublesFIOForm* d) {
    EXPECT_EQ(Text(d->Caption()), "Дубли в картотеке");
    TDataSet* doubles = DataModule2->Doubles;
    for (doubles->First(); !doubles->Eof(); doubles->Next())
      names.push_back(Text(doubles->FieldByName(u"FSTNAME")->AsString()) + "|" +
                      Text(doubles->FieldByName(u"kol")->AsString()));
    d->ToolButton4->Click();
    ASSERT_TRUE(doubles->Locate(u"FSTNAME", Variant(String(u"Дублев")), {loCaseInsensitive}));
    d->ToolButton2->Click();
  });
  MainForm->AShowDoubles->Execute();
  RunUntilIdle();
  EXPECT_NE(std::find(names.begin(), names.end(), "Дублев|2"), names.end());
  EXPECT_EQ(opened, (std::vector<std::string>{Text(folder.File("Text/Doubles.xls"))}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Список записан в файл\n\r" + Text(folder.File("Text/Doubles.xls")));
  EXPECT_EQ(Text(DataModule2->OPEOPLE_LIST->FieldByName(u"SECNAME")->AsString()), "Иван");
  EXPECT_EQ(Text(DataModule2->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString()).substr(2), "ублев");
  EXPECT_EQ(DoublesFIOForm, nullptr);
}

}  // namespace
