// The selection and the expanding infos a controller keeps between rebuilds.
#include <gtest/gtest.h>

#include <memory>

#include "cx/data/cxData.h"
#include "cx/data/tests/ControllerFixture.h"

// Drives a selection and an expanding-infos object directly, with the controller supplying only
// fields and an owner. The selection is filled through SetCount, searched by row, then emptied by
// deletion, Clear and Reset, while a callback counts its reports. The expanding infos tie saved
// items to a list of fields, so a change of that list discards the items.
TEST(SelectionHoldersByHand, SelectionEntriesAnchorAndSearch) {
  auto dc = cxCreateDataController<TTestController>(nullptr);
  TcxDataSelection selection(dc.get());
  int notified = 0;
  selection.OnChanged = [&] { ++notified; };
  int at = -1;
  EXPECT_FALSE(selection.FindByRowIndex(5, at));
  EXPECT_EQ(at, 0);

  selection.SetCount(3);
  ASSERT_EQ(selection.GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(selection.GetEntry(i).RowIndex, i);
    EXPECT_EQ(selection.GetEntry(i).RecordIndex, i);
    EXPECT_EQ(selection.GetEntry(i).Level, 0);
  }
  EXPECT_TRUE(selection.FindByRowIndex(2, at));
  EXPECT_EQ(at, 2);
  // A failed search still sets the position, to where the row would be inserted: 3, after rows 0
  // to 2.
  EXPECT_FALSE(selection.FindByRowIndex(7, at));
  EXPECT_EQ(at, 3);

  // Deleting the anchor row's entry clears the anchor; another entry does not.
  selection.AnchorRowIndex = 1;
  selection.Delete(2);
  EXPECT_EQ(selection.AnchorRowIndex, 1);
  selection.Delete(1);
  EXPECT_EQ(selection.AnchorRowIndex, -1);
  // The total also covers SetCount(3), so that call and both deletions may report only twice
  // together.
  EXPECT_EQ(notified, 2);

  selection.AnchorRowIndex = 0;
  selection.Clear();
  EXPECT_EQ(selection.GetCount(), 0);
  // Clear empties the entries but keeps the anchor; only Reset below drops it to -1.
  EXPECT_EQ(selection.AnchorRowIndex, 0);
  selection.SetCount(2);
  selection.SetCount(0);
  EXPECT_EQ(selection.GetCount(), 0);
  selection.Reset();
  EXPECT_EQ(selection.AnchorRowIndex, -1);
}

TEST(SelectionHoldersByHand, ExpandingInfosRefuseAFieldTwice) {
  auto dc = cxCreateDataController<TTestController>(nullptr);
  int name = dc->AddColumn("Name", TcxWideStringValueType::Class());
  int town = dc->AddColumn("Town", TcxWideStringValueType::Class());
  TcxDataExpandingInfos infos;
  infos.AddField(dc->GetItemField(name));
  infos.Add(0, Variant(S("a")), 1);
  EXPECT_THROW(infos.AddField(dc->GetItemField(name)), EcxInvalidDataControllerOperation);
  // A new field empties the items saved for the old levels.
  infos.AddField(dc->GetItemField(town));
  EXPECT_EQ(infos.FieldCount(), 2);
  EXPECT_EQ(infos.Count(), 0);
  infos.Add(1, Variant(S("x")), 1);
  infos.ClearIfContains(dc->GetItemField(town));
  // Clearing by one contained field drops the whole list, so name goes together with town.
  EXPECT_EQ(infos.FieldCount(), 0);
  EXPECT_EQ(infos.Count(), 0);
}
