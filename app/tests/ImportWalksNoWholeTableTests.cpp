// Reading a workbook into the staging rows and importing it find every row they read by an index:
// the rows other logins staged, the cards, courses and names stored before are never walked.
#include <sstream>

#include "app/tests/TransferTestSupport.h"
#include "platform/ado/testing/SqliteWork.h"

namespace {

class ImportWalkTest : public ImportTest {};

TEST_F(ImportWalkTest, ReadingAndImportingWalkNoWholeTable) {
  Exec("insert into BUFFER (N, [USER], FSTNAME, COLLAGE_NAME) select O_PEOPLEID, 'other', FSTNAME, 'Другой вуз' "
       "from O_PEOPLE");
  Exec("insert into M_KATEDUSYNONYM (M_KATEDUID, NAME) select M_KATEDUID, 'Курсы повышения квалификации' "
       "from M_KATEDU where M_KATEDUNAME = 'Курсы'");
  std::ostringstream walked;
  {
    TSqliteWorkMeter meter(DataModule2->ADOConnection1->DbConnection());
    StageRows({KnownPersonRow("Курсы"), KnownPersonRow("КУРСЫ ПОВЫШЕНИЯ КВАЛИФИКАЦИИ", "Администрация района",
                                                       "02.02.2025")});
    Import();
    // The catalogue's size is the schema's.
    for (const auto& [sql, steps] : meter.FullScanSteps())
      if (sql.find("sqlite_master") == std::string::npos) walked << steps << " steps: " << sql << "\n";
  }
  EXPECT_EQ(Scalar("select count(*) from BUFFER where NOTE = 'OK'"), "2");
  EXPECT_EQ(walked.str(), "");
}

}  // namespace
