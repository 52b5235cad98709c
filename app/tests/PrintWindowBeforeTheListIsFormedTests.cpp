// The print window opens with its list not yet formed: a sort chosen then marks its column and sorts
// the list once formed, and "Печать списка" says the list is still to be formed; neither meets the
// closed list.
#include "app/FilterForm.h"
#include "app/PrintForm.h"
#include "app/SheetExport.h"
#include "platform/win/Shell.h"
#include "app/tests/AppTestSupport.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>

namespace {

// Drives the print window while its list is still unformed and checks that a header click, a moved
// column and the print button each cope with that. Every test hands a script to ShowPrintWindow,
// which runs it inside the window's modal loop and then sees that the loop ends. Expectations read
// the message boxes collected in boxes, so a script empties that list just before the step it
// checks.
class PrintWindowBeforeTheListIsFormed : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(8);
    FilterForm = NewForm<TFilterForm>(nullptr);
  }
  // FilterForm is a global, so it is cleared after deletion to leave no dangling pointer for the
  // next test.
  void TearDown() override {
    delete FilterForm;
    FilterForm = nullptr;
    AppTest::TearDown();
  }
  // Moves the test clock 6 x 300 = 1800 ms in steps, pumping after each, so that work set off by
  // one step can run before the next.
  void Settle() {
    for (int i = 0; i < 6; ++i) {
      clock->Advance(300);
      Pump();
    }
  }
  // The print window as the print action shows it, Script run while it is up.
  void ShowPrintWindow(std::function<void(TPrintForm*)> Script) {
    // Without this flag a window that never appeared would skip the script and its expectations
    // unnoticed.
    bool shown = false;
    WhenModal<TPrintForm>([&](TPrintForm* f) {
      shown = true;
      Settle();
      Script(f);
      // A script may already have ended the window; otherwise it is closed here, or
      // APrintListExecute would not return.
      if (f->ModalResult() == mrNone) f->Close();
    });
    MainForm->APrintListExecute(MainForm);
    ASSERT_TRUE(shown);
  }
  static TdxDBTreeListColumn* Column(TdxDBGrid* Grid, const char* Field) {
    for (int i = 0; i < Grid->GetColumnCount(); ++i) {
      auto* c = dynamic_cast<TdxDBTreeListColumn*>(Grid->GetColumn(i));
      if (c && Text(c->FieldName()) == Field) return c;
    }
    return nullptr;
  }
  // A left click on Column's header, through the screen's input.
  void ClickHeader(TdxDBGrid* Grid, TdxTreeListColumn* Column) {
    TdxTreeListDrawInfo info;
    Grid->CalcDrawInfo(info);
    const TdxTreeListHeaderItem* header = info.FindHeader(Column->Index());
    ASSERT_NE(header, nullptr);
    clock->Advance(1000);
    SimulateClick(TSimButton::Left, Grid->ClientToScreen(POINT{(header->Rect.left + header->Rect.right) / 2,
                                                               (header->Rect.top + header->Rect.bottom) / 2}));
    Settle();
  }
};

TEST_F(PrintWindowBeforeTheListIsFormed, HeaderClickOnTheEmptyWindowMarksTheColumnAndFormingSortsByIt) {
  std::vector<std::string> seconds;
  ShowPrintWindow([&](TPrintForm* f) {
    TdxDBGrid* grid = f->dxDBGridPrintList;
    TdxDBTreeListColumn* secname = Column(grid, "SECNAME");
    boxes.clear();
    ClickHeader(grid, secname);
    // The streamed text is evaluated only on failure, when boxes has a front element.
    EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
    EXPECT_EQ(secname->Sorted(), csUp);
    f->ToolButton3Click(f->ToolButton3);
    TDataSet* list = DataModule2->PrintList;
    // Read while the window is up, since the list is no longer active once it closes.
    for (list->First(); !list->Eof(); list->Next()) seconds.push_back(Text(list->FieldByName(u"SECNAME")->AsString()));
  });
  // An empty range counts as sorted, so the order check needs rows to mean anything.
  ASSERT_FALSE(seconds.empty());
  EXPECT_TRUE(std::is_sorted(seconds.begin(), seconds.end(), [](const std::string& a, const std::string& b) {
    return AnsiCompareText(Utf8ToString(a), Utf8ToString(b)) < 0;
  }));
}

TEST_F(PrintWindowBeforeTheListIsFormed, ColumnMovedOnTheEmptyWindowWithTheListsSortRaisesNothing) {
  // Sorts the main list first, so that the print window opens with that mark carried over.
  MainForm->dxDBGrid1ColumnClick(MainForm->dxDBGrid1, MainForm->dxDBGrid1SECNAME);
  ShowPrintWindow([&](TPrintForm* f) {
    TdxDBGrid* grid = f->dxDBGridPrintList;
    TdxDBTreeListColumn* secname = Column(grid, "SECNAME");
    // Taken before SetIndex, as the handler is given both the old and the new position.
    const int from = secname->Index();
    secname->SetIndex(Column(grid, "FSTNAME")->Index());
    boxes.clear();
    EXPECT_NO_THROW(f->dxDBGridPrintListColumnMoved(grid, from, secname->Index()));
    EXPECT_TRUE(boxes.empty());
  });
}

TEST_F(PrintWindowBeforeTheListIsFormed, PrintButtonOnTheEmptyWindowSaysTheListIsToBeFormed) {
  // With the folder in place, a missing file at the end can't be put down to a missing folder.
  ForceDirectories(folder.File("Text"));
  bool launched = false;
  SetShellLauncher([&](const std::vector<std::string>&) { return launched = true; });
  ShowPrintWindow([&](TPrintForm* f) {
    boxes.clear();
    EXPECT_NO_THROW(f->ToolButton4Click(f->ToolButton4));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "Список ещё не сформирован: нажмите \"Сформировать список\"");
    EXPECT_EQ(boxes[0].Caption, "Отмена операции");
  });
  // The launcher holds a reference to the local launched, so it is removed before the test
  // returns.
  SetShellLauncher(nullptr);
  EXPECT_FALSE(launched);
  EXPECT_FALSE(FileExists(folder.File("Text/PeopleList.xls")));
}

}  // namespace
