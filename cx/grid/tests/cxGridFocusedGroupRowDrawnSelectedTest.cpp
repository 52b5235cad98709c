// A group row focused by the keyboard in a shown, focused table view is drawn selected at once, and
// the group row it left is drawn as a group row again, with and without a group style; focus moves
// made inside an update bracket repaint every row they touched.
#include <gtest/gtest.h>
#include <algorithm>

#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxStyles.h"
#include "cx/grid/tests/cxGridShownTable.h"
#include "platform/forms/Colors.h"

namespace {

class CxGridFocusedGroupRowDrawnSelectedTest : public CxShownTableTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The highlight-coloured pixels of the screen over the group row shown at ARow.
  int HighlightedPixels(int ARow) {
    const RECT r = ViewInfo()->RowsViewInfo()->Items(ARow)->Bounds;
    const std::vector<TColor> pixels = ScreenPixels(view_->Site(), r);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), ColorToRGB(clHighlight)));
  }
};

TEST_P(CxGridFocusedGroupRowDrawnSelectedTest, TheKeyboardMovesTheSelectionLookWithTheFocus) {
  const bool styled = GetParam();
  ShowTable(2, {{u"Oslo", u"Orlova"}, {u"Tver", u"Belov"}, {u"Omsk", u"Zotov"}}, 400, 300, [this, styled] {
    view_->Columns(0)->SetGroupIndex(0);
    if (!styled) return;
    auto* repository = new TcxStyleRepository(form_);
    auto* style = static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass()));
    style->SetColor(clYellow);
    view_->Styles()->SetGroup(style);
  });
  view_->DataController()->ChangeFocusedRowIndex(0);
  view_->Columns(1)->SetFocused(true);
  Pump();
  ASSERT_EQ(GetFocus(), view_->Site()->Handle());
  ASSERT_GT(HighlightedPixels(0), 0) << "the focused group row is drawn selected";
  ASSERT_EQ(HighlightedPixels(1), 0);

  Key(VK_DOWN);
  ASSERT_EQ(view_->DataController()->GetFocusedRowIndex(), 1);
  EXPECT_EQ(HighlightedPixels(0), 0) << "the group row left behind";
  EXPECT_GT(HighlightedPixels(1), 0) << "the group row the focus moved to";
}

// Two focus moves inside one update bracket of the grid, over group rows or data rows: the rows of
// both moves are repainted.
class CxGridFocusMovesInBracketTest : public CxGridFocusedGroupRowDrawnSelectedTest {};

TEST_P(CxGridFocusMovesInBracketTest, RepaintEveryRowTheyTouch) {
  ShowTable(2, {{u"Oslo", u"Orlova"}, {u"Tver", u"Belov"}, {u"Omsk", u"Zotov"}}, 400, 300,
            [this] { view_->Columns(0)->SetGroupIndex(GetParam() ? 0 : -1); });
  view_->DataController()->ChangeFocusedRowIndex(0);
  view_->Columns(1)->SetFocused(true);
  Pump();
  grid_->BeginUpdate();
  view_->DataController()->ChangeFocusedRowIndex(1);
  view_->DataController()->ChangeFocusedRowIndex(2);
  grid_->EndUpdate();
  Pump();
  EXPECT_EQ(HighlightedPixels(0), 0);
  EXPECT_EQ(HighlightedPixels(1), 0);
  EXPECT_GT(HighlightedPixels(2), 0);
}

INSTANTIATE_TEST_SUITE_P(GroupStyle, CxGridFocusedGroupRowDrawnSelectedTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Styled" : "Plain");
                         });
INSTANTIATE_TEST_SUITE_P(Rows, CxGridFocusMovesInBracketTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Grouped" : "Flat");
                         });

}  // namespace
