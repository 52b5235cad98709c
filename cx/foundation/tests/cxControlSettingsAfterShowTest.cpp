// The base control's settings changed once it is shown (scroll style, look), the keys it asks for
// inside a panel, its font arriving from the form, and its capture object told when the mouse goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

namespace control_after_show {

// Paints its client bounds white and keeps a vertical range of 100 lines, 10 to a page.
class TProbe : public TcxControl {
 public:
  explicit TProbe(TComponent* AOwner) : TcxControl(AOwner) {}
  std::vector<WORD> keys;

  void InitScrollBarsParameters() override {
    SetScrollBarInfo(sbVertical, 0, 99, 1, 10, 0, true, true);
    SetScrollBarInfo(sbHorizontal, 0, 0, 1, 10, 0, true, true);
  }
  void KeyDown(WORD& Key, TShiftState Shift) override {
    keys.push_back(Key);
    TcxControl::KeyDown(Key, Shift);
  }

 protected:
  void Paint() override {
    TcxControl::Paint();
    Canvas()->Brush()->SetColor(clWhite);
    Canvas()->FillRect(GetClientBounds());
  }
};

class TCaptureProbe : public TObject, public IcxMouseCaptureObject {
 public:
  void DoCancelMode() override { ++lost; }
  int lost = 0;
};

class TFontProbe : public IcxFontListener {
 public:
  void FontChanged(TObject*, TFont* AFont) override { sizes.push_back(AFont->Size()); }
  std::vector<int> sizes;
};

class CxControlAfterShow : public CxControlsTest {
 protected:
  // A probe on a panel of a form, with an edit beside the panel.
  TProbe* Show() {
    form_ = MakeForm(100, 100, 420, 300);
    panel_ = Add<TPanel>(form_, 0, 0, 240, 200);
    edit_ = Add<TEdit>(form_, 260, 10, 100, 24);
    auto* c = new TProbe(form_);
    c->SetParent(panel_);
    c->SetBounds(10, 10, 200, 150);
    c->LookAndFeel()->SetKind(lfStandard);
    form_->Show();
    Pump();
    return c;
  }
  TForm* form_ = nullptr;
  TPanel* panel_ = nullptr;
  TEdit* edit_ = nullptr;
};

// Taking the scroll bars away after showing hides the bar, gives its room to the client bounds and
// paints the control over the place where the bar was.
TEST_F(CxControlAfterShow, ScrollBarsTakenAwayAfterShowingLeaveTheControlPaintedThere) {
  TProbe* c = Show();
  ASSERT_TRUE(c->VScrollBarVisible());
  const RECT withBar = c->GetClientBounds();
  const int x = withBar.right + 2, y = 40;
  ASSERT_NE(ColorToRGB(ScreenPixel(c, x, y)), ColorToRGB(clWhite));
  c->SetScrollBars(ssHorizontal);
  Pump();
  EXPECT_FALSE(c->VScrollBarVisible());
  EXPECT_EQ(c->GetClientBounds().right, c->ClientWidth());
  EXPECT_EQ(ColorToRGB(ScreenPixel(c, x, y)), ColorToRGB(clWhite));
  c->SetScrollBars(ssBoth);
  Pump();
  EXPECT_TRUE(c->VScrollBarVisible());
  EXPECT_NE(ColorToRGB(ScreenPixel(c, x, y)), ColorToRGB(clWhite));
}

// A border set after showing, and a look changed after that, are drawn without a repaint asked for;
// the client bounds follow the border's width and the control paints its own white inside it.
TEST_F(CxControlAfterShow, ABorderAndALookChangedAfterShowingAreDrawn) {
  TProbe* c = Show();
  c->SetScrollBars(ssNone);
  Pump();
  ASSERT_EQ(ColorToRGB(ScreenPixel(c, 0, 40)), ColorToRGB(clWhite));
  c->SetBorderStyle(cxcbsDefault);
  Pump();
  const int standard = c->GetBorderSize();
  ASSERT_EQ(standard, 2);
  EXPECT_EQ(c->GetClientBounds().left, standard);
  EXPECT_NE(ColorToRGB(ScreenPixel(c, 1, 40)), ColorToRGB(clWhite));
  EXPECT_EQ(ColorToRGB(ScreenPixel(c, 2, 40)), ColorToRGB(clWhite));

  c->LookAndFeel()->SetKind(lfUltraFlat);
  Pump();
  ASSERT_EQ(c->GetBorderSize(), 1);
  EXPECT_EQ(c->GetClientBounds().left, 1);
  EXPECT_NE(ColorToRGB(ScreenPixel(c, 0, 40)), ColorToRGB(clWhite));
  // The standard border's inner line is gone: the control's white reaches the new border.
  EXPECT_EQ(ColorToRGB(ScreenPixel(c, 1, 40)), ColorToRGB(clWhite));
}

// Inside a panel, Tab and the arrows reach the control only when it asks for them; otherwise Tab
// moves on to the next control.
TEST_F(CxControlAfterShow, TheKeysItAsksForReachItInsideAPanel) {
  struct TCase {
    TcxWantedKeys wanted;
    WORD key;
    bool reaches;
  };
  const std::vector<TCase> cases = {
      {{}, VK_TAB, false}, {{wkTab}, VK_TAB, true}, {{wkArrows}, VK_DOWN, true}, {{wkArrows}, VK_TAB, false}};
  TProbe* c = Show();
  for (const TCase& t : cases) {
    SCOPED_TRACE(testing::Message() << "key " << t.key);
    c->SetKeys(t.wanted);
    c->SetFocus();
    Pump();
    ASSERT_TRUE(c->Focused());
    c->keys.clear();
    Key(t.key);
    const bool reached = std::find(c->keys.begin(), c->keys.end(), t.key) != c->keys.end();
    EXPECT_EQ(reached, t.reaches);
    if (t.key == VK_TAB) {
      EXPECT_EQ(c->Focused(), t.reaches);
    }
  }
}

// A font the control takes from its form reaches its font listeners.
TEST_F(CxControlAfterShow, AFontFromTheFormReachesTheListeners) {
  TProbe* c = Show();
  TFontProbe listener;
  c->AddFontListener(&listener);
  form_->Font()->SetSize(14);
  Pump();
  c->RemoveFontListener(&listener);
  ASSERT_FALSE(listener.sizes.empty());
  EXPECT_EQ(listener.sizes.back(), 14);
  EXPECT_EQ(c->Font()->Size(), 14);
}

// The capture object hears once that the mouse went, whether the button was released or the mouse
// was taken away by a cancel, and the control lets the mouse go.
TEST_F(CxControlAfterShow, TheCaptureObjectHearsOnceThatTheMouseWent) {
  for (bool release : {true, false}) {
    SCOPED_TRACE(release ? "button released" : "mode cancelled");
    TProbe* c = Show();
    TCaptureProbe capture;
    Down(c, 50, 50);
    Pump();
    c->SetMouseCaptureObject(&capture);
    ASSERT_EQ(GetCapture(), c->Handle());
    if (release) {
      Up(c, 50, 50);
    } else {
      SendMessage(c->Handle(), WM_CANCELMODE, 0, 0);
      Up(c, 50, 50);
    }
    Pump();
    EXPECT_EQ(capture.lost, 1);
    EXPECT_EQ(c->MouseCaptureObject(), nullptr);
    EXPECT_NE(GetCapture(), c->Handle());
  }
}

}  // namespace control_after_show
