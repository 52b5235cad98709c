// A column header pressed with automatic sorting on: a click sorts, a drag never does, however it
// ends.
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/win/Focus.h"

namespace {

class TreeListHeaderDrag : public DxTreeListTest {
 protected:
  // Columns A, B, C of 100 pixels in one band, with one row.
  TTestTreeList* MakeList() {
    TTestTreeList* tl = MakeColumnsABC();
    Pump();
    return tl;
  }
  static POINT HeaderPoint(TTestTreeList* tl, int Column, int DX = 0) {
    const RECT r = DrawInfo(tl).FindHeader(Column)->Rect;
    return ToScreen(tl, (r.left + r.right) / 2 + DX, (r.top + r.bottom) / 2);
  }
  // Presses Column's header and moves in steps to Target: a header drag is running when it returns.
  static void DragHeaderTo(TTestTreeList* tl, int Column, POINT Target) {
    const POINT from = HeaderPoint(tl, Column);
    SimulateMouseDown(TSimButton::Left, from);
    Pump();
    for (int i = 1; i <= 8; ++i) {
      SimulateMouseMove({from.x + (Target.x - from.x) * i / 8, from.y + (Target.y - from.y) * i / 8});
      Pump();
    }
  }
  static std::string Order(TTestTreeList* tl) {
    std::string s;
    for (int i = 0; i < tl->GetVisibleColumnCount(); ++i)
      s += StringToUtf8(tl->GetColumn(tl->GetAbsoluteColumnIndex(i))->Name());
    return s;
  }
};

// With automatic sorting a header click sorts, a press that only wobbles under the drag threshold
// still is one; a press that became a drag is no click, however the drag ends.
TEST_F(TreeListHeaderDrag, AHeaderDragThatEndsAnyWayIsNoSortingClick) {
  struct Ending {
    const char* name;
    bool dragged;
    std::function<void(TTestTreeList*)> finish;
  };
  auto release = [](POINT P) {
    SimulateMouseUp(TSimButton::Left, P);
    Pump();
  };
  const Ending endings[] = {
      {"plain click", false, [&](TTestTreeList* tl) { release(HeaderPoint(tl, 0)); }},
      {"wobble", false,
       [&](TTestTreeList* tl) {
         SimulateMouseMove(HeaderPoint(tl, 0, 2));
         Pump();
         release(HeaderPoint(tl, 0, 2));
       }},
      {"Esc", true,
       [&](TTestTreeList* tl) {
         Key(VK_ESCAPE);
         release(HeaderPoint(tl, 0));
       }},
      {"capture taken", true,
       [&](TTestTreeList* tl) {
         SetCapture(static_cast<TForm*>(tl->Owner())->Handle());
         Pump();
         ReleaseCapture();
         release(HeaderPoint(tl, 0));
       }},
      {"back on itself", true,
       [&](TTestTreeList* tl) {
         for (int dx : {20, 0}) {
           SimulateMouseMove(HeaderPoint(tl, 0, dx));
           Pump();
         }
         release(HeaderPoint(tl, 0));
       }},
      {"out of the panel", true, [&](TTestTreeList* tl) { release(ToScreen(tl, 50, 150)); }},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    TTestTreeList* tl = MakeList();
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoSort);
    int clicks = 0;
    tl->OnColumnClick = [&](TObject*, TdxTreeListColumn*) { ++clicks; };
    if (e.dragged) {
      DragHeaderTo(tl, 0, HeaderPoint(tl, 2, 30));
      ASSERT_EQ(tl->State(), tsColumnDragging);
    } else {
      SimulateMouseDown(TSimButton::Left, HeaderPoint(tl, 0));
      Pump();
    }
    e.finish(tl);
    EXPECT_EQ(tl->State(), tsNormal);
    EXPECT_EQ(Order(tl), "ABC");
    EXPECT_EQ(clicks, e.dragged ? 0 : 1);
    EXPECT_EQ(tl->GetColumn(0)->Sorted(), e.dragged ? csNone : csUp);
    EXPECT_TRUE(ScreenIsRepainted(tl));
  }
}

}  // namespace
