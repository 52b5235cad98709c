// Automatic widths switched off: the columns go back to their own widths, or, when the widths are to
// be kept, stay as wide as the automatic layout made them, in one band as in several.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class DxTLAutoWidthSwitchedOffTest : public DxTreeListTest {
 protected:
  // Columns 100 and 60 wide in the default layout.
  TTestTreeList* MakeOneBand() {
    auto* tl = MakeTreeList(400, 200);
    tl->SetShowIndicator(false);
    for (int width : {100, 60}) tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(width);
    AddText(tl, nullptr, "one");
    return tl;
  }
  static std::vector<int> HeaderWidths(TCustomdxTreeList* tl) {
    const TdxTreeListDrawInfo info = DrawInfo(tl);
    std::vector<int> widths;
    for (const auto& h : info.Headers) widths.push_back(h.Rect.right - h.Rect.left);
    return widths;
  }
};

TEST_F(DxTLAutoWidthSwitchedOffTest, KeptWidthsStayAsTheAutomaticLayoutMadeThem) {
  for (bool threeBands : {false, true}) {
    for (bool keep : {false, true}) {
      SCOPED_TRACE(std::string(threeBands ? "three bands, " : "one band, ") + (keep ? "kept" : "not kept"));
      TTestTreeList* tl = threeBands ? MakeThreeBands(800, 200) : MakeOneBand();
      const std::vector<int> own = HeaderWidths(tl);
      tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoWidth);
      if (keep) tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::KeepColumnWidth);
      Pump();
      const std::vector<int> automatic = HeaderWidths(tl);
      ASSERT_GT(automatic[0], own[0]) << "the automatic layout widened the columns";
      tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::AutoWidth);
      Pump();
      EXPECT_EQ(HeaderWidths(tl), keep ? automatic : own);
    }
  }
}

}  // namespace
