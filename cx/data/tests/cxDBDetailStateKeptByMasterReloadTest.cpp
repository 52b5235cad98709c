// A master reload finds its expanded records again by key, and each detail gets back the rows that
// were selected in it.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "cx/data/tests/DBMasterDetailFixture.h"

namespace db_detail_state_kept_by_master_reload_test {

// Gives the selection as detail IDs and not as row indexes, so that sets taken before and after a
// reload can be compared even if rows or the clone itself were made anew.
std::set<int> SelectedDetailIds(TcxCustomDataController* AClone) {
  std::set<int> ids;
  for (int row = 0; row < AClone->GetRowCount(); ++row)
    if (AClone->IsRowSelected(row)) ids.insert(AClone->Values(AClone->GetRowRecordIndex(row), DetailIdItem).AsInteger());
  return ids;
}

// Adds the rows with these IDs to the selection and leaves other rows as they are. An ID without a
// row is skipped silently, so the test checks the result with SelectedDetailIds.
void SelectDetailIds(TcxCustomDataController* AClone, std::initializer_list<int> AIds) {
  for (int row = 0; row < AClone->GetRowCount(); ++row)
    for (int id : AIds)
      if (AClone->Values(AClone->GetRowRecordIndex(row), DetailIdItem).AsInteger() == id)
        AClone->ChangeRowSelection(row, true);
}

}  // namespace db_detail_state_kept_by_master_reload_test

using namespace db_detail_state_kept_by_master_reload_test;

// Each change makes the master reload in a different way while masters 1 and 2 are expanded and
// rows 21 and 23 of master 2 are selected.
TEST(cxDBDetailStateKeptByMasterReload, ExpandedMastersAndTheirDetailSelectionsComeBack) {
  struct Change {
    const char* Name;
    std::function<void(TDBMasterDetailFixture&)> Run;
  };
  const Change changes[] = {
      {"a master appended", [](TDBMasterDetailFixture& f) { f.masterData->AppendRecord({4, S("D")}); }},
      {"the master before them deleted",
       [](TDBMasterDetailFixture& f) {
         // The last master goes and a new one with ID 0 enters at the front, so masters 1 and 2
         // each move one record down. State kept by record index would land on the wrong masters
         // here.
         f.masterData->Last();
         f.masterData->Delete();
         f.masterData->First();
         f.masterData->InsertRecord({0, S("Z")});
       }},
      {"another master's name edited",
       [](TDBMasterDetailFixture& f) {
         // The edited master is the last one, which is not expanded.
         f.masterData->Last();
         f.masterData->Edit();
         f.masterData->FieldByName(u"NAME")->SetAsString(u"Q");
         f.masterData->Post();
       }},
  };
  for (const Change& c : changes) {
    TDBMasterDetailFixture f;
    // Multi-select is switched on in the pattern before the first Expand, so that the clones are
    // made with it. Without it two rows could not be selected together.
    f.pattern->SetMultiSelect(true);
    f.Expand(1);
    TTestDBController* clone = f.Expand(2);
    ASSERT_NE(clone, nullptr);
    ASSERT_TRUE(clone->MultiSelect());
    ASSERT_EQ(TDBMasterDetailFixture::Ids(clone), (std::vector<int>{21, 22, 23}));
    SelectDetailIds(clone, {21, 23});
    ASSERT_EQ(SelectedDetailIds(clone), (std::set<int>{21, 23}));

    c.Run(f);

    // The record index is looked up again by ID, since the change may have moved the master.
    for (int id : {1, 2})
      EXPECT_TRUE(f.master->GetDetailExpanding(f.MasterRecord(id))) << c.Name << ": master " << id;
    // The clone is fetched again and the earlier pointer is left alone, because the reload may
    // have replaced that controller.
    TTestDBController* again = f.Clone(2);
    ASSERT_NE(again, nullptr) << c.Name;
    ASSERT_TRUE(again->MultiSelect()) << c.Name;
    EXPECT_EQ(TDBMasterDetailFixture::Ids(again), (std::vector<int>{21, 22, 23})) << c.Name;
    EXPECT_EQ(SelectedDetailIds(again), (std::set<int>{21, 23})) << c.Name;
    // The count also catches a selection left on something that is not among the rows, which the
    // set of IDs would not show.
    EXPECT_EQ(again->GetSelectedCount(), 2) << c.Name;
  }
}
