// A container with a shadow: without its right and bottom edges the shadow strips take the places of
// the missing frame sides, and the window region lets the parent show through the corners beside
// them, whether the shadow was set before the form was shown or after; the pointer over the shadow
// does not make the container hot.
#include <gtest/gtest.h>

#include "cx/foundation/cxContainer.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace container_shadow_missing_edges {

struct Probe {
  int x, y;
  TColor color;
  const char* what;
};

class ContainerShadowWithMissingEdges : public CxControlsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ContainerShadowWithMissingEdges, ShadowFillsTheMissingSidesAndTheCornersShowTheParent) {
  const bool afterShow = GetParam();
  TForm* f = MakeForm();
  f->SetColor(clYellow);
  // Switching the shadow on for a shown container grows it by 3, so both end 100 x 50.
  auto* c = Add<TcxContainer>(f, 20, 20, afterShow ? 97 : 100, afterShow ? 47 : 50);
  c->SetTabStop(false);
  c->SetColor(clWhite);
  TcxCustomContainerStyle* style = c->Style();
  style->SetBorderStyle(cbsSingle);
  style->SetBorderColor(clRed);
  style->SetHotTrack(false);
  style->SetEdges({bLeft, bTop});
  if (!afterShow) style->SetShadow(true);
  f->Show();
  Pump();
  if (afterShow) {
    style->SetShadow(true);
    Pump();
  }
  ASSERT_EQ(100, c->Width());
  ASSERT_EQ(50, c->Height());

  // Border rectangle (2, 2, 95, 45); visible frame (1, 1, 95, 45); shadow copy moved by (3, 3).
  const TColor shadow = static_cast<TColor>(ColorToRGB(clBtnShadow));
  const Probe probes[] = {
      {0, 0, clYellow, "outside the frame"},
      {1, 1, clRed, "frame's top-left"},
      {50, 1, clRed, "top side"},
      {1, 30, clRed, "left side"},
      {50, 20, clWhite, "inside"},
      {95, 20, shadow, "right side missing: shadow"},
      {50, 45, shadow, "bottom side missing: shadow"},
      {97, 47, shadow, "shadow's far corner"},
      {96, 2, clYellow, "beside the top-right corner"},
      {2, 46, clYellow, "below the bottom-left corner"},
      {98, 20, clYellow, "past the shadow"},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(static_cast<TColor>(ColorToRGB(p.color)), ScreenPixel(c, p.x, p.y))
        << p.what << " at (" << p.x << ", " << p.y << ")";
}

INSTANTIATE_TEST_SUITE_P(When, ContainerShadowWithMissingEdges, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AfterShow" : "BeforeShow"; });

class ContainerShadowHotArea : public CxControlsTest {};

TEST_F(ContainerShadowHotArea, ThePointerOverTheShadowIsNotOverTheHotArea) {
  TForm* f = MakeForm();
  auto* c = Add<TcxContainer>(f, 20, 20, 100, 50);
  c->SetTabStop(false);
  c->Style()->LookAndFeel()->SetKind(lfUltraFlat);
  c->Style()->SetHotTrack(true);
  c->Style()->SetShadow(true);
  f->Show();
  Pump();
  // The frame is (1, 1, 96, 46); the shadow runs 3 pixels right of and below it.
  const auto frame = [c] { return ScreenPixel(c, 1, 20); };
  ASSERT_EQ(ColorToRGB(clBtnShadow), frame());
  MoveTo(c, 50, 25);
  EXPECT_EQ(ColorToRGB(clHighlight), frame()) << "inside the frame";
  MoveTo(c, 97, 25);
  EXPECT_EQ(ColorToRGB(clBtnShadow), frame()) << "on the right shadow strip";
  MoveTo(c, 50, 48);
  EXPECT_EQ(ColorToRGB(clBtnShadow), frame()) << "on the bottom shadow strip";
  MoveTo(c, 50, 25);
  EXPECT_EQ(ColorToRGB(clHighlight), frame()) << "back inside";
}

}  // namespace container_shadow_missing_edges
