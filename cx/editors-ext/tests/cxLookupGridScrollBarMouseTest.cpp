// The lookup grid's vertical scroll bar worked with the mouse: arrows step a row, the track pages,
// a dragged thumb moves the top row while dragging, and the bar follows keys.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/cxLookupDBGrid.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/rtl/NumberText.h"

namespace {

// Fills a forty-row dataset, shows a grid over it and fetches the grid's own vertical scroll bar,
// which must exist and be visible. The tests click and drag in the bar's own coordinates and then
// compare the grid's top row, the first laid-out row and the bar's position, which have to agree.
class LookupGridScrollBarTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    list = std::make_unique<TMemoryDataSet>(nullptr);
    list->AddFieldDef(u"ID", ftInteger);
    list->AddFieldDef(u"NAME", ftWideString, 20);
    for (int i = 1; i <= 40; ++i) list->AddRow({i, Variant(u"row " + IntToStr(i))});
    list->Open();
    source = std::make_unique<TDataSource>(nullptr);
    source->SetDataSet(list.get());
    form = MakeForm(50, 50, 400, 320);
    grid = Add<TcxLookupDBGrid>(form, 10, 10, 260, 200);
    SetLookupGridTestLook(grid);
    grid->SetDataSource(source.get());
    grid->SetKeyFieldNames(u"ID");
    grid->SetColumnsByFieldNames(u"NAME");
    form->Show();
    Pump();
    bar = grid->VScrollBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(grid->VScrollBarVisible());
  }
  void ClickBar(int Y) { Click(bar, bar->Width() / 2, Y); }

  // Declared before the source, so it is destroyed after the source that points to it.
  std::unique_ptr<TMemoryDataSet> list;
  std::unique_ptr<TDataSource> source;
  TForm* form = nullptr;
  TcxLookupDBGrid* grid = nullptr;
  TcxControlScrollBar* bar = nullptr;
};

}  // namespace

TEST_F(LookupGridScrollBarTest, ArrowsStepARowTheTrackPagesAndTheBarFollows) {
  const int whole = grid->ViewInfo()->WholeRowCount;
  ASSERT_GT(whole, 2);
  EXPECT_EQ(bar->Data.PageSize, whole);
  // The bar's range is in row indexes, so forty rows end at 39.
  EXPECT_EQ(bar->Data.Max, 39);
  ClickBar(bar->Height() - 4);
  EXPECT_EQ(grid->TopRowIndex(), 1);
  EXPECT_EQ(bar->Data.Position, 1);
  ClickBar(bar->Height() - 30);  // the track below the thumb
  // A page is one row less than the whole rows shown, so the last whole row becomes the top one:
  // with 8 whole rows, top row 1 goes to 8, and the up arrow then brings it to 7.
  EXPECT_EQ(grid->TopRowIndex(), 1 + whole - 1);
  ClickBar(3);
  EXPECT_EQ(grid->TopRowIndex(), whole - 1);
  EXPECT_EQ(grid->ViewInfo()->Rows.at(0)->RowIndex, whole - 1);

  grid->SetFocus();
  Pump();
  Key(VK_END, 2);
  // The top row stops where the last page is full, at 32 of 40 with 8 whole rows, well before Max.
  EXPECT_EQ(grid->TopRowIndex(), 40 - whole);
  EXPECT_EQ(bar->Data.Position, 40 - whole);
  ClickBar(bar->Height() - 4);  // no further at the end
  EXPECT_EQ(grid->TopRowIndex(), 40 - whole);
}

TEST_F(LookupGridScrollBarTest, DraggedThumbMovesTheRowsWhileDragging) {
  const int whole = grid->ViewInfo()->WholeRowCount;
  // The thumb sits under the up arrow at the start.
  const int arrow = bar->Width();
  const int x = bar->Width() / 2;
  Down(bar, x, arrow + 3);
  // Half the track's length down with the button still held; the rows must have moved before any
  // release.
  MoveTo(bar, x, arrow + 3 + (bar->Height() - 2 * arrow) / 2);
  const int during = grid->TopRowIndex();
  EXPECT_GT(during, 5);
  EXPECT_EQ(grid->ViewInfo()->Rows.at(0)->RowIndex, during);
  // Past the bar's end the top row stays at the last full page, and the release changes nothing
  // more.
  MoveTo(bar, x, bar->Height() + 4);
  EXPECT_EQ(grid->TopRowIndex(), 40 - whole);
  Up(bar, x, bar->Height() + 4);
  EXPECT_EQ(grid->TopRowIndex(), 40 - whole);
  EXPECT_EQ(bar->Data.Position, 40 - whole);
}
