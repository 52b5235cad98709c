// Sizing a column by its header's right edge with the mouse on a shown people's view: the width it
// ends with when the view is grouped (the first header carries the group indent), under automatic
// widths, a drag back to the start, the inverted line that must not stay, and Esc in the middle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/grid/cxGridCommon.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/forms/Forms.h"
#include "platform/win/Cursors.h"

namespace {

// Sizes columns by pressing on a header's right edge, moving and releasing, then compares the
// stored Width, the laid-out RealWidth and the field names collected by OnColumnSizeChanged.
// DragAndDrop runs the whole gesture, while DragTo leaves the button down, so tests that look at
// the middle of a drag must finish it with Up. Those tests also compare the site's pixels with a
// snapshot taken before the press.
class CxGridHeaderSizingOutsideTest : public CxGridHeaderMouseTest {
 protected:
  void SetUp() override {
    CxGridHeaderMouseTest::SetUp();
    view_->OnColumnSizeChanged = [this](TcxGridTableView*, TcxGridColumn* AColumn) {
      // The cast is unchecked, so the handler relies on each sized column being a TcxGridDBColumn.
      sized_.push_back(StringToUtf8(static_cast<TcxGridDBColumn*>(AColumn)->DataBinding()->FieldName()));
    };
  }
  // The point on the header's right edge where a sizing press starts.
  POINT EdgeOf(const char16_t* AFieldName) {
    const RECT r = HeaderBounds(AFieldName);
    // A RECT's right is exclusive, so right - 1 is the header's own last pixel.
    return POINT{r.right - 1, MiddleY(r)};
  }
  TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(view_->Controller()); }

  std::vector<std::string> sized_;
};

TEST_F(CxGridHeaderSizingOutsideTest, FirstHeaderOfAGroupedViewGrowsByTheDistanceDragged) {
  Column(u"CITY")->SetGroupIndex(0);
  Pump();
  const int indent = ViewInfo()->HeaderViewInfo()->GroupIndent(Column(u"ID"));
  // With no indent the test would pass without exercising the grouped case.
  ASSERT_GT(indent, 0);
  const POINT from = EdgeOf(u"ID");
  DragAndDrop(from, POINT{from.x + 24, from.y});
  // 40 wide plus 24 dragged gives 64; an indent counted into the width would make it larger.
  EXPECT_EQ(Column(u"ID")->Width(), 40 + 24);
  EXPECT_EQ(sized_, std::vector<std::string>{"ID"});
  EXPECT_EQ(HeaderCell(u"ID")->RealWidth(), 40 + 24);
  EXPECT_EQ(Controller()->SizingColumn(), nullptr);
}

TEST_F(CxGridHeaderSizingOutsideTest, DragEndingWhereItBeganChangesNothingAndLeavesNoLine) {
  const std::vector<TColor> before = SitePixels(view_);
  const POINT from = EdgeOf(u"SURNAME");
  DragTo(from, POINT{from.x + 30, from.y});
  EXPECT_EQ(GetCursor(), Screen->Cursors(crGridHorzSize));
  // The button is still down here, so the way back cancels the 30 pixels before the release: 100 +
  // 30 - 30 = 100.
  MoveInSteps(POINT{from.x + 30, from.y}, from);
  Up(view_->Site(), from.x, from.y);
  Pump();
  EXPECT_EQ(Column(u"SURNAME")->Width(), 100);
  EXPECT_TRUE(sized_.empty());
  EXPECT_EQ(PixelDifference(before, SitePixels(view_), view_->Site()->ClientWidth()), "none");
}

TEST_F(CxGridHeaderSizingOutsideTest, DragFarLeftStopsAtTheMinimumWidth) {
  const int minWidth = HeaderCell(u"SURNAME")->GetMinWidth();
  ASSERT_GT(minWidth, 0);
  const POINT from = EdgeOf(u"SURNAME");
  // 300 is more than the column's 100, so without the lower limit the width would come to -200.
  DragAndDrop(from, POINT{from.x - 300, from.y});
  EXPECT_EQ(Column(u"SURNAME")->Width(), minWidth);
  EXPECT_EQ(sized_, std::vector<std::string>{"SURNAME"});
}

TEST_F(CxGridHeaderSizingOutsideTest, EscInTheMiddleKeepsTheWidthAndErasesTheLine) {
  const std::vector<TColor> before = SitePixels(view_);
  const POINT from = EdgeOf(u"ID");
  DragTo(from, POINT{from.x + 25, from.y});
  // Shows that the drag did draw something; otherwise the final comparison could pass without any
  // erasing.
  ASSERT_NE(PixelDifference(before, SitePixels(view_), view_->Site()->ClientWidth()), "none");
  Key(VK_ESCAPE);
  // The release after Esc must not apply the drag, which would give 40 + 25 = 65.
  Up(view_->Site(), from.x + 25, from.y);
  Pump();
  EXPECT_EQ(Column(u"ID")->Width(), 40);
  EXPECT_TRUE(sized_.empty());
  EXPECT_EQ(Controller()->SizingColumn(), nullptr);
  EXPECT_EQ(PixelDifference(before, SitePixels(view_), view_->Site()->ClientWidth()), "none");
}

TEST_F(CxGridHeaderSizingOutsideTest, AutoWidthKeepsTheColumnsLeftOfTheSizedOne) {
  view_->OptionsView()->SetColumnAutoWidth(true);
  Pump();
  const int idWidth = HeaderCell(u"ID")->RealWidth();
  const int total = ViewInfo()->HeaderViewInfo()->HeaderWidth();
  const POINT from = EdgeOf(u"SURNAME");
  DragAndDrop(from, POINT{from.x + 20, from.y});
  EXPECT_EQ(HeaderCell(u"ID")->RealWidth(), idWidth);
  // With ID and the total both fixed, whatever SURNAME gains has to come from the columns after
  // it.
  EXPECT_EQ(ViewInfo()->HeaderViewInfo()->HeaderWidth(), total);
  EXPECT_GT(HeaderCell(u"SURNAME")->RealWidth(), 100);
  EXPECT_EQ(sized_, std::vector<std::string>{"SURNAME"});
}

}  // namespace
