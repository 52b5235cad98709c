// The entries of "&Add or Remove Buttons": each starts with a check cell showing whether its toolbar
// button is shown, followed by that button as a menu shows it (its glyph too); "&Customize..." keeps
// its caption in line with theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarQuickWindowFixture.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/ImgList.h"

namespace quick_cust_entries {

constexpr COLORREF kGlyphBlue = RGB(0, 0, 255);
constexpr COLORREF kImageRed = RGB(255, 0, 0);

class DxBarQuickCustEntriesTest : public DxBarQuickWindowTest {
 protected:
  // "Save" gets a blue glyph and "Print" the red image of the manager's images; the mark opens the
  // window and "&Add or Remove Buttons" its menu.
  TdxBarSubMenuControl* OpenAddRemoveMenu() {
    auto* images = new TImageList(form);
    TBitmap red;
    red.SetSize(16, 16);
    red.Canvas()->Brush()->SetColor(kImageRed);
    red.Canvas()->FillRect(RECT{0, 0, 16, 16});
    images->AddMasked(&red, clNone);
    manager->SetImages(images);
    static_cast<TdxBarButton*>(bar->ItemLinks()->Items(2)->Item())->SetImageIndex(0);
    TBitmap glyph;
    glyph.SetSize(16, 16);
    glyph.Canvas()->Brush()->SetColor(kGlyphBlue);
    glyph.Canvas()->FillRect(RECT{0, 0, 16, 16});
    static_cast<TdxBarButton*>(bar->ItemLinks()->Items(1)->Item())->SetGlyph(&glyph);
    Pump();
    ClickAt(MarkOf(bar));
    EXPECT_NE(OpenQuickControl(), nullptr);
    if (!OpenQuickControl()) return nullptr;
    ClickAt(AddRemoveEntry());
    return dynamic_cast<TdxBarSubMenuControl*>(ActiveBarControl());
  }
  static RECT CheckCell(const RECT& Row) {
    return RECT{Row.left, Row.top, Row.left + (Row.bottom - Row.top), Row.bottom};
  }
  static int Count(const std::vector<COLORREF>& Pixels, COLORREF Color) {
    return static_cast<int>(std::count(Pixels.begin(), Pixels.end(), Color));
  }
  // The first column of the row (from its left) holding a pixel of the button-text colour.
  static int FirstTextColumn(const RECT& Row) {
    for (int x = Row.left; x < Row.right; ++x)
      for (int y = Row.top; y < Row.bottom; ++y)
        if (ScreenPixel(x, y) == GetSysColor(COLOR_BTNTEXT)) return x;
    return Row.right;
  }
};

TEST_F(DxBarQuickCustEntriesTest, AnEntryShowsACheckCellThenTheButtonWithItsGlyph) {
  TdxBarSubMenuControl* menu = OpenAddRemoveMenu();
  ASSERT_NE(menu, nullptr);
  TdxBarItemLinks* entries = menu->ItemLinks();
  ASSERT_GE(entries->Count(), 4);
  const RECT save = ScreenRectOf(entries->Items(1));
  const int side = save.bottom - save.top;
  // The glyph is drawn in the button's own glyph cell, after the check cell.
  EXPECT_EQ(Count(ReadScreenPixels(CheckCell(save)), kGlyphBlue), 0);
  RECT buttonCell{save.left + side, save.top, save.left + 2 * side, save.bottom};
  EXPECT_GT(Count(ReadScreenPixels(buttonCell), kGlyphBlue), 100);
  const RECT print = ScreenRectOf(entries->Items(2));
  RECT printCell{print.left + side, print.top, print.left + 2 * side, print.bottom};
  EXPECT_GT(Count(ReadScreenPixels(printCell), kImageRed), 100);

  // Switched off by a click on the entry: the check cell shows it at once and the menu stays open.
  const std::vector<COLORREF> shownLook = ReadScreenPixels(CheckCell(save));
  ClickAt(POINT{save.right - 10, (save.top + save.bottom) / 2});
  ASSERT_FALSE(bar->ItemLinks()->Items(1)->Visible());
  ASSERT_EQ(ActiveBarControl(), menu);
  MoveTo(POINT{save.right + 100, save.bottom + 100});
  const std::vector<COLORREF> hiddenLook = ReadScreenPixels(CheckCell(save));
  EXPECT_NE(shownLook, hiddenLook);
  // The hidden button's cell is the menu's plain face; the shown ones' cells are drawn down.
  EXPECT_EQ(Count(hiddenLook, GetSysColor(COLOR_BTNFACE)), side * side);
  EXPECT_LT(Count(ReadScreenPixels(CheckCell(ScreenRectOf(entries->Items(0)))), GetSysColor(COLOR_BTNFACE)),
            side * side / 2);

  // Every entry's caption, "&Customize..." too, starts after the check cell and the glyph cell.
  for (int i : {0, entries->Count() - 1}) {
    SCOPED_TRACE(i);
    const RECT row = ScreenRectOf(entries->Items(i));
    RECT afterCells{row.left + 2 * side, row.top, row.right, row.bottom};
    EXPECT_GE(FirstTextColumn(afterCells), afterCells.left + 1);
    EXPECT_LT(FirstTextColumn(afterCells), afterCells.left + side);
    RECT firstCell{row.left + 1, row.top + 1, row.left + side - 1, row.bottom - 1};
    if (i != 0) {
      EXPECT_EQ(Count(ReadScreenPixels(firstCell), GetSysColor(COLOR_BTNTEXT)), 0);
    }
  }
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace quick_cust_entries
