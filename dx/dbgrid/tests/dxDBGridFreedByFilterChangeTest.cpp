// A grid freed by its own filter-changed handler, run by an entry chosen in its column drop-down:
// nothing of the grid or its drop-down is touched afterwards.
#include <gtest/gtest.h>

#include "ShownFilterGrid.h"
#include "platform/win/Input.h"

#include <utility>

namespace {

// How the user takes the "Bergen" entry (the fifth).
enum class TChoice { EnterKey, MouseClick };

class GridFreedByFilterChange : public ::testing::TestWithParam<TChoice> {};

TEST_P(GridFreedByFilterChange, EntryTakenWhoseHandlerFreesTheGrid) {
  TShownFilterGrid shown;
  ResetInputState();
  FlushSimulatedInput();
  shown.Grid->SetFocus();
  shown.Grid->ShowFilterDropDown(shown.Column(u"CITY")->Index());
  HandleQueuedMessages();
  ASSERT_TRUE(shown.Grid->FilterDropDownVisible());
  bool freed = false;
  shown.Grid->OnFilterChanged = [&](TObject*, TDataSet*, const String&) {
    // The handler goes with the grid: nothing of it is read after the delete.
    TdxDBGrid* grid = std::exchange(shown.Grid, nullptr);
    freed = true;
    delete grid;
  };
  if (GetParam() == TChoice::EnterKey) {
    for (int i = 0; i < 4; ++i) SimulateKeyPress(VK_DOWN);
    SimulateKeyPress(VK_RETURN);
  } else {
    auto* list = shown.Grid->FilterDropDown();
    const int height = list->ItemHeight();
    SimulateClick(TSimButton::Left, list->ClientToScreen(POINT{8, 4 * height + height / 2}));
  }
  HandleQueuedMessages();
  EXPECT_TRUE(freed);
  EXPECT_EQ(shown.Form->ControlCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(ByKeyAndByMouse, GridFreedByFilterChange,
                         ::testing::Values(TChoice::EnterKey, TChoice::MouseClick));

}  // namespace
