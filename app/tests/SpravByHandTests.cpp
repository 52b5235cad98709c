// The reference-tables window worked from the main window: an organisation added under a territory
// takes the territory's kind and parent, its name typed in the tree; the delete questions answered
// No change nothing; a contract's empty date picked in the date dialog is stored without its time;
// the synonym window offers no insertion.
#include <gtest/gtest.h>

#include "app/DateDlg.h"
#include "app/ShowSynonym.h"
#include "app/SpravForm.h"
#include "app/tests/AppTestSupport.h"
#include "platform/win/Input.h"

namespace {

// Works the reference window the way a user does, with keys, clicks and its own commands, then
// checks what reached the database. InSprav opens the window through the main form and runs a
// test's script inside the modal loop; values the script captures by reference are compared after
// the window has closed. Scripts that depend on a record move a shared DataModule2 data set to it
// and call Settle before acting, so that the window has caught up with the move.
class SpravByHand : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(10);
  }
  static void Settle() {
    // The passes repeat so that work queued while earlier messages were handled also gets its
    // turn.
    for (int i = 0; i < 4; ++i) Application->ProcessMessages();
  }
  // Runs Script in the shown reference window, then closes it.
  void InSprav(std::function<void(TSpravForm*)> Script) {
    bool ran = false;
    // The script is registered before the window opens, since ASpravExecute does not return until
    // the modal window closes. A failed ASSERT in Script leaves only Script, so the close below
    // still ends the loop; ran shows afterwards that the window came up at all.
    WhenModal<TSpravForm>([&](TSpravForm* F) {
      ran = true;
      Script(F);
      if (F->Visible()) F->Close();
    });
    MainForm->ASpravExecute(MainForm);
    RunUntilIdle();
    EXPECT_TRUE(ran);
  }
};

TEST_F(SpravByHand, AnOrganisationAddedUnderATerritoryTakesItsKindAndParentAndTheNameTyped) {
  const std::string territory = Scalar("select min(M_RAYON_DEPID) from M_RAYON_DEP where M_VIDDEPID = 3 and PARENT_ID > 0");
  ASSERT_NE(territory, "none");
  const std::string before = Scalar("select count(*) from M_RAYON_DEP");
  InSprav([&](TSpravForm* F) {
    F->PageControl1->SetActivePageIndex(1);
    Settle();
    ASSERT_TRUE(DataModule2->M_DEP->Locate(u"M_RAYON_DEPID", Variant(std::stoi(territory)), {}));
    Settle();
    EXPECT_TRUE(F->AAddDep->Enabled());
    EXPECT_FALSE(F->ADelDep->Enabled()) << "a territory is not deleted as an organisation";
    F->DBTreeList->SetFocus();
    F->AAddDep->Execute();
    Settle();
    EXPECT_TRUE(boxes.empty()) << "the new node, without a key yet, is focused without an error: "
                               << (boxes.empty() ? "" : boxes.front().Text);
    ASSERT_NE(F->DBTreeList->InplaceEditor(), nullptr) << "the new node's name is edited at once";
    SimulateText(u"Орган 😀 новый");
    SimulateKeyPress(VK_RETURN);
    Settle();
    // The record may still be in insert state after Return; posting it puts the row in the table
    // before the queries below read it.
    if (DataModule2->M_DEP->State() != dsBrowse) DataModule2->M_DEP->Post();
  });
  EXPECT_EQ(Scalar("select count(*) from M_RAYON_DEP"), std::to_string(std::stoi(before) + 1));
  // PARENT_ID must be the key of the territory itself: for key 7 the expected text is 7|3.
  EXPECT_EQ(Scalar("select PARENT_ID || '|' || M_VIDDEPID from M_RAYON_DEP where SHORTNAME = 'Орган 😀 новый'"),
            territory + "|3");
}

TEST_F(SpravByHand, DeleteQuestionsAnsweredNoChangeNothing) {
  std::vector<std::string> questions;
  // Answers No to each question and keeps it as caption, colon and text, so one string comparison
  // below covers both parts.
  SetMessageBoxHook([&](const String& Text, const String& Caption, UINT) {
    questions.push_back(StringToUtf8(Caption) + ": " + StringToUtf8(Text));
    return IDNO;
  });
  const std::string territory = Scalar("select min(M_RAYON_DEPID) from M_RAYON_DEP where M_VIDDEPID = 3 and PARENT_ID > 0");
  const std::string body = Scalar("select min(M_RAYON_DEPID) from M_RAYON_DEP where M_VIDDEPID = 1");
  const std::string dump = DatabaseDump();
  InSprav([&](TSpravForm* F) {
    F->PageControl1->SetActivePageIndex(1);
    Settle();
    DataModule2->M_DEP->Locate(u"M_RAYON_DEPID", Variant(std::stoi(territory)), {});
    Settle();
    F->ADelTerritory->Execute();
    DataModule2->M_DEP->Locate(u"M_RAYON_DEPID", Variant(std::stoi(body)), {});
    Settle();
    F->ADelDep->Execute();
    Settle();
  });
  ASSERT_EQ(questions.size(), 2u);
  // rfind from position 0 matches only at the start, which leaves open the name after the opening
  // quote.
  EXPECT_EQ(questions[0].rfind("Внимание: Вы действительно хотите удалить территорию \"", 0), 0u) << questions[0];
  EXPECT_EQ(questions[1].rfind("Внимание: Вы действительно хотите удалить организацию \"", 0), 0u) << questions[1];
  EXPECT_EQ(DatabaseDump(), dump);
}

TEST_F(SpravByHand, AnEmptyContractDatePickedIsStoredWithoutItsTime) {
  const std::string collage = Scalar("select min(M_COLLAGEID) from M_COLLAGE");
  Exec("insert into O_COLLAGE_DOGOVOR (M_COLLAGEID, DOGOVOR_NUM) values (" + collage + ", 'Д-1')");
  // 825 minutes are 49,500 seconds, or 49,500,000 milliseconds. A time far from midnight makes it
  // visible whether the time of day was kept or dropped.
  clock->Advance(((13 * 60 + 45) * 60) * 1000.0);  // 13:45 of the clock's day
  TDateTime started = 0;
  InSprav([&](TSpravForm* F) {
    DataModule2->M_COLLAGE->Locate(u"M_COLLAGEID", Variant(std::stoi(collage)), {});
    Settle();
    F->DBGrid4->SetSelectedField(DataModule2->O_COLLAGE_DOGOVOR->FieldByName(u"DATEBEGIN"));
    WhenModal<TDateDlgForm>([&](TDateDlgForm* D) {
      started = D->DateTimePicker1->DateTime();
      ClickAt(D->OKBtn, 5, 5);
    });
    F->DBGrid4EditButtonClick(F->DBGrid4);
    Settle();
    if (DataModule2->O_COLLAGE_DOGOVOR->State() != dsBrowse) DataModule2->O_COLLAGE_DOGOVOR->Post();
  });
  EXPECT_NEAR(started, Now(), 1.0 / 24 / 60) << "an empty date starts at the current date and time";
  EXPECT_GT(started - EncodeDate(2026, 12, 10), 13.0 / 24) << "with its time";
  EXPECT_EQ(Scalar("select count(*) from O_COLLAGE_DOGOVOR where DOGOVOR_NUM = 'Д-1' and DATEBEGIN is not null"), "1");
  TADOQuery q(nullptr);
  q.SetConnection(DataModule2->ADOConnection1);
  q.SQL()->SetText(u"select DATEBEGIN from O_COLLAGE_DOGOVOR where DOGOVOR_NUM = 'Д-1'");
  q.Open();
  // The whole part of a TDateTime counts days and the fraction is the time, so 13:45 left in would
  // add about 0.573 and fail this exact comparison.
  EXPECT_DOUBLE_EQ(q.Fields()->Fields(0)->AsDateTime(), EncodeDate(2026, 12, 10));
}

TEST_F(SpravByHand, TheSynonymWindowOffersNoInsertion) {
  InSprav([&](TSpravForm* F) {
    WhenModal<TShowSynonymForm>([&](TShowSynonymForm* S) {
      EXPECT_FALSE(S->DBNavigator1->VisibleButtons().Contains(nbInsert));
      EXPECT_FALSE(S->dxDBGrid1->CanInsertRecords());
      const int before = S->dxDBGrid1->GetAbsoluteCount();
      S->dxDBGrid1->SetFocus();
      // Insert, and Down past the last row, are the usual keys for adding a record in a data grid;
      // the state and the row count must both show that nothing was added.
      SimulateKeyPress(VK_INSERT);
      SimulateKeyPress(VK_DOWN);
      Settle();
      EXPECT_NE(S->DBNavigator1->DataSource()->DataSet()->State(), dsInsert);
      EXPECT_EQ(S->dxDBGrid1->GetAbsoluteCount(), before);
      ClickAt(S->ToolButton1, S->ToolButton1->Width() / 2, S->ToolButton1->Height() / 2);
    });
    ClickAt(F->ToolButton4, F->ToolButton4->Width() / 2, F->ToolButton4->Height() / 2);
    Settle();
  });
}

}  // namespace
