// The filter window worked by hand from the main window: a surname with an apostrophe, Cyrillic
// letters of either case and an emoji narrows the list to that card, the indicator follows, the
// count stays; Cancel resets the window and the list.
#include <gtest/gtest.h>

#include "app/FilterForm.h"
#include "app/tests/AppTestSupport.h"
#include "dx/editors/dxCheckEdit.h"
#include "platform/win/Input.h"

namespace {

class FilterByHand : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(30);
    if (!FilterForm) FilterForm = NewForm<TFilterForm>(nullptr);
    Exec("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME, M_RAYON_DEPID) values ('о''ни😀ёв', 'Анна', 'Ивановна', 0)");
    MainForm->ARefreshExecute(MainForm);
    RunUntilIdle();
    all = DataModule2->OPEOPLE_LIST->RecordCount();
  }
  void TearDown() override {
    delete FilterForm;
    FilterForm = nullptr;
    AppTest::TearDown();
  }
  static void Settle() {
    for (int i = 0; i < 4; ++i) Application->ProcessMessages();
  }
  void Click(TControl* C) {
    ClickAt(C, 6, C->Height() / 2);
    Settle();
  }
  // Ticks the registration band, types Text into the surname box and picks the comparison item
  // Item (by the keyboard from none); the surname's apply box ticks itself on typing.
  void SurnameCondition(TFilterForm* F, const String& Text, int Item) {
    Click(F->dxCheckEdit2);
    ASSERT_EQ(TFilterForm::CheckOf(F->dxCheckEdit2), TFilterCheck::Ticked);
    ClickAt(F->LabeledEdit1, 5, 5);
    Settle();
    SimulateText(Text);
    Settle();
    ASSERT_EQ(TFilterForm::CheckOf(F->dxCheckEdit4), TFilterCheck::Ticked) << "typing ticks the apply box";
    F->ComboBoxEx1->SetFocus();
    for (int i = 0; i <= Item; ++i) SimulateKeyPress(VK_DOWN);
    Settle();
    ASSERT_EQ(F->ComboBoxEx1->ItemIndex(), Item);
  }
  std::string ListSql() { return Text(DataModule2->OPEOPLE_LIST->CommandText()); }
  int all = 0;
};

TEST_F(FilterByHand, SurnameBeginningWithApostropheAndEmojiFindsItsCardWhateverTheCase) {
  const std::string count = Text(MainForm->StatusText(1));
  WhenModal<TFilterForm>([this](TFilterForm* F) {
    SurnameCondition(F, u"О'Ни😀Ё", 1);
    F->AApplyFilter->Execute();
  });
  MainForm->ASetFilterExecute(MainForm);
  RunUntilIdle();
  EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
  EXPECT_NE(ListSql().find("UPPER(O_PEOPLE.FSTNAME) LIKE 'О''НИ😀Ё%'"), std::string::npos) << ListSql();
  EXPECT_EQ(Text(FilterForm->FilterDescription), "фамилия начинается с  \"О'Ни😀Ё\"");
  ASSERT_EQ(DataModule2->OPEOPLE_LIST->RecordCount(), 1);
  EXPECT_EQ(Text(DataModule2->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString()), "о'ни😀ёв");
  EXPECT_TRUE(MainForm->Panel1->Visible());
  EXPECT_TRUE(MainForm->ARemoveFilter->Enabled());
  EXPECT_EQ(Text(MainForm->StatusText(1)), count) << "the count is of every card";

  // Shown again and cancelled: the window forgets the settings, the list is whole again.
  WhenModal<TFilterForm>([](TFilterForm* F) {
    EXPECT_EQ(Text(F->LabeledEdit1->Text()), "О'Ни😀Ё") << "the settings survive between showings";
    F->ACancelFilter->Execute();
  });
  MainForm->ASetFilterExecute(MainForm);
  RunUntilIdle();
  EXPECT_EQ(DataModule2->OPEOPLE_LIST->RecordCount(), all);
  EXPECT_FALSE(MainForm->Panel1->Visible());
  EXPECT_FALSE(MainForm->ARemoveFilter->Enabled());
  EXPECT_EQ(Text(FilterForm->LabeledEdit1->Text()), "");
  EXPECT_EQ(TFilterForm::CheckOf(FilterForm->dxCheckEdit2), TFilterCheck::Clear);
  EXPECT_EQ(TFilterForm::CheckOf(FilterForm->dxCheckEdit4), TFilterCheck::Clear);
}

}  // namespace
