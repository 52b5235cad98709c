// Start-up: the run mode from "edu.ini", the first showing's timer that opens the people list,
// the status bar, and the whole program start with its connection failure ending the run.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "app/ConnectFailure.h"
#include "app/ProgramMain.h"
#include "app/tests/AppTestSupport.h"
#include "db/Schema.h"
#include "db/ServerUpgrade.h"
#include "platform/ado/SqliteDriver.h"
#include "platform/ado/testing/EarlierDates.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/classes/AtomicFile.h"
#include "platform/display/Display.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

namespace {

class StartUpTest : public AppTest {};

TEST_F(StartUpTest, RunModeIsTheLowByteOfMode) {
  struct Case {
    const char* Ini;  // nullptr: no file
    Byte Mode;
    const char* Panel;
    const char* IniAfter;  // nullptr: unchanged
  };
  const Case cases[] = {
      {nullptr, 0, "центр", "[Application]\r\nMode=0\r\n"},
      {"[Other]\r\nX=1\r\n", 0, "центр", "[Other]\r\nX=1\r\n\r\n[Application]\r\nMode=0\r\n"},
      {"[Application]\nMode=0\n", 0, "центр", nullptr},
      {"[Application]\nMode=1\n", 1, "периферия", nullptr},
      {"[Application]\nMode=2\n", 2, "периферия", nullptr},
      {"[Application]\nMode=256\n", 0, "центр", nullptr},
      {"[Application]\nMode=257\n", 1, "периферия", nullptr},
      {"[Application]\nMode=-1\n", 255, "периферия", nullptr},
      {"[Application]\nMode=abc\n", 0, "центр", nullptr},
      // The section without the key reads 0 and is not rewritten.
      {"[Application]\nOther=5\n", 0, "центр", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Ini ? c.Ini : "no file");
    std::remove(StringToUtf8(folder.File("edu.ini")).c_str());
    if (c.Ini) WriteIni(c.Ini);
    auto* form = NewForm<TMainForm>(nullptr);
    EXPECT_EQ(form->RunMode, c.Mode);
    EXPECT_EQ(Text(form->StatusText(0)), c.Panel);
    EXPECT_EQ(ReadIni(), c.IniAfter ? c.IniAfter : c.Ini);
    delete form;
  }
}

// A folder the program may not write to: it starts, reads what it can, opens the list, says once
// which file cannot be written, and loses only the layout at the close.
TEST_F(StartUpTest, SettingsThatCannotBeSavedAreToldOnceAndCostNothingElse) {
  struct Case {
    const char* Name;
    const char* Ini;  // nullptr: no file
  };
  const Case cases[] = {
      {"no file", nullptr},
      {"a file without the mode", "[Other]\r\nX=1\r\n"},
  };
  MakeDatabase(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string ini = StringToUtf8(folder.File("edu.ini"));
    std::remove(ini.c_str());
    if (c.Ini) WriteIni(c.Ini);
    boxes.clear();
    // Every save fails as in a folder without the right to write (the tests may run as root).
    SetAtomicFileFault([](TAtomicFileStep Step) { return Step == TAtomicFileStep::afsWrite; });
    TScopeExit faultOff([] { SetAtomicFileFault(nullptr); });
    ASSERT_NO_THROW(StartOnDatabase());
    EXPECT_EQ(MainForm->RunMode, 0);
    EXPECT_TRUE(DataModule2->OPEOPLE_LIST->Active());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Text.find("Настройки программы не будут сохранены"), std::string::npos) << boxes[0].Text;
    EXPECT_NE(boxes[0].Text.find(ini), std::string::npos) << boxes[0].Text;
    EXPECT_EQ(boxes[0].Text.find(ini, boxes[0].Text.find(ini) + 1), std::string::npos) << "named once";
    // Shown again: not told again.
    MainForm->Timer1Timer(nullptr);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_NO_THROW({
      delete DataModule2;
      DataModule2 = nullptr;
      delete MainForm;
      MainForm = nullptr;
    });
    EXPECT_EQ(ReadIni(), c.Ini ? c.Ini : "<none>");
  }
}

// A database the program may only read is said at the start, once, before the user types anything
// the first save would lose; a writable one is not mentioned.
TEST_F(StartUpTest, ADatabaseOpenedOnlyForReadingIsSaidAtTheStart) {
  MakeDatabase(6, "Provider=SQLite;Data Source=edu.db;User ID=tester;Mode=Read");
  StartOnDatabase();
  ASSERT_TRUE(DataModule2->OPEOPLE_LIST->Active());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Caption, "Внимание");
  EXPECT_EQ(boxes[0].Text.rfind("База данных открыта только для чтения: так её открывает файл подключения "
                                "«Trenvik.udl» (Mode=Read).",
                                0),
            0u)
      << boxes[0].Text;
  MainForm->Timer1Timer(nullptr);
  EXPECT_EQ(boxes.size(), 1u) << "said once";
  delete DataModule2;
  DataModule2 = nullptr;
  delete MainForm;
  MainForm = nullptr;

  boxes.clear();
  WriteDataLinkFile(folder.File("Trenvik.udl"), u"Provider=SQLite;Data Source=edu.db;User ID=tester");
  StartOnDatabase();
  EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
}

TEST_F(StartUpTest, TheFirstShowingOpensTheListAfterOneHundredMilliseconds) {
  MakeDatabase(25);
  CreateWindows();
  TADODataSet* list = DataModule2->OPEOPLE_LIST;
  EXPECT_EQ(Text(MainForm->Caption()), "Trenvik");
  EXPECT_EQ(MainForm->WindowState(), wsMaximized);
  EXPECT_FALSE(MainForm->Timer1->Enabled());
  MainForm->Show();
  Pump();
  EXPECT_TRUE(MainForm->Timer1->Enabled());
  clock->Advance(99);
  Pump();
  EXPECT_FALSE(list->Active());
  clock->Advance(1);
  Pump();
  ASSERT_TRUE(list->Active());
  EXPECT_FALSE(MainForm->Timer1->Enabled());  // once per showing
  EXPECT_EQ(Text(MainForm->StatusText(1)), "Всего записей - 25");
  // The grid holds every row of the list, the first one focused.
  Pump();
  ASSERT_EQ(MainForm->dxDBGrid1->GetAbsoluteCount(), 25);
  list->First();
  EXPECT_EQ(GridCell(0, MainForm->dxDBGrid1FSTNAME), Text(list->FieldByName(u"FSTNAME")->AsString()));
  EXPECT_EQ(GridCell(0, MainForm->dxDBGrid1LASTNAME), Text(list->FieldByName(u"LASTNAME")->AsString()));
  EXPECT_EQ(MainForm->dxDBGrid1->GetFocusedAbsoluteIndex(), 0);
  // Another tick opens nothing again.
  list->Close();
  clock->Advance(500);
  Pump();
  EXPECT_FALSE(list->Active());
  // The application's hint goes to the last panel.
  Application->SetHint(u"Удалить запись");
  EXPECT_EQ(Text(MainForm->StatusText(2)), "Удалить запись");
}

TEST_F(StartUpTest, PeripheryModeOpensTheListThroughTheStoredStringAndItsFailureReachesTheDefaultBox) {
  MakeDatabase(5);
  WriteIni("[Application]\r\nMode=2\r\n");
  CreateWindows();
  EXPECT_EQ(Text(MainForm->StatusText(0)), "периферия");
  EXPECT_FALSE(DataModule2->ADOConnection1->Connected());
  EXPECT_TRUE(boxes.empty());  // nothing was tried at creation
  MainForm->Show();
  Pump();
  clock->Advance(100);
  Pump();
  // The stored data-link file of this installation is missing: the framework's box tells it.
  EXPECT_FALSE(DataModule2->OPEOPLE_LIST->Active());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].Caption, "Отмена операции");  // the framework's box, not the program's own
  EXPECT_NE(boxes[0].Text.find("Trenvik.udl"), std::string::npos) << boxes[0].Text;
  EXPECT_EQ(Text(MainForm->StatusText(1)), "");
  EXPECT_FALSE(Application->Terminated());
}

// The whole start in a child process, since the run ends the application for good; the child's
// exit code says which check failed.
int RunProgram(const std::function<int()>& Check) {
  ProgramMain();
  return Check();
}

TEST_F(StartUpTest, ProgramStartsConnectsAndFillsTheList) {
  MakeDatabase(12);
  EXPECT_EXIT(
      {
        SetLoginDialogProc(nullptr);
        // The program installs the framework's login dialog; answer it as a user would.
        Application->OnIdle = [this](TObject*, bool& Done) {
          Done = false;
          if (Screen->ActiveForm() && Screen->ActiveForm() != MainForm) {
            SimulateKeyPress(VK_RETURN);
            return;
          }
          clock->Advance(20);
          if (MainForm && !MainForm->StatusText(1).empty()) {
            UpdateWindow(MainForm->Handle());
            KeepCheckedScreen();
            PostMessage(MainForm->Handle(), WM_CLOSE, 0, 0);
          }
        };
        std::_Exit(RunProgram([this] {
          if (Text(Application->Title()) != "Trenvik") return 2;
          if (!DataModule2 || Text(DataModule2->UserName) != "tester") return 3;
          if (Text(MainForm->StatusText(0)) != "центр") return 4;
          if (Text(MainForm->StatusText(1)) != "Всего записей - 12") return 5;
          if (!boxes.empty()) return 6;
          return 0;
        }));
      },
      ::testing::ExitedWithCode(0), "");
}

struct FailureCase {
  const char* Name;
  bool MakeDatabase;
  const char* Link;  // nullptr: no data-link file
  bool CancelLogin;
  const char* Says;  // the window's line after the message: why, in Russian
  bool EarlierDates = false;  // the database's dates as an earlier version stored them
  bool AsksLogin = true;      // whether the login dialog comes before the failure is said
};

TEST_F(StartUpTest, ConnectionFailureInCentreModeShowsTheMessageAndEndsTheRun) {
  const FailureCase cases[] = {
      {"no data-link file", false, nullptr, false, "рядом с программой нет файла подключения «Trenvik.udl»", false,
       false},
      {"login cancelled", true, "Provider=SQLite;Data Source=edu.db;User ID=tester", true, "вход отменён"},
      {"no database", false, "Provider=SQLite;Data Source=/nonexistent/dir/edu.db;User ID=tester", false,
       "файл базы данных не найден", false, false},
      {"no database beside the link", false, "Provider=SQLite;Data Source=edu.db;User ID=tester", false,
       "файл базы данных не найден", false, false},
      {"dates as day numbers", true, "Provider=SQLite;Data Source=edu.db;User ID=tester", false,
       "даты в базе данных хранятся в прежнем виде, числами дней, и программа сравнивала бы их с датами "
       "неверно: обновите базу данных командой trenvik-demo-db --upgrade <файл базы данных> (программа "
       "trenvik-demo-db лежит в папке программы)",
       true},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.MakeDatabase)
      MakeDatabase(3, c.Link);
    else if (c.Link)
      WriteDataLinkFile(folder.File("Trenvik.udl"), Utf8ToString(c.Link));
    if (c.EarlierDates) {
      TDbConnectParams tool;
      tool.DataSource = folder.File("edu.db");
      tool.Options.emplace_back(kEarlierDatesOption, kEarlierDatesRead);
      StoreDatesAsDayNumbers(*CreateDbDriver(u"SQLite")->Connect(tool));
    }
    EXPECT_EXIT(
        {
          int logins = 0;
          SetLoginDialogProc([&](const String&, String&, String&) {
            ++logins;
            return !c.CancelLogin;
          });
          CreateWindows();
          const bool connected = DataModule2->ADOConnection1->Connected();
          if ((logins > 0) != c.AsksLogin) std::_Exit(8);
          Pump();  // the loop's first turn ends the run
          if (connected) std::_Exit(1);
          if (boxes.size() != 1) std::_Exit(2);
          if (boxes[0].Text != std::string("Ошибка подключения к базе данных\n\r") + c.Says) {
            std::fprintf(stderr, "shown: %s\n", boxes[0].Text.c_str());
            std::_Exit(3);
          }
          if (boxes[0].Caption != "Отмена операции") std::_Exit(4);
          if ((boxes[0].Type & MB_ICONMASK) != MB_ICONERROR) std::_Exit(5);
          if (ProgramExitCode() == 0) std::_Exit(7);  // the program must not end as a success
          std::_Exit(Application->Terminated() ? 0 : 6);
        },
        ::testing::ExitedWithCode(0), "trenvik: cannot connect to the database: .+");
    std::remove(StringToUtf8(folder.File("Trenvik.udl")).c_str());
    std::remove(StringToUtf8(folder.File("edu.db")).c_str());
  }
}

// The server's reasons a clerk meets, as the window says them; one not known is shown as it came.
TEST(ConnectFailure, TheServersReasonsAreSaidInRussian) {
  const std::pair<const char*, const char*> cases[] = {
      {"Cannot connect to the database server: connection to server at \"10.0.0.5\", port 5433 failed: Connection "
       "refused",
       "сервер базы данных недоступен: он не запущен или указан не тот адрес или порт"},
      {"Cannot connect to the database server: connection to server on socket \"/run/postgresql/.s.PGSQL.5433\" "
       "failed: No such file or directory",
       "сервер базы данных недоступен: он не запущен или указан не тот сокет или порт"},
      {"Cannot connect to the database server: FATAL:  role \"ivanova\" does not exist",
       "такой пользователь на сервере не зарегистрирован"},
      {"Cannot connect to the database server: FATAL:  database \"trenvik\" does not exist",
       "такой базы данных на сервере нет"},
      {"something new", "something new"},
  };
  for (const auto& [reason, russian] : cases)
    EXPECT_EQ(StringToUtf8(ConnectFailureText(Utf8ToString(reason))), russian) << reason;
}

// A server database an earlier version made is said with everything it lacks, functions "()" and
// all, and with the harm its lacks could do: doubled courses only without the course key.
TEST(ConnectFailure, AnOutdatedServerDatabaseIsSaidWithAllItLacksAndItsOwnRisk) {
  const std::string upgrade = "; its administrator upgrades it with trenvik-server-db --upgrade "
                              "\"Provider=PostgreSQL;User ID=<administrator>\"";
  const std::string said = "база данных на сервере создана прежней версией программы и не обновлена (в ней нет: ";
  const std::string command =
      ": пусть её администратор обновит её командой trenvik-server-db --upgrade "
      "\"Provider=PostgreSQL;User ID=<администратор>\"";
  const std::pair<const char*, const char*> cases[] = {
      {"O_EDU_COURSE, timeoftext(), convtodate()",
       "O_EDU_COURSE, timeoftext(), convtodate()), а без этого программа могла бы, например, сохранить одно "
       "обучение дважды"},
      {"timeoftext(), convtodate()",
       "timeoftext(), convtodate()), а без этого программа могла бы, например, неверно прочесть даты или "
       "искать записи слишком долго"},
      {"O_EDU_PEOPLE, O_EDU_COURSE_X",
       "O_EDU_PEOPLE, O_EDU_COURSE_X), а без этого программа могла бы, например, неверно прочесть даты или "
       "искать записи слишком долго"},
  };
  for (const auto& [lacks, shown] : cases)
    EXPECT_EQ(StringToUtf8(ConnectFailureText(Utf8ToString(
                  std::string("the database on the server was made by an earlier version of the program (it lacks: ") +
                  lacks + ")" + upgrade))),
              said + shown + command)
        << lacks;
}

// On the shared server, made as the README says, a clerk's wrong password is refused, and so is
// the clerk's right one through the server's socket, which only the system account of the same
// name passes; the window says why in Russian.
TEST_F(StartUpTest, AClerkRefusedByTheServerIsToldWhyInRussian) {
  TPgTestServer* server = nullptr;
  TRENVIK_PG_SERVER_OR_SKIP(server);
  const TDbConnectParams clerk = server->Login(server->NewDatabase(), "clerk_ivanova");
  TDbConnectParams throughSocket = clerk;
  throughSocket.DataSource = Utf8ToString(server->SocketFolder());
  const struct {
    TDbConnectParams Params;
    std::string Password;
    const char* Shown;
    const char* Reason;  // what the program writes to stderr
  } cases[] = {
      {clerk, "wrong-password", "неверное имя пользователя или пароль", "password authentication failed"},
      {throughSocket, server->Password(),
       "через сокет сервера входит только системная учётная запись с тем же именем: укажите в строке "
       "подключения адрес сервера (Data Source=localhost), чтобы войти с паролем",
       "Peer authentication failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Reason);
    WriteDataLinkFile(folder.File("Trenvik.udl"), server->ConnectionString(c.Params));
    EXPECT_EXIT(
        {
          const String typed = Utf8ToString(c.Password);
          SetLoginDialogProc([typed](const String&, String&, String& Password) {
            Password = typed;
            return true;
          });
          CreateWindows();
          Pump();
          if (DataModule2->ADOConnection1->Connected()) std::_Exit(1);
          if (boxes.size() != 1) std::_Exit(2);
          if (boxes[0].Text != std::string("Ошибка подключения к базе данных\n\r") + c.Shown) {
            std::fprintf(stderr, "shown: %s\n", boxes[0].Text.c_str());
            std::_Exit(3);
          }
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), c.Reason);
  }
}

// A server database an earlier version made, without the key that stores a course once: the
// clerk's login is refused, in Russian, with the command that upgrades it; once upgraded, the
// program starts on it.
TEST_F(StartUpTest, AServerDatabaseOfAnEarlierVersionIsRefusedWithTheCommandThatUpgradesIt) {
  TPgTestServer* server = nullptr;
  TRENVIK_PG_SERVER_OR_SKIP(server);
  const TDbConnectParams admin = server->NewDatabase();
  {
    auto db = CreateDbDriver(u"PostgreSQL")->Connect(admin);
    CreateDatabase(*db);
    db->ExecuteScript(u"DROP INDEX o_edu_course");
  }
  WriteDataLinkFile(folder.File("Trenvik.udl"), server->ConnectionString(admin));
  EXPECT_EXIT(
      {
        CreateWindows();
        Pump();
        if (DataModule2->ADOConnection1->Connected()) std::_Exit(1);
        if (boxes.size() != 1) std::_Exit(2);
        const std::string shown = boxes[0].Text;
        const std::string said =
            "Ошибка подключения к базе данных\n\rбаза данных на сервере создана прежней версией программы и "
            "не "
            "обновлена (в ней нет: O_EDU_COURSE), а без этого программа могла бы, например, сохранить одно "
            "обучение дважды: пусть её администратор обновит её командой trenvik-server-db --upgrade "
            "\"Provider=PostgreSQL;";
        if (shown.rfind(said, 0) != 0 ||
            shown.find("Initial Catalog=" + StringToUtf8(admin.InitialCatalog)) == std::string::npos ||
            !shown.ends_with(";User ID=<администратор>\"")) {
          std::fprintf(stderr, "shown: %s\n", shown.c_str());
          std::_Exit(3);
        }
        std::_Exit(ProgramExitCode() == 0 ? 4 : 0);
      },
      ::testing::ExitedWithCode(0), "made by an earlier version of the program");
  ASSERT_TRUE(UpgradeServerDatabase(admin).Upgraded);
  StartOnDatabase();
  EXPECT_TRUE(DataModule2->ADOConnection1->Connected());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(StartUpTest, CancellingTheProgramsLoginDialogEndsTheProgram) {
  MakeDatabase(3);
  EXPECT_EXIT(
      {
        Application->OnIdle = [this](TObject*, bool& Done) {
          Done = false;
          if (Screen->ActiveForm() && Screen->ActiveForm() != MainForm) SimulateKeyPress(VK_ESCAPE);
          // A run that did not end by itself is stopped after a while.
          clock->Advance(20);
          if (clock->TickCount() > 60000) std::_Exit(9);
        };
        std::_Exit(RunProgram([this] {
          if (boxes.size() != 1 || boxes[0].Text != "Ошибка подключения к базе данных\n\rвход отменён") return 2;
          if (!Application->Terminated()) return 3;
          // The list was never opened.
          return DataModule2->OPEOPLE_LIST->Active() ? 4 : 0;
        }));
      },
      ::testing::ExitedWithCode(0), "");
}

// "edu.ini" holds the run mode an administrator set and the list's layout the program saves at the
// close: saving the layout keeps what else the file says, and the next start reads both back.
TEST_F(StartUpTest, LayoutSavedAtTheCloseKeepsTheModeAndTheAdministratorsLines) {
  MakeDatabase(6);
  // Written by hand: a comment, the section named in lower case, another key beside the mode, and a
  // section of another tool after it.
  WriteIni("; set by the administrator\r\n[application]\r\nmode=0\r\nServer=main\r\n\r\n[Tool]\r\nX=1\r\n");
  StartOnDatabase();
  ASSERT_TRUE(DataModule2->OPEOPLE_LIST->Active());
  MainForm->dxDBGrid1SECNAME->SetWidth(123);
  delete DataModule2;
  DataModule2 = nullptr;
  delete MainForm;
  MainForm = nullptr;
  const std::string saved = ReadIni();
  for (const char* line : {"; set by the administrator", "Server=main", "[Tool]", "X=1"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
  EXPECT_EQ(saved.find("Mode=0", saved.find("mode=0") + 1), std::string::npos) << "the mode written twice:\n"
                                                                               << saved;

  StartOnDatabase();
  EXPECT_EQ(MainForm->RunMode, 0);
  EXPECT_EQ(Text(MainForm->StatusText(0)), "центр");
  EXPECT_TRUE(DataModule2->OPEOPLE_LIST->Active());
  EXPECT_EQ(MainForm->dxDBGrid1SECNAME->Width(), 123);
}

}  // namespace

TEST_F(StartUpTest, AWritePastTheFileSizeLimitIsAnErrorNotAKill) {
  const std::string file = StringToUtf8(folder.File("big.bin"));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    ReportWritesPastFileSizeLimit();
    int code = 2;  // the write went through: the limit did not hold
    try {
      TFileStream out(Utf8ToString(file), fmCreate);
      const std::vector<char> block(16384, 'x');
      out.WriteBuffer(block.data(), static_cast<Int64>(block.size()));
    } catch (const EWriteError&) {
      code = 0;
    }
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
