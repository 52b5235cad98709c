// Buttons with glyph strips and drop-down menus as dialogs use them: how many images a strip holds,
// which image each state shows and who shares them, the per-state colours, and the menu's routes.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "cx/foundation/cxButtonGlyph.h"
#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Menus.h"

namespace {

// Draws blue and red images by turns on white, each inset by 2. Width left over after the whole
// images stays white: 50 x 16 gives three images and two spare columns.
std::unique_ptr<TBitmap> StripOf(int W, int H) {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(W, H);
  b->Canvas()->Brush()->SetColor(clWhite);
  b->Canvas()->FillRect({0, 0, W, H});
  // The height is tested first because the next condition divides by it.
  for (int i = 0; H > 0 && i < W / H; ++i) {
    b->Canvas()->Brush()->SetColor(i % 2 ? clRed : clBlue);
    b->Canvas()->FillRect({i * H + 2, 2, i * H + H - 2, H - 2});
  }
  return b;
}

TEST(ButtonGlyphStrips, ImageCountFollowsTheStripsShape) {
  struct Case {
    int w, h, before, after;
  } cases[] = {
      {64, 16, 1, 4}, {32, 16, 1, 2}, {48, 16, 2, 3},
      {16, 16, 3, 1}, {80, 16, 2, 1},  // five images are not taken
      {50, 16, 2, 2},                  // not whole images: the count stays
      {50, 16, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " after " << c.before);
    TcxButtonGlyph g;
    // The earlier count is set before the strip is given, because a strip of whole images
    // overrides it and one that does not divide keeps it.
    g.SetNumGlyphs(c.before);
    auto strip = StripOf(c.w, c.h);
    g.SetGlyph(strip.get());
    EXPECT_EQ(g.NumGlyphs(), c.after);
  }
}

// Slots are compared rather than pixels, since the first and third images of these strips are both
// blue and would look alike.
TEST(ButtonGlyphStrips, EachStateTakesItsImageAndSizesShareOneList) {
  TcxButtonGlyph two, three, other;
  auto s2 = StripOf(32, 16), s3 = StripOf(48, 16), s24 = StripOf(24, 24);
  two.SetGlyph(s2.get());
  three.SetGlyph(s3.get());
  other.SetGlyph(s24.get());
  const int up2 = two.GetGlyphIndex(cxbsNormal);
  ASSERT_GE(up2, 0);
  EXPECT_EQ(two.GetGlyphIndex(cxbsHot), up2);
  EXPECT_EQ(two.GetGlyphIndex(cxbsDefault), up2);
  EXPECT_EQ(two.GetGlyphIndex(cxbsPressed), up2);  // no down image in a strip of two
  EXPECT_NE(two.GetGlyphIndex(cxbsDisabled), up2);
  const int up3 = three.GetGlyphIndex(cxbsNormal);
  EXPECT_NE(three.GetGlyphIndex(cxbsPressed), up3);
  EXPECT_NE(three.GetGlyphIndex(cxbsPressed), three.GetGlyphIndex(cxbsDisabled));
  EXPECT_EQ(two.GlyphList(), three.GlyphList());
  // Asking for an index is what places the glyph in a list. The 24-pixel image needs a list of its
  // own size.
  other.GetGlyphIndex(cxbsNormal);
  EXPECT_NE(other.GlyphList(), two.GlyphList());
  // Only the images asked for take slots: two for the first glyph, whose normal, hot, default and
  // pressed states share one, and three for the second.
  EXPECT_EQ(two.GlyphList()->UsedCount(), 5);

  // A new count releases the prepared images, and their slots are reused.
  three.SetNumGlyphs(1);
  // The three slots of the changed glyph are given back, 5 - 3 = 2, and the other glyph keeps its
  // own.
  EXPECT_EQ(two.GlyphList()->UsedCount(), 2);
  EXPECT_EQ(three.GetGlyphIndex(cxbsPressed), three.GetGlyphIndex(cxbsNormal));
  TcxButtonGlyph empty;
  EXPECT_EQ(empty.GetGlyphIndex(cxbsNormal), -1);
}

// Builds a button with a one-item menu on the shown form and counts which route a press took: a
// click or a popup.
class ButtonRoutesTest : public CxShownFormTest {
 protected:
  TcxButton* MakeButton(TcxButtonKind Kind) {
    auto* b = Add<TcxButton>(form_, 20, 20, 100, 25);
    b->SetUseSystemPaint(false);
    b->SetKind(Kind);
    b->SetCaption(u"Go");
    b->OnClick = [this](TObject*) { ++clicks; };
    // The menu is owned by the form, not the button, so it outlives a button that a test deletes.
    // The member points to the menu of the latest button.
    menu = new TPopupMenu(form_);
    auto* item = new TMenuItem(menu);
    item->SetCaption(u"One");
    menu->Items()->Add(item);
    menu->OnPopup = [this](TObject*) { ++popups; };
    b->SetDropDownMenu(menu);
    Pump();
    return b;
  }
  TPopupMenu* menu = nullptr;
  int clicks = 0, popups = 0;
};

TEST_F(ButtonRoutesTest, NumbersOutOfRangeAndColoursResetByNone) {
  TcxButton* b = MakeButton(cxbkStandard);
  b->SetNumGlyphs(7);
  EXPECT_EQ(b->NumGlyphs(), 4);
  b->SetMargin(5);
  b->SetMargin(-2);
  EXPECT_EQ(b->Margin(), 5);
  b->SetMargin(-1);
  EXPECT_EQ(b->Margin(), -1);

  b->Colors()->SetHot(clRed);
  EXPECT_TRUE(b->Colors()->IsHotStored());
  // Both values mean "no colour of its own" and read back as clDefault. Red is set again before
  // each, so that each has something to clear.
  for (TColor reset : {clNone, clDefault}) {
    b->Colors()->SetHot(clRed);
    b->Colors()->SetHot(reset);
    EXPECT_EQ(b->Colors()->Hot(), clDefault);
    EXPECT_FALSE(b->Colors()->IsHotStored());
  }
  TcxButtonColors source;
  source.SetPressed(clGreen);
  b->SetColors(&source);
  EXPECT_EQ(b->Colors()->Pressed(), clGreen);
  EXPECT_TRUE(b->Colors()->IsPressedStored());
  EXPECT_FALSE(b->Colors()->IsHotStored());
}

// The screen is 768 high. A top of 668 with a 100-high menu ends exactly at 768 and stays; at 669
// the menu moves up by 127, the two heights and 2 more, to 542. A negative left edge becomes 0.
TEST(ButtonDropDownPlace, OpensAboveNearTheScreensBottomAndNeverLeftOfIt) {
  struct Case {
    POINT corner;
    int buttonH, menuH;
    POINT expected;
  } cases[] = {
      {{10, 300}, 25, 100, {10, 300}},
      {{10, 668}, 25, 100, {10, 668}},  // just fits
      {{10, 669}, 25, 100, {10, 669 - 127}},
      {{-5, 700}, 25, 100, {0, 573}},
  };
  for (const Case& c : cases) {
    const POINT p = cxDropDownMenuPosition(c.corner, c.buttonH, c.menuH, 768);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
  }
}

TEST_F(ButtonRoutesTest, DropDownButtonClicksOnItsMainPartAndOpensFromItsArrow) {
  TcxButton* b = MakeButton(cxbkDropDownButton);
  // On this 100-wide button x = 30 is the main part, and x = 95 in the later clicks is the arrow.
  Click(b, 30, 12);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(popups, 0);

  bool showingSeen = false;
  // The steps are queued before the click because an open menu runs its own modal loop. The first
  // records that the menu is showing, and the second closes it with Escape so that the loop ends.
  ScriptModalLoop({{30, [&] { showingSeen = b->MenuShowing(); }}, {40, [] { SimulateKeyPress(VK_ESCAPE); }}});
  Click(b, 95, 12);
  Advance(100);
  EndScript();
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(showingSeen);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->MenuShowing());
  EXPECT_FALSE(b->DropDownPending());

  // Alt+Down opens it from the keyboard, and the key goes no further.
  int keysSeen = 0;
  // The handler counts Down keys that reach the button's event; the count must stay 0 because
  // opening the menu uses the key up.
  b->OnKeyDown = [&](TObject*, WORD& K, TShiftState) { keysSeen += K == VK_DOWN; };
  b->SetFocus();
  ScriptModalLoop({{30, [] { SimulateKeyPress(VK_ESCAPE); }}});
  Key(VK_DOWN, 4);
  Advance(100);
  EndScript();
  EXPECT_EQ(popups, 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(keysSeen, 0);
}

// The press that closes the menu lands on the button that opened it and must not count as a new
// request. Both kinds are pressed at x = 95, which opens the menu for either.
TEST_F(ButtonRoutesTest, PressingTheButtonWhileItsMenuIsOpenDoesNotReopenIt) {
  for (TcxButtonKind kind : {cxbkDropDown, cxbkDropDownButton}) {
    SCOPED_TRACE(kind);
    popups = clicks = 0;
    TcxButton* b = MakeButton(kind);
    ScriptModalLoop({{30, [b] { SimulateClick(TSimButton::Left, b->ClientToScreen(POINT{95, 12})); }}});
    Click(b, 95, 12);
    Advance(200);
    EndScript();
    // The further wait gives a late reopening time to show up as a second popup.
    Advance(200);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->MenuShowing());
    // The next press opens it again.
    ScriptModalLoop({{30, [] { SimulateKeyPress(VK_ESCAPE); }}});
    Click(b, 95, 12);
    Advance(100);
    EndScript();
    EXPECT_EQ(popups, 2);
    // The next kind's button is made at the same place, so this one has to go first.
    delete b;
  }
}

}  // namespace

namespace {

TEST_F(ButtonRoutesTest, ADropDownButtonFreedFromItsOwnPress) {
  for (TcxButtonKind kind : {cxbkDropDown, cxbkDropDownButton}) {
    SCOPED_TRACE(kind);
    TcxButton* doomed = MakeButton(kind);
    bool freed = false;
    doomed->OnMouseDown = [&doomed, &freed](auto...) {
      // The flag is set before the delete, because the button owns this handler and its captures
      // may not outlive it. The exchange clears the outer pointer first.
      freed = true;
      delete std::exchange(doomed, nullptr);
    };
    Click(doomed, 95, 12);
    Advance(100);
    EXPECT_TRUE(freed);
    EXPECT_EQ(popups, 0);
    // A press can take the mouse capture, and it must not stay with a button that is gone.
    EXPECT_EQ(GetCapture(), nullptr);
    // This does nothing after the handler has run, since the pointer is then null; it frees the
    // button if the handler never did.
    delete doomed;
  }
}

}  // namespace
