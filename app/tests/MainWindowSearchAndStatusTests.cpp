// The main window as a user meets it: the surname search box's text and colours through typed keys,
// the hint of the control under the mouse in the status bar, and the count that stays that of all
// people while the list is sorted.
#include <string>

#include "app/tests/AppTestSupport.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Input.h"

namespace {

class MainWindowSearchTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(30);
    ResetInputState();
    FlushSimulatedInput();
  }
  void Press(UINT Key) {
    SimulateKeyPress(Key);
    RunUntilIdle();
  }
  TColor SearchColour() const { return MainForm->Edit1->Font()->Color(); }
  std::string CurrentSurname() const {
    return Text(DataModule2->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString());
  }
};

TEST_F(MainWindowSearchTest, TypedSearchLocatesColoursTheBoxAndLeavingRestoresIt) {
  TEdit* box = MainForm->Edit1;
  EXPECT_EQ(Text(box->Text()), "Поиск");
  EXPECT_EQ(SearchColour(), clBlue);

  // The last surname of the list, typed in lower case and cut short, is found.
  DataModule2->OPEOPLE_LIST->Last();
  const std::string last = CurrentSurname();
  ASSERT_GE(last.size(), 4u);
  DataModule2->OPEOPLE_LIST->First();
  RunUntilIdle();

  box->SetFocus();
  RunUntilIdle();
  EXPECT_EQ(Text(box->Text()), "");
  EXPECT_EQ(SearchColour(), clBlack);
  const String prefix = AnsiLowerCase(Utf8ToString(last)).substr(0, 2);
  SimulateText(prefix);
  Press(VK_RETURN);
  EXPECT_EQ(SearchColour(), clLime);
  EXPECT_EQ(CurrentSurname().substr(0, 4), last.substr(0, 4));
  EXPECT_FALSE(MainForm->Animate1->Visible());

  // Backspace makes the text black again; a text no surname begins with is red and moves nothing.
  Press(VK_BACK);
  EXPECT_EQ(SearchColour(), clBlack);
  const std::string before = CurrentSurname();
  SimulateText(u"ъъъ");
  Press(VK_RETURN);
  EXPECT_EQ(SearchColour(), clRed);
  EXPECT_EQ(CurrentSurname(), before);

  MainForm->dxDBGrid1->SetFocus();
  RunUntilIdle();
  EXPECT_EQ(Text(box->Text()), "Поиск");
  EXPECT_EQ(SearchColour(), clBlue);
}

// The list is in surname order: the row found goes to the top of the list's view, so the other
// surnames that begin the same way are seen below it, not cut off under its bottom edge.
class LongListSearchTest : public MainWindowSearchTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(300);
    ResetInputState();
    FlushSimulatedInput();
  }
};

TEST_F(LongListSearchTest, TheRowFoundIsShownAtTheTopOfTheList) {
  TdxDBGrid* grid = MainForm->dxDBGrid1;
  TDataSet* list = DataModule2->OPEOPLE_LIST;
  list->MoveBy(150);
  const std::string wanted = CurrentSurname();
  list->First();
  RunUntilIdle();
  ASSERT_EQ(grid->GetTopIndex(), 0);
  MainForm->Edit1->SetFocus();
  RunUntilIdle();
  SimulateText(Utf8ToString(wanted));
  Press(VK_RETURN);
  ASSERT_EQ(SearchColour(), clLime);
  ASSERT_GT(grid->GetFocusedAbsoluteIndex(), 100);
  EXPECT_EQ(grid->GetTopIndex(), grid->GetFocusedAbsoluteIndex());
}

// After a search, a click into the box or Ctrl+A selects the surname searched for: the next one typed
// replaces it instead of being appended to it.
TEST_F(MainWindowSearchTest, AClickOrCtrlAAfterASearchLetsTheNextOneReplaceIt) {
  TEdit* box = MainForm->Edit1;
  box->SetFocus();
  RunUntilIdle();
  SimulateText(u"аб");
  Press(VK_RETURN);
  SimulateClick(TSimButton::Left, box->ClientToScreen(POINT{box->ClientWidth() / 2, box->ClientHeight() / 2}));
  RunUntilIdle();
  SimulateText(u"вг");
  RunUntilIdle();
  EXPECT_EQ(Text(box->Text()), "вг") << "a click selects the surname searched for";
  Press(VK_RETURN);
  SimulateKeyPress('A', 2);
  RunUntilIdle();
  SimulateText(u"де");
  RunUntilIdle();
  EXPECT_EQ(Text(box->Text()), "де") << "Ctrl+A selects the whole text";
  // While a surname is being typed, a click places the caret and selects nothing.
  SimulateClick(TSimButton::Left, box->ClientToScreen(POINT{box->ClientWidth() - 3, box->ClientHeight() / 2}));
  RunUntilIdle();
  SimulateText(u"ж");
  RunUntilIdle();
  EXPECT_EQ(Text(box->Text()), "деж");
}

TEST_F(MainWindowSearchTest, TheHintUnderTheMouseShowsInTheStatusBarAndTheCountIgnoresSorting) {
  const std::string count = Text(MainForm->StatusText(1));
  EXPECT_EQ(count, "Всего записей - 30");
  EXPECT_EQ(Text(MainForm->StatusText(0)), "центр");

  TToolButton* button = MainForm->ToolButton1;
  SimulateMouseMove(button->ClientToScreen(POINT{button->Width() / 2, button->Height() / 2}));
  RunUntilIdle();
  EXPECT_EQ(Text(MainForm->StatusText(2)), "Установить фильтрацию списка по заданным условиям");

  MainForm->dxDBGrid1ColumnClick(MainForm->dxDBGrid1, MainForm->dxDBGrid1SECNAME);
  RunUntilIdle();
  EXPECT_EQ(Text(MainForm->StatusText(1)), count);
}

}  // namespace
