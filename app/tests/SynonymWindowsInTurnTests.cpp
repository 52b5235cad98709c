// The synonym window opened from the reference tables for one table and then for another in the
// same showing: each time it holds the names of the entry current in that table, in one column;
// what it keeps and what it refuses.
#include <functional>
#include <string>

#include "app/ShowSynonym.h"
#include "app/SpravForm.h"
#include "app/tests/AppTestSupport.h"
#include "platform/win/Input.h"

namespace {

class SynonymsInTurnTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    MakeDatabase(20);
    StartOnDatabase();
    Exec(
        "insert into M_COLLAGESYNONYM (M_COLLAGEID, NAME) select M_COLLAGEID, 'уч-' || M_COLLAGEID from "
        "M_COLLAGE");
    Exec("insert into M_SEXSYNONYM (M_SEXID, NAME) select M_SEXID, 'пол-' || M_SEXID from M_SEX");
    if (!SpravForm) SpravForm = NewForm<TSpravForm>(nullptr);
    ResetInputState();
    FlushSimulatedInput();
  }
  void TearDown() override {
    delete SpravForm;
    SpravForm = nullptr;
    AppTest::TearDown();
  }
  static void Press(TControl* C) {
    SimulateClick(TSimButton::Left, C->ClientToScreen(POINT{C->Width() / 2, C->Height() / 2}));
  }
  // The visible columns' captions and every row's texts of the synonym window's grid.
  static std::string GridShown(TdxDBGrid* Grid) {
    std::string s;
    for (int v = 0; v < Grid->GetVisibleColumnCount(); ++v)
      s += Text(Grid->GetVisibleColumn(v)->Caption()) + "|";
    for (int i = 0; i < Grid->GetAbsoluteCount(); ++i)
      for (int v = 0; v < Grid->GetVisibleColumnCount(); ++v)
        s += ";" + Text(Grid->GetCellText(Grid->GetAbsoluteNode(i), Grid->GetVisibleColumn(v)->Index()));
    return s;
  }
};

TEST_F(SynonymsInTurnTest, InstitutionsThenSexesEachShowTheCurrentEntrysNames) {
  std::string institutionShown, sexShown, institutionAgain;
  int institution = 0, sex = 0, steps = 0;
  std::string sexClicked;
  WhenModal<TSpravForm>([&](TSpravForm* S) {
    ++steps;
    institution = DataModule2->M_COLLAGE->FieldByName(u"M_COLLAGEID")->AsInteger();
    WhenModal<TShowSynonymForm>([&](TShowSynonymForm* W) {
      ++steps;
      institutionShown = GridShown(W->dxDBGrid1);
      WhenModal<TSpravForm>([&](TSpravForm* S2) {
        ++steps;
        // The sexes, on the last page: the second row clicked, then its synonyms.
        S2->PageControl1->SetActivePageIndex(3);
        Application->ProcessMessages();
        TdxDBGrid* sexes = S2->SexDBGrid;
        RECT r{};
        sexes->GetNodeRect(sexes->GetAbsoluteNode(1), r);
        SimulateClick(TSimButton::Left,
                      sexes->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
        for (int i = 0; i < 4; ++i) Application->ProcessMessages();
        sex = DataModule2->M_SEX->FieldByName(u"M_SEXID")->AsInteger();
        sexClicked = Text(sexes->GetCellText(sexes->GetAbsoluteNode(1), sexes->GetVisibleColumn(0)->Index()));
        WhenModal<TShowSynonymForm>([&](TShowSynonymForm* W2) {
          ++steps;
          sexShown = GridShown(W2->dxDBGrid1);
          WhenModal<TSpravForm>([&](TSpravForm* S3) {
            ++steps;
            // The institutions' synonyms once more: the window closed their data set, it opens again.
            S3->PageControl1->SetActivePageIndex(0);
            Application->ProcessMessages();
            WhenModal<TShowSynonymForm>([&](TShowSynonymForm* W3) {
              ++steps;
              institutionAgain = GridShown(W3->dxDBGrid1);
              WhenModal<TSpravForm>([&](TSpravForm* S4) {
                ++steps;
                S4->ACloseSprav->Execute();
              });
              Press(W3->ToolButton1);
            });
            Press(S3->ToolButton4);
          });
          Press(W2->ToolButton1);
        });
        Press(S2->ToolButton6);
      });
      Press(W->ToolButton1);
    });
    Press(S->ToolButton4);
  });
  MainForm->ASprav->Execute();
  RunUntilIdle();
  SetMessagePumpHook(nullptr);

  ASSERT_EQ(steps, 7);
  const std::string oneColumn = institutionShown.substr(0, institutionShown.find('|') + 1);
  EXPECT_EQ(institutionShown, oneColumn + ";уч-" + std::to_string(institution));
  // The sex clicked became the current one, and its synonym is the one shown.
  EXPECT_EQ(Scalar(("select NAME from M_SEX where M_SEXID = " + std::to_string(sex)).c_str()), sexClicked);
  EXPECT_EQ(sexShown.substr(sexShown.find('|')), "|;пол-" + std::to_string(sex)) << sexShown;
  EXPECT_EQ(institutionAgain, institutionShown);
}

}  // namespace

namespace {

// A synonym corrected in the window's list (a new name typed over it, Enter) and the window closed
// with "Закрыть" keeps the correction.
TEST_F(SynonymsInTurnTest, ACorrectedSynonymIsKeptWhenTheWindowIsClosed) {
  int institution = 0;
  std::string stateBeforeClose;
  WhenModal<TSpravForm>([&](TSpravForm* S) {
    institution = DataModule2->M_COLLAGE->FieldByName(u"M_COLLAGEID")->AsInteger();
    WhenModal<TShowSynonymForm>([&](TShowSynonymForm* W) {
      TdxDBGrid* grid = W->dxDBGrid1;
      RECT r{};
      grid->GetNodeRect(grid->GetAbsoluteNode(0), r);
      const POINT cell = grid->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      SimulateClick(TSimButton::Left, cell);
      for (int i = 0; i < 4; ++i) Application->ProcessMessages();
      SimulateKeyPress(VK_RETURN);  // Enter shows the editor
      for (int i = 0; i < 4; ++i) Application->ProcessMessages();
      SimulateKeyPress('A', 2);
      SimulateText(u"исправлено");
      SimulateKeyPress(VK_RETURN);
      for (int i = 0; i < 4; ++i) Application->ProcessMessages();
      stateBeforeClose = std::to_string(static_cast<int>(DataModule2->M_COLLAGESYNONYM->State()));
      WhenModal<TSpravForm>([&](TSpravForm* S2) { S2->ACloseSprav->Execute(); });
      Press(W->ToolButton1);
    });
    Press(S->ToolButton4);
  });
  MainForm->ASprav->Execute();
  RunUntilIdle();
  SetMessagePumpHook(nullptr);
  EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
  EXPECT_EQ(
      Scalar(
          ("select NAME from M_COLLAGESYNONYM where M_COLLAGEID = " + std::to_string(institution)).c_str()),
      "исправлено")
      << "state before closing: " << stateBeforeClose;
}

}  // namespace

namespace {

// The navigator's "Изменить запись" on an entry without synonyms would start a new row, stored with
// no entry and never shown again: for each of the four tables it is refused, said in Russian, and
// nothing typed and "Сохранить изменения" store anything.
TEST_F(SynonymsInTurnTest, EditingAnEmptySynonymListAddsNoSynonymWithoutItsEntry) {
  struct TCase {
    const char* Table;
    int Page;
    std::function<void(TSpravForm*)> Open;
  };
  const TCase cases[] = {
      {"M_COLLAGESYNONYM", 0, [](TSpravForm* S) { Press(S->ToolButton4); }},
      {"M_DEPSYNONYM", 1, [](TSpravForm* S) { S->N13->Click(); }},
      {"M_SEXSYNONYM", 3, [](TSpravForm* S) { Press(S->ToolButton6); }},
      {"M_KATEDUSYNONYM", 3, [](TSpravForm* S) { Press(S->ToolButton1); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Table);
    Exec(std::string("delete from ") + c.Table);
    boxes.clear();
    bool shown = false;
    WhenModal<TSpravForm>([&](TSpravForm* S) {
      S->PageControl1->SetActivePageIndex(c.Page);
      Application->ProcessMessages();
      WhenModal<TShowSynonymForm>([&](TShowSynonymForm* W) {
        shown = true;
        Press(W->DBNavigator1->Buttons(nbEdit));
        for (int i = 0; i < 4; ++i) Application->ProcessMessages();
        TdxDBGrid* grid = W->dxDBGrid1;
        SimulateClick(TSimButton::Left, grid->ClientToScreen(POINT{grid->Width() / 2, grid->Height() / 4}));
        SimulateText(u"без владельца");
        for (int i = 0; i < 4; ++i) Application->ProcessMessages();
        Press(W->DBNavigator1->Buttons(nbPost));
        for (int i = 0; i < 4; ++i) Application->ProcessMessages();
        WhenModal<TSpravForm>([&](TSpravForm* S2) { S2->ACloseSprav->Execute(); });
        Press(W->ToolButton1);
      });
      c.Open(S);
    });
    MainForm->ASprav->Execute();
    RunUntilIdle();
    SetMessagePumpHook(nullptr);
    delete SpravForm;
    SpravForm = NewForm<TSpravForm>(nullptr);
    ASSERT_TRUE(shown);
    EXPECT_EQ(Scalar((std::string("select count(*) from ") + c.Table).c_str()), "0");
    ASSERT_FALSE(boxes.empty()) << "the refusal is said";
    EXPECT_EQ(boxes.front().Text,
              "Синоним добавляется только при импорте; здесь синонимы можно исправить или удалить.");
  }
}

}  // namespace
