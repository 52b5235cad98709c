// The glyph of a button is laid out in the part the caption takes: beside the arrow part of a split
// drop-down button, in the whole button otherwise; with a caption, the glyph and the text share it.
#include <gtest/gtest.h>

#include <vector>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace button_glyph_place_by_kind {

struct Case {
  TcxButtonKind kind;
  int width;  // the caption part is 82 wide in each
  const char* name;
};

class GlyphOnScreen : public CxControlsTest {
 protected:
  // The bounds of the red pixels the screen shows over the button.
  static RECT RedOn(TControl* c) {
    const RECT all{0, 0, c->Width(), c->Height()};
    const std::vector<TColor> pixels = ScreenPixels(c, all);
    RECT b{};
    for (int y = 0; y < all.bottom; ++y)
      for (int x = 0; x < all.right; ++x)
        if (pixels[static_cast<size_t>(y * all.right + x)] == ColorToRGB(clRed)) {
          RECT p{x, y, x + 1, y + 1};
          UnionRect(&b, &b, &p);
        }
    return b;
  }
};

class DropDownButtonGlyphPlace : public GlyphOnScreen, public ::testing::WithParamInterface<Case> {};

TEST_P(DropDownButtonGlyphPlace, TheGlyphIsCentredInTheCaptionPart) {
  TForm* f = MakeForm();
  auto* b = Add<TcxButton>(f, 20, 20, GetParam().width, 40);
  b->SetKind(GetParam().kind);
  b->Font()->SetName(kFixedTestFontName);
  b->Font()->SetHeight(-16);
  f->Show();
  Pump();
  const auto strip = cxMakeGlyphStrip({clRed});
  b->SetGlyph(strip.get());  // after Show: the button turns to its own drawing
  Pump();
  // Margin (82 - 16 + 1) / 2 = 33 and top (40 - 16 + 1) / 2 = 12; the red block is 4 pixels in.
  EXPECT_EQ((RECT{37, 16, 45, 24}), RedOn(b));

  b->SetCaption(S("Ab"));  // 16 wide in the fixed font, 4 apart: margin (82 - 36 + 1) / 2 = 23
  Pump();
  EXPECT_EQ((RECT{27, 16, 35, 24}), RedOn(b));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DropDownButtonGlyphPlace,
                         ::testing::Values(Case{cxbkStandard, 82, "Standard"}, Case{cxbkDropDown, 82, "DropDown"},
                                           Case{cxbkDropDownButton, 82 + cxDropDownButtonWidth - 2, "Split"}),
                         [](const auto& info) { return std::string(info.param.name); });


// A press held on the button moves the glyph as the pressed look does, unless the press is on the
// arrow part of a split button or the kind only looks pressed while its menu shows.
struct PressCase {
  TcxButtonKind kind;
  bool onArrow;
  int shift;
  const char* name;
};

class ButtonGlyphWhilePressed : public GlyphOnScreen,
                                public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonGlyphWhilePressed, TheGlyphMovesOnlyWithThePressedLook) {
  TForm* f = MakeForm();
  auto* b = Add<TcxButton>(f, 20, 20, 95, 40);
  b->SetKind(GetParam().kind);
  b->LookAndFeel()->SetNativeStyle(false);
  b->LookAndFeel()->SetKind(lfStandard);  // its pressed look moves the content by a pixel
  const auto strip = cxMakeGlyphStrip({clRed});
  b->SetGlyph(strip.get());
  f->Show();
  Pump();
  const RECT idle = RedOn(b);
  ASSERT_FALSE(IsRectEmpty(&idle));
  const int x = GetParam().onArrow ? b->Width() - 5 : 10;
  Down(b, x, 20);
  RECT expected = idle;
  OffsetRect(&expected, GetParam().shift, GetParam().shift);
  EXPECT_EQ(expected, RedOn(b));
  Up(b, x, 20);
  EXPECT_EQ(idle, RedOn(b));
}

INSTANTIATE_TEST_SUITE_P(Presses, ButtonGlyphWhilePressed,
                         ::testing::Values(PressCase{cxbkStandard, false, 1, "Standard"},
                                           PressCase{cxbkDropDownButton, false, 1, "SplitMainPart"},
                                           PressCase{cxbkDropDownButton, true, 0, "SplitArrowPart"},
                                           PressCase{cxbkDropDown, false, 0, "DropDownWithoutMenu"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace button_glyph_place_by_kind
