// The people list and a card's save on the tests' PostgreSQL server holding a million people (made
// by the server tool's build, once per run): the list's open with its own statement (static cursor)
// beside the floor of reading the same seven columns by COPY, a card's opening, and a card's save
// (its UPDATE and the read-back of the computed age). No server, no benchmark: each one says so and is skipped.
#include <benchmark/benchmark.h>

#include "bench/BenchPeople.h"
#include "bench/BenchServerPeople.h"
#include "platform/ado/ADODB.h"
#include "platform/data/Field.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/String.h"

namespace {

const char16_t* const kPgPeopleList =
    u"SELECT DISTINCT O_PEOPLE.O_PEOPLEID, O_PEOPLE.FSTNAME, O_PEOPLE.SECNAME, O_PEOPLE.LASTNAME, "
    u"O_PEOPLE.M_RAYON_DEPID, O_PEOPLE.M_RECORDSTATUSID,\r\nO_PEOPLE.BIRTHDATE\r\nFROM O_PEOPLE   \r\n"
    u"ORDER BY  O_PEOPLE.FSTNAME, O_PEOPLE.SECNAME";

struct PgFixture {
  PgFixture() : people(BenchServerPeople(BenchPeopleCount(1000000))), server(people.Server) {
    if (!server) return;
    connection = new TADOConnection(&owner);
    connection->SetLoginPrompt(false);
    connection->SetConnectionString(people.ConnectionString);
    connection->Open();
  }
  TComponent owner{nullptr};
  const TBenchServerPeople& people;
  TPgTestServer* server = nullptr;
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
  MeasureServerCopy(state, f.people,
                    "SELECT o_peopleid, fstname, secname, lastname, m_rayon_depid, m_recordstatusid, birthdate "
                    "FROM o_people");
}

// The person card's statement, and its opening for the next person of a walk over the people.
struct PgCard {
  explicit PgCard(PgFixture& f) : query(&f.owner) {
    query.SetConnection(f.connection);
    query.SQL()->SetText(u"select * from O_PEOPLE \r\nwhere O_PEOPLEID = :O_PEOPLEID");
  }
  void OpenNext() {
    id = (id + 104729) % BenchPeopleCount(1000000) + 1;
    query.Close();
    query.Parameters()->ParamByName(u"O_PEOPLEID")->SetValue(Variant(id));
    query.Open();
  }
  TADOQuery query;
  int id = 0;
};

// A card's opening: a one-row result, the round trips a user waits for.
void BM_PgOpenCard(benchmark::State& state) {
  PgFixture& f = Pg(state);
  if (!f.server) return;
  PgCard card(f);
  for (auto _ : state) card.OpenNext();
}

// A card opened as the person card opens it, its surname changed and saved.
void BM_PgSaveCard(benchmark::State& state) {
  PgFixture& f = Pg(state);
  if (!f.server) return;
  PgCard opened(f);
  TADOQuery& card = opened.query;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    opened.OpenNext();
    state.ResumeTiming();
    card.Edit();
    card.FieldByName(u"DOLGNAME")->SetAsString(u"специалист " + IntToStr(++n));
    card.Post();
  }
}

}  // namespace

BENCHMARK(BM_PgCopyPeopleColumns)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PgOpenPeopleList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PgOpenCard)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_PgSaveCard)->Unit(benchmark::kMillisecond)->Iterations(200);
