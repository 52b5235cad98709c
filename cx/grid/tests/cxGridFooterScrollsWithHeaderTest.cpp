// The footer scrolls sideways with the header: after the keys scroll a wide view, each footer cell
// stands under its header cell, and the screen shows what a full repaint shows.
#include <algorithm>
#include <string>
#include <vector>

#include "cx/grid/cxGridTableSummaryItems.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

class CxGridFooterScrollsWithHeaderTest : public CxGridHeaderMouseTest {
 protected:
  void SetUp() override {
    CxGridHeaderMouseTest::SetUp();
    view_->OptionsView()->SetFooter(true);
    for (const char16_t* field : {u"ID", u"SURNAME", u"CITY"}) {
      auto* item = static_cast<TcxGridDBTableSummaryItem*>(view_->DataController()->Summary()->FooterSummaryItems()->Add());
      item->SetColumn(Column(field));
      item->SetKind(skCount);
    }
    Column(u"SURNAME")->SetWidth(300);
    Pump();
  }
  TcxGridFooterViewInfo* Footer() { return ViewInfo()->FooterViewInfo(); }
  // The screen over the header's and the footer's rows, across the site.
  std::vector<TColor> PartRows() {
    const RECT site = view_->Site()->ClientRect();
    std::vector<TColor> pixels;
    for (RECT part : {ViewInfo()->HeaderViewInfo()->Bounds, Footer()->Bounds}) {
      part.left = site.left, part.right = site.right;
      const std::vector<TColor> rows = ScreenPixels(view_->Site(), part);
      pixels.insert(pixels.end(), rows.begin(), rows.end());
    }
    return pixels;
  }
};

TEST_F(CxGridFooterScrollsWithHeaderTest, KeysScrollingTheViewTakeTheFooterAlong) {
  FocusCell(0, u"ID");
  ASSERT_EQ(view_->Controller()->LeftPos(), 0);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  ASSERT_GT(view_->Controller()->LeftPos(), 0) << "the city column needs the view scrolled";
  const int width = view_->Site()->ClientRect().right;
  const std::vector<TColor> shown = PartRows();

  TcxGridHeaderViewInfo* header = ViewInfo()->HeaderViewInfo();
  for (const char16_t* field : {u"SURNAME", u"CITY"}) {
    SCOPED_TRACE(StringToUtf8(field));
    const int index = header->VisibleIndexOf(Column(field));
    const RECT h = header->Items(index)->Bounds, f = Footer()->Items(index)->Bounds;
    EXPECT_LE(std::abs(f.left - h.left), 1) << f.left << " under " << h.left;
    EXPECT_LE(std::abs(f.right - h.right), 1) << f.right << " under " << h.right;
  }

  view_->Site()->Invalidate();
  Pump();
  EXPECT_EQ(PixelDifference(shown, PartRows(), width), "none");
}
