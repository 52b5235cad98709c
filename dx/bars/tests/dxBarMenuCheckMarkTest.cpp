// A menu entry whose button is down and has no glyph shows a check mark in its glyph cell, drawn at
// double size once the bar font reaches 16 points.
#include <gtest/gtest.h>

#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace menu_check_mark {

class DxBarMenuCheckMarkTest : public DxBarUiTest {
 protected:
  // The dark pixels of the glyph cell (the square at the entry's left) of a checked button whose
  // down state is Down, shown in an opened menu with the bar font at Points.
  int DarkPixelsInGlyphCell(int Points, bool Down) {
    delete form;
    MakeForm();
    form->Show();
    manager->Font()->SetSize(Points);
    TdxBar* menuBar = MakeTopBar(u"Menu", 0, true);
    auto* sub = new TdxBarSubItem(form);
    sub->SetCaption(u"View");
    sub->SetCategory(0);
    menuBar->ItemLinks()->Add()->SetItem(sub);
    auto* toggle = new TdxBarButton(form);
    toggle->SetCaption(u"Ruler");
    toggle->SetCategory(0);
    toggle->SetButtonStyle(bsChecked);
    toggle->SetDown(Down);
    sub->ItemLinks()->Add()->SetItem(toggle);
    menuBar->SetVisible(true);
    Pump();
    ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
    TdxBarItemLink* entry = sub->ItemLinks()->Items(0);
    EXPECT_NE(nullptr, entry->Owner()->BarControl());
    if (!entry->Owner()->BarControl()) return -1;
    const RECT row = ScreenRectOf(entry);
    // Away from the entry, so that it is not drawn selected.
    MoveTo(POINT{row.right + 200, row.bottom + 200});
    const RECT cell{row.left, row.top, row.left + (row.bottom - row.top), row.bottom};
    int dark = 0;
    for (unsigned p : SeenPixels(cell))
      if (((p >> 16) & 0xFF) < 64 && ((p >> 8) & 0xFF) < 64 && (p & 0xFF) < 64) ++dark;
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    return dark;
  }
};

TEST_F(DxBarMenuCheckMarkTest, ADownEntryWithoutGlyphShowsACheckMarkDoubledAtSixteenPoints) {
  EXPECT_EQ(0, DarkPixelsInGlyphCell(10, false));
  const int small = DarkPixelsInGlyphCell(10, true);
  EXPECT_GT(small, 6);
  const int large = DarkPixelsInGlyphCell(16, true);
  // Strokes twice as long and twice as many: about four times the ink.
  EXPECT_GE(large, 3 * small);
  EXPECT_LE(large, 5 * small);
}

}  // namespace menu_check_mark
