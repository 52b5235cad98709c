// Mouse presses on inspector rows: a categorized category row toggles on release.
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/win/Input.h"

namespace {

class InspctClickTest : public InspectorTest {
 protected:
  static RECT RowRect(TTestInspector* insp, TdxInspectorNode* Node) { return insp->GetNodeRect(Node); }
  void Press(TControl* c, int X, int Y) {
    clock_->Advance(1000);
    SimulateMouseMove(At(c, X, Y));
    SimulateMouseDown(TSimButton::Left, At(c, X, Y));
    Pump();
  }
  void Release(TControl* c, int X, int Y) {
    SimulateMouseMove(At(c, X, Y));
    SimulateMouseUp(TSimButton::Left, At(c, X, Y));
    Pump();
  }
};

}  // namespace

TEST_F(InspctClickTest, ACategorizedCategoryRowTogglesOnReleaseNotOnPress) {
  auto* insp = MakeInspector();
  insp->SetPaintStyle(ipsCategorized);
  TTextNode* cat = insp->Add("Group");
  cat->Category = true;
  insp->Add("inner", "v", cat);
  insp->Add("after", "w");
  Pump();
  ASSERT_FALSE(cat->Expanded());
  RECT r = RowRect(insp, cat);
  const int x = r.left + 60, y = (r.top + r.bottom) / 2;
  Press(insp, x, y);
  EXPECT_FALSE(cat->Expanded());
  EXPECT_EQ(insp->FocusedNode(), cat);
  Release(insp, x, y);
  EXPECT_TRUE(cat->Expanded());
  EXPECT_EQ(insp->State(), insIdle);
  Press(insp, x, y);
  Release(insp, x, y);
  EXPECT_FALSE(cat->Expanded());
}
