// The people list's features a user combines: the surname search in the list's current sort order,
// and the column-visibility dialog reached by the grid's context menu, its choice kept in the stored
// layout across a restart.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ProgramMain.h"
#include "app/SetColumnsVisible.h"
#include "app/tests/AppTestSupport.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Input.h"

namespace {

class PeopleListCombinedTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(60);
    ResetInputState();
    FlushSimulatedInput();
  }
  void Press(UINT Key, UINT Modifiers = 0) {
    SimulateKeyPress(Key, Modifiers);
    RunUntilIdle();
  }
  void ClickHeader(TdxTreeListColumn* Column) {
    const POINT p = HeaderPoint(Column);
    ASSERT_GE(p.x, 0);
    ClickAt(MainForm->dxDBGrid1, p.x, p.y);
    RunUntilIdle();
  }
  std::string CurrentSurname() const {
    return Text(DataModule2->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString());
  }
  // Types Prefix into the search box as a user does and presses Enter.
  void Search(const String& Prefix) {
    TEdit* box = MainForm->Edit1;
    ClickAt(box, box->Width() / 2, box->Height() / 2);
    RunUntilIdle();
    SimulateText(Prefix);
    Press(VK_RETURN);
  }
  // The first letter (lower case) that at least two different surnames of the list begin with.
  String SharedFirstLetter() {
    TdxDBGrid* grid = MainForm->dxDBGrid1;
    std::map<String, std::set<String>> byLetter;
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i) {
      const String s = grid->GetCellText(grid->GetAbsoluteNode(i), MainForm->dxDBGrid1FSTNAME->Index());
      byLetter[AnsiLowerCase(s.substr(0, 1))].insert(s);
    }
    for (auto& [letter, names] : byLetter)
      if (names.size() >= 2) return letter;
    return String();
  }
  // The surnames beginning with Letter, ignoring case, sorted by the locale.
  std::vector<std::string> SurnamesStarting(const String& Letter) {
    std::vector<String> names;
    TdxDBGrid* grid = MainForm->dxDBGrid1;
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i) {
      const String s = grid->GetCellText(grid->GetAbsoluteNode(i), MainForm->dxDBGrid1FSTNAME->Index());
      if (AnsiLowerCase(s.substr(0, Letter.size())) == Letter) names.push_back(s);
    }
    std::sort(names.begin(), names.end(),
              [](const String& a, const String& b) { return AnsiCompareText(a, b) < 0; });
    std::vector<std::string> out;
    for (auto& n : names) out.push_back(Text(n));
    return out;
  }
};

// The search finds the first row of the list as it stands: sorted descending, the greatest
// surname with the prefix; back in the statement's order, the smallest.
TEST_F(PeopleListCombinedTest, SearchFindsTheFirstMatchInTheListsCurrentSortOrder) {
  const String letter = SharedFirstLetter();
  ASSERT_FALSE(letter.empty());
  const std::vector<std::string> names = SurnamesStarting(letter);
  ASSERT_GE(names.size(), 2u);

  TdxTreeListColumn* surname = MainForm->dxDBGrid1FSTNAME;
  ClickHeader(surname);
  ClickHeader(surname);
  ASSERT_TRUE(Ordered(surname, -1)) << GridColumn(surname);
  DataModule2->OPEOPLE_LIST->First();
  RunUntilIdle();
  Search(letter);
  EXPECT_EQ(MainForm->Edit1->Font()->Color(), clLime);
  EXPECT_EQ(CurrentSurname(), names.back());
  EXPECT_EQ(FocusedCell(surname), names.back());

  // The third click gives the statement's order back (surname ascending); the same search now
  // stops at the smallest surname with the letter.
  ClickHeader(surname);
  ASSERT_TRUE(Ordered(surname, 1)) << GridColumn(surname);
  DataModule2->OPEOPLE_LIST->Last();
  RunUntilIdle();
  Search(letter);
  EXPECT_EQ(CurrentSurname(), names.front());
  EXPECT_EQ(FocusedCell(surname), names.front());
}

// A surname with "ё" is found by its prefix typed in lower case, "ё" and all.
TEST_F(PeopleListCombinedTest, SearchIgnoresTheCaseOfCyrillicYo) {
  Exec("update O_PEOPLE set FSTNAME = 'Ёжиков' where O_PEOPLEID = (select max(O_PEOPLEID) from O_PEOPLE)");
  MainForm->ARefresh->Execute();
  RunUntilIdle();
  DataModule2->OPEOPLE_LIST->First();
  RunUntilIdle();
  Search(u"ёжи");
  EXPECT_EQ(MainForm->Edit1->Font()->Color(), clLime);
  EXPECT_EQ(CurrentSurname(), "Ёжиков");
}

// A surname beginning with an emoji is found by the emoji typed alone, and one Backspace takes the
// whole emoji out of the box.
TEST_F(PeopleListCombinedTest, AnEmojiTypedIsOneCharacterForSearchAndBackspace) {
  Exec("update O_PEOPLE set FSTNAME = '😀Смайлов' where O_PEOPLEID = (select max(O_PEOPLEID) from O_PEOPLE)");
  MainForm->ARefreshExecute(MainForm);
  RunUntilIdle();
  DataModule2->OPEOPLE_LIST->Last();
  RunUntilIdle();
  Search(u"😀");
  EXPECT_EQ(MainForm->Edit1->Font()->Color(), clLime);
  EXPECT_EQ(CurrentSurname(), "😀Смайлов");
  // A new text replaces the one searched for; then one Backspace per character typed.
  ClickAt(MainForm->Edit1, 5, 5);
  RunUntilIdle();
  SimulateKeyPress('A', 2);
  SimulateText(u"А😀");
  RunUntilIdle();
  Press(VK_BACK);
  EXPECT_EQ(Text(MainForm->Edit1->Text()), "А");
  EXPECT_EQ(MainForm->Edit1->Font()->Color(), clBlack);
}

class ColumnsDialogTest : public PeopleListCombinedTest {
 protected:
  // Opens the grid's context menu on its first row with the right button and takes its one item
  // with the keyboard; Script then runs on the dialog that comes up.
  void ChooseColumnsThroughMenu(std::function<void(TSetColumnsVisibleDlg*)> Script) {
    bool menuAnswered = false;
    int pumps = 0;
    SetMessagePumpHook([&, Script] {
      clock->Advance(5);
      if (!menuAnswered) {
        if (++pumps < 3) return;
        menuAnswered = true;
        SimulateKeyPress(VK_DOWN);
        SimulateKeyPress(VK_RETURN);
        return;
      }
      auto* dialog = dynamic_cast<TSetColumnsVisibleDlg*>(Screen->ActiveForm());
      if (!dialog || !dialog->Visible()) return;
      auto script = Script;
      SetMessagePumpHook(nullptr);
      script(dialog);
      if (HasFatalFailure()) dialog->Close();
      PostMessage(dialog->Handle(), WM_NULL, 0, 0);
    });
    TdxDBGrid* grid = MainForm->dxDBGrid1;
    RECT r{};
    grid->GetNodeRect(grid->GetAbsoluteNode(0), r);
    clock->Advance(1000);
    SimulateClick(TSimButton::Right,
                  grid->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
    RunUntilIdle();
    SetMessagePumpHook(nullptr);
  }
  // Ticks or unticks item Index of the dialog's list as a user does: a click on the item, then Space.
  static void ToggleItem(TSetColumnsVisibleDlg* Dialog, int Index) {
    TCheckListBox* list = Dialog->CheckListBox1;
    const RECT r = list->ItemRect(Index);
    SimulateClick(TSimButton::Left,
                  list->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
    Application->ProcessMessages();
    SimulateKeyPress(VK_SPACE);
    Application->ProcessMessages();
  }
  static void PressButton(TButton* B) {
    SimulateClick(TSimButton::Left, B->ClientToScreen(POINT{B->Width() / 2, B->Height() / 2}));
  }
};

// The dialog reached by the right button and the keyboard; its choice is part of the list's stored
// layout, so the next run of the program shows the same columns.
TEST_F(ColumnsDialogTest, ColumnsChosenThroughTheContextMenuAreShownAgainAfterARestart) {
  ChooseColumnsThroughMenu([&](TSetColumnsVisibleDlg* d) {
    ToggleItem(d, d->CheckListBox1->Items()->Count() - 1);
    ToggleItem(d, 2);  // first name hidden
    PressButton(d->OKBtn);
  });
  ASSERT_TRUE(MainForm->dxDBGrid1BIRTHDATE->Visible());
  ASSERT_FALSE(MainForm->dxDBGrid1SECNAME->Visible());

  MainForm->Close();
  RunUntilIdle();
  CloseProgramData();
  delete DataModule2;
  DataModule2 = nullptr;
  delete MainForm;
  MainForm = nullptr;
  Application->ProcessMessages();

  StartOnDatabase();
  EXPECT_TRUE(MainForm->dxDBGrid1BIRTHDATE->Visible());
  EXPECT_FALSE(MainForm->dxDBGrid1SECNAME->Visible());
  EXPECT_GE(HeaderPoint(MainForm->dxDBGrid1BIRTHDATE).x, 0);
  EXPECT_LT(HeaderPoint(MainForm->dxDBGrid1SECNAME).x, 0);
}

}  // namespace
