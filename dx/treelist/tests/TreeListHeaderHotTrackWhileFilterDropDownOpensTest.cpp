// A header whose filter drop-down is being opened is hot-tracked as "drop-down open" (part 3), not
// by the filter-button zone the mouse is over; once it is closed the zone counts again.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class TFilterButtonsTreeList : public TTestTreeList {
 public:
  using TTestTreeList::TTestTreeList;
  bool IsFilterActive() override { return true; }
  // What the hot-track information and the button state were after the mouse moved while the
  // drop-down of a column was opening.
  int PartWhileOpen = -1, StateWhileOpen = -1, ColumnWhileOpen = -1;
  POINT MoveTo{};
  void ShowFilterDropDown(int Column) override {
    SimulateMouseMove(MoveTo);
    Application->ProcessMessages();
    PartWhileOpen = HotTrackInfo().HeaderPart;
    ColumnWhileOpen = HotTrackInfo().Column;
    StateWhileOpen = GetHeaderFilterButtonState(Column);
  }
};

class TreeListHeaderHotTrackWhileFilterDropDownOpens : public DxTreeListTest {};

TEST_F(TreeListHeaderHotTrackWhileFilterDropDownOpens, TheOpeningColumnIsPartThree) {
  auto* tl = MakeTreeListOf<TFilterButtonsTreeList>(400, 200);
  for (int i = 0; i < 2; ++i) tl->CreateColumnOf<>()->SetWidth(100);
  AddText(tl, nullptr, "one");
  Pump();
  const RECT header = DrawInfo(tl).FindHeader(0)->Rect;
  const int y = (header.top + header.bottom) / 2;
  const POINT zone = ToScreen(tl, header.right - 6, y);
  tl->MoveTo = ToScreen(tl, header.right - 8, y);

  SimulateMouseMove(zone);
  Pump();
  EXPECT_EQ(2, tl->HotTrackInfo().HeaderPart);
  EXPECT_EQ(3, tl->GetHeaderFilterButtonState(0)) << "hot zone";
  SimulateMouseDown(TSimButton::Left, zone);
  Pump();
  EXPECT_EQ(7, tl->GetHeaderFilterButtonState(0)) << "pressed";
  SimulateMouseUp(TSimButton::Left, zone);
  Pump();
  EXPECT_EQ(0, tl->ColumnWhileOpen);
  EXPECT_EQ(3, tl->PartWhileOpen);
  EXPECT_EQ(1, tl->StateWhileOpen) << "the open drop-down's button is not drawn hot";

  // Closed: the zone under the mouse is the hot part again.
  SimulateMouseMove(ToScreen(tl, header.left + 6, y));
  Pump();
  EXPECT_EQ(1, tl->HotTrackInfo().HeaderPart);
  SimulateMouseMove(zone);
  Pump();
  EXPECT_EQ(2, tl->HotTrackInfo().HeaderPart);
}

}  // namespace
