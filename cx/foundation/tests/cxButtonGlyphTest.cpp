/*
 * Checks how a button glyph cuts its strip into images, picks or makes the image for a state, and
 * places and paints it beside a caption. Giving a strip only sets the count; the first request for
 * a state's index prepares that image and puts it in a list shared by glyphs of the same size. The
 * tests therefore ask for an index before they draw from the list. The lists live in one global
 * cache that exists only while some glyph uses it, and the fixture checks that it is absent before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cx/foundation/cxButtonGlyph.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"

namespace {

// The glyph's image of a state drawn on fuchsia; the colour at the image's centre.
TColor CentreOf(TcxButtonGlyph& AGlyph, TcxButtonState AState) {
  TTestCanvas T(16, 16, clFuchsia);
  // The index is asked for before the list is used, because this call is what creates the list;
  // until then the glyph has none.
  const int Index = AGlyph.GetGlyphIndex(AState);
  EXPECT_NE(Index, -1);
  AGlyph.GlyphList()->Draw(T.Canvas(), 0, 0, Index, true);
  EXPECT_EQ(T.Pixel(0, 0), clFuchsia) << "the image's background is transparent";
  return T.Pixel(8, 8);
}

// The locals of a test body are destroyed before TearDown runs, so a glyph that failed to release
// its slots would show here as a cache still present.
class ButtonGlyphTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(cxGlyphCache(), nullptr); }
  void TearDown() override { EXPECT_EQ(cxGlyphCache(), nullptr); }
};

// A strip with no width or no height keeps the earlier count, as one that does not divide does: 0
// x 16 after 2 stays 2.
TEST_F(ButtonGlyphTest, ImageCountFromTheStripShape) {
  struct Case {
    int Width, Height, Before, Expected;
  } Cases[] = {{64, 16, 1, 4}, {32, 16, 1, 2}, {16, 16, 3, 1}, {80, 16, 2, 1}, {50, 16, 3, 3}, {0, 0, 2, 2}, {0, 16, 2, 2}};
  for (const Case& C : Cases) {
    TcxButtonGlyph Glyph;
    Glyph.SetNumGlyphs(C.Before);
    TBitmap Strip;
    Strip.SetSize(C.Width, C.Height);
    Glyph.SetGlyph(&Strip);
    EXPECT_EQ(Glyph.NumGlyphs(), C.Expected) << C.Width << " x " << C.Height;
  }
}

TEST_F(ButtonGlyphTest, StatesPickTheirImages) {
  struct Case {
    int NumGlyphs;
    TcxButtonState State;
    TColor Expected;
  } Cases[] = {
      {4, cxbsNormal, clRed},   {4, cxbsHot, clRed},     {4, cxbsDefault, clRed}, {4, cxbsPressed, clBlue},
      {3, cxbsPressed, clBlue}, {2, cxbsPressed, clRed}, {1, cxbsPressed, clRed},
  };
  for (const Case& C : Cases) {
    TcxButtonGlyph Glyph;
    // Gray and lime, the second and fourth images, are never expected: normal, hot and default
    // take the first image, and pressed takes the third when there is one.
    const TColor Colours[] = {clRed, clGray, clBlue, clLime};
    auto Strip = std::make_unique<TBitmap>();
    Strip->SetSize(16 * C.NumGlyphs, 16);
    Strip->Canvas()->Brush()->SetColor(clWhite);
    Strip->Canvas()->FillRect({0, 0, 16 * C.NumGlyphs, 16});
    for (int I = 0; I < C.NumGlyphs; ++I) {
      Strip->Canvas()->Brush()->SetColor(Colours[I]);
      // Each square is 8 wide with 4 pixels around it. Image 2 starts at 32 and its square covers
      // 36 to 44, so the centre read at (8, 8) of the drawn image is inside it and the corner is
      // background.
      Strip->Canvas()->FillRect({16 * I + 4, 4, 16 * I + 12, 12});
    }
    Glyph.SetGlyph(Strip.get());
    ASSERT_EQ(Glyph.NumGlyphs(), C.NumGlyphs);
    EXPECT_EQ(CentreOf(Glyph, C.State), C.Expected) << C.NumGlyphs << " images, state " << C.State;
  }
}

TEST_F(ButtonGlyphTest, DisabledImageFromTheStripIsRecoloured) {
  TcxButtonGlyph Glyph;
  auto Strip = cxMakeGlyphStrip({clRed, clGray});
  Glyph.SetGlyph(Strip.get());
  // Two images must be recognised first; with one, the disabled look would be embossed from the
  // red image and the gray one never used.
  ASSERT_EQ(Glyph.NumGlyphs(), 2);
  // Gray becomes the shadow colour; white the highlight colour, here the transparent background.
  EXPECT_EQ(CentreOf(Glyph, cxbsDisabled), ColorToRGB(clBtnShadow));
}

TEST_F(ButtonGlyphTest, SingleImageGetsAnEmbossedDisabledLook) {
  // Any dark ink is embossed, not only black: a coloured glyph must not vanish when disabled.
  for (TColor Ink : {clBlack, clRed, clNavy, clGreen, clPurple}) {
    SCOPED_TRACE(Ink);
    TcxButtonGlyph Glyph;
    auto Strip = cxMakeGlyphStrip({Ink});
    Glyph.SetGlyph(Strip.get());
    TTestCanvas T(16, 16, clFuchsia);
    const int Index = Glyph.GetGlyphIndex(cxbsDisabled);
    Glyph.GlyphList()->Draw(T.Canvas(), 0, 0, Index, true);
    // The shape is drawn twice: in the highlight colour one pixel right and down, at 5 to 13, then
    // in the shadow colour at 4 to 12 on top. The highlight stays visible only along column 12 and
    // row 12, and (12, 4) lies above it, so it keeps the background.
    EXPECT_EQ(T.Bounds(clBtnShadow), (RECT{4, 4, 12, 12}));
    EXPECT_EQ(T.Pixel(12, 8), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(T.Pixel(8, 12), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(T.Pixel(12, 4), clFuchsia);
    EXPECT_EQ(T.Count(Ink), 0);
  }
}

TEST_F(ButtonGlyphTest, TheEmbossedLookLeavesOutTheBackgroundAndLightInk) {
  // On an olive background (the strip's transparent colour, from its bottom-left pixel), a red
  // block with a white centre: the red ring is embossed, the white centre and the olive are not.
  TcxButtonGlyph Glyph;
  auto Strip = cxMakeGlyphStrip({clRed});
  // The four fills surround the block from 4 to 12 without touching it. The second one covers (0,
  // 15), the pixel that makes olive the transparent colour.
  Strip->Canvas()->Brush()->SetColor(clOlive);
  Strip->Canvas()->FillRect({0, 0, 16, 4});
  Strip->Canvas()->FillRect({0, 12, 16, 16});
  Strip->Canvas()->FillRect({0, 4, 4, 12});
  Strip->Canvas()->FillRect({12, 4, 16, 12});
  Strip->Canvas()->Brush()->SetColor(clWhite);
  Strip->Canvas()->FillRect({6, 6, 10, 10});
  Glyph.SetGlyph(Strip.get());
  TTestCanvas T(16, 16, clFuchsia);
  const int Index = Glyph.GetGlyphIndex(cxbsDisabled);
  Glyph.GlyphList()->Draw(T.Canvas(), 0, 0, Index, true);
  // The white hole from 6 to 10 does not alter the bounds, because the red ring around it still
  // reaches all four sides.
  EXPECT_EQ(T.Bounds(clBtnShadow), (RECT{4, 4, 12, 12}));
  EXPECT_EQ(T.Pixel(4, 4), ColorToRGB(clBtnShadow));
  EXPECT_NE(T.Pixel(8, 8), ColorToRGB(clBtnShadow)) << "the white centre is no ink";
  EXPECT_EQ(T.Pixel(1, 1), clFuchsia) << "the olive background is transparent";
}

TEST_F(ButtonGlyphTest, GlyphsOfOneSizeShareAListThatGoesWithTheLast) {
  auto A = std::make_unique<TcxButtonGlyph>();
  auto B = std::make_unique<TcxButtonGlyph>();
  auto Strip = cxMakeGlyphStrip({clRed, clGray});
  A->SetGlyph(Strip.get());
  B->SetGlyph(Strip.get());
  // Slots are handed out one at a time, as images are asked for: A's normal image takes 0, then
  // B's two images take 1 and 2, although both glyphs hold the same strip.
  EXPECT_EQ(A->GetGlyphIndex(cxbsNormal), 0);
  EXPECT_EQ(B->GetGlyphIndex(cxbsNormal), 1);
  EXPECT_EQ(B->GetGlyphIndex(cxbsDisabled), 2);
  EXPECT_EQ(A->GlyphList(), B->GlyphList());
  ASSERT_NE(cxGlyphCache(), nullptr);
  EXPECT_EQ(cxGlyphCache()->Count(), 1);

  // A new strip frees A's slot, and the next image takes it.
  int Changes = 0;
  A->OnChange = [&](TObject*) { ++Changes; };
  auto Other = cxMakeGlyphStrip({clBlue});
  A->SetGlyph(Other.get());
  EXPECT_GE(Changes, 1);
  // A new strip takes the glyph off its list until an image is next asked for. B's two slots are
  // untouched.
  EXPECT_EQ(A->GlyphList(), nullptr);
  EXPECT_EQ(B->GlyphList()->UsedCount(), 2);
  // The freed slot 0 is used again. The colour check after it shows that the slot holds the new
  // blue image and not the old red one.
  EXPECT_EQ(A->GetGlyphIndex(cxbsNormal), 0);
  EXPECT_EQ(CentreOf(*A, cxbsNormal), clBlue);

  // Another size gets its own list.
  auto Small = std::make_unique<TcxButtonGlyph>();
  TBitmap SmallStrip;
  SmallStrip.SetSize(8, 8);
  Small->SetGlyph(&SmallStrip);
  // The second list appears only with this call, not when the strip was given.
  Small->GetGlyphIndex(cxbsNormal);
  EXPECT_EQ(cxGlyphCache()->Count(), 2);
  Small.reset();
  EXPECT_EQ(cxGlyphCache()->Count(), 1);

  A.reset();
  // B still holds slots in the shared list, so the cache outlives A. Once B is reset, TearDown
  // checks that the cache is gone.
  ASSERT_NE(cxGlyphCache(), nullptr);
  B.reset();
}

// A glyph never given a strip and one given null behave alike: the index is -1 and no list is
// made, so the cache is not created either.
TEST_F(ButtonGlyphTest, EmptyStripHasNoImage) {
  TcxButtonGlyph Glyph;
  EXPECT_EQ(Glyph.GetGlyphIndex(cxbsNormal), -1);
  Glyph.SetGlyph(nullptr);
  EXPECT_EQ(Glyph.GetGlyphIndex(cxbsDisabled), -1);
  EXPECT_EQ(Glyph.GlyphList(), nullptr);
}

// A strip of some height but no width holds no image: the caption is laid out alone, and drawing
// it must not cut the strip into zero images.
TEST_F(ButtonGlyphTest, StripWithoutWidthIsDrawnAsNoGlyph) {
  TcxButtonGlyph Glyph;
  TBitmap Strip;
  Strip.SetSize(0, 16);
  Glyph.SetGlyph(&Strip);
  // The strip does not change the count a new glyph starts with, so the count alone cannot tell
  // that there is nothing to draw; the index of -1 does.
  EXPECT_EQ(Glyph.NumGlyphs(), 1);
  EXPECT_EQ(Glyph.GetGlyphIndex(cxbsNormal), -1);
  TTestCanvas T(100, 30);
  Glyph.PaintContent(T.Cx(), {0, 0, 100, 30}, {0, 0}, S("Ab"), blGlyphLeft, -1, 4, cxbsNormal, 0);
  // The 16 x 16 caption is centred as if there were no glyph: (100 - 16) / 2 = 42 and (30 - 16) /
  // 2 = 7.
  EXPECT_EQ(T.Bounds(clBlack), FixedFontInk(42, 7, 2));
}

TEST_F(ButtonGlyphTest, Layout) {
  // CalcLayout only measures text here and draws nothing, so the canvas can be smaller than the
  // client rectangles.
  TTestCanvas T(10, 10);
  auto Strip = cxMakeGlyphStrip({clRed});
  // The "top" row stacks 16 + 2 + 16 = 34 in 60, so the glyph starts at 13 and the caption at 31.
  // In the "offset" row the glyph's x is 10 + 2 + 1 = 13, while the caption's is 2 + 16 + 3 + 1 =
  // 22, without the client's 10.
  struct Case {
    const char* Name;
    RECT Client;
    String Caption;
    TButtonLayout Layout;
    int Margin, Spacing;
    UINT BiDi;
    POINT Glyph;
    RECT Text;
  } Cases[] = {
      // Glyph and "Ab" are 16 wide: three equal gaps of (100 - 32) / 3.
      {"even", {0, 0, 100, 30}, S("Ab"), blGlyphLeft, -1, -1, 0, {22, 7}, {60, 7, 76, 23}},
      {"margin given", {0, 0, 100, 30}, S("Ab"), blGlyphRight, 4, -1, 0, {80, 7}, {32, 7, 48, 23}},
      {"right to left", {0, 0, 100, 30}, S("Ab"), blGlyphLeft, 4, -1, DT_RIGHT, {80, 7}, {32, 7, 48, 23}},
      {"top, spacing given", {0, 0, 100, 60}, S("Ab"), blGlyphTop, -1, 2, 0, {42, 13}, {42, 31, 58, 47}},
      {"bottom", {0, 0, 100, 60}, S("Ab"), blGlyphBottom, 0, 0, 0, {42, 44}, {42, 28, 58, 44}},
      // Without a caption the glyph alone is centred.
      {"no caption", {0, 0, 100, 30}, String(), blGlyphLeft, -1, -1, 0, {42, 7}, {58, 15, 58, 15}},
      // The glyph moves with the client rectangle, the caption only with the offset.
      {"offset", {10, 5, 110, 35}, S("Ab"), blGlyphLeft, 2, 3, 0, {13, 13}, {22, 8, 38, 24}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TcxButtonGlyph Glyph;
    Glyph.SetGlyph(Strip.get());
    POINT GlyphPos;
    RECT TextBounds;
    // The row's name switches the offset on, so renaming that row would change its result. The
    // std::string makes this a comparison of text and not of pointers.
    const POINT Offset = std::string(C.Name) == "offset" ? POINT{1, 1} : POINT{0, 0};
    Glyph.CalcLayout(T.Cx(), C.Client, Offset, C.Caption, C.Layout, C.Margin, C.Spacing, GlyphPos, TextBounds,
                     C.BiDi);
    EXPECT_EQ(GlyphPos.x, C.Glyph.x);
    EXPECT_EQ(GlyphPos.y, C.Glyph.y);
    EXPECT_EQ(TextBounds, C.Text);
  }
}

TEST_F(ButtonGlyphTest, PaintContentDrawsGlyphAndEmbossedDisabledCaption) {
  auto Strip = cxMakeGlyphStrip({clRed});
  TcxButtonGlyph Glyph;
  Glyph.SetGlyph(Strip.get());
  TTestCanvas T(100, 30, clFuchsia);
  T.Canvas()->Font()->SetColor(clNavy);
  Glyph.PaintContent(T.Cx(), {0, 0, 100, 30}, {0, 0}, S("Ab"), blGlyphLeft, 2, 4, cxbsNormal, 0);
  // With margin 2 the glyph starts at (2, 7), and its square, 4 pixels in, covers 6 to 14 and 11
  // to 19. The caption follows at 2 + 16 + 4 = 22 and ends by 38.
  EXPECT_EQ(T.Bounds(clRed), (RECT{6, 11, 14, 19}));
  const RECT Caption = T.Bounds(clNavy);
  EXPECT_GE(Caption.left, 22);
  EXPECT_LE(Caption.right, 38);
  // The brush must be solid again after the text is drawn, or later fills on the same canvas would
  // be affected.
  EXPECT_EQ(T.Canvas()->Brush()->Style(), bsSolid);

  TTestCanvas D(100, 30, clFuchsia);
  D.Canvas()->Font()->SetColor(clNavy);
  Glyph.PaintContent(D.Cx(), {0, 0, 100, 30}, {0, 0}, S("Ab"), blGlyphLeft, 2, 4, cxbsDisabled, 0);
  // A disabled caption is drawn twice: in the font's colour at the usual place and in the
  // highlight colour one pixel right and down. Hence the left edge matches the normal caption and
  // the highlight ends one pixel further.
  const RECT Shadow = D.Bounds(clNavy), Highlight = D.Bounds(clBtnHighlight);
  EXPECT_EQ(Shadow.left, Caption.left);
  EXPECT_EQ(Highlight.right, Caption.right + 1);
  EXPECT_EQ(Highlight.bottom, Caption.bottom + 1);
  EXPECT_EQ(D.Count(clRed), 0);
}

}  // namespace
