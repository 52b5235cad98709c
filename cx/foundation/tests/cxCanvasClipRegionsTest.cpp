// Clipping through region objects: a region the caller keeps stays usable after the canvas used it,
// and excluded or intersected rectangles narrow what a fill reaches.
#include <memory>

#include "cx/foundation/tests/cxFoundationTestUtil.h"

namespace cx_canvas_clip {

TEST(CxCanvasClip, ARegionKeptByTheCallerStaysUsable) {
  TTestCanvas c(20, 4);
  auto kept = std::make_unique<TcxRegion>(2, 0, 6, 4);
  c.Cx()->SetClipRegion(kept.get(), roSet, false);
  c.Cx()->SetClipRegion(kept.get(), roAdd, false);
  EXPECT_FALSE(kept->IsEmpty());
  RECT box{};
  GetRgnBox(kept->Handle(), &box);
  EXPECT_EQ(box, (RECT{2, 0, 6, 4}));
}

TEST(CxCanvasClip, ExcludeAndIntersectClipRectNarrowTheFill) {
  TTestCanvas c(20, 4);
  c.Cx()->IntersectClipRect({2, 0, 18, 4});
  c.Cx()->ExcludeClipRect({6, 0, 10, 4});
  EXPECT_TRUE(c.Cx()->RectVisible({2, 0, 3, 1}));
  EXPECT_FALSE(c.Cx()->RectVisible({6, 0, 10, 4}));
  c.Cx()->Brush()->SetColor(clRed);
  c.Cx()->FillRect({0, 0, 20, 4});
  EXPECT_EQ(c.Count(clRed), (4 + 8) * 4);
}

}  // namespace cx_canvas_clip
