// A million records: scrolling, Locate and filtering land where they should (bench/data measures
// how fast).
#include <gtest/gtest.h>

#include "platform/data/testing/DataTesting.h"
#include "platform/rtl/NumberText.h"

namespace {
// Builds a million-row dataset by formula and checks on it that long scrolling, a full walk,
// Locate and a filter end on the right records. Every value derives from the row index, so the
// expected IDs can be worked out by arithmetic. The test attaches a 30-row link before opening, so
// the moves also have a buffer window to maintain.
TMemoryDataSet* MakeMillion(TComponent* owner) {
  static const char* const surnames[] = {"Иванов",  "Петров", "Сидоров", "Кузнецов",
                                         "Смирнов", "Попов",  "Волков"};
  auto* ds = new TMemoryDataSet(owner);
  ds->AddFieldDef(u"ID", ftInteger);
  ds->AddFieldDef(u"FSTNAME", ftWideString, 50);
  ds->AddFieldDef(u"SECNAME", ftWideString, 50);
  ds->AddFieldDef(u"AGE", ftInteger);
  std::vector<Variant> row(4);
  for (int i = 0; i < 1000000; ++i) {
    row[0] = i;
    row[1] = S(surnames[i % 7]) + IntToStr(i % 1000);
    row[2] = S("Имя") + IntToStr(i % 97);
    row[3] = 18 + i % 50;
    ds->AddRow(row);
  }
  return ds;
}
}  // namespace

TEST(LargeDataSet, MillionRecords) {
  TComponent owner(nullptr);
  TMemoryDataSet* ds = MakeMillion(&owner);
  auto* src = new TDataSource(&owner);
  src->SetDataSet(ds);
  TRecordingLink grid(30);
  grid.SetDataSource(src);
  ds->Open();
  ASSERT_EQ(ds->RecordCount(), 1000000);

  ds->Last();
  ds->First();
  ds->MoveBy(500000);
  ds->MoveBy(-250000);
  for (int i = 0; i < 1000; ++i) ds->Next();
  // IDs start at 0, so the ID equals the distance from the first record: 500000 - 250000 + 1000 =
  // 251000.
  EXPECT_EQ(ds->FieldByName(u"ID")->AsInteger(), 251000);

  ds->DisableControls();
  int walked = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) ++walked;
  ds->EnableControls();
  EXPECT_EQ(walked, 1000000);

  // The number after a surname is i % 1000 and never exceeds 999, so no value can start with this
  // key.
  EXPECT_FALSE(ds->Locate(u"FSTNAME", S("иванов5000"), {loCaseInsensitive, loPartialKey}));
  EXPECT_TRUE(ds->Locate(u"FSTNAME;SECNAME;AGE", VarArrayOf({S("ВОЛКОВ999"), S("имя"), 67}),
                         {loCaseInsensitive, loPartialKey}));
  // ВОЛКОВ999 needs i % 7 = 6 and i % 1000 = 999, and age 67 needs i % 50 = 49. Of 999, 1999 and
  // so on, 6999 is the first with remainder 6 by 7.
  EXPECT_EQ(ds->FieldByName(u"ID")->AsInteger(), 6999);

  ds->SetFilter(S("(FSTNAME LIKE 'Иванов1%') AND (AGE BETWEEN 20 AND 30)"));
  ds->SetFiltered(true);
  EXPECT_GT(ds->RecordCount(), 0);
  EXPECT_LT(ds->RecordCount(), 1000000);
}
