// What a new tree list starts with before anything is set: the option words, colours, sizes,
// switches and fonts a calling program relies on.
#include "dx/treelist/tests/TreeListOnScreen.h"

namespace {

// Builds one detached list and compares its untouched state with fixed values, so a changed
// default fails here by name. The reads come first and the two setters last, because those setters
// alter the list the reads depend on.
class TreeListInputConstructionDefaults : public TreeListOnScreen {};

TEST_F(TreeListInputConstructionDefaults, ANewListHasTheEnginesDefaults) {
  TTestTreeList* tl = MakeDetached();
  EXPECT_EQ(55u, tl->OptionFlags());
  EXPECT_EQ(12350u, tl->OptionFlagsEx());
  EXPECT_EQ(TColor(0x00FF00), tl->ArrowsColor());
  EXPECT_EQ(clNone, tl->AutoSearchColor());
  EXPECT_EQ(clNone, tl->GridLineColor());
  // The stored GridLineColor is clNone, yet GetGridLineColor answers clBtnShadow: the getter puts
  // a real colour in place of an unset one.
  EXPECT_EQ(clBtnShadow, tl->GetGridLineColor());
  EXPECT_EQ(clHighlight, tl->HighlightColor());
  EXPECT_EQ(clGrayText, tl->TreeLineColor());
  EXPECT_EQ(20, tl->IndentDesc());
  EXPECT_EQ(-1, tl->MaxRowLineCount());
  EXPECT_EQ(2, tl->PreviewLines());
  EXPECT_EQ(500, tl->WaitForExpandNodeTime());
  EXPECT_EQ(11, tl->CustomizingRowCount());
  EXPECT_EQ(2, tl->FixedBandLineWidth());
  EXPECT_EQ(clBlue, tl->PreviewFont()->Color());
  EXPECT_TRUE(tl->AutoExpandOnSearch());
  EXPECT_TRUE(tl->DblClkExpanding());
  EXPECT_TRUE(tl->ShowButtons() && tl->ShowHeader() && tl->ShowLines() && tl->ShowRoot());
  EXPECT_FALSE(tl->ShowBands() || tl->ShowFooter() || tl->ShowGrid() || tl->ShowNewItemRow());
  EXPECT_EQ(bsSingle, tl->BorderStyle());
  EXPECT_EQ(ssBoth, tl->ScrollBars());
  EXPECT_EQ(250, tl->Width());
  EXPECT_EQ(150, tl->Height());
  EXPECT_EQ(tsNormal, tl->State());
  EXPECT_EQ(-1, tl->SearchColumn());
  EXPECT_EQ(0, tl->GetFocusedColumn());
  // With psOutlook chosen first, SetShowRoot(false) does not show: ShowRoot still reads true.
  tl->SetPaintStyle(psOutlook);
  tl->SetShowRoot(false);
  EXPECT_TRUE(tl->ShowRoot());
}

}  // namespace
