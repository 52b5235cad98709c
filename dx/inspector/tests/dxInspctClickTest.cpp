// Mouse presses on inspector rows: a categorized category row toggles on release.
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/win/Input.h"

namespace {

// Drives the inspector with simulated mouse input and checks what a press and a release each
// cause. Press and Release are separate so that a test can look at the nodes between the two
// halves of a click. Both move the pointer to the point first and pump messages afterwards, so the
// state read next already reflects the input.
class InspctClickTest : public InspectorTest {
 protected:
  static RECT RowRect(TTestInspector* insp, TdxInspectorNode* Node) { return insp->GetNodeRect(Node); }
  void Press(TControl* c, int X, int Y) {
    // Time passes before each press so that a second press on the same point does not count as a
    // double click.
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
  // The press already moves the focus to the category; only the expansion waits for the release.
  EXPECT_FALSE(cat->Expanded());
  EXPECT_EQ(insp->FocusedNode(), cat);
  Release(insp, x, y);
  EXPECT_TRUE(cat->Expanded());
  EXPECT_EQ(insp->State(), insIdle);
  Press(insp, x, y);
  Release(insp, x, y);
  EXPECT_FALSE(cat->Expanded());
}

// One click fires OnClick once, at the press on a row, whichever part of the row it hits and
// whether or not it opens the row's editor; the empty area and the expand button fire none.
TEST_F(InspctClickTest, OneClickOnARowFiresOnClickOnce) {
  auto* insp = MakeInspector();
  TTextNode* parent = insp->Add("parent", "p");
  insp->Add("child", "c", parent);
  insp->Add("first", "one");
  insp->Add("second", "two");
  Pump();
  std::string events;
  insp->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { events += "down "; };
  insp->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { events += "up "; };
  insp->OnClick = [&](TObject*) { events += "click "; };
  insp->OnDblClick = [&](TObject*) { events += "double "; };
  const int value = insp->DividerPos() + 40;
  const RECT parentRow = RowRect(insp, parent);
  int buttonX = -1;
  // Looks for the expand button pixel by pixel from the row's left edge to the divider. buttonX
  // stays -1 until the first hit, which also ends the loop, so the assertion below fails if the
  // row shows no button.
  for (int x = parentRow.left; x < insp->DividerPos() && buttonX < 0; ++x)
    if (insp->HitTest(POINT{x, RowMiddleOf(insp, 0)}).Kind == ihkButton) buttonX = x;
  ASSERT_GE(buttonX, 0);
  struct TCase {
    const char* Where;
    POINT Point;
    const char* Events;
  };
  // The strings fix the order as well as the count: OnClick comes before OnMouseDown. The points
  // are computed before any click, and the expand button comes after the row cases because opening
  // the parent moves the rows below it.
  const TCase cases[] = {
      {"a caption", {40, RowMiddleOf(insp, 1)}, "click down up "},
      {"another caption", {40, RowMiddleOf(insp, 2)}, "click down up "},
      {"a value", {value, RowMiddleOf(insp, 1)}, "click down up "},
      {"an expand button", {buttonX, RowMiddleOf(insp, 0)}, "down up "},
      {"below the rows", {40, insp->ClientHeight() - 5}, "down up "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Where);
    // The click before may have left an editor open. Each case starts without one, and the log is
    // cleared only after the pump, so nothing caused by the hiding is counted.
    insp->HideEditor();
    Pump();
    events.clear();
    Click(insp, c.Point.x, c.Point.y);
    EXPECT_EQ(c.Events, events);
    EXPECT_EQ(insp->State(), insIdle);
  }
}
