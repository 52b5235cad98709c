// The open editor of a link column shows the column's link colours, given before the editor opened
// or while it is open, and its start key opens the link without moving the grid.

#include <algorithm>
#include <vector>

#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxHyperLinkEdit.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/win/Input.h"

namespace {

constexpr TColor kLinkRed = static_cast<TColor>(RGB(200, 0, 0));
constexpr TColor kPaleBack = static_cast<TColor>(RGB(255, 255, 160));

int CountOf(const std::vector<COLORREF>& Pixels, TColor Colour) {
  return static_cast<int>(std::count(Pixels.begin(), Pixels.end(), ColorToColorRef(Colour)));
}

}  // namespace

class DxDBGridOpenLinkLookTest : public DxDBColumnKindsTest {
 protected:
  TdxInplaceEdit* OpenLink(bool ColoursBefore) {
    column_ = MakeGrid<TdxDBGridHyperLinkColumn>(u"NOTE", [&](TdxDBGridHyperLinkColumn* c) {
      if (!ColoursBefore) return;
      c->SetEditFontColor(kLinkRed);
      c->SetEditBackgroundColor(kPaleBack);
    });
    grid->SetFocusedNode(grid->GetAbsoluteNode(0), 1, true);
    grid->SetFocus();
    Pump();
    SimulateKeyPress(VK_F2);
    Pump();
    EXPECT_EQ(grid->State(), tsEditing);
    return grid->InplaceEditor();
  }
  static std::vector<COLORREF> EditorPixels(TdxInplaceEdit* Editor) {
    Application->ProcessMessages();
    return ReadClientPixels(Editor->Handle());
  }
  TdxDBGridHyperLinkColumn* column_ = nullptr;
};

TEST_F(DxDBGridOpenLinkLookTest, OpenEditorShowsTheColumnsLinkColours) {
  TdxInplaceEdit* editor = OpenLink(true);
  ASSERT_NE(dynamic_cast<TdxInplaceHyperLinkEdit*>(editor), nullptr);
  const std::vector<COLORREF> pixels = EditorPixels(editor);
  EXPECT_GT(CountOf(pixels, kLinkRed), 10) << "the open link draws no link colour";
  EXPECT_GT(CountOf(pixels, kPaleBack), static_cast<int>(pixels.size()) / 2);
}

// A column change closes the open editor, as any change of the column does; opened again it shows
// the new colours as if they had been set before.
TEST_F(DxDBGridOpenLinkLookTest, ColoursChangedWhileOpenShowWhenTheEditorOpensAgain) {
  const std::vector<COLORREF> before = EditorPixels(OpenLink(true));
  TdxInplaceEdit* editor = OpenLink(false);
  EXPECT_GT(CountOf(EditorPixels(editor), clBlue), 10) << "the default link colour";
  column_->SetEditFontColor(kLinkRed);
  column_->SetEditBackgroundColor(kPaleBack);
  Pump();
  if (grid->State() != tsEditing) {
    SimulateKeyPress(VK_F2);
    Pump();
  }
  ASSERT_EQ(grid->State(), tsEditing);
  // The caret may stand elsewhere in an editor opened again: the colours are compared by count,
  // give or take the caret's one column of pixels.
  const std::vector<COLORREF> after = EditorPixels(grid->InplaceEditor());
  const int caret = grid->InplaceEditor()->Height();
  EXPECT_NEAR(CountOf(after, kLinkRed), CountOf(before, kLinkRed), caret);
  EXPECT_NEAR(CountOf(after, kPaleBack), CountOf(before, kPaleBack), caret);
  EXPECT_EQ(CountOf(after, clBlue), 0);
}

// Ctrl+Enter, the default start key, is the link's: the grid neither moves nor closes the editor.
TEST_F(DxDBGridOpenLinkLookTest, StartKeyInTheOpenEditorStartsTheLinkOnly) {
  OpenLink(false);
  int starts = 0;
  column_->OnStartClick = [&](TObject*) { ++starts; };
  SimulateKeyPress(VK_ESCAPE);  // closed, and opened again set up with the handler
  Pump();
  SimulateKeyPress(VK_F2);
  Pump();
  ASSERT_EQ(grid->State(), tsEditing);
  const String text = grid->InplaceEditor()->Text();
  SimulateKeyPress(VK_RETURN, 2);
  Pump();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(grid->State(), tsEditing);
  EXPECT_EQ(grid->GetFocusedAbsoluteIndex(), 0);
  EXPECT_EQ(StringToUtf8(grid->InplaceEditor()->Text()), StringToUtf8(text)) << "no line break typed";
}
