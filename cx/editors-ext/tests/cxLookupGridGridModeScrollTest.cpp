// A lookup grid over a long list in grid mode, where only a window of records is loaded: the scroll
// bar keeps a position beyond each end while the dataset has more records there, and keys and
// scroll clicks move the loaded window.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/cxLookupDBGrid.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/rtl/NumberText.h"

namespace {

// Drives a focused lookup grid over 200 records while grid mode keeps only a window of them
// loaded. IDs run from 1 to 200 in list order, so the ID under the focus tells which record a key
// reached, wherever the window stands. The tests send keys and compare the focused ID, the top and
// bottom row offsets and the scroll bar with the loaded row count.
class LookupGridGridModeTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    list = std::make_unique<TMemoryDataSet>(nullptr);
    list->AddFieldDef(u"ID", ftInteger);
    list->AddFieldDef(u"NAME", ftWideString, 20);
    for (int i = 1; i <= 200; ++i) list->AddRow({i, Variant(u"n" + IntToStr(i))});
    list->Open();
    source = std::make_unique<TDataSource>(nullptr);
    source->SetDataSet(list.get());
    form = MakeForm(50, 50, 400, 300);
    grid = Add<TcxLookupDBGrid>(form, 10, 10, 260, 200);
    SetLookupGridTestLook(grid);
    // The buffer size and grid mode are set before the data source, so the first load is already a
    // window.
    grid->DataController()->DataModeController()->SetGridModeBufferCount(20);
    grid->DataController()->DataModeController()->SetGridMode(true);
    grid->SetDataSource(source.get());
    grid->SetKeyFieldNames(u"ID");
    grid->SetColumnsByFieldNames(u"NAME;ID");
    form->Show();
    Pump();
    grid->SetFocus();
    Pump();
  }
  const TcxScrollBarData& Bar() { return grid->VScrollBar()->Data; }
  int FocusedId() {
    TcxCustomDataController* dc = grid->DataController();
    // Item 1 is the ID column, the second of the fields named in SetUp.
    return dc->Values(dc->GetFocusedRecordIndex(), 1).AsInteger();
  }

  std::unique_ptr<TMemoryDataSet> list;
  std::unique_ptr<TDataSource> source;
  TForm* form = nullptr;
  TcxLookupDBGrid* grid = nullptr;
};

}  // namespace

TEST_F(LookupGridGridModeTest, ScrollBarKeepsAPositionBeyondEachLoadedEndWhileMoreRecordsExist) {
  const int rows = grid->DataController()->GetRowCount();
  ASSERT_LT(rows, 200);
  EXPECT_EQ(grid->GetTopRowOffset(), 0);
  EXPECT_EQ(grid->GetBottomRowOffset(), 1);
  // The range has one position for each loaded row and one more for the records below.
  EXPECT_EQ(Bar().Max - Bar().Min + 1, rows + 1);
  EXPECT_EQ(Bar().Position, grid->TopRowIndex());

  // The 2 is the modifier bit for Ctrl.
  Key(VK_END, 2);
  EXPECT_EQ(FocusedId(), 200);
  EXPECT_EQ(grid->GetTopRowOffset(), 1);
  EXPECT_EQ(grid->GetBottomRowOffset(), 0);
  // Position 0 now stands for the records above, so the loaded rows are shifted by one.
  EXPECT_EQ(Bar().Position, 1 + grid->TopRowIndex());

  Key(VK_HOME, 2);
  EXPECT_EQ(FocusedId(), 1);
  EXPECT_EQ(grid->GetTopRowOffset(), 0);
}

TEST_F(LookupGridGridModeTest, DownOnTheLastLoadedRowLoadsTheNextRecord) {
  grid->DataController()->ChangeFocusedRowIndex(0);
  Pump();
  const int rows = grid->DataController()->GetRowCount();
  for (int i = 0; i < rows + 5; ++i) Key(VK_DOWN);
  // Starting at ID 1, rows + 5 steps down end at ID rows + 6: with 20 rows loaded, 25 steps reach
  // 26, past the first window.
  EXPECT_EQ(FocusedId(), rows + 6);
  for (int i = 0; i < rows + 5; ++i) Key(VK_UP);
  EXPECT_EQ(FocusedId(), 1);
}
