// A node added to the reference tree and the window closed right after: named with Enter, the node
// is kept; its name dropped with Esc, no node is left. Either way the tree's data set is left
// browsing, not inserting.
#include <string>

#include "app/SpravForm.h"
#include "app/tests/AppTestSupport.h"
#include "platform/win/Input.h"

namespace {

class NewTreeNodeTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    MakeDatabase(10);
    StartOnDatabase();
    if (!SpravForm) SpravForm = NewForm<TSpravForm>(nullptr);
    ResetInputState();
    FlushSimulatedInput();
  }
  void TearDown() override {
    delete SpravForm;
    SpravForm = nullptr;
    AppTest::TearDown();
  }
  TADODataSet* Tree() const { return DataModule2->M_DEP; }
  // On the tree's page, a new territory under "г. Северск" with its name editor open.
  void AddTerritory(TSpravForm* S) {
    S->PageControl1->SetActivePage(S->TabSheet2);
    RunUntilIdle();
    ASSERT_TRUE(Tree()->Locate(u"SHORTNAME", Variant(String(u"г. Северск")), {}));
    RunUntilIdle();
    S->AAddTerritory->Execute();
    RunUntilIdle();
    ASSERT_NE(S->DBTreeList->InplaceEditor(), nullptr);
    ASSERT_TRUE(IsWindowVisible(S->DBTreeList->InplaceEditor()->Handle()));
  }
  std::string Nodes() { return Scalar("select count(*) from M_RAYON_DEP"); }
};

TEST_F(NewTreeNodeTest, ANamedNodeIsKeptWhenTheWindowIsClosedRightAfter) {
  WhenModal<TSpravForm>([&](TSpravForm* S) {
    AddTerritory(S);
    SimulateText(u"Посёлок Новый");
    SimulateKeyPress(VK_RETURN);
    RunUntilIdle();
    // "Закрыть" on the menu bar, as the user's next step.
    S->ACloseSprav->Execute();
  });
  MainForm->ASprav->Execute();
  RunUntilIdle();
  SetMessagePumpHook(nullptr);
  EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
  EXPECT_EQ(Scalar("select count(*) from M_RAYON_DEP where SHORTNAME = 'Посёлок Новый'"), "1");
  EXPECT_NE(Tree()->State(), dsInsert);
}

TEST_F(NewTreeNodeTest, ANodeWhoseNameWasDroppedWithEscIsNotKept) {
  const std::string before = Nodes();
  int treeBefore = -1, treeAfter = -2;
  WhenModal<TSpravForm>([&](TSpravForm* S) {
    S->PageControl1->SetActivePage(S->TabSheet2);
    RunUntilIdle();
    treeBefore = Tree()->RecordCount();
    AddTerritory(S);
    SimulateText(u"Черновик");
    SimulateKeyPress(VK_ESCAPE);
    RunUntilIdle();
    S->ACloseSprav->Execute();
    treeAfter = Tree()->RecordCount();
  });
  MainForm->ASprav->Execute();
  RunUntilIdle();
  SetMessagePumpHook(nullptr);
  EXPECT_EQ(Nodes(), before);
  EXPECT_EQ(Scalar("select count(*) from M_RAYON_DEP where SHORTNAME = 'Черновик'"), "0");
  EXPECT_EQ(treeAfter, treeBefore);
  EXPECT_NE(Tree()->State(), dsInsert);
}

}  // namespace

namespace {

// The same for a row typed into the categories' grid: Insert, the name, Enter, and the window closed.
TEST_F(NewTreeNodeTest, ACategoryTypedInItsGridIsKeptWhenTheWindowIsClosedRightAfter) {
  WhenModal<TSpravForm>([&](TSpravForm* S) {
    S->PageControl1->SetActivePage(S->TabSheet3);
    RunUntilIdle();
    TDBGrid* grid = S->DBGrid1;
    SimulateClick(TSimButton::Left, grid->ClientToScreen(POINT{grid->Width() / 2, 30}));
    RunUntilIdle();
    SimulateKeyPress(VK_INSERT);
    RunUntilIdle();
    SimulateText(u"инспекторы");
    SimulateKeyPress(VK_RETURN);
    RunUntilIdle();
    S->ACloseSprav->Execute();
  });
  MainForm->ASprav->Execute();
  RunUntilIdle();
  SetMessagePumpHook(nullptr);
  EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
  EXPECT_EQ(Scalar("select count(*) from M_KAT where NAME = 'инспекторы'"), "1");
  EXPECT_EQ(DataModule2->M_KAT->State(), dsBrowse);
}

}  // namespace

namespace {

// "Обновить" right after naming a new node reads the tree again with the node in it.
TEST_F(NewTreeNodeTest, ANamedNodeIsKeptWhenTheTreeIsReadAgainRightAfter) {
  bool found = false;
  WhenModal<TSpravForm>([&](TSpravForm* S) {
    AddTerritory(S);
    SimulateText(u"Посёлок Речной");
    SimulateKeyPress(VK_RETURN);
    RunUntilIdle();
    TButton* refresh = S->cxButton3;
    SimulateClick(TSimButton::Left,
                  refresh->ClientToScreen(POINT{refresh->Width() / 2, refresh->Height() / 2}));
    RunUntilIdle();
    found = Tree()->Locate(u"SHORTNAME", Variant(String(u"Посёлок Речной")), {});
    S->ACloseSprav->Execute();
  });
  MainForm->ASprav->Execute();
  RunUntilIdle();
  SetMessagePumpHook(nullptr);
  EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
  EXPECT_TRUE(found);
  EXPECT_EQ(Scalar("select count(*) from M_RAYON_DEP where SHORTNAME = 'Посёлок Речной'"), "1");
}

}  // namespace
