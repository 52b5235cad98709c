// The people list's features used one after another as a user combines them: a search in a sorted
// or filtered list, a sort kept across a filter, a delete on a sorted list, a column shown again
// while sorted. Everything is given through the screen's input path.
#include <gtest/gtest.h>

#include "app/FilterForm.h"
#include "app/SetColumnsVisible.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/FilterWindowFixture.h"
#include "dx/editors/dxCheckEdit.h"
#include "platform/forms/Colors.h"
#include "platform/win/Input.h"

namespace {

class PeopleListFeaturesTest : public FilterWindowTest {
 protected:
  TdxDBGrid* Grid() { return MainForm->dxDBGrid1; }
  void ClickHeader(TdxTreeListColumn* Column) {
    const POINT p = HeaderPoint(Column);
    ASSERT_GE(p.x, 0) << "the column shows a header";
    ClickAt(Grid(), p.x, p.y);
    Settle();
  }
  void ClickRow(int Row) {
    RECT r{};
    Grid()->GetNodeRect(Grid()->GetAbsoluteNode(Row), r);
    ClickAt(Grid(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Settle();
  }
  // Clicks into the search box, types Text and presses Enter.
  void Search(const String& Text) {
    ClickAt(MainForm->Edit1, 5, 5);
    Settle();
    SimulateText(Text);
    SimulateKeyPress(VK_RETURN);
    Settle();
  }
  // The first row, in the grid's order, whose surname begins with Prefix ignoring case; -1 when
  // none does.
  int FirstRowStarting(const String& Prefix) {
    for (int i = 0; i < Grid()->GetAbsoluteCount(); ++i) {
      const String s = Utf8ToString(GridCell(i, MainForm->dxDBGrid1FSTNAME));
      if (AnsiUpperCase(s.substr(0, Prefix.size())) == AnsiUpperCase(Prefix)) return i;
    }
    return -1;
  }
  // A surname's first letter, lower-cased, taken from row Row.
  String LowerInitial(int Row) {
    return AnsiLowerCase(Utf8ToString(GridCell(Row, MainForm->dxDBGrid1FSTNAME)).substr(0, 1));
  }
  // The filter window worked by hand: the registration section ticked and, when Surname is not
  // empty, a "начинается с " condition on it; then "Установить".
  void FilterBySurname(const String& Surname) {
    if (!FilterForm) FilterForm = NewForm<TFilterForm>(nullptr);
    WhenModal<TFilterForm>([this, Surname](TFilterForm* F) {
      ClickAt(F->dxCheckEdit2, 6, F->dxCheckEdit2->Height() / 2);
      Settle();
      if (!Surname.empty()) {
        ClickAt(F->LabeledEdit1, 5, 5);
        Settle();
        SimulateText(Surname);
        Settle();
        F->ComboBoxEx1->SetFocus();
        SimulateKeyPress(VK_DOWN);
        SimulateKeyPress(VK_DOWN);
        Settle();
      }
      F->AApplyFilter->Execute();
    });
    MainForm->ASetFilter->Execute();
    Settle();
  }
};

TEST_F(PeopleListFeaturesTest, SearchLocatesInTheSortedOrderAndKeepsTheRowWhenNothingMatches) {
  StartShowingList(40);
  ClickHeader(MainForm->dxDBGrid1FSTNAME);
  ClickHeader(MainForm->dxDBGrid1FSTNAME);
  ASSERT_TRUE(Ordered(MainForm->dxDBGrid1FSTNAME, -1)) << GridColumn(MainForm->dxDBGrid1FSTNAME);

  // A letter that begins several surnames: in descending order the first match is the last one
  // of the statement's order.
  const String letter = LowerInitial(Grid()->GetAbsoluteCount() / 2);
  const int expected = FirstRowStarting(letter);
  ASSERT_GE(expected, 0);
  Search(letter);
  EXPECT_EQ(Grid()->GetFocusedAbsoluteIndex(), expected) << StringToUtf8(letter);
  EXPECT_EQ(MainForm->Edit1->Font()->Color(), clLime);
  EXPECT_TRUE(Ordered(MainForm->dxDBGrid1FSTNAME, -1)) << "a search leaves the sort as it was";

  const int visibleRow = Grid()->GetAbsoluteIndex(Grid()->TopVisibleNode()) + 1;
  ClickRow(visibleRow);
  const std::string before = FocusedCell(MainForm->dxDBGrid1FSTNAME);
  Search(u"Щщщщ");
  EXPECT_EQ(MainForm->Edit1->Font()->Color(), clRed);
  EXPECT_EQ(Grid()->GetFocusedAbsoluteIndex(), visibleRow);
  EXPECT_EQ(FocusedCell(MainForm->dxDBGrid1FSTNAME), before);

  // Backspace makes the text black again, ready for another try.
  SimulateKeyPress(VK_BACK);
  Settle();
  EXPECT_EQ(MainForm->Edit1->Font()->Color(), clBlack);
}

TEST_F(PeopleListFeaturesTest, SortShownByTheHeadersHoldsAcrossSettingAndRemovingAFilter) {
  StartShowingList(40);
  ClickHeader(MainForm->dxDBGrid1FSTNAME);
  ClickHeader(MainForm->dxDBGrid1FSTNAME);
  ASSERT_EQ(MainForm->dxDBGrid1FSTNAME->Sorted(), csDown);
  const int all = Grid()->GetAbsoluteCount();
  const String letter = LowerInitial(0);

  FilterBySurname(letter);
  ASSERT_TRUE(boxes.empty()) << boxes[0].Text;
  EXPECT_TRUE(MainForm->Panel1->Visible());
  ASSERT_GT(Grid()->GetAbsoluteCount(), 0);
  EXPECT_LT(Grid()->GetAbsoluteCount(), all);
  EXPECT_EQ(MainForm->dxDBGrid1FSTNAME->Sorted(), csDown) << "the header keeps its mark";
  EXPECT_TRUE(Ordered(MainForm->dxDBGrid1FSTNAME, -1))
      << "the filtered list is in the order the header shows: " << GridColumn(MainForm->dxDBGrid1FSTNAME);

  // A search in the filtered list finds only what the filter let through.
  ClickRow(Grid()->GetAbsoluteCount() - 1);
  const int focused = Grid()->GetFocusedAbsoluteIndex();
  const String other = letter == u"я" ? String(u"а") : String(u"я");
  if (FirstRowStarting(other) < 0) {
    Search(other);
    EXPECT_EQ(MainForm->Edit1->Font()->Color(), clRed);
    EXPECT_EQ(Grid()->GetFocusedAbsoluteIndex(), focused);
  }

  // A third click on the sorted header goes back to the statement's own order, filter kept.
  ClickHeader(MainForm->dxDBGrid1FSTNAME);
  EXPECT_EQ(MainForm->dxDBGrid1FSTNAME->Sorted(), csNone);
  EXPECT_TRUE(Ordered(MainForm->dxDBGrid1FSTNAME, 1)) << GridColumn(MainForm->dxDBGrid1FSTNAME);
  ClickHeader(MainForm->dxDBGrid1FSTNAME);
  ClickHeader(MainForm->dxDBGrid1FSTNAME);

  MainForm->ARemoveFilter->Execute();
  Settle();
  EXPECT_FALSE(MainForm->Panel1->Visible());
  EXPECT_EQ(Grid()->GetAbsoluteCount(), all);
  EXPECT_TRUE(Ordered(MainForm->dxDBGrid1FSTNAME, -1)) << GridColumn(MainForm->dxDBGrid1FSTNAME);
  EXPECT_EQ(Text(MainForm->StatusText(1)), "Всего записей - 40");
}

TEST_F(PeopleListFeaturesTest, DeleteOnASortedListRemovesTheFocusedCardAndKeepsTheOrder) {
  StartShowingList(40);
  // A card without training records, so that the database takes the delete.
  const std::string free = Scalar(
      "select min(O_PEOPLEID) from O_PEOPLE p where not exists (select * from O_EDU e where e.O_PEOPLEID = "
      "p.O_PEOPLEID)");
  ASSERT_NE(free, "none");
  ASSERT_NE(free, "");
  ClickHeader(MainForm->dxDBGrid1FSTNAME);
  ClickHeader(MainForm->dxDBGrid1FSTNAME);
  const int all = Grid()->GetAbsoluteCount();

  // The card's row, found in the sorted grid and clicked.
  int row = -1;
  for (int i = 0; i < all; ++i)
    if (GridCell(i, MainForm->dxDBGrid1O_PEOPLEID) == free) row = i;
  ASSERT_GE(row, 0);
  Grid()->MakeNodeVisible(Grid()->GetAbsoluteNode(row));
  Settle();
  ClickRow(row);
  ASSERT_EQ(FocusedCell(MainForm->dxDBGrid1O_PEOPLEID), free);

  std::vector<std::string> asked;
  SetMessageBoxHook([&asked](const String& Text, const String& Caption, UINT) {
    asked.push_back(StringToUtf8(Caption) + ": " + StringToUtf8(Text));
    return IDYES;
  });
  MainForm->ADelPeople->Execute();
  Settle();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Вопрос: Удалить текущую запись?");
  EXPECT_EQ(Scalar(("select count(*) from O_PEOPLE where O_PEOPLEID = " + free).c_str()), "0");
  EXPECT_EQ(Grid()->GetAbsoluteCount(), all - 1);
  EXPECT_TRUE(Ordered(MainForm->dxDBGrid1FSTNAME, -1)) << GridColumn(MainForm->dxDBGrid1FSTNAME);
  EXPECT_NE(FocusedCell(MainForm->dxDBGrid1O_PEOPLEID), free);
  EXPECT_EQ(MainForm->dxDBGrid1FSTNAME->Sorted(), csDown);

  // No leaves everything as it was.
  SetMessageBoxHook([](const String&, const String&, UINT) { return IDNO; });
  const std::string kept = FocusedCell(MainForm->dxDBGrid1O_PEOPLEID);
  MainForm->ADelPeople->Execute();
  Settle();
  EXPECT_EQ(Grid()->GetAbsoluteCount(), all - 1);
  EXPECT_EQ(FocusedCell(MainForm->dxDBGrid1O_PEOPLEID), kept);
}

TEST_F(PeopleListFeaturesTest, HiddenColumnShownAgainIsListedAndDrawnWideEnough) {
  StartShowingList(20);
  ClickHeader(MainForm->dxDBGrid1SECNAME);
  std::string listed;
  WhenModal<TSetColumnsVisibleDlg>([&listed](TSetColumnsVisibleDlg* D) {
    EXPECT_EQ(Text(D->Caption()), "Установка видимости данных");
    EXPECT_EQ(Text(D->OKBtn->Caption()), "OK");
    EXPECT_EQ(Text(D->CancelBtn->Caption()), "Отмена");
    for (int i = 0; i < D->CheckListBox1->Items()->Count(); ++i)
      listed +=
          Text(D->CheckListBox1->Items()->Strings(i)) + (D->CheckListBox1->Checked(i) ? "+" : "-") + ";";
    // The birth date, last, ticked by the keyboard as a user does.
    D->CheckListBox1->SetFocus();
    SimulateKeyPress(VK_END);
    SimulateKeyPress(VK_SPACE);
    Settle();
    EXPECT_TRUE(D->CheckListBox1->Checked(4));
    D->OKBtn->Click();
  });
  MainForm->N1Click(MainForm->N1);
  Settle();
  EXPECT_EQ(listed, "ID(служ.)-;фамилия+;имя+;отчество+;дата рожд.-;");
  ASSERT_TRUE(MainForm->dxDBGrid1BIRTHDATE->Visible());
  EXPECT_EQ(MainForm->dxDBGrid1SECNAME->Sorted(), csUp) << "showing a column keeps the sort";
  EXPECT_TRUE(Ordered(MainForm->dxDBGrid1SECNAME, 1));
  // Every shown column wide enough for its caption.
  for (int v = 0; v < Grid()->GetVisibleColumnCount(); ++v) {
    TdxTreeListColumn* c = Grid()->GetVisibleColumn(v);
    RECT cell{};
    Grid()->GetCellRect(Grid()->TopVisibleNode(), v, cell);
    Grid()->Canvas()->Font()->Assign(Grid()->Font());
    EXPECT_GE(cell.right - cell.left, Grid()->Canvas()->TextWidth(c->Caption())) << Text(c->Caption());
  }
  EXPECT_NE(GridColumn(MainForm->dxDBGrid1BIRTHDATE).find('.'), std::string::npos) << "birth dates are shown";
}

TEST_F(PeopleListFeaturesTest, SearchAndSortOnAColumnFilteredListStayInsideTheFilter) {
  StartShowingList(40);
  TdxTreeListColumn* surname = MainForm->dxDBGrid1FSTNAME;
  const String chosen = Utf8ToString(GridCell(0, surname));
  // A surname of another initial, present in the list but not let through by the filter.
  String other;
  for (int i = Grid()->GetAbsoluteCount() - 1; i > 0 && other.empty(); --i) {
    const String s = Utf8ToString(GridCell(i, surname));
    if (s.substr(0, 1) != chosen.substr(0, 1)) other = s;
  }
  ASSERT_FALSE(other.empty());
  Grid()->Filter()->SetColumnValue(static_cast<TdxDBTreeListColumn*>(surname), Variant(chosen), chosen);
  Settle();
  const int shown = Grid()->GetAbsoluteCount();
  ASSERT_GT(shown, 0);
  ASSERT_LT(shown, 40);

  Search(other);
  EXPECT_EQ(MainForm->Edit1->Font()->Color(), clRed) << "a surname the filter hides is not found";
  EXPECT_EQ(FocusedCell(surname), StringToUtf8(chosen));
  EXPECT_EQ(Grid()->GetAbsoluteCount(), shown);
  EXPECT_EQ(Text(DataModule2->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString()), StringToUtf8(chosen))
      << "the list's current row is one the grid shows";

  Search(chosen.substr(0, 2));
  EXPECT_EQ(MainForm->Edit1->Font()->Color(), clLime);
  EXPECT_EQ(FocusedCell(surname), StringToUtf8(chosen));

  // Sorting keeps the filter's rows only.
  ClickHeader(MainForm->dxDBGrid1SECNAME);
  ClickHeader(MainForm->dxDBGrid1SECNAME);
  EXPECT_EQ(Grid()->GetAbsoluteCount(), shown);
  EXPECT_TRUE(Ordered(MainForm->dxDBGrid1SECNAME, -1)) << GridColumn(MainForm->dxDBGrid1SECNAME);
  for (int i = 0; i < Grid()->GetAbsoluteCount(); ++i) EXPECT_EQ(GridCell(i, surname), StringToUtf8(chosen));
}

// A column filter that hides the focused row: the row the grid then focuses is the one the list's
// actions take.
TEST_F(PeopleListFeaturesTest, ColumnFilterHidingTheFocusedRowMovesTheListsCurrentRowToAShownOne) {
  StartShowingList(30);
  TdxTreeListColumn* surname = MainForm->dxDBGrid1FSTNAME;
  const String chosen = Utf8ToString(GridCell(0, surname));
  ClickRow(Grid()->GetAbsoluteIndex(Grid()->TopVisibleNode()) + 5);
  ASSERT_NE(FocusedCell(surname), StringToUtf8(chosen));
  Grid()->Filter()->SetColumnValue(static_cast<TdxDBTreeListColumn*>(surname), Variant(chosen), chosen);
  Settle();
  ASSERT_LT(Grid()->GetAbsoluteCount(), 30);
  EXPECT_EQ(FocusedCell(surname), StringToUtf8(chosen));
  EXPECT_EQ(Text(DataModule2->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString()), StringToUtf8(chosen));
}

// The filter window shown again keeps what was set; Cancel there drops the filter and its
// settings, and the list comes back whole in the order its headers show.
TEST_F(PeopleListFeaturesTest, FilterCancelledOnASecondShowingClearsItAndKeepsTheSort) {
  StartShowingList(30);
  ClickHeader(MainForm->dxDBGrid1SECNAME);
  const String letter = LowerInitial(0);
  FilterBySurname(letter);
  ASSERT_TRUE(MainForm->Panel1->Visible());
  const int filtered = Grid()->GetAbsoluteCount();
  ASSERT_LT(filtered, 30);

  std::string kept;
  WhenModal<TFilterForm>([&kept](TFilterForm* F) {
    kept = Text(F->LabeledEdit1->Text()) + "|" + std::to_string(int(TFilterForm::CheckOf(F->dxCheckEdit2))) +
           "|" + std::to_string(int(TFilterForm::CheckOf(F->dxCheckEdit4))) + "|" +
           std::to_string(F->ComboBoxEx1->ItemIndex()) + "|" + std::to_string(F->Panel3->Visible());
    F->ACancelFilter->Execute();
  });
  MainForm->ASetFilter->Execute();
  Settle();
  EXPECT_EQ(kept, StringToUtf8(letter) + "|1|1|1|1") << "the second showing starts from the settings";
  EXPECT_FALSE(MainForm->Panel1->Visible());
  EXPECT_FALSE(MainForm->ARemoveFilter->Enabled());
  EXPECT_EQ(Grid()->GetAbsoluteCount(), 30);
  EXPECT_EQ(MainForm->dxDBGrid1SECNAME->Sorted(), csUp);
  EXPECT_TRUE(Ordered(MainForm->dxDBGrid1SECNAME, 1)) << GridColumn(MainForm->dxDBGrid1SECNAME);
  EXPECT_EQ(Text(FilterForm->LabeledEdit1->Text()), "");
  EXPECT_EQ(TFilterForm::CheckOf(FilterForm->dxCheckEdit2), TFilterCheck::Clear);
  EXPECT_EQ(TFilterForm::CheckOf(FilterForm->dxCheckEdit4), TFilterCheck::Clear);
  EXPECT_EQ(FilterForm->ComboBoxEx1->ItemIndex(), -1);
  EXPECT_TRUE(FilterForm->WhereText.empty());
  EXPECT_TRUE(FilterForm->FilterDescription.empty());
  EXPECT_EQ(FilterForm->FilterSet, 0);
}

// The training section's box worked by the Space key: clear, grayed, ticked, clear again; its
// caption's font and the conditions panel follow each state.
TEST_F(PeopleListFeaturesTest, TrainingSectionBoxCycledBySpaceRestylesItsCaptionAndPanel) {
  StartShowingList(5);
  FilterForm = NewForm<TFilterForm>(nullptr);
  std::vector<std::string> seen;
  WhenModal<TFilterForm>([this, &seen](TFilterForm* F) {
    TdxCheckEdit* box = F->dxCheckEdit3;
    ClickAt(box, 6, box->Height() / 2);
    Settle();
    for (int i = 0; i < 4; ++i) {
      const TFontStyles style = box->Font()->Style();
      seen.push_back(std::to_string(int(TFilterForm::CheckOf(box))) + (style.Contains(fsBold) ? "b" : "") +
                     (style.Contains(fsStrikeOut) ? "s" : "") + (F->Panel5->Visible() ? "v" : "") +
                     (F->Panel5->Enabled() ? "e" : "") + (F->LabeledEdit3->Enabled() ? "E" : ""));
      SimulateKeyPress(VK_SPACE);
      Settle();
    }
    F->ACancelFilter->Execute();
  });
  MainForm->ASetFilter->Execute();
  Settle();
  // Grayed: shown but disabled, children too; ticked: shown, enabled; clear: hidden.
  EXPECT_EQ(seen, (std::vector<std::string>{"2bsv", "1bveE", "0", "2bsv"}));
}

// Ё and ё are one letter in two cases: a search typed in lower case finds the capital, with and
// without a column filter (whose search walks the shown rows).
TEST_F(PeopleListFeaturesTest, SearchTypedInLowerCaseFindsASurnameBeginningWithYo) {
  StartShowingList(20);
  Exec(
      "insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME, M_RAYON_DEPID) values ('Ёлкина', 'Анна', "
      "'Ивановна', 0)");
  MainForm->ARefresh->Execute();
  Settle();
  for (bool filtered : {false, true}) {
    SCOPED_TRACE(filtered);
    if (filtered)
      Grid()->Filter()->SetColumnValue(static_cast<TdxDBTreeListColumn*>(MainForm->dxDBGrid1SECNAME),
                                       Variant(String(u"Анна")), u"Анна");
    Settle();
    Search(u"ёлк");
    EXPECT_EQ(MainForm->Edit1->Font()->Color(), clLime);
    EXPECT_EQ(FocusedCell(MainForm->dxDBGrid1FSTNAME), "Ёлкина");
    EXPECT_EQ(Text(DataModule2->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString()), "Ёлкина");
    ClickRow(Grid()->GetAbsoluteIndex(Grid()->TopVisibleNode()));
  }
}

// A delete on a column-filtered list: the row the list then stands on is one the grid shows, so
// a second delete takes the row the user sees focused.
TEST_F(PeopleListFeaturesTest, DeleteOnAColumnFilteredListLeavesTheListOnAShownRow) {
  StartShowingList(20);
  for (const char* surname : {"Аавин", "Мамаев", "Яшин"})
    Exec(std::string("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME, M_RAYON_DEPID) values ('") + surname +
         "', 'Филимон', 'Ильич', 0)");
  MainForm->ARefresh->Execute();
  Settle();
  Grid()->Filter()->SetColumnValue(static_cast<TdxDBTreeListColumn*>(MainForm->dxDBGrid1SECNAME),
                                   Variant(String(u"Филимон")), u"Филимон");
  Settle();
  ASSERT_EQ(GridColumn(MainForm->dxDBGrid1FSTNAME), "Аавин,Мамаев,Яшин");
  // The navigation buttons go through the rows shown, the list's row with them.
  std::string walk;
  for (TAction* a : std::initializer_list<TAction*>{MainForm->DataSetLast1, MainForm->DataSetPrior1,
                                                    MainForm->DataSetFirst1, MainForm->DataSetNext1}) {
    a->Execute();
    Settle();
    walk += FocusedCell(MainForm->dxDBGrid1FSTNAME) + "/" +
            Text(DataModule2->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString()) + ";";
  }
  EXPECT_EQ(walk, "Яшин/Яшин;Мамаев/Мамаев;Аавин/Аавин;Мамаев/Мамаев;");
  ClickRow(0);
  SetMessageBoxHook([](const String&, const String&, UINT) { return IDYES; });
  MainForm->ADelPeople->Execute();
  Settle();
  EXPECT_EQ(GridColumn(MainForm->dxDBGrid1FSTNAME), "Мамаев,Яшин");
  const std::string current = Text(DataModule2->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString());
  EXPECT_EQ(current, FocusedCell(MainForm->dxDBGrid1FSTNAME)) << "the list stands where the grid's focus is";
  MainForm->ADelPeople->Execute();
  Settle();
  EXPECT_EQ(Scalar("select count(*) from O_PEOPLE where SECNAME = 'Филимон'"), "1");
  EXPECT_EQ(Scalar("select count(*) from O_PEOPLE"), "21") << "only the rows the grid showed were deleted";
}

// Every column unticked: the list shows no column, yet searching, sorting state and opening the
// column dialog again keep working, and the columns come back.
TEST_F(PeopleListFeaturesTest, AllColumnsHiddenAndShownAgainLeaveTheListWorking) {
  StartShowingList(10);
  auto tickAll = [this](bool Tick) {
    WhenModal<TSetColumnsVisibleDlg>([Tick](TSetColumnsVisibleDlg* D) {
      for (int i = 0; i < D->CheckListBox1->Items()->Count(); ++i) D->CheckListBox1->SetChecked(i, Tick);
      D->OKBtn->Click();
    });
    MainForm->N1Click(MainForm->N1);
    Settle();
  };
  tickAll(false);
  EXPECT_EQ(Grid()->GetVisibleColumnCount(), 0);
  MainForm->Repaint();
  Settle();
  Search(Utf8ToString(Scalar("select max(FSTNAME) from O_PEOPLE")));
  EXPECT_EQ(MainForm->Edit1->Font()->Color(), clLime);
  EXPECT_EQ(Text(DataModule2->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString()),
            Scalar("select max(FSTNAME) from O_PEOPLE"));
  // A column filter on a hidden column: the search walks the shown rows by the hidden surname.
  const String first = DataModule2->OPEOPLE_LIST->FieldByName(u"SECNAME")->AsString();
  const String surname = DataModule2->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString();
  Grid()->Filter()->SetColumnValue(static_cast<TdxDBTreeListColumn*>(MainForm->dxDBGrid1SECNAME),
                                   Variant(first), first);
  Settle();
  DataModule2->OPEOPLE_LIST->First();
  Settle();
  Search(surname);
  EXPECT_EQ(MainForm->Edit1->Font()->Color(), clLime);
  EXPECT_EQ(DataModule2->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString(), surname);
  Grid()->ClearFilter();
  Settle();
  tickAll(true);
  EXPECT_EQ(Grid()->GetVisibleColumnCount(), 5);
  EXPECT_EQ(Grid()->GetAbsoluteCount(), 10);
}

}  // namespace
