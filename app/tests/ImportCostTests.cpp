// The import's work per row, counted in the database's own steps rather than timed: importing a
// thousand staged rows of known people costs each row what importing a hundred does.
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
  // The first Rows people of the index staged with a course ending on Finish under the known
  // institution, kind and place of work (so that no dialog opens), and imported.
  TImportWork ImportKnownPeople(int Rows, const std::string& Finish) {
    Exec("delete from BUFFER");
    Exec("insert into BUFFER (N, [USER], COLLAGE_NAME, FSTNAME, SECNAME, LASTNAME, SEX, BIRTHDATE, DOLGNAME, "
         "DEPNAME, VIDEDUNAME, PROGNAME, DATEFINISH) select O_PEOPLEID, 'tester', 'Академия госслужбы', FSTNAME, "
         "SECNAME, LASTNAME, 'мужской', BIRTHDATE, DOLGNAME, 'Администрация района', 'Курсы', 'Программа', "
         "CONVERT(datetime, '" + Finish + "', 104) from O_PEOPLE where O_PEOPLEID <= " + std::to_string(Rows));
    DataModule2->BUFFER->Close();
    DataModule2->BUFFER->Open();
    TSqliteWorkMeter meter(DataModule2->ADOConnection1->DbConnection());
    Import();
    EXPECT_EQ(Scalar("select count(*) from BUFFER where NOTE = 'OK'"), std::to_string(Rows));
    TImportWork work{double(meter.Steps()) / Rows, double(meter.Statements()) / Rows, {}};
    std::ostringstream by;
    for (const auto& [sql, steps] : meter.StepsBySql())
      if (steps >= Rows) by << steps / Rows << " steps a row: " << sql << "\n";
    work.ByStatement = by.str();
    return work;
  }
};

// A row's statements must not read the rows staged or stored before it: counted in steps, a
// thousand rows cost each row what a hundred do.
TEST_F(ImportCostTest, EachRowCostsTheSameWhateverTheRowsStagedAndStoredBeforeIt) {
  const TImportWork hundred = ImportKnownPeople(100, "01.02.2031");
  const TImportWork thousand = ImportKnownPeople(1000, "02.02.2031");
  EXPECT_LE(thousand.StepsPerRow, hundred.StepsPerRow * 1.2)
      << "at a hundred rows:\n" << hundred.ByStatement << "at a thousand:\n" << thousand.ByStatement;
  EXPECT_LE(thousand.StatementsPerRow, hundred.StatementsPerRow * 1.2);
}

}  // namespace
