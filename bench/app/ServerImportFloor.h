// The floor of "Импортировать" on the server: the same training records the import of the known
// rows stores, loaded by psql's own `\copy` into the same table (its indexes, keys and guards), on
// one session, by psql's timing; each run's records taken out again off the clock.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/DataModule.h"
#include "bench/BenchServerPeople.h"
#include "bench/app/ImportBook.h"
#include "platform/rtl/DateFormat.h"

// psql's times of Runs `\copy` loads of the records of the database's first Rows people (the first
// load off the clock, as the import's statements meet a warm session); empty when psql could not run.
inline std::vector<double> PsqlCopyImportRecordsMs(const TBenchServerPeople& People, int Rows, int Runs) {
  TDbConnection& db = DataModule2->ADOConnection1->DbConnection();
  const auto key = [&db](const char16_t* Sql) {
    const std::unique_ptr<TDbStatement> q = db.Prepare(Sql);
    q->Execute();
    if (!q->Next()) throw std::runtime_error("no key: " + StringToUtf8(Sql));
    const std::string value = std::to_string(q->AsInt64(0));
    while (q->Next()) {
    }
    return value;
  };
  const std::string collage = key(u"select M_COLLAGEID from M_COLLAGE where NAME = 'Академия государственной службы'");
  const std::string kind = key(u"select M_KATEDUID from M_KATEDU where M_KATEDUNAME = 'повышение квалификации'");
  const std::string finish = StringToUtf8(FormatDateTime(u"yyyy\"-\"mm\"-\"dd", KnownRowsFinish()));
  char folder[] = "/tmp/trenvik-psql-XXXXXX";
  if (!mkdtemp(folder)) return {};
  const std::string records = std::string(folder) + "/records.csv", script = std::string(folder) + "/copy.sql",
                    times = std::string(folder) + "/times";
  {
    std::ofstream out(records);
    for (int people = 1; people <= Rows; ++people)
      out << people << ',' << collage << ',' << kind << ',' << finish << ",Государственное управление\n";
  }
  {
    std::ofstream out(script);
    out << "\\timing on\n";
    for (int run = 0; run <= Runs; ++run)
      out << "\\copy o_edu (o_peopleid, m_collageid, m_kateduid, datefinish, progname) from '" << records
          << "' with (format csv)\n"
          << "delete from o_edu where datefinish = '" << finish << "';\n";
  }
  People.Server->RunClient("psql", "-X -q -d " + StringToUtf8(People.Params.InitialCatalog) + " -o /dev/null -f " +
                                       script + " >" + times + " 2>&1");
  std::vector<double> ms;
  std::ifstream in(times);
  bool copy = true;  // the times alternate: a load, then its deletion
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Time: ", 0) == 0) {
      if (copy) ms.push_back(std::strtod(line.c_str() + 6, nullptr));
      copy = !copy;
    }
  for (const std::string& file : {records, script, times}) std::remove(file.c_str());
  std::remove(folder);
  if (ms.size() != static_cast<size_t>(Runs) + 1) return {};
  ms.erase(ms.begin());
  return ms;
}
