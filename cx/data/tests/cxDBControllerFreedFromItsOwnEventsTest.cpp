// A dataset controller freed by a handler of its own data-changed event while it deletes or
// inserts records, or reloads them: the operation ends without touching the freed controller or its provider.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "cx/data/tests/DBControllerFixture.h"

namespace db_controller_freed_from_events {

struct FreeingCase {
  const char* name;
  bool smartRefresh;
  // Prepares the controller quietly, then makes the change that raises the event.
  std::function<void(TTestDBController&, TNotifyEvent)> change;
};

const FreeingCase kCases[] = {
    {"delete of the focused record with smart refresh", true,
     [](TTestDBController& c, TNotifyEvent handler) {
       c.ChangeFocusedRowIndex(1);
       c.OnDataChanged = std::move(handler);
       c.DeleteFocused();
     }},
    {"delete of the selection with smart refresh", true,
     [](TTestDBController& c, TNotifyEvent handler) {
       c.SetMultiSelect(true);
       c.ChangeRowSelection(0, true);
       c.ChangeRowSelection(3, true);
       c.OnDataChanged = std::move(handler);
       c.DeleteSelection();
     }},
    {"delete of the selection", false,
     [](TTestDBController& c, TNotifyEvent handler) {
       c.SetMultiSelect(true);
       c.ChangeRowSelection(1, true);
       c.ChangeRowSelection(2, true);
       c.OnDataChanged = std::move(handler);
       c.DeleteSelection();
     }},
    {"insert that posts the edited record with smart refresh", true,
     [](TTestDBController& c, TNotifyEvent handler) {
       c.ChangeFocusedRowIndex(0);
       c.Edit();
       c.SetEditValue(1, Variant(u"Zoya"), evsValue);
       c.OnDataChanged = std::move(handler);
       c.Insert();
     }},
    {"reload for a changed layout of the dataset", false,
     [](TTestDBController& c, TNotifyEvent handler) {
       c.OnDataChanged = std::move(handler);
       c.GetDataSet()->DataEvent(deLayoutChange, 0);
     }},
    {"reload when the dataset opens again", false,
     [](TTestDBController& c, TNotifyEvent handler) {
       TDataSet* dataSet = c.GetDataSet();
       dataSet->Close();
       c.OnDataChanged = std::move(handler);
       dataSet->Open();
     }},
};

class DBControllerFreedFromItsOwnEvents : public ::testing::TestWithParam<int> {};

TEST_P(DBControllerFreedFromItsOwnEvents, TheRaisingChangeEndsCleanly) {
  const FreeingCase& fc = kCases[GetParam()];
  SCOPED_TRACE(fc.name);
  TDBFixture f(FiveCities());
  f.data->Open();
  f.dc->DataModeController()->SetSmartRefresh(fc.smartRefresh);
  ASSERT_EQ(f.dc->GetRowCount(), 5);
  bool freed = false;
  fc.change(*f.dc, [&](TObject*) {
    if (!freed) {
      freed = true;
      f.dc.reset();
    }
  });
  EXPECT_TRUE(freed);
  EXPECT_EQ(f.dc, nullptr);
}

// One run per case: a use after free aborts the run it happens in.
INSTANTIATE_TEST_SUITE_P(EachCase, DBControllerFreedFromItsOwnEvents,
                         ::testing::Range(0, static_cast<int>(std::size(kCases))));

}  // namespace db_controller_freed_from_events
