// The people list on a server of many people: read by a walk of the name index, in the program's
// order (surname, then first name, case-blind, NULLs first), with no sort of all the rows.
#include <gtest/gtest.h>

#include "db/tests/PgServerDatabaseFixture.h"
#include "platform/ado/ServerText.h"

namespace {

const char16_t* const kPeopleListStatement =
    u"SELECT DISTINCT O_PEOPLE.O_PEOPLEID, O_PEOPLE.FSTNAME, O_PEOPLE.SECNAME, O_PEOPLE.LASTNAME, "
    u"O_PEOPLE.M_RAYON_DEPID, O_PEOPLE.M_RECORDSTATUSID,\r\nO_PEOPLE.BIRTHDATE\r\nFROM O_PEOPLE   \r\n"
    u"ORDER BY  O_PEOPLE.FSTNAME, O_PEOPLE.SECNAME";

// A surname or first name as the list holds it.
struct TPeopleListName {
  bool Null = true;
  String Text;
};

// <0, 0, >0 as two names compare in the list: NULL before any text, text case-blind.
int PeopleListCompare(const TPeopleListName& a, const TPeopleListName& b) {
  if (a.Null || b.Null) return a.Null == b.Null ? 0 : a.Null ? -1 : 1;
  return CompareServerText(std::u16string_view(a.Text), std::u16string_view(b.Text));
}

TEST_F(PgServerDatabase, PgServerPeopleListIsAWalkOfTheNameIndexInTheProgramsOrder) {
  TDbConnectParams admin = Admin("people_list");
  const TDemoDataOptions demo = People(3000);
  CreateServerDatabase(admin, {}, &demo);
  auto db = Connect(admin);
  db->ExecuteScript(
      u"insert into O_PEOPLE (FSTNAME, SECNAME) values (NULL, 'Иван'), (NULL, NULL), ('иванов', NULL), "
      u"('ИВАНОВ', 'анна'), ('Ёлкина', 'Ольга'), ('елкина', 'Ольга'), ('Ельцова', 'ёлка')");
  db->ExecuteScript(u"VACUUM ANALYZE o_people_data");
  // What a small table would get otherwise: a scan and a sort, which a million people make slow.
  db->ExecuteScript(u"SET enable_seqscan = off; SET enable_sort = off");
  const String pid = Utf8ToString(Rows(*db, u"select pg_backend_pid()"));

  auto list = db->Prepare(kPeopleListStatement);
  list->Execute();
  int rows = 0;
  TPeopleListName surname, name;
  auto read = [&list](int column) {
    TPeopleListName n;
    n.Null = list->IsNull(column);
    if (!n.Null) n.Text = list->AsString(column);
    return n;
  };
  while (list->Next()) {
    const TPeopleListName surname2 = read(1), name2 = read(2);
    const int order = PeopleListCompare(surname, surname2);
    if (rows++) {
      ASSERT_TRUE(order < 0 || (order == 0 && PeopleListCompare(name, name2) <= 0))
          << StringToUtf8(surname.Text + u" " + name.Text) << " before "
          << StringToUtf8(surname2.Text + u" " + name2.Text);
    }
    surname = surname2, name = name2;
  }
  EXPECT_EQ(rows, 3007);
  // Again, with what the driver asks of the catalogues once known: the list is the last statement.
  auto again = db->Prepare(kPeopleListStatement);
  again->Execute();

  // The statement the server was sent, and how it runs it.
  auto other = Connect(admin);
  const std::string sent = Rows(*other, u"select query from pg_stat_activity where pid = " + pid);
  EXPECT_EQ(sent.find("DISTINCT"), std::string::npos) << sent;
  other->ExecuteScript(u"SET enable_seqscan = off; SET enable_sort = off");
  const std::string plan = Rows(*other, u"EXPLAIN " + Utf8ToString(sent));
  EXPECT_NE(plan.find("Index Only Scan using o_people_name"), std::string::npos) << plan;
  EXPECT_EQ(plan.find("Sort"), std::string::npos) << plan;
}

}  // namespace
