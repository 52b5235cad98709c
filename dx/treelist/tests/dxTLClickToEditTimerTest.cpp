// The click-to-edit wait started by a click on the focused cell: a later press elsewhere ends it,
// so the editor never opens on a cell the user only clicked once.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

#include "platform/win/Timers.h"

namespace click_to_edit {

class ClickToEditTimerTest : public DxTreeListTest {
 public:
  TTestTreeList* MakeEditable() {
    auto* tl = MakeTreeList(240, 150);
    tl->SetShowIndicator(false);
    tl->SetOptionFlags((tl->OptionFlags() | dxtlo::Editing) & ~dxtlo::RowSelect);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(150);
    for (const char* t : {"one", "two", "three"}) AddText(tl, nullptr, t);
    tl->SetFocus();
    Pump();
    return tl;
  }
  static POINT CellCentre(TTestTreeList* tl, TdxTreeListNode* n) {
    RECT r;
    tl->GetNodeRect(n, r);
    return ToScreen(tl, 40, (r.top + r.bottom) / 2);
  }
  static void Click(POINT p) {
    SimulateClick(TSimButton::Left, p);
    Pump();
  }
};

TEST_F(ClickToEditTimerTest, APressOnAnotherRowBeforeTheWaitEndsOpensNoEditor) {
  auto* tl = MakeEditable();
  ASSERT_EQ(tl->FocusedNode(), tl->GetItem(0));
  Click(CellCentre(tl, tl->GetItem(0)));
  clock_->Advance(GetDoubleClickTime() / 4);
  Click(CellCentre(tl, tl->GetItem(2)));
  ASSERT_EQ(tl->FocusedNode(), tl->GetItem(2));
  clock_->Advance(GetDoubleClickTime() + 1);
  Pump();
  EXPECT_NE(tl->State(), tsEditing);
  EXPECT_FALSE(tl->InplaceEditor() && tl->InplaceEditor()->Visible());
}

}  // namespace click_to_edit
