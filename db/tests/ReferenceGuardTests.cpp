// The references where 0 names no row (a card's place of work, a node's parent) with two clerks
// at work on one database: whatever order their changes come in and are committed, no row is left
// naming a node that is gone, and a node's key does not change under the rows naming it; and a
// course they both store is stored once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/InstallDatabase.h"
#include "db/Schema.h"
#include "db/ServerDatabase.h"
#include "db/UpgradeDatabase.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/String.h"

namespace {

using Params = std::vector<std::pair<String, Variant>>;

Int64 Count(TDbConnection& c, const char* sql, const Params& params = {}) {
  auto st = c.Prepare(Utf8ToString(sql));
  for (size_t i = 0; i < st->ParamNames().size(); ++i)
    for (auto& [name, value] : params)
      if (name == st->ParamNames()[i]) st->SetParam(static_cast<int>(i), value);
  st->Execute();
  return st->Next() ? st->AsInt64(0) : -1;
}

// Rows naming a node that does not exist.
Int64 RowsNamingNoNode(TDbConnection& c) {
  return Count(c,
               "select count(*) from O_PEOPLE p where p.M_RAYON_DEPID <> 0 and not exists "
               "(select 1 from M_RAYON_DEP d where d.M_RAYON_DEPID = p.M_RAYON_DEPID)") +
         Count(c,
               "select count(*) from M_RAYON_DEP n where n.PARENT_ID <> 0 and not exists "
               "(select 1 from M_RAYON_DEP d where d.M_RAYON_DEPID = n.PARENT_ID)");
}

class TwoClerks : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!Postgres()) {
      TDbConnectParams p;
      p.DataSource = folder.File("edu.db");
      p.CreateIfMissing = true;
      p.UserID = u"clerk_a";
      first = CreateDbDriver(u"SQLite")->Connect(p);
      CreateDatabase(*first);
      p.UserID = u"clerk_b";
      second = CreateDbDriver(u"SQLite")->Connect(p);
      // A writer that finds another's transaction open fails at once instead of waiting for it.
      for (auto* c : {first.get(), second.get()}) c->ExecuteScript(u"PRAGMA busy_timeout = 0");
      return;
    }
    TPgTestServer* server = nullptr;
    TRENVIK_PG_SERVER_OR_SKIP(server);
    TDbConnectParams admin = server->NewDatabase();
    TServerRoles roles;
    roles.Owner = u"guards_owner";
    roles.Clerk = u"guards_clerk";
    CreateServerDatabase(admin, roles, nullptr);
    // A server may make transactions stricter by default; the guards must hold all the same.
    server->AsSuperuser(admin, u"ALTER DATABASE " + admin.InitialCatalog +
                                   u" SET default_transaction_isolation = 'repeatable read'");
    const TDbConnectParams a = server->Login(admin, "guards_clerk_a");
    const TDbConnectParams b = server->Login(admin, "guards_clerk_b");
    server->AsSuperuser(admin, u"GRANT guards_clerk TO guards_clerk_a, guards_clerk_b");
    first = CreateDbDriver(u"PostgreSQL")->Connect(a);
    second = CreateDbDriver(u"PostgreSQL")->Connect(b);
    // The same: a statement that must wait for another's lock fails soon instead.
    for (auto* c : {first.get(), second.get()}) c->ExecuteScript(u"SET lock_timeout = '100ms'");
  }
  bool Postgres() const { return std::string(GetParam()) == "PostgreSQL"; }

  // A new node under the top one, committed; its key.
  Int64 NewNode() {
    return first
        ->InsertRow(u"M_RAYON_DEP", {u"PARENT_ID", u"M_VIDDEPID", u"SHORTNAME"},
                    {Variant(1), Variant(1), Variant(u"Отдел")}, {u"M_RAYON_DEPID"})
        .at(0)
        .AsInt64();
  }
  // Runs sql naming node :NODE; false when the server refused it (or it had to wait for a lock).
  static bool Run(TDbConnection& c, const char* sql, Int64 node) {
    try {
      c.ExecuteDirect(Utf8ToString(sql), {{u"NODE", Variant(node)}});
      return true;
    } catch (const EDatabaseError&) {
      return false;
    }
  }

  TTempFolder folder;
  std::unique_ptr<TDbConnection> first, second;
};

const char* const kCardInNode =
    "insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME, M_RAYON_DEPID) values ('Петров', 'Иван', 'Ильич', :NODE)";
const char* const kChildOfNode =
    "insert into M_RAYON_DEP (PARENT_ID, M_VIDDEPID, SHORTNAME) values (:NODE, 1, 'Сектор')";
const char* const kCardMovedToNode = "update O_PEOPLE set M_RAYON_DEPID = :NODE where O_PEOPLEID = 1";
const char* const kNodeDeleted = "delete from M_RAYON_DEP where M_RAYON_DEPID = :NODE";
const char* const kNodeKeyChanged = "update M_RAYON_DEP set M_RAYON_DEPID = :NODE + 1000 where M_RAYON_DEPID = :NODE";

// The first clerk's change is in a transaction still open when the second's comes; the second
// tries again once the first is committed. Neither leaves a row naming nothing.
TEST_P(TwoClerks, NoRowIsLeftNamingANodeWhateverTheOrderOfTheirChanges) {
  first->ExecuteDirect(u"insert into O_PEOPLE (FSTNAME, M_RAYON_DEPID) values ('Сидоров', 0)");
  struct Case {
    const char* First;
    const char* Second;
  };
  const Case cases[] = {
      {kCardInNode, kNodeDeleted},      {kChildOfNode, kNodeDeleted},    {kCardMovedToNode, kNodeDeleted},
      {kCardInNode, kNodeKeyChanged},   {kChildOfNode, kNodeKeyChanged}, {kNodeDeleted, kCardInNode},
      {kNodeDeleted, kChildOfNode},     {kNodeDeleted, kCardMovedToNode}, {kNodeKeyChanged, kCardInNode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.First) + " / " + c.Second);
    const Int64 node = NewNode();
    first->BeginTransaction();
    ASSERT_TRUE(Run(*first, c.First, node));
    const bool meanwhile = Run(*second, c.Second, node);
    first->Commit();
    EXPECT_FALSE(meanwhile) << "went through while the other change was open";
    EXPECT_FALSE(Run(*second, c.Second, node)) << "went through after the other change";
    EXPECT_EQ(RowsNamingNoNode(*first), 0);
    // Back to a card without a place of work, for the next case.
    first->ExecuteDirect(u"update O_PEOPLE set M_RAYON_DEPID = 0 where O_PEOPLEID = 1");
  }
}

TEST_P(TwoClerks, ANodesKeyChangesOnlyWhileNothingNamesIt) {
  const Int64 named = NewNode(), parent = NewNode(), free = NewNode();
  ASSERT_TRUE(Run(*first, kCardInNode, named));
  ASSERT_TRUE(Run(*first, kChildOfNode, parent));
  EXPECT_FALSE(Run(*second, kNodeKeyChanged, named));
  EXPECT_FALSE(Run(*second, kNodeKeyChanged, parent));
  EXPECT_EQ(RowsNamingNoNode(*first), 0);
  EXPECT_TRUE(Run(*second, kNodeKeyChanged, free));
  // The key written again as it is changes nothing and is no change of key.
  EXPECT_TRUE(Run(*second, "update M_RAYON_DEP set M_RAYON_DEPID = :NODE where M_RAYON_DEPID = :NODE", named));
}

TEST_P(TwoClerks, RenamingANodeDoesNotWaitForCardsBeingAddedToIt) {
  if (!Postgres()) GTEST_SKIP() << "SQLite has one writer at a time";
  const Int64 node = NewNode();
  first->BeginTransaction();
  ASSERT_TRUE(Run(*first, kCardInNode, node));
  EXPECT_TRUE(Run(*second, "update M_RAYON_DEP set SHORTNAME = 'Новое имя' where M_RAYON_DEPID = :NODE", node));
  first->Commit();
  EXPECT_EQ(Count(*second, "select count(*) from O_PEOPLE where M_RAYON_DEPID = :NODE", {{u"NODE", Variant(node)}}),
            1);
}

// The second clerk's transaction began before the first's card was committed: its delete of the
// node must still see the card.
TEST_P(TwoClerks, AGuardSeesWhatWasCommittedAfterItsTransactionBegan) {
  if (!Postgres()) GTEST_SKIP() << "SQLite has one writer at a time";
  const Int64 node = NewNode();
  second->BeginTransaction();
  EXPECT_EQ(Count(*second, "select count(*) from M_RAYON_DEP where M_RAYON_DEPID = :NODE",
                  {{u"NODE", Variant(node)}}),
            1);
  ASSERT_TRUE(Run(*first, kCardInNode, node));
  const bool deleted = Run(*second, kNodeDeleted, node);
  EXPECT_FALSE(deleted) << "the node named by a committed card was deleted";
  if (deleted)
    second->Commit();
  else
    second->Rollback();
  EXPECT_EQ(RowsNamingNoNode(*first), 0);
}

// Two clerks store the same course (its person, institution, kind and end date), the first's still
// uncommitted when the second's comes, and the second's again after the first's commit: it is
// stored once, a course without an end date too (none and day 0 are one), while a course that
// differs in its date, or names no institution, is stored beside it.
TEST_P(TwoClerks, ACourseIsStoredOnceWhicheverClerkStoresItFirst) {
  const Int64 person = first->InsertRow(u"O_PEOPLE", {u"FSTNAME"}, {Variant(u"Сидоров")}, {u"O_PEOPLEID"}).at(0).AsInt64();
  const Int64 collage = first->InsertRow(u"M_COLLAGE", {u"NAME"}, {Variant(u"Академия")}, {u"M_COLLAGEID"}).at(0).AsInt64();
  const Int64 kind =
      first->InsertRow(u"M_KATEDU", {u"M_KATEDUNAME"}, {Variant(u"Курсы")}, {u"M_KATEDUID"}).at(0).AsInt64();
  auto store = [&](TDbConnection& c, const Variant& institution, const Variant& finish, const char* conflict = "") {
    try {
      return c.ExecuteDirect(u"insert into O_EDU (O_PEOPLEID, M_COLLAGEID, M_KATEDUID, DATEFINISH) "
                             u"values (:P, :C, :K, :F)" + Utf8ToString(conflict),
                             {{u"P", Variant(person)}, {u"C", institution}, {u"K", Variant(kind)}, {u"F", finish}});
    } catch (const EDatabaseError&) {
      return Int64{-1};
    }
  };
  const Variant dated = VarFromDateTime(EncodeDate(2025, 2, 1)), dayZero = VarFromDateTime(0);
  struct Case {
    Variant FirstFinish, SecondFinish;
  };
  for (const Case& c : {Case{dated, dated}, Case{Null(), Null()}, Case{Null(), dayZero}, Case{dayZero, Null()}}) {
    SCOPED_TRACE(StringToUtf8(VarToStr(c.FirstFinish)) + " / " + StringToUtf8(VarToStr(c.SecondFinish)));
    first->ExecuteDirect(u"delete from O_EDU");
    first->BeginTransaction();
    ASSERT_EQ(store(*first, Variant(collage), c.FirstFinish), 1);
    EXPECT_EQ(store(*second, Variant(collage), c.SecondFinish), -1) << "stored while the other was open";
    first->Commit();
    EXPECT_EQ(store(*second, Variant(collage), c.SecondFinish), -1) << "stored after the other's commit";
    EXPECT_EQ(store(*second, Variant(collage), c.SecondFinish, " on conflict do nothing"), 0);
    EXPECT_EQ(Count(*first, "select count(*) from O_EDU"), 1);
  }
  EXPECT_EQ(store(*second, Variant(collage), VarFromDateTime(EncodeDate(2025, 2, 2))), 1);
  EXPECT_EQ(store(*second, Null(), Null()), 1);
  EXPECT_EQ(store(*second, Null(), Null()), 1);
}

INSTANTIATE_TEST_SUITE_P(Drivers, TwoClerks, ::testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return std::string(info.param); });

// A database of the version whose triggers let a node's key change: the check sends it to the
// upgrade, which gives it the guard.
TEST(ReferenceGuards, TheUpgradeGivesAnEarlierDatabaseTheKeyChangeGuard) {
  TTempFolder folder;
  const String file = folder.File("edu.db");
  {
    TDbConnectParams p;
    p.DataSource = file;
    p.CreateIfMissing = true;
    auto c = CreateDbDriver(u"SQLite")->Connect(p);
    CreateDatabase(*c);
    c->ExecuteScript(
        u"DROP TRIGGER ref_M_RAYON_DEP_PARENT_ID_key; DROP TRIGGER ref_O_PEOPLE_M_RAYON_DEPID_key;"
        u"INSERT INTO O_PEOPLE (FSTNAME, M_RAYON_DEPID) VALUES ('Петров', 1);");
    const std::vector<String> unguarded = UnguardedReferences(*c);
    EXPECT_EQ(unguarded, (std::vector<String>{u"M_RAYON_DEP.PARENT_ID", u"O_PEOPLE.M_RAYON_DEPID"}));
  }
  EXPECT_NE(StringToUtf8(DatabaseProblem(file)).find("--upgrade"), std::string::npos);
  EXPECT_TRUE(UpgradeDatabase(file).Upgraded);
  EXPECT_EQ(StringToUtf8(DatabaseProblem(file)), "");
  TDbConnectParams p;
  p.DataSource = file;
  auto c = CreateDbDriver(u"SQLite")->Connect(p);
  EXPECT_THROW(c->ExecuteDirect(u"update M_RAYON_DEP set M_RAYON_DEPID = 7 where M_RAYON_DEPID = 1"), EDatabaseError);
}

}  // namespace
