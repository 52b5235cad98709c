// The people list and a card's save on the tests' PostgreSQL server holding a million people (made
// by the server tool's build, once per run): the list's open with its own statement (static cursor)
// beside the floor of reading the same seven columns by COPY, and a card's save (its UPDATE and the
// read-back of the computed age). No server, no benchmark: each one says so and is skipped.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <memory>
#include <string>

#include "bench/BenchPeople.h"
#include "db/DemoData.h"
#include "db/ServerDatabase.h"
#include "platform/ado/ADODB.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/data/Field.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/String.h"

namespace {

const char16_t* const kPgPeopleList =
    u"SELECT DISTINCT O_PEOPLE.O_PEOPLEID, O_PEOPLE.FSTNAME, O_PEOPLE.SECNAME, O_PEOPLE.LASTNAME, "
    u"O_PEOPLE.M_RAYON_DEPID, O_PEOPLE.M_RECORDSTATUSID,\r\nO_PEOPLE.BIRTHDATE\r\nFROM O_PEOPLE   \r\n"
    u"ORDER BY  O_PEOPLE.FSTNAME, O_PEOPLE.SECNAME";

struct PgFixture {
  PgFixture() {
    server = TPgTestServer::Get();
    if (!server) return;
    params = server->NewDatabase();
    params.InitialCatalog = u"bench_people";
    TDemoDataOptions demo;
    demo.People = BenchPeopleCount(1000000);
    CreateServerDatabase(params, {}, &demo);
    // As the server's autovacuum leaves a table nobody has written to for a while.
    CreateDbDriver(u"PostgreSQL")->Connect(params)->ExecuteScript(u"VACUUM ANALYZE o_people_data");
    connection = new TADOConnection(&owner);
    connection->SetLoginPrompt(false);
    connection->SetConnectionString(server->ConnectionString(params));
    connection->Open();
  }
  TComponent owner{nullptr};
  TPgTestServer* server = nullptr;
  TDbConnectParams params;
  TADOConnection* connection = nullptr;
};

PgFixture& Pg(benchmark::State& state) {
  static PgFixture fixture;
  if (!fixture.server) state.SkipWithError(("no PostgreSQL server: " + TPgTestServer::SkipReason()).c_str());
  return fixture;
}

void BM_PgOpenPeopleList(benchmark::State& state) {
  PgFixture& f = Pg(state);
  if (!f.server) return;
  TADOQuery list(&f.owner);
  list.SetConnection(f.connection);
  list.SetCursorType(ctStatic);
  list.SQL()->SetText(kPgPeopleList);
  for (auto _ : state) {
    list.Close();
    list.Open();
    benchmark::DoNotOptimize(list.RecordCount());
  }
  state.counters["rows"] = list.RecordCount();
}

// The floor: the same columns as the server streams them by COPY, in table order, unconverted.
void BM_PgCopyPeopleColumns(benchmark::State& state) {
  PgFixture& f = Pg(state);
  if (!f.server) return;
  const std::string conninfo = "host=" + StringToUtf8(f.params.DataSource) +
                               " port=5432 user=tester dbname=" + StringToUtf8(f.params.InitialCatalog);
  std::unique_ptr<PGconn, decltype(&PQfinish)> pg(PQconnectdb(conninfo.c_str()), PQfinish);
  long rows = 0;
  for (auto _ : state) {
    PQclear(PQexec(pg.get(),
                   "COPY (SELECT o_peopleid, fstname, secname, lastname, m_rayon_depid, m_recordstatusid, "
                   "birthdate FROM o_people) TO STDOUT"));
    rows = 0;
    char* line = nullptr;
    while (PQgetCopyData(pg.get(), &line, 0) > 0) {
      ++rows;
      PQfreemem(line);
    }
    PQclear(PQgetResult(pg.get()));
  }
  state.counters["rows"] = static_cast<double>(rows);
}

// A card opened as the person card opens it, its surname changed and saved.
void BM_PgSaveCard(benchmark::State& state) {
  PgFixture& f = Pg(state);
  if (!f.server) return;
  TADOQuery card(&f.owner);
  card.SetConnection(f.connection);
  card.SQL()->SetText(u"select * from O_PEOPLE \r\nwhere O_PEOPLEID = :O_PEOPLEID");
  int id = 0, n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    id = (id + 104729) % BenchPeopleCount(1000000) + 1;
    card.Close();
    card.Parameters()->ParamByName(u"O_PEOPLEID")->SetValue(Variant(id));
    card.Open();
    state.ResumeTiming();
    card.Edit();
    card.FieldByName(u"DOLGNAME")->SetAsString(u"специалист " + IntToStr(++n));
    card.Post();
  }
}

}  // namespace

BENCHMARK(BM_PgCopyPeopleColumns)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PgOpenPeopleList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PgSaveCard)->Unit(benchmark::kMillisecond)->Iterations(200);
