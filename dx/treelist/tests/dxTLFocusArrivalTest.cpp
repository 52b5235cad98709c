// The window focus arriving at the tree list from another control by Tab: the rows and the
// new-item row show the focused colours at once, without anything else repainting them.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

#include "platform/forms/Colors.h"
#include "platform/forms/StdCtrls.h"

namespace focus_arrival {

constexpr TColor kHighlight = static_cast<TColor>(0x0000C0);
constexpr TColor kHidden = static_cast<TColor>(0xC00000);

class FocusArrivalTest : public DxTreeListTest {
 public:
  // A tree list (row mode) and an edit after it in the tab order, on one form; the edit focused.
  TTestTreeList* MakeWithEdit() {
    auto* tl = MakeTreeList(240, 150);
    tl->SetShowIndicator(false);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(150);
    for (const char* t : {"one", "two", "three"}) AddText(tl, nullptr, t);
    tl->SetHighlightColor(kHighlight);
    tl->SetHideSelectionColor(kHidden);
    tl->SetHideSelection(false);
    edit = new TEdit(tl->Owner());
    edit->SetParent(tl->Parent());
    edit->SetBounds(0, 160, 100, 24);
    edit->SetFocus();
    Pump();
    return tl;
  }
  static int Count(TTestTreeList* tl, TColor c) {
    return CountColour(tl, RECT{0, 0, tl->ClientWidth(), tl->ClientHeight()}, ColorToColorRef(c));
  }
  TEdit* edit = nullptr;
};

TEST_F(FocusArrivalTest, WithoutAFocusedNodeTheTopNodeIsFocusedAndDrawnSo) {
  auto* tl = MakeWithEdit();
  tl->FocusedNode()->SetFocused(false);
  Pump();
  ASSERT_EQ(tl->FocusedNode(), nullptr);
  ASSERT_NE(tl->TopVisibleNode(), nullptr);
  Key(VK_TAB, 1);  // back from the edit to the tree list
  ASSERT_TRUE(tl->Focused());
  EXPECT_EQ(tl->FocusedNode(), tl->TopVisibleNode());
  EXPECT_GT(Count(tl, kHighlight), 0);
}

TEST_F(FocusArrivalTest, TheActiveNewItemRowShowsEachFocusChange) {
  auto* tl = MakeWithEdit();
  tl->SetShowNewItemRow(true);
  tl->SetFocus();
  Pump();
  Key(VK_HOME, 2);
  Key(VK_UP);  // from the first row into the new-item row
  ASSERT_TRUE(tl->IsNewItemRowActive());
  EXPECT_GT(Count(tl, kHighlight), 0);
  EXPECT_EQ(Count(tl, kHidden), 0);

  Key(VK_TAB);
  ASSERT_TRUE(edit->Focused());
  EXPECT_EQ(Count(tl, kHighlight), 0);
  EXPECT_GT(Count(tl, kHidden), 0);

  Key(VK_TAB, 1);
  ASSERT_TRUE(tl->Focused());
  ASSERT_TRUE(tl->IsNewItemRowActive());
  EXPECT_GT(Count(tl, kHighlight), 0);
  EXPECT_EQ(Count(tl, kHidden), 0);
}

}  // namespace focus_arrival
