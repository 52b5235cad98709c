// Deletes the database refuses because rows still name the row: a card with training records and
// the reference values in use. Each says which rows refer to it and changes nothing.
#include "app/tests/AppTestSupport.h"

namespace {

class RefusedDeleteTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(20);
  }
  // The message of the database error Delete raised, or "" when it deleted.
  static std::string Refusal(const std::function<void()>& Delete) {
    try {
      Delete();
    } catch (const EDatabaseError& e) {
      return StringToUtf8(e.Message());
    }
    return "";
  }
};

TEST_F(RefusedDeleteTest, ACardWithTrainingRecordsIsKeptAndTheUserToldWhy) {
  const std::string id = Scalar("select O_PEOPLEID from O_EDU group by O_PEOPLEID having count(*) = 2 limit 1");
  ASSERT_NE(id, "none");
  TADODataSet* list = DataModule2->OPEOPLE_LIST;
  ASSERT_TRUE(list->Locate(u"O_PEOPLEID", Variant(std::stoi(id)), {}));
  SetMessageBoxHook([](const String&, const String&, UINT) { return IDYES; });
  const std::string before = DatabaseDump();
  const int rows = list->RecordCount();
  EXPECT_EQ(Refusal([] { MainForm->ADelPeopleExecute(MainForm); }),
            "Запись не удалена: на неё ссылаются записи о пройденном обучении (2).");
  EXPECT_EQ(DatabaseDump(), before);
  EXPECT_EQ(list->RecordCount(), rows);
  EXPECT_EQ(Text(list->FieldByName(u"O_PEOPLEID")->AsString()), id) << "the list stays on the card";

  // Without records the card goes, with its synonyms and print-list rows.
  Exec("delete from O_EDU where O_PEOPLEID = " + id);
  Exec("insert into O_PEOPLESYNONYM (O_PEOPLEID, FSTNAME) values (" + id + ", 'Иной')");
  Exec("insert into O_FILTER ([USER], O_PEOPLEID) values ('tester', " + id + ")");
  EXPECT_EQ(Refusal([] { MainForm->ADelPeopleExecute(MainForm); }), "");
  EXPECT_EQ(Scalar(("select count(*) from O_PEOPLESYNONYM where O_PEOPLEID = " + id).c_str()), "0");
  EXPECT_EQ(Scalar(("select count(*) from O_FILTER where O_PEOPLEID = " + id).c_str()), "0");
}

// The reference lists as the reference window edits them: a value in use stays, with the rows that
// use it counted.
TEST_F(RefusedDeleteTest, AReferenceValueInUseIsKept) {
  struct Case {
    TADODataSet* list;
    const char* key;
    const char* referrer;  // the table using the most used value
    const char* holders;   // the rows using value K as the message counts them
  } cases[] = {
      {DataModule2->M_COLLAGE, "M_COLLAGEID", "O_EDU",
       "'записи о пройденном обучении (' || (select count(*) from O_EDU where M_COLLAGEID = K) || "
       "'), договоры о сотрудничестве (' || (select count(*) from O_COLLAGE_DOGOVOR where M_COLLAGEID = K) || ')'"},
      {DataModule2->M_KATEDU, "M_KATEDUID", "O_EDU",
       "'записи о пройденном обучении (' || (select count(*) from O_EDU where M_KATEDUID = K) || ')'"},
      {DataModule2->M_ASSESS, "M_ASSESSID", "O_EDU",
       "'записи о пройденном обучении (' || (select count(*) from O_EDU where M_ASSESSID = K) || ')'"},
      {DataModule2->M_SEX, "M_SEXID", "O_PEOPLE",
       "'карточки служащих (' || (select count(*) from O_PEOPLE where M_SEXID = K) || ')'"},
      {DataModule2->M_KAT, "M_KATID", "O_PEOPLE",
       "'карточки служащих (' || (select count(*) from O_PEOPLE where M_KATID = K) || ')'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string key = Scalar(
        (std::string("select ") + c.key + " from " + c.referrer + " group by 1 order by count(*) desc limit 1").c_str());
    std::string holders = c.holders;
    for (size_t at; (at = holders.find(" = K)")) != std::string::npos;) holders.replace(at + 3, 1, key);
    c.list->Open();
    ASSERT_TRUE(c.list->Locate(Utf8ToString(c.key), Variant(std::stoi(key)), {}));
    const std::string before = DatabaseDump();
    EXPECT_EQ(Refusal([&] { c.list->Delete(); }),
              "Запись не удалена: на неё ссылаются " + Scalar(("select " + holders).c_str()) + ".");
    EXPECT_EQ(DatabaseDump(), before);
    EXPECT_EQ(Text(c.list->FieldByName(Utf8ToString(c.key))->AsString()), key);
  }
}

}  // namespace
