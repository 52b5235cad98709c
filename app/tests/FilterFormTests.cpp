// The filter window on a demo database, shown from the main window's "Установить фильтр": the list
// narrowed and the indicator on after OK, the list back and the settings kept after "Снять
// фильтр", everything reset by Cancel, a filter the database rejects, and the boxes that tick
// themselves when a row gets a value. The cases whose statements the server runs run on SQLite and
// on PostgreSQL.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/FilterForm.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/CxLookupProbe.h"
#include "app/tests/FilterEditorsProbe.h"
#include "dx/dbgrid/dxDBTL.h"
#include "dx/editors/dxCheckEdit.h"
#include "platform/rtl/DateFormat.h"
#include "platform/win/Input.h"

namespace {

using namespace CxLookupProbe;
using namespace FilterEditorsProbe;

// Starts the program on the database Driver() names, then gives it a fresh filter window that
// lives through the whole test. Settings therefore carry over from one WithFilter call to the next
// until something resets them.
class FilterFormTest : public AppTest {
 protected:
  // Both start calls get this number, so it is also the length of the list with no filter on.
  static constexpr int kPeople = 60;
  void SetUp() override {
    AppTest::SetUp();
    // The conversion to std::string compares the characters; == on two const char* would compare
    // addresses.
    if (std::string(Driver()) == "PostgreSQL")
      StartOnPostgres(kPeople);
    else
      StartShowingList(kPeople);
    // A skip inside a start call returns only from that call, so SetUp has to look for it before
    // making the window.
    if (IsSkipped()) return;
    FilterForm = NewForm<TFilterForm>(nullptr);  // as the program makes it at start
  }
  // SetUp runs after construction is complete, so its call reaches the override in the derived
  // fixture.
  virtual const char* Driver() const { return "SQLite"; }
  void TearDown() override {
    // The window has no owner to free it, and it goes before the base fixture shuts the rest down.
    // A test that has freed it already leaves null here, and deleting null does nothing.
    delete FilterForm;
    FilterForm = nullptr;
    AppTest::TearDown();
  }
  // "Установить фильтр" with Script run inside the filter window's modal loop; Script ends it.
  void WithFilter(std::function<void(TFilterForm*)> Script) {
    // Registered before the action runs, because Execute stays inside the modal loop until the
    // window closes. Results a script leaves in the test's locals can be read once WithFilter
    // returns.
    WhenModal<TFilterForm>([Script](TFilterForm* f) {
      RunUntilIdle();
      Script(f);
    });
    MainForm->ASetFilter->Execute();
    RunUntilIdle();
  }
  int ListCount() const { return DataModule2->OPEOPLE_LIST->RecordCount(); }
  // True needs both signs. False says only that at least one of them is off.
  bool Indicated() const { return MainForm->Panel1->Visible() && MainForm->ARemoveFilter->Enabled(); }
  // The first two letters of someone's surname.
  String SurnamePrefix() {
    // Ordering by key makes the choice repeatable. The prefix keeps the case stored in the
    // database, which the tests rely on when they type it in lower case.
    return Utf8ToString(Scalar("select substring(FSTNAME, 1, 2) from O_PEOPLE order by O_PEOPLEID"));
  }
};

// The cases whose statements the server runs: on both databases the program runs on.
class FilterFormOnDriversTest : public FilterFormTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The parameter is already set when SetUp asks for the driver.
  const char* Driver() const override { return GetParam(); }
};

// Each TEST_P below runs once per name, with /0 for SQLite and /1 for PostgreSQL at the end of the
// test's name. The TEST_F cases use the base fixture and stay on SQLite.
INSTANTIATE_TEST_SUITE_P(Drivers, FilterFormOnDriversTest, ::testing::Values("SQLite", "PostgreSQL"));

// Follows one surname filter through its life: applied, removed with its settings kept, shown
// again, and cancelled.
TEST_P(FilterFormOnDriversTest, OkNarrowsTheListAndRemovingBringsEverybodyBackKeepingTheSettings) {
  const String prefix = SurnamePrefix();
  WithFilter([&](TFilterForm* f) {
    EXPECT_EQ(Text(f->Caption()), "Фильтр");
    EXPECT_FALSE(f->Panel3->Visible());
    f->dxCheckEdit2->SetState(cbsChecked);
    EXPECT_TRUE(f->Panel3->Visible() && f->Panel3->Enabled());
    EXPECT_EQ(f->Panel3->Color(), static_cast<TColor>(RGB(255, 248, 230)));
    // Typed in lower case while the expected count below uses the stored case, so the numbers
    // agree only if the filter ignores case. Setting the text also ticks the row's box, which is
    // checked further down as dxCheckEdit4.
    f->LabeledEdit1->SetText(AnsiLowerCase(prefix));
    f->ComboBoxEx1->SetItemIndex(1);
    f->AApplyFilter->Execute();
  });
  const int expected = std::stoi(Scalar(
      ("select count(*) from O_PEOPLE where substring(FSTNAME, 1, 2) = '" + Text(prefix) + "'").c_str()));
  // With no match expected, the loop over the rows would pass without checking one.
  ASSERT_GT(expected, 0);
  EXPECT_EQ(ListCount(), expected);
  TADODataSet* list = DataModule2->OPEOPLE_LIST;
  for (list->First(); !list->Eof(); list->Next())
    EXPECT_EQ(list->FieldByName(u"FSTNAME")->AsString().substr(0, 2), prefix);
  EXPECT_TRUE(Indicated());
  EXPECT_EQ(Text(MainForm->Panel1->Caption()), "фильтр установлен");
  // The description quotes the text as it was typed, in lower case, not as it is stored.
  EXPECT_EQ(FilterForm->FilterDescription, u"фамилия начинается с  \"" + AnsiLowerCase(prefix) + u"\"");
  EXPECT_TRUE(boxes.empty());

  // The status bar counts the whole table also while the list is narrowed.
  EXPECT_EQ(Text(MainForm->StatusText(1)), "Всего записей - " + std::to_string(kPeople));

  // Removing the filter reads the list again on the same connection.
  int disconnects = 0;
  // The handler holds a reference to a local variable, so it is taken off again right after the
  // action, before that variable can go out of scope.
  DataModule2->ADOConnection1->AfterDisconnect = [&](TObject*) { ++disconnects; };
  MainForm->ARemoveFilter->Execute();
  DataModule2->ADOConnection1->AfterDisconnect = nullptr;
  EXPECT_EQ(disconnects, 0);
  EXPECT_EQ(ListCount(), kPeople);
  EXPECT_EQ(Text(MainForm->StatusText(1)), "Всего записей - " + std::to_string(kPeople));
  EXPECT_FALSE(MainForm->Panel1->Visible());
  EXPECT_FALSE(MainForm->ARemoveFilter->Enabled());
  // Removing the filter touches the list and the indicator but not the window: section, row, text
  // and comparison item all stay.
  EXPECT_EQ(FilterForm->dxCheckEdit2->State(), cbsChecked);
  EXPECT_EQ(FilterForm->dxCheckEdit4->State(), cbsChecked);
  EXPECT_EQ(FilterForm->LabeledEdit1->Text(), AnsiLowerCase(prefix));
  EXPECT_EQ(FilterForm->ComboBoxEx1->ItemIndex(), 1);

  // The next showing starts from the kept settings; Cancel resets them and the base list comes back.
  WithFilter([&](TFilterForm* f) {
    // Checked inside the modal loop, so it shows what the user would find on opening the window
    // again.
    EXPECT_EQ(f->LabeledEdit1->Text(), AnsiLowerCase(prefix));
    EXPECT_TRUE(f->Panel3->Visible());
    f->ACancelFilter->Execute();
  });
  EXPECT_EQ(ListCount(), kPeople);
  EXPECT_FALSE(Indicated());
  EXPECT_EQ(FilterForm->dxCheckEdit2->State(), cbsUnchecked);
  EXPECT_FALSE(FilterForm->Panel3->Visible());
  EXPECT_TRUE(FilterForm->LabeledEdit1->Text().empty());
  // An item index of -1 means that nothing is chosen.
  EXPECT_EQ(FilterForm->ComboBoxEx1->ItemIndex(), -1);
  EXPECT_TRUE(FilterForm->WhereText.empty());
  EXPECT_EQ(FilterForm->FilterSet, 0);
}

// The group's buttons come from the window's repository item; a click on one ticks its box.
TEST_P(FilterFormOnDriversTest, AClickOnTheSexGroupsSecondButtonLimitsTheListToWomen) {
  // The count comes straight from the table. Being above zero and below kPeople, it can be reached
  // neither by an empty list nor by an unfiltered one.
  const int women = std::stoi(Scalar("select count(*) from O_PEOPLE where M_SEXID = 2"));
  ASSERT_GT(women, 0);
  ASSERT_LT(women, kPeople);
  WithFilter([&](TFilterForm* f) {
    f->dxCheckEdit2->SetState(cbsChecked);
    // Lets the section's panel appear before its buttons are counted and clicked.
    RunUntilIdle();
    ASSERT_EQ(SexButtonCount(f), 2);
    EXPECT_EQ(Text(SexButton(f, 0)->Caption()), "мужской");
    TControl* second = SexButton(f, 1);
    EXPECT_EQ(Text(second->Caption()), "женский");
    // The point lies 8 pixels in from the button's left edge and halfway down its height.
    ClickAt(second, 8, second->Height() / 2);
    RunUntilIdle();
    // Items count from 0 and the keys in M_SEXID from 1, so the second button, item 1, has to
    // select the people with key 2.
    EXPECT_EQ(SexItem(f), 1);
    EXPECT_EQ(f->dxCheckEdit6->State(), cbsChecked);
    f->AApplyFilter->Execute();
  });
  EXPECT_EQ(ListCount(), women);
  EXPECT_EQ(Text(FilterForm->FilterDescription), "пол \"Ж\"");
}

// Ticks a section first so that there is something to reset, then closes without running either
// action. The unticked box at the end shows that the close took the cancel path.
TEST_F(FilterFormTest, ClosingTheWindowByItsFrameCancelsLikeTheAction) {
  WithFilter([](TFilterForm* f) {
    f->dxCheckEdit3->SetState(cbsChecked);
    f->Close();
  });
  EXPECT_EQ(ListCount(), kPeople);
  EXPECT_FALSE(Indicated());
  EXPECT_EQ(FilterForm->dxCheckEdit3->State(), cbsUnchecked);
}

TEST_P(FilterFormOnDriversTest, AnInstitutionChosenByKeyLimitsTheListToItsPupilsAndNamesItInTheDescription) {
  // Taken from the training records and not from the list of institutions, so at least one person
  // is sure to have it.
  const std::string id = Scalar("select M_COLLAGEID from O_EDU order by O_EDUID");
  const std::string name = Scalar(("select NAME from M_COLLAGE where M_COLLAGEID = " + id).c_str());
  WithFilter([&](TFilterForm* f) {
    EXPECT_TRUE(f->M_COLLAGE->Active()) << "the lookups' tables open with the window";
    f->dxCheckEdit3->SetState(cbsChecked);
    EXPECT_TRUE(f->Panel5->Visible() && f->Panel5->Enabled());
    // The box of this row is not ticked by the test; the lookup's change has to do it, as checked
    // next.
    SetLookupKey(f->cxExtLookupComboBox2, Variant(std::stoi(id)));
    EXPECT_EQ(f->dxCheckEdit9->State(), cbsChecked) << "choosing a value ticked the row";
    f->AApplyFilter->Execute();
  });
  EXPECT_FALSE(FilterForm->M_COLLAGE->Active()) << "closed with the window";
  // Somebody may have several records at one institution and must still be listed once, hence the
  // distinct count.
  EXPECT_EQ(std::to_string(ListCount()),
            Scalar(("select count(distinct O_PEOPLEID) from O_EDU where M_COLLAGEID = " + id).c_str()));
  EXPECT_TRUE(Indicated());
  EXPECT_EQ(Text(FilterForm->FilterDescription), "уч. заведение \"" + name + "\"");
  // The condition is on a training record, so the statement has to join O_EDU to the people.
  EXPECT_NE(Text(FilterForm->JoinText).find("inner join O_EDU"), std::string::npos);
}

// A territory chosen in the tree keeps the people of its whole subtree; greyed, everybody else.
TEST_P(FilterFormOnDriversTest, ATerritoryChosenInTheTreeLimitsTheListToItsSubtree) {
  const String city = u"г. Северск";
  const std::string id = Scalar("select M_RAYON_DEPID from M_RAYON_DEP where SHORTNAME = 'г. Северск'");
  // Applies the territory filter with the section box in the given state and returns the length of
  // the resulting list. It runs twice on the same window, so the second run begins with the first
  // run's settings.
  auto choose = [&](TdxCheckBoxState State) {
    WithFilter([&](TFilterForm* f) {
      f->dxCheckEdit1->SetState(State);
      EXPECT_TRUE(f->DBTreeList->Visible() && f->DBTreeList->Enabled());
      TdxTreeListNode* node = f->DBTreeList->FindNodeByKey(Variant(std::stoi(id)));
      // A failed ASSERT leaves the lambda only; the checks after it in the test still run.
      ASSERT_NE(node, nullptr);
      // Cleared first, so that a node left selected by the earlier run cannot join this one.
      f->DBTreeList->ClearSelection();
      f->DBTreeList->SetFocusedNode(node, 0, true);
      f->DBTreeList->SetNodeSelected(node, true);
      f->AApplyFilter->Execute();
    });
    return ListCount();
  };
  const int inCity = choose(cbsChecked);
  EXPECT_GT(inCity, 0);
  EXPECT_LT(inCity, kPeople);
  EXPECT_TRUE(Indicated());
  EXPECT_EQ(FilterForm->FilterDescription, u"терр./орг-ция- " + city);
  // Grayed turns the same choice round: the subtree is now what is kept out.
  const int elsewhere = choose(cbsGrayed);
  EXPECT_EQ(FilterForm->FilterDescription, u"терр./орг-ция: НЕ " + city);
  // People without a territory are in neither list. If 2 of the 60 had none, the two lists would
  // add up to 58.
  EXPECT_EQ(inCity + elsewhere,
            kPeople - std::stoi(Scalar("select count(*) from O_PEOPLE where M_RAYON_DEPID is null")));
}

// The tree only picks territories: Ctrl+Del on picked nodes asks nothing and deletes nothing,
// also when the window is then cancelled.
TEST_F(FilterFormTest, CtrlDeleteInTheTerritoryTreeDeletesNothing) {
  const std::string before = Scalar("select count(*) from M_RAYON_DEP");
  const int city = std::stoi(Scalar("select M_RAYON_DEPID from M_RAYON_DEP where SHORTNAME = 'г. Северск'"));
  WithFilter([&](TFilterForm* f) {
    f->dxCheckEdit1->SetState(cbsChecked);
    TdxTreeListNode* node = f->DBTreeList->FindNodeByKey(Variant(city));
    ASSERT_NE(node, nullptr);
    // The keystroke goes to the focused control, so the tree needs the focus before its node is
    // picked.
    f->DBTreeList->SetFocus();
    f->DBTreeList->SetFocusedNode(node, 0, true);
    f->DBTreeList->SetNodeSelected(node, true);
    // The second argument, 2, is the Ctrl key held down during the press.
    SimulateKeyPress(VK_DELETE, 2);
    RunUntilIdle();
    EXPECT_NE(f->DBTreeList->FindNodeByKey(Variant(city)), nullptr) << "the node still in the tree";
    f->ACancelFilter->Execute();
  });
  // An empty list of boxes means that no confirmation was asked for. The count is taken after the
  // window has closed, which also catches a deletion put off until then.
  EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
  EXPECT_EQ(Scalar("select count(*) from M_RAYON_DEP"), before);
}

TEST_P(FilterFormOnDriversTest, AFilterTheDatabaseRejectsShowsTheFailureAndBringsTheUnfilteredListBack) {
  // With the table renamed, the filter's statement fails in the database itself, while the plain
  // list, which does not use O_EDU, can still be read.
  DataModule2->ADOConnection1->Execute(u"alter table O_EDU rename to O_EDU_AWAY");
  WithFilter([](TFilterForm* f) {
    // The section alone is ticked, with no row under it; that is enough to bring O_EDU into the
    // statement.
    f->dxCheckEdit3->SetState(cbsChecked);
    f->AApplyFilter->Execute();
  });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Ошибка установки фильтра");
  EXPECT_EQ(boxes[0].Caption, "Отмена операции");
  // The mask leaves the icon bits and drops those for the buttons.
  EXPECT_EQ(boxes[0].Type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_TRUE(DataModule2->OPEOPLE_LIST->Active());
  // The list must be open again with everybody in it, not left closed by the failed statement.
  EXPECT_EQ(ListCount(), kPeople);
  EXPECT_FALSE(Indicated());
  EXPECT_EQ(FilterForm->FilterSet, 0);
  EXPECT_EQ(FilterForm->dxCheckEdit3->State(), cbsChecked) << "the window's settings are not lost";
}

// Typing, clicking or choosing ticks a row's box; emptying it clears the box.
TEST_F(FilterFormTest, RowsTickTheirBoxesAndClearFilterResetsEverything) {
  // Shown without a modal loop, so the test can change controls and look at them in turn.
  TFilterForm* f = FilterForm;
  f->Show();  // the edits report changes once they have their windows
  RunUntilIdle();
  f->dxCheckEdit2->SetState(cbsChecked);
  f->dxCheckEdit3->SetState(cbsChecked);
  // Each text edit with the box of its own row; the loop takes every pair through the same steps.
  const std::pair<TLabeledEdit*, TdxCheckEdit*> texts[] = {{f->LabeledEdit1, f->dxCheckEdit4},
                                                            {f->LabeledEdit2, f->dxCheckEdit10},
                                                            {f->LabeledEdit3, f->dxCheckEdit13},
                                                            {f->LabeledEdit4, f->dxCheckEdit14},
                                                            {f->LabeledEdit5, f->dxCheckEdit15}};
  for (const auto& [edit, box] : texts) {
    edit->SetText(u"x");
    EXPECT_EQ(box->State(), cbsChecked) << Text(edit->Name());
    // From ticked to negated by hand: the next text change must leave it so, and only emptying the
    // edit takes it to unchecked.
    box->SetState(cbsGrayed);
    edit->SetText(u"xy");
    EXPECT_EQ(box->State(), cbsGrayed) << "a negated row stays negated: " << Text(edit->Name());
    EXPECT_TRUE(box->Font()->Style().Contains(fsStrikeOut));
    edit->SetText(String());
    EXPECT_EQ(box->State(), cbsUnchecked) << Text(edit->Name());
  }
  f->ComboBoxEx3->SetItemIndex(2);
  // The test calls the change handler itself after setting the index, standing in for the user's
  // choice. Item 2 needs both ends of the range, so both date edits show.
  f->ComboBoxEx3Change(f->ComboBoxEx3);
  EXPECT_EQ(f->dxCheckEdit7->State(), cbsChecked);
  EXPECT_TRUE(Visible(AsControl(f->cxDateEdit1)) && Visible(AsControl(f->cxDateEdit2)));
  f->ComboBoxEx2->SetItemIndex(3);  // "по": the second spin edit only
  f->ComboBoxEx2Change(f->ComboBoxEx2);
  EXPECT_FALSE(Visible(AsControl(f->cxSpinEdit1)));
  EXPECT_TRUE(Visible(AsControl(f->cxSpinEdit2)) && f->Label2->Visible() && !f->Label1->Visible());
  // These handlers get a null sender here, so they must not depend on it.
  f->cxSpinEdit1Click(nullptr);
  EXPECT_EQ(f->dxCheckEdit5->State(), cbsChecked);
  f->cxRadioGroup1Click(nullptr);
  EXPECT_EQ(f->dxCheckEdit6->State(), cbsChecked);
  SetLookupKey(f->cxExtLookupComboBox4, Variant(1));
  // Ticked explicitly, so that the unticked state below can come only from emptying the lookup.
  f->dxCheckEdit12->SetState(cbsChecked);
  SetLookupKey(f->cxExtLookupComboBox4, Null());
  EXPECT_EQ(f->dxCheckEdit12->State(), cbsUnchecked) << "an emptied lookup clears its box";

  // A grayed training section shows its panel disabled and clears its rows.
  f->dxCheckEdit9->SetState(cbsChecked);
  // The row ticked just above must lose its tick when the section turns gray. The panel stays in
  // view, but nothing in it can be edited.
  f->dxCheckEdit3->SetState(cbsGrayed);
  EXPECT_TRUE(f->Panel5->Visible());
  EXPECT_FALSE(f->Panel5->Enabled());
  EXPECT_FALSE(f->LabeledEdit3->Enabled());
  EXPECT_EQ(f->dxCheckEdit9->State(), cbsUnchecked);

  // Gives each kind of control a value, and the stored condition and flag as well, so that
  // ClearFilter has something to undo in all of them.
  f->LabeledEdit1->SetText(u"Ив");
  f->CheckBoxMaxDate->SetChecked(true);
  SetAge(f, 30, 40);
  SetSexItem(f, 1);
  SetLookupKey(f->cxExtLookupComboBox1, Variant(1));
  f->WhereText = u"x";
  f->FilterSet = 1;
  f->ClearFilter();
  for (TdxCheckEdit* box : {f->dxCheckEdit1, f->dxCheckEdit2, f->dxCheckEdit3, f->dxCheckEdit4, f->dxCheckEdit5,
                            f->dxCheckEdit6, f->dxCheckEdit7})
    EXPECT_EQ(box->State(), cbsUnchecked) << Text(box->Name());
  EXPECT_TRUE(f->LabeledEdit1->Text().empty());
  // The spin edits go back to 0 and are not left blank.
  EXPECT_EQ(AgeTexts(f), u"0-0");
  EXPECT_EQ(SexItem(f), -1);
  EXPECT_TRUE(VarIsNull(LookupKey(f->cxExtLookupComboBox1)));
  EXPECT_EQ(f->ComboBoxEx2->ItemIndex(), -1);
  EXPECT_EQ(f->ComboBoxEx3->ItemIndex(), -1);
  EXPECT_FALSE(f->CheckBoxMaxDate->Checked());
  EXPECT_TRUE(f->WhereText.empty());
  EXPECT_EQ(f->FilterSet, 0);
  // The panel follows its section's box, which ClearFilter has unticked.
  EXPECT_FALSE(f->Panel3->Visible());
}

// What the user does to each condition's row, on the shown window: keys into the focused control.
void ChooseItemByKeys(TComboBoxEx* Items, int Item) {
  Items->SetFocus();
  RunUntilIdle();
  // Home goes to the first item whatever was chosen before, so the number of Down presses equals
  // the item's index: item 2 takes Home and two Downs.
  SimulateKeyPress(VK_HOME);
  for (int i = 0; i < Item; ++i) SimulateKeyPress(VK_DOWN);
  RunUntilIdle();
}

// Everything the control holds selected, then Text typed over it.
void TypeOver(TWinControl* Control, const String& Text) {
  Control->SetFocus();
  RunUntilIdle();
  // Home with Shift, the 1 below, selects from the caret back to the start. The caret must
  // therefore be at the end first, or the old text after it would survive.
  SimulateKeyPress(VK_END);
  SimulateKeyPress(VK_HOME, 1);
  SimulateText(Text);
  RunUntilIdle();
}

// Takes the name the user sees, not the key. Return after the typing completes the choice.
void TypeIntoLookup(TcxExtLookupComboBox* Lookup, const String& Name) {
  TypeOver(AsControl(Lookup), Name);
  SimulateKeyPress(VK_RETURN);
  RunUntilIdle();
}

// Each condition of the window set as the user sets it: the edit ticks the row's box, and the list
// then holds exactly the people the condition selects in the database.
TEST_F(FilterFormTest, EachConditionEditedTicksItsRowAndTheListHoldsExactlyTheRowsItSelects) {
  // Puts the note on records 3, 6, 9 and so on, so that the note condition has some records to
  // find and others to pass over.
  Exec("update O_EDU set NOTE = 'повторно' where O_EDUID % 3 = 0");
  const std::string surname = Scalar("select substring(FSTNAME, 1, 3) from O_PEOPLE order by O_PEOPLEID");
  const std::string position = Scalar("select DOLGNAME from O_PEOPLE where DOLGNAME is not null order by O_PEOPLEID");
  // The first word of the name. With no space in it, find returns npos and substr gives the whole
  // name.
  const std::string positionWord = position.substr(0, position.find(' '));
  // Only a category some person has will do, as one nobody has would select an empty list. The
  // lookups below are chosen the same way.
  const std::string category = Scalar("select NAME from M_KAT where M_KATID in (select M_KATID from O_PEOPLE) order by M_KATID");
  const std::string institution =
      Scalar("select NAME from M_COLLAGE where M_COLLAGEID in (select M_COLLAGEID from O_EDU) order by M_COLLAGEID");
  const std::string assessment =
      Scalar("select M_ASSESSNAME from M_ASSESS where M_ASSESSID in (select M_ASSESSID from O_EDU) order by M_ASSESSID");
  const std::string kind =
      Scalar("select M_KATEDUNAME from M_KATEDU where M_KATEDUID in (select M_KATEDUID from O_EDU) order by M_KATEDUID");
  const std::string programme = Scalar("select PROGNAME from O_EDU where PROGNAME is not null order by O_EDUID");
  const std::string programmeStart = programme.substr(0, programme.find(' '));
  const std::string plan = Scalar("select PLANNAME from O_EDU where PLANNAME is not null order by O_EDUID");
  // The middle one of the end dates stored.
  const std::string middleFinish =
      "(select DATEFINISH from O_EDU where DATEFINISH is not null order by DATEFINISH "
      "limit 1 offset (select count(*) / 2 from O_EDU where DATEFINISH is not null))";
  std::string finish;
  {
    TADOQuery q(nullptr);
    q.SetConnection(DataModule2->ADOConnection1);
    // The same subquery supplies the date to type and, further down, the bound to compare with.
    // With 7 dates stored, the offset is 7 / 2 = 3, which picks the fourth.
    q.SQL()->SetText(Utf8ToString("select " + middleFinish));
    q.Open();
    // Written the way it will be typed into the date edit, whatever form the database keeps it in.
    finish = Text(FormatDateTime(u"dd.mm.yyyy", q.Fields()->Fields(0)->AsDateTime()));
  }
  auto u = [](const std::string& s) { return Utf8ToString(s); };
  // One condition: how to set it in the window, and the SQL that selects the same people without
  // going through the filter's own statement.
  struct TCase {
    const char* Row;
    // Pointers to members, because the table is built before any script is handed its form.
    TdxCheckEdit* TFilterForm::*Section;
    TdxCheckEdit* TFilterForm::*Apply;
    std::function<void(TFilterForm*)> Edit;
    std::string Where;  // over O_PEOPLE joined to its training records O_EDU
  };
  using F = TFilterForm;
  // A text typed into a row and its comparison item chosen.
  auto typed = [](TLabeledEdit* F::*Edit, TComboBoxEx* F::*Items, int Item, const String& Typed) {
    // Captures by value: the returned function runs long after this call, when a reference to the
    // text passed in would no longer be valid.
    return [=](F* f) {
      TypeOver(f->*Edit, Typed);
      ChooseItemByKeys(f->*Items, Item);
    };
  };
  const TCase cases[] = {
      {"surname", &F::dxCheckEdit2, &F::dxCheckEdit4,
       typed(&F::LabeledEdit1, &F::ComboBoxEx1, 1, u(surname)),  // "начинается с "
       "upper(O_PEOPLE.FSTNAME) like upper('" + surname + "%')"},
      {"age", &F::dxCheckEdit2, &F::dxCheckEdit5,
       [](F* f) {
         // The item comes first because it decides which of the two edits are shown, and the
         // typing needs both to take the focus.
         ChooseItemByKeys(f->ComboBoxEx2, 2);  // "в пределах"
         TypeOver(AsControl(f->cxSpinEdit1), u"30");
         TypeOver(AsControl(f->cxSpinEdit2), u"40");
       },
       "O_PEOPLE.AGE between 30 and 40"},
      {"sex", &F::dxCheckEdit2, &F::dxCheckEdit6,
       [](F* f) {
         TControl* women = SexButton(f, 1);
         SimulateClick(TSimButton::Left, women->ClientToScreen(POINT{8, women->Height() / 2}));
         RunUntilIdle();
       },
       "O_PEOPLE.M_SEXID = 2"},
      {"category", &F::dxCheckEdit2, &F::dxCheckEdit8, [&](F* f) { TypeIntoLookup(f->cxExtLookupComboBox1, u(category)); },
       "O_PEOPLE.M_KATID = (select M_KATID from M_KAT where NAME = '" + category + "')"},
      {"position", &F::dxCheckEdit2, &F::dxCheckEdit10,
       typed(&F::LabeledEdit2, &F::ComboBoxEx4, 2, u(positionWord)),  // "содержит "
       "upper(O_PEOPLE.DOLGNAME) like upper('%" + positionWord + "%')"},
      {"end date", &F::dxCheckEdit3, &F::dxCheckEdit7,
       [&](F* f) {
         ChooseItemByKeys(f->ComboBoxEx3, 1);  // "с": its date picker shows
         // Choosing the item has already ticked the box. With the tick taken off, the check after
         // the script proves that typing the date ticks it too.
         f->dxCheckEdit7->SetState(cbsUnchecked);  // the user took the tick off again
         TypeOver(AsControl(f->cxDateEdit1), u(finish));
       },
       "O_EDU.DATEFINISH >= " + middleFinish},
      {"institution", &F::dxCheckEdit3, &F::dxCheckEdit9,
       [&](F* f) { TypeIntoLookup(f->cxExtLookupComboBox2, u(institution)); },
       "O_EDU.M_COLLAGEID = (select M_COLLAGEID from M_COLLAGE where NAME = '" + institution + "')"},
      {"assessment", &F::dxCheckEdit3, &F::dxCheckEdit11,
       [&](F* f) { TypeIntoLookup(f->cxExtLookupComboBox3, u(assessment)); },
       "O_EDU.M_ASSESSID = (select M_ASSESSID from M_ASSESS where M_ASSESSNAME = '" + assessment + "')"},
      {"kind of training", &F::dxCheckEdit3, &F::dxCheckEdit12,
       [&](F* f) { TypeIntoLookup(f->cxExtLookupComboBox4, u(kind)); },
       "O_EDU.M_KATEDUID = (select M_KATEDUID from M_KATEDU where M_KATEDUNAME = '" + kind + "')"},
      {"programme", &F::dxCheckEdit3, &F::dxCheckEdit13,
       typed(&F::LabeledEdit3, &F::ComboBoxEx5, 1, u(programmeStart)),
       "upper(O_EDU.PROGNAME) like upper('" + programmeStart + "%')"},
      {"plan", &F::dxCheckEdit3, &F::dxCheckEdit14,
       typed(&F::LabeledEdit4, &F::ComboBoxEx6, 0, u(plan)),  // "точное совпадение"
       "upper(O_EDU.PLANNAME) = upper('" + plan + "')"},
      {"note", &F::dxCheckEdit3, &F::dxCheckEdit15,
       typed(&F::LabeledEdit5, &F::ComboBoxEx7, 1, u"повтор"),
       "upper(O_EDU.NOTE) like upper('повтор%')"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Row);
    // Stays unchecked if the script stops early, so the check below fails instead of passing by
    // accident.
    TdxCheckBoxState ticked = cbsUnchecked;
    WithFilter([&](TFilterForm* f) {
      (f->*c.Section)->SetState(cbsChecked);
      RunUntilIdle();
      c.Edit(f);
      // Read before the filter is applied, while the box shows what the editing alone did.
      ticked = (f->*c.Apply)->State();
      f->AApplyFilter->Execute();
    });
    EXPECT_EQ(ticked, cbsChecked) << "editing the row ticked its box";
    std::vector<std::string> listed, selected;
    TADODataSet* list = DataModule2->OPEOPLE_LIST;
    for (list->First(); !list->Eof(); list->Next()) listed.push_back(Text(list->FieldByName(u"O_PEOPLEID")->AsString()));
    TADOQuery q(nullptr);
    q.SetConnection(DataModule2->ADOConnection1);
    // The left join keeps people without training records, whom the personal conditions may
    // select. distinct folds somebody's several records into one row.
    q.SQL()->SetText(Utf8ToString("select distinct O_PEOPLE.O_PEOPLEID from O_PEOPLE left join O_EDU on "
                                  "O_EDU.O_PEOPLEID = O_PEOPLE.O_PEOPLEID where " + c.Where));
    for (q.Open(); !q.Eof(); q.Next()) selected.push_back(Text(q.Fields()->Fields(0)->AsString()));
    // The list has its own order and the query has none. Both sides are sorted as text, so "10"
    // comes before "2", but in the same way on each.
    std::sort(listed.begin(), listed.end());
    std::sort(selected.begin(), selected.end());
    EXPECT_FALSE(selected.empty()) << c.Where;
    // A condition that selects everybody would agree with a list that was never narrowed.
    EXPECT_LT(selected.size(), static_cast<size_t>(kPeople)) << c.Where;
    EXPECT_EQ(listed, selected) << c.Where << "\n" << Text(FilterForm->WhereText);
    // The same window serves every case, so without the reset this row's condition would still be
    // in force for the next one.
    WithFilter([](TFilterForm* f) { f->ACancelFilter->Execute(); });  // the next row starts afresh
  }
}

// At exit the screen frees the ownerless forms still open, latest first: the drop-down editors'
// popup windows go before the filter window that holds the editors.
TEST_F(FilterFormTest, AnOwnerlessWindowStillOpenAtExitIsFreedAfterItsEditorsPopups) {
  // The fixture's window goes first, so that the count below covers only the forms that exist
  // without it.
  delete FilterForm;
  const int before = Screen->FormCount();
  FilterForm = NewForm<TFilterForm>(nullptr);
  std::vector<TCustomForm*> popups;
  // New forms are added at the end of the screen's list, so those from the old count on came with
  // the filter window; the window itself is left out.
  for (int i = before; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i) != FilterForm) popups.push_back(Screen->Forms(i));
  // Four lookups and two date pickers, each with a popup of its own, make six.
  ASSERT_GE(popups.size(), 6u) << "the lookups' and date pickers' popup windows are forms";
  // Goes backwards, so the popup made last is freed first.
  for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
    (*it)->BeforeDestruction();
    delete *it;
  }
  FilterForm->BeforeDestruction();
  delete FilterForm;  // its editors no longer reach for their popups
  // Keeps TearDown from deleting the window a second time.
  FilterForm = nullptr;
  // Back to the first count: neither the window nor a popup is left on the screen's list.
  EXPECT_EQ(Screen->FormCount(), before);
}

}  // namespace
