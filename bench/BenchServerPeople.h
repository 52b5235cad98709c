// What the benchmarks on the tests' PostgreSQL server share: the database of the demo people made
// by the server tool's build once per run (as the server's autovacuum leaves a table nobody has
// written to for a while), and the floor of reading a list by COPY through libpq.
#pragma once

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <memory>
#include <string>

#include "bench/BenchPeople.h"
#include "db/DemoData.h"
#include "db/ServerDatabase.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/rtl/String.h"

struct TBenchServerPeople {
  // The server, or nullptr when none can be started (TPgTestServer::SkipReason says why).
  TPgTestServer* Server = nullptr;
  TDbConnectParams Params;
  String ConnectionString;
};

// Built on first use: the database "bench_people" of that many people.
inline const TBenchServerPeople& BenchServerPeople(int people) {
  static const TBenchServerPeople built = [people] {
    TBenchServerPeople b;
    b.Server = TPgTestServer::Get();
    if (!b.Server) return b;
    b.Params = b.Server->NewDatabase();
    b.Params.InitialCatalog = u"bench_people";
    TDemoDataOptions demo;
    demo.People = people;
    CreateServerDatabase(b.Params, {}, &demo);
    CreateDbDriver(u"PostgreSQL")->Connect(b.Params)->ExecuteScript(u"VACUUM ANALYZE o_people_data");
    b.ConnectionString = b.Server->ConnectionString(b.Params);
    return b;
  }();
  return built;
}

// The floor of reading a list: the rows of select as the server streams them by COPY ... TO STDOUT
// through libpq, unparsed, on a session of its own.
inline void MeasureServerCopy(benchmark::State& state, const TBenchServerPeople& people, const std::string& select) {
  const std::string conninfo = "host=" + StringToUtf8(people.Params.DataSource) +
                               " port=5432 user=tester dbname=" + StringToUtf8(people.Params.InitialCatalog);
  std::unique_ptr<PGconn, decltype(&PQfinish)> session(PQconnectdb(conninfo.c_str()), PQfinish);
  long rows = 0;
  for (auto _ : state) {
    PQclear(PQexec(session.get(), ("COPY (" + select + ") TO STDOUT").c_str()));
    rows = 0;
    char* line = nullptr;
    while (PQgetCopyData(session.get(), &line, 0) > 0) {
      ++rows;
      PQfreemem(line);
    }
    PQclear(PQgetResult(session.get()));
  }
  state.counters["rows"] = static_cast<double>(rows);
}
