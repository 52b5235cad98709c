// The data module's calculated place of work on the card, for each kind of tree node, and the
// record status given to new rows in the mode that asks for it.
#include <gtest/gtest.h>

#include "app/tests/AppTestSupport.h"

namespace {

class CardPlaceOfWork : public AppTest {
 protected:
  // The card of the first person, working at Node (a NULL place when Node is 0).
  void OpenCardAt(int Node) {
    const std::string person = Scalar("select min(O_PEOPLEID) from O_PEOPLE");
    Exec("update O_PEOPLE set M_RAYON_DEPID = " + (Node ? std::to_string(Node) : std::string("NULL")) +
         " where O_PEOPLEID = " + person);
    TADODataSet* card = DataModule2->O_PEOPLE;
    card->Close();
    card->Parameters()->ParamByName(u"O_PEOPLEID")->SetValue(Variant(std::stoi(person)));
    card->Open();
  }
  std::string Card(const char16_t* Field) { return Text(DataModule2->O_PEOPLE->FieldByName(Field)->AsString()); }
  // A node of Kind that has a parent inside the tree, 0 when the demo tree has none.
  int NodeOfKind(int Kind) {
    const std::string id = Scalar(("select min(M_RAYON_DEPID) from M_RAYON_DEP where M_VIDDEPID = " +
                                   std::to_string(Kind) + " and PARENT_ID > 0")
                                      .c_str());
    return id.empty() || id == "none" ? 0 : std::stoi(id);
  }
  std::string Path(int Node, bool Itself) {
    return Scalar(("select dbo.GetfullParentNameDep(" + std::to_string(Node) + "," + (Itself ? "1" : "0") + ")").c_str());
  }
};

TEST_F(CardPlaceOfWork, OrganisationsShowTheirNameAndLocationTerritoriesOnlyTheirPath) {
  StartShowingList(5);
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    const int node = NodeOfKind(kind);
    ASSERT_NE(node, 0);
    OpenCardAt(node);
    EXPECT_EQ(Card(u"D_NAME"), Scalar(("select SHORTNAME from M_RAYON_DEP where M_RAYON_DEPID = " +
                                        std::to_string(node)).c_str()));
    EXPECT_EQ(Card(u"R_NAME"), Path(node, false));
    EXPECT_FALSE(Card(u"R_NAME").empty());
  }
  const int territory = NodeOfKind(3);
  ASSERT_NE(territory, 0);
  OpenCardAt(territory);
  EXPECT_EQ(Card(u"D_NAME"), "");
  EXPECT_EQ(Card(u"R_NAME"), Path(territory, true));
  EXPECT_NE(Card(u"R_NAME").find(';'), std::string::npos) << "a territory below the top has a path";

  Exec("insert into M_RAYON_DEP (PARENT_ID, M_VIDDEPID, SHORTNAME, LONGNAME) values (" + std::to_string(territory) +
       ", 4, 'Прочее', 'Прочее')");
  OpenCardAt(std::stoi(Scalar("select max(M_RAYON_DEPID) from M_RAYON_DEP")));
  EXPECT_EQ(Card(u"D_NAME"), "");
  EXPECT_EQ(Card(u"R_NAME"), "");
  OpenCardAt(0);
  EXPECT_EQ(Card(u"D_NAME"), "");
  EXPECT_EQ(Card(u"R_NAME"), "");
}

// Mode 1 marks a new list row and a new training record with record status 1; mode 2 marks
// neither. (The list is opened on the centre's connection: the periphery's stored data-link file
// is installation data.)
TEST_F(CardPlaceOfWork, OnlyModeOneMarksNewRowsWithRecordStatusOne) {
  StartShowingList(5);
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    MainForm->RunMode = static_cast<Byte>(mode);
    DataModule2->OPEOPLE_LIST->Insert();
    TField* status = DataModule2->OPEOPLE_LIST->FieldByName(u"M_RecordStatusID");
    EXPECT_EQ(status->IsNull() ? 0 : status->AsInteger(), mode == 1 ? 1 : 0);
    EXPECT_EQ(DataModule2->OPEOPLE_LIST->FieldByName(u"M_RAYON_DEPID")->AsInteger(), 0);
    DataModule2->OPEOPLE_LIST->Cancel();

    OpenCardAt(0);
    DataModule2->O_EDU->Close();
    DataModule2->O_EDU->Parameters()->ParamByName(u"O_PEOPLEID")->SetValue(
        DataModule2->O_PEOPLE->FieldByName(u"O_PEOPLEID")->Value());
    DataModule2->O_EDU->Open();
    DataModule2->O_EDU->Insert();
    TField* eduStatus = DataModule2->O_EDU->FieldByName(u"M_RecordStatusID");
    EXPECT_EQ(eduStatus->IsNull() ? 0 : eduStatus->AsInteger(), mode == 1 ? 1 : 0);
    EXPECT_EQ(DataModule2->O_EDU->FieldByName(u"O_PEOPLEID")->AsString(),
              DataModule2->O_PEOPLE->FieldByName(u"O_PEOPLEID")->AsString());
    DataModule2->O_EDU->Cancel();
    DataModule2->O_EDU->Close();
  }
}

}  // namespace
