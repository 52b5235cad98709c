// Lookup grid columns on a shown grid: an editor given by a repository item whose settings change
// while shown, the item and the grid freed in each order, and a header alignment changed after Show.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/editors-ext/cxLookupDBGrid.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/forms/Colors.h"

namespace {

// Reads back what a shown, dataset-bound lookup grid painted after a column's editor or header
// alignment changed. SetUp fills a small in-memory list, binds the grid through a data source,
// shows the form and pumps, so each test starts from a painted grid. A test then changes or frees
// something, pumps again so the pending layout and painting happen, and finds the text by its
// leftmost dark pixel. Rectangles come from the grid's view info, which has to be laid out before
// they are read.
class LookupGridColumnEditorsTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    list = std::make_unique<TMemoryDataSet>(nullptr);
    list->AddFieldDef(u"ID", ftInteger);
    list->AddFieldDef(u"NAME", ftWideString, 20);
    list->AddRow({1, Variant(String(u"Wx"))});
    list->AddRow({2, Variant(String(u"Yz"))});
    list->Open();
    source = std::make_unique<TDataSource>(nullptr);
    source->SetDataSet(list.get());
    form = MakeForm(50, 50, 400, 300);
    grid = Add<TcxLookupDBGrid>(form, 10, 10, 300, 200);
    SetLookupGridTestLook(grid);
    grid->SetDataSource(source.get());
    grid->SetKeyFieldNames(u"ID");
    grid->SetColumnsByFieldNames(u"NAME;ID");
    grid->Columns()->Items(0)->SetWidth(150);
    grid->Columns()->Items(1)->SetWidth(100);
    form->Show();
    Pump();
  }
  // The leftmost dark pixel's x in a rectangle of the grid, -1 when none.
  int LeftmostInk(const RECT& R) {
    const std::vector<TColor> px = ScreenPixels(grid, R);
    const int w = R.right - R.left;
    int best = -1;
    for (size_t i = 0; i < px.size(); ++i) {
      const TColor c = px[i];
      // The three colour channels add up to 0 for black and 765 for white; a sum under 200 counts
      // as text.
      const int lum = (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF);
      if (lum < 200) {
        // The pixels come row by row, so the remainder by the width is the column: index 23 in a
        // rectangle 10 wide is x = left + 3.
        const int x = R.left + static_cast<int>(i) % w;
        if (best == -1 || x < best) best = x;
      }
    }
    return best;
  }
  RECT Cell(int ARow, int AColumn) { return grid->ViewInfo()->Rows.at(ARow)->Cells.at(AColumn).ContentBounds; }
  // Two pixels come off each side so that borders and grid lines are not taken for text.
  RECT Inner(RECT R) {
    InflateRect(&R, -2, -2);
    return R;
  }

  std::unique_ptr<TMemoryDataSet> list;
  std::unique_ptr<TDataSource> source;
  TForm* form = nullptr;
  TcxLookupDBGrid* grid = nullptr;
};

}  // namespace

TEST_F(LookupGridColumnEditorsTest, RepositoryItemAlignmentChangedWhileShownMovesTheCellText) {
  TcxEditRepository repository(nullptr);
  auto* item = new TcxEditRepositoryTextItem(&repository);
  item->SetRepository(&repository);
  TcxLookupDBGridColumn* name = grid->Columns()->Items(0);
  name->SetRepositoryItem(item);
  Pump();
  const RECT cell = Cell(0, 0);
  const int left = LeftmostInk(Inner(cell));
  ASSERT_NE(left, -1);
  EXPECT_LT(left, cell.left + 10);

  item->Properties()->SetHorzAlignment(taRightJustify);
  Pump();
  const int right = LeftmostInk(Inner(Cell(0, 0)));
  // The name is two letters of 8 pixels, so right-aligned text starts a little over 16 pixels
  // before the edge; the limit allows 32.
  EXPECT_GT(right, cell.right - 3 * 8 - 8);

  delete item;  // the column goes back to its field's editor
  Pump();
  EXPECT_EQ(name->RepositoryItem(), nullptr);
  EXPECT_EQ(LeftmostInk(Inner(Cell(0, 0))), left);
}

TEST_F(LookupGridColumnEditorsTest, GridAndRepositoryItemFreedInEitherOrder) {
  for (bool gridFirst : {true, false}) {
    SCOPED_TRACE(gridFirst);
    auto repository = std::make_unique<TcxEditRepository>(nullptr);
    auto* item = new TcxEditRepositoryTextItem(repository.get());
    item->SetRepository(repository.get());
    auto* g = Add<TcxLookupDBGrid>(form, 10, 220, 200, 60);
    g->SetDataSource(source.get());
    g->SetColumnsByFieldNames(u"NAME");
    g->Columns()->Items(0)->SetRepositoryItem(item);
    Pump();
    EXPECT_EQ(item->ListenerCount(), 1);
    // The listener count must drop with the grid, before the repository goes, or the item would
    // still notify a freed column.
    if (gridFirst) {
      delete g;
      EXPECT_EQ(item->ListenerCount(), 0);
      repository.reset();
    } else {
      repository.reset();
      EXPECT_EQ(g->Columns()->Items(0)->RepositoryItem(), nullptr);
      // The grid is laid out and painted once more while its column has no item.
      Pump();
      delete g;
    }
    Pump();
  }
}

TEST_F(LookupGridColumnEditorsTest, HeaderAlignmentChangedWhileShownMovesTheCaption) {
  TcxLookupDBGridColumn* name = grid->Columns()->Items(0);
  const RECT header = grid->ViewInfo()->Columns.at(0)->Bounds;
  const RECT inner = Inner(header);
  const int before = LeftmostInk(inner);
  ASSERT_NE(before, -1);
  name->SetHeaderAlignment(taCenter);
  Pump();
  const int centred = LeftmostInk(inner);
  // For example, a 32-pixel caption in a 150-pixel header starts near 59 when centred and near 118
  // when right-aligned, so 20 pixels tell the alignments apart.
  EXPECT_GT(centred, before + 20);
  name->SetHeaderAlignment(taRightJustify);
  Pump();
  EXPECT_GT(LeftmostInk(inner), centred + 20);
}
