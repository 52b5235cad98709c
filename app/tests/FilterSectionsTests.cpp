// The filter window's sections used without conditions of their own: a territory section without a
// chosen node and a registration section without a condition never leave the indicator over the
// whole list, and the training section alone keeps the people with (ticked) or without (grayed)
// training records.
#include <functional>
#include <string>

#include "app/FilterForm.h"
#include "app/tests/AppTestSupport.h"
#include "dx/editors/dxCheckEdit.h"

namespace {

class FilterSectionsTest : public AppTest {
 protected:
  static constexpr int kPeople = 40;
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(kPeople);
    FilterForm = NewForm<TFilterForm>(nullptr);
  }
  void TearDown() override {
    delete FilterForm;
    FilterForm = nullptr;
    AppTest::TearDown();
  }
  // "Установить фильтр" with Section put into State, then "Установить".
  void ApplyWithSection(std::function<TdxCheckEdit*(TFilterForm*)> Section, TdxCheckBoxState State) {
    WhenModal<TFilterForm>([Section, State](TFilterForm* f) {
      RunUntilIdle();
      Section(f)->SetState(State);
      RunUntilIdle();
      f->AApplyFilter->Execute();
    });
    MainForm->ASetFilter->Execute();
    RunUntilIdle();
  }
  int ListCount() const { return DataModule2->OPEOPLE_LIST->RecordCount(); }
  bool Indicated() const { return MainForm->Panel1->Visible() || MainForm->ARemoveFilter->Enabled(); }
};

TEST_F(FilterSectionsTest, TerritoryWithoutAChosenNodeTellsTheUserAndLeavesNoIndicator) {
  for (TdxCheckBoxState state : {cbsChecked, cbsGrayed}) {
    SCOPED_TRACE(static_cast<int>(state));
    boxes.clear();
    ApplyWithSection([](TFilterForm* f) { return f->dxCheckEdit1; }, state);
    EXPECT_EQ(ListCount(), kPeople);
    EXPECT_FALSE(Indicated());
    EXPECT_EQ(FilterForm->FilterSet, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Caption, "Отмена операции");
    EXPECT_EQ(boxes[0].Text, "Ошибка установки фильтра\n\r" + Text(kNoTerritoryNodeText));
    // The settings stay for the next showing, as after any OK.
    EXPECT_EQ(FilterForm->dxCheckEdit1->State(), state);
  }
}

TEST_F(FilterSectionsTest, RegistrationWithoutAConditionLeavesNoIndicator) {
  ApplyWithSection([](TFilterForm* f) { return f->dxCheckEdit2; }, cbsChecked);
  EXPECT_EQ(ListCount(), kPeople);
  EXPECT_FALSE(Indicated());
  EXPECT_EQ(FilterForm->FilterSet, 0);
  EXPECT_TRUE(boxes.empty()) << "nothing failed: the list is simply not filtered";
}

TEST_F(FilterSectionsTest, TrainingAloneKeepsThePeopleWithOrWithoutTrainingRecords) {
  const char* withRecords =
      "select count(*) from O_PEOPLE p where exists (select * from O_EDU e where e.O_PEOPLEID = p.O_PEOPLEID)";
  const int with = std::stoi(Scalar(withRecords));
  ASSERT_GT(with, 0);
  ASSERT_LT(with, kPeople);
  struct Case {
    TdxCheckBoxState State;
    int Count;
  };
  for (const Case& c : {Case{cbsChecked, with}, Case{cbsGrayed, kPeople - with}}) {
    SCOPED_TRACE(static_cast<int>(c.State));
    ApplyWithSection([](TFilterForm* f) { return f->dxCheckEdit3; }, c.State);
    EXPECT_EQ(ListCount(), c.Count);
    EXPECT_TRUE(Indicated());
    EXPECT_EQ(Text(FilterForm->JoinText), "");
    MainForm->ARemoveFilter->Execute();
    RunUntilIdle();
    EXPECT_EQ(ListCount(), kPeople);
  }
}

// Clicks on the section boxes: the training box cycles clear, grayed, ticked; the registration box
// only clear and ticked. Each state shows in the caption's font and in the condition panel.
TEST_F(FilterSectionsTest, ClicksCycleTheSectionBoxesAndThePanelsFollow) {
  struct Step {
    TdxCheckBoxState State;
    bool PanelVisible, PanelEnabled;
    TFontStyles Style;
  };
  WhenModal<TFilterForm>([this](TFilterForm* f) {
    RunUntilIdle();
    const TColor trainingColour = static_cast<TColor>(RGB(255, 244, 215));
    // An applied condition that the grayed section must clear.
    f->dxCheckEdit3->SetState(cbsChecked);
    f->dxCheckEdit9->SetState(cbsChecked);
    f->dxCheckEdit3->SetState(cbsUnchecked);
    RunUntilIdle();
    EXPECT_EQ(f->dxCheckEdit9->State(), cbsUnchecked);
    f->dxCheckEdit9->SetState(cbsUnchecked);
    const Step training[] = {{cbsGrayed, true, false, {fsBold, fsStrikeOut}},
                             {cbsChecked, true, true, {fsBold}},
                             {cbsUnchecked, false, false, {}}};
    for (const Step& s : training) {
      SCOPED_TRACE(static_cast<int>(s.State));
      ClickAt(f->dxCheckEdit3, 6, f->dxCheckEdit3->Height() / 2);
      RunUntilIdle();
      EXPECT_EQ(f->dxCheckEdit3->State(), s.State);
      EXPECT_EQ(f->Panel5->Visible(), s.PanelVisible);
      EXPECT_EQ(f->Panel5->Enabled(), s.PanelEnabled);
      EXPECT_EQ(f->dxCheckEdit9->Enabled(), s.PanelEnabled);
      EXPECT_TRUE(f->dxCheckEdit3->Font()->Style() == s.Style);
      if (s.State == cbsChecked) {
        EXPECT_EQ(f->Panel5->Color(), trainingColour);
      }
      if (s.State == cbsGrayed) {
        EXPECT_TRUE(f->Panel5->Color() == clInactiveCaptionText || f->Panel5->Font()->Color() == clInactiveCaptionText);
      }
    }
    for (TdxCheckBoxState expected : {cbsChecked, cbsUnchecked}) {
      ClickAt(f->dxCheckEdit2, 6, f->dxCheckEdit2->Height() / 2);
      RunUntilIdle();
      EXPECT_EQ(f->dxCheckEdit2->State(), expected);
      EXPECT_EQ(f->Panel3->Visible(), expected == cbsChecked);
    }
    f->ACancelFilter->Execute();
  });
  MainForm->ASetFilter->Execute();
  RunUntilIdle();
}

}  // namespace
