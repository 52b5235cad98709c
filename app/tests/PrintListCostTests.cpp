// "Сформировать список" of the print window on a list of thousands of people, counted in the
// database's own steps rather than timed: it costs a few times a plain read of the same rows, not a
// query per row for the place-of-work texts.
#include "app/PrintForm.h"
#include "app/tests/AppTestSupport.h"
#include "platform/ado/testing/SqliteWork.h"

namespace {

class PrintListCostTest : public AppTest {
 protected:
  void TearDown() override {
    FreeAndNil(PrintForm);
    AppTest::TearDown();
  }
};

TEST_F(PrintListCostTest, FormingTheListCostsAFewTimesAPlainReadOfItsRows) {
  StartShowingList(3000);
  Exec("insert into O_FILTER ([USER], O_PEOPLEID) select 'tester', O_PEOPLEID from O_PEOPLE");
  const int rows = std::stoi(Scalar("select count(*) from O_FILTER where [USER] = 'tester'"));
  ASSERT_EQ(rows, 3000);

  // The floor: the same rows and columns read as they are stored.
  Int64 floorSteps = 0;
  {
    TSqliteWorkMeter meter(DataModule2->ADOConnection1->DbConnection());
    TADOQuery plain(nullptr);
    plain.SetConnection(DataModule2->ADOConnection1);
    plain.SQL()->SetText(
        u"select p.O_PEOPLEID, p.FSTNAME, p.SECNAME, p.LASTNAME, p.BIRTHDATE, p.AGE, p.DOLGNAME, k.NAME, s.NAME, "
        u"d.M_RAYON_DEPID, d.LONGNAME from O_FILTER f join O_PEOPLE p on p.O_PEOPLEID = f.O_PEOPLEID "
        u"left join M_KAT k on k.M_KATID = p.M_KATID left join M_SEX s on s.M_SEXID = p.M_SEXID "
        u"left join M_RAYON_DEP d on d.M_RAYON_DEPID = p.M_RAYON_DEPID where f.[USER] = 'tester' "
        u"order by p.FSTNAME, p.SECNAME, p.LASTNAME, p.O_PEOPLEID");
    plain.Open();
    ASSERT_EQ(plain.RecordCount(), rows);
    floorSteps = meter.Steps();
  }

  PrintForm = NewForm<TPrintForm>(MainForm);
  TSqliteWorkMeter meter(DataModule2->ADOConnection1->DbConnection());
  PrintForm->ToolButton3Click(PrintForm->ToolButton3);  // "Сформировать список"
  ASSERT_EQ(DataModule2->PrintList->RecordCount(), rows);
  const std::string places = Scalar("select count(distinct M_RAYON_DEPID) from O_PEOPLE");
  EXPECT_LE(meter.Statements(), std::stoi(places) + 10) << "a statement per place of work at most, not per row";
  std::string bySql;
  for (const auto& [sql, steps] : meter.StepsBySql())
    if (steps > floorSteps / 10) bySql += std::to_string(steps) + " steps: " + sql + "\n";
  EXPECT_LE(meter.Steps(), 4 * floorSteps) << "the floor: " << floorSteps << " steps\n" << bySql;
  // The place texts are those of each row's own place.
  TDataSet* list = DataModule2->PrintList;
  int named = 0;
  for (list->First(); !list->Eof(); list->Next())
    named += !list->FieldByName(u"R_NAME")->AsString().empty() || !list->FieldByName(u"D_NAME")->AsString().empty();
  EXPECT_GT(named, rows / 2);
}

}  // namespace
