// A press on the tree list while another control keeps the focus (its OnExit takes it back) starts
// nothing: no sizing, no node press, no capture held, no row focused.
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/forms/StdCtrls.h"

namespace dxtl_press_refused_focus {

class DxTLPressRefusedFocusTest : public DxTreeListTest {};

TEST_F(DxTLPressRefusedFocusTest, APressThatGetsNoFocusStartsNothing) {
  TTestTreeList* tl = MakeThreeBands(600, 200);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::RowSizing);
  tl->SetShowIndicator(true);
  auto* form = static_cast<TForm*>(tl->Owner());
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(10, 210, 100, 24);
  bool keep = true;
  // Whenever the edit loses the focus while keep is set, it takes it straight back, so a press on
  // the list asks for the focus and ends up without it.
  edit->OnExit = [&](TObject*) {
    if (keep) edit->SetFocus();
  };
  // The focus mark starts on the first row, "one", so the later press on the third row would show
  // if it moved the mark.
  tl->SetFocusedNode(tl->GetItem(0), 0, false);
  edit->SetFocus();
  Pump();
  ASSERT_TRUE(edit->Focused());
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  const TdxTreeListHeaderItem* h = info.FindHeader(1);
  ASSERT_NE(h, nullptr);
  // Two pixels inside the right edge of column 1's header, where a press with the focus granted
  // could start sizing.
  const POINT headerEdge{h->Rect.right - 2, (h->Rect.top + h->Rect.bottom) / 2};
  RECT row;
  tl->GetCellRect(tl->GetItem(2), 0, row);
  const POINT rowPoint{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  for (POINT p : {headerEdge, rowPoint}) {
    SimulateMouseDown(TSimButton::Left, ToScreen(tl, p.x, p.y));
    Pump();
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(tl->State(), tsNormal);
    EXPECT_NE(GetCapture(), tl->Handle());
    // Moves on as a drag would: had sizing started, 30 pixels to the right would change the width
    // of 75 checked below.
    SimulateMouseMove(ToScreen(tl, p.x + 30, p.y + 3));
    Pump();
    SimulateMouseUp(TSimButton::Left, ToScreen(tl, p.x + 30, p.y + 3));
    Pump();
    EXPECT_EQ(tl->State(), tsNormal);
    EXPECT_EQ(tl->GetColumn(1)->Width(), 75);
    EXPECT_EQ(Text(tl->FocusedNode()), "one");
    // Lets the double-click time run out, so the press on the row is not paired with the one on
    // the header.
    clock_->Advance(GetDoubleClickTime() + 1);
  }
  keep = false;
}

}  // namespace dxtl_press_refused_focus
