// The radio glyphs as the user sees them: every pixel class in the colour its look, check and
// state give it (a glyph cached for one border colour never reused for another), glyphs rebuilt
// after the system colours change, and a shown button's state, glyph place and focus frame as the
// mouse and keyboard drive it.
#include <gtest/gtest.h>

#include <map>

#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/foundation/cxGraphics.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "platform/win/SysColors.h"

namespace {

// Compares painted pixels with a colour rule written out here, apart from the drawing code.
// OnePixelPerClass picks a sample point for each visible part of the glyph, and ExpectedColour
// says what it should show. The first test draws the shared glyph list straight onto a bitmap; the
// others read the screen under a shown button while mouse, focus, look or system colours change.
// Image state 0 is disabled, 1 normal, 2 pressed and 3 hot. The glyph list and the system colours
// outlive a test, so the fixture restores them.
TColor InteriorColour(TcxLookAndFeelKind AKind, int AImageState) {
  if (AImageState == 0) return clBtnFace;
  if (AKind == lfUltraFlat)
    return AImageState == 2 ? cxHighlightTintColor() : AImageState == 3 ? cxFaceTintColor() : clWindow;
  return AImageState == 2 ? clBtnFace : clWindow;
}

// The colour rule, written from what the user is meant to see.
TColor ExpectedColour(TcxRadioPixelClass AClass, TcxLookAndFeelKind AKind, int AImageState, bool AChecked,
                      bool AFocused, bool ADesigning) {
  const TColor interior = InteriorColour(AKind, AImageState);
  // Focus highlights even a disabled glyph, design time does not: with ADesigning alone, state 0
  // gives clBtnShadow and state 1 clHighlight. The result matters just for the ultra-flat look, as
  // the other looks have fixed ring colours.
  const bool highlighted = AFocused || AImageState == 3 || (ADesigning && AImageState != 0);
  const TColor border = highlighted ? clHighlight : clBtnShadow;
  switch (AClass) {
    case TcxRadioPixelClass::OuterRingUpperLeft: return AKind == lfUltraFlat ? border : clBtnShadow;
    case TcxRadioPixelClass::OuterRingLowerRight: return AKind == lfUltraFlat ? border : clBtnHighlight;
    case TcxRadioPixelClass::InnerRingUpperLeft:
      // The ultra-flat look has no inner ring, so those pixels take the interior colour. The
      // standard look is dark at the upper left, while the flat one uses cl3DLight on both halves.
      return AKind == lfUltraFlat ? interior : AKind == lfStandard ? cl3DDkShadow : cl3DLight;
    case TcxRadioPixelClass::InnerRingLowerRight: return AKind == lfUltraFlat ? interior : cl3DLight;
    case TcxRadioPixelClass::Interior: return interior;
    // An unchecked glyph still has pixels of the Dot class; they merge into the interior.
    case TcxRadioPixelClass::Dot: return !AChecked ? interior : AImageState == 0 ? clBtnShadow : clBtnText;
    default: return clNone;
  }
}

// One pixel of each visible class of the glyph.
std::map<TcxRadioPixelClass, POINT> OnePixelPerClass(const TcxRadioButtonImageList& AGlyphs) {
  std::map<TcxRadioPixelClass, POINT> points;
  const SIZE size = AGlyphs.GlyphSize();
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) {
      const TcxRadioPixelClass c = AGlyphs.PixelClass(x, y);
      // try_emplace keeps the first pixel met, so a class is sampled at its topmost row, leftmost
      // there.
      if (c != TcxRadioPixelClass::Outside) points.try_emplace(c, POINT{x, y});
    }
  return points;
}

class cxRadioGlyphColours : public CxControlsTest {
 protected:
  void TearDown() override {
    // The colours go back before the glyphs are reset, so that glyphs built later start from the
    // normal scheme. This runs after a failed ASSERT too.
    ResetSysColors();
    cxRadioButtonImageList()->Reset();
    CxControlsTest::TearDown();
  }
};

TEST_F(cxRadioGlyphColours, EveryPixelClassTakesTheColourOfItsLookCheckAndState) {
  TcxRadioButtonImageList* glyphs = cxRadioButtonImageList();
  glyphs->Reset();
  const auto points = OnePixelPerClass(*glyphs);
  // Two halves of the outer ring, two of the inner one, the interior and the dot make 6. A class
  // without a pixel would otherwise drop out of the loop below unnoticed.
  ASSERT_EQ(points.size(), 6u) << "every class but the outside has a pixel";

  TBitmap bitmap;
  // Leaves a margin of 2 pixels around a glyph drawn at 2, 2. Sample points are shifted by the
  // same 2, and pixel 0, 0 must keep the bitmap's white.
  bitmap.SetSize(glyphs->GlyphSize().cx + 4, glyphs->GlyphSize().cy + 4);
  TcxCanvas canvas(bitmap.Canvas());
  // Focus and design time change only the ultra-flat border; drawing them one after the other
  // shows a glyph cached for another border colour.
  for (TcxLookAndFeelKind kind : {lfFlat, lfStandard, lfUltraFlat})
    for (int state = 0; state < 4; ++state)
      for (bool checked : {false, true})
        for (auto [focused, designing] : {std::pair{false, false}, {true, false}, {false, false}, {false, true}}) {
          // The draws land on the same spot, so each must fully cover the one before. For the
          // ultra-flat look in state 1 the border goes shadow, highlight, shadow, highlight.
          glyphs->Draw(&canvas, 2, 2, kind, state, checked, focused, designing);
          for (auto [cls, p] : points)
            EXPECT_EQ(bitmap.Canvas()->Pixels(p.x + 2, p.y + 2),
                      ColorToRGB(ExpectedColour(cls, kind, state, checked, focused, designing)))
                << "kind " << int(kind) << " state " << state << " checked " << checked << " focused "
                << focused << " designing " << designing << " class " << int(cls);
        }
  EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), ColorToRGB(clWhite)) << "the glyph covers only its own box";
}

class cxRadioButtonShown : public cxRadioGlyphColours {
 protected:
  TcxRadioButton* MakeButton(TcxLookAndFeelKind AKind, const String& ACaption = u"Choice") {
    // form_ follows the latest call: a test that calls this twice has two forms and reaches just
    // the second through form_.
    form_ = MakeForm();
    auto* button = Add<TcxRadioButton>(form_, 20, 20, 120, 24);
    // With the native style on, the system theme could paint the glyph, and the colours of the
    // chosen kind could not be expected.
    button->LookAndFeel()->SetNativeStyle(false);
    button->LookAndFeel()->SetKind(AKind);
    button->SetCaption(ACaption);
    form_->Show();
    Pump();
    return button;
  }
  // Where on the button a pixel of a class of the glyph shows.
  static POINT GlyphPoint(TcxRadioButton* AButton, TcxRadioPixelClass AClass) {
    // The map is a temporary, so the point is copied out of it. at() throws if the glyph has no
    // pixel of the class.
    const POINT p = OnePixelPerClass(*cxRadioButtonImageList()).at(AClass);
    return {AButton->GlyphRect().left + p.x, AButton->GlyphRect().top + p.y};
  }
  // A move as the application's loop sees it: the idle step after it tells controls the mouse
  // entered or left them.
  static void MoveTo(TControl* c, int X, int Y) {
    // The qualified name is needed: this method hides the inherited one, and a plain call would
    // recurse without end.
    CxControlsTest::MoveTo(c, X, Y);
    Application->DoMouseIdle();
    Pump();
  }
  static TColor Shown(TcxRadioButton* AButton, TcxRadioPixelClass AClass) {
    const POINT p = GlyphPoint(AButton, AClass);
    return ScreenPixel(AButton, p.x, p.y);
  }
  TForm* form_ = nullptr;
};

TEST_F(cxRadioButtonShown, AfterASystemColourChangeTheGlyphsArePaintedInTheNewColours) {
  TcxRadioButton* button = MakeButton(lfStandard);
  button->SetChecked(true);
  Pump();
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::Dot), ColorToRGB(clBtnText));
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::Interior), ColorToRGB(clWindow));

  const int indexes[] = {COLOR_BTNTEXT, COLOR_WINDOW};
  const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 120, 0)};
  // The arrays are paired by index: button text, the dot's colour, becomes RGB(200, 0, 0) and the
  // window colour, the interior, RGB(0, 120, 0). Nothing here resets the glyphs or asks for a
  // repaint, so the button has to do both while Pump handles the messages.
  SetSysColors(2, indexes, colours);
  Pump();
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::Dot), RGB(200, 0, 0));
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::Interior), RGB(0, 120, 0));
}

// The glyphs are shared by every button: a change no living button heard must not leave a later
// button the glyphs of the old scheme.
TEST_F(cxRadioButtonShown, AButtonMadeAfterAColourChangeNoButtonHeardDrawsTheNewColours) {
  // This button paints the shared glyphs in the old colours first; without it there would be
  // nothing stale for the later button to pick up.
  MakeButton(lfStandard)->SetChecked(true);
  Pump();
  Forget(form_);
  delete form_;
  Pump();

  const int indexes[] = {COLOR_BTNTEXT, COLOR_WINDOW};
  const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 120, 0)};
  SetSysColors(2, indexes, colours);
  Pump();
  TcxRadioButton* button = MakeButton(lfStandard);
  button->SetChecked(true);
  Pump();
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::Dot), RGB(200, 0, 0));
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::Interior), RGB(0, 120, 0));
}

TEST_F(cxRadioButtonShown, PressingAndDraggingOutWhileCapturedShowsHotThenPressedAgain) {
  TcxRadioButton* button = MakeButton(lfUltraFlat);
  EXPECT_EQ(button->State(), rbsNormal);

  // The point 60, 12 is the middle of the 120 by 24 button, away from the glyph: the whole button
  // reacts to the mouse.
  MoveTo(button, 60, 12);
  EXPECT_EQ(button->State(), rbsHot);
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::Interior), ColorToRGB(cxFaceTintColor()));
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::OuterRingUpperLeft), ColorToRGB(clHighlight));

  Down(button, 60, 12);
  EXPECT_EQ(button->State(), rbsPressed);
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::Interior), ColorToRGB(cxHighlightTintColor()));

  // x 200 lies beyond the width of 120. While the press is held, leaving gives hot, not normal,
  // and coming back gives pressed again.
  MoveTo(button, 200, 12);
  EXPECT_EQ(button->State(), rbsHot) << "dragged out while the button holds the capture";
  MoveTo(button, 60, 12);
  EXPECT_EQ(button->State(), rbsPressed);

  // The release inside checks the button, and it stays hot since the mouse is still over it.
  Up(button, 60, 12);
  EXPECT_TRUE(button->Checked());
  EXPECT_EQ(button->State(), rbsHot);
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::Dot), ColorToRGB(clBtnText));

  MoveTo(button, 200, 80);
  EXPECT_EQ(button->State(), rbsNormal);
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::Interior), ColorToRGB(clWindow));

  // The button is disabled while checked, so its dot stays visible but turns from clBtnText to
  // clBtnShadow.
  button->SetEnabled(false);
  Pump();
  EXPECT_EQ(button->State(), rbsDisabled);
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::Interior), ColorToRGB(clBtnFace));
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::Dot), ColorToRGB(clBtnShadow));
}

TEST_F(cxRadioButtonShown, AButtonFreedWhileThePressIsHeldLeavesTheMouseFree) {
  TcxRadioButton* button = MakeButton(lfUltraFlat);
  Down(button, 60, 12);
  ASSERT_EQ(button->State(), rbsPressed);
  // The screen point is worked out while the button still exists; the moves after the delete are
  // relative to it.
  const POINT at = At(button, 60, 12);
  delete button;
  Pump();
  SimulateMouseMove(POINT{at.x + 30, at.y + 40});
  Pump();
  // The idle step is where controls learn that the mouse left them, so it must no longer know the
  // freed button.
  Application->DoMouseIdle();
  SimulateMouseUp(TSimButton::Left, POINT{at.x + 30, at.y + 40});
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(cxRadioButtonShown, ALookOrCheckChangedAfterShowIsRepainted) {
  TcxRadioButton* button = MakeButton(lfStandard);
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::InnerRingUpperLeft), ColorToRGB(cl3DDkShadow));
  // Unchecked, the dot's pixel shows the interior, clWindow; that makes the later clBtnText proof
  // of a repaint.
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::Dot), ColorToRGB(clWindow));

  button->LookAndFeel()->SetKind(lfFlat);
  button->SetChecked(true);
  Pump();
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::InnerRingUpperLeft), ColorToRGB(cl3DLight));
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::Dot), ColorToRGB(clBtnText));
}

TEST_F(cxRadioButtonShown, TheGlyphSitsAtTheSideTheAlignmentNamesWithTheCaptionBesideIt) {
  TcxRadioButton* button = MakeButton(lfStandard, u"WWWW");
  const SIZE glyph = cxRadioButtonImageList()->GlyphSize();
  // Integer division puts an odd spare pixel below the glyph: one 13 high in a height of 24 would
  // start at 5 and leave 6 under it.
  const int top = (button->Height() - glyph.cy) / 2;
  EXPECT_EQ(button->GlyphRect().left, 1);
  EXPECT_EQ(button->GlyphRect().top, top);

  // Counts pixels of exactly the font's colour in a full-height strip, ARight excluded. The button
  // stays unchecked here, as a dot in the text colour would be counted too.
  const auto textPixels = [&](int ALeft, int ARight) {
    int count = 0;
    for (TColor c : ScreenPixels(button, RECT{ALeft, 0, ARight, button->Height()}))
      count += c == ColorToRGB(button->Font()->Color());
    return count;
  };
  EXPECT_GT(textPixels(glyph.cx + 1, button->Width()), 0);

  button->SetAlignment(taLeftJustify);
  Pump();
  // On the right the glyph touches the button's edge, without the gap of 1 pixel it has on the
  // left.
  EXPECT_EQ(button->GlyphRect().right, button->Width());
  EXPECT_EQ(button->GlyphRect().left, button->Width() - glyph.cx);
  EXPECT_EQ(button->GlyphRect().top, top);
  EXPECT_EQ(Shown(button, TcxRadioPixelClass::InnerRingUpperLeft), ColorToRGB(cl3DDkShadow));
  EXPECT_GT(textPixels(0, button->GlyphRect().left), 0);
  EXPECT_EQ(textPixels(button->GlyphRect().left - 1, button->Width()), 0) << "nothing of the caption at the glyph";
}

TEST_F(cxRadioButtonShown, OnlyAFocusedButtonWithACaptionShowsAFocusFrame) {
  for (const String& caption : {String(u""), String(u"Or")}) {
    SCOPED_TRACE(caption.empty() ? "no caption" : "caption");
    TcxRadioButton* button = MakeButton(lfStandard, caption);
    auto* other = Add<TcxRadioButton>(form_, 20, 60, 120, 24);
    // Moves the focus away first, so that the picture taken below is surely of an unfocused
    // button.
    other->SetFocus();
    Pump();
    const RECT whole{0, 0, button->Width(), button->Height()};
    const std::vector<TColor> unfocused = ScreenPixels(button, whole);

    button->SetFocus();
    Pump();
    ASSERT_TRUE(button->Focused());
    // In the standard look the glyph's colours do not depend on focus, so a difference between the
    // two pictures comes from the frame. Without a caption they must match pixel for pixel.
    EXPECT_EQ(ScreenPixels(button, whole) != unfocused, !caption.empty());
  }
}

TEST_F(cxRadioButtonShown, ItsLookAndFeelCheckAndSideComeBackFromAFormFile) {
  TcxRadioButton* button = MakeButton(lfFlat, u"&Or");
  button->SetChecked(true);
  button->SetAlignment(taLeftJustify);
  const String written = FormText(button);
  EXPECT_TRUE(Has(written, u"LookAndFeel.Kind = lfFlat")) << StringToUtf8(written);

  auto* read = new TcxRadioButton(form_);
  read->SetParent(form_);
  ReadFormText(written, read);
  // The file gives the copy the place of the original, from 20 to 44. At 60 neither covers the
  // other when the screen is read.
  read->SetTop(60);  // beside the button it was read from
  EXPECT_EQ(read->LookAndFeel()->Kind(), lfFlat);
  EXPECT_FALSE(read->LookAndFeel()->NativeStyle());
  EXPECT_TRUE(read->Checked());
  EXPECT_EQ(read->Alignment(), taLeftJustify);
  EXPECT_EQ(read->Caption(), u"&Or");
  Pump();
  EXPECT_EQ(Shown(read, TcxRadioPixelClass::InnerRingUpperLeft), ColorToRGB(cl3DLight));
  EXPECT_EQ(Shown(read, TcxRadioPixelClass::Dot), ColorToRGB(clBtnText));
}

}  // namespace
