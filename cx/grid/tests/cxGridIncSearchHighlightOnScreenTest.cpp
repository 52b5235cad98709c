// The incremental-search highlight as the screen shows it: the searched text's characters in the
// focused record's cell drawn in the IncSearch style's colours, following the search as the focus
// moves, the text grows and shrinks, and the search ends.
#include "cx/grid/tests/cxGridRecordGesturesTestUtil.h"
#include "cx/grid/tests/cxGridSideBySideTestUtil.h"

namespace grid_inc_search_highlight {

class CxGridIncSearchHighlightOnScreenTest : public CxGridRecordGesturesTest {
 protected:
  void SetUp() override {
    CxGridRecordGesturesTest::SetUp();
    auto* repository = new TcxStyleRepository(form_);
    view_->Styles()->SetIncSearch(NewStyle(repository, clLime, clBlack));
    view_->OptionsBehavior()->SetIncSearch(true);
    Pump();
  }
  // Highlighted pixels across the middle of a shown row's surname cell.
  int Highlighted(int ARow) {
    auto* row = static_cast<TcxCustomGridRowViewInfo*>(Rows()->Items(ARow - Controller()->TopRecordIndex()));
    const RECT r = row->GetBoundsForItem(Column(u"SURNAME"));
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      int line = 0;
      for (TColor c : ScreenPixels(view_->Site(), RECT{r.left, y, r.right, y + 1})) line += c == ColorToRGB(clLime);
      n = std::max(n, line);
    }
    return n;
  }
};

TEST_F(CxGridIncSearchHighlightOnScreenTest, HighlightFollowsTheSearch) {
  ASSERT_EQ(Highlighted(0), 0);
  SimulateText(u"k");
  Pump();
  ASSERT_EQ(FocusedRow(), 4);  // Kim
  ASSERT_EQ(StringToUtf8(Controller()->IncSearchingText()), "k");
  const int one = Highlighted(4);
  EXPECT_GT(one, 0);
  EXPECT_EQ(Highlighted(0), 0);
  SimulateText(u"i");
  Pump();
  const int two = Highlighted(4);
  EXPECT_GT(two, one + one / 2);
  EXPECT_LT(two, 3 * one);
  Key(VK_BACK);
  EXPECT_EQ(Highlighted(4), one);
  // A search that moves on to another record leaves nothing behind on the first.
  Key(VK_BACK);
  SimulateText(u"z");
  Pump();
  ASSERT_EQ(FocusedRow(), 3);  // Zotov
  EXPECT_EQ(Highlighted(3), one);
  EXPECT_EQ(Highlighted(4), 0);
  Key(VK_ESCAPE);
  EXPECT_FALSE(Controller()->IsIncSearching());
  EXPECT_EQ(Highlighted(3), 0);
}

}  // namespace grid_inc_search_highlight
