// Where a column's filter drop-down opens: under its header when there is room, above the header
// when the form sits at the bottom of the work area, and pushed back inside the work area's right
// edge.
#include <gtest/gtest.h>

#include "ShownFilterGrid.h"
#include "dx/dbgrid/dxDBGridFilterDropDown.h"
#include "dx/treelist/dxTLLayoutTypes.h"
#include "platform/win/Windows.h"

namespace filter_drop_down_placement {

RECT ScreenHeaderRect(TdxDBGrid* Grid, TdxDBTreeListColumn* Column) {
  TdxTreeListDrawInfo info;
  Grid->CalcDrawInfo(info);
  const TdxTreeListHeaderItem* header = info.FindHeader(Column->Index());
  EXPECT_NE(header, nullptr);
  RECT r = header ? header->Rect : RECT{};
  const POINT tl = Grid->ClientToScreen(POINT{r.left, r.top});
  const POINT br = Grid->ClientToScreen(POINT{r.right, r.bottom});
  return RECT{tl.x, tl.y, br.x, br.y};
}

RECT ListRect(TdxDBGrid* Grid) {
  RECT r{};
  GetWindowRect(Grid->FilterDropDown()->Handle(), &r);
  return r;
}

enum class Place { Normal, Bottom, Right };

struct Placed {
  RECT Header;
  RECT List;
  RECT WorkArea;
};

Placed OpenAt(Place Where) {
  TShownFilterGrid shown;
  const RECT work = Screen->WorkAreaRect();
  TForm* form = shown.Form.get();
  if (Where == Place::Bottom) form->SetTop(work.bottom - 80);
  if (Where == Place::Right) form->SetLeft(work.right - 120);
  HandleQueuedMessages();
  // At the right edge the last column, whose header starts nearest to it.
  TdxDBGridColumn* column = shown.Column(Where == Place::Right ? u"AMOUNT" : u"NAME");
  shown.Grid->ShowFilterDropDown(column->Index());
  HandleQueuedMessages();
  Placed p{ScreenHeaderRect(shown.Grid, column), ListRect(shown.Grid), work};
  EXPECT_TRUE(IsWindowVisible(shown.Grid->FilterDropDown()->Handle()));
  shown.Grid->CloseFilterDropDown(false);
  return p;
}

TEST(FilterDropDownPlacement, UnderTheHeaderAboveItAtTheBottomAndInsideTheRightEdge) {
  const Placed normal = OpenAt(Place::Normal);
  EXPECT_EQ(normal.List.top, normal.Header.bottom);
  EXPECT_EQ(normal.List.left, normal.Header.left);

  const Placed bottom = OpenAt(Place::Bottom);
  ASSERT_GT(bottom.Header.bottom + (bottom.List.bottom - bottom.List.top), bottom.WorkArea.bottom)
      << "the form was not moved far enough down for the list to need room above";
  EXPECT_EQ(bottom.List.bottom, bottom.Header.top);
  EXPECT_GE(bottom.List.top, bottom.WorkArea.top);

  const Placed right = OpenAt(Place::Right);
  EXPECT_LE(right.List.right, right.WorkArea.right);
  EXPECT_GE(right.List.left, right.WorkArea.left);
  EXPECT_EQ(right.List.top, right.Header.bottom);
}

}  // namespace filter_drop_down_placement
