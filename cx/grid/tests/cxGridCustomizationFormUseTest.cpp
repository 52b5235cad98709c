// The customization form against the grid it floats over: freed with the grid, the view told; a
// drag out of it cut short by Esc or by the form going away while the column is on the move.
#include <gtest/gtest.h>

#include "cx/grid/cxGridCustomizationForm.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class cxGridCustomizationFormUse : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    view_->OnCustomization = [this](TObject*) { ++customizationEvents_; };
  }
  TcxGridTableCustomizationForm* ShowForm() {
    ShowLaidOut(360, 240);
    view_->Controller()->SetCustomization(true);
    Pump();
    return view_->Controller()->CustomizationForm();
  }
  // Presses on the form's first item and drags it over the header cell of AFieldName, leaving the
  // button down.
  POINT DragFirstItemOver(const char16_t* AFieldName) {
    TcxCustomGridTableItemsListBox* list = view_->Controller()->CustomizationForm()->ItemsListBox();
    const RECT item = list->ItemRect(0);
    const POINT from{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    clock_->Advance(1000);
    Down(list, from.x, from.y);
    MoveTo(list, from.x + 12, from.y);
    TcxGridHeaderViewInfo* header = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->HeaderViewInfo();
    const RECT cell = header->Items(header->VisibleIndexOf(Column(AFieldName)))->Bounds;
    const POINT to{cell.left + 3, (cell.top + cell.bottom) / 2};
    MoveTo(view_->Site(), to.x + 10, to.y);
    MoveTo(view_->Site(), to.x, to.y);
    return to;
  }
  int customizationEvents_ = 0;
};

TEST_F(cxGridCustomizationFormUse, EscCutsADragOutOfTheFormShortAndTheColumnStaysListed) {
  Column(u"CITY")->SetVisible(false);
  ShowForm();
  const POINT over = DragFirstItemOver(u"SURNAME");
  ASSERT_EQ(view_->Site()->DragAndDropState(), dndDragging);
  Key(VK_ESCAPE);
  EXPECT_EQ(view_->Site()->DragAndDropState(), dndNone);
  Up(view_->Site(), over.x, over.y);
  EXPECT_FALSE(Column(u"CITY")->Visible());
  EXPECT_EQ(view_->Controller()->CustomizationForm()->ItemsListBox()->Items()->Count(), 1);
}

TEST_F(cxGridCustomizationFormUse, TheFormClosedWhileItsColumnIsDraggedLeavesTheDragWhole) {
  Column(u"CITY")->SetVisible(false);
  ShowForm();
  const POINT over = DragFirstItemOver(u"SURNAME");
  ASSERT_EQ(view_->Site()->DragAndDropState(), dndDragging);
  view_->Controller()->SetCustomization(false);
  Pump();
  MoveTo(view_->Site(), over.x + 2, over.y);
  Up(view_->Site(), over.x + 2, over.y);
  EXPECT_EQ(view_->Site()->DragAndDropState(), dndNone);
  EXPECT_TRUE(Column(u"CITY")->Visible()) << "dropped into the header";
  EXPECT_EQ(view_->Controller()->CustomizationForm(), nullptr);
}

TEST_F(cxGridCustomizationFormUse, TheGridFreedWhileTheFormIsShownTakesTheFormAlong) {
  Column(u"CITY")->SetVisible(false);
  TcxGridTableCustomizationForm* form = ShowForm();
  ASSERT_NE(form, nullptr);
  const HWND formWindow = form->Handle();
  delete grid_;
  grid_ = nullptr;
  Pump();
  // Left behind, its items would be dragged into a grid that is no more.
  EXPECT_FALSE(IsWindow(formWindow));
  EXPECT_FALSE(view_->Controller()->Customization());
  EXPECT_EQ(customizationEvents_, 2);
}

}  // namespace
