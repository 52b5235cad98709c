// Hot tracking of the categorized style, by the mouse through the input queue: the row under the
// mouse is hot, none below the rows or once the mouse has left, none in the other styles.
#include <gtest/gtest.h>

#include "dx/inspector/tests/InspectorTestSupport.h"

namespace {

class HotTrackingTest : public InspectorTest {};

TEST_F(HotTrackingTest, OnlyTheCategorizedStyleTracksTheRowUnderTheMouse) {
  for (TdxInspectorPaintStyle style : {ipsCategorized, ipsStandard, ipsNET}) {
    SCOPED_TRACE(static_cast<int>(style));
    TTestInspector* insp = MakeInspector(300, 200);
    insp->SetOptionFlags(kDefaultInspectorOptions & ~(1 << inoEditing));
    insp->SetPaintStyle(style);
    TTextNode* cat = insp->Add("Category");
    cat->Category = true;
    insp->Add("Child", "v", cat);
    insp->Add("Other", "w");
    cat->Expand(false);
    Pump();
    const bool tracks = style == ipsCategorized;
    clock_->Advance(1000);
    for (int index : {0, 2, 1}) {
      SimulateMouseMove(At(insp, 150, RowMiddleOf(insp, 0) + index * insp->RowHeight()));
      Pump();
      TdxInspectorNode* under = insp->GetNodeByAbsoluteIndex(index);
      EXPECT_EQ(insp->HotNode(), tracks ? under : nullptr) << index;
    }
    // Below the last row no row is hot; outside the control neither.
    SimulateMouseMove(At(insp, 150, 180));
    Pump();
    EXPECT_EQ(insp->HotNode(), nullptr);
    // Off the control onto its form, and off the form onto the desktop.
    for (int y : {205, 400}) {
      SimulateMouseMove(At(insp, 150, RowMiddleOf(insp, 0)));
      Pump();
      Application->DoMouseIdle();
      ASSERT_EQ(insp->HotNode() != nullptr, tracks);
      clock_->Advance(100);
      SimulateMouseMove(At(insp, 150, y));
      Pump();
      Application->DoMouseIdle();  // the loop going idle finds the mouse gone
      EXPECT_EQ(insp->HotNode(), nullptr) << y;
    }
    delete form_;
    form_ = nullptr;
    Pump();
  }
}

}  // namespace
