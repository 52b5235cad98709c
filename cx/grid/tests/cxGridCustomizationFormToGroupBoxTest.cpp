// A column dragged out of the customization form into the group-by box, and its list items as
// the screen shows them: the form and the grouping working on one view.
#include <algorithm>

#include "cx/grid/cxGridCustomizationForm.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/forms/Colors.h"

namespace cx_grid_customization_form_to_group_box_test {

class CxGridCustomizationFormToGroupBoxTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    Column(u"NOSUCH")->SetVisible(false);
    Column(u"CITY")->SetVisible(false);
    ShowLaidOut(360, 240);
    view_->Controller()->SetCustomization(true);
    Pump();
  }
  TcxCustomGridTableItemsListBox* ListBox() { return view_->Controller()->CustomizationForm()->ItemsListBox(); }
  TcxGridTableViewInfo* ViewInfo() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  int ItemIndexOf(const char16_t* ACaption) { return ListBox()->Items()->IndexOf(ACaption); }
  // Presses on item AIndex and drags it in steps to P of the site, then drops it there.
  void DragItemAndDrop(int AIndex, POINT P) {
    const RECT item = ListBox()->ItemRect(AIndex);
    const POINT from{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    clock_->Advance(1000);
    Down(ListBox(), from.x, from.y);
    MoveTo(ListBox(), from.x + 12, from.y);
    const POINT start = view_->Site()->ScreenToClient(ListBox()->ClientToScreen(POINT{from.x + 12, from.y}));
    for (int step = 1; step <= 4; ++step)
      MoveTo(view_->Site(), start.x + (P.x - start.x) * step / 4, start.y + (P.y - start.y) * step / 4);
    Up(view_->Site(), P.x, P.y);
    Pump();
  }
  int Inked(const RECT& R) {
    const std::vector<TColor> pixels = ScreenPixels(ListBox(), R);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), ColorToRGB(clBtnText)));
  }
};

TEST_F(CxGridCustomizationFormToGroupBoxTest, AnItemDroppedOnTheGroupByBoxGroupsByItsColumnAndStaysListed) {
  ASSERT_GE(ItemIndexOf(u"CITY"), 0);
  int moved = 0;
  view_->OnColumnPosChanged = [&](TcxGridTableView*, TcxGridColumn*) { ++moved; };
  const RECT box = ViewInfo()->GroupByBoxViewInfo()->Bounds;
  DragItemAndDrop(ItemIndexOf(u"CITY"), POINT{box.left + 40, (box.top + box.bottom) / 2});
  EXPECT_EQ(Column(u"CITY")->GroupIndex(), 0);
  EXPECT_FALSE(Column(u"CITY")->Visible()) << "a grouped column stays out of the header";
  EXPECT_GE(ItemIndexOf(u"CITY"), 0) << "neither shown nor hidden for good: still offered";
  EXPECT_EQ(moved, 1);
  // Dragged from the box back into the header, it shows there and leaves the list.
  const RECT cell = ViewInfo()->GroupByBoxViewInfo()->Items(0)->Bounds;
  const RECT header = ViewInfo()->HeaderViewInfo()->Bounds;
  clock_->Advance(1000);
  Down(view_->Site(), cell.left + 10, (cell.top + cell.bottom) / 2);
  for (int step = 1; step <= 4; ++step)
    MoveTo(view_->Site(), cell.left + 10, (cell.top + cell.bottom) / 2 + ((header.top + header.bottom) / 2 - (cell.top + cell.bottom) / 2) * step / 4);
  Up(view_->Site(), cell.left + 10, (header.top + header.bottom) / 2);
  Pump();
  EXPECT_EQ(Column(u"CITY")->GroupIndex(), -1);
  EXPECT_TRUE(Column(u"CITY")->Visible());
  EXPECT_LT(ItemIndexOf(u"CITY"), 0);
}

TEST_F(CxGridCustomizationFormToGroupBoxTest, TheListedCaptionsAreDrawnAndFollowTheirOrder) {
  // Sorted: "CITY" before "NOSUCH" whatever the columns' order.
  ASSERT_EQ(ListBox()->Items()->Count(), 2);
  EXPECT_EQ(ListBox()->Items()->Strings(0), u"CITY");
  for (int i = 0; i < 2; ++i) EXPECT_GT(Inked(ListBox()->ItemRect(i)), 20) << "item " << i << " shows its caption";
  // Another caption given to a listed column shows once the list is refilled by a visibility change.
  Column(u"NOSUCH")->SetCaption(u"Address");
  Column(u"ID")->SetVisible(false);
  Pump();
  ASSERT_EQ(ListBox()->Items()->Count(), 3);
  EXPECT_EQ(ListBox()->Items()->Strings(0), u"Address");
  EXPECT_EQ(ListBox()->Items()->Strings(1), u"CITY");
  EXPECT_EQ(ListBox()->Items()->Strings(2), u"ID");
  for (int i = 0; i < 3; ++i) EXPECT_GT(Inked(ListBox()->ItemRect(i)), 20) << "item " << i << " shows its caption";
}

}  // namespace cx_grid_customization_form_to_group_box_test
