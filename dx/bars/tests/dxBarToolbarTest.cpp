/*
 * Drives floating toolbars of caption buttons with simulated mouse input and window messages, then
 * checks the bar's objects and the pixels on the screen. Each test builds its own bar, and the
 * input helpers pump messages before returning, so handlers and painting are done when the checks
 * run. The fixed-metrics font makes the expected rectangles exact pixel counts. ItemRect is in
 * client coordinates, so ScreenRectOf shifts it before a click or a pixel read. Checks of a
 * button's resting look need the mouse off the bar, because a hot button is framed differently.
 */
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarToolbarTest : public DxBarUiTest {};

TEST_F(DxBarToolbarTest, AFloatingBarLaysOutItsButtonsByCaption) {
  TdxBar* bar = MakeFloatingBar(200, 150, {u"Open", u"Save", u"Print"});
  TdxBarControl* control = bar->Control();
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(IsWindowVisible(control->Handle()));
  // Fixed font: 8 pixels a character, 16 high, 12 points. A caption button is its text plus the
  // point size long and max(text height + 6, ButtonHeight) thick.
  EXPECT_EQ(control->TextSize(), 22);
  struct TExpected {
    RECT rect;
  };
  // Open and Save take 4 * 8 + 12 = 44 pixels each and Print 5 * 8 + 12 = 52, so the right edges
  // fall at 44, 88 and 140 with no gap between buttons.
  const RECT expected[] = {{0, 0, 44, 22}, {44, 0, 88, 22}, {88, 0, 140, 22}};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->ItemLinks()->Items(i)->ItemRect(), expected[i]) << i;
  RECT client = control->ClientRect();
  EXPECT_EQ(client, (RECT{0, 0, 140, 22}));
  RECT window;
  GetWindowRect(control->Handle(), &window);
  EXPECT_EQ(window.left, 200);
  EXPECT_EQ(window.top, 150);
  // FloatLeft and FloatTop place the outer window corner, while the buttons fill the client area,
  // so the borders are added to the size and not to the position.
  EXPECT_EQ(window.right - window.left, 140 + bar->GetFloatBorderWidth(dsNone));
  EXPECT_EQ(window.bottom - window.top, 22 + bar->GetFloatBorderHeight(dsNone));
  KeepCheckedScreen();
}

TEST_F(DxBarToolbarTest, HotTrackingFramesTheButtonUnderTheMouse) {
  TdxBar* bar = MakeFloatingBar(200, 150, {u"Open", u"Save"});
  TdxBarControl* control = bar->Control();
  RECT save = ScreenRectOf(bar->ItemLinks()->Items(1));
  COLORREF face = ColorToRGB(clBtnFace);
  // SetUp parks the mouse at (1020, 760), so nothing is hot yet and the corner shows the plain
  // face.
  EXPECT_EQ(ScreenPixel(save.left, save.top), face);
  MoveTo(CentreOf(save));
  EXPECT_EQ(control->SelectedControl(), bar->ItemLinks()->Items(1)->Control());
  // The enhanced look frames a hot button with a raised inner edge.
  EXPECT_EQ(ScreenPixel(save.left, save.top), GetSysColor(COLOR_BTNHIGHLIGHT));
  // A RECT excludes its right and bottom edges, so the last pixel of the button is one in from
  // each.
  EXPECT_EQ(ScreenPixel(save.right - 1, save.bottom - 1), GetSysColor(COLOR_BTNSHADOW));
  KeepCheckedScreen("hot");
  MoveTo(POINT{900, 700});
  EXPECT_EQ(control->SelectedControl(), nullptr);
  EXPECT_EQ(ScreenPixel(save.left, save.top), face);
}

TEST_F(DxBarToolbarTest, AClickRunsTheItemAndLeavesTheChain) {
  TdxBar* bar = MakeFloatingBar(200, 150, {u"Open", u"Save"});
  auto* save = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(1)->Item());
  int clicks = 0;
  bool pressedWhileRunning = false;
  // Pressed is sampled inside the handler, since by the time ClickAt returns the button has been
  // released and the state can no longer be seen.
  save->OnClick = [&](TObject*) {
    ++clicks;
    pressedWhileRunning = bar->ItemLinks()->Items(1)->Control()->Pressed();
  };
  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(1))));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(pressedWhileRunning);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_FALSE(bar->Control()->Active());
  EXPECT_FALSE(bar->ItemLinks()->Items(1)->Control()->Pressed());

  // Without unclick-after-doing the button comes up before its handler runs. The handler
  // overwrites pressedWhileRunning on every click, and the count of 2 shows that the false below
  // comes from this second run.
  save->SetUnclickAfterDoing(false);
  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(1))));
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(pressedWhileRunning);
}

TEST_F(DxBarToolbarTest, ARaisingHandlerReachesTheApplicationAndTheBarStaysResponsive) {
  TdxBar* bar = MakeFloatingBar(200, 150, {u"Open", u"Save"});
  auto* open = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(0)->Item());
  auto* save = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(1)->Item());
  open->OnClick = [](TObject*) { throw Exception(u"cannot open"); };
  int saves = 0;
  save->OnClick = [&](TObject*) { ++saves; };
  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
  // The fixture's OnException handler collects the messages. Comparing the whole vector also shows
  // that the exception was reported exactly once.
  EXPECT_EQ(exceptions, (std::vector<String>{u"cannot open"}));
  EXPECT_EQ(ActiveBarControl(), nullptr);
  // A click on the other button shows that the exception left no pressed or active state behind to
  // swallow later input.
  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(1))));
  EXPECT_EQ(saves, 1);
}

TEST_F(DxBarToolbarTest, ACheckButtonTogglesAndShowsDown) {
  TdxBar* bar = MakeFloatingBar(200, 150, {u"Bold"});
  auto* bold = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(0)->Item());
  bold->SetButtonStyle(bsChecked);
  RECT r = ScreenRectOf(bar->ItemLinks()->Items(0));
  ClickAt(CentreOf(r));
  EXPECT_TRUE(bold->Down());
  MoveTo(POINT{900, 700});
  // Down and not hot: a sunken frame around the checker pattern.
  EXPECT_EQ(ScreenPixel(r.left, r.top), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(ScreenPixel(r.right - 1, r.bottom - 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  KeepCheckedScreen("down");
  ClickAt(CentreOf(r));
  EXPECT_FALSE(bold->Down());
}

// Down changed in code, or by a click on another button of the group, shows on every control.
TEST_F(DxBarToolbarTest, DownShowsOnTheBarWhoeverSetsIt) {
  TdxBar* bar = MakeFloatingBar(200, 150, {u"Left", u"Right"});
  TdxBarButton* buttons[2];
  RECT rects[2];
  for (int i = 0; i < 2; ++i) {
    buttons[i] = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(i)->Item());
    buttons[i]->SetButtonStyle(bsChecked);
    // Sharing a nonzero group makes the two check buttons exclusive: setting one down releases the
    // other.
    buttons[i]->SetGroupIndex(1);
    rects[i] = ScreenRectOf(bar->ItemLinks()->Items(i));
  }
  // Down and not hot: a sunken frame; up: the face.
  auto looksDown = [&](int i) { return ScreenPixel(rects[i].left, rects[i].top) == GetSysColor(COLOR_BTNSHADOW); };
  auto looksUp = [&](int i) { return ScreenPixel(rects[i].left, rects[i].top) == static_cast<COLORREF>(ColorToRGB(clBtnFace)); };
  buttons[0]->SetDown(true);
  // SetDown is called from code with no input helper to pump for it, so the repaint has to be let
  // through before pixels are read.
  Pump();
  EXPECT_TRUE(looksDown(0));
  EXPECT_TRUE(looksUp(1));
  KeepCheckedScreen("set-in-code");
  ClickAt(CentreOf(rects[1]));
  // The click leaves the mouse over the second button; it moves away so that both corners show the
  // resting look that the lambdas test for.
  MoveTo(POINT{900, 700});
  EXPECT_FALSE(buttons[0]->Down());
  EXPECT_TRUE(buttons[1]->Down());
  EXPECT_TRUE(looksUp(0)) << "the button the group released still looks down";
  EXPECT_TRUE(looksDown(1));
  KeepCheckedScreen("other-clicked");
  // The same release in the other direction, now with code undoing what a click had set.
  buttons[0]->SetDown(true);
  Pump();
  EXPECT_TRUE(looksDown(0));
  EXPECT_TRUE(looksUp(1));
}

TEST_F(DxBarToolbarTest, AFloatingBarWrapsAtItsClientWidthBeforeTheGroupThatDoesNotFit) {
  // Built by hand because the group start and the client width must be set before the bar is first
  // shown.
  TdxBar* bar = manager->Bars()->Add();
  bar->SetCaption(u"Edit");
  bar->SetFloatLeft(100);
  bar->SetFloatTop(100);
  AddButton(bar, u"Cut");
  AddButton(bar, u"Copy");
  AddButton(bar, u"Undo", true);
  AddButton(bar, u"Redo");
  // Cut 36, Copy 44 | Undo 44, Redo 44: at 140 the line breaks before Undo, not before Redo.
  bar->SetFloatClientWidth(140);
  bar->SetVisible(true);
  Pump();
  const auto& links = *bar->ItemLinks();
  EXPECT_EQ(links.Items(1)->ItemRect(), (RECT{36, 0, 80, 22}));
  EXPECT_EQ(links.Items(2)->ItemRect(), (RECT{0, 28, 44, 50}));  // the separator (6) lies between the lines
  EXPECT_EQ(links.Items(3)->ItemRect(), (RECT{44, 28, 88, 50}));
  EXPECT_TRUE(links.Items(2)->Control()->LineBreak());
  // The client shrinks to its widest line, 44 + 44 = 88, and does not keep the 140 asked for. The
  // height is 22 + 6 + 22 = 50.
  EXPECT_EQ(bar->Control()->ClientRect(), (RECT{0, 0, 88, 50}));
  KeepCheckedScreen();
}

// Six 44-pixel buttons: the bar sized by its frame takes the lines its links need there.
TEST_F(DxBarToolbarTest, AFloatingBarSizedByItsFrameTakesTheSizeItsLinksNeed) {
  TdxBar* bar = MakeFloatingBar(200, 150, {u"Open", u"Open", u"Open", u"Open", u"Open", u"Open"});
  TdxBarControl* control = bar->Control();
  RECT window;
  GetWindowRect(control->Handle(), &window);
  const int frameWidth = bar->GetFloatBorderWidth(dsNone), frameHeight = bar->GetFloatBorderHeight(dsNone);
  EXPECT_EQ(window.right - window.left, 6 * 44 + frameWidth);

  // WM_NCHITTEST takes screen coordinates packed into two 16-bit halves; the WORD casts keep a
  // negative coordinate from spilling into the other half.
  auto hit = [&](int X, int Y) {
    return SendMessage(control->Handle(), WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(X), static_cast<WORD>(Y)));
  };
  const int middleY = (window.top + window.bottom) / 2;
  EXPECT_EQ(hit(window.right - 1, middleY), HTRIGHT);
  EXPECT_EQ(hit(window.left, middleY), HTLEFT);
  EXPECT_EQ(hit(window.right - 1, window.bottom - 1), HTBOTTOM) << "a corner sizes along one axis";
  // Just above the bottom frame the same right edge sizes sideways again.
  EXPECT_EQ(hit(window.right - 1, window.bottom - GetSystemMetrics(SM_CYFRAME) - 1), HTRIGHT);
  EXPECT_EQ(hit(window.left + frameWidth + 10, middleY), HTCLIENT);

  struct TCase {
    WPARAM edge;
    RECT asked;
    RECT expected;
  };
  // Only the dimension of the dragged edge counts, and the opposite edge stays put. Dragging the
  // right edge to 100 fits 2 * 44 = 88, so six buttons need three lines, 3 * 22 = 66, whatever
  // height was asked. Dragging the left edge keeps 400 as the right side. A height of 44 gives two
  // lines, the longer of 5 * 44 = 220.
  const TCase cases[] = {
      // 100 wide holds two buttons a line: three lines.
      {WMSZ_RIGHT, {200, 150, 300 + frameWidth, 160}, {200, 150, 288 + frameWidth, 150 + 66 + frameHeight}},
      {WMSZ_LEFT, {400 - 100 - frameWidth, 150, 400, 160}, {400 - 88 - frameWidth, 150, 400, 150 + 66 + frameHeight}},
      // Two lines high: the widest bar of two lines, five buttons and one.
      {WMSZ_BOTTOM, {200, 150, 210, 150 + 44 + frameHeight}, {200, 150, 200 + 220 + frameWidth, 150 + 44 + frameHeight}},
      {WMSZ_TOP, {200, 300 - 44 - frameHeight, 210, 300}, {200, 300 - 44 - frameHeight, 200 + 220 + frameWidth, 300}},
      // Never above -15.
      {WMSZ_RIGHT, {200, -40, 300 + frameWidth, 0}, {200, -15, 288 + frameWidth, -15 + 66 + frameHeight}},
      // A corner keeps the bounds.
      {WMSZ_BOTTOMRIGHT, {0, 0, 999, 999}, control->BoundsRect()},
  };
  for (const TCase& c : cases) {
    // WM_SIZING is answered by rewriting the rectangle in place, so each case works on a copy.
    RECT r = c.asked;
    SendMessage(control->Handle(), WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r, c.expected) << c.edge;
  }

  // The size the frame gave it is the bar's own: hidden and shown again, it comes back at that size.
  RECT sized{200, 150, 300 + frameWidth, 160};
  // Does by hand what a frame drag does: the bar first corrects the rectangle, then the window is
  // moved to the corrected one. From here on sized holds the corrected bounds.
  SendMessage(control->Handle(), WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&sized));
  SetWindowPos(control->Handle(), nullptr, sized.left, sized.top, sized.right - sized.left, sized.bottom - sized.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  EXPECT_EQ(bar->FloatClientWidth(), 88);
  EXPECT_EQ(bar->FloatClientHeight(), 66);
  EXPECT_EQ(bar->FloatLeft(), 200);
  EXPECT_EQ(bar->FloatTop(), 150);
  bar->SetVisible(false);
  bar->SetVisible(true);
  Pump();
  ASSERT_NE(bar->Control(), nullptr);
  // The window is looked up through the bar again, because hiding takes the bar's control away and
  // the earlier control pointer must not be used after it.
  GetWindowRect(bar->Control()->Handle(), &window);
  EXPECT_EQ(window, sized);
}

}  // namespace
