// Clipping through region objects: what a fill reaches after each way of combining a region with the
// canvas's clip, and the regions' own combining.
#include <memory>

#include "cx/foundation/tests/cxFoundationTestUtil.h"

namespace cx_canvas_clip {

TEST(CxCanvasClip, ACanvasWithoutClippingAnswersTheWholePlane) {
  TTestCanvas c(20, 20);
  std::unique_ptr<TcxRegion> r(c.Cx()->GetClipRegion());
  RECT box{};
  EXPECT_EQ(GetRgnBox(r->Handle(), &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 107374182, 107374182}));
}

TEST(CxCanvasClip, EachOperationCombinesTheRegionWithTheCurrentClip) {
  // The clip starts as columns 0..10 (set), then the operation is given columns 5..15.
  struct Case {
    TcxRegionOperation op;
    RECT painted;
  } cases[] = {
      {roSet, {5, 0, 15, 4}},
      {roAdd, {0, 0, 15, 4}},
      {roSubtract, {0, 0, 5, 4}},
      {roIntersect, {5, 0, 10, 4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.op);
    TTestCanvas c(20, 4);
    c.Cx()->SetClipRegion(TcxRegion::CreateFromBounds(0, 0, 10, 4), roSet);
    c.Cx()->SetClipRegion(TcxRegion::CreateFromBounds(5, 0, 15, 4), k.op);
    c.Cx()->Brush()->SetColor(clRed);
    c.Cx()->FillRect({0, 0, 20, 4});
    EXPECT_EQ(c.Bounds(clRed), k.painted);
    EXPECT_EQ(c.Count(clRed), (k.painted.right - k.painted.left) * 4);
  }
}

TEST(CxCanvasClip, IntersectingAnUnclippedCanvasGivesJustTheRegion) {
  TTestCanvas c(20, 20);
  c.Cx()->SetClipRegion(TcxRegion::CreateFromBounds(3, 4, 7, 9), roIntersect);
  c.Cx()->Brush()->SetColor(clRed);
  c.Cx()->FillRect({0, 0, 20, 20});
  EXPECT_EQ(c.Bounds(clRed), (RECT{3, 4, 7, 9}));
  std::unique_ptr<TcxRegion> now(c.Cx()->GetClipRegion());
  RECT box{};
  GetRgnBox(now->Handle(), &box);
  EXPECT_EQ(box, (RECT{3, 4, 7, 9}));
}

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

TEST(CxCanvasClip, RegionsCombineAndFreeTheOtherOnlyWhenAsked) {
  struct Case {
    TcxRegionOperation op;
    RECT box;
    bool empty;
  } cases[] = {
      {roAdd, {0, 0, 15, 5}, false},
      {roSubtract, {0, 0, 5, 5}, false},
      {roIntersect, {5, 0, 10, 5}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.op);
    TcxRegion r(0, 0, 10, 5);
    auto other = std::make_unique<TcxRegion>(5, 0, 15, 5);
    r.Combine(other.get(), k.op, false);
    RECT box{};
    GetRgnBox(r.Handle(), &box);
    EXPECT_EQ(box, k.box);
    EXPECT_EQ(r.IsEmpty(), k.empty);
    r.Combine(other.release(), roIntersect, true);  // freed by the callee (the sanitizer sees a leak else)
  }
  TcxRegion disjoint(0, 0, 4, 4);
  disjoint.Combine(TcxRegion::CreateFromBounds(10, 10, 12, 12), roIntersect);
  EXPECT_TRUE(disjoint.IsEmpty());
  EXPECT_TRUE(TcxRegion().IsEmpty());
}

}  // namespace cx_canvas_clip
