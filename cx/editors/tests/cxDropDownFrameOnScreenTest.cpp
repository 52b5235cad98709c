// The frame of a drop-down window as the screen shows it, by the popup border style, with the style
// changed between two drop-downs of a shown editor.
#include <gtest/gtest.h>

#include <vector>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxEditPopupWindow.h"
#include "cx/editors/cxEditStyle.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Colors.h"
#include "platform/win/Focus.h"

namespace drop_down_frame {

// Drops a three-item combo box down and compares pixels read from the screen with system colours:
// the popup's outermost left pixels for its border, and one pixel of the selected row for the
// list's highlight. SetUp shows and focuses the combo first, because F4 and Escape reach it
// through the keyboard focus. The popup must be open before its pixels are read.
class DropDownFrameOnScreen : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    TForm* form = MakeForm(40, 40, 320, 300);
    combo = Add<TcxComboBox>(form, 10, 10, 200, 24);
    for (const char16_t* s : {u"one", u"two", u"three"}) combo->ActiveProperties()->Items()->Add(s);
    form->Show();
    combo->SetFocus();
    Pump();
  }
  void DropDown() { Key(VK_F4); }
  void CloseUp() { Key(VK_ESCAPE); }
  // The popup's pixels from its left edge inwards, along its middle row.
  std::vector<COLORREF> LeftEdge(int count) {
    HWND popup = combo->PopupWindow()->Handle();
    RECT r{};
    GetWindowRect(popup, &r);
    // Half-way down keeps clear of the corners. The rectangle read is one pixel high, so
    // LeftEdge(2) gives the outermost pixel at index 0 and its inner neighbour at 1.
    const int y = (r.top + r.bottom) / 2;
    return ReadScreenPixels({r.left, y, r.left + count, y + 1});
  }
  TcxComboBox* combo = nullptr;
};

TEST_F(DropDownFrameOnScreen, FrameByPopupBorderStyleChangedBetweenDropDowns) {
  combo->Style()->SetPopupBorderStyle(epbsSingle);
  DropDown();
  ASSERT_TRUE(combo->DroppedDown());
  auto single = LeftEdge(2);
  EXPECT_EQ(single[0], ColorToColorRef(clBtnText));
  EXPECT_NE(single[1], ColorToColorRef(clBtnText));
  CloseUp();
  ASSERT_FALSE(combo->DroppedDown());

  // The same combo is used again, so the second drop-down has to pick up the new style rather than
  // keep the first frame.
  combo->Style()->SetPopupBorderStyle(epbsFlat);
  DropDown();
  ASSERT_TRUE(combo->DroppedDown());
  auto flat = LeftEdge(2);
  EXPECT_EQ(flat[0], ColorToColorRef(clBtnHighlight)) << "raised bevel outside";
  EXPECT_EQ(flat[1], ColorToColorRef(cl3DDkShadow)) << "the dark side of a sunken bevel inside";
  CloseUp();
}

TEST_F(DropDownFrameOnScreen, ListShowsItsSelectionAsFocusedWhileTheEditorKeepsTheFocus) {
  combo->SetItemIndex(1);
  Pump();
  DropDown();
  ASSERT_TRUE(combo->DroppedDown());
  auto* lookup = static_cast<TcxComboBoxLookupData*>(combo->LookupData());
  TcxCustomEditListBox* list = lookup->ListBox();
  ASSERT_TRUE(list->HandleAllocated());
  RECT row = list->ItemRect(1);
  // Three pixels in from the right end of the row, away from the short text, so the pixel shows
  // the row's background.
  POINT p{row.right - 3, (row.top + row.bottom) / 2};
  ClientToScreen(list->Handle(), &p);
  EXPECT_EQ(ReadScreenPixels({p.x, p.y, p.x + 1, p.y + 1}).at(0), ColorToColorRef(clHighlight));
  EXPECT_EQ(GetFocus(), combo->InnerTextEdit()->Handle());
  CloseUp();
}

}  // namespace drop_down_frame
