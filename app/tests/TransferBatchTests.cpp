// Rows whose names are all known are stored a batch at a time, on SQLite and on the server: a
// failure or the session's end in the middle of a batch leaves none of that batch stored, the
// batches before it whole, and "Продолжить" stores every row once.
#include "app/ProgressPace.h"
#include "app/TransferBatch.h"
#include "db/ServerDatabase.h"
#include "app/tests/TransferTestSupport.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/ado/testing/SqliteWork.h"
#include "platform/rtl/DateFormat.h"

namespace {

class ImportBatchTest : public ImportTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool OnServer() const { return GetParam(); }
  void Start() override {
    if (OnServer())
      StartOnPostgres(5);
    else
      StartShowingList(5);
  }
  // The known person's courses, one a row, each ending on its own day.
  void StageCourses(int Count) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < Count; ++i)
      rows.push_back(KnownPersonRow("Курсы", "Администрация района",
                                    Text(FormatDateTime(u"dd.mm.yyyy", EncodeDate(2030, 1, 1) + i))));
    StageRows(rows);
  }
  // When the import shows the row numbered Row: the session ended by the server's administrator
  // on the server, a statement of the batch refused on SQLite.
  void FailAtRow(int Row, int Rows) {
    if (!OnServer()) {
      Exec("create trigger refuse_mark before update of NOTE on BUFFER when NEW.N = " + std::to_string(Row) +
           " begin select raise(abort, 'disk full'); end");
      return;
    }
    TPgTestServer* server = TPgTestServer::Get();
    const TDbConnectParams admin = server->NewDatabase();
    const std::string session = Scalar("select pg_backend_pid()");
    const std::string at = "Импорт: строка " + std::to_string(Row) + " из " + std::to_string(Rows);
    // The clock moves on a step a look at the queue, so that the import shows every row it is at.
    SetMessagePumpHook([this, server, admin, session, at] {
      clock->Advance(TProgressPace::kInterval);
      if (Text(Window()->ReadLabel->Caption()) != at) return;
      server->AsSuperuser(admin, Utf8ToString("select pg_terminate_backend(" + session + ")"));
      SetMessagePumpHook(nullptr);
    });
  }
  void EndFailure() {
    SetMessagePumpHook(nullptr);
    if (!OnServer()) Exec("drop trigger refuse_mark");
  }
  std::vector<std::string> Notes(int Ok, int Rows) {
    std::vector<std::string> notes(static_cast<size_t>(Rows), "~");
    std::fill_n(notes.begin(), Ok, "OK");
    return notes;
  }
  std::string StoredCourses() {
    return Scalar(("select count(*) || '/' || count(distinct DATEFINISH) from O_EDU where O_PEOPLEID = " +
                   std::to_string(personKey))
                      .c_str());
  }
};

TEST_P(ImportBatchTest, AFailureInABatchStoresNoneOfItAndContinuingStoresEachRowOnce) {
  const int rows = 2 * static_cast<int>(TImportBatch::kRows) + 50;
  const int failingRow = static_cast<int>(TImportBatch::kRows) + 100;
  StageCourses(rows);
  FailAtRow(failingRow, rows);
  std::string said;
  try {
    Window()->AAddDataExecute(Window());
  } catch (const Exception& e) {
    said = StringToUtf8(e.Message());
  }
  EndFailure();
  // The clerk reads why in Russian, the lost session on the server too.
  EXPECT_EQ(said, OnServer() ? "Связь с сервером базы данных прервалась внутри транзакции: ни одно из её "
                               "изменений не сохранено; отмените её и внесите их снова"
                             : "disk full");
  const int firstBatch = static_cast<int>(TImportBatch::kRows);
  EXPECT_EQ(Staged("NOTE"), Notes(firstBatch, rows)) << "the batches before it stored, none of its own";
  EXPECT_EQ(StoredCourses(), std::to_string(firstBatch) + "/" + std::to_string(firstBatch));

  Window()->AContinueExecute(Window());
  Import();
  EXPECT_EQ(Staged("NOTE"), Notes(rows, rows));
  EXPECT_EQ(StoredCourses(), std::to_string(rows) + "/" + std::to_string(rows)) << "each course once";
  EXPECT_EQ(Text(Window()->ReadLabel->Caption()),
            "Импорт завершён: новых записей об обучении " + std::to_string(rows - firstBatch) +
                ", совпало с уже записанными 0, не импортировано строк 0");
}

// Within a batch, a course met twice is stored once with the later programme and one already
// stored gets the staged programme; a record the database refuses marks its row alone.
TEST_P(ImportBatchTest, ABatchStoresEachRowAsTheRowByRowImportDid) {
  StageCourses(1);
  Import();
  std::vector<std::string> again = KnownPersonRow("Курсы", "Администрация района", "01.01.2030");
  again[8] = "Программа исправлена";
  std::vector<std::string> undated = KnownPersonRow("Курсы", "Администрация района", "");
  std::vector<std::string> undatedLater = undated;
  undatedLater[8] = "Позже";
  StageRows({again, undated, undatedLater});
  Import();
  EXPECT_EQ(Staged("NOTE"), (std::vector<std::string>{"OK", "OK", "OK"}));
  EXPECT_EQ(Rows("select PROGNAME from O_EDU where O_PEOPLEID = " + std::to_string(personKey) +
                 " order by PROGNAME"),
            (std::vector<std::string>{"Позже", "Программа исправлена"}));
  EXPECT_EQ(Text(Window()->ReadLabel->Caption()),
            "Импорт завершён: новых записей об обучении 1, совпало с уже записанными 2, не импортировано строк 0");

  if (OnServer())
    DataModule2->ADOConnection1->DbConnection().ExecuteScript(
        u"CREATE FUNCTION refuse_edu() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        u"IF NEW.progname = 'Отказ' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$; "
        u"CREATE TRIGGER refuse_edu BEFORE INSERT ON o_edu FOR EACH ROW EXECUTE FUNCTION refuse_edu()");
  else
    Exec("create trigger refuse_edu before insert on O_EDU when NEW.PROGNAME = 'Отказ' "
         "begin select raise(abort, 'refused'); end");
  std::vector<std::string> refused = KnownPersonRow("Курсы", "Администрация района", "05.05.2031");
  refused[8] = "Отказ";
  StageRows({KnownPersonRow("Курсы", "Администрация района", "04.04.2031"), refused,
             KnownPersonRow("Курсы", "Администрация района", "06.06.2031")});
  Import();
  EXPECT_EQ(Staged("NOTE"), (std::vector<std::string>{"OK", "X", "OK"}));
  EXPECT_EQ(StoredCourses(), "4/3");
}

// A batch finds each row's card by the rules of the window's own lookup: the names by the database's
// text equality (case does not count), a missing birth date as the card's missing one or day 0, a
// birth date given only as the same date; a row that finds no card is left to the window, which asks.
TEST_P(ImportBatchTest, ABatchFindsEachRowsCardAsTheWindowsLookupDoes) {
  const int noBirth = AddPerson("Безднев", "Иван", "Петрович", EncodeDate(1970, 1, 1), 1, "");
  Exec("update O_PEOPLE set BIRTHDATE = null where O_PEOPLEID = " + std::to_string(noBirth));
  const int dayZero = AddPerson("Нулев", "Пётр", "Ильич", 0, 1, "");
  AddPerson("Тестов", "Тест", "Тестович", EncodeDate(1980, 5, 18), 1, "");
  const auto row = [this](const char* Surname, const char* FirstName, const char* Patronymic, const char* Birth,
                          const char* Finish) {
    std::vector<std::string> r = KnownPersonRow("Курсы", "Администрация района", Finish);
    r[0] = Surname;
    r[1] = FirstName;
    r[2] = Patronymic;
    r[4] = Birth;
    return r;
  };
  StageCourses(1);  // the known person's course ending on 01.01.2030, stored before
  Import();
  StageRows({row("тестов", "ТЕСТ", "тестович", "17.05.1980", "01.01.2030"),
             row("Тестов", "Тест", "Тестович", "17.05.1980", "02.01.2030"),
             row("Безднев", "Иван", "Петрович", "", "03.01.2030"), row("Нулев", "Пётр", "Ильич", "", "04.01.2030"),
             row("Безднев", "Иван", "Петрович", "01.01.1970", "05.01.2030")});
  const int collage = std::stoi(Scalar("select M_COLLAGEID from M_COLLAGE where NAME = 'Академия госслужбы'"));
  TImportRun run;
  std::vector<TImportBatch::TAdded> added;
  int stored = 0, matched = 0;
  {
    TImportBatch batch(collage, DataModule2->UserName, 1, 5, run);
    for (int n = 1; n <= 5; ++n) added.push_back(batch.Add(n));
    batch.Commit(stored, matched);
  }
  using A = TImportBatch::TAdded;
  EXPECT_EQ(added, (std::vector<A>{A::Taken, A::Taken, A::Taken, A::Taken, A::Unknown}))
      << "the last row's card has no birth date: the window asks";
  EXPECT_EQ(stored, 3);
  EXPECT_EQ(matched, 1) << "the course stored before";
  EXPECT_EQ(Staged("NOTE"), (std::vector<std::string>{"OK", "OK", "OK", "OK", "~"}));
  EXPECT_EQ(Rows("select O_PEOPLEID from O_EDU where M_KATEDUID = (select M_KATEDUID from M_KATEDU where "
                 "M_KATEDUNAME = 'Курсы') order by DATEFINISH"),
            (std::vector<std::string>{std::to_string(personKey), std::to_string(personKey), std::to_string(noBirth),
                                      std::to_string(dayZero)}));
}

// Another clerk stores some of the same courses, undated among them, while this import runs (its
// batch read, not yet stored): each course is stored once, and every row is marked "OK". On the
// server the other's courses are committed first and met; SQLite lets no other writer in while a
// batch is open, and refuses the other's courses once the import stored them.
TEST_P(ImportBatchTest, ACourseAnotherClerkStoresMeanwhileIsStoredOnce) {
  const int rows = 12;
  std::vector<std::vector<std::string>> staged;
  for (int i = 0; i + 1 < rows; ++i)
    staged.push_back(KnownPersonRow("Курсы", "Администрация района",
                                    Text(FormatDateTime(u"dd.mm.yyyy", EncodeDate(2030, 1, 1) + i))));
  staged.push_back(KnownPersonRow("Курсы", "Администрация района", ""));
  StageRows(staged);

  TDbConnectParams params;
  if (OnServer()) {
    params = ServerConnectParams(DataModule2->ADOConnection1->ConnectionString());
  } else {
    params.DataSource = folder.File("edu.db");
  }
  std::unique_ptr<TDbConnection> other = CreateDbDriver(OnServer() ? u"PostgreSQL" : u"SQLite")->Connect(params);
  if (!OnServer()) other->ExecuteScript(u"PRAGMA busy_timeout = 0");
  // The other clerk's courses: every second dated one and the undated one.
  std::vector<Variant> otherFinishes;
  for (int i = 0; i + 1 < rows; i += 2) otherFinishes.push_back(VarFromDateTime(EncodeDate(2030, 1, 1) + i));
  otherFinishes.push_back(Null());
  auto storeOthers = [&] {
    for (const Variant& finish : otherFinishes)
      other->ExecuteDirect(
          u"insert into O_EDU (O_PEOPLEID, M_COLLAGEID, M_KATEDUID, DATEFINISH, PROGNAME) values (:P, "
          u"(select M_COLLAGEID from M_COLLAGE where NAME = 'Академия госслужбы'), "
          u"(select M_KATEDUID from M_KATEDU where M_KATEDUNAME = 'Курсы'), :F, 'Другой клерк')",
          {{u"P", Variant(personKey)}, {u"F", finish}});
  };
  bool otherTried = false, otherStored = false;
  SetMessagePumpHook([&] {
    if (otherTried || Text(Window()->ReadLabel->Caption()) != "Импорт: строка 1 из " + std::to_string(rows)) return;
    otherTried = true;
    try {
      storeOthers();
      otherStored = true;
    } catch (const EDatabaseError&) {
    }
  });
  Import();
  SetMessagePumpHook(nullptr);
  ASSERT_TRUE(otherTried);
  EXPECT_EQ(otherStored, OnServer());
  if (!OnServer()) {
    EXPECT_THROW(storeOthers(), EDatabaseError) << "the key refuses a course stored already";
  }

  EXPECT_EQ(Staged("NOTE"), Notes(rows, rows));
  EXPECT_EQ(StoredCourses(), std::to_string(rows) + "/" + std::to_string(rows - 1)) << "each course once";
  EXPECT_EQ(Scalar(("select count(*) from O_EDU where PROGNAME = 'Другой клерк' and O_PEOPLEID = " +
                    std::to_string(personKey))
                       .c_str()),
            "0")
      << "the import's programme rewrites the other's";
  const int others = OnServer() ? static_cast<int>(otherFinishes.size()) : 0;
  EXPECT_EQ(Text(Window()->ReadLabel->Caption()),
            "Импорт завершён: новых записей об обучении " + std::to_string(rows - others) +
                ", совпало с уже записанными " + std::to_string(others) + ", не импортировано строк 0");
}

// A batch reads its own staged rows and no others: the rows of the staging read for a row stored are
// as many in an import of six batches as in one of a single batch. Counted by the database: on
// SQLite the steps of the batch's read, on the server every row of the staging it read.
TEST_P(ImportBatchTest, ABatchReadsOnlyItsOwnStagedRows) {
  const auto rowsRead = [this] {
    Scalar("select pg_stat_force_next_flush()");  // the session's counts, handed over once it is idle
    Scalar("select pg_stat_clear_snapshot()");
    return std::stod(Scalar(
        "select (select coalesce(sum(idx_tup_read), 0) from pg_stat_user_indexes where relname = 'buffer') + "
        "(select coalesce(seq_tup_read, 0) from pg_stat_user_tables where relname = 'buffer')"));
  };
  // The server would scan so small a table whatever its indexes, and count every row of it.
  if (OnServer()) DataModule2->ADOConnection1->DbConnection().ExecuteScript(u"SET enable_seqscan = off");
  const int batch = static_cast<int>(TImportBatch::kRows);
  double perRow[2] = {};
  for (int i = 0; i < 2; ++i) {
    const int rows = i == 0 ? batch : 6 * batch;
    StageCourses(rows);
    if (OnServer()) {
      // The rows of the staging before, left dead in the indexes, are not this import's to count.
      DataModule2->ADOConnection1->DbConnection().ExecuteScript(u"VACUUM buffer");
      const double before = rowsRead();
      Import();
      perRow[i] = (rowsRead() - before) / rows;
    } else {
      TSqliteWorkMeter meter(DataModule2->ADOConnection1->DbConnection());
      Import();
      for (const auto& [sql, steps] : meter.StepsBySql())
        if (sql.find("VIDEDUNAME, DEPNAME") != std::string::npos) perRow[i] += double(steps) / rows;
    }
    ASSERT_EQ(Staged("NOTE"), Notes(rows, rows));
  }
  EXPECT_GT(perRow[0], 0);
  EXPECT_LE(perRow[1], perRow[0] * 1.2) << "one batch: " << perRow[0] << " a row, six: " << perRow[1];
}

// On the server a batch's marks are written beside their staged rows: none adds an entry to each
// of the staging rows' indexes, as an update moved to another page does.
TEST_P(ImportBatchTest, TheMarksAreWrittenBesideTheirStagedRows) {
  if (!OnServer()) GTEST_SKIP() << "the server's pages";
  const auto updates = [this] {
    Scalar("select pg_stat_force_next_flush()");
    Scalar("select pg_stat_clear_snapshot()");
    return std::make_pair(std::stol(Scalar("select n_tup_upd from pg_stat_user_tables where relname = 'buffer'")),
                          std::stol(Scalar("select n_tup_hot_upd from pg_stat_user_tables where relname = 'buffer'")));
  };
  const int rows = 2 * static_cast<int>(TImportBatch::kRows);
  StageCourses(rows);
  const auto before = updates();
  Import();
  ASSERT_EQ(Staged("NOTE"), Notes(rows, rows));
  const auto after = updates();
  EXPECT_EQ(after.first - before.first, rows) << "one mark a row";
  EXPECT_EQ(after.second - before.second, rows) << "marks written beside their rows, no index touched";
}

INSTANTIATE_TEST_SUITE_P(Databases, ImportBatchTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OnTheServer" : "OnSqlite";
                         });

}  // namespace
