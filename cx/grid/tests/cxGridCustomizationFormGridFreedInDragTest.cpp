// The grid freed while a column is being dragged out of its customization form: the drag lets the
// mouse go and nothing is left pointing at the freed grid.
#include "cx/grid/cxGridCustomizationForm.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxGridCustomizationFormGridFreedInDragTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 90, 90, 300, 180);
  }
};

TEST_F(CxGridCustomizationFormGridFreedInDragTest, AnItemHeldForDraggingIsLetGoWhenTheGridIsFreed) {
  view_->Controller()->SetCustomization(true);
  Pump();
  TcxCustomGridTableItemsListBox* list = view_->Controller()->CustomizationForm()->ItemsListBox();
  const RECT item = list->ItemRect(0);
  Down(list, item.left + 10, (item.top + item.bottom) / 2);
  MoveTo(list, item.left + 30, item.bottom + 40);
  ASSERT_NE(GetCapture(), nullptr) << "the drag never started";

  delete grid_;
  grid_ = nullptr;
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  Up(form_, 10, 10);
}

}  // namespace
