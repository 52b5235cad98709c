// A header dragged from the laid-out view of the SQLite people into the open customization form and
// back out of it into the header.
#include <vector>

#include "cx/grid/cxGridCustomizationForm.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHitTests.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"

// Sends mouse input to the grid's site and to the customization form's list, and checks where a
// dragged column ends up. The form is a window of its own over the grid, so points on its list go
// through screen coordinates into the site's. SetUp sizes the grid and then opens the form, which
// the tests rely on. The round trip runs twice, the second pass starting from the state the first
// has restored.
class CxGridCustomizationFormDropTest : public CxGridHeaderMouseTest {
 protected:
  void SetUp() override {
    CxGridHeaderMouseTest::SetUp();
    // Wide enough that the form, at the grid's bottom-right corner, leaves the headers free.
    form_->SetBounds(100, 100, 760, 340);
    // The form is 180 by 300, taller than this grid, so it also covers the right end of the header
    // line. At a width of 720 the headers left of about x = 540 stay free.
    grid_->SetBounds(0, 0, 720, 280);
    Pump();
    view_->Controller()->SetCustomization(true);
    Pump();
  }
  TcxGridTableCustomizationForm* Form() { return view_->Controller()->CustomizationForm(); }
  TcxCustomGridTableItemsListBox* ListBox() { return Form()->ItemsListBox(); }
  // The middle of the form's list in the site's coordinates.
  POINT ListMiddle() {
    const RECT list = ListBox()->ClientRect();
    return view_->Site()->ScreenToClient(ListBox()->ClientToScreen(POINT{list.right / 2, list.bottom / 2}));
  }
};

TEST_F(CxGridCustomizationFormDropTest, APointUnderTheFormIsTheFormsAndOnlyWhileItIsShown) {
  // Taken while the form is open, because the same point is tested again once the form is gone and
  // its list can no longer be asked.
  const POINT inForm = ListMiddle();
  TcxCustomGridHitTest* hitTest = ViewInfo()->GetHitTest(inForm);
  ASSERT_NE(hitTest, nullptr);
  EXPECT_EQ(hitTest->HitTestCode(), htCustomizationForm);
  const RECT id = HeaderBounds(u"ID");
  EXPECT_EQ(ViewInfo()->GetHitTest(POINT{id.left + 5, (id.top + id.bottom) / 2})->HitTestCode(), htColumnHeader)
      << "the header beside the form is still the header's";
  view_->Controller()->SetCustomization(false);
  Pump();
  EXPECT_NE(ViewInfo()->GetHitTest(inForm)->HitTestCode(), htCustomizationForm);
}

// The shown form takes a hidden column whether or not hiding by dragging off the header is allowed.
TEST_F(CxGridCustomizationFormDropTest, AHeaderDraggedIntoTheFormIsListedThereAndDraggedBackShowsAgain) {
  std::vector<TcxGridColumn*> moved;
  view_->OnColumnPosChanged = [&](TcxGridTableView* Sender, TcxGridColumn* AColumn) {
    EXPECT_EQ(Sender, view_);
    moved.push_back(AColumn);
  };
  for (const bool hiding : {true, false}) {
    SCOPED_TRACE(hiding ? "hiding on" : "hiding off");
    moved.clear();
    view_->OptionsCustomize()->SetColumnHiding(hiding);
    ASSERT_EQ(ListBox()->Items()->Count(), 1) << "NOSUCH";
    const RECT city = HeaderBounds(u"CITY");
    const RECT client = ViewInfo()->GetClientBounds();
    const POINT from{city.left + 10, (city.top + city.bottom) / 2};
    const POINT offHeader{client.left + 50, client.bottom - 10};
    DragTo(from, offHeader);
    EXPECT_EQ(Screen->Cursor(), crGridRemove) << "off the header, beside the form";
    const POINT into = ListMiddle();
    MoveInSteps(offHeader, into);
    EXPECT_EQ(view_->Site()->DragAndDropState(), dndDragging);
    EXPECT_EQ(Screen->Cursor(), crArrow) << "the form accepts the drop";
    // The site runs the drag, so it gets the release in its own coordinates, although the pointer
    // is over the form's list.
    Up(view_->Site(), into.x, into.y);
    Pump();
    EXPECT_FALSE(Column(u"CITY")->Visible());
    TStrings* items = ListBox()->Items();
    EXPECT_EQ(items->Count(), 2);
    EXPECT_GE(items->IndexOf(u"CITY"), 0) << "the hidden column is listed by its caption";
    EXPECT_EQ(LimePixels(), 0);
    EXPECT_TRUE(KeepCheckedScreen(hiding ? "in the form, hiding on" : "in the form, hiding off"));

    // Back out of the form, after SURNAME.
    const RECT item = ListBox()->ItemRect(items->IndexOf(u"CITY"));
    const POINT press{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    clock_->Advance(1000);
    Down(ListBox(), press.x, press.y);
    // The press and this first move go to the list in its own coordinates, and the 12 pixels start
    // the drag. After that the site gets the moves, so the same screen point is converted to serve
    // as their start.
    MoveTo(ListBox(), press.x + 12, press.y);
    const RECT surname = HeaderBounds(u"SURNAME");
    const POINT start = view_->Site()->ScreenToClient(ListBox()->ClientToScreen(POINT{press.x + 12, press.y}));
    // Five pixels inside the right edge means the far end of SURNAME, so the column lands after
    // it, not before it.
    const POINT target{surname.right - 5, (surname.top + surname.bottom) / 2};
    MoveInSteps(start, target);
    Up(view_->Site(), target.x, target.y);
    Pump();
    EXPECT_TRUE(Column(u"CITY")->Visible());
    EXPECT_EQ(Column(u"CITY")->VisibleIndex(), 2);
    EXPECT_EQ(ListBox()->Items()->Count(), 1);
    EXPECT_EQ(LimePixels(), 0) << "no arrow is left after the drop";
    // One event comes from the drop into the form and one from the drop into the header.
    EXPECT_EQ(moved, (std::vector<TcxGridColumn*>{Column(u"CITY"), Column(u"CITY")}));
  }
  EXPECT_TRUE(KeepCheckedScreen("back"));
}
