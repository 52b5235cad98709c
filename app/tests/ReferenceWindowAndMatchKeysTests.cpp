// The reference-tables window and the import's matching dialogs worked by keys as a user does:
// a delete question answered No, the synonym window refusing a new row, Enter and Esc inside a
// matching dialog's list.
#include <gtest/gtest.h>

#include "app/DateDlg.h"
#include "app/PeopleDlg.h"
#include "app/RayonDepDlg.h"
#include "app/ReferenceDlg.h"
#include "app/ShowSynonym.h"
#include "app/SpravForm.h"
#include "app/tests/AppTestSupport.h"
#include "platform/win/Input.h"

namespace {

// Drives the reference window and the matching dialogs through their real message loop. Each test
// registers a handler with WhenModal before the call that opens the window, because that call
// returns only once the window has closed. The handler acts on the open form, copies what it sees
// into locals captured by reference, and closes the form; most expectations then run on those
// locals and on the database. Nested windows follow the same order inside the outer handler.
// Settle stands between an action and the reading of its effect.
class ReferenceKeysTest : public AppTest {
 protected:
  // Pumps the queue a fixed four rounds, so that messages posted while one round is handled get
  // their turn in the next. It does not move the test clock.
  static void Settle() {
    for (int i = 0; i < 4; ++i) Application->ProcessMessages();
  }
  // Row is an absolute index counted from 0. The click lands in the middle of the row's rectangle
  // in the grid's own coordinates: a row spanning 0..200 by 20..40 is clicked at (100, 30). A real
  // click moves both the keyboard focus and the current row, which the key presses after it rely
  // on.
  void FocusGrid(TdxDBGrid* Grid, int Row) {
    RECT r{};
    Grid->GetNodeRect(Grid->GetAbsoluteNode(Row), r);
    ClickAt(Grid, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Settle();
  }
};

TEST_F(ReferenceKeysTest, TerritoryDeleteAnsweredNoChangesNothing) {
  StartShowingList(10);
  std::vector<TShownBox> asked;
  std::string name, before, after;
  bool enabled = false;
  WhenModal<TSpravForm>([&](TSpravForm* F) {
    F->PageControl1->SetActivePage(F->TabSheet2);
    Settle();
    // Kind 3 is the territory kind here. Moving the data set moves the current node, and the
    // Settle after it lets the commands catch up before their enabled state is read.
    ASSERT_TRUE(DataModule2->M_DEP->Locate(u"M_VIDDEPID", Variant(3), {}));
    Settle();
    name = Text(DataModule2->M_DEP->FieldByName(u"SHORTNAME")->AsString());
    enabled = F->ADelTerritory->Enabled() && !F->ADelDep->Enabled();
    // Taken after the move to the node and just before the command, so a difference between the
    // two dumps can come only from the delete.
    before = DatabaseDump();
    // Answers in place of the user and records the question. The parameter named Text hides the
    // helper Text() inside this lambda, hence StringToUtf8.
    SetMessageBoxHook([&asked](const String& Text, const String& Caption, UINT Type) {
      asked.push_back({StringToUtf8(Text), StringToUtf8(Caption), Type});
      return IDNO;
    });
    F->ADelTerritory->Execute();
    Settle();
    after = DatabaseDump();
    F->ACloseSprav->Execute();
  });
  MainForm->ASprav->Execute();
  Settle();
  EXPECT_TRUE(enabled) << "a territory can be deleted as a territory, not as an organisation";
  // Stops the test here unless exactly one question came, since the lines below index asked[0].
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Text, "Вы действительно хотите удалить территорию \"" + name + "\"?");
  EXPECT_EQ(asked[0].Caption, "Внимание");
  // Masking lets other flags vary: a type of 0x124, which adds a default-button flag, still gives
  // 0x4 here and 0x20 for the icon below.
  EXPECT_EQ(asked[0].Type & MB_YESNO, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(asked[0].Type & MB_ICONQUESTION, static_cast<UINT>(MB_ICONQUESTION));
  EXPECT_EQ(after, before);
}

TEST_F(ReferenceKeysTest, SynonymWindowShowsTheNameColumnAndRefusesANewRowByKeys) {
  StartShowingList(10);
  // The first kind by name is expected to be the row the page opens on; the handler confirms this
  // before opening the synonyms, so the row inserted below belongs to the kind being shown.
  const std::string kind = Scalar("select M_KATEDUID from M_KATEDU order by M_KATEDUNAME");
  Exec("insert into M_KATEDUSYNONYM (M_KATEDUID, NAME) values (" + kind + ", 'повышение квалиф.')");
  std::string caption, columns, cells;
  // Starts at -1 so that a handler that never ran cannot pass for an empty or one-row grid.
  int wide = 0, rowsAfterKeys = -1;
  bool browsing = false;
  WhenModal<TSpravForm>([&](TSpravForm* F) {
    F->PageControl1->SetActivePage(F->TabSheet4);
    Settle();
    ASSERT_EQ(Text(DataModule2->M_KATEDU->FieldByName(u"M_KATEDUID")->AsString()), kind);
    WhenModal<TShowSynonymForm>([&](TShowSynonymForm* S) {
      caption = Text(S->Caption());
      TdxDBGrid* g = S->dxDBGrid1;
      for (int v = 0; v < g->GetVisibleColumnCount(); ++v) {
        RECT cell{};
        g->GetCellRect(g->TopVisibleNode(), v, cell);
        columns += Text(g->GetVisibleColumn(v)->Caption()) + ";";
        // Overwritten on each pass, so it ends as the width of the last visible column, which is
        // the only one when the columns check holds.
        wide = cell.right - cell.left;
      }
      for (int i = 0; i < g->GetAbsoluteCount(); ++i)
        cells += Text(g->GetCellText(g->GetAbsoluteNode(i), g->GetVisibleColumn(0)->Index())) + ";";
      // Insert, and Down past the last row: neither starts a new synonym.
      FocusGrid(g, 0);
      // The grid holds one synonym, so row 0 is also the last row and the Down that follows
      // already tries to go past the end.
      SimulateKeyPress(VK_INSERT);
      Settle();
      SimulateKeyPress(VK_DOWN);
      Settle();
      rowsAfterKeys = g->GetAbsoluteCount();
      // Browse state rules out a row begun but not yet posted; the count in the database at the
      // end rules out one that was stored.
      browsing = S->DBNavigator1->DataSource()->DataSet()->State() == dsBrowse;
      S->ToolButton1Click(S->ToolButton1);
    });
    F->ToolButton1Click(F->ToolButton1);
    Settle();
    F->ACloseSprav->Execute();
  });
  MainForm->ASprav->Execute();
  Settle();
  EXPECT_EQ(caption, "Синонимы");
  EXPECT_EQ(columns, "Наименование;") << "the key and the owner's id stay hidden";
  EXPECT_GT(wide, 100) << "the one column fills the window";
  EXPECT_NE(cells.find("повышение квалиф."), std::string::npos) << cells;
  EXPECT_EQ(rowsAfterKeys, 1);
  EXPECT_TRUE(browsing);
  EXPECT_EQ(Scalar("select count(*) from M_KATEDUSYNONYM"), "1");
}

// An organisation added under a territory is named in place by typing, stored by Enter, and takes
// the territory's kind until the user changes it.
TEST_F(ReferenceKeysTest, OrganisationAddedUnderATerritoryIsNamedInPlaceAndTakesItsKind) {
  StartShowingList(5);
  std::string parent, editorShown, kindShown;
  WhenModal<TSpravForm>([&](TSpravForm* F) {
    F->PageControl1->SetActivePage(F->TabSheet2);
    Settle();
    ASSERT_TRUE(DataModule2->M_DEP->Locate(u"M_VIDDEPID", Variant(3), {}));
    Settle();
    // Read before the add command, because afterwards the current record is the new node and no
    // longer its parent.
    parent = Text(DataModule2->M_DEP->FieldByName(u"M_RAYON_DEPID")->AsString());
    // Simulated keys go to the focused control, so the tree needs the focus before its in-place
    // editor opens and receives the typing.
    F->DBTreeList->SetFocus();
    F->AAddDep->Execute();
    Settle();
    editorShown = F->DBTreeList->InplaceEditor() && F->DBTreeList->InplaceEditor()->Visible() ? "yes" : "no";
    SimulateText(u"Отдел кадров");
    SimulateKeyPress(VK_RETURN);
    Settle();
    String caption, value;
    // Finds the kind by its caption, so the order of the inspector's rows does not matter. If no
    // row has that caption, kindShown stays empty and the last expectation fails.
    for (int i = 0; i < F->dxDBInspector1->GetAbsoluteCount(); ++i) {
      F->dxDBInspector1->GetNodeTexts(F->dxDBInspector1->GetNodeByAbsoluteIndex(i), caption, value);
      if (Text(caption) == "вид узла") kindShown = Text(value);
    }
    F->ACloseSprav->Execute();
  });
  MainForm->ASprav->Execute();
  Settle();
  EXPECT_EQ(editorShown, "yes");
  EXPECT_EQ(Scalar("select count(*) from M_RAYON_DEP where SHORTNAME = 'Отдел кадров'"), "1");
  EXPECT_EQ(Scalar("select PARENT_ID from M_RAYON_DEP where SHORTNAME = 'Отдел кадров'"), parent);
  EXPECT_EQ(Scalar("select M_VIDDEPID from M_RAYON_DEP where SHORTNAME = 'Отдел кадров'"), "3");
  EXPECT_EQ(kindShown, Scalar("select NAME from M_VIDDEP where M_VIDDEPID = 3"));
}

// The ellipsis of an empty contract date starts the date dialog on today; OK stores the day alone.
TEST_F(ReferenceKeysTest, EmptyContractDateIsFilledFromTheDateDialogWithoutTime) {
  StartShowingList(5);
  const std::string collage = Scalar("select M_COLLAGEID from M_COLLAGE order by NAME");
  // Clears the institution's contracts so that the one inserted next is its only one; that insert
  // leaves DATEFINISH null, which is the empty date under test.
  Exec("delete from O_COLLAGE_DOGOVOR where M_COLLAGEID = " + collage);
  Exec("insert into O_COLLAGE_DOGOVOR (M_COLLAGEID, DOGOVOR_NUM, DATEBEGIN) values (" + collage +
       ", '7/2026', '2026-01-15')");
  // Moves the time well away from midnight, so that a time of day stored along with the date would
  // show in the text compared at the end.
  clock->Advance(15 * 3600 * 1000);  // a quarter past three in the afternoon
  std::string title, started;
  WhenModal<TSpravForm>([&](TSpravForm* F) {
    // The button handler works on the selected column, so the end date is selected before the
    // handler is called directly.
    F->DBGrid4->SetSelectedField(DataModule2->O_COLLAGE_DOGOVOR->FieldByName(u"DATEFINISH"));
    WhenModal<TDateDlgForm>([&](TDateDlgForm* D) {
      title = Text(D->Caption());
      started = Text(DateToStr(D->DateTimePicker1->Date()));
      D->OKBtn->Click();
    });
    F->DBGrid4EditButtonClick(F->DBGrid4);
    Settle();
    // Writes the edited record to the database, where the final select looks for it.
    DataModule2->O_COLLAGE_DOGOVOR->Post();
    F->ACloseSprav->Execute();
  });
  MainForm->ASprav->Execute();
  Settle();
  EXPECT_EQ(title, "Укажите дату");
  EXPECT_EQ(started, "10.12.2026");
  EXPECT_EQ(DateDlgForm, nullptr);
  EXPECT_EQ(Scalar(("select DATEFINISH from O_COLLAGE_DOGOVOR where M_COLLAGEID = " + collage).c_str()),
            "10.12.2026");
}

// Yes to the organisation's question deletes the node from the database and the tree; the tree
// then stands on a node whose commands match its kind.
TEST_F(ReferenceKeysTest, OrganisationDeleteAnsweredYesRemovesItFromTheTree) {
  StartShowingList(5);
  // Picks the lowest organisation key (kind 1 or 2) that no person and no child node refers to, so
  // the delete has neither to stumble over and exactly one node should go.
  const std::string org = Scalar(
      "select min(d.M_RAYON_DEPID) from M_RAYON_DEP d where d.M_VIDDEPID in (1, 2) and not exists (select * "
      "from "
      "O_PEOPLE p where p.M_RAYON_DEPID = d.M_RAYON_DEPID) and not exists (select * from M_RAYON_DEP c where "
      "c.PARENT_ID = d.M_RAYON_DEPID)");
  ASSERT_NE(org, "");
  std::vector<TShownBox> asked;
  int nodesBefore = 0, nodesAfter = 0;
  std::string commandsFollow;
  WhenModal<TSpravForm>([&](TSpravForm* F) {
    F->PageControl1->SetActivePage(F->TabSheet2);
    Settle();
    ASSERT_TRUE(DataModule2->M_DEP->Locate(u"M_RAYON_DEPID", Variant(std::stoi(org)), {}));
    Settle();
    nodesBefore = DataModule2->M_DEP->RecordCount();
    // Answers Yes to whatever is asked and keeps every question, so a second confirmation would
    // show as a second entry.
    SetMessageBoxHook([&asked](const String& Text, const String& Caption, UINT Type) {
      asked.push_back({StringToUtf8(Text), StringToUtf8(Caption), Type});
      return IDYES;
    });
    F->ADelDep->Execute();
    Settle();
    nodesAfter = DataModule2->M_DEP->RecordCount();
    // After the delete the current record is whichever node the tree moved to. Its kind decides
    // which of the two delete commands should be enabled; for kinds other than 1, 2 and 3 nothing
    // is expected, so the answer is "yes".
    const int kind = DataModule2->M_DEP->FieldByName(u"M_VIDDEPID")->AsInteger();
    if (kind == 3)
      commandsFollow = F->ADelTerritory->Enabled() && !F->ADelDep->Enabled() ? "yes" : "no";
    else if (kind == 1 || kind == 2)
      commandsFollow = !F->ADelTerritory->Enabled() && F->ADelDep->Enabled() ? "yes" : "no";
    else
      commandsFollow = "yes";
    F->ACloseSprav->Execute();
  });
  MainForm->ASprav->Execute();
  Settle();
  ASSERT_EQ(asked.size(), 1u) << "one question, no second one from the tree";
  EXPECT_EQ(asked[0].Text.find("Вы действительно хотите удалить организацию \""), 0u) << asked[0].Text;
  EXPECT_EQ(asked[0].Caption, "Внимание");
  EXPECT_EQ(Scalar(("select count(*) from M_RAYON_DEP where M_RAYON_DEPID = " + org).c_str()), "0");
  // The chosen node has no children, so the count drops by one: 40 nodes would become 39.
  EXPECT_EQ(nodesAfter, nodesBefore - 1);
  EXPECT_EQ(commandsFollow, "yes");
}

// The place-of-work synonyms follow the node clicked in the tree, not the first node of the data
// set the synonyms hang on.
TEST_F(ReferenceKeysTest, PlaceSynonymsFollowTheNodeClickedInTheTree) {
  StartShowingList(5);
  std::vector<std::string> shown;
  WhenModal<TSpravForm>([&](TSpravForm* F) {
    F->PageControl1->SetActivePage(F->TabSheet2);
    Settle();
    TdxDBTreeList* tree = F->DBTreeList;
    const int top = tree->GetAbsoluteIndex(tree->TopVisibleNode());
    // Two nodes below the top visible one, neither of them the first on screen. If the top index
    // is 0, rows 1 and 3 are clicked.
    for (int row : {top + 1, top + 3}) {
      RECT r{};
      tree->GetNodeRect(tree->GetAbsoluteNode(row), r);
      ClickAt(tree, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
      Settle();
      const std::string key = Text(DataModule2->M_DEP->FieldByName(u"M_RAYON_DEPID")->AsString());
      // The synonym's text carries its node's key, so a window showing another node's synonyms is
      // told apart. In the second pass both synonyms exist, and only the clicked node's may
      // appear.
      Exec("insert into M_DEPSYNONYM (M_RAYON_DEPID, LONGNAME) values (" + key + ", 'синоним узла " + key +
           "')");
      WhenModal<TShowSynonymForm>([&shown, key](TShowSynonymForm* S) {
        TdxDBGrid* g = S->dxDBGrid1;
        std::string rows;
        for (int i = 0; i < g->GetAbsoluteCount(); ++i)
          rows += Text(g->GetCellText(g->GetAbsoluteNode(i), g->GetVisibleColumn(0)->Index())) + ";";
        // A mismatch keeps the rows seen and the key expected, so the failed comparison prints
        // them.
        shown.push_back(rows == "синоним узла " + key + ";" ? "ok" : rows + " for " + key);
        S->ToolButton1Click(S->ToolButton1);
      });
      F->N13Click(F->N13);
      Settle();
    }
    F->ACloseSprav->Execute();
  });
  MainForm->ASprav->Execute();
  Settle();
  EXPECT_EQ(shown, (std::vector<std::string>{"ok", "ok"}));
}

// Enter on a row of the list chooses it as OK does; Esc there cancels.
TEST_F(ReferenceKeysTest, EnterAndEscInsideTheMatchingDialogsListAnswerTheDialog) {
  StartShowingList(10);
  struct TCase {
    UINT Key;
    TModalResult Result;
  };
  for (const TCase& c : {TCase{VK_RETURN, mrOk}, TCase{VK_ESCAPE, mrCancel}}) {
    SCOPED_TRACE(c.Key);
    // The test owns the dialog and deletes it only after reading SelectedID, which must still be
    // there once ShowModal has returned.
    auto* dlg = NewForm<TKatEduDlg>(nullptr);
    std::string second, title, buttons;
    WhenModal<TKatEduDlg>([&](TKatEduDlg* D) {
      title = Text(D->Caption());
      buttons =
          Text(D->OKBtn->Caption()) + "|" + Text(D->CancelBtn->Caption()) + "|" + Text(D->SkipBtn->Caption());
      D->PageControl1->SetActivePage(D->TabSheet1);
      Settle();
      FocusGrid(D->dxDBGrid1, 0);
      // Moves off the clicked first row, so a dialog that returned its starting row instead of the
      // focused one would fail the key comparison.
      SimulateKeyPress(VK_DOWN);
      Settle();
      // Read before the key that closes the dialog, as the value SelectedID is held against.
      second = Text(DataModule2->M_KATEDU->FieldByName(u"M_KATEDUID")->AsString());
      SimulateKeyPress(c.Key);
      Settle();
    });
    const TModalResult result = dlg->ShowModal();
    EXPECT_EQ(title, "Выбор");
    EXPECT_EQ(buttons, "OK|Отмена|Пропустить");
    EXPECT_EQ(result, c.Result);
    EXPECT_EQ(std::to_string(dlg->SelectedID), second) << "the focused row's key, whatever closed the dialog";
    delete dlg;
  }
}

// The same keys inside the place-of-work dialog's tree, on its association page.
TEST_F(ReferenceKeysTest, EnterAndEscInsideThePlaceOfWorkTreeAnswerTheDialog) {
  StartShowingList(5);
  for (const auto& [key, expected] : {std::pair{VK_RETURN, mrOk}, std::pair{VK_ESCAPE, mrCancel}}) {
    SCOPED_TRACE(key);
    auto* dlg = NewForm<TRayonDepDlg>(nullptr);
    std::string focused;
    // The key is copied by an init-capture because a structured binding cannot portably be
    // captured by name in a lambda.
    WhenModal<TRayonDepDlg>([&, key = key](TRayonDepDlg* D) {
      D->PageControl1->SetActivePage(D->TabSheet1);
      // Runs the page's change handler explicitly, so its work is done before the tree is clicked.
      D->PageControl1Change(D->PageControl1);
      Settle();
      TdxDBTreeList* tree = D->dxDBTreeList1;
      RECT r{};
      tree->GetNodeRect(tree->GetAbsoluteNode(1), r);
      ClickAt(tree, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
      Settle();
      SimulateKeyPress(VK_DOWN);
      Settle();
      focused = Text(DataModule2->M_RAYON_DEP->FieldByName(u"M_RAYON_DEPID")->AsString());
      SimulateKeyPress(key);
      Settle();
    });
    EXPECT_EQ(dlg->ShowModal(), expected);
    EXPECT_EQ(std::to_string(dlg->SelectedID), focused);
    delete dlg;
  }
}

// Enter in the person dialog's search box moves its list and leaves the dialog open; Esc then
// cancels with the card found.
TEST_F(ReferenceKeysTest, EnterInThePersonDialogsSearchBoxMovesTheListWithoutClosing) {
  StartShowingList(20);
  // Takes the last name in descending order's first place, the greatest one, so a list sorted by
  // name has to travel to reach it.
  const std::string wanted = Scalar("select FSTNAME from O_PEOPLE order by FSTNAME desc");
  auto* dlg = NewForm<TPeopleDlg>(nullptr);
  std::string afterEnter, stillOpen;
  WhenModal<TPeopleDlg>([&](TPeopleDlg* D) {
    D->PageControl1->SetActivePage(D->TabSheet1);
    Settle();
    ClickAt(D->LabeledEdit4, 5, 5);
    Settle();
    SimulateText(Utf8ToString(wanted));
    SimulateKeyPress(VK_RETURN);
    Settle();
    afterEnter = Text(DataModule2->PeopleSeek->FieldByName(u"FSTNAME")->AsString());
    // Any modal result other than mrNone would end the dialog, so both visibility and the result
    // are checked before Esc is sent.
    stillOpen = D->Visible() && D->ModalResult() == mrNone ? "open" : "closed";
    SimulateKeyPress(VK_ESCAPE);
    Settle();
  });
  const TModalResult result = dlg->ShowModal();
  EXPECT_EQ(Text(dlg->Caption()), "Выбор");
  EXPECT_EQ(afterEnter, wanted);
  EXPECT_EQ(stillOpen, "open");
  EXPECT_EQ(result, mrCancel);
  // Cancelling must not move the data set back: it still stands on the card the search found.
  EXPECT_EQ(Text(DataModule2->PeopleSeek->FieldByName(u"FSTNAME")->AsString()), wanted);
  delete dlg;
}

}  // namespace
