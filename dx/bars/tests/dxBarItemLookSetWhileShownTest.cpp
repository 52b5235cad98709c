// An item's drawn properties (caption, glyph, enabled state, paint style) changed while a toolbar
// or a menu shows it: what the screen shows then equals what the window shows when opened afresh
// with the new value.
#include <functional>
#include <memory>

#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// A 16 x 16 glyph: a blue square with a bar of the colour across its top half.
std::unique_ptr<TBitmap> TwoToneGlyph(TColor Bar = clYellow) {
  auto glyph = std::make_unique<TBitmap>();
  glyph->SetSize(16, 16);
  glyph->Canvas()->Brush()->SetColor(clBlue);
  glyph->Canvas()->FillRect(RECT{0, 0, 16, 16});
  glyph->Canvas()->Brush()->SetColor(Bar);
  // The right and bottom edges of a RECT are not filled, so this covers columns 2 to 13 and rows 2
  // to 7 and leaves a blue border.
  glyph->Canvas()->FillRect(RECT{2, 2, 14, 8});
  return glyph;
}

// One change under test. Both tests run the same table against the link at index 1, and the name
// also picks the starting state for a few of them.
struct TLookChange {
  const char* name;
  std::function<void(TdxBarItemLink*)> apply;
};

// The cast is unchecked: the link has to hold a TdxBarButton, as all those built here do.
TdxBarButton* ButtonOf(TdxBarItemLink* Link) { return static_cast<TdxBarButton*>(Link->Item()); }

// Item properties, then the link's own values.
std::vector<TLookChange> LookChanges() {
  return {
      {"caption", [](TdxBarItemLink* L) { ButtonOf(L)->SetCaption(u"Save all &copies"); }},
      {"disabled", [](TdxBarItemLink* L) { ButtonOf(L)->SetEnabled(false); }},
      {"glyph", [](TdxBarItemLink* L) { ButtonOf(L)->SetGlyph(TwoToneGlyph(clRed).get()); }},
      {"caption and glyph", [](TdxBarItemLink* L) { ButtonOf(L)->SetPaintStyle(psCaptionGlyph); }},
      {"caption only", [](TdxBarItemLink* L) { ButtonOf(L)->SetPaintStyle(psCaption); }},
      {"item hidden", [](TdxBarItemLink* L) { ButtonOf(L)->SetVisible(ivNever); }},
      {"own caption", [](TdxBarItemLink* L) { L->SetUserCaption(u"Mine to keep"); }},
      {"own glyph", [](TdxBarItemLink* L) { L->SetUserGlyph(TwoToneGlyph(clLime).get()); }},
      {"link hidden", [](TdxBarItemLink* L) { L->SetVisible(false); }},
  };
}

// Compares pictures of whole windows. A picture is taken after the change and another after the
// window is closed and opened again, and the two must be equal, so no expected image has to be
// stored.
class DxBarItemLookSetWhileShownTest : public DxBarUiTest {
 protected:
  // The window's whole area as a person sees it.
  static std::vector<unsigned> WindowPixels(HWND Window) {
    // The rectangle is in screen coordinates and takes in the frame, so a change in the window's
    // size shows up too.
    RECT r{};
    GetWindowRect(Window, &r);
    return SeenPixels(r);
  }
  static SIZE WindowSize(HWND Window) {
    RECT r{};
    GetWindowRect(Window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
};

TEST_F(DxBarItemLookSetWhileShownTest, AToolbarRedrawsAnItemChangedWhileShownAsIfShownWithIt) {
  for (const TLookChange& change : LookChanges()) {
    SCOPED_TRACE(change.name);
    TdxBar* bar = MakeFloatingBar(150, 120, {u"Open", u"Save", u"Print"});
    auto* save = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(1)->Item());
    // Start values that make the table's changes visible: a yellow glyph can turn red, and a
    // button with caption and glyph can lose its glyph.
    save->SetGlyph(TwoToneGlyph().get());
    save->SetPaintStyle(psCaptionGlyph);
    // This change would set the style the button already has, so it starts from psStandard.
    // Wrapping the literal in std::string compares the text and not two pointers.
    if (change.name == std::string("caption and glyph")) save->SetPaintStyle(psStandard);
    Pump();
    HWND window = bar->Control()->Handle();
    const std::vector<unsigned> before = WindowPixels(window);

    change.apply(bar->ItemLinks()->Items(1));
    Pump();
    const std::vector<unsigned> changed = WindowPixels(window);
    const SIZE changedSize = WindowSize(window);
    // Guards the main check: if the change did nothing, the later comparison would pass without
    // proving anything.
    EXPECT_NE(before, changed) << "the change shows on the shown toolbar";

    // Hiding and showing the bar makes it draw itself from the item's present values, which gives
    // the picture to compare with.
    bar->SetVisible(false);
    Pump();
    bar->SetVisible(true);
    Pump();
    // Read again because showing the bar may have made a new window. The sizes are compared before
    // the pixels, so a wrong layout is reported as such.
    window = bar->Control()->Handle();
    EXPECT_EQ(changedSize.cx, WindowSize(window).cx);
    EXPECT_EQ(changedSize.cy, WindowSize(window).cy);
    EXPECT_EQ(changed, WindowPixels(window)) << "shown afresh with the value";
    // Each change gets a new bar at the same place, so nothing set by one change carries over to
    // the next.
    delete bar;
    Pump();
  }
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarItemLookSetWhileShownTest, AnOpenMenuRedrawsAnItemChangedWhileOpenAsIfOpenedWithIt) {
  // One menu bar serves all the changes. Only its File entry is built and removed on each pass.
  TdxBar* menuBar = MakeTopBar(u"Main Menu", 0, true);
  for (const TLookChange& change : LookChanges()) {
    SCOPED_TRACE(change.name);
    TdxBarSubItem* file = AddMenuEntry(menuBar, form, u"&File", {u"&Open", u"&Save", u"E&xit"});
    menuBar->SetVisible(true);
    Pump();
    auto* save = static_cast<TdxBarButton*>(file->ItemLinks()->Items(1)->Item());
    save->SetGlyph(TwoToneGlyph().get());
    if (change.name == std::string("caption only")) save->SetPaintStyle(psCaptionGlyph);
    // Taken once per pass and used for both openings, so the menu is opened from the same point
    // each time.
    const POINT entry = CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0)));
    ClickAt(entry);
    ASSERT_NE(file->ItemLinks()->BarControl(), nullptr);
    HWND menu = file->ItemLinks()->BarControl()->Handle();
    ASSERT_TRUE(IsWindowVisible(menu));
    const std::vector<unsigned> before = WindowPixels(menu);

    change.apply(file->ItemLinks()->Items(1));
    Pump();
    const std::vector<unsigned> changed = WindowPixels(menu);
    const SIZE changedSize = WindowSize(menu);
    // A paint style reads only on toolbars and a menu always shows its glyphs.
    const bool shows = change.name != std::string("caption and glyph") && change.name != std::string("caption only");
    // For the two paint styles the open menu need not change, so they are held only to the
    // comparison with the menu opened afresh.
    if (shows) {
      EXPECT_NE(before, changed) << "the change shows in the open menu";
    }

    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    ClickAt(entry);
    ASSERT_NE(file->ItemLinks()->BarControl(), nullptr);
    // The reopened menu may have another window, so the earlier handle is not reused.
    menu = file->ItemLinks()->BarControl()->Handle();
    EXPECT_EQ(changedSize.cx, WindowSize(menu).cx);
    EXPECT_EQ(changedSize.cy, WindowSize(menu).cy);
    EXPECT_EQ(changed, WindowPixels(menu)) << "opened afresh with the value";
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    // Empties the bar before the item is freed, so that in the next pass link 0 is the new File
    // entry.
    menuBar->ItemLinks()->Clear();
    delete file;
    Pump();
  }
  // Covers every pass at once: no change, redraw or reopening may have raised an exception.
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
