// A cell's editor whose pop-up holds the focus: when the grid is disabled under the open pop-up and
// the focus goes elsewhere as it closes, the grid shows itself unfocused, with no focus rectangle
// of its focused look left on the screen.
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableView.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace {

class CxGridEditorPopupFocusTest : public CxControlsTest {};

TEST_F(CxGridEditorPopupFocusTest, TheGridDisabledUnderAnOpenDatePopupLeavesNoFocusRectangle) {
  TForm* form = MakeForm(100, 100, 400, 300);
  TEdit* elsewhere = Add<TEdit>(form, 10, 240, 100, 21);
  auto* grid = Add<TcxGrid>(form, 10, 10, 300, 150);
  auto* view = new TcxGridTableView(grid);
  grid->RootLevel()->AddLevel()->SetGridView(view);
  TcxGridColumn* born = view->CreateColumn();
  born->SetCaption(u"Born");
  born->SetWidth(140);
  born->SetPropertiesClass(TcxDateEditProperties::StaticClass());
  view->DataController()->SetRecordCount(1);
  form->Show();
  Pump();
  elsewhere->SetFocus();
  grid->SetFocus();
  view->Controller()->FocusRecord(0);
  view->Controller()->SetFocusedItem(born);
  Pump();
  Key(VK_RETURN);
  Key(VK_F4);
  auto* edit = dynamic_cast<TcxDateEdit*>(view->Controller()->EditingController()->Edit());
  ASSERT_NE(edit, nullptr) << "Enter opens the cell's date editor";
  ASSERT_TRUE(edit->DroppedDown()) << "F4 opens its calendar";
  RECT popup{};
  GetWindowRect(edit->PopupWindow()->Handle(), &popup);
  const POINT press{(popup.left + popup.right) / 2, (popup.top + popup.bottom) / 2};
  SimulateMouseMove(press);
  Pump();
  SimulateMouseDown(TSimButton::Left, press);
  Pump();
  grid->SetEnabled(false);
  Pump();
  SimulateMouseUp(TSimButton::Left, press);
  Pump();
  grid->SetEnabled(true);
  Pump();
  ASSERT_TRUE(elsewhere->Focused()) << "the focus went on from the closed calendar";
  const std::vector<COLORREF> shown = cxWindowPixels(view->Site());
  RedrawWindow(grid->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  const std::vector<COLORREF> painted = cxWindowPixels(view->Site());
  ASSERT_EQ(shown.size(), painted.size());
  int left = 0;
  for (size_t i = 0; i < shown.size(); ++i) left += shown[i] != painted[i];
  EXPECT_EQ(left, 0) << "pixels on the screen that the grid does not paint";
}

}  // namespace
