// Dragging a column out of the customization form into the header or the group-by box, on the real
// layout of the SQLite people's view: the column shows where it was dropped, or groups the view, and
// nothing of the feedback stays.
#include <algorithm>

#include "cx/grid/cxGridCustomizationForm.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/Colors.h"

// Plays a whole mouse drag from the customization form's list to the grid's site and checks the
// column, the list and the pixels afterwards. The press and the first move go to the list box;
// once the drag has begun, the moves and the release go to the site. DragFirstItemTo leaves the
// button down, so a test can inspect the feedback or move on, and must then send Up itself. Lime
// pixels on the site stand for the drop arrows, which have to be gone after a drop.
class CxGridCustomizationFormDragTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    // An invisible column is what the form offers, so NOSUCH is the single item in the list when a
    // test starts.
    Column(u"NOSUCH")->SetVisible(false);
    ShowLaidOut(360, 240);
    view_->Controller()->SetCustomization(true);
    Pump();
  }
  TcxCustomGridTableItemsListBox* ListBox() { return view_->Controller()->CustomizationForm()->ItemsListBox(); }
  TcxGridHeaderViewInfo* Header() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->HeaderViewInfo(); }
  // Works for a column shown in the header, since the index comes from its visible ones.
  RECT HeaderBounds(const char16_t* AFieldName) { return Header()->Items(Header()->VisibleIndexOf(Column(AFieldName)))->Bounds; }
  // Presses on the form's first item and drags it in steps to P of the site, leaving the button down.
  void DragFirstItemTo(POINT P) {
    const RECT item = ListBox()->ItemRect(0);
    const POINT from{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    // Sets this press apart in time from an earlier one on the same item, as in the test that
    // presses twice.
    clock_->Advance(1000);
    Down(ListBox(), from.x, from.y);
    // Twelve pixels are enough to leave the drag-detect area; the second test shows that one pixel
    // is not.
    MoveTo(ListBox(), from.x + 12, from.y);
    // The list box and the site have different origins, so the point goes through screen
    // coordinates before the path to P is worked out.
    const POINT start = view_->Site()->ScreenToClient(ListBox()->ClientToScreen(POINT{from.x + 12, from.y}));
    // The path is covered in quarters: a distance of 100 gives 25, 50, 75 and 100. The last step
    // lands exactly on P, whatever the rounding before it.
    for (int step = 1; step <= 4; ++step)
      MoveTo(view_->Site(), start.x + (P.x - start.x) * step / 4, start.y + (P.y - start.y) * step / 4);
  }
  int LimePixels() {
    const std::vector<TColor> pixels = SitePixels(view_);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), ColorToRGB(clLime)));
  }
};

TEST_F(CxGridCustomizationFormDragTest, AnItemDraggedIntoTheHeaderShowsItsColumnWhereItWasDropped) {
  ASSERT_EQ(ListBox()->Items()->Count(), 1) << "the column made invisible, NOSUCH";
  // Below the grid, on the bare form, the drag image is the list item with its caption: the mouse
  // holds it where the item was pressed (its middle).
  const RECT item = ListBox()->ItemRect(0);
  // The site is laid out 360 by 240, so y = 262 is below it, halfway across. An item 16 high would
  // put the drag image between 254 and 270, clear of the grid.
  const POINT bare{180, 262};
  const POINT imageTopLeft = view_->Site()->ClientToScreen(
      POINT{bare.x - (item.right - item.left) / 2, bare.y - (item.bottom - item.top) / 2});
  // Reads the screen itself, because the image lies outside the site. It counts text-coloured
  // pixels along the middle row of the image.
  auto inkedInImageRow = [&] {
    HDC dc = GetDC(nullptr);
    int inked = 0;
    for (int x = 0; x < item.right - item.left; ++x)
      inked += GetPixel(dc, imageTopLeft.x + x, imageTopLeft.y + (item.bottom - item.top) / 2) ==
               static_cast<COLORREF>(ColorToRGB(clBtnText));
    ReleaseDC(nullptr, dc);
    return inked;
  };
  // A zero here makes the later count attributable to the drag image.
  EXPECT_EQ(inkedInImageRow(), 0) << "nothing is written there before the drag";
  DragFirstItemTo(bare);
  // 36 pixels in a single row, six for each glyph on average.
  EXPECT_GE(inkedInImageRow(), 6 * 6) << "the six glyphs of NOSUCH follow the mouse";

  const RECT surname = HeaderBounds(u"SURNAME");
  // Three pixels inside the left edge of SURNAME, so the drop falls before that column and not
  // after it.
  const POINT target{surname.left + 3, (surname.top + surname.bottom) / 2};
  // The same drag goes on, as the button has not been released since the press in the list.
  for (int step = 1; step <= 4; ++step)
    MoveTo(view_->Site(), bare.x + (target.x - bare.x) * step / 4, bare.y + (target.y - bare.y) * step / 4);
  EXPECT_EQ(view_->Site()->DragAndDropState(), dndDragging);
  EXPECT_GT(LimePixels(), 0) << "the arrows mark the place";
  Up(view_->Site(), target.x, target.y);
  Pump();
  EXPECT_TRUE(Column(u"NOSUCH")->Visible());
  EXPECT_EQ(Column(u"NOSUCH")->VisibleIndex(), 1) << "between ID and SURNAME";
  EXPECT_EQ(ListBox()->Items()->Count(), 0) << "a shown column leaves the form";
  EXPECT_EQ(LimePixels(), 0) << "no arrow is left after the drop";
  EXPECT_TRUE(KeepCheckedScreen());
}

TEST_F(CxGridCustomizationFormDragTest, APressWithoutAMoveOrAColumnThatCannotMoveStartsNothing) {
  const RECT item = ListBox()->ItemRect(0);
  clock_->Advance(1000);
  Down(ListBox(), item.left + 5, item.top + 3);
  // The press has already noted its item, but one pixel of movement does not start a drag. The
  // release has to forget the item again.
  MoveTo(ListBox(), item.left + 6, item.top + 3);
  EXPECT_EQ(ListBox()->DragItemIndex(), 0) << "still inside the drag-detect area";
  Up(ListBox(), item.left + 6, item.top + 3);
  EXPECT_EQ(ListBox()->DragItemIndex(), -1);
  EXPECT_NE(view_->Site()->DragAndDropState(), dndDragging);

  // The same gesture that works in the first test is now refused because of the column's option:
  // no item is held even while the button is still down, and the release over the header shows
  // nothing.
  Column(u"NOSUCH")->Options()->SetMoving(false);
  const RECT surname = HeaderBounds(u"SURNAME");
  DragFirstItemTo(POINT{surname.left + 3, (surname.top + surname.bottom) / 2});
  EXPECT_NE(view_->Site()->DragAndDropState(), dndDragging);
  EXPECT_EQ(ListBox()->DragItemIndex(), -1);
  Up(view_->Site(), surname.left + 3, surname.top + 3);
  EXPECT_FALSE(Column(u"NOSUCH")->Visible());
}

TEST_F(CxGridCustomizationFormDragTest, AnItemDroppedOnTheGroupByBoxGroupsByItsColumnAndStaysListed) {
  // Adds a second entry. CITY sorts before NOSUCH, which makes it the first item and so the one
  // DragFirstItemTo picks up.
  Column(u"CITY")->SetVisible(false);
  Pump();
  ASSERT_EQ(ListBox()->Items()->Strings(0), u"CITY") << "listed by caption";
  for (int i = 0; i < ListBox()->Items()->Count(); ++i) {
    const RECT item = ListBox()->ItemRect(i);
    const std::vector<TColor> pixels = ScreenPixels(ListBox(), item);
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), ColorToRGB(clBtnText)), 20) << "item " << i << " shows its caption";
  }
  int moved = 0;
  // Set after the visibility changes above, so it counts the drop alone, which has to report the
  // move exactly once.
  view_->OnColumnPosChanged = [&](TcxGridTableView*, TcxGridColumn*) { ++moved; };
  const RECT box = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->GroupByBoxViewInfo()->Bounds;
  const POINT drop{box.left + 40, (box.top + box.bottom) / 2};
  DragFirstItemTo(drop);
  Up(view_->Site(), drop.x, drop.y);
  Pump();
  EXPECT_EQ(Column(u"CITY")->GroupIndex(), 0);
  EXPECT_FALSE(Column(u"CITY")->Visible()) << "a grouped column stays out of the header";
  EXPECT_EQ(ListBox()->Items()->IndexOf(u"CITY"), 0) << "neither shown nor hidden for good: still offered";
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(LimePixels(), 0);
}
