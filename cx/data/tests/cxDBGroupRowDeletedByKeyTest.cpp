// A focused group row of a dataset view deleted: its records leave the dataset and the rows,
// found by key, with and without smart refresh.
#include <gtest/gtest.h>

#include <vector>

#include "cx/data/cxVariants.h"
#include "cx/data/tests/DBControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"

namespace cxgroupdel {

int GroupRowOf(TcxCustomDataController& AController, int AItem, const Variant& AValue) {
  for (int row = 0; row < AController.GetRowCount(); ++row) {
    const TcxRowInfo info = AController.GetRowInfo(row);
    if (info.Level == 0 && cxVariantCompareEqual(AController.Values(info.RecordIndex, AItem), AValue)) return row;
  }
  return -1;
}

}  // namespace cxgroupdel

TEST(DBGroupRowDeletion, ADataSetGroupRowDeletesItsRecordsFromBoth) {
  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart ? "smart refresh" : "full reload");
    TDBFixture f(FiveCities());
    f.dc->DataModeController()->SetSmartRefresh(smart);
    f.data->Open();
    f.dc->Groups()->ChangeGroupIndex(f.city, 0);
    const int group = cxgroupdel::GroupRowOf(*f.dc, f.city, Variant(S("Omsk")));
    ASSERT_GE(group, 0);
    f.dc->ChangeFocusedRowIndex(group);
    f.dc->DeleteFocused();
    EXPECT_EQ(f.data->DeleteCount(), 2);
    EXPECT_EQ(f.DataSetIds(), (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(f.dc->GetRecordCount(), 3);
    EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(1)), -1);
    EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(4)), -1);
  }
}
