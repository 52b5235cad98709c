// A colour set on an inspector already on the screen reaches the pixels without a forced repaint.
#include "InspectorTestSupport.h"

TEST_F(InspectorTest, GridColourSetOnAShownControlRedrawsTheRowLines) {
  TTestInspector* insp = MakeInspector(300, 200);
  for (const char* caption : {"One", "Two", "Three", "Four"}) insp->Add(caption, "v");
  Pump();
  const RECT r = insp->GetNodeRect(insp->Items(2));  // away from the editor on the focused row
  ASSERT_EQ(insp->GetHitKindAt(150, r.top + 2), ihkValue);
  // The line under a row is dotted: every other pixel takes the grid colour.
  auto redOnLine = [&] {
    int red = 0;
    for (int x = 150; x < 170; ++x) red += Pixel(insp, x, r.bottom - 1) == RGB(255, 0, 0);
    return red;
  };
  EXPECT_EQ(redOnLine(), 0);
  insp->SetGridColor(clRed);
  Pump();
  EXPECT_EQ(redOnLine(), 10);
}

