/*
 * Runs a controller whose records live in an outside source: loading, sorting, writing back,
 * reloading and detaching. Setting the source loads it at once, and detaching it empties the
 * controller.
 */
#include <gtest/gtest.h>

#include <map>

#include "cx/data/tests/RecordSourceFixture.h"

namespace {

TEST(cxDataRecordSource, RecordsAndValuesComeFromTheSource) {
  auto dc = cxCreateDataController<TTestController>(nullptr);
  int name = dc->AddColumn("Name", TcxWideStringValueType::Class());
  int age = dc->AddColumn("Age", TcxIntegerValueType::Class());
  TRowSource source;
  source.Rows = {{7, {Wide("c"), 3}}, {3, {Wide("a"), 1}}, {5, {Wide("b"), 2}}};
  dc->Provider()->SetRecordSource(&source);
  EXPECT_EQ(source.Loads, 1);
  ASSERT_EQ(dc->GetRecordCount(), 3);
  EXPECT_EQ(dc->Values(0, name).AsString(), u"a");  // handles in the source's order: 3, 5, 7
  EXPECT_EQ(dc->DisplayTexts(2, age), u"3");
  EXPECT_TRUE(dc->DataStorage()->StoredValuesOnly());
  dc->ChangeSorting(age, soDescending);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{2, 1, 0}));
  // Record 1 has handle 5, so the write lands in the source row keyed 5. Its age goes from 2 to 9,
  // and the descending sort moves it ahead of ages 3 and 1 without another call.
  dc->SetValue(1, age, Variant(9));
  EXPECT_EQ(source.Rows[5][1].AsInteger(), 9);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{1, 2, 0}));

  // A reload asked for inside a bracket happens once, when the bracket closes.
  dc->BeginUpdate();
  dc->LayoutChanged(1);
  dc->LayoutChanged(1);
  dc->EndUpdate();
  EXPECT_EQ(source.Loads, 2);

  dc->Provider()->SetRecordSource(nullptr);
  EXPECT_EQ(dc->RecordHandleField(), nullptr);
  EXPECT_EQ(dc->GetRecordCount(), 0);
}

}  // namespace
