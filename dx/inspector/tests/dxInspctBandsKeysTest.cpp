// The row keys in bands mode with the editor open: pages are the rows of the fully shown bands,
// the focused row's band scrolls into view, and the editor follows the focus into every band.
#include <gtest/gtest.h>

#include <string>

#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"

namespace {

class TBandsKeysControl : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

class BandsKeysTest : public InspectorTest {};

TEST_F(BandsKeysTest, RowKeysPageByTheFullBandsAndTheEditorFollowsIntoEachBand) {
  // 25 rows of 20 pixels in bands 150 wide, two of them fully shown; the horizontal scroll bar
  // leaves room for 9 rows a band: the bands hold rows 0-8, 9-17 and 18-24.
  auto* c = PlaceOnForm<TBandsKeysControl>(320, 200);
  c->SetOptionFlags(kDefaultInspectorOptions | (1 << inoAutoBandCount));
  c->SetBandWidth(150);
  c->SetDividerPos(60);
  for (int i = 0; i < 25; ++i) {
    auto* row = static_cast<TdxInspectorTextRow*>(c->AddRowOfClass(TdxInspectorTextRow::StaticClass()));
    row->SetCaption(u"R" + IntToStr(i));
    row->SetText(u"v" + IntToStr(i));
  }
  form_->Show();
  Pump();
  c->SetFocus();
  Pump();
  ASSERT_EQ(c->BandCount(), 3);
  ASSERT_EQ(c->FullyVisibleBandCount(), 2);
  ASSERT_EQ(c->RowHeight(), 20);
  ASSERT_EQ(c->ClientHeight() / 20, 9);

  struct Step {
    UINT key, modifiers;
    int focused, firstBand;
  } steps[] = {
      {VK_NEXT, 0, 18, 1},   // 0 + the 18 rows of bands 0 and 1; band 2 scrolls in from the right
      {VK_NEXT, 0, 24, 1},   // clamped to the last row
      {VK_PRIOR, 0, 8, 0},   // 24 - the 16 rows of bands 1 and 2; band 0 scrolls back
      {VK_DOWN, 0, 9, 0},    // into the next band
      {VK_NEXT, 2, 24, 1},   // Ctrl+Page Down: the last row
      {VK_PRIOR, 2, 0, 0},   // Ctrl+Page Up: the first
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.key) + (s.modifiers ? " with Ctrl" : ""));
    Key(s.key, s.modifiers);
    EXPECT_EQ(c->GetFocusedAbsoluteIndex(), s.focused);
    EXPECT_EQ(c->FirstBand(), s.firstBand);
    ASSERT_NE(c->InplaceEditor(), nullptr);
    EXPECT_TRUE(IsWindowVisible(c->InplaceEditor()->Handle()));
    RECT editor{};
    GetWindowRect(c->InplaceEditor()->Handle(), &editor);
    MapWindowPoints(nullptr, c->Handle(), reinterpret_cast<POINT*>(&editor), 2);
    RECT cell{};
    c->GetEditorBounds(c->FocusedNode(), cell);
    InflateRect(&cell, 2, 2);
    EXPECT_EQ(editor, cell);
    EXPECT_EQ(StringToUtf8(c->InplaceEditor()->Text()), "v" + std::to_string(s.focused));
  }
}

}  // namespace
