// Whether a control shows a hot state under the mouse is the look's answer: a scroll bar and a
// button in the standard look paint the same under the pointer, in the ultra-flat look they light
// up, and a look changed while the pointer rests on the control takes effect at once.
#include <gtest/gtest.h>

#include <functional>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/gdi/testing/TestThemeProvider.h"

namespace cx_hover_follows_the_look_test {

// A visual style for the life of a test, gone again however the test ends.
struct ThemedScope {
  ThemedScope() { SetThemeProvider(&provider); }
  ~ThemedScope() { SetThemeProvider(nullptr); }
  TestThemeProvider provider;
};

class HoverFollowsTheLook : public CxControlsTest {
 protected:
  TcxScrollBar* MakeBar(TcxLookAndFeelKind AKind) {
    TForm* form = MakeForm();
    auto* bar = new TcxScrollBar(form);
    bar->SetParent(form);
    bar->SetBounds(10, 10, 216, 16);
    bar->LookAndFeel()->SetKind(AKind);
    form->Show();
    Pump();
    bar->SetScrollInfo(0, 99, 0, 10);
    Pump();
    return bar;
  }
  TcxButton* MakeButton(TcxLookAndFeelKind AKind) {
    TForm* form = MakeForm();
    auto* button = new TcxButton(form);
    button->SetParent(form);
    button->SetBounds(20, 20, 90, 26);
    button->SetCaption(u"Go");
    button->LookAndFeel()->SetKind(AKind);
    form->Show();
    Pump();
    return button;
  }
  // A mouse move followed by the message loop's idle step, which tells controls they were entered or left.
  void Hover(TControl* c, int X, int Y) {
    MoveTo(c, X, Y);
    Application->DoMouseIdle();
    Advance(50);
  }
  void Leave(TControl* c) {
    Hover(c->Parent(), 300, 250);  // onto the form, away from the control
  }
};

TEST_F(HoverFollowsTheLook, AStandardScrollBarPaintsNothingNewUnderThePointer) {
  TcxScrollBar* bar = MakeBar(lfStandard);
  const auto idle = cxWindowPixels(bar);
  Hover(bar, 208, 8);  // over the second arrow
  EXPECT_EQ(cxWindowPixels(bar), idle);
}

TEST_F(HoverFollowsTheLook, AnUltraFlatScrollBarLightsThePartUnderThePointerAndNoMore) {
  TcxScrollBar* bar = MakeBar(lfUltraFlat);
  const auto idle = cxWindowPixels(bar);
  Hover(bar, 208, 8);
  EXPECT_EQ(bar->GetPartState(sbpLineDown), cxbsHot);
  EXPECT_NE(cxWindowPixels(bar), idle);
  Leave(bar);
  EXPECT_EQ(bar->GetPartState(sbpLineDown), cxbsNormal);
  EXPECT_EQ(cxWindowPixels(bar), idle);
}

TEST_F(HoverFollowsTheLook, ALookChangedUnderThePointerTakesEffectAtOnce) {
  TcxScrollBar* bar = MakeBar(lfUltraFlat);
  Hover(bar, 208, 8);
  ASSERT_EQ(bar->GetPartState(sbpLineDown), cxbsHot);

  const auto hot = cxWindowPixels(bar);
  bar->LookAndFeel()->SetKind(lfStandard);
  Pump();
  const auto standardHovered = cxWindowPixels(bar);
  EXPECT_NE(standardHovered, hot);
  Leave(bar);
  EXPECT_EQ(cxWindowPixels(bar), standardHovered) << "the standard look shows no hot part to clear";

  Hover(bar, 208, 8);
  bar->LookAndFeel()->SetKind(lfUltraFlat);
  Pump();
  EXPECT_EQ(bar->GetPartState(sbpLineDown), cxbsHot);
  EXPECT_EQ(cxWindowPixels(bar), hot) << "the arrow under the pointer lights without another move";
}

TEST_F(HoverFollowsTheLook, AButtonIsHotOnlyInALookThatTracksTheMouse) {
  for (TcxLookAndFeelKind kind : {lfStandard, lfFlat, lfUltraFlat}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TcxButton* button = MakeButton(kind);
    const auto idle = cxWindowPixels(button);
    Hover(button, 45, 13);
    const bool tracks = kind == lfUltraFlat;
    EXPECT_EQ(button->GetDrawState() == cxbsHot, tracks);
    EXPECT_EQ(cxWindowPixels(button) != idle, tracks);
    Leave(button);
    EXPECT_EQ(cxWindowPixels(button), idle);
  }
}

// The hot colour is what shows a stale hot state: with it assigned, a button that kept its hot state
// after its look stopped tracking the mouse would keep the colour for good.
TEST_F(HoverFollowsTheLook, AHotButtonGivenALookWithoutHotStatesShowsItsNormalFace) {
  TcxButton* button = MakeButton(lfStandard);
  button->SetUseSystemPaint(false);
  button->Colors()->SetHot(clRed);
  Pump();
  const auto standardIdle = cxWindowPixels(button);
  button->LookAndFeel()->SetKind(lfUltraFlat);
  Hover(button, 45, 13);
  ASSERT_EQ(button->GetDrawState(), cxbsHot);
  ASSERT_NE(cxWindowPixels(button), standardIdle);

  button->LookAndFeel()->SetKind(lfStandard);
  Pump();
  EXPECT_FALSE(button->Hot());
  EXPECT_EQ(cxWindowPixels(button), standardIdle) << "no hot colour in a look without hot states";
  Leave(button);
  EXPECT_EQ(cxWindowPixels(button), standardIdle);

  button->LookAndFeel()->SetKind(lfUltraFlat);
  Pump();
  EXPECT_FALSE(button->Hot()) << "the pointer is elsewhere";
  Hover(button, 45, 13);
  EXPECT_TRUE(button->Hot()) << "hot tracking works again in a look that has it";
  Leave(button);
  EXPECT_FALSE(button->Hot());
}

TEST_F(HoverFollowsTheLook, AHotThemedButtonIsNotHotOnceTheVisualStyleGoes) {
  ThemedScope themed;
  TcxButton* button = MakeButton(lfStandard);
  button->LookAndFeel()->SetNativeStyle(true);
  button->SetUseSystemPaint(false);
  button->Colors()->SetHot(clRed);
  Pump();
  Hover(button, 45, 13);
  ASSERT_TRUE(button->Hot());
  SetThemeProvider(nullptr);
  Pump();
  ASSERT_EQ(button->GetPainterClass(), TcxStandardLookAndFeelPainter::Class());
  EXPECT_FALSE(button->Hot());
  EXPECT_NE(button->GetDrawState(), cxbsHot);
}

TEST_F(HoverFollowsTheLook, AHotThemedButtonHandedToTheSystemIsNotHot) {
  ThemedScope themed;
  TcxButton* button = MakeButton(lfStandard);
  button->LookAndFeel()->SetNativeStyle(true);
  button->SetUseSystemPaint(false);
  Pump();
  Hover(button, 45, 13);
  ASSERT_TRUE(button->Hot());
  button->SetUseSystemPaint(true);
  Pump();
  ASSERT_TRUE(button->IsSystemPaint());
  EXPECT_FALSE(button->Hot());
}

}  // namespace cx_hover_follows_the_look_test

namespace cx_hover_follows_the_look_test {

// The arrow under the pointer, lit, loses its light when the look goes to one without hot states:
// what the bar shows then is what it shows once the pointer has gone.
TEST_F(HoverFollowsTheLook, AScrollBarArrowLitUnderThePointerGoesOutWithTheHotLook) {
  struct Case {
    const char* Name;
    std::function<void(TcxScrollBar*)> Prepare, TakeHotStatesAway;
  };
  TestThemeProvider provider;
  const Case cases[] = {
      {"to flat", [](TcxScrollBar*) {}, [](TcxScrollBar* b) { b->LookAndFeel()->SetKind(lfFlat); }},
      {"to standard", [](TcxScrollBar*) {}, [](TcxScrollBar* b) { b->LookAndFeel()->SetKind(lfStandard); }},
      {"visual style gone",
       [&](TcxScrollBar* b) {
         SetThemeProvider(&provider);
         b->LookAndFeel()->SetKind(lfStandard);  // what shows once the style is gone
         b->LookAndFeel()->SetNativeStyle(true);
       },
       [](TcxScrollBar*) { SetThemeProvider(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ScopedThemeProvider none(nullptr);
    TcxScrollBar* bar = MakeBar(lfUltraFlat);
    c.Prepare(bar);
    Pump();
    const auto idle = cxWindowPixels(bar);
    Hover(bar, 208, 8);
    ASSERT_NE(cxWindowPixels(bar), idle);
    c.TakeHotStatesAway(bar);
    Pump();
    const auto shownUnderThePointer = cxWindowPixels(bar);
    Leave(bar);
    EXPECT_EQ(shownUnderThePointer, cxWindowPixels(bar));
  }
}

}  // namespace cx_hover_follows_the_look_test
