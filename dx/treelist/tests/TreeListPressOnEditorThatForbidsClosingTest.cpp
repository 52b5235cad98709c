// A press on the tree list while its editor forbids closing: the press closes the editor, storing
// what was typed, and does nothing else; the next press works as usual.
#include <functional>
#include <ostream>
#include <string>

#include "dx/treelist/tests/TreeListOnScreen.h"

namespace {

struct PressTarget {
  const char* name;
  // The client point pressed, worked out on the shown list.
  std::function<POINT(TOnScreenTreeList*)> point;
};

void PrintTo(const PressTarget& Target, std::ostream* Out) { *Out << Target.name; }

class TreeListPressOnEditorThatForbidsClosing : public TreeListOnScreen,
                                                public ::testing::WithParamInterface<PressTarget> {};

const PressTarget kTargets[] = {
    {"CellOfAnotherRow",
     [](TOnScreenTreeList* tl) {
       RECT cell{};
       tl->GetCellRect(tl->GetItem(3), 1, cell);
       return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
     }},
    {"Header",
     [](TOnScreenTreeList* tl) {
       TdxTreeListDrawInfo info;
       tl->CalcDrawInfo(info);
       const TdxTreeListHeaderItem* header = info.FindHeader(1);
       return POINT{(header->Rect.left + header->Rect.right) / 2, (header->Rect.top + header->Rect.bottom) / 2};
     }},
    {"ExpandButton",
     [](TOnScreenTreeList* tl) {
       TdxTreeListNode* parent = tl->GetItem(2);
       parent->AddChild()->SetString(0, u"child");
       tl->Invalidate();
       return tl->ScreenToClient(DxTreeListTest::NodeButtonPoint(tl, parent));
     }},
};

TEST_P(TreeListPressOnEditorThatForbidsClosing, ThePressOnlyClosesTheEditor) {
  MakeList();
  int presses = 0, columnClicks = 0, clicks = 0;
  list_->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++presses; };
  list_->OnColumnClick = [&](TObject*, TdxTreeListColumn*) { ++columnClicks; };
  list_->OnClick = [&](TObject*) { ++clicks; };
  const POINT target = GetParam().point(list_);
  Pump();
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  Type(u"typed");
  list_->InplaceEditor()->SetDisableCloseEditor(true);
  Click(target);
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(u"typed", list_->GetItem(0)->GetString(0));
  EXPECT_EQ(list_->GetItem(0), list_->FocusedNode());
  EXPECT_EQ(0, list_->GetFocusedColumn());
  EXPECT_FALSE(list_->GetItem(2)->Expanded());
  EXPECT_EQ(tsNormal, list_->State());
  EXPECT_EQ(1, presses);
  EXPECT_EQ(0, columnClicks);
  EXPECT_EQ(0, clicks);
  Wait(GetDoubleClickTime() * 2);
  EXPECT_FALSE(EditorShown());
  // The editor is gone: the same press now does its work.
  Click(target);
  EXPECT_EQ(1, columnClicks + clicks + (list_->GetItem(2)->Expanded() ? 1 : 0));
  list_->OnMouseDown = nullptr;
  list_->OnColumnClick = nullptr;
  list_->OnClick = nullptr;
}

INSTANTIATE_TEST_SUITE_P(, TreeListPressOnEditorThatForbidsClosing, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
