// A tree list engine whose descendant answers none of the band and column queries: the engine's own
// answers, and the panel sizing that reads them.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

// Only the data operations, which the engine leaves abstract.
class TBareTreeList : public TCustomdxTreeList {
 public:
  explicit TBareTreeList(TComponent* AOwner) : TCustomdxTreeList(AOwner) {}
  TdxTreeListNode* CreateNode() override { return new TdxTreeListTextNode(this); }
  int GetImageIndex(TdxTreeListNode*) override { return -1; }
  int GetSelectedIndex(TdxTreeListNode*) override { return -1; }
  int GetStateIndex(TdxTreeListNode*) override { return -1; }
  // Reads give empty values and the setters below discard theirs, so no test here can depend on
  // cell data.
  void GetNodeVariant(TdxTreeListNode*, int, Variant& Value) override { Value = String(); }
  void GetNodeString(TdxTreeListNode*, int, String& Text) override { Text = String(); }
  void SetImageIndex(TdxTreeListNode*, int) override {}
  void SetSelectedIndex(TdxTreeListNode*, int) override {}
  void SetStateIndex(TdxTreeListNode*, int) override {}
  void SetNodeString(TdxTreeListNode*, int, const String&) override {}
  void SetNodeVariant(TdxTreeListNode*, int, const Variant&) override {}
};

class DxTLBareEngineTest : public DxTreeListTest {};

TEST_F(DxTLBareEngineTest, AnswersTheRowCountsAndShownColumnsOfTheEngine) {
  // Built without an owner or a parent, since these answers need neither a window nor a layout.
  TBareTreeList tl(nullptr);
  EXPECT_EQ(5, tl.GetBandMaxRowCount());
  EXPECT_EQ(1, tl.GetBandRowCount());
  EXPECT_EQ(4, tl.GetHeaderPanelMaxRowCount());
  EXPECT_EQ(1, tl.GetHeaderPanelRowCount());
  EXPECT_EQ(1, tl.GetHeaderMinRowCount());
  // True for index 0 although the test has created no column.
  EXPECT_TRUE(tl.IsColumnShown(0));
}

TEST_F(DxTLBareEngineTest, PanelSizingSnapsUpToTheEnginesMaximumRowCounts) {
  // The bands are switched on so that the band panel has an area whose sizing can be measured.
  TBareTreeList* tl = MakeTreeListOf<TBareTreeList>(400, 300, [](TBareTreeList* t) { t->SetShowBands(true); });
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  const int bandTop = info.Areas.BandPanel.top;
  // A drag to 1000 pixels below the panel's top asks for far more than the rows allowed, so the
  // result is the bottom edge of five band rows, the maximum the test above reads from
  // GetBandMaxRowCount.
  EXPECT_EQ(bandTop + tl->GetBandPanelHeight(5), tl->SnapBandPanelSizing(bandTop + 1000));
  const int headerTop = info.Areas.HeaderPanel.top;
  // The same for the header panel, whose limit is four rows: its top plus four times the laid-out
  // row height.
  EXPECT_EQ(headerTop + 4 * tl->Layout().HeaderRowHeight, tl->SnapHeaderPanelSizing(headerTop + 1000));
}

}  // namespace
