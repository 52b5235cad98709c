// Overlapping windowed controls stack in their parent's order, a later one above an earlier one,
// alike for what the screen shows, where a click lands and what ControlAtPos answers; BringToFront,
// SendToBack and a recreated window keep that order.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/tests/FormsTestSupport.h"

namespace {

// A panel whose window a test may make again.
class TStackedPanel : public TTestPanel {
  TRENVIK_CLASS(TStackedPanel, TTestPanel);

 public:
  using TTestPanel::TTestPanel;
  using TWinControl::RecreateWnd;
};

TRENVIK_IMPLEMENT_CLASS(TStackedPanel)

class ControlStacking : public FormsTest {
 protected:
  // Three panels of their own colours, each 40 pixels right of and below the one before, so that
  // the point (70, 70) of the form's client area lies in all three.
  std::vector<TStackedPanel*> MakeOverlappingPanels(TForm* form) {
    std::vector<TStackedPanel*> panels;
    const TColor colours[] = {clRed, clLime, clBlue};
    for (int i = 0; i < 3; ++i) {
      auto* panel = new TStackedPanel(form);
      panel->SetName(u"Panel" + IntToStr(i));
      panel->SetColor(colours[i]);
      panel->SetBounds(10 + 30 * i, 10 + 30 * i, 100, 100);
      panel->SetParent(form);
      panels.push_back(panel);
    }
    return panels;
  }

  // Which panel the screen shows, a click reaches and the form finds at the shared point.
  struct TOnTop {
    TColor Shown;
    TControl* Clicked;
    TControl* Found;
  };
  TOnTop OnTopAt(TForm* form) {
    Pump();
    const POINT client{70, 70};
    const POINT screen = form->ClientToScreen(client);
    HDC dc = GetDC(nullptr);
    const COLORREF shown = GetPixel(dc, screen.x, screen.y);
    ReleaseDC(nullptr, dc);
    return {static_cast<TColor>(shown), FindControl(WindowFromPoint(screen)), form->ControlAtPos(client, true, true)};
  }
};

TEST_F(ControlStacking, ALaterControlIsAboveAnEarlierOneOnScreenForClicksAndHitTests) {
  TForm* form = MakeForm();
  std::vector<TStackedPanel*> panels = MakeOverlappingPanels(form);
  form->Show();
  TOnTop top = OnTopAt(form);
  EXPECT_EQ(top.Shown, clBlue);
  EXPECT_EQ(top.Clicked, panels[2]);
  EXPECT_EQ(top.Found, panels[2]);

  panels[0]->BringToFront();
  top = OnTopAt(form);
  EXPECT_EQ(top.Shown, clRed);
  EXPECT_EQ(top.Clicked, panels[0]);
  EXPECT_EQ(top.Found, panels[0]);

  panels[0]->SendToBack();
  top = OnTopAt(form);
  EXPECT_EQ(top.Shown, clBlue);
  EXPECT_EQ(top.Clicked, panels[2]);
  EXPECT_EQ(top.Found, panels[2]);
}

TEST_F(ControlStacking, AWindowMadeAgainKeepsItsPlaceInTheOrder) {
  TForm* form = MakeForm();
  std::vector<TStackedPanel*> panels = MakeOverlappingPanels(form);
  form->Show();
  Pump();
  // The middle one made again: still above the first, still below the last.
  panels[1]->RecreateWnd();
  panels[2]->SetVisible(false);
  TOnTop top = OnTopAt(form);
  EXPECT_EQ(top.Shown, clLime);
  EXPECT_EQ(top.Clicked, panels[1]);
  panels[2]->SetVisible(true);
  top = OnTopAt(form);
  EXPECT_EQ(top.Shown, clBlue);
  EXPECT_EQ(top.Clicked, panels[2]);
}

}  // namespace
