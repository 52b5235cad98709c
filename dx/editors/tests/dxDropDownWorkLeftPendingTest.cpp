// Work left pending when something goes: a calendar arrow held while the editor's form is freed,
// an image editor's large images freed under its open list, and a button double-clicked (the
// second press comes as a double click and still counts).
#include <memory>
#include <string>
#include <vector>

#include "dx/editors/dxButtonEdit.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxImageEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxShownWindowsOfClass.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/ImgList.h"
#include "platform/rtl/DateTime.h"

namespace {

// The tests catch an editor in the middle of something: an arrow held down, a list open on its
// images, a click just made. They then free what it depends on, or click again at once, and let
// the pending messages and the test clock run on. What is left is checked through shown windows,
// the mouse capture and the editor's own state.
class DxDropDownWorkLeftPending : public DxEditorsTest {};

TEST_F(DxDropDownWorkLeftPending, AFormFreedWhileACalendarArrowIsHeldLeavesNoTimerBehind) {
  for (bool wholeForm : {false, true}) {
    SCOPED_TRACE(wholeForm);
    auto* edit = ShowOnNewHost<TdxInplaceDateEdit>(
        [](TdxInplaceDateEdit* e) { e->SetEditValue(Variant(EncodeDate(2023, 5, 5))); });
    Key(VK_F4);
    TdxGridDatePopup* calendar = edit->Calendar();
    ASSERT_NE(calendar, nullptr);
    const RECT r = calendar->LeftArrowRect();
    const POINT arrow = At(calendar, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    clock_->Advance(1000);
    SimulateMouseMove(arrow);
    Pump();
    SimulateMouseDown(TSimButton::Left, arrow);
    Pump();
    // The press itself steps from May back to April. This shows that the arrow is really held when
    // the editor is freed.
    ASSERT_EQ(calendar->MonthStart(), EncodeDate(2023, 4, 1));
    FreeEditorOrItsForm(edit, wholeForm);
    Pump();
    // Moves the clock on by 5 x 170 = 850, so a repeat timer left running would get its chance to
    // fire for a calendar that no longer exists.
    for (int i = 0; i < 5; ++i) {
      clock_->Advance(170);
      Pump();
    }
    // The release comes after its window is gone and must find no capture left.
    SimulateMouseUp(TSimButton::Left, arrow);
    Pump();
    EXPECT_EQ(CountShownWindowsOfClass(u"TdxGridDatePopup"), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    // The editor has been freed, so the form is reached through the host.
    if (!wholeForm) FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxDropDownWorkLeftPending, LargeImagesFreedUnderTheOpenListLeaveItDrawing) {
  auto small = std::make_unique<TImageList>(nullptr);
  small->SetWidth(8);
  small->SetHeight(8);
  // A raw pointer, unlike small, because the test deletes this list itself while the drop-down is
  // open.
  auto* large = new TImageList(nullptr);
  large->SetWidth(24);
  large->SetHeight(24);
  TBitmap picture;
  picture.SetSize(24, 24);
  // Added twice, so that both rows have an image of their own.
  large->Add(&picture, nullptr);
  large->Add(&picture, nullptr);
  auto* edit = ShowOnNewHost<TdxInplaceImageEdit>([&](TdxInplaceImageEdit* e) {
    e->Values()->Add(u"1");
    e->Values()->Add(u"2");
    e->Descriptions()->Add(u"one");
    e->Descriptions()->Add(u"two");
    e->SetImages(small.get());
    e->SetLargeImages(large);
    e->SetEditValue(Variant(String(u"1")));
  });
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  TdxPopupImageListBox* list = edit->PopupList();
  EXPECT_GE(list->ItemHeight(), 26);  // at least the large image's height + 2
  delete large;
  // The editor must have dropped its pointer by now, or the repaint forced below would draw from
  // freed images.
  EXPECT_EQ(edit->LargeImages(), nullptr);
  InvalidateRect(list->Handle(), nullptr, TRUE);
  Pump();
  // From "1" down to "2" and taken: the list still works as well as draws.
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(StringToUtf8(edit->Text()), "2");
  // Opened again, the list takes the cell's images.
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  // list was fetched at the first opening, so this also relies on the editor using the same list
  // window again.
  EXPECT_EQ(list->Images.Get(), small.get());
  Key(VK_ESCAPE);
}

TEST_F(DxDropDownWorkLeftPending, ADoubleClickedButtonClicksTwice) {
  std::vector<int> clicks;
  auto* edit = ShowOnNewHost<TdxInplaceButtonEdit>([&](TdxInplaceButtonEdit* e) {
    e->OnButtonClick = [&](TObject*, int Index) { clicks.push_back(Index); };
  });
  RECT w{};
  GetWindowRect(edit->Handle(), &w);
  const POINT button{w.right - 4, (w.top + w.bottom) / 2};
  clock_->Advance(1000);
  SimulateMouseMove(button);
  Pump();
  // The clock does not move between the two clicks, so the second press falls within the
  // double-click time.
  SimulateClick(TSimButton::Left, button);
  SimulateClick(TSimButton::Left, button);
  Pump();
  // Button 0 twice; a double click that was swallowed would leave a single 0.
  EXPECT_EQ(clicks, (std::vector<int>{0, 0}));
  EXPECT_EQ(edit->PushedButton(), -1);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
