// Selected rows are drawn by where the focus is: in the tree list or its editor they are
// highlighted, elsewhere they take their normal or hidden-selection look, and the screen follows
// each move of the focus without a forced repaint, for a few selected rows and for many.
#include <string>

#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/forms/StdCtrls.h"

namespace dxtl_selection_look {

constexpr TColor kHighlight = 0x00B00000;
constexpr TColor kHidden = 0x0000B0B0;
constexpr TColor kWindow = 0x00F0F0F0;

}  // namespace dxtl_selection_look

using namespace dxtl_selection_look;

TEST_F(DxTreeListTest, SelectedRowsFollowTheFocusThroughTheEditor) {
  for (int selected : {3, 12}) {
    SCOPED_TRACE(std::to_string(selected) + " selected");
    TTestTreeList* tl = MakeTreeList(400, 250);
    auto* other = new TEdit(tl->Owner());
    other->SetParent(static_cast<TWinControl*>(tl->Owner()));
    other->SetBounds(0, 260, 100, 20);
    tl->SetOptionFlags((tl->OptionFlags() & ~dxtlo::RowSelect) | dxtlo::MultiSelect);
    tl->StoresSelection = true;
    tl->SetColor(kWindow);
    tl->SetHighlightColor(kHighlight);
    tl->SetHideSelectionColor(kHidden);
    tl->SetHideSelection(true);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(300);
    for (int r = 0; r < 15; ++r) AddText(tl, nullptr, ("r" + std::to_string(r)).c_str());
    SetFocus(tl->Handle());
    tl->SetFocusedNode(tl->GetItem(0), 0, true);
    Pump();
    tl->ClearSelection();
    for (int r = 2; r < 2 + selected; ++r) tl->GetItem(r)->SetSelected(true);
    tl->Invalidate();  // the test's selection store paints nothing by itself
    Pump();
    RECT cell;
    tl->GetCellRect(tl->GetItem(3), 0, cell);
    const int x = cell.right - 20, y = (cell.top + cell.bottom) / 2;
    EXPECT_EQ(Pixel(tl, x, y), static_cast<COLORREF>(kHighlight));

    tl->ShowEditor();
    Pump();
    ASSERT_EQ(tl->State(), tsEditing);
    ASSERT_NE(GetFocus(), tl->Handle());
    EXPECT_EQ(Pixel(tl, x, y), static_cast<COLORREF>(kHighlight)) << "the editor holds the focus";
    EXPECT_TRUE(ScreenIsRepainted(tl));

    RECT edit;
    GetWindowRect(other->Handle(), &edit);
    SimulateClick(TSimButton::Left, POINT{(edit.left + edit.right) / 2, (edit.top + edit.bottom) / 2});
    Pump();
    ASSERT_EQ(GetFocus(), other->Handle());
    EXPECT_NE(tl->State(), tsEditing);
    EXPECT_EQ(Pixel(tl, x, y), static_cast<COLORREF>(kWindow)) << "the focus went elsewhere";
    EXPECT_TRUE(ScreenIsRepainted(tl));

    tl->SetHideSelection(false);
    Pump();
    EXPECT_EQ(Pixel(tl, x, y), static_cast<COLORREF>(kHidden)) << "the selection is kept in view";
    EXPECT_TRUE(ScreenIsRepainted(tl));

    SetFocus(tl->Handle());
    Pump();
    EXPECT_EQ(Pixel(tl, x, y), static_cast<COLORREF>(kHighlight)) << "the focus came back";
    EXPECT_TRUE(ScreenIsRepainted(tl));

    // Straight from the tree list to the other control, no editor between.
    SimulateClick(TSimButton::Left, POINT{(edit.left + edit.right) / 2, (edit.top + edit.bottom) / 2});
    Pump();
    ASSERT_EQ(GetFocus(), other->Handle());
    EXPECT_EQ(Pixel(tl, x, y), static_cast<COLORREF>(kHidden)) << "the focus left the tree list";
    EXPECT_TRUE(ScreenIsRepainted(tl));
    delete tl->Owner();
    forms_.pop_back();
  }
}
