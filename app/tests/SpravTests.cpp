// The reference window on a real demo database, opened from the main window's "Справочники":
// the data sets it opens, the tree's commands enabled by node kind, adding and deleting nodes with
// their questions, the synonym window's columns, and a contract date set through the date dialog.
#include <functional>

#include "app/DateDlg.h"
#include "app/ShowSynonym.h"
#include "app/SpravForm.h"
#include "app/tests/AppTestSupport.h"
#include "platform/forms/testing/IdleStep.h"

namespace {

// Runs the reference window in its modal loop on a demo database and checks what it shows, the
// state of the shared DataModule2 data sets and what the tables hold afterwards. Start must come
// first, as it brings up the main window and makes the SpravForm that the first showing uses and
// frees. WithSprav then opens the window and runs a script that has to close it. GoToNode moves
// the tree's data set, whose AfterScroll handler switches the window's commands, and Answer
// supplies the replies to message boxes and records each one in boxes.
class SpravTest : public AppTest {
 protected:
  void Start() {
    StartShowingList(5);
    // The window has no owner to delete it, so it goes either after its showing or in TearDown.
    SpravForm = NewForm<TSpravForm>(nullptr);  // as the program makes it at start
  }
  TADODataSet* Tree() const { return DataModule2->M_DEP; }
  // Opens the reference window from the menu; Script runs inside its modal loop and must close it.
  void WithSprav(std::function<void(TSpravForm*)> Script) {
    // Registered before the action runs, because Execute returns only once the window has closed.
    // The RunUntilIdle inside lets the opening finish before Script looks at the window; the one
    // after Execute does the same for the closing before results are checked.
    WhenModal<TSpravForm>([Script](TSpravForm* sprav) {
      RunUntilIdle();
      Script(sprav);
    });
    MainForm->ASprav->Execute();
    RunUntilIdle();
  }
  // Message boxes answered in turn by Answers.
  void Answer(std::vector<int> Answers) {
    // The counter n lives in the mutable lambda and moves on with each box, so {IDNO, IDYES}
    // answers No, then Yes. Once the answers run out a box gets IDCANCEL but is still recorded, so
    // an unexpected question shows in the size of boxes.
    SetMessageBoxHook([this, Answers, n = size_t(0)](const String& T, const String& C, UINT Type) mutable {
      boxes.push_back({StringToUtf8(T), StringToUtf8(C), Type});
      return n < Answers.size() ? Answers[n++] : IDCANCEL;
    });
  }
  void TearDown() override {
    // A showing leaves SpravForm null, and deleting null does nothing; a window made but never
    // shown is freed here.
    delete SpravForm;
    SpravForm = nullptr;
    AppTest::TearDown();
  }
  void GoToNode(const char16_t* ShortName) {
    // A failed ASSERT returns from this helper alone, so the calling script goes on with whatever
    // record is current.
    ASSERT_TRUE(Tree()->Locate(u"SHORTNAME", Variant(String(ShortName)), {}));
  }
};

TEST_F(SpravTest, ShowingOpensTheReferenceDataSetsAndFreesTheWindowAfterwards) {
  Start();
  TDataModule2* dm = DataModule2;
  std::string caption;
  std::vector<std::string> contractTitles;
  WithSprav([&](TSpravForm* s) {
    caption = Text(s->Caption());
    EXPECT_EQ(s->PageControl1->ActivePage(), s->TabSheet1);
    for (TDataSet* d : {static_cast<TDataSet*>(dm->M_COLLAGE), static_cast<TDataSet*>(dm->O_COLLAGE_DOGOVOR),
                        static_cast<TDataSet*>(dm->M_KATEDU), static_cast<TDataSet*>(dm->M_ASSESS),
                        static_cast<TDataSet*>(dm->M_KAT), static_cast<TDataSet*>(dm->M_SEX),
                        static_cast<TDataSet*>(dm->M_DEP)})
      EXPECT_TRUE(d->Active()) << Text(d->Name());
    for (int i = 0; i < s->DBGrid4->Columns()->Count(); ++i)
      contractTitles.push_back(Text(s->DBGrid4->Columns()->Items(i)->Title()->Caption()));
    EXPECT_EQ(s->CollageDBGrid->GetAbsoluteCount(), dm->M_COLLAGE->RecordCount());
    EXPECT_EQ(s->DBTreeList->PopupMenu(), s->PopupMenu3);
    s->Close();
  });
  EXPECT_EQ(caption, "Справочники");
  EXPECT_EQ(contractTitles, (std::vector<std::string>{"Договор о сотрудничестве", "С", "ПО"}));
  EXPECT_EQ(SpravForm, nullptr) << "freed after the showing";
  EXPECT_TRUE(dm->M_DEP->Active()) << "the data sets stay open";
  // The next showing makes a new window.
  bool shownAgain = false;
  // SpravForm is null by now, so the action has to make the window itself instead of using the one
  // from Start.
  WithSprav([&](TSpravForm* s) {
    shownAgain = true;
    s->Close();
  });
  EXPECT_TRUE(shownAgain);
}

TEST_F(SpravTest, TheTreesCommandsFollowTheKindOfTheCurrentNode) {
  Start();
  struct Case {
    const char16_t* node;
    bool addTerritory, delTerritory, addDep, delDep;
  };
  WithSprav([&](TSpravForm* s) {
    // The flags follow the field order above: add territory, delete territory, add organisation,
    // delete organisation. A territory allows all but the last, a body only the last two.
    const Case cases[] = {
        {u"г. Северск", true, true, true, false},       // territory
        {u"Минфин области", false, false, true, true},  // state body
        {u"Отдел культуры", false, false, true, true},  // municipal body
        {u"Заречный район", true, true, true, false},
    };
    for (const Case& c : cases) {
      GoToNode(c.node);
      const std::string at = Text(c.node);
      EXPECT_EQ(s->AAddTerritory->Enabled(), c.addTerritory) << at;
      EXPECT_EQ(s->ADelTerritory->Enabled(), c.delTerritory) << at;
      EXPECT_EQ(s->AAddDep->Enabled(), c.addDep) << at;
      EXPECT_EQ(s->ADelDep->Enabled(), c.delDep) << at;
    }
    // Any other kind leaves the commands as they were.
    GoToNode(u"Облизбирком");
    // Starting from both values tells commands left alone from commands set to a fixed value. The
    // handler is called directly because the cursor does not move here, so no scroll would call
    // it.
    for (bool on : {false, true}) {
      for (TAction* a : {s->AAddTerritory, s->ADelTerritory, s->AAddDep, s->ADelDep}) a->SetEnabled(on);
      DataModule2->M_DEPAfterScroll(Tree());
      for (TAction* a : {s->AAddTerritory, s->ADelTerritory, s->AAddDep, s->ADelDep})
        EXPECT_EQ(a->Enabled(), on) << Text(a->Name());
    }
    s->Close();
  });
  // Without the window the handler has nothing to change, and nothing fails.
  Tree()->First();
  Tree()->Next();
}

TEST_F(SpravTest, ANewNodeIsAChildOfTheCurrentOneOfItsKindNamedInPlace) {
  Start();
  const std::string parent = "";
  std::string parentKey;
  WithSprav([&](TSpravForm* s) {
    s->PageControl1->SetActivePage(s->TabSheet2);
    RunUntilIdle();
    GoToNode(u"г. Северск");
    // Read before the insert, after which the current record is the new node and no longer its
    // parent.
    parentKey = Text(Tree()->FieldByName(u"M_RAYON_DEPID")->AsString());
    s->AAddTerritory->Execute();
    RunUntilIdle();
    EXPECT_EQ(Tree()->State(), dsInsert);
    ASSERT_NE(s->DBTreeList->InplaceEditor(), nullptr);
    EXPECT_TRUE(IsWindowVisible(s->DBTreeList->InplaceEditor()->Handle())) << "named in place";
    SimulateText(u"Новый микрорайон");
    SimulateKeyPress(VK_RETURN);
    RunUntilIdle();
    if (Tree()->State() != dsBrowse) Tree()->Post();
    // An organisation added under a territory takes the territory's kind.
    GoToNode(u"г. Северск");
    s->AAddDep->Execute();
    RunUntilIdle();
    Tree()->FieldByName(u"SHORTNAME")->SetAsString(u"Новая управа");
    Tree()->Post();
    s->Close();
  });
  // Both new rows must carry the key of the node they were added under and kind 3, for example 7/3
  // under key 7.
  EXPECT_EQ(
      Scalar("select PARENT_ID || '/' || M_VIDDEPID from M_RAYON_DEP where SHORTNAME = 'Новый микрорайон'"),
      parentKey + "/3");
  EXPECT_EQ(Scalar("select PARENT_ID || '/' || M_VIDDEPID from M_RAYON_DEP where SHORTNAME = 'Новая управа'"),
            parentKey + "/3");
}

TEST_F(SpravTest, BothDeleteQuestionsDeleteOnlyOnYes) {
  Start();
  const std::string nodes = Scalar("select count(*) from M_RAYON_DEP");
  WithSprav([&](TSpravForm* s) {
    // Each command is asked twice: No must leave the row, Yes must remove it.
    Answer({IDNO, IDYES, IDNO, IDYES});
    GoToNode(u"Избирательная комиссия");
    // Turns a node with nothing under it into a territory of kind 3, since a territory that other
    // nodes hang from is refused, as ANodeStillReferredToIsKept shows. The new name lets the
    // queries find this one row.
    Tree()->Edit();
    Tree()->FieldByName(u"M_VIDDEPID")->SetAsInteger(3);  // a leaf territory
    Tree()->FieldByName(u"SHORTNAME")->SetAsString(u"Пустошь");
    Tree()->Post();
    s->ADelTerritory->Execute();
    EXPECT_EQ(Scalar("select count(*) from M_RAYON_DEP where SHORTNAME = 'Пустошь'"), "1") << "No";
    s->ADelTerritory->Execute();
    EXPECT_EQ(Scalar("select count(*) from M_RAYON_DEP where SHORTNAME = 'Пустошь'"), "0") << "Yes";
    EXPECT_TRUE(Tree()->Active()) << "the tree is read again";
    EXPECT_FALSE(Tree()->Locate(u"SHORTNAME", Variant(String(u"Пустошь")), {}));
    GoToNode(u"Минфин области");
    s->ADelDep->Execute();
    EXPECT_EQ(Scalar("select count(*) from M_RAYON_DEP where SHORTNAME = 'Минфин области'"), "1") << "No";
    s->ADelDep->Execute();
    EXPECT_EQ(Scalar("select count(*) from M_RAYON_DEP where SHORTNAME = 'Минфин области'"), "0") << "Yes";
    s->Close();
  });
  // Boxes 0 and 1 belong to the territory, 2 and 3 to the organisation, so 0 and 2 are the first
  // asking of each.
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].Text, "Вы действительно хотите удалить территорию \"Пустошь\"?");
  EXPECT_EQ(boxes[2].Text, "Вы действительно хотите удалить организацию \"Минфин области\"?");
  for (const TShownBox& b : boxes) {
    EXPECT_EQ(b.Caption, "Внимание");
    EXPECT_EQ(b.Type, UINT(MB_YESNO | MB_ICONQUESTION));
  }
  EXPECT_EQ(Scalar("select count(*) from M_RAYON_DEP"), std::to_string(std::stoi(nodes) - 2));
}

// A territory with nodes under it and a body with cards stay, the tree back on them, and the user
// is told which rows refer to them.
TEST_F(SpravTest, ANodeStillReferredToIsKept) {
  Start();
  // Picks a territory that is another node's parent and is not itself at the top, so its delete
  // has to be refused.
  const std::string territory = Scalar(
      "select M_RAYON_DEPID from M_RAYON_DEP t where M_VIDDEPID = 3 and PARENT_ID <> 0 and exists "
      "(select 1 from M_RAYON_DEP c where c.PARENT_ID = t.M_RAYON_DEPID) limit 1");
  const std::string children =
      Scalar(("select count(*) from M_RAYON_DEP where PARENT_ID = " + territory).c_str());
  // A state or municipal body: the kinds whose delete command the tree offers.
  const std::string body = Scalar(
      "select min(p.M_RAYON_DEPID) from O_PEOPLE p join M_RAYON_DEP d on d.M_RAYON_DEPID = p.M_RAYON_DEPID "
      "where d.M_VIDDEPID in (1, 2)");
  const std::string cards = Scalar(("select count(*) from O_PEOPLE where M_RAYON_DEPID = " + body).c_str());
  const std::string before = DatabaseDump();
  std::vector<std::string> refusals;
  WithSprav([&](TSpravForm* s) {
    // Yes to both, so the rows stay because of the references and not because of the answer.
    Answer({IDYES, IDYES});
    struct {
      std::string node;
      TAction* del;
    } cases[] = {{territory, s->ADelTerritory}, {body, s->ADelDep}};
    for (auto& c : cases) {
      ASSERT_TRUE(Tree()->Locate(u"M_RAYON_DEPID", Variant(std::stoi(c.node)), {}));
      // Caught inside the script so that the second case and the close still run. A delete that
      // raises nothing adds no refusal, and the comparison after the showing then fails.
      try {
        c.del->Execute();
      } catch (const EDatabaseError& e) {
        refusals.push_back(Text(e.Message()));
      }
      EXPECT_TRUE(Tree()->Active());
      EXPECT_EQ(Text(Tree()->FieldByName(u"M_RAYON_DEPID")->AsString()), c.node) << "the tree stays on the node";
    }
    s->Close();
  });
  EXPECT_EQ(refusals, (std::vector<std::string>{
                          "Запись не удалена: на неё ссылаются вложенные узлы дерева (" + children + ").",
                          "Запись не удалена: на неё ссылаются карточки служащих (" + cards + ")."}));
  // Compared as a bool, so a failure prints the message and not two whole dumps.
  EXPECT_TRUE(DatabaseDump() == before) << "a refused delete changed the database";
}

TEST_F(SpravTest, TheSynonymWindowShowsTheNamesOfTheCurrentEntryAndCannotAdd) {
  Start();
  {
    // Gives each entry a synonym made from its own name, so a single row with the matching name
    // shows that the window is limited to the current entry.
    TADOCommand add(nullptr);
    add.SetConnection(DataModule2->ADOConnection1);
    add.SetCommandText(
        u"insert into M_COLLAGESYNONYM (M_COLLAGEID, NAME) select M_COLLAGEID, 'Синоним ' || NAME from "
        u"M_COLLAGE");
    add.Execute();
  }
  // The starting values are ones the checks reject, so a synonym window that never opens fails the
  // test.
  struct Seen {
    std::string caption, key;
    std::vector<std::string> visible;
    int columns = 0, rows = 0;
    bool canInsert = true;
  } seen;
  WithSprav([&](TSpravForm* s) {
    DataModule2->M_COLLAGE->First();
    const String first = DataModule2->M_COLLAGE->FieldByName(u"NAME")->AsString();
    WhenModal<TShowSynonymForm>([&](TShowSynonymForm* w) {
      seen.caption = Text(w->Caption());
      seen.key = Text(w->dxDBGrid1->KeyField());
      seen.columns = w->dxDBGrid1->GetColumnCount();
      for (int i = 0; i < seen.columns; ++i)
        if (w->dxDBGrid1->GetColumn(i)->Visible())
          seen.visible.push_back(Text(w->dxDBGrid1->GetColumn(i)->Caption()));
      seen.rows = w->dxDBGrid1->GetAbsoluteCount();
      seen.canInsert = w->DBNavigator1->VisibleButtons().Contains(nbInsert) ||
                       w->dxDBGrid1->OptionsDB().Contains(edgoCanInsert);
      EXPECT_EQ(Text(DataModule2->M_COLLAGESYNONYM->FieldByName(u"NAME")->AsString()),
                "Синоним " + Text(first));
      ClickAt(w->ToolButton1, 5, 5);
    });
    ClickAt(s->ToolButton4, 5, 5);
    RunUntilIdle();
    EXPECT_EQ(s->ShowSynonymForm, nullptr);
    EXPECT_FALSE(DataModule2->M_COLLAGESYNONYM->Active()) << "closed with the window";
    s->Close();
  });
  EXPECT_EQ(seen.caption, "Синонимы");
  EXPECT_EQ(seen.key, "M_COLLAGESYNONYMID");
  EXPECT_EQ(seen.columns, 3) << "one per field";
  EXPECT_EQ(seen.visible, std::vector<std::string>{"наименование"});
  EXPECT_EQ(seen.rows, 1);
  EXPECT_FALSE(seen.canInsert);
}

TEST_F(SpravTest, PlaceOfWorkSynonymsFollowTheFocusedNode) {
  Start();
  WithSprav([&](TSpravForm* s) {
    s->PageControl1->SetActivePage(s->TabSheet2);
    RunUntilIdle();
    // The parameter is looked up once and its value read again after each move. Two nodes are
    // visited, because a value that never changed could still match one of them.
    TParameter* p = DataModule2->M_DEPSYNONYM->Parameters()->ParamByName(u"M_RAYON_DEPID");
    GoToNode(u"г. Северск");
    RunUntilIdle();
    EXPECT_EQ(p->Value().AsInteger(), Tree()->FieldByName(u"M_RAYON_DEPID")->AsInteger());
    GoToNode(u"Минфин области");
    RunUntilIdle();
    EXPECT_EQ(p->Value().AsInteger(), Tree()->FieldByName(u"M_RAYON_DEPID")->AsInteger());
    s->Close();
  });
}

TEST_F(SpravTest, AContractDateIsSetThroughTheDateDialogWithoutTime) {
  Start();
  // A fixed 15:30 gives the empty date a known starting value, checked below to within 1/86400 of
  // a day, which is one second.
  clock->SetNow(EncodeDate(2026, 12, 10) + EncodeTime(15, 30, 0, 0));
  TDateTime started = 0;
  WithSprav([&](TSpravForm* s) {
    TADODataSet* contracts = DataModule2->O_COLLAGE_DOGOVOR;
    contracts->First();
    contracts->Edit();
    contracts->FieldByName(u"DATEFINISH")->Clear();
    contracts->Post();
    s->DBGrid4->SetSelectedField(contracts->FieldByName(u"DATEFINISH"));
    WhenModal<TDateDlgForm>([&](TDateDlgForm* d) {
      EXPECT_EQ(Text(d->Caption()), "Укажите дату");
      started = d->DateTimePicker1->DateTime();
      // The 9:00 chosen here must be gone from the stored text, 2029-03-01 00:00:00.
      d->DateTimePicker1->SetDateTime(EncodeDate(2029, 3, 1) + EncodeTime(9, 0, 0, 0));
      ClickAt(d->OKBtn, 10, 10);
    });
    s->DBGrid4EditButtonClick(s->DBGrid4);
    EXPECT_EQ(DateDlgForm, nullptr) << "freed";
    // The handler fills the field but leaves the record in edit, so the caller has to post it.
    EXPECT_EQ(contracts->State(), dsEdit);
    contracts->Post();
    // Cancel stores nothing.
    WhenModal<TDateDlgForm>([&](TDateDlgForm* d) {
      d->DateTimePicker1->SetDateTime(EncodeDate(2031, 1, 1));
      ClickAt(d->CancelBtn, 10, 10);
    });
    s->DBGrid4EditButtonClick(s->DBGrid4);
    // A cancelled dialog must not even begin an edit, so there is nothing to post.
    EXPECT_EQ(contracts->State(), dsBrowse);
    s->Close();
  });
  EXPECT_NEAR(started, EncodeDate(2026, 12, 10) + EncodeTime(15, 30, 0, 0), 1.0 / 86400)
      << "an empty date starts now";
  EXPECT_EQ(Scalar("select count(*) from O_COLLAGE_DOGOVOR where DATEFINISH = '2029-03-01 00:00:00'"), "1");
}

// A time typed into a contract's date cell is stored as the date's text, which SQLite's own
// functions read, and is shown again as it was typed.
TEST_F(SpravTest, ATimeTypedIntoAContractDateCellIsStoredAsTextAndShownAgain) {
  Start();
  std::string contract;
  WithSprav([&](TSpravForm* s) {
    TADODataSet* contracts = DataModule2->O_COLLAGE_DOGOVOR;
    contracts->First();
    contract = Text(contracts->FieldByName(u"DOGOVOR_NUM")->AsString());
    s->DBGrid4->SetSelectedField(contracts->FieldByName(u"DATEBEGIN"));
    s->DBGrid4->SetFocus();
    SimulateKeyPress(VK_F2);
    SimulateText(u"15.01.2019 9:30:00");
    SimulateKeyPress(VK_DOWN);  // leaves the row: the record is posted
    RunUntilIdle();
    EXPECT_EQ(contracts->State(), dsBrowse);
    s->Close();
  });
  const std::string where = " from O_COLLAGE_DOGOVOR where DOGOVOR_NUM = '" + contract + "'";
  // Joining with || makes SQLite return the stored text itself. strftime gives null for text it
  // cannot read as a date, and null would make the whole result null, so 09:30 proves the stored
  // form readable.
  EXPECT_EQ(Scalar(("select DATEBEGIN || '|' || strftime('%H:%M', DATEBEGIN)" + where).c_str()),
            "2019-01-15 09:30:00|09:30");
  // Selected on its own, the same value comes back in the format it was typed in: 2019-01-15
  // 09:30:00 reads 15.01.2019 9:30:00.
  EXPECT_EQ(Scalar(("select DATEBEGIN" + where).c_str()), "15.01.2019 9:30:00");
}

}  // namespace

// The tree reads every record of M_DEP when the data set tells it of a Locate; the window hears of
// the move once, for the node found, and its commands follow that node's kind.
TEST_F(SpravTest, ALocateOnTheTreeIsHeardOnceForTheNodeFound) {
  Start();
  WithSprav([&](TSpravForm* s) {
    s->PageControl1->SetActivePage(s->TabSheet2);
    RunUntilIdle();
    std::vector<std::string> heard;
    auto handler = Tree()->AfterScroll;
    // Notes the node, then passes the call on to the saved handler, without which the commands
    // checked below would not follow the move. The page switch has settled by now, so its scrolls
    // are not counted.
    Tree()->AfterScroll = [&](TDataSet* d) {
      heard.push_back(Text(d->FieldByName(u"SHORTNAME")->AsString()));
      handler(d);
    };
    GoToNode(u"Минфин области");
    // A second call, or one for a record passed on the way, would make the list longer and fail.
    EXPECT_EQ(heard, std::vector<std::string>{"Минфин области"});
    EXPECT_FALSE(s->AAddTerritory->Enabled()) << "a state body's commands";
    EXPECT_TRUE(s->ADelDep->Enabled());
    // The wrapper refers to heard and handler, which end with this script while the data set lives
    // on, so the saved handler must be back before then.
    Tree()->AfterScroll = handler;
    s->Close();
  });
}
