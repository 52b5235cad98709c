// trenvik-server-db "<connection string>" [--people <n>] [--udl <file>] [--owner <role>] [--clerk <role>]
//   Creates the program's database on a PostgreSQL server, as the administrator's login the string
//   names ("Provider=PostgreSQL;Data Source=host[:port];Initial Catalog=<database>;User ID=..."):
//   the owner and clerk roles ("<database>_owner" and "<database>_clerk" unless named), the database
//   owned by the owner, the schema and reference rows, <n> demo people when asked, and the clerk
//   role's rights. An existing database is used only when empty. --udl writes the data-link file for
//   the program's copies (the same server and database, no login: the program asks each clerk for
//   theirs). The password is not given on the command line (every local account can read that): the
//   tool asks for it at a terminal when the server wants one, and otherwise the server library's
//   PGPASSWORD or password file (~/.pgpass) gives it.
// trenvik-server-db --print-roles <database> [--owner <role>] [--clerk <role>]
//   Prints the statements for the roles and the clerk role's rights instead.
// trenvik-server-db --upgrade "<connection string>"
//   Brings a database an earlier version made up to the current schema (the indexes it lacks, the
//   key that stores a course once among them); exits 1 with the reason, nothing changed, when
//   courses are stored more than once (they are listed, none merged).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "db/ServerDatabase.h"
#include "db/ServerUpgrade.h"
#include "db/tool/server/TerminalPassword.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/rtl/ModuleInit.h"
#include "platform/rtl/String.h"

void RegisterDbModules();

namespace {

int Usage(const char* program) {
  std::fprintf(
      stderr,
      "usage: %s \"<connection string>\" [--people <n>] [--udl <file>] [--owner <role>] [--clerk <role>]\n"
      "       %s --print-roles <database> [--owner <role>] [--clerk <role>]\n"
      "       %s --upgrade \"<connection string>\"\n",
      program, program, program);
  return 2;
}

struct TArguments {
  std::string First;
  bool PrintRoles = false;
  bool Upgrade = false;
  std::optional<int> People;
  std::string Udl;
  TServerRoles Roles;
};

bool Parse(int argc, char** argv, TArguments& args) {
  int i = 1;
  if (i < argc && std::strcmp(argv[i], "--print-roles") == 0) {
    args.PrintRoles = true;
    ++i;
  } else if (i < argc && std::strcmp(argv[i], "--upgrade") == 0) {
    args.Upgrade = true;
    ++i;
  }
  if (i >= argc || argv[i][0] == '-') return false;
  args.First = argv[i++];
  if (args.Upgrade) return i == argc;
  for (; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    String value = Utf8ToString(argv[i + 1]);
    if ((option == "--owner" || option == "--clerk") && value.empty())
      return false;
    else if (option == "--owner")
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
  return i == argc;
}

void PrintRoles(const TArguments& args) {
  std::printf("%s", StringToUtf8(PrintedRolesScript(Utf8ToString(args.First), args.Roles)).c_str());
}

void SayExisting(const char* what, const String& role) {
  std::printf("The %s role %s existed already and is used as it is: its members are %ss of this database.\n",
              what, StringToUtf8(role).c_str(), what);
}

// The administrator's connection items, the password asked at a terminal when the server wants one.
TDbConnectParams AdminParams(const String& connection) {
  TDbConnectParams admin = ServerConnectParams(connection);
  if (!admin.Password.empty())
    std::fprintf(stderr,
                 "The password in the command line can be read by every local account: leave it out and "
                 "type it when asked, or set PGPASSWORD or ~/.pgpass.\n");
  else if (HasTerminal())
    admin.AskPassword = [user = StringToUtf8(admin.UserID)] {
      return Utf8ToString(
          ReadTerminalPassword("Password of " + (user.empty() ? std::string("the login") : user) + ": "));
    };
  return admin;
}

int Upgrade(const TArguments& args) {
  const TDbConnectParams admin = AdminParams(Utf8ToString(args.First));
  const TUpgradeDatabase result = UpgradeServerDatabase(admin);
  if (!result.Problem.empty()) {
    std::fprintf(stderr, "%s\n", StringToUtf8(result.Problem).c_str());
    return 1;
  }
  std::printf("%s: %s\n", StringToUtf8(admin.InitialCatalog).c_str(),
              result.Upgraded ? "upgraded to the current schema" : "already up to date");
  return 0;
}

void Create(const TArguments& args) {
  String connection = Utf8ToString(args.First);
  TDbConnectParams admin = AdminParams(connection);
  TDemoDataOptions demo;
  if (args.People) demo.People = *args.People;
  const TServerDatabaseRoles roles = CreateServerDatabase(admin, args.Roles, args.People ? &demo : nullptr);
  if (roles.OwnerExisted) SayExisting("owner", roles.Names.Owner);
  if (roles.ClerkExisted) SayExisting("clerk", roles.Names.Clerk);
  std::printf("%s: the program's database, owned by %s; clerks are logins in the role %s",
              StringToUtf8(admin.InitialCatalog).c_str(), StringToUtf8(roles.Names.Owner).c_str(),
              StringToUtf8(roles.Names.Clerk).c_str());
  if (args.People) std::printf("; %d demo people", *args.People);
  std::printf("\n");
  if (!args.Udl.empty()) {
    String line = ClerkConnectionString(connection);
    WriteDataLinkFile(Utf8ToString(args.Udl), line);
    std::printf("%s: %s\n", args.Udl.c_str(), StringToUtf8(line).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  TArguments args;
  if (!Parse(argc, argv, args)) return Usage(argv[0]);
  RegisterDbModules();
  InitializeModules();
  int code = 1;
  try {
    if (args.Upgrade) {
      code = Upgrade(args);
    } else {
      if (args.PrintRoles)
        PrintRoles(args);
      else
        Create(args);
      code = 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  FinalizeModules();
  return code;
}
