// A container's frame as its state changes through the screen's input (focus, hover, a held button or
// key), its style given after Show, its shadow switched while shown, and Tab leaving it.
#include <functional>
#include <string>
#include <vector>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/cxContainer.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxSettingAfterShowCheck.h"

namespace cont_frame {

// Drives shown containers with simulated mouse, keyboard and focus changes, then checks both the
// frame recorded in the view info and the pixels on the screen. A button on the form usually takes
// the focus first, so that the container starts idle. Tests that go through several cases build a
// new form for each one and delete it at the end, and they release held input so that nothing
// carries over. Events are pumped between an action and its check.
class CxContainerFrameByStateTest : public CxControlsTest {
 protected:
  // Native style is switched off so that the frame follows the look-and-feel kind and not the
  // system theme.
  TcxContainer* MakeContainer(TForm* AForm, int ALeft, int ATop = 20) {
    auto* c = Add<TcxContainer>(AForm, ALeft, ATop, 120, 40);
    c->Style()->LookAndFeel()->SetNativeStyle(false);
    return c;
  }
};

// A border style and look as set, with the frames expected at rest and while focused or hovered.
struct FrameCase {
  TcxContainerBorderStyle style;
  TcxLookAndFeelKind kind;
  TcxContainerBorderStyle idle, active;
};

TEST_F(CxContainerFrameByStateTest, FrameFollowsFocusAndHoverByStyleAndLook) {
  // Only cbsDefault takes its resting frame from the look: flat, 3D or single. An explicit style
  // rests as given and steps up when active, from none to flat, single to thick and flat to 3D.
  const std::vector<FrameCase> cases = {
      {cbsDefault, lfFlat, cbsFlat, cbs3D},     {cbsDefault, lfStandard, cbs3D, cbs3D},
      {cbsDefault, lfUltraFlat, cbsSingle, cbsSingle}, {cbsNone, lfFlat, cbsNone, cbsFlat},
      {cbsSingle, lfFlat, cbsSingle, cbsThick}, {cbsFlat, lfUltraFlat, cbsFlat, cbs3D},
  };
  const std::vector<std::pair<const char*, bool>> activations = {{"focus", true}, {"hover", false}};
  for (const FrameCase& c : cases)
    for (const auto& [how, byFocus] : activations) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.style)) + " " + std::to_string(static_cast<int>(c.kind)) + " " +
                   how);
      // The mouse is parked away from the form, since a pointer left over the container by the
      // case before would start this one hovered.
      SimulateMouseMove(POINT{1000, 700});
      Advance(30);
      TForm* form = MakeForm();
      TcxContainer* box = MakeContainer(form, 10);
      TcxButton* sink = Add<TcxButton>(form, 10, 200, 80, 30);
      box->Style()->SetBorderStyle(c.style);
      box->Style()->LookAndFeel()->SetKind(c.kind);
      box->Style()->SetHotTrack(true);
      form->Show();
      // The container was added first and could otherwise hold the focus, which would show the
      // active frame before the test has done anything.
      sink->SetFocus();
      Pump();
      EXPECT_EQ(box->ViewInfo()->BorderStyle, c.idle);
      EXPECT_EQ(box->ViewInfo()->BorderWidth, cxContainerBorderWidth(c.idle));
      if (byFocus) {
        Click(box, 60, 20);
        EXPECT_TRUE(box->Focused());
      } else {
        MoveTo(box, 60, 20);
      }
      EXPECT_EQ(box->ViewInfo()->BorderStyle, c.active);
      // This pair keeps the single frame in both states, so the colour is the only sign that it
      // became active.
      if (c.kind == lfUltraFlat && c.style == cbsDefault) {
        EXPECT_EQ(box->ViewInfo()->BorderColor, clHighlight);
      }
      if (!byFocus) {
        // The container is 40 pixels high, so y = 150 is well below it.
        MoveTo(box, 60, 150);
        Advance(50);
        EXPECT_EQ(box->ViewInfo()->BorderStyle, c.idle) << "the hover ends when the mouse leaves";
        if (c.kind == lfUltraFlat && c.style == cbsDefault) {
          EXPECT_EQ(box->ViewInfo()->BorderColor, clBtnShadow);
        }
      }
      Forget(form);
      delete form;
      Pump();
    }
}

TEST_F(CxContainerFrameByStateTest, HoverIsNotShownWhileAButtonOrKeyIsHeldOrWithoutHotTrack) {
  // Hover may show only for Nothing; the other three each add one reason against it.
  enum class Held { Nothing, MouseButton, ShiftKey, HotTrackOff };
  for (const Held held : {Held::Nothing, Held::MouseButton, Held::ShiftKey, Held::HotTrackOff}) {
    SCOPED_TRACE(static_cast<int>(held));
    SimulateMouseMove(POINT{1000, 700});
    Advance(30);
    TForm* form = MakeForm();
    TcxContainer* box = MakeContainer(form, 10);
    TcxButton* sink = Add<TcxButton>(form, 10, 200, 80, 30);
    box->Style()->SetBorderStyle(cbsFlat);
    box->Style()->SetHotTrack(held != Held::HotTrackOff);
    form->Show();
    sink->SetFocus();
    Pump();
    ASSERT_EQ(box->ViewInfo()->BorderStyle, cbsFlat);
    // The button goes down on bare form, outside both the container and the sink, so the pointer
    // arrives with it already held.
    if (held == Held::MouseButton) Down(form, 300, 200);
    if (held == Held::ShiftKey) {
      SimulateKeyDown(VK_SHIFT);
      Pump();
    }
    MoveTo(box, 60, 20);
    // The second move, one pixel on and still inside, gives a wrongly allowed hover another chance
    // to show.
    MoveTo(box, 61, 21);
    EXPECT_EQ(box->ViewInfo()->BorderStyle, held == Held::Nothing ? cbs3D : cbsFlat);
    // The button and the key are let go before the form is deleted, so the next case does not
    // start with them held.
    if (held == Held::MouseButton) Up(box, 61, 21);
    if (held == Held::ShiftKey) {
      SimulateKeyUp(VK_SHIFT);
      Pump();
    }
    Forget(form);
    delete form;
    Pump();
  }
}

TEST_F(CxContainerFrameByStateTest, StyleGivenAfterShowDrawsAsGivenBefore) {
  struct Setting {
    const char* name;
    std::function<void(TcxContainer*)> apply;
    // The frame the setting starts from. The kind case needs cbsDefault, because an explicit style
    // such as cbsSingle would not change its frame with the look.
    TcxContainerBorderStyle base = cbsSingle;
  };
  const std::vector<Setting> settings = {
      {"border style", [](TcxContainer* c) { c->Style()->SetBorderStyle(cbsThick); }},
      {"look-and-feel kind", [](TcxContainer* c) { c->Style()->LookAndFeel()->SetKind(lfUltraFlat); }, cbsDefault},
      {"border colour", [](TcxContainer* c) { c->Style()->SetBorderColor(clRed); }},
      {"edges", [](TcxContainer* c) { c->Style()->SetEdges({bLeft, bTop}); }},
      {"colour", [](TcxContainer* c) { c->Style()->SetColor(clYellow); }},
      {"disabled", [](TcxContainer* c) { c->SetEnabled(false); }},
  };
  for (const Setting& s : settings) {
    SCOPED_TRACE(s.name);
    TForm* form = MakeForm();
    // Two equal containers side by side, the first ending at x = 130 and the second starting at
    // 150, so neither covers the other's pixels.
    TcxContainer* before = MakeContainer(form, 10);
    TcxContainer* after = MakeContainer(form, 150);
    // Both start from the same look. The blue border differs from the red one set later, so a
    // border colour that was not applied is noticed.
    for (TcxContainer* c : {before, after}) {
      c->Style()->SetBorderStyle(s.base);
      c->Style()->LookAndFeel()->SetKind(lfFlat);
      c->Style()->SetBorderColor(clBlue);
    }
    TcxButton* sink = Add<TcxButton>(form, 10, 200, 80, 30);
    // Showing the form is passed as a callback, which lets the helper act on the containers before
    // and after it.
    setting_after_show::ExpectDrawnAsWhenGivenBefore<TcxContainer>(before, after, s.apply, [&] {
      form->Show();
      sink->SetFocus();
      Pump();
    });
    Forget(form);
    delete form;
    Pump();
  }
}

TEST_F(CxContainerFrameByStateTest, ShadowSwitchedWhileShownKeepsTheFrameAndDrawsItsStrips) {
  TForm* form = MakeForm();
  TcxContainer* box = MakeContainer(form, 10);
  box->Style()->SetBorderStyle(cbsSingle);
  box->Style()->SetBorderColor(clBlue);
  form->Show();
  Pump();
  // This picture without the shadow is the reference twice: while the shadow is on and after it is
  // off again.
  const std::vector<TColor> plain = ScreenPixels(box, {0, 0, 120, 40});
  box->Style()->SetShadow(true);
  Pump();
  EXPECT_EQ(box->Width(), 123);
  EXPECT_EQ(box->Height(), 43);
  EXPECT_TRUE(box->ViewInfo()->Shadow);
  // The visible frame keeps its pixels; the shadow lies right and below it, from 3 pixels in.
  // The visible frame keeps its pixels; the shadow lies right of and below it, from 3 pixels in.
  RECT frame = box->ViewInfo()->BorderRect;
  // BorderRect lies inside the border, so growing it by the border width gives the outer edge of
  // the frame.
  InflateRect(&frame, box->ViewInfo()->BorderWidth, box->ViewInfo()->BorderWidth);
  EXPECT_EQ(ScreenPixel(box, frame.left, frame.top), ColorToRGB(clBlue));
  EXPECT_EQ(ScreenPixels(box, {0, 0, 120, 40}), plain);
  // The container starts at 10, 20, so this pixel shows the bare form.
  const TColor formColour = ScreenPixel(form, 5, 5);
  // The right edge is exclusive: frame.right is the first shadow column and frame.right + 2 the
  // last of three. Downwards the strip begins three rows below the frame's top.
  EXPECT_EQ(ScreenPixel(box, frame.right, frame.top + 3), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ScreenPixel(box, frame.right + 2, frame.bottom + 2), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ScreenPixel(box, frame.left + 3, frame.bottom), ColorToRGB(clBtnShadow));
  // One row higher than the strip's start, the form must still show through.
  EXPECT_EQ(ScreenPixel(box, frame.right + 2, frame.top + 2), formColour) << "the corner shows the parent";
  EXPECT_EQ(ScreenPixel(box, frame.left + 2, frame.bottom + 2), formColour) << "the corner shows the parent";
  box->Style()->SetShadow(false);
  Pump();
  EXPECT_EQ(box->Width(), 120);
  EXPECT_EQ(box->Height(), 40);
  EXPECT_EQ(ScreenPixels(box, {0, 0, 120, 40}), plain);
}

TEST_F(CxContainerFrameByStateTest, TabAndShiftTabLeaveTheContainer) {
  TForm* form = MakeForm();
  TcxButton* first = Add<TcxButton>(form, 10, 100, 80, 30);
  TcxContainer* box = MakeContainer(form, 10);
  TcxButton* last = Add<TcxButton>(form, 150, 100, 80, 30);
  // The tab order is fixed explicitly, with the container between the two buttons, so that one
  // step either way has to leave it.
  first->SetTabOrder(0);
  box->SetTabOrder(1);
  last->SetTabOrder(2);
  form->Show();
  Pump();
  box->SetFocus();
  Pump();
  ASSERT_TRUE(box->Focused());
  Key(VK_TAB);
  EXPECT_TRUE(last->Focused());
  // The extra 1 makes this Shift+Tab, which steps back from the last button. The container has no
  // inner control here, so it takes the focus itself.
  Key(VK_TAB, 1);
  EXPECT_TRUE(box->Focused());
  Key(VK_TAB, 1);
  EXPECT_TRUE(first->Focused());
}

}  // namespace cont_frame
