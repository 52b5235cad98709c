// A bar's caption and name against the other bars of its manager, the one main menu bar, values
// corrected on the way in, and the bar events with the bars they name.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarManager.h"
#include "platform/forms/Forms.h"

namespace {

struct TBarsForm {
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TdxBarManager* Manager = new TdxBarManager(Form.get());
  TdxBar* Add() { return Manager->Bars()->Add(); }
};

TEST(dxBarCaptionsAndNames, ACaptionAnotherBarHasIsRefusedAndATakenNameGetsANumber) {
  TBarsForm f;
  TdxBar* tools = f.Add();
  tools->SetCaption(u"Tools");
  EXPECT_EQ(tools->BarName(), u"Tools");
  TdxBar* other = f.Add();
  other->SetCaption(u"Other");
  other->SetCaption(u"Tools");
  EXPECT_EQ(other->Caption(), u"Other");
  EXPECT_EQ(other->BarName(), u"Other");

  // With bars named "Tools" and "Tools1", a new unnamed bar captioned "Tools" is named "Tools2".
  tools->SetCaption(u"Renamed");
  EXPECT_EQ(tools->BarName(), u"Tools");
  TdxBar* taken = f.Add();
  taken->SetBarName(u"Tools1");
  TdxBar* fresh = f.Add();
  fresh->SetCaption(u"Tools");
  EXPECT_EQ(fresh->Caption(), u"Tools");
  EXPECT_EQ(fresh->BarName(), u"Tools2");
  EXPECT_EQ(f.Manager->BarByName(u"Tools2"), fresh);
  EXPECT_EQ(f.Manager->BarByCaption(u"Tools"), fresh);
  EXPECT_EQ(f.Manager->BarByCaption(u"tools"), nullptr);
}

TEST(dxBarMainMenu, OnlyOneBarIsTheMainMenuAndItKeepsMultiLine) {
  TBarsForm f;
  TdxBar* first = f.Add();
  TdxBar* second = f.Add();
  first->SetIsMainMenu(true);
  EXPECT_EQ(f.Manager->MainMenuBar(), first);
  EXPECT_TRUE(first->MultiLine());
  EXPECT_TRUE(first->WholeRow());
  first->SetMultiLine(false);
  EXPECT_TRUE(first->MultiLine());

  second->SetIsMainMenu(true);
  EXPECT_EQ(f.Manager->MainMenuBar(), second);
  EXPECT_FALSE(first->IsMainMenu());
  EXPECT_FALSE(first->MultiLine());
  EXPECT_FALSE(first->WholeRow());
  EXPECT_TRUE(second->MultiLine());

  delete second;
  EXPECT_EQ(f.Manager->MainMenuBar(), nullptr);
  EXPECT_FALSE(first->IsMainMenu());
}

TEST(dxBarValues, NegativeDockedPositionsAndRowsBecomeZeroFloatPositionsStay) {
  TBarsForm f;
  TdxBar* bar = f.Add();
  bar->SetDockedLeft(-5);
  bar->SetDockedTop(-7);
  bar->SetRow(-1);
  bar->SetFloatLeft(-300);
  bar->SetFloatTop(-20);
  EXPECT_EQ(bar->DockedLeft(), 0);
  EXPECT_EQ(bar->DockedTop(), 0);
  EXPECT_EQ(bar->Row(), 0);
  EXPECT_EQ(bar->FloatLeft(), -300);
  EXPECT_EQ(bar->FloatTop(), -20);
}

// Each event names the bar it is about; deleting a bar tells, freeing the manager does not.
TEST(dxBarEvents, AddVisibleChangeAndDeleteNameTheirBar) {
  auto f = std::make_unique<TBarsForm>();
  f->Form->SetBounds(0, 0, 400, 300);
  std::vector<std::pair<std::u16string, TdxBar*>> log;
  auto record = [&log](const char16_t* what) {
    return [&log, what](TObject* Sender, TdxBar* Bar) {
      (void)Sender;
      log.emplace_back(what, Bar);
    };
  };
  f->Manager->OnBarAdd = record(u"add");
  f->Manager->OnBarVisibleChange = record(u"visible");
  f->Manager->OnBarDelete = record(u"delete");
  TdxBar* bar = f->Add();
  bar->SetDockingStyle(dsTop);
  bar->SetVisible(true);
  bar->SetVisible(true);
  delete bar;
  TdxBar* kept = f->Add();
  const auto expected = std::vector<std::pair<std::u16string, TdxBar*>>{
      {u"add", bar}, {u"visible", bar}, {u"delete", bar}, {u"visible", bar}, {u"add", kept}};
  EXPECT_EQ(log, expected);
  log.clear();
  f.reset();
  for (const auto& [what, who] : log) EXPECT_NE(what, u"delete");
}

}  // namespace
