// The radio glyph's rings, interior and dot on the screen, in each look set on the shown button, in
// the states the mouse and the enabled flag give it, and the ultra-flat ring of a focused button.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/foundation/cxGraphics.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Colors.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace cx_radio_glyph_class_colours_test {

using Px = TcxRadioPixelClass;

class CxRadioGlyphClassColours : public CxControlsTest {
 protected:
  // A checked radio button in the default look beside an edit that holds the focus.
  void MakeButton() {
    TForm* form = MakeForm();
    button_ = Add<TcxRadioButton>(form, 10, 10, 140, 24);
    button_->SetCaption(u"Choice");
    other_ = Add<TEdit>(form, 10, 50, 100, 22);
    form->Show();
    Pump();
    other_->SetFocus();
    button_->SetChecked(true);
    Pump();
  }
  // The screen colour of the first pixel of each class, in the glyph where the button placed it.
  std::map<Px, TColor> ShownClasses() {
    TcxRadioButtonImageList* set = cxRadioButtonImageList();
    const RECT g = button_->GlyphRect();
    std::map<Px, TColor> seen;
    for (int y = 0; y < set->GlyphSize().cy; ++y)
      for (int x = 0; x < set->GlyphSize().cx; ++x) {
        const Px c = set->PixelClass(x, y);
        if (c != Px::Outside && !seen.count(c)) seen[c] = ScreenPixel(button_, g.left + x, g.top + y);
      }
    return seen;
  }
  static TColor Rgb(TColor c) { return ColorToRGB(c); }
  TcxRadioButton* button_ = nullptr;
  TEdit* other_ = nullptr;
};

// Each look chosen on the shown button paints every class in the colour its look and state give,
// for the normal, hot (mouse over), pressed (held down) and disabled states.
TEST_F(CxRadioGlyphClassColours, EachLookSetAfterShowPaintsTheClassColoursOfEachState) {
  enum St { Normal, Hot, Pressed, Disabled };
  for (TcxLookAndFeelKind kind : {lfFlat, lfStandard, lfUltraFlat}) {
    for (St st : {Normal, Hot, Pressed, Disabled}) {
      SCOPED_TRACE("kind " + std::to_string(int(kind)) + " state " + std::to_string(int(st)));
      MakeButton();
      button_->LookAndFeel()->SetKind(kind);
      Pump();
      const int midY = button_->Height() / 2;
      const int glyphX = (button_->GlyphRect().left + button_->GlyphRect().right) / 2;
      if (st == Hot) MoveTo(button_, glyphX, midY);
      if (st == Pressed) {
        MoveTo(button_, glyphX, midY);
        Down(button_, glyphX, midY);
      }
      if (st == Disabled) {
        button_->SetEnabled(false);
        Pump();
      }
      const std::map<Px, TColor> seen = ShownClasses();
      TColor interior = clWindow;
      if (st == Disabled) interior = clBtnFace;
      else if (kind == lfUltraFlat && st == Pressed) interior = cxHighlightTintColor();
      else if (kind == lfUltraFlat && st == Hot) interior = cxFaceTintColor();
      else if (kind != lfUltraFlat && st == Pressed) interior = clBtnFace;
      const TColor dot = st == Disabled ? clBtnShadow : clBtnText;
      TColor outer1 = clBtnShadow, outer2 = clBtnHighlight, inner1 = cl3DLight, inner2 = cl3DLight;
      if (kind == lfStandard) inner1 = cl3DDkShadow;
      if (kind == lfUltraFlat) {
        // A press focuses the button, and a focused ring is highlighted too.
        outer1 = outer2 = st == Hot || st == Pressed ? clHighlight : clBtnShadow;
        inner1 = inner2 = interior;
      }
      const std::map<Px, TColor> expected = {
          {Px::OuterRingUpperLeft, Rgb(outer1)},  {Px::OuterRingLowerRight, Rgb(outer2)},
          {Px::InnerRingUpperLeft, Rgb(inner1)},  {Px::InnerRingLowerRight, Rgb(inner2)},
          {Px::Interior, Rgb(interior)},          {Px::Dot, Rgb(dot)},
      };
      for (const auto& [cls, colour] : expected) {
        ASSERT_TRUE(seen.count(cls)) << "class " << int(cls);
        EXPECT_EQ(seen.at(cls), colour) << "class " << int(cls);
      }
      if (st == Pressed) Up(button_, 500, 500);
      for (TCustomForm* f : std::vector<TCustomForm*>(forms_)) {
        delete f;
        Forget(f);
      }
      Pump();
      SetCursorPos(1020, 760);
      Pump();
    }
  }
}

// The ultra-flat ring is highlighted while the button has the focus, and goes back to the shadow
// colour when the focus leaves, whichever glyph was built first.
TEST_F(CxRadioGlyphClassColours, UltraFlatRingFollowsTheFocus) {
  MakeButton();
  button_->LookAndFeel()->SetKind(lfUltraFlat);
  Pump();
  EXPECT_EQ(ShownClasses().at(Px::OuterRingUpperLeft), Rgb(clBtnShadow));
  Key(VK_TAB, 1);
  ASSERT_TRUE(button_->Focused());
  EXPECT_EQ(ShownClasses().at(Px::OuterRingUpperLeft), Rgb(clHighlight));
  EXPECT_EQ(ShownClasses().at(Px::Interior), Rgb(clWindow));
  other_->SetFocus();
  Pump();
  EXPECT_EQ(ShownClasses().at(Px::OuterRingUpperLeft), Rgb(clBtnShadow));
}

}  // namespace cx_radio_glyph_class_colours_test
