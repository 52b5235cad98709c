// An insert whose post the dataset refuses: the insert stays open, and cancelling it leaves no
// record behind in the controller, with and without smart refresh.
#include <gtest/gtest.h>

#include "cx/data/tests/DBControllerFixture.h"
#include "platform/rtl/Exceptions.h"

TEST(cxDBRefusedInsert, CancelAfterARefusedPostLeavesNoRecordBehind) {
  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart ? "smart refresh" : "reload");
    TDBFixture fx(FiveCities());
    fx.dc->DataModeController()->SetSmartRefresh(smart);
    fx.data->Open();
    fx.data->BeforePost = [](TDataSet*) { throw Exception("refused"); };
    fx.dc->ChangeFocusedRowIndex(1);
    fx.dc->Insert();
    fx.data->FieldByName(u"ID")->SetAsInteger(9);
    ASSERT_TRUE(fx.dc->SetEditValue(fx.name, Variant(S("Bob")), evsValue));
    EXPECT_THROW(fx.dc->Post(), Exception);
    EXPECT_EQ(fx.data->State(), dsInsert);
    EXPECT_EQ(fx.dc->DisplayTexts(fx.dc->GetFocusedRecordIndex(), fx.name), u"Bob");
    fx.dc->Cancel();
    EXPECT_EQ(fx.data->State(), dsBrowse);
    EXPECT_EQ(fx.DataSetIds(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(fx.RowIds(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(fx.dc->GetRecordCount(), 5);
    EXPECT_EQ(fx.FocusedId(), 2);
  }
}
