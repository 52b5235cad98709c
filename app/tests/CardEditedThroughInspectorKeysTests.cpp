// The person card opened from the people list by a double click and edited as a user does: keys
// typed into the card's inspector, the card's actions clicked, the training page used for a card
// not yet stored.
#include <gtest/gtest.h>

#include "app/TrenvikForm.h"
#include "app/tests/AppTestSupport.h"
#include "platform/win/Input.h"

namespace {

class CardKeysTest : public AppTest {
 protected:
  static void Settle() {
    for (int i = 0; i < 4; ++i) Application->ProcessMessages();
  }
  // Double-clicks the people list's row Row.
  void DoubleClickRow(int Row) {
    TdxDBGrid* grid = MainForm->dxDBGrid1;
    RECT r{};
    grid->GetNodeRect(grid->GetAbsoluteNode(Row), r);
    const POINT p = grid->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    clock->Advance(1000);
    SimulateClick(TSimButton::Left, p);
    SimulateClick(TSimButton::Left, p);
  }
  // The captions and shown values of the inspector's rows, in order: "caption=value;".
  static std::string Rows(TdxDBInspector* I) {
    std::string s;
    for (int i = 0; i < I->GetAbsoluteCount(); ++i) {
      String caption, value;
      I->GetNodeTexts(I->GetNodeByAbsoluteIndex(i), caption, value);
      s += Text(caption) + "=" + Text(value) + ";";
    }
    return s;
  }
  // Clicks the value part of the inspector's row for Field.
  void ClickValue(TdxDBInspector* I, const char* Field) {
    for (int i = 0; i < I->GetAbsoluteCount(); ++i) {
      TdxInspectorNode* node = I->GetNodeByAbsoluteIndex(i);
      auto* row = static_cast<TdxInspectorRowNode*>(node)->Row;
      if (Text(row->GetFieldName()) != Field) continue;
      const RECT r = I->GetNodeRect(node);
      ClickAt(I, (I->DividerPos() + r.right) / 2, (r.top + r.bottom) / 2);
      Settle();
      return;
    }
    ADD_FAILURE() << "no row for " << Field;
  }
};

TEST_F(CardKeysTest, DoubleClickedRowOpensItsCardAndTypedNameIsStoredBySave) {
  StartShowingList(20);
  const std::string id = GridCell(2, MainForm->dxDBGrid1O_PEOPLEID);
  const std::string surname = GridCell(2, MainForm->dxDBGrid1FSTNAME);
  std::string shown, caption, page, afterEsc, storedName;
  WhenModal<TTrenvikForm>([&](TTrenvikForm* F) {
    caption = Text(F->Caption());
    page = Text(F->PageControl1->ActivePage()->Caption());
    shown = Rows(F->dxDBInspector2);

    // "Изменить", then a new first name typed into its row and Enter; Esc on a second try throws
    // the typed text away.
    F->PeopleEdit->Execute();
    Settle();
    ClickValue(F->dxDBInspector2, "SECNAME");
    SimulateText(u"Ёжик");
    SimulateKeyPress(VK_RETURN);
    Settle();
    ClickValue(F->dxDBInspector2, "LASTNAME");
    const String lastBefore = DataModule2->O_PEOPLE->FieldByName(u"LASTNAME")->AsString();
    SimulateText(u"Зря");
    SimulateKeyPress(VK_ESCAPE);
    Settle();
    afterEsc = Text(DataModule2->O_PEOPLE->FieldByName(u"LASTNAME")->AsString()) + "|" + Text(lastBefore);
    F->PeoplePost->Execute();
    Settle();
    storedName = Text(DataModule2->O_PEOPLE->FieldByName(u"SECNAME")->AsString());
    F->ACloseEduForm->Execute();
  });
  DoubleClickRow(2);
  Settle();
  EXPECT_EQ(caption, "Дополнительная информация");
  EXPECT_EQ(page, "Регистрационные данные");
  // Captions exactly as the fields label them, in the card's order, the first one showing the
  // list's surname.
  EXPECT_EQ(shown.substr(0, shown.find(';') + 1), "фамилия=" + surname + ";");
  for (const char* label : {"имя=", "отчество=", "пол=", "дата рождения=", "возраст, лет=",
                            "категория служащего=", "замещаемая должность="})
    EXPECT_NE(shown.find(std::string(";") + label), std::string::npos) << label << " in " << shown;
  EXPECT_LT(shown.find(";имя="), shown.find(";отчество="));
  EXPECT_LT(shown.find(";пол="), shown.find(";дата рождения="));
  EXPECT_LT(shown.find(";категория служащего="), shown.find(";замещаемая должность="));
  EXPECT_EQ(storedName, "Ёжик");
  EXPECT_EQ(Scalar(("select SECNAME from O_PEOPLE where O_PEOPLEID = " + id).c_str()), "Ёжик");
  EXPECT_EQ(afterEsc.substr(0, afterEsc.find('|')), afterEsc.substr(afterEsc.find('|') + 1))
      << "Esc keeps the patronymic as it was";
  EXPECT_EQ(TrenvikForm, nullptr) << "the card is freed when it closes";
  EXPECT_FALSE(DataModule2->O_EDU->Active());
}

TEST_F(CardKeysTest, NewCardRefusesATrainingRecordUntilItsDataIsStored) {
  StartShowingList(10);
  const std::string before = DatabaseDump();
  std::string editState, message;
  int eduRows = -1;
  WhenModal<TTrenvikForm>([&](TTrenvikForm* F) {
    EXPECT_EQ(Rows(F->dxDBInspector2).find("фамилия=;"), 0u) << "the new card starts empty";
    F->PageControl1->SetActivePage(F->TabSheet2);
    Settle();
    F->EduInsert->Execute();
    Settle();
    if (!boxes.empty()) message = boxes.back().Text;
    eduRows = DataModule2->O_EDU->RecordCount();
    editState = DataModule2->O_EDU->State() == dsBrowse ? "browse" : "not browse";
    F->ACloseEduForm->Execute();
  });
  MainForm->AAddPeople->Execute();
  Settle();
  EXPECT_EQ(message, "Сначала заполните для новой записи рег. данные");
  EXPECT_EQ(eduRows, 0);
  EXPECT_EQ(editState, "browse");
  EXPECT_EQ(DatabaseDump(), before) << "nothing was stored";
  EXPECT_EQ(MainForm->dxDBGrid1->GetAbsoluteCount(), 10);
  EXPECT_EQ(MainForm->dxDBGrid1->GetFocusedAbsoluteIndex(), 0);
}

// A new card typed into the inspector of a sorted list's card window: after the card closes, the
// list is still sorted and stands on the new card.
TEST_F(CardKeysTest, NewCardTypedInTheInspectorIsFocusedInTheSortedList) {
  StartShowingList(10);
  ClickAt(MainForm->dxDBGrid1, HeaderPoint(MainForm->dxDBGrid1FSTNAME).x,
          HeaderPoint(MainForm->dxDBGrid1FSTNAME).y);
  Settle();
  ClickAt(MainForm->dxDBGrid1, HeaderPoint(MainForm->dxDBGrid1FSTNAME).x,
          HeaderPoint(MainForm->dxDBGrid1FSTNAME).y);
  Settle();
  ASSERT_EQ(MainForm->dxDBGrid1FSTNAME->Sorted(), csDown);
  std::string category;
  WhenModal<TTrenvikForm>([&](TTrenvikForm* F) {
    F->PeopleEdit->Execute();
    Settle();
    ClickValue(F->dxDBInspector2, "FSTNAME");
    SimulateText(u"Мамин");
    SimulateKeyPress(VK_RETURN);
    Settle();
    ClickValue(F->dxDBInspector2, "SECNAME");
    SimulateText(u"Ян");
    SimulateKeyPress(VK_RETURN);
    Settle();
    // The category picked from the lookup row's list by keys.
    ClickValue(F->dxDBInspector2, "MKATNAME");
    SimulateKeyPress(VK_DOWN, 4);
    Settle();
    SimulateKeyPress(VK_DOWN);
    SimulateKeyPress(VK_RETURN);
    Settle();
    category = Text(DataModule2->O_PEOPLE->FieldByName(u"MKATNAME")->AsString());
    F->PeoplePost->Execute();
    Settle();
    F->ACloseEduForm->Execute();
  });
  MainForm->AAddPeople->Execute();
  Settle();
  EXPECT_NE(category, "") << "a category was picked by keys";
  EXPECT_EQ(Scalar("select count(*) from O_PEOPLE where FSTNAME = 'Мамин' and SECNAME = 'Ян'"), "1");
  EXPECT_EQ(
      Scalar("select count(*) from O_PEOPLE p join M_KAT k on k.M_KATID = p.M_KATID where FSTNAME = 'Мамин'"),
      "1");
  EXPECT_EQ(MainForm->dxDBGrid1->GetAbsoluteCount(), 11);
  EXPECT_EQ(FocusedCell(MainForm->dxDBGrid1FSTNAME), "Мамин");
  EXPECT_EQ(Text(DataModule2->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString()), "Мамин");
  EXPECT_EQ(MainForm->dxDBGrid1FSTNAME->Sorted(), csDown);
  EXPECT_TRUE(Ordered(MainForm->dxDBGrid1FSTNAME, -1)) << GridColumn(MainForm->dxDBGrid1FSTNAME);
}

// A place of work chosen in the card's lookup tree by keys is stored with the card, and the two bold
// texts follow the node chosen as the calculated fields give them.
TEST_F(CardKeysTest, PlaceOfWorkChosenByKeysIsStoredAndItsTextsFollow) {
  StartShowingList(10);
  const std::string id = GridCell(0, MainForm->dxDBGrid1O_PEOPLEID);
  const std::string before = Scalar(("select M_RAYON_DEPID from O_PEOPLE where O_PEOPLEID = " + id).c_str());
  std::string dropped, chosen, location, body, calcLocation, calcBody;
  WhenModal<TTrenvikForm>([&](TTrenvikForm* F) {
    F->PeopleEdit->Execute();
    Settle();
    ClickAt(F->dxDBLookupTreeView1, 10, F->dxDBLookupTreeView1->Height() / 2);
    Settle();
    SimulateKeyPress(VK_DOWN, 4);
    Settle();
    dropped = F->dxDBLookupTreeView1->DroppedDown() ? "dropped" : "closed";
    SimulateKeyPress(VK_DOWN);
    SimulateKeyPress(VK_DOWN);
    SimulateKeyPress(VK_RETURN);
    Settle();
    chosen = Text(DataModule2->O_PEOPLE->FieldByName(u"M_RAYON_DEPID")->AsString());
    F->PeoplePost->Execute();
    Settle();
    location = Text(F->DBText1->Caption());
    body = Text(F->DBText2->Caption());
    calcLocation = Text(DataModule2->O_PEOPLE->FieldByName(u"R_NAME")->AsString());
    calcBody = Text(DataModule2->O_PEOPLE->FieldByName(u"D_NAME")->AsString());
    F->ACloseEduForm->Execute();
  });
  MainForm->AViewEdu->Execute();
  Settle();
  EXPECT_EQ(dropped, "dropped");
  EXPECT_NE(chosen, before);
  EXPECT_EQ(Scalar(("select M_RAYON_DEPID from O_PEOPLE where O_PEOPLEID = " + id).c_str()), chosen);
  const std::string kind =
      Scalar(("select M_VIDDEPID from M_RAYON_DEP where M_RAYON_DEPID = " + chosen).c_str());
  const std::string name =
      Scalar(("select SHORTNAME from M_RAYON_DEP where M_RAYON_DEPID = " + chosen).c_str());
  EXPECT_EQ(location, calcLocation);
  EXPECT_EQ(body, calcBody);
  if (kind == "1" || kind == "2") {
    EXPECT_EQ(body, name);
  } else if (kind == "3") {
    EXPECT_EQ(body, "");
    EXPECT_NE(location.find(name), std::string::npos) << location;
  }
}

// A training record's end date and note typed into the training inspector and saved: the grid above
// shows the new date, the database holds both.
TEST_F(CardKeysTest, TrainingRecordEditedByKeysInItsInspectorIsStoredAndShownInTheGrid) {
  StartShowingList(20);
  const std::string id = Scalar("select min(O_PEOPLEID) from O_EDU");
  ASSERT_TRUE(DataModule2->OPEOPLE_LIST->Locate(u"O_PEOPLEID", Variant(std::stoi(id)), {}));
  Settle();
  std::string edu, gridDate;
  WhenModal<TTrenvikForm>([&](TTrenvikForm* F) {
    F->PageControl1->SetActivePage(F->TabSheet2);
    Settle();
    edu = Text(DataModule2->O_EDU->FieldByName(u"O_EDUID")->AsString());
    F->EduEdit->Execute();
    Settle();
    ClickValue(F->dxDBInspector1, "DATEFINISH");
    SimulateKeyPress(VK_F2);
    SimulateKeyPress('A', 2);
    SimulateText(u"01.02.2024");
    SimulateKeyPress(VK_RETURN);
    Settle();
    ClickValue(F->dxDBInspector1, "NOTE");
    SimulateText(u"с отличием");
    SimulateKeyPress(VK_RETURN);
    Settle();
    F->EduPost->Execute();
    Settle();
    TdxTreeListNode* node = F->dxDBGrid1->FocusedNode();
    gridDate = node ? Text(F->dxDBGrid1->GetCellText(
                          node, F->dxDBGrid1->FindColumnByFieldName(u"DATEFINISH")->Index()))
                    : "<none>";
    F->ACloseEduForm->Execute();
  });
  MainForm->AViewEdu->Execute();
  Settle();
  ASSERT_NE(edu, "");
  EXPECT_EQ(Scalar(("select DATEFINISH from O_EDU where O_EDUID = " + edu).c_str()), "01.02.2024");
  EXPECT_EQ(Scalar(("select NOTE from O_EDU where O_EDUID = " + edu).c_str()), "с отличием");
  EXPECT_EQ(gridDate, "01.02.2024");
}

// A card without training records: its grid's one empty row is nothing to delete, by the button
// or by the grid's key.
TEST_F(CardKeysTest, EmptyTrainingListOffersNothingToDelete) {
  StartShowingList(20);
  const std::string free = Scalar(
      "select min(O_PEOPLEID) from O_PEOPLE p where not exists (select * from O_EDU e where e.O_PEOPLEID = "
      "p.O_PEOPLEID)");
  ASSERT_TRUE(DataModule2->OPEOPLE_LIST->Locate(u"O_PEOPLEID", Variant(std::stoi(free)), {}));
  const std::string before = DatabaseDump();
  bool deleteEnabled = true;
  WhenModal<TTrenvikForm>([&](TTrenvikForm* F) {
    F->PageControl1->SetActivePage(F->TabSheet2);
    Settle();
    F->EduDelete->Update();
    deleteEnabled = F->EduDelete->Enabled();
    F->EduDelete->Execute();
    Settle();
    RECT r{};
    F->dxDBGrid1->GetNodeRect(F->dxDBGrid1->GetAbsoluteNode(0), r);
    ClickAt(F->dxDBGrid1, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Settle();
    SimulateKeyPress(VK_DELETE, 2);
    Settle();
    F->ACloseEduForm->Execute();
  });
  MainForm->AViewEdu->Execute();
  Settle();
  EXPECT_FALSE(deleteEnabled);
  EXPECT_TRUE(boxes.empty()) << boxes[0].Text;
  EXPECT_EQ(DatabaseDump(), before);
}

}  // namespace
