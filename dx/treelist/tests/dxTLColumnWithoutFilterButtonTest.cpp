// A column whose filter is disabled shows no filter button in its header while the control filters,
// is not hot under the pointer, and a press where the button would be opens no filter drop-down.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace dxtl_column_without_filter_button {

// A control whose filter is active, as the data-aware grid's is: its headers show filter buttons.
class TFilteringTreeList : public TTestTreeList {
 public:
  using TTestTreeList::TTestTreeList;
  bool IsFilterActive() override { return true; }
  std::vector<int> DropDowns;  // the columns whose filter drop-down was asked for
  void ShowFilterDropDown(int Column) override { DropDowns.push_back(Column); }
};

class DxTLColumnWithoutFilterButtonTest : public DxTreeListTest {
 public:
  // Columns 0 (filtered as usual) and 1 (DisableFilter), captions empty and the look flat, so that
  // the only button-text ink of a header is its filter button's.
  TFilteringTreeList* MakeList() {
    return MakeTreeListOf<TFilteringTreeList>(400, 200, [](TFilteringTreeList* tl) {
      tl->SetShowIndicator(false);
      tl->SetLookAndFeel(lfFlat);
      for (int i = 0; i < 2; ++i) tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(120);
      tl->GetColumn(1)->SetDisableFilter(true);
      AddText(tl, nullptr, "row");
    });
  }
  static RECT ButtonZone(TCustomdxTreeList* tl, int Column) {
    RECT r = DrawInfo(tl).FindHeader(Column)->Rect;
    r.left = r.right - 16;
    return r;
  }
  static POINT ButtonPoint(TCustomdxTreeList* tl, int Column) {
    const RECT r = ButtonZone(tl, Column);
    return ToScreen(tl, r.right - 8, (r.top + r.bottom) / 2);
  }
  void ClickAt(POINT P) {
    clock_->Advance(1000);
    SimulateMouseMove(P);
    Pump();
    SimulateClick(TSimButton::Left, P);
    Pump();
  }
};

TEST_F(DxTLColumnWithoutFilterButtonTest, ItsHeaderDrawsNoButton) {
  TFilteringTreeList* tl = MakeList();
  const COLORREF ink = ColorToColorRef(clBtnText);
  EXPECT_GT(CountColour(tl, ButtonZone(tl, 0), ink), 0);
  EXPECT_EQ(0, tl->GetHeaderFilterButtonState(1));
  EXPECT_EQ(0, CountColour(tl, ButtonZone(tl, 1), ink));
}

TEST_F(DxTLColumnWithoutFilterButtonTest, APressWhereTheButtonWouldBeOpensNoDropDownAndIsNotHot) {
  TFilteringTreeList* tl = MakeList();
  SimulateMouseMove(ButtonPoint(tl, 1));
  Pump();
  EXPECT_NE(1, tl->HotTrackInfo().Column);
  ClickAt(ButtonPoint(tl, 1));
  EXPECT_TRUE(tl->DropDowns.empty());

  ClickAt(ButtonPoint(tl, 0));
  EXPECT_EQ(std::vector<int>{0}, tl->DropDowns);
}

}  // namespace dxtl_column_without_filter_button
