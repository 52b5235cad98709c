/*
 * Checks the button from its bare properties up to its behaviour on screen. The first tests use a
 * button without a parent and ask it for clamped values, assigned colours, painter class and menu
 * position. The others put buttons on a shown form, drive them with simulated mouse and keys, then
 * read screen pixels, window styles, the mouse capture and click counters. Menu tests need their
 * script in place before the click that opens the menu, because the steps run while the menu's
 * modal loop has control; what they record is checked after the loop has ended.
 */
#include "cx/foundation/cxButtons.h"

#include <memory>
#include <vector>

#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/native/ButtonControls.h"
#include "platform/gdi/testing/TestThemeProvider.h"

namespace {

// The caller owns the bitmap and passes a bare pointer to the button. At 8 x 8 pixels its centre
// lies at offset (4, 4), well away from the transparent corner, and that is where the tests sample
// it.
std::unique_ptr<TBitmap> RedGlyph() {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(8, 8);
  b->Canvas()->Brush()->SetColor(clRed);
  b->Canvas()->FillRect({0, 0, 8, 8});
  b->Canvas()->SetPixels(0, 7, clWhite);  // the bottom-left pixel names the transparent colour
  return b;
}

TEST(CxButtonProperties, NumGlyphsMarginAndColours) {
  TcxButton button(nullptr);
  // Out-of-range values are brought to the nearest allowed one: 7 images become 4, and a margin of
  // -2 becomes -1.
  button.SetNumGlyphs(7);
  EXPECT_EQ(button.NumGlyphs(), 4);
  button.SetMargin(-2);
  EXPECT_EQ(button.Margin(), -1);
  button.SetMargin(3);
  EXPECT_EQ(button.Margin(), 3);

  TcxButtonColors* colors = button.Colors();
  colors->SetHot(clYellow);
  EXPECT_TRUE(colors->AssignedColors().Contains(cxbsHot));
  // Both clNone and clDefault take a colour back. The state then leaves the assigned set, and the
  // colour reads as clDefault whichever of the two was given.
  colors->SetHot(clNone);
  EXPECT_FALSE(colors->AssignedColors().Contains(cxbsHot));
  EXPECT_EQ(colors->Hot(), clDefault);
  colors->SetPressed(clBlue);
  colors->SetPressed(clDefault);
  EXPECT_TRUE(colors->AssignedColors().Empty());
}

TEST(CxButtonProperties, TheAssignedColoursArePublishedAndFollowTheColoursButAreNeverStored) {
  TcxButton button(nullptr);
  TcxButtonColors* colors = button.Colors();
  colors->SetHot(clYellow);
  colors->SetDisabled(clGray);
  EXPECT_EQ(GetSetProp(colors, u"AssignedColors"), u"[cxbsHot,cxbsDisabled]");
  // The set has two members at this point, so the property counts as not stored even when it is
  // not empty.
  EXPECT_FALSE(GetPropInfo(colors, u"AssignedColors")->IsStored(colors));
}

TEST(CxButtonProperties, WhoPaintsAndWithWhichPainter) {
  // The platform paints only in the rows that combine system paint, the standard kind, no glyph,
  // and either the standard look or native style with themes. The painter is chosen separately:
  // the themed drop-down row gets the themed painter although the button draws itself, and native
  // style without themes falls back to the painter of the look's kind.
  struct Case {
    const char* name;
    TcxButtonKind kind;
    bool useSystemPaint, glyph;
    TcxLookAndFeelKind look;
    bool native, themes;
    bool systemPaint;
    TcxLookAndFeelPainterClass painter;
  } cases[] = {
      {"standard system", cxbkStandard, true, false, lfStandard, false, false, true,
       TcxStandardLookAndFeelPainter::Class()},
      {"a glyph: own drawing", cxbkStandard, true, true, lfStandard, false, false, false,
       TcxStandardLookAndFeelPainter::Class()},
      {"drop-down kind: own drawing", cxbkDropDown, true, false, lfStandard, false, false, false,
       TcxStandardLookAndFeelPainter::Class()},
      {"flat", cxbkStandard, true, false, lfFlat, false, false, false, TcxFlatLookAndFeelPainter::Class()},
      {"ultra-flat", cxbkStandard, false, false, lfUltraFlat, false, false, false,
       TcxUltraFlatLookAndFeelPainter::Class()},
      {"native with themes", cxbkStandard, false, false, lfFlat, true, true, false,
       TcxWinXPLookAndFeelPainter::Class()},
      {"native with themes and system paint", cxbkStandard, true, false, lfFlat, true, true, true,
       TcxWinXPLookAndFeelPainter::Class()},
      {"standard system paint with themes", cxbkDropDownButton, true, false, lfStandard, false, true, false,
       TcxWinXPLookAndFeelPainter::Class()},
      {"native without themes", cxbkStandard, false, false, lfUltraFlat, true, false, false,
       TcxUltraFlatLookAndFeelPainter::Class()},
  };
  for (const Case& c : cases) {
    TestThemeProvider provider;
    std::unique_ptr<ScopedThemeProvider> scope;
    // The scope is declared after the provider and before the button, so the button goes first,
    // then the scope, and the provider outlives both. Rows without themes install nothing.
    if (c.themes) scope = std::make_unique<ScopedThemeProvider>(&provider);
    TcxButton button(nullptr);
    button.SetKind(c.kind);
    button.LookAndFeel()->SetKind(c.look);
    button.LookAndFeel()->SetNativeStyle(c.native);
    button.SetUseSystemPaint(c.useSystemPaint);
    if (c.glyph) {
      auto glyph = RedGlyph();
      button.SetGlyph(glyph.get());
      // The flag is given again after the glyph, so the row tests a glyph together with system
      // paint switched on, whatever order the two are set in.
      button.SetUseSystemPaint(c.useSystemPaint);
    }
    EXPECT_EQ(button.IsSystemPaint(), c.systemPaint) << c.name;
    EXPECT_EQ(button.GetPainterClass(), c.painter) << c.name;
  }
}

// The point is the button's bottom-left corner, followed by the button's height, the menu's height
// and the screen's height. From 500 the menu ends at 600 and fits. From 700 it would end at 800,
// past 768, so it goes above the button with a gap of 2, at 573. A negative x becomes 0.
TEST(CxButtonMenu, OpensAboveNearTheScreensBottomAndNeverLeftOfIt) {
  EXPECT_EQ(cxDropDownMenuPosition({100, 500}, 25, 100, 768).y, 500);
  EXPECT_EQ(cxDropDownMenuPosition({100, 700}, 25, 100, 768).y, 700 - 25 - 100 - 2);
  EXPECT_EQ(cxDropDownMenuPosition({-20, 500}, 25, 100, 768).x, 0);
}

class CxButtonTest : public CxControlsTest {
 protected:
  // The form is made on first use and shared by the buttons of one test. System paint is switched
  // off here, so a test of platform drawing has to switch it on again.
  TcxButton* MakeButton(TcxButtonKind AKind, TcxLookAndFeelKind ALook, const char* ACaption = "Ok") {
    if (!form_) {
      form_ = MakeForm();
      form_->Show();
    }
    auto* b = new TcxButton(form_);
    b->SetParent(form_);
    // The parent is set first, so the new button counts itself: the first lands at top 60, the
    // next at 100, and they never overlap.
    b->SetBounds(20, 20 + 40 * form_->ControlCount(), 100, 25);
    b->SetKind(AKind);
    b->SetUseSystemPaint(false);
    b->LookAndFeel()->SetKind(ALook);
    b->SetCaption(Utf8ToString(ACaption));
    b->Font()->SetName(kFixedTestFontName);
    b->Font()->SetHeight(-16);
    Pump();
    return b;
  }
  TForm* form_ = nullptr;
};

TEST_F(CxButtonTest, AnOwnerDrawnButtonUsesItsStateColourAndFallsBackToThePainters) {
  TcxButton* b = MakeButton(cxbkStandard, lfUltraFlat);
  b->Colors()->SetNormal(clYellow);
  b->Repaint();
  EXPECT_EQ(ScreenPixel(b, 5, 5), ColorToRGB(clYellow));
  b->Colors()->SetNormal(clNone);
  b->Repaint();
  const TColor painters = TcxUltraFlatLookAndFeelPainter::Class()->GetButtonColor(cxbsNormal);
  EXPECT_EQ(ScreenPixel(b, 5, 5), ColorToRGB(painters));
  KeepCheckedWindow(b->Handle());
}

TEST_F(CxButtonTest, UltraFlatButtonsTrackTheMouseStandardOnesDoNot) {
  TcxButton* flat = MakeButton(cxbkStandard, lfUltraFlat);
  TcxButton* standard = MakeButton(cxbkStandard, lfStandard);
  flat->Colors()->SetHot(clLime);
  MoveTo(flat, 10, 10);
  EXPECT_TRUE(flat->Hot());
  EXPECT_EQ(flat->GetDrawState(), cxbsHot);
  flat->Repaint();
  EXPECT_EQ(ScreenPixel(flat, 5, 5), ColorToRGB(clLime));
  // Leaving is noticed by a timer, not by the move itself, so time must advance before the hot
  // state is checked.
  MoveTo(form_, 300, 250);
  Advance(20);
  EXPECT_FALSE(flat->Hot());
  EXPECT_FALSE(cxIsMouseTracking(flat));
  MoveTo(standard, 10, 10);
  EXPECT_FALSE(standard->Hot());
}

TEST_F(CxButtonTest, TheGlyphGoesBesideTheCaptionAsTheLayoutSays) {
  TcxButton* b = MakeButton(cxbkStandard, lfFlat);
  auto glyph = RedGlyph();
  b->SetGlyph(glyph.get());
  for (TButtonLayout layout : {blGlyphLeft, blGlyphRight, blGlyphTop}) {
    b->SetLayout(layout);
    b->Repaint();
    // The test runs the button's own layout calculation with the same font and settings, so the
    // expected glyph position does not depend on font metrics written into the test.
    TcxCanvas* measure = cxGetScreenCanvas();
    measure->SetFont(b->Font());
    POINT at{};
    RECT text{};
    b->GlyphObject()->CalcLayout(measure, b->ClientRect(), {0, 0}, b->Caption(), layout, b->Margin(), b->Spacing(),
                                 at, text, 0);
    EXPECT_EQ(ScreenPixel(b, at.x + 4, at.y + 4), ColorToRGB(clRed)) << layout;
    // The glyph is 8 pixels wide and high. On the left it must end before the caption starts; on
    // the right it may start exactly at the caption's right edge; on top it may end exactly at the
    // caption's top edge.
    switch (layout) {
      case blGlyphLeft: EXPECT_LT(at.x + 8, text.left); break;
      case blGlyphRight: EXPECT_GT(at.x, text.right - 1); break;
      default: EXPECT_LT(at.y + 8, text.top + 1); break;
    }
  }
  KeepCheckedWindow(b->Handle());
}

// The platform draws a plain standard button; a glyph given once it is shown hands the drawing to
// the button, glyph and all, and the window stays the one it was.
TEST_F(CxButtonTest, AGlyphGivenToAShownSystemPaintedButtonIsDrawn) {
  TcxButton* b = MakeButton(cxbkStandard, lfStandard);
  b->SetUseSystemPaint(true);
  Pump();
  ASSERT_TRUE(b->IsSystemPaint());
  const HWND window = b->Handle();
  ASSERT_NE(GetWindowLongPtr(window, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_OWNERDRAW));
  auto glyph = RedGlyph();
  b->SetGlyph(glyph.get());
  Pump();
  // The same handle with a new style type shows that the window was restyled in place, not created
  // again.
  EXPECT_EQ(b->Handle(), window);
  EXPECT_EQ(GetWindowLongPtr(window, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_OWNERDRAW));
  TcxCanvas* measure = cxGetScreenCanvas();
  measure->SetFont(b->Font());
  POINT at{};
  RECT text{};
  b->GlyphObject()->CalcLayout(measure, b->ClientRect(), {0, 0}, b->Caption(), b->Layout(), b->Margin(), b->Spacing(),
                               at, text, 0);
  EXPECT_EQ(ScreenPixel(b, at.x + 4, at.y + 4), ColorToRGB(clRed));
  KeepCheckedWindow(b->Handle());
}

TEST_F(CxButtonTest, TheDefaultButtonNotificationIsOnlyNoted) {
  TcxButton* b = MakeButton(cxbkStandard, lfFlat);
  // Taken literally, this message would replace the owner-draw type with the default push button
  // type and the platform would start painting. The button must keep its type and show the change
  // through its draw state alone.
  SendMessage(b->Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
  EXPECT_TRUE(b->IsDefault());
  EXPECT_EQ(GetWindowLongPtr(b->Handle(), GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_OWNERDRAW));
  EXPECT_EQ(b->GetDrawState(), cxbsDefault);
}

TEST_F(CxButtonTest, ADropDownButtonClicksOnItsLeftPartAndAsksForItsMenuFromTheArrow) {
  TcxButton* b = MakeButton(cxbkDropDownButton, lfFlat);
  int clicks = 0, menuRequests = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  // The original procedure is kept so that the wrapper can count menu requests and still pass each
  // message on.
  auto defaultProc = b->WindowProc;
  b->WindowProc = [&](TMessage& m) {
    if (m.Msg == CM_DROPDOWNPOPUPMENU) ++menuRequests;
    defaultProc(m);
  };
  // The button is 100 wide: x = 20 falls on the main part, x = 95 on the arrow.
  Click(b, 20, 10);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(menuRequests, 0);
  // (Without a menu nothing tracks the press, so its release is left alone here.)
  Down(b, 95, 10);
  // The press marks the request as pending; the request message is counted after the queue has
  // been pumped.
  EXPECT_TRUE(b->DropDownPending());
  Pump();
  EXPECT_EQ(menuRequests, 1);
  Up(b, 95, 10);
  b->SetFocus();
  Pump();
  Key(VK_DOWN, 4);
  EXPECT_EQ(menuRequests, 2) << "Alt+Down asks for the menu";
  // The wrapper refers to locals of this test, while the button lives on with the form, so the
  // original procedure must be back before the test returns.
  b->WindowProc = defaultProc;
}

TEST_F(CxButtonTest, ADropDownButtonClickNeverReachesOnClick) {
  TcxButton* b = MakeButton(cxbkDropDown, lfFlat);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  Click(b, 20, 10);
  EXPECT_EQ(clicks, 0);
  // The pending mark must be cleared even though no menu opened, or the button would go on waiting
  // for a menu that never closes.
  EXPECT_FALSE(b->DropDownPending()) << "without a menu the request opens nothing";
}

TEST_F(CxButtonTest, AThemedButtonTakesTheThemesPushButtonFill) {
  TestThemeProvider provider;
  ScopedThemeProvider scope(&provider);
  TcxButton* b = MakeButton(cxbkStandard, lfFlat);
  // The provider is already in place here; native style without themes would leave the flat
  // painter in charge, which is why the painter is asserted before the pixel.
  b->LookAndFeel()->SetNativeStyle(true);
  Pump();
  ASSERT_EQ(b->GetPainterClass(), TcxWinXPLookAndFeelPainter::Class());
  b->Repaint();
  EXPECT_EQ(ScreenPixel(b, 5, 5), static_cast<TColor>(provider.FillColor(u"Button", 1, 1)));
  // The caption colour of a themed button without a theme text colour is the button text colour.
  EXPECT_EQ(TcxWinXPLookAndFeelPainter::Class()->GetButtonTextColor(cxbsNormal), clBtnText);
  KeepCheckedWindow(b->Handle());
}

TEST_F(CxButtonTest, ADropDownButtonShowsItsMenuBelowAndRunsTheChosenItem) {
  TcxButton* b = MakeButton(cxbkDropDown, lfFlat);
  auto* menu = new TPopupMenu(form_);
  int chosen = 0;
  for (int i = 1; i <= 2; ++i) {
    auto* item = new TMenuItem(menu);
    item->SetCaption(i == 1 ? u"One" : u"Two");
    // The index is captured by value, so each item reports its own number after the loop variable
    // has moved on.
    item->OnClick = [&chosen, i](TObject*) { chosen = i; };
    menu->Items()->Add(item);
  }
  b->SetDropDownMenu(menu);
  bool showing = false;
  HWND below = nullptr;
  // State and window are recorded inside the step, since the menu is gone by the time the checks
  // run. The first Down selects One, the second selects Two, and Return runs it, so 2 is expected.
  ScriptModalLoop({{20, [&] {
                      showing = b->MenuShowing();
                      below = WindowFromPoint(At(b, 10, b->Height() + 5));
                      KeepCheckedScreen("menu");
                      SimulateKeyPress(VK_DOWN);
                      SimulateKeyPress(VK_DOWN);
                      SimulateKeyPress(VK_RETURN);
                    }}});
  Click(b, 20, 10);
  Pump();
  EndScript();
  EXPECT_TRUE(showing);
  EXPECT_NE(below, form_->Handle()) << "the menu opens under the button";
  EXPECT_EQ(chosen, 2);
  EXPECT_FALSE(b->MenuShowing());
  EXPECT_FALSE(b->DropDownPending());
}

TEST_F(CxButtonTest, AClosedDropDownMenuLeavesTheMouseToOtherControls) {
  TcxButton* b = MakeButton(cxbkDropDown, lfFlat);
  TcxButton* other = MakeButton(cxbkStandard, lfFlat, "Other");
  auto* menu = new TPopupMenu(form_);
  menu->Items()->Add(new TMenuItem(menu));
  menu->Items()->Items(0)->SetCaption(u"One");
  b->SetDropDownMenu(menu);
  // The counter goes up once for each step that runs, so a value still at 1 after the second click
  // means that no further menu opened.
  int menus = 0, otherClicks = 0;
  other->OnClick = [&](TObject*) { ++otherClicks; };
  // The second Escape only closes a menu that should never have opened again.
  ScriptModalLoop({{20, [&] { ++menus; SimulateKeyPress(VK_ESCAPE); }},
                   {400, [&] { ++menus; SimulateKeyPress(VK_ESCAPE); }}});
  Click(b, 20, 10);
  Pump();
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(GetCapture(), nullptr) << "the press the menu ended holds nothing";
  Click(other, 20, 10);
  Pump();
  EndScript();
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(menus, 1) << "the click on the other button did not reopen the menu";
  EXPECT_FALSE(b->MenuShowing());
}

TEST_F(CxButtonTest, PressingTheButtonWhileItsMenuIsOpenOnlyClosesTheMenu) {
  for (TcxButtonKind kind : {cxbkDropDown, cxbkDropDownButton}) {
    TcxButton* b = MakeButton(kind, lfFlat);
    auto* menu = new TPopupMenu(form_);
    menu->Items()->Add(new TMenuItem(menu));
    menu->Items()->Items(0)->SetCaption(u"One");
    b->SetDropDownMenu(menu);
    int menus = 0, clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    // At x = 95 this is the arrow part of one kind and simply a point on the other, so the same
    // click opens the menu for both.
    const int arrowX = b->Width() - 5;
    ScriptModalLoop({{20, [&] { ++menus; SimulateClick(TSimButton::Left, At(b, arrowX, 10)); }},
                     {400, [&] { ++menus; SimulateKeyPress(VK_ESCAPE); }}});
    Click(b, arrowX, 10);
    // A second pump gives a request posted during the first one its chance to reopen the menu,
    // which would raise the count to 2.
    Pump();
    Pump();
    EndScript();
    EXPECT_EQ(menus, 1) << "kind " << static_cast<int>(kind);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->MenuShowing());
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(CxButtonTest, AButtonFreedWhilePressedLetsTheMouseGo) {
  TcxButton* b = MakeButton(cxbkStandard, lfUltraFlat);
  Down(b, 20, 10);
  // Asserting that the press holds the capture gives the check after the delete its meaning: there
  // was something to let go.
  ASSERT_EQ(GetCapture(), b->Handle());
  delete b;
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CxButtonTest, AnItemOfItsMenuMayFreeTheButton) {
  for (TcxButtonKind kind : {cxbkDropDown, cxbkDropDownButton}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TcxButton* b = MakeButton(kind, lfFlat);
    auto* menu = new TPopupMenu(form_);
    auto* item = new TMenuItem(menu);
    item->SetCaption(u"Close");
    // The weak reference turns null when the button is freed, so the test can ask whether the item
    // ran without touching a dead object. The menu belongs to the form and outlives the button.
    TWeakComponent<TcxButton> button(b);
    item->OnClick = [&button](TObject*) { delete button.Get(); };
    menu->Items()->Add(item);
    b->SetDropDownMenu(menu);
    ScriptModalLoop({{20, [] {
                        SimulateKeyPress(VK_DOWN);
                        SimulateKeyPress(VK_RETURN);
                      }}});
    Click(b, b->Width() - 5, 10);
    Pump();
    // Time passes after the button is gone, so a timer or posted request it left behind would run
    // now and show itself.
    Advance(500);
    EndScript();
    EXPECT_EQ(button.Get(), nullptr) << "the item ran";
  }
}

TEST_F(CxButtonTest, TheDropDownMenuHeightCountsEachItem) {
  auto* menu = new TPopupMenu(MakeForm());
  for (int i = 0; i < 3; ++i) menu->Items()->Add(new TMenuItem(menu));
  menu->Items()->Items(2)->SetVisible(false);
  NONCLIENTMETRICS metrics;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  const int border = 2 * metrics.iBorderWidth, item = GetSystemMetrics(SM_CYMENU);
  // With a border sum of 2 and a menu item height of 20, the three items give 62 although the
  // third is hidden.
  EXPECT_EQ(cxDropDownMenuHeight(menu), border + 3 * item) << "a plain menu counts hidden items too";
  menu->SetOwnerDraw(true);
  for (int i = 0; i < 3; ++i)
    menu->Items()->Items(i)->OnMeasureItem = [](TObject*, TCanvas*, int&, int& Height) { Height = 40; };
  // The same numbers now give 102: the two visible items are measured at 40 each, and the hidden
  // one still adds the plain height of 20 instead of its measured 40.
  EXPECT_EQ(cxDropDownMenuHeight(menu), border + 40 + 40 + item) << "owner draw measures visible items";
}

}  // namespace
