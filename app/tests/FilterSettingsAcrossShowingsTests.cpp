// The filter window keeps what the user set between showings: a filter removed from the main window
// comes back by OK alone, the list sorted meanwhile keeps its order, and Cancel forgets everything.
#include <string>

#include "app/FilterForm.h"
#include "app/tests/FilterWindowFixture.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Input.h"

namespace {

class FilterAcrossShowingsTest : public FilterWindowTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartWithFilterWindow(40);
    for (const char* n : {"Щукин", "Щеглов", "Щедрин"})
      Exec(std::string("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME, M_RAYON_DEPID) values ('") + n +
           "', 'Анна', 'Ивановна', 0)");
    MainForm->ARefreshExecute(MainForm);
    RunUntilIdle();
    all = MainForm->dxDBGrid1->GetAbsoluteCount();
    ResetInputState();
    FlushSimulatedInput();
  }
  // Shows the filter window from the main window's button; Script runs in it.
  void ShowFilter(std::function<void(TFilterForm*)> Script) {
    WhenModal<TFilterForm>(std::move(Script));
    TToolButton* b = MainForm->ToolButton1;
    ClickAt(b, b->Width() / 2, b->Height() / 2);
    RunUntilIdle();
    SetMessagePumpHook(nullptr);
  }
  std::string Surnames() { return GridColumn(MainForm->dxDBGrid1FSTNAME); }
  int all = 0;
};

TEST_F(FilterAcrossShowingsTest, RemovedFilterComesBackByOkAndCancelForgetsIt) {
  ShowFilter([this](TFilterForm* F) {
    SurnameCondition(F, u"щ", 1);
    F->AApplyFilter->Execute();
  });
  ASSERT_TRUE(boxes.empty()) << boxes.front().Text;
  ASSERT_EQ(MainForm->dxDBGrid1->GetAbsoluteCount(), 3) << Surnames();
  const std::string description = Text(FilterForm->FilterDescription);
  const std::string filtered = Surnames();

  // Removed from the main window's button: every row again, no indicator.
  TToolButton* remove = MainForm->ToolButton2;
  ClickAt(remove, remove->Width() / 2, remove->Height() / 2);
  RunUntilIdle();
  EXPECT_EQ(MainForm->dxDBGrid1->GetAbsoluteCount(), all);
  EXPECT_FALSE(MainForm->Panel1->Visible());
  EXPECT_FALSE(MainForm->ARemoveFilter->Enabled());

  // Sorted by surname descending meanwhile.
  for (int i = 0; i < 2; ++i) {
    const POINT h = HeaderPoint(MainForm->dxDBGrid1FSTNAME);
    ASSERT_GE(h.x, 0);
    ClickAt(MainForm->dxDBGrid1, h.x, h.y);
    RunUntilIdle();
  }

  // The window shows what was set; OK alone sets the same filter again, in the list's order.
  std::string surnameShown;
  ShowFilter([&](TFilterForm* F) {
    surnameShown = Text(F->LabeledEdit1->Text());
    EXPECT_EQ(TFilterForm::CheckOf(F->dxCheckEdit2), TFilterCheck::Ticked);
    EXPECT_EQ(TFilterForm::CheckOf(F->dxCheckEdit4), TFilterCheck::Ticked);
    EXPECT_TRUE(F->Panel3->Visible());
    EXPECT_EQ(F->ComboBoxEx1->ItemIndex(), 1);
    F->AApplyFilter->Execute();
  });
  EXPECT_EQ(surnameShown, "щ");
  EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
  EXPECT_EQ(Text(FilterForm->FilterDescription), description);
  EXPECT_TRUE(MainForm->Panel1->Visible());
  EXPECT_TRUE(MainForm->ARemoveFilter->Enabled());
  EXPECT_EQ(MainForm->dxDBGrid1->GetAbsoluteCount(), 3) << Surnames();
  EXPECT_TRUE(Ordered(MainForm->dxDBGrid1FSTNAME, -1)) << Surnames();

  // Cancel: the base list, no indicator, and the next showing starts empty.
  ShowFilter([](TFilterForm* F) { F->ACancelFilter->Execute(); });
  EXPECT_EQ(MainForm->dxDBGrid1->GetAbsoluteCount(), all);
  EXPECT_FALSE(MainForm->Panel1->Visible());
  EXPECT_FALSE(MainForm->ARemoveFilter->Enabled());
  EXPECT_TRUE(Ordered(MainForm->dxDBGrid1FSTNAME, -1)) << Surnames();
  ShowFilter([&](TFilterForm* F) {
    EXPECT_EQ(Text(F->LabeledEdit1->Text()), "");
    EXPECT_EQ(TFilterForm::CheckOf(F->dxCheckEdit2), TFilterCheck::Clear);
    EXPECT_EQ(F->ComboBoxEx1->ItemIndex(), -1);
    EXPECT_FALSE(F->Panel3->Visible());
    F->AApplyFilter->Execute();
  });
  EXPECT_EQ(MainForm->dxDBGrid1->GetAbsoluteCount(), all);
  EXPECT_FALSE(MainForm->Panel1->Visible());
}

}  // namespace
