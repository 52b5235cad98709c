// The filter window worked by hand from the main window: a surname with an apostrophe, Cyrillic
// letters of either case and an emoji narrows the list to that card, the indicator follows, the
// count stays; Cancel resets the window and the list; two territories picked with the mouse and
// excluded keep out everyone under them.
#include <gtest/gtest.h>

#include "app/FilterForm.h"
#include "app/tests/FilterWindowFixture.h"
#include "dx/dbgrid/dxDBTL.h"
#include "dx/editors/dxCheckEdit.h"
#include "platform/win/Input.h"

namespace {

class FilterByHand : public FilterWindowTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartWithFilterWindow(30);
    Exec("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME, M_RAYON_DEPID) values ('о''ни😀ёв', 'Анна', 'Ивановна', 0)");
    MainForm->ARefreshExecute(MainForm);
    RunUntilIdle();
    all = DataModule2->OPEOPLE_LIST->RecordCount();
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

// Two territory nodes picked with the mouse, the second with Ctrl held, and the section box clicked
// to grayed: the people working anywhere under either node are kept out, and the description names
// both nodes after "НЕ".
TEST_F(FilterByHand, TwoTerritoriesPickedWithCtrlClickAreBothKeptOut) {
  std::vector<std::string> names;
  std::vector<std::string> ids;
  WhenModal<TFilterForm>([&](TFilterForm* F) {
    Click(F->dxCheckEdit1);
    ASSERT_EQ(TFilterForm::CheckOf(F->dxCheckEdit1), TFilterCheck::Grayed);
    TdxDBTreeList* tree = F->DBTreeList;
    ASSERT_TRUE(tree->Visible());
    ASSERT_GE(tree->GetAbsoluteCount(), 2);
    // The first two rows shown, the second clicked with Ctrl held.
    int picked = 0;
    for (int i = 0; i < tree->GetAbsoluteCount() && picked < 2; ++i) {
      TdxTreeListNode* node = tree->GetAbsoluteNode(i);
      RECT r{};
      tree->GetNodeRect(node, r);
      if (r.bottom <= r.top || r.top < 0) continue;
      clock->Advance(1000);
      const POINT p = tree->ClientToScreen(POINT{r.right - 20, (r.top + r.bottom) / 2});
      if (picked == 1) SimulateKeyDown(VK_CONTROL);
      SimulateClick(TSimButton::Left, p);
      if (picked == 1) SimulateKeyUp(VK_CONTROL);
      Settle();
      ids.push_back(Text(node->GetString(0)));
      names.push_back(Text(node->GetString(1)));
      ++picked;
    }
    EXPECT_EQ(tree->GetSelectedCount(), 2);
    F->AApplyFilter->Execute();
  });
  MainForm->ASetFilterExecute(MainForm);
  RunUntilIdle();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
  // The nodes come in the tree's selection order, which the data-aware tree keeps by node address,
  // not by the order of the clicks.
  ASSERT_EQ(names.size(), 2u);
  const std::string description = Text(FilterForm->FilterDescription);
  EXPECT_TRUE(description == "терр./орг-ция: НЕ " + names[0] + ", " + names[1] ||
              description == "терр./орг-ция: НЕ " + names[1] + ", " + names[0])
      << description;
  // Every card whose place of work lies under neither node, walking the tree upwards.
  const std::string outside = Scalar(
      ("with recursive up(person, node) as (select O_PEOPLEID, M_RAYON_DEPID from O_PEOPLE union all "
       "select up.person, d.PARENT_ID from up join M_RAYON_DEP d on d.M_RAYON_DEPID = up.node) "
       "select count(*) from O_PEOPLE where O_PEOPLEID not in (select person from up where node in (" +
       ids[0] + "," + ids[1] + "))")
          .c_str());
  EXPECT_EQ(std::to_string(DataModule2->OPEOPLE_LIST->RecordCount()), outside);
  EXPECT_LT(DataModule2->OPEOPLE_LIST->RecordCount(), all);
  EXPECT_TRUE(MainForm->Panel1->Visible());
}

}  // namespace
