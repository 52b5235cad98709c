// trenvik-server-db "<connection string>" [--people <n>] [--udl <file>] [--owner <role>] [--clerk <role>]
//   Creates the program's database on a PostgreSQL server, as the administrator's login the string
//   names ("Provider=PostgreSQL;Data Source=host[:port];Initial Catalog=<database>;User ID=...;
//   Password=..."): the owner and clerk roles where missing, the database owned by the owner, the
//   schema and reference rows, <n> demo people when asked, and the clerk role's rights. An existing
//   database is used only when empty. --udl writes the data-link file for the program's copies (the
//   same server and database, no login: the program asks each clerk for theirs).
// trenvik-server-db --print-roles <database> [--owner <role>] [--clerk <role>]
//   Prints the statements for the roles and the clerk role's rights instead.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "db/ServerDatabase.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/rtl/ModuleInit.h"
#include "platform/rtl/String.h"

void RegisterDbModules();

namespace {

int Usage(const char* program) {
  std::fprintf(
      stderr,
      "usage: %s \"<connection string>\" [--people <n>] [--udl <file>] [--owner <role>] [--clerk <role>]\n"
      "       %s --print-roles <database> [--owner <role>] [--clerk <role>]\n",
      program, program);
  return 2;
}

struct TArguments {
  std::string First;
  bool PrintRoles = false;
  std::optional<int> People;
  std::string Udl;
  TServerRoles Roles;
};

bool Parse(int argc, char** argv, TArguments& args) {
  int i = 1;
  if (i < argc && std::strcmp(argv[i], "--print-roles") == 0) {
    args.PrintRoles = true;
    ++i;
  }
  if (i >= argc || argv[i][0] == '-') return false;
  args.First = argv[i++];
  for (; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    String value = Utf8ToString(argv[i + 1]);
    if (option == "--owner")
      args.Roles.Owner = value;
    else if (option == "--clerk")
      args.Roles.Clerk = value;
    else if (option == "--people" && !args.PrintRoles)
      args.People = std::atoi(argv[i + 1]);
    else if (option == "--udl" && !args.PrintRoles)
      args.Udl = argv[i + 1];
    else
      return false;
  }
  return i == argc && !args.Roles.Owner.empty() && !args.Roles.Clerk.empty();
}

void PrintRoles(const TArguments& args) {
  String database = Utf8ToString(args.First);
  std::printf("-- As an administrator of the server:\n%s",
              StringToUtf8(ServerRolesScript(args.Roles)).c_str());
  std::printf("-- In the database %s, as its owner %s, once the schema exists:\n%s", args.First.c_str(),
              StringToUtf8(args.Roles.Owner).c_str(),
              StringToUtf8(ClerkRightsScript(args.Roles, database)).c_str());
  std::printf("-- A login for each clerk:\n-- CREATE ROLE <login> LOGIN PASSWORD '<password>' IN ROLE %s;\n",
              StringToUtf8(args.Roles.Clerk).c_str());
}

int Create(const TArguments& args) {
  String connection = Utf8ToString(args.First);
  TDbConnectParams admin = ServerConnectParams(connection);
  TDemoDataOptions demo;
  if (args.People) demo.People = *args.People;
  CreateServerDatabase(admin, args.Roles, args.People ? &demo : nullptr);
  std::printf("%s: the program's database, owned by %s; clerks are logins in the role %s",
              StringToUtf8(admin.InitialCatalog).c_str(), StringToUtf8(args.Roles.Owner).c_str(),
              StringToUtf8(args.Roles.Clerk).c_str());
  if (args.People) std::printf("; %d demo people", *args.People);
  std::printf("\n");
  if (!args.Udl.empty()) {
    String line = ClerkConnectionString(connection);
    WriteDataLinkFile(Utf8ToString(args.Udl), line);
    std::printf("%s: %s\n", args.Udl.c_str(), StringToUtf8(line).c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TArguments args;
  if (!Parse(argc, argv, args)) return Usage(argv[0]);
  if (args.PrintRoles) {
    PrintRoles(args);
    return 0;
  }
  RegisterDbModules();
  InitializeModules();
  int code = 1;
  try {
    code = Create(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  FinalizeModules();
  return code;
}
