// Keys typed into the print window's list: it shows the people, it does not edit them.
#include "app/PrintForm.h"
#include "app/tests/AppTestSupport.h"
#include "platform/forms/testing/IdleStep.h"
#include "platform/win/Input.h"

namespace {

class PrintListTypedIntoTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(6);
  }
  static void Press(TControl* C) {
    SimulateClick(TSimButton::Left, C->ClientToScreen(POINT{C->Width() / 2, C->Height() / 2}));
    RunUntilIdle();
  }
  // A dump with the user's print rows left out: preparing the print list writes them.
  static std::string WithoutPrintRows(const std::string& Dump) {
    const size_t from = Dump.find("O_FILTER:\n");
    if (from == std::string::npos) return Dump;
    // Rows end in "|", a table's name line in ":": the section ends at the next name line.
    size_t to = Dump.find('\n', from) + 1;
    for (size_t end; to < Dump.size() && Dump[(end = Dump.find('\n', to)) - 1] != ':'; to = end + 1) {
    }
    return Dump.substr(0, from) + Dump.substr(to);
  }
};

TEST_F(PrintListTypedIntoTest, CharactersEnterAndDeleteTypedIntoTheListChangeNoCard) {
  const std::string before = DatabaseDump();
  std::string firstSurname, afterTyping;
  WhenModal<TPrintForm>([&](TPrintForm* f) {
    Press(f->ToolButton3);
    TdxDBGrid* grid = f->dxDBGridPrintList;
    const int surname = grid->FindColumnByFieldName(u"FSTNAME")->Index();
    TdxTreeListNode* first = grid->GetAbsoluteNode(0);
    ASSERT_NE(first, nullptr);
    firstSurname = Text(grid->GetCellText(first, surname));
    RECT cell{};
    grid->GetCellRect(first, 0, cell);
    clock->Advance(1000);
    SimulateClick(TSimButton::Left,
                  grid->ClientToScreen(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}));
    RunUntilIdle();
    for (UINT key : {UINT(VK_RETURN), UINT(VK_F2)}) {
      SimulateKeyPress(key);
      RunUntilIdle();
    }
    SimulateText(u"Ъ");
    SimulateKeyPress(VK_BACK);
    SimulateKeyPress(VK_DELETE);
    SimulateKeyPress(VK_RETURN);
    SimulateKeyPress(VK_DOWN);
    RunUntilIdle();
    // The keys reached the list: Down moved its focus.
    EXPECT_GE(grid->GetFocusedAbsoluteIndex(), 1);
    afterTyping = Text(grid->GetCellText(grid->GetAbsoluteNode(0), surname));
    SimulateKeyPress(VK_DELETE, 2);  // Ctrl+Delete
    RunUntilIdle();
    Press(f->ToolButton1);
  });
  MainForm->APrintListExecute(MainForm);
  EXPECT_EQ(afterTyping, firstSurname);
  EXPECT_EQ(WithoutPrintRows(DatabaseDump()), WithoutPrintRows(before));
  EXPECT_EQ(Scalar("select count(*) from O_PEOPLE"), "6");
}

}  // namespace
