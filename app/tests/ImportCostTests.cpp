// The import's work per row, counted in the database's own steps rather than timed: importing a
// thousand staged rows costs each row what importing a hundred does, whether the people are found
// as their cards have them or under the names recorded for them earlier.
#include <sstream>

#include "app/tests/TransferTestSupport.h"
#include "platform/ado/testing/SqliteWork.h"

namespace {

class ImportCostTest : public ImportTest {
 protected:
  void Start() override { StartShowingList(1000); }

  struct TImportWork {
    double StepsPerRow = 0;
    double StatementsPerRow = 0;
    std::string ByStatement;  // each statement's steps per row, to say which one grew
  };
  // Rows people staged from Names (a select of O_PEOPLEID and the three names of the first Rows
  // people) with a course ending on Finish under the known institution, kind and place of work,
  // so that no dialog opens; then imported.
  TImportWork Import(int Rows, const std::string& Names, const std::string& Finish) {
    Exec("delete from BUFFER");
    Exec("insert into BUFFER (N, [USER], COLLAGE_NAME, FSTNAME, SECNAME, LASTNAME, SEX, BIRTHDATE, DOLGNAME, "
         "DEPNAME, VIDEDUNAME, PROGNAME, DATEFINISH) select p.O_PEOPLEID, 'tester', 'Академия госслужбы', "
         "n.FSTNAME, n.SECNAME, n.LASTNAME, 'мужской', p.BIRTHDATE, p.DOLGNAME, 'Администрация района', 'Курсы', "
         "'Программа', CONVERT(datetime, '" + Finish + "', 104) from (" + Names +
         ") n join O_PEOPLE p on p.O_PEOPLEID = n.O_PEOPLEID where p.O_PEOPLEID <= " + std::to_string(Rows));
    DataModule2->BUFFER->Close();
    DataModule2->BUFFER->Open();
    TSqliteWorkMeter meter(DataModule2->ADOConnection1->DbConnection());
    ImportTest::Import();
    EXPECT_EQ(Scalar("select count(*) from BUFFER where NOTE = 'OK'"), std::to_string(Rows));
    TImportWork work{double(meter.Steps()) / Rows, double(meter.Statements()) / Rows, {}};
    std::ostringstream by;
    for (const auto& [sql, steps] : meter.StepsBySql())
      if (steps >= Rows) by << steps / Rows << " steps a row: " << sql << "\n";
    work.ByStatement = by.str();
    return work;
  }
  void ExpectFlat(const TImportWork& Hundred, const TImportWork& Thousand) {
    EXPECT_LE(Thousand.StepsPerRow, Hundred.StepsPerRow * 1.2)
        << "at a hundred rows:\n" << Hundred.ByStatement << "at a thousand:\n" << Thousand.ByStatement;
    EXPECT_LE(Thousand.StatementsPerRow, Hundred.StatementsPerRow * 1.2);
  }
};

// A row's statements must not read the rows staged or stored before it.
TEST_F(ImportCostTest, EachRowCostsTheSameWhateverTheRowsStagedAndStoredBeforeIt) {
  const std::string asTheCardsHaveThem = "select O_PEOPLEID, FSTNAME, SECNAME, LASTNAME from O_PEOPLE";
  const TImportWork hundred = Import(100, asTheCardsHaveThem, "01.02.2031");
  const TImportWork thousand = Import(1000, asTheCardsHaveThem, "02.02.2031");
  ExpectFlat(hundred, thousand);
}

// A person found under a name recorded earlier (another spelling, in other case) costs the same
// however many names are recorded: every card the import makes records one.
TEST_F(ImportCostTest, APersonFoundUnderARecordedNameCostsTheSameWhateverTheNamesRecorded) {
  Exec("delete from O_PEOPLESYNONYM");
  const auto recordNames = [this](int From, int To) {
    Exec("insert into O_PEOPLESYNONYM (O_PEOPLEID, FSTNAME, SECNAME, LASTNAME, BIRTHDATE) select O_PEOPLEID, "
         "FSTNAME || 'ов', SECNAME, LASTNAME, BIRTHDATE from O_PEOPLE where O_PEOPLEID between " +
         std::to_string(From) + " and " + std::to_string(To));
  };
  const std::string recorded = "select O_PEOPLEID, Upper(FSTNAME) as FSTNAME, SECNAME, LASTNAME from O_PEOPLESYNONYM";
  recordNames(1, 100);
  const TImportWork hundred = Import(100, recorded, "01.02.2031");
  recordNames(101, 1000);
  const TImportWork thousand = Import(1000, recorded, "02.02.2031");
  ExpectFlat(hundred, thousand);
  EXPECT_EQ(Scalar("select count(*) from O_EDU e join O_PEOPLESYNONYM s on s.O_PEOPLEID = e.O_PEOPLEID where "
                   "e.DATEFINISH = CONVERT(datetime, '02.02.2031', 104)"),
            "1000");
}

}  // namespace
