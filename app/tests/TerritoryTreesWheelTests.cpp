// The territory trees turned with the mouse wheel as the people list is: the reference window's and
// the place-of-work question's, each expanded past what it shows, move their rows when the wheel
// turns over them, also while another control of the window has the focus.
#include <functional>

#include "app/RayonDepDlg.h"
#include "app/SpravForm.h"
#include "app/tests/AppTestSupport.h"
#include "platform/win/Input.h"

namespace {

class TerritoryTreesWheelTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(10);
    ResetInputState();
    FlushSimulatedInput();
  }
  // The tree expanded whole and shown from its first row, the focus on Elsewhere (the wheel goes to
  // the focused control); then a wheel turn towards the user over the tree. Answers the tree's top
  // row before and after the turn.
  static std::pair<int, int> TopRowAroundAWheelTurn(TdxDBTreeList* Tree, TWinControl* Elsewhere) {
    for (int i = 0; i < Tree->GetAbsoluteCount(); ++i) Tree->GetAbsoluteNode(i)->Expand(true);
    Tree->SetTopIndex(0);
    Elsewhere->SetFocus();
    RunUntilIdle();
    EXPECT_GT(Tree->GetAbsoluteCount(), Tree->FullVisibleRowCount() + 3) << "a tree longer than it shows";
    const int before = Tree->GetTopIndex();
    SimulateWheel(-120, Tree->ClientToScreen(POINT{Tree->ClientWidth() / 2, Tree->ClientHeight() / 2}));
    RunUntilIdle();
    return {before, Tree->GetTopIndex()};
  }
};

TEST_F(TerritoryTreesWheelTest, TheReferenceWindowsTreeScrollsWithTheWheel) {
  if (!SpravForm) SpravForm = NewForm<TSpravForm>(nullptr);
  std::pair<int, int> top{-1, -1};
  WhenModal<TSpravForm>([&](TSpravForm* S) {
    S->PageControl1->SetActivePageIndex(1);
    RunUntilIdle();
    top = TopRowAroundAWheelTurn(S->DBTreeList, S->PageControl1);
    S->ACloseSprav->Execute();
  });
  MainForm->ASprav->Execute();
  RunUntilIdle();
  delete SpravForm;
  SpravForm = nullptr;
  EXPECT_EQ(top.first, 0);
  EXPECT_GT(top.second, top.first) << "the rows moved up under the pointer";
}

TEST_F(TerritoryTreesWheelTest, ThePlaceOfWorkQuestionsTreeScrollsWithTheWheel) {
  auto* dialog = NewForm<TRayonDepDlg>(MainForm);
  std::pair<int, int> top{-1, -1};
  WhenModal<TRayonDepDlg>([&](TRayonDepDlg* d) {
    RunUntilIdle();
    d->PageControl1->SetActivePageIndex(0);
    RunUntilIdle();
    top = TopRowAroundAWheelTurn(d->dxDBTreeList1, d->OKBtn);
    d->CancelBtn->Click();
  });
  dialog->ShowModal();
  delete dialog;
  EXPECT_EQ(top.first, 0);
  EXPECT_GT(top.second, top.first) << "the rows moved up under the pointer";
}

}  // namespace
