/*
 * Checks where a combo box's drop-down window lands, how dragging its grip sizes it, and how its
 * bottom or top panel is laid out and drawn. Each test builds a form and combo with MakeCombo,
 * opens the list by keyboard, then drives it with simulated mouse input and compares bounds, view
 * info and screen pixels. The form and combo fields are shared by the helpers, so MakeCombo has to
 * run before them, and the popup has to be open before its rectangles mean anything.
 */
#include "cx/editors/cxEditPopupWindow.h"

#include <functional>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/tests/cxEditPopupTestUtil.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "cx/foundation/dxThemeManager.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/gdi/VsStyle.h"
#include "platform/gdi/testing/TestThemeProvider.h"

namespace {

// The popup window through a sizeable combo box list, whose popup shows the system panel.
class CxEditPopupWindowTest : public CxControlsTest {
 protected:
  // The two tops decide on which side of the edit the popup finds room. The combo is focused last
  // because Open sends its key to whatever has the focus. The thirty items give the list more rows
  // than it shows at first, so a larger popup has rows to fill.
  void MakeCombo(int AFormTop, int AEditTop, bool AShadow = false) {
    form = MakeForm(100, AFormTop, 420, 300);
    combo = Add<TcxComboBox>(form, 10, AEditTop, 200, 21);
    combo->Style()->SetShadow(AShadow);
    for (int i = 0; i < 30; ++i) combo->ActiveProperties()->Items()->Add(u"Строка " + IntToStr(i));
    combo->ActiveProperties()->SetDropDownSizeable(true);
    form->Show();
    Pump();
    combo->SetFocus();
    Pump();
  }
  // Asked of the combo at each use, so the helpers follow the combo of the latest MakeCombo call.
  TcxCustomEditPopupWindow* Popup() { return combo->PopupWindow(); }
  TcxCustomEditPopupWindowViewInfo* Info() { return Popup()->EditViewInfo(); }
  int Row() { return combo->ComboLookupData()->ListBox()->GetItemHeight(-1); }
  void Open() {
    Key(VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
  }
  void DragGrip(int DX, int DY) { DragPopupGrip(Popup(), DX, DY); }
  // These are screen coordinates, which lets the tests compare them directly with
  // OwnerScreenBounds.
  RECT Bounds() {
    return {Popup()->Left(), Popup()->Top(), Popup()->Left() + Popup()->Width(), Popup()->Top() + Popup()->Height()};
  }

  TForm* form = nullptr;
  TcxComboBox* combo = nullptr;
};

// Each case builds its own form, since the position and the shadow have to be set before the popup
// opens.
TEST_F(CxEditPopupWindowTest, TheGripCornerFollowsWhereThePopupLandedAndAShadowLowersAnUpwardOne) {
  struct Case {
    const char* name;
    int formTop, editTop;
    bool shadow;
    int corner;
    // The popup's bottom less the edit's top, for the upward ones.
    int overlap;
  };
  // The form's top plus the edit's top puts the edit at about 110 or 690. At 690 the popup no
  // longer goes below the edit and opens upward.
  const Case cases[] = {
      {"below", 100, 10, false, cxGripBottomRight, 0},
      {"above", 440, 250, false, cxGripTopRight, 0},
      {"above with a shadow", 440, 250, true, cxGripTopRight, 3},
  };
  for (const Case& c : cases) {
    MakeCombo(c.formTop, c.editTop, c.shadow);
    Open();
    EXPECT_EQ(Info()->SizeGripCorner, c.corner) << c.name;
    const RECT grip = Info()->SizeGripRect;
    const RECT panel = Info()->SysPanelRect;
    if (c.corner == cxGripTopRight) {
      EXPECT_EQ(grip.top, panel.top) << c.name;
      // Without a shadow the popup's bottom meets the edit's top exactly; with one it reaches 3
      // pixels over the edit.
      EXPECT_EQ(Bounds().bottom - Popup()->OwnerScreenBounds().top, c.overlap) << c.name;
    } else {
      EXPECT_EQ(grip.bottom, panel.bottom) << c.name;
      EXPECT_EQ(Bounds().top, Popup()->OwnerScreenBounds().bottom) << c.name;
    }
    EXPECT_EQ(grip.right, panel.right) << c.name;
    KeepCheckedScreen(c.name);
    // The popup is closed before its form goes, and Forget is told of the deleted form so that the
    // fixture no longer counts on it.
    Key(VK_ESCAPE);
    delete form;
    Forget(form);
  }
}

// Width follows the mouse pixel by pixel, while height changes by whole rows only.
TEST_F(CxEditPopupWindowTest, GrowingByTheGripKeepsWholeRowsAndTheSizeIsKeptForTheNextOpening) {
  MakeCombo(100, 10);
  Open();
  const RECT before = Bounds();
  const int listBefore = combo->ComboLookupData()->ListBox()->Height();
  DragGrip(30, Row() - 2);  // less than a row more
  RECT after = Bounds();
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right - before.right, 30);
  EXPECT_EQ(after.bottom, before.bottom);
  // DragPopupGrip reads the grip's place afresh, so what the first drag had left over is not
  // carried on. Added up, Row() - 2 and 2 * Row() + 3 would make three rows and a pixel; two rows
  // are expected.
  DragGrip(0, 2 * Row() + 3);  // two rows and a bit
  after = Bounds();
  EXPECT_EQ(after.bottom - before.bottom, 2 * Row());
  EXPECT_EQ(combo->ComboLookupData()->ListBox()->Height(), listBefore + 2 * Row());
  KeepCheckedScreen("grown by two rows");
  Key(VK_ESCAPE);
  ASSERT_FALSE(combo->DroppedDown());
  // The properties are read after closing, and the next opening must take its size from the same
  // numbers.
  EXPECT_EQ(combo->ActiveProperties()->PopupWidth(), after.right - after.left);
  EXPECT_EQ(combo->ActiveProperties()->PopupHeight(), after.bottom - after.top);
  Open();
  EXPECT_EQ(Bounds().right - Bounds().left, after.right - after.left);
  EXPECT_EQ(Bounds().bottom - Bounds().top, after.bottom - after.top);
}

TEST_F(CxEditPopupWindowTest, AnUpwardPopupIsSizedByItsTopEdgeAndStaysOnTheEdit) {
  MakeCombo(440, 250);
  Open();
  ASSERT_EQ(Info()->SizeGripCorner, cxGripTopRight);
  const RECT before = Bounds();
  // The grip is at the top here, so a negative distance makes the popup taller.
  DragGrip(0, -3 * Row());
  const RECT after = Bounds();
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_EQ(before.top - after.top, 3 * Row());
  EXPECT_EQ(after.bottom, Popup()->OwnerScreenBounds().top);
}

TEST_F(CxEditPopupWindowTest, ASizeablePopupWithItsPanelIsNeverNarrowerThanItsButtonsAndGrip) {
  MakeCombo(100, 10);
  Open();
  // The drag goes left by twice the edit's width, so the lower limit decides the result and not
  // the distance.
  DragGrip(-400, 0);
  const int panel = Info()->GetSysPanelHeight();
  // With a panel 20 high this gives 16 + 18 + 10 = 44 besides the borders.
  const int least = Info()->GetBorders().Width() + (panel - 4) + (panel - 2) + 10;
  EXPECT_EQ(Popup()->Width(), least);
  // The close button and the grip do not overlap.
  EXPECT_LE(Info()->CloseButtonRect.right, Info()->SizeGripRect.left);
}

TEST_F(CxEditPopupWindowTest, TheEdgesNextToTheGripSizeAndTheOthersDoNot) {
  MakeCombo(100, 10);
  Open();
  // GetSizingDirection takes points in the popup's own coordinates, so the rectangle starts at 0,
  // 0. Taking a third of the other side keeps each edge point away from the corners, where two
  // directions would meet.
  const RECT b{0, 0, Popup()->Width(), Popup()->Height()};
  struct Case {
    const char* name;
    POINT p;
    bool sizes;
    POINT direction;
  };
  const Case cases[] = {
      {"right edge", {b.right - 1, b.bottom / 3}, true, {1, 0}},
      {"bottom edge", {b.right / 3, b.bottom - 1}, true, {0, 1}},
      {"left edge", {0, b.bottom / 3}, false, {0, 0}},
      {"top edge", {b.right / 3, 0}, false, {0, 0}},
      {"middle", {b.right / 2, b.bottom / 3}, false, {0, 0}},
  };
  for (const Case& c : cases) {
    POINT direction{};
    EXPECT_EQ(Info()->GetSizingDirection(c.p, direction), c.sizes) << c.name;
    EXPECT_EQ(direction.x, c.direction.x) << c.name;
    EXPECT_EQ(direction.y, c.direction.y) << c.name;
  }
  // The grip belongs to both edges, so its centre must give both directions at once: 1, 1.
  const RECT g = Info()->SizeGripRect;
  POINT direction{};
  EXPECT_TRUE(Info()->GetSizingDirection({(g.left + g.right) / 2, (g.top + g.bottom) / 2}, direction));
  EXPECT_EQ(direction.x, 1);
  EXPECT_EQ(direction.y, 1);
}

// With the native style and a theme, the system panel is as high as the theme's size box and small
// close button need, and both are the theme's parts in their states.
TEST_F(CxEditPopupWindowTest, ANativePopupDrawsTheThemesGripAndCloseButton) {
  TestThemeProvider provider;
  provider.SetPartSize(u"ScrollBar", SBP_SIZEBOX, 0, {26, 26});
  provider.SetPartSize(u"Window", WP_SMALLCLOSEBUTTON, 0, {15, 15});
  ScopedThemeProvider scope(&provider);
  // Themes opened earlier are closed once the provider is in place, so that the popup's parts are
  // measured and drawn through it.
  dxCloseAllThemes();
  MakeCombo(100, 10);
  combo->Style()->LookAndFeel()->SetNativeStyle(true);
  combo->Style()->SetPopupCloseButton(true);
  Pump();
  Open();
  Pump();
  TcxCustomEditPopupWindowViewInfo* info = Info();
  ASSERT_TRUE(info->NativeStyle);
  const RECT panel = info->SysPanelRect;
  const RECT grip = info->SizeGripRect;
  const RECT close = info->CloseButtonRect;
  // The two sizes given to the provider, 26 and 15, are what the layout is checked against from
  // here on.
  EXPECT_GE(panel.bottom - panel.top, 26) << "the panel holds the themed size box";
  EXPECT_GE(grip.right - grip.left, 28) << "the grip is the size box plus 2 at least";
  EXPECT_EQ(close.right - close.left, 15);
  EXPECT_EQ(close.bottom - close.top, 15);
  // Integer division rounds down: a panel 26 high puts the button (26 - 15) / 2 = 5 below the
  // panel's top.
  EXPECT_EQ(close.top - panel.top, (panel.bottom - panel.top - 15) / 2) << "centred in the panel";
  EXPECT_EQ(close.left, panel.left + 2) << "at the end the grip leaves free";

  // One recorded draw that matches in class, part, state and exact rectangle is enough; the order
  // and number of draws do not matter.
  auto drawnWith = [&](const char16_t* AClass, int APart, int AState, const RECT& ARect) {
    for (const TestThemeProvider::DrawCall& d : provider.Draws())
      if (d.className == AClass && d.part == APart && d.state == AState && EqualRect(&d.rect, &ARect)) return true;
    return false;
  };
  EXPECT_TRUE(drawnWith(u"ScrollBar", SBP_SIZEBOX, 1, grip)) << "the right-aligned size box";
  EXPECT_TRUE(drawnWith(u"Window", WP_SMALLCLOSEBUTTON, CBS_NORMAL, close));
  const POINT mid{(grip.left + grip.right) / 2, (grip.top + grip.bottom) / 2};
  EXPECT_EQ(ScreenPixel(Popup(), mid.x, mid.y), provider.FillColor(u"ScrollBar", SBP_SIZEBOX, 1));
  KeepCheckedScreen("themed popup panel");

  // Emptying the record first means the hot button found below was drawn after the mouse moved
  // onto it.
  provider.ClearDraws();
  SimulateMouseMove(At(Popup(), (close.left + close.right) / 2, (close.top + close.bottom) / 2));
  Pump();
  EXPECT_TRUE(drawnWith(u"Window", WP_SMALLCLOSEBUTTON, CBS_HOT, close)) << "hot under the mouse";
  Key(VK_ESCAPE);
}

// A drag of the grip cut short before the button comes up, in each way a user or the system cuts
// it: the frame it drew on the screen goes with it and the popup keeps its size, now and at the
// next opening.
TEST_F(CxEditPopupWindowTest, ASizingCutShortLeavesNoFrameOnTheScreenAndKeepsTheSize) {
  // The lambda that takes the capture holds this variable by reference: it is still null when the
  // cases are built and gets a new form in each pass.
  TForm* other = nullptr;
  struct Case {
    const char* name;
    std::function<void()> cut;
  };
  const Case cases[] = {
      {"cancel mode", [] { SendMessage(GetCapture(), WM_CANCELMODE, 0, 0); }},
      {"Esc", [] { Key(VK_ESCAPE); }},
      {"capture taken", [&other] { SetCapture(other->Handle()); }},
      {"edit disabled", [this] { combo->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeCombo(100, 10);
    other = MakeForm(600, 500, 100, 80);
    form->Show();
    Pump();
    // Making and showing forms may move the focus, and Open needs it on the combo.
    combo->SetFocus();
    Open();
    const RECT before = Bounds();
    const RECT g = Info()->SizeGripRect;
    const POINT p = Popup()->ClientToScreen(POINT{(g.left + g.right) / 2, (g.top + g.bottom) / 2});
    // If the cut drag were applied, it would change the width by 40 and the height by three rows,
    // so either change would show.
    const POINT to{p.x + 40, p.y + 3 * Row()};
    SimulateMouseMove(p);
    SimulateMouseDown(TSimButton::Left, p);
    Pump();
    SimulateMouseMove(to);
    Pump();
    ASSERT_TRUE(Popup()->IsSizing()) << "the grip's press sizes the popup";
    c.cut();
    Pump();
    // The other window must let go of the mouse before the button comes up, or the release would
    // go to it and not to the place under the mouse.
    if (GetCapture() == other->Handle()) ReleaseCapture();
    SimulateMouseUp(TSimButton::Left, to);
    Pump();
    // A cut may close the popup too, so the size is compared here only while it is open; the next
    // opening checks it for every case.
    if (combo->DroppedDown()) {
      const RECT after = Bounds();
      EXPECT_TRUE(EqualRect(&before, &after)) << "the cut sizing sized the popup";
    }
    combo->SetEnabled(true);
    combo->SetDroppedDown(false);
    Pump();
    // The screen is read as the cut left it, then again after a forced full repaint. A pixel that
    // differs was not the form's own painting. Reading after the repaint only would hide the
    // leftovers, and the popup is closed first so that it covers nothing.
    const std::vector<COLORREF> shown = cxWindowPixels(form);
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    const std::vector<COLORREF> painted = cxWindowPixels(form);
    ASSERT_EQ(shown.size(), painted.size());
    int left = 0;
    for (size_t i = 0; i < shown.size(); ++i) left += shown[i] != painted[i];
    EXPECT_EQ(left, 0) << "pixels of the sizing frame left on the screen";
    combo->SetFocus();
    Open();
    EXPECT_EQ(Bounds().right - Bounds().left, before.right - before.left) << "the next opening's width";
    EXPECT_EQ(Bounds().bottom - Bounds().top, before.bottom - before.top) << "the next opening's height";
    combo->SetDroppedDown(false);
    Pump();
    // Both forms are hidden so that they do not show under the windows of the next case.
    form->Hide();
    other->Hide();
    Pump();
  }
}

}  // namespace
