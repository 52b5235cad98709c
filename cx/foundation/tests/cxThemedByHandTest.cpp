// Shown controls under a visual style: the themed button's states as the mouse works it, and what
// happens on screen when the style goes away and comes back while the controls are shown.
#include <gtest/gtest.h>

#include <memory>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/gdi/testing/TestThemeProvider.h"

namespace {

// Paints its client bounds white.
class CxThemedByHandControl : public TcxControl {
 public:
  explicit CxThemedByHandControl(TComponent* AOwner) : TcxControl(AOwner) {}

 protected:
  void Paint() override {
    TcxControl::Paint();
    Canvas()->Brush()->SetColor(clWhite);
    Canvas()->FillRect(GetClientBounds());
  }
};

// The provider is a member of the fixture, so it outlives every control made in a test. It is
// installed only after the base set-up and withdrawn before the base tear-down.
class CxThemedByHand : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    SetThemeProvider(&provider_);
  }
  void TearDown() override {
    SetThemeProvider(nullptr);
    CxControlsTest::TearDown();
  }
  // Gives the provider's fill for part 1 of the Button class. The test below reads state 1 as
  // normal, 2 as hot, 3 as pressed and 4 as disabled.
  TColor ButtonFill(int AState) { return static_cast<TColor>(provider_.FillColor(u"Button", 1, AState)); }

  TestThemeProvider provider_;
};

TEST_F(CxThemedByHand, AThemedButtonShowsHotPressedAndDisabledStatesAndFollowsTheStyleGoingAndComing) {
  TForm* form = MakeForm(100, 100, 300, 200);
  auto* edit = Add<TEdit>(form, 10, 100, 100, 24);
  auto* b = Add<TcxButton>(form, 10, 10, 120, 30);
  b->LookAndFeel()->SetKind(lfStandard);
  b->LookAndFeel()->SetNativeStyle(true);
  // With system paint off, the button draws itself through its look-and-feel painter, which is
  // what the pixel checks sample. The empty caption keeps text away from the sampled point.
  b->SetUseSystemPaint(false);
  b->SetCaption(u"");
  form->Show();
  // Focus sits on the edit so that the button is sampled in its plain normal state.
  edit->SetFocus();
  Pump();
  ASSERT_FALSE(b->IsSystemPaint());
  // Guards the later checks: if the themed fill equalled the button face colour, a pixel could not
  // tell the themed look from the standard one.
  ASSERT_NE(ButtonFill(1), ColorToRGB(clBtnFace));
  EXPECT_EQ(ScreenPixel(b, 6, 15), ButtonFill(1));

  MoveTo(b, 60, 15);
  Application->DoMouseIdle();
  Pump();
  EXPECT_TRUE(b->Hot());
  EXPECT_EQ(ScreenPixel(b, 6, 15), ButtonFill(2)) << "hot";
  Down(b, 60, 15);
  EXPECT_EQ(ScreenPixel(b, 6, 15), ButtonFill(3)) << "pressed";
  Up(b, 60, 15);
  MoveTo(form, 250, 150);
  Application->DoMouseIdle();
  // The virtual clock has to move on before the button is expected to have noticed that the mouse
  // left.
  Advance(50);
  EXPECT_FALSE(b->Hot());
  // The click may have left focus on the button, so it goes back to the edit before the normal
  // fill is compared again.
  edit->SetFocus();
  Pump();
  EXPECT_EQ(ScreenPixel(b, 6, 15), ButtonFill(1));

  // The style goes while the button is shown: it draws the standard look at once.
  SetThemeProvider(nullptr);
  Pump();
  EXPECT_EQ(b->GetPainterClass(), TcxStandardLookAndFeelPainter::Class());
  EXPECT_EQ(ScreenPixel(b, 6, 15), ColorToRGB(clBtnFace));
  KeepCheckedWindow(form->Handle(), "unthemed");

  SetThemeProvider(&provider_);
  Pump();
  EXPECT_FALSE(b->IsSystemPaint());
  EXPECT_EQ(ScreenPixel(b, 6, 15), ButtonFill(1));
  b->SetEnabled(false);
  Pump();
  EXPECT_EQ(ScreenPixel(b, 6, 15), ButtonFill(4)) << "disabled";
  KeepCheckedWindow(form->Handle(), "themed");
}

TEST_F(CxThemedByHand, AControlsBorderNarrowsToTheThemesOnePixelRingAndWidensWhenTheStyleGoes) {
  TForm* form = MakeForm(100, 100, 300, 200);
  auto* c = Add<CxThemedByHandControl>(form, 10, 10, 120, 80);
  c->LookAndFeel()->SetKind(lfStandard);
  c->LookAndFeel()->SetNativeStyle(true);
  c->SetBorderStyle(cxcbsDefault);
  form->Show();
  Pump();
  const TColor ring = static_cast<TColor>(provider_.FillColor(u"ListView", 5, 0));
  // One pixel comes off each side of the 120 by 80 control: 120 - 1 = 119 and 80 - 1 = 79. Pixel
  // (119, 79) is therefore the last one of the ring, and (1, 1) the first that Paint fills white.
  EXPECT_EQ(c->GetClientBounds(), (RECT{1, 1, 119, 79}));
  EXPECT_EQ(ScreenPixel(c, 0, 0), ring);
  EXPECT_EQ(ScreenPixel(c, 119, 79), ring);
  EXPECT_EQ(ScreenPixel(c, 1, 1), ColorToRGB(clWhite));

  SetThemeProvider(nullptr);
  Pump();
  c->Invalidate();  // the base control's look needs no new window; a repaint shows it
  Pump();
  // The border is now two pixels wide, so (1, 1), white a moment ago, belongs to it.
  EXPECT_EQ(c->GetClientBounds(), (RECT{2, 2, 118, 78}));
  EXPECT_NE(ScreenPixel(c, 1, 1), ColorToRGB(clWhite));
  EXPECT_NE(ScreenPixel(c, 0, 0), ring);
  KeepCheckedWindow(form->Handle());
}

}  // namespace
