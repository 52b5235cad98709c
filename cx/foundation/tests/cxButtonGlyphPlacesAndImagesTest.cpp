// Where a button's glyph and caption go for each layout, margin and spacing; which image of the strip
// a state shows on screen; and the shared image lists behind the glyphs.
#include <memory>
#include <string>
#include <vector>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace glyph_places {

// A strip of images side by side, each AHeight square: a fuchsia ring (the image's transparent
// colour, read from its bottom-left pixel) around a square of its colour.
std::unique_ptr<TBitmap> MakeStrip(const std::vector<TColor>& AColors, int AHeight = 16) {
  // The fuchsia fill comes first and covers the full width, so the coloured squares drawn over it
  // leave a fuchsia border in each image.
  auto strip = std::make_unique<TBitmap>();
  strip->SetSize(AHeight * static_cast<int>(AColors.size()), AHeight);
  TCanvas* c = strip->Canvas();
  c->Brush()->SetColor(clFuchsia);
  c->FillRect({0, 0, strip->Width(), AHeight});
  for (size_t i = 0; i < AColors.size(); ++i) {
    const int left = static_cast<int>(i) * AHeight;
    c->Brush()->SetColor(AColors[i]);
    // The inset of 2 on each side keeps the border. With AHeight 16, image 1 spans 16 to 32 and
    // its square 18 to 30, so the bottom-left pixel of the strip at (0, 15) stays fuchsia.
    c->FillRect({left + 2, 2, left + AHeight - 2, AHeight - 2});
  }
  return strip;
}

// One row of the layout table: the arguments given to CalcLayout, then the top-left corners
// expected for the glyph and for the caption.
struct LayoutCase {
  const char* name;
  TButtonLayout layout;
  int margin, spacing;
  const char16_t* caption;
  UINT bidi;
  POINT offset;
  POINT glyph;
  POINT text;  // the caption rectangle's top-left (it is 16 x 16 for two cells of the fixed font)
};

// With both margin and spacing to work out, the free 100 - 32 pixels make three gaps of 22: the
// glyph at 22, the caption at 22 + 16 + 22 = 60. A spacing of 4 makes a block of 36, centred at
// (100 - 36) / 2 = 32. A margin is measured from the glyph's own side: on the right, 100 - 5 - 16
// = 79, and the caption at 79 - 4 - 16 = 59. With margin 5 and no spacing, the caption is centred
// in the 79 pixels left after the glyph: 21 + (79 - 16) / 2 = 52.
TEST(CxButtonGlyphPlaces, GlyphAndCaptionPlacedByLayoutMarginAndSpacing) {
  // A 100 x 40 client, a 16 x 16 glyph, a caption of two 8 x 16 cells.
  const std::vector<LayoutCase> cases = {
      {"left, spacing 4", blGlyphLeft, -1, 4, u"AB", 0, {0, 0}, {32, 12}, {52, 12}},
      {"right, spacing 4", blGlyphRight, -1, 4, u"AB", 0, {0, 0}, {52, 12}, {32, 12}},
      {"top, spacing 4", blGlyphTop, -1, 4, u"AB", 0, {0, 0}, {42, 2}, {42, 22}},
      {"bottom, spacing 4", blGlyphBottom, -1, 4, u"AB", 0, {0, 0}, {42, 22}, {42, 2}},
      {"three equal gaps", blGlyphLeft, -1, -1, u"AB", 0, {0, 0}, {22, 12}, {60, 12}},
      {"margin 5, spacing spread", blGlyphLeft, 5, -1, u"AB", 0, {0, 0}, {5, 12}, {52, 12}},
      {"margin 5, spacing 4", blGlyphRight, 5, 4, u"AB", 0, {0, 0}, {79, 12}, {59, 12}},
      {"right-to-left swaps left for right", blGlyphLeft, -1, 4, u"AB", DT_RIGHT, {0, 0}, {52, 12}, {32, 12}},
      {"pressed offset", blGlyphLeft, -1, 4, u"AB", 0, {1, 1}, {33, 13}, {53, 13}},
      {"no caption: glyph alone, no spacing", blGlyphLeft, -1, 4, u"", 0, {0, 0}, {42, 12}, {58, 0}},
  };
  TTestCanvas canvas(100, 40);
  TcxButtonGlyph glyph;
  glyph.SetGlyph(MakeStrip({clRed}).get());
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    POINT at{};
    RECT text{};
    glyph.CalcLayout(canvas.Cx(), {0, 0, 100, 40}, c.offset, c.caption, c.layout, c.margin, c.spacing, at,
                     text, c.bidi);
    EXPECT_EQ(at.x, c.glyph.x);
    EXPECT_EQ(at.y, c.glyph.y);
    EXPECT_EQ(text.left, c.text.x);
    // An empty caption still gets a left edge, 42 + 16 = 58, just past the glyph. Its rectangle
    // has no area, so the table's top value for that row is not compared.
    if (c.caption[0] != 0) {
      EXPECT_EQ(text.top, c.text.y);
      EXPECT_EQ(text.right - text.left, 16);
      EXPECT_EQ(text.bottom - text.top, 16);
    } else {
      EXPECT_TRUE(IsRectEmpty(&text));
    }
  }
}

// A width that is a whole multiple of the height sets the count when it gives one to four images;
// five fall back to one, and a width that does not divide leaves the count as it was.
TEST(CxButtonGlyphPlaces, StripWidthGivesTheImageCount) {
  TcxButtonGlyph glyph;
  glyph.SetNumGlyphs(2);
  struct StripCase {
    int width;
    int expected;
  };
  // The order of the rows matters, because one glyph goes through them all and carries its count
  // along. Width 50 gives 4 after the strip of 64, but 1 after the strip of 80.
  for (const StripCase s : {StripCase{64, 4}, StripCase{50, 4}, StripCase{80, 1}, StripCase{50, 1},
                            StripCase{48, 3}, StripCase{16, 1}}) {
    SCOPED_TRACE(s.width);
    TBitmap strip;
    strip.SetSize(s.width, 16);
    glyph.SetGlyph(&strip);
    EXPECT_EQ(glyph.NumGlyphs(), s.expected);
  }
  // Taking the strip away leaves no image to index, whatever count the last strip set.
  glyph.SetGlyph(nullptr);
  EXPECT_EQ(glyph.GetGlyphIndex(cxbsNormal), -1);
}

class CxButtonGlyphImagesTest : public CxControlsTest {
 protected:
  // The caption is empty so that the glyph is centred alone, at the place the constants below
  // assume.
  TcxButton* MakeGlyphButton(TForm* AForm, int ALeft, const std::vector<TColor>& AStrip) {
    auto* b = Add<TcxButton>(AForm, ALeft, 20, 90, 30);
    b->SetCaption(u"");
    // The strip is destroyed at the end of this statement, so what the button paints later cannot
    // depend on the caller's bitmap.
    b->SetGlyph(MakeStrip(AStrip).get());
    return b;
  }
  // The glyph's centre on a 90 x 30 button without a caption: margin (90 - 16 + 1) / 2, top 7.
  static constexpr int kGlyphX = 37 + 8, kGlyphY = 7 + 8;
};

// The pressed state uses the third image, so strips of one or two fall back to the first, which is
// red in each row.
TEST_F(CxButtonGlyphImagesTest, PressedStateShowsTheThirdImageOnlyWhenTheStripHasOne) {
  struct PressCase {
    std::vector<TColor> strip;
    TColor pressed;
  };
  for (const PressCase& c : {PressCase{{clRed}, clRed}, PressCase{{clRed, clGreen}, clRed},
                             PressCase{{clRed, clGreen, clBlue}, clBlue},
                             PressCase{{clRed, clGreen, clBlue, clYellow}, clBlue}}) {
    SCOPED_TRACE(c.strip.size());
    TForm* form = MakeForm();
    TcxButton* b = MakeGlyphButton(form, 10, c.strip);
    EXPECT_EQ(b->NumGlyphs(), static_cast<int>(c.strip.size()));
    form->Show();
    Pump();
    EXPECT_EQ(ScreenPixel(b, kGlyphX, kGlyphY), ColorToRGB(clRed));
    // The button is held down while its pixel is read, and released only afterwards. The sampled
    // point is the middle of a 12-pixel square, so a small pressed offset would not move it off
    // the colour.
    Down(b, 10, 10);
    EXPECT_EQ(ScreenPixel(b, kGlyphX, kGlyphY), ColorToRGB(c.pressed));
    Up(b, 10, 10);
    EXPECT_EQ(ScreenPixel(b, kGlyphX, kGlyphY), ColorToRGB(clRed));
    Forget(form);
    delete form;
    Pump();
  }
}

// The second image of a strip is the disabled one. With a single image the look is made from it
// instead, in the shadow and highlight colours, and none of its own red may remain.
TEST_F(CxButtonGlyphImagesTest, DisabledButtonShowsTheStripsDisabledImageOrAnEmbossedOne) {
  for (const bool twoImages : {false, true}) {
    SCOPED_TRACE(twoImages ? "disabled image given" : "one image");
    TForm* form = MakeForm();
    TcxButton* b = MakeGlyphButton(form, 10, twoImages ? std::vector<TColor>{clRed, clGreen}
                                                          : std::vector<TColor>{clRed});
    form->Show();
    Pump();
    b->SetEnabled(false);
    Pump();
    // The rectangle is the glyph's full 16 x 16 area, so the counts also cover its border, where
    // the transparent colour would show if it were painted.
    const std::vector<TColor> glyph = ScreenPixels(b, {37, 7, 37 + 16, 7 + 16});
    auto count = [&](TColor AColor) { return std::count(glyph.begin(), glyph.end(), ColorToRGB(AColor)); };
    EXPECT_EQ(count(clRed), 0);
    if (twoImages) {
      EXPECT_EQ(ScreenPixel(b, kGlyphX, kGlyphY), ColorToRGB(clGreen));
    } else {
      EXPECT_GT(count(clBtnShadow), 0);
      EXPECT_GT(count(clBtnHighlight), 0);
    }
    EXPECT_EQ(count(clFuchsia), 0) << "the image's transparent colour shows the button";
    Forget(form);
    delete form;
    Pump();
  }
}

TEST_F(CxButtonGlyphImagesTest, ButtonsWithGlyphsOfOneSizeShareAListFreedWithTheLast) {
  // The counts below hold only if no glyph from elsewhere still keeps a list alive.
  ASSERT_EQ(cxGlyphCache(), nullptr);
  TForm* form = MakeForm();
  TcxButton* a = MakeGlyphButton(form, 10, {clRed});
  TcxButton* b = MakeGlyphButton(form, 120, {clBlue});
  TcxButton* wide = Add<TcxButton>(form, 230, 20, 90, 30);
  wide->SetGlyph(MakeStrip({clGreen}, 20).get());
  // A glyph joins a list when an image is first needed, so the form has to be painted before the
  // lists can be compared.
  form->Show();
  Pump();
  ASSERT_NE(a->GlyphObject()->GlyphList(), nullptr);
  EXPECT_EQ(a->GlyphObject()->GlyphList(), b->GlyphObject()->GlyphList());
  EXPECT_NE(a->GlyphObject()->GlyphList(), wide->GlyphObject()->GlyphList());
  ASSERT_NE(cxGlyphCache(), nullptr);
  // The two 16-pixel glyphs share one list and the 20-pixel glyph has the other.
  EXPECT_EQ(cxGlyphCache()->Count(), 2);
  EXPECT_EQ(ScreenPixel(b, kGlyphX, kGlyphY), ColorToRGB(clBlue));
  // This was the only user of the 20-pixel list, so that list goes at once: 2 becomes 1.
  delete wide;
  EXPECT_EQ(cxGlyphCache()->Count(), 1);
  delete a;
  Pump();
  EXPECT_EQ(ScreenPixel(b, kGlyphX, kGlyphY), ColorToRGB(clBlue)) << "the shared slot outlives a";
  Forget(form);
  // The form takes the remaining button with it, and with the last list gone the cache itself is
  // freed.
  delete form;
  EXPECT_EQ(cxGlyphCache(), nullptr);
}

// A count above four is brought down to four. A margin below -1 is ignored and the former value
// kept, while -1 is accepted, since it asks for the margin to be worked out.
TEST_F(CxButtonGlyphImagesTest, OutOfRangeCountAndMarginAreHeldOrIgnored) {
  TForm* form = MakeForm();
  TcxButton* b = MakeGlyphButton(form, 10, {clRed, clGreen, clBlue, clYellow});
  b->SetNumGlyphs(7);
  EXPECT_EQ(b->NumGlyphs(), 4);
  b->SetMargin(3);
  b->SetMargin(-2);
  EXPECT_EQ(b->Margin(), 3);
  b->SetMargin(-1);
  EXPECT_EQ(b->Margin(), -1);
}

}  // namespace glyph_places
