// Screen points in the coordinates of a window with its non-client area, as the drop-down and spin
// editors hit-test their buttons.

#include "dx/editors/dxEditorRoutines.h"
#include "dxEditorsTestSupport.h"

// The window's own corner is (0, 0) also when the window has a border and a caption.
TEST_F(DxEditorsTest, ScreenPointsBecomeWindowPointsWithTheNonClientAreaIncluded) {
  TForm* form = MakeForm(120, 90, 300, 200);
  form->Show();
  Pump();
  RECT window{};
  GetWindowRect(form->Handle(), &window);
  POINT corner{window.left, window.top};
  EXPECT_TRUE(ScreenToWindowPoint(form->Handle(), corner));
  EXPECT_EQ(corner.x, 0);
  EXPECT_EQ(corner.y, 0);
  const POINT client = form->ClientToScreen(POINT{5, 7});
  POINT inside = client;
  EXPECT_TRUE(ScreenToWindowPoint(form->Handle(), inside));
  EXPECT_EQ(inside.x, client.x - window.left);
  EXPECT_EQ(inside.y, client.y - window.top);
  EXPECT_GT(inside.y, 7) << "the caption lies above the client area";
  POINT nowhere{10, 10};
  EXPECT_FALSE(ScreenToWindowPoint(nullptr, nowhere)) << "no window, no point";
}
