// trenvik-demo-db <file> <people> [<udl>]: a new database file with demo data, and optionally the
// data-link file that names it (as the program's installation folder holds them).
// trenvik-demo-db --check <file>: exits 0 when the file is a database holding the program's tables.
// trenvik-demo-db --install <folder> <people>: the installation folder's edu.db and Trenvik.udl,
// made only where no database exists; exits 1 with the reason when the existing one is unusable.
// trenvik-demo-db --upgrade <file>: rebuilds a database of an earlier version so that it guards its
// references and stores its dates as ISO text (saying how many day numbers and texts in another form
// it rewrote, and naming the values of date columns that are no dates, left as they are); exits 1 with
// the reason, the file unchanged, when rows already name missing ones, a column is missing or holds
// values the program has no column for, the file computes columns or holds objects the program
// does not know (refused on every path, whatever else the file needs), a course is stored more than
// once (the doubles are listed, none merged), or a value cannot be carried over (a day number that
// stands for no day of the calendar).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "db/DemoData.h"
#include "db/InstallDatabase.h"
#include "db/UpgradeDatabase.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ModuleInit.h"
#include "platform/rtl/String.h"

void RegisterDbModules();

namespace {

int Check(const String& file) {
  String problem = DatabaseProblem(file);
  if (problem.empty()) return 0;
  std::fprintf(stderr, "%s\n", StringToUtf8(problem).c_str());
  return 1;
}

int Upgrade(const String& file) {
  TUpgradeDatabase result = UpgradeDatabase(file);
  for (const String& dropped : result.Dropped) std::printf("dropped: %s\n", StringToUtf8(dropped).c_str());
  if (!result.Problem.empty()) {
    std::fprintf(stderr, "%s\n", StringToUtf8(result.Problem).c_str());
    return 1;
  }
  if (result.Upgraded)
    std::printf("%s: upgraded to the current schema; %lld dates rewritten as ISO text\n",
                StringToUtf8(file).c_str(), static_cast<long long>(result.DatesRewritten));
  else
    std::printf("%s: already up to date\n", StringToUtf8(file).c_str());
  for (const String& notDates : result.NotDates)
    std::printf("not dates: %s\n", StringToUtf8(notDates).c_str());
  return 0;
}

int Install(const String& folder, int people) {
  TDemoDataOptions options;
  options.People = people;
  TInstallDatabase result = PrepareInstallDatabase(folder, options);
  if (!result.Problem.empty()) {
    std::fprintf(stderr, "%s\n", StringToUtf8(result.Problem).c_str());
    return 1;
  }
  if (result.Created) std::printf("%s: a demo database of %d people\n", StringToUtf8(folder).c_str(), people);
  return 0;
}

int Create(const String& file, int people, const char* udlArgument) {
  TDemoDataOptions options;
  options.People = people;
  auto start = std::chrono::steady_clock::now();
  CreateDemoDatabase(file, options);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %d people in %lld ms\n", StringToUtf8(file).c_str(), people, static_cast<long long>(ms));
  if (udlArgument) {
    // The database lies beside the data-link file, named relative to it.
    String udl = Utf8ToString(udlArgument);
    String dataSource = ExtractFilePath(ExpandFileName(udl)) == ExtractFilePath(ExpandFileName(file))
                            ? ExtractFileName(file)
                            : ExpandFileName(file);
    WriteDataLinkFile(udl, u"Provider=SQLite;Data Source=" + dataSource);
    std::printf("%s: names %s\n", udlArgument, StringToUtf8(dataSource).c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  bool check = argc == 3 && mode == "--check";
  bool upgrade = argc == 3 && mode == "--upgrade";
  bool install = argc == 4 && mode == "--install";
  bool create = (argc == 3 || argc == 4) && !mode.starts_with("--");
  if (!check && !upgrade && !install && !create) {
    std::fprintf(stderr, "usage: %s <file> <people> [<udl>]\n", argv[0]);
    std::fprintf(stderr, "       %s --check <file>\n       %s --upgrade <file>\n", argv[0], argv[0]);
    std::fprintf(stderr, "       %s --install <folder> <people>\n", argv[0]);
    return 2;
  }
  RegisterDbModules();
  InitializeModules();
  int code = 1;
  try {
    if (check)
      code = Check(Utf8ToString(argv[2]));
    else if (upgrade)
      code = Upgrade(Utf8ToString(argv[2]));
    else if (install)
      code = Install(Utf8ToString(argv[2]), std::atoi(argv[3]));
    else
      code = Create(Utf8ToString(argv[1]), std::atoi(argv[2]), argc == 4 ? argv[3] : nullptr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  FinalizeModules();
  return code;
}
