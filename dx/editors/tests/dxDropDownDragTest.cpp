// Dragging from a drop-down button into the list it opened: the press opens the list, the item under
// the mouse follows it there, and the release over an item chooses it.
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/win/Input.h"

namespace {

class DxDropDownDragTest : public DxEditorsTest {
 protected:
  TdxInplacePickEdit* MakePick() {
    TTestContainer* host = MakeHost();
    auto* edit = new TdxInplacePickEdit(host);
    edit->SetParent(host);
    for (const char* item : {"Alpha", "Beta", "Gamma", "Delta"}) edit->Items()->Add(Utf8ToString(item));
    edit->SetEditValue(Variant(Utf8ToString("Alpha")));
    edit->ShowAt(RECT{10, 10, 170, 30});
    Pump();
    return edit;
  }
  // A press on the pick editor's button held down (never the second half of a double click).
  TCustomListBox* PressTheButton(TdxInplacePickEdit* Edit) {
    const POINT button = ButtonCentre(Edit);
    clock_->Advance(1000);
    SimulateMouseMove(button);
    SimulateMouseDown(TSimButton::Left, button);
    Pump();
    return Edit->PopupList();
  }
  // The drop-down button's centre on the screen: the rightmost strip inside the border.
  static POINT ButtonCentre(TdxInplacePickEdit* Edit) {
    RECT w;
    GetWindowRect(Edit->Handle(), &w);
    return POINT{w.right - 2 - GetSystemMetrics(SM_CXVSCROLL) / 2, (w.top + w.bottom) / 2};
  }
  static POINT ItemCentre(TCustomListBox* List, int Index) {
    const RECT r = List->ItemRect(Index);
    return List->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
};

TEST_F(DxDropDownDragTest, ReleasingOverAnItemAfterDraggingFromTheButtonChoosesIt) {
  TdxInplacePickEdit* edit = MakePick();
  TCustomListBox* list = PressTheButton(edit);
  ASSERT_TRUE(list->HandleAllocated() && IsWindowVisible(list->Handle())) << "the press opens the list";
  const POINT gamma = ItemCentre(list, 2);
  SimulateMouseMove(POINT{gamma.x, gamma.y - 1});
  SimulateMouseMove(gamma);
  Pump();
  EXPECT_EQ(list->ItemIndex(), 2) << "the item under the dragged mouse";
  SimulateMouseUp(TSimButton::Left, gamma);
  Pump();
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(StringToUtf8(edit->Text()), "Gamma");
  EXPECT_EQ(GetFocus(), edit->Handle());
}

TEST_F(DxDropDownDragTest, ReleasingBesideTheListAfterDraggingKeepsTheValue) {
  TdxInplacePickEdit* edit = MakePick();
  TCustomListBox* list = PressTheButton(edit);
  ASSERT_TRUE(list->HandleAllocated() && IsWindowVisible(list->Handle()));
  const POINT gamma = ItemCentre(list, 2);
  SimulateMouseMove(gamma);
  Pump();
  RECT w;
  GetWindowRect(list->Handle(), &w);
  const POINT beside{w.right + 20, gamma.y};
  SimulateMouseMove(beside);
  SimulateMouseUp(TSimButton::Left, beside);
  Pump();
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(StringToUtf8(edit->Text()), "Alpha");
}

}  // namespace
