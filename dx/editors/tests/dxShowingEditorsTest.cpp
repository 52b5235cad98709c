// Showing an in-place editor over a cell: an empty cell rectangle shows nothing, and the immediate
// drop-down opens only when a hidden editor is shown and nothing holds it back. Limits that cannot
// be negative read as 0.
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxPopupEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

class DxShowingEditorsTest : public DxEditorsTest {
 protected:
  // The host is both owner and parent, so the tests never free the editor themselves. It is not
  // shown until ShowAt is called.
  TdxInplaceDateEdit* MakeDateEditor() {
    TTestContainer* host = MakeHost();
    auto* edit = new TdxInplaceDateEdit(host);
    edit->SetParent(host);
    edit->ImmediatePopup = true;
    return edit;
  }
  // A calendar that was never created, or has no window yet, counts as not shown; Handle() is
  // asked for only once a handle exists.
  static bool CalendarShown(TdxInplaceDateEdit* Edit) {
    return Edit->Calendar() && Edit->Calendar()->HandleAllocated() && IsWindowVisible(Edit->Calendar()->Handle());
  }
  static void CloseCalendar(TdxInplaceDateEdit* Edit) {
    Edit->CloseUp(false);
    Pump();
  }
};

TEST_F(DxShowingEditorsTest, AnEmptyCellRectangleShowsNothing) {
  TTestContainer* host = MakeHost();
  auto* edit = new TdxInplaceTextEdit(host);
  edit->SetParent(host);
  const RECT before = edit->BoundsRect();
  // Left and right are both 40, so the width is 0 and the rectangle is empty although it is 20
  // high.
  edit->ShowAt(RECT{40, 40, 40, 60});
  Pump();
  EXPECT_FALSE(edit->IsVisible());
  const RECT after = edit->BoundsRect();
  EXPECT_TRUE(EqualRect(&after, &before));
  // Without a handle the comparison is with null, so the check then asks that some window still
  // has the focus.
  EXPECT_NE(GetFocus(), edit->HandleAllocated() ? edit->Handle() : nullptr);
}

TEST_F(DxShowingEditorsTest, TheImmediateDropDownOpensOnlyWhenAHiddenEditorIsShown) {
  TdxInplaceDateEdit* edit = MakeDateEditor();
  edit->ShowAt(RECT{10, 10, 170, 30});
  Pump();
  EXPECT_TRUE(CalendarShown(edit)) << "shown from hidden";
  // Closed here so that the next check can only see a calendar opened by the second ShowAt.
  CloseCalendar(edit);

  edit->ShowAt(RECT{10, 40, 170, 60});
  Pump();
  EXPECT_FALSE(CalendarShown(edit)) << "moved while visible";
  // The editor's top lies 2 above the cell's: 40 gives 38.
  EXPECT_EQ(edit->Top(), 38);

  edit->HideEdit();
  // The lock spans only the ShowAt call and is gone before the messages are pumped, so it has to
  // take effect during ShowAt itself.
  edit->LockImmediateDropDown();
  edit->ShowAt(RECT{10, 10, 170, 30});
  edit->UnlockImmediateDropDown();
  Pump();
  EXPECT_FALSE(CalendarShown(edit)) << "held back by the lock";

  edit->HideEdit();
  edit->ShowAt(RECT{10, 10, 170, 30});
  Pump();
  EXPECT_TRUE(CalendarShown(edit)) << "hidden and shown again";
  CloseCalendar(edit);
}

TEST_F(DxShowingEditorsTest, NegativeLimitsReadAsZero) {
  TTestContainer* host = MakeHost();
  auto* text = new TdxInplaceTextEdit(host);
  text->SetMaxLength(-5);
  EXPECT_EQ(text->MaxLength(), 0);
  // A negative limit reads as 0 but still counts as one that was set.
  EXPECT_TRUE(text->IsMaxLengthStored());

  auto* popup = new TdxInplacePopupEdit(host);
  popup->SetPopupMinWidth(-5);
  popup->SetPopupMinHeight(-7);
  EXPECT_EQ(popup->PopupMinWidth(), 0);
  EXPECT_EQ(popup->PopupMinHeight(), 0);
  popup->SetPopupMinWidth(300);
  EXPECT_EQ(popup->PopupWidth(), 300) << "the width follows a larger minimum";
  popup->SetPopupHeight(50);
  EXPECT_EQ(popup->PopupHeight(), 50);
}

}  // namespace
