// What the benchmarks on the tests' PostgreSQL server share: the database of the demo people made
// by the server tool's build once per run (as the server's autovacuum leaves a table nobody has
// written to for a while), and the floor of reading a list by COPY through libpq.
#pragma once

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

// How the COPY floor meets its session: one session for every run (a warm session's, as the
// program's refresh reads its list again), or a new session for each run, the connection made on
// the clock (as psql's `\copy` and the program's start meet a new server process).
enum class TCopySession { Shared, NewEachRun };

// The rows of select streamed by COPY ... TO STDOUT through libpq, unparsed; their count.
inline long CopyRowsOut(PGconn* session, const std::string& select) {
  PQclear(PQexec(session, ("COPY (" + select + ") TO STDOUT").c_str()));
  long rows = 0;
  char* line = nullptr;
  while (PQgetCopyData(session, &line, 0) > 0) {
    ++rows;
    PQfreemem(line);
  }
  PQclear(PQgetResult(session));
  return rows;
}

// The floor of reading a list: the rows of select as the server streams them by COPY through
// libpq. A shared session runs the COPY once off the clock first: a new server process's first
// walk costs several times a later one (it maps the shared buffers it touches), and a refresh,
// which this floor is for, never meets it.
inline void MeasureServerCopy(benchmark::State& state, const TBenchServerPeople& people,
                              const std::string& select, TCopySession sessions = TCopySession::Shared) {
  using TSession = std::unique_ptr<PGconn, decltype(&PQfinish)>;
  const std::string conninfo = people.Server->Conninfo(people.Params);
  TSession shared(sessions == TCopySession::Shared ? PQconnectdb(conninfo.c_str()) : nullptr, PQfinish);
  if (shared) CopyRowsOut(shared.get(), select);
  long rows = 0;
  for (auto _ : state) {
    TSession own(sessions == TCopySession::NewEachRun ? PQconnectdb(conninfo.c_str()) : nullptr, PQfinish);
    rows = CopyRowsOut(own ? own.get() : shared.get(), select);
    // The session's end, as psql's, is on the clock too.
    own.reset();
  }
  state.counters["rows"] = static_cast<double>(rows);
}

// What the driver's exchange for a list costs alone: the rows of select as one whole result in
// text, as the driver asks for them, on one warm session (its first run off the clock, as the
// COPY's), unread. Beside the COPY floor it tells how much of a refresh is the server's and
// libpq's before the program touches a row.
inline void MeasureServerWholeResult(benchmark::State& state, const TBenchServerPeople& people,
                                     const std::string& select) {
  using TSession = std::unique_ptr<PGconn, decltype(&PQfinish)>;
  using TResult = std::unique_ptr<PGresult, decltype(&PQclear)>;
  TSession session(PQconnectdb(people.Server->Conninfo(people.Params).c_str()), PQfinish);
  auto run = [&] { return TResult(PQexec(session.get(), select.c_str()), PQclear); };
  run();
  long rows = 0;
  for (auto _ : state) {
    const TResult result = run();
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
      state.SkipWithError(PQresultErrorMessage(result.get()));
      return;
    }
    rows = PQntuples(result.get());
  }
  state.counters["rows"] = static_cast<double>(rows);
}

// psql's own times ("Time: ... ms" of its \timing) of COPY (select) TO STDOUT, runs of them on one
// session after a first off the clock; psql writes the rows to /dev/null. Empty when psql could not
// run or gave fewer times.
inline std::vector<double> PsqlWarmCopyTimesMs(const TBenchServerPeople& people, const std::string& select,
                                               int runs) {
  char folder[] = "/tmp/trenvik-psql-XXXXXX";
  if (!mkdtemp(folder)) return {};
  const std::string script = std::string(folder) + "/copy.sql", times = std::string(folder) + "/times";
  {
    std::ofstream out(script);
    out << "\\timing on\n";
    for (int run = 0; run <= runs; ++run) out << "COPY (" << select << ") TO STDOUT;\n";
  }
  people.Server->RunClient("psql", "-X -q -d " + StringToUtf8(people.Params.InitialCatalog) +
                                       " -o /dev/null -f " + script + " >" + times + " 2>&1");
  std::vector<double> ms;
  std::ifstream in(times);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Time: ", 0) == 0) ms.push_back(std::strtod(line.c_str() + 6, nullptr));
  std::remove(script.c_str());
  std::remove(times.c_str());
  std::remove(folder);
  // The session's first COPY is a new server process's first walk, which a refresh never meets.
  if (ms.size() != static_cast<size_t>(runs) + 1) return {};
  ms.erase(ms.begin());
  return ms;
}

// The floor of a refresh as a user measures it: psql's own COPY of the rows of select, to
// /dev/null, on a warm session (its first COPY off the clock); each iteration one of psql's times.
inline void MeasurePsqlWarmCopy(benchmark::State& state, const TBenchServerPeople& people,
                                const std::string& select) {
  const std::vector<double> ms = PsqlWarmCopyTimesMs(people, select, static_cast<int>(state.max_iterations));
  if (ms.empty()) {
    state.SkipWithError("psql gave no times for its COPY");
    return;
  }
  size_t run = 0;
  for (auto _ : state) state.SetIterationTime(ms[run++] / 1e3);
}
