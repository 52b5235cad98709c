/*
 * Checks that a bar or popup menu uses the manager's font until its own is changed, and from then
 * on measures and draws in its own. The tests set a height through Font(), let the windows repaint
 * with Pump(), then compare font handles, text sizes and the width of text actually drawn on the
 * screen. The last test sends the setting through form text and back. Throughout, the text size is
 * the font height plus 6, so heights 16, 20, 24 and 32 give 22, 26, 30 and 38.
 */
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarFormText.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarOwnFontTest : public DxBarUiTest {
 protected:
  // From the first to the last pixel of text colour along the middle row of the link's control:
  // the fixed font's glyphs are boxes one pixel in from each side of cells half as wide as high.
  static int InkSpan(TdxBarItemLink* Link) {
    // Reads real screen pixels, so the link must be shown and painted before the call. Anything
    // else in the text colour on that row would widen the result.
    RECT r = ScreenRectOf(Link);
    int y = (r.top + r.bottom) / 2;
    int first = -1, last = -1;
    for (int x = r.left; x < r.right; ++x) {
      if (ScreenPixel(x, y) != GetSysColor(COLOR_BTNTEXT)) continue;
      if (first < 0) first = x;
      last = x;
    }
    // Both end pixels count, hence the + 1; a row without text colour gives 0.
    return first < 0 ? 0 : last - first + 1;
  }
};

TEST_F(DxBarOwnFontTest, ABarsOwnFontIsWhatItMeasuresAndDrawsInAndTheManagersNoLongerReachesIt) {
  TdxBar* own = MakeFloatingBar(200, 150, {u"Open"});
  TdxBar* shared = MakeFloatingBar(200, 300, {u"Open"});
  EXPECT_FALSE(own->UseOwnFont());
  EXPECT_EQ(own->OwnFont()->Handle(), nullptr);
  // Four cells of 8 pixels are 32, less the blank pixel at each outer end: 30.
  EXPECT_EQ(InkSpan(own->ItemLinks()->Items(0)), 4 * 8 - 2);

  // Changing the font through Font() is enough to make it the bar's own; UseOwnFont is not set
  // here.
  own->Font()->SetHeight(-24);  // 12 pixels a character, 18 points
  Pump();
  EXPECT_TRUE(own->UseOwnFont());
  // Without this check the next comparison would also pass if both handles were null.
  ASSERT_NE(own->OwnFont()->Handle(), nullptr);
  EXPECT_EQ(own->Control()->GetFontHandle(), own->OwnFont()->Handle());
  EXPECT_EQ(own->Control()->TextSize(), 24 + 6);
  // A caption button: its text plus the point size long, the text size thick.
  EXPECT_EQ(own->ItemLinks()->Items(0)->ItemRect(), (RECT{0, 0, 4 * 12 + 18, 30}));
  EXPECT_EQ(InkSpan(own->ItemLinks()->Items(0)), 4 * 12 - 2);
  EXPECT_EQ(shared->Control()->TextSize(), 22);
  KeepCheckedScreen("own");

  manager->Font()->SetHeight(-20);
  Pump();
  EXPECT_EQ(own->Font()->Height(), -24);
  EXPECT_EQ(own->Control()->TextSize(), 30);
  EXPECT_FALSE(shared->UseOwnFont()) << "the manager's change is not the bar's own";
  // Font() on a bar without its own font reports the manager's current height.
  EXPECT_EQ(shared->Font()->Height(), -20);
  EXPECT_EQ(shared->Control()->TextSize(), 26);
  EXPECT_EQ(InkSpan(shared->ItemLinks()->Items(0)), 4 * 10 - 2);

  // Giving up the own font drops its handle and picks up the manager's present -20, not the -16 in
  // force when the bar left it.
  own->SetUseOwnFont(false);
  Pump();
  EXPECT_EQ(own->OwnFont()->Handle(), nullptr);
  EXPECT_EQ(own->Font()->Height(), -20);
  EXPECT_EQ(own->Control()->GetFontHandle(), manager->FontHandle());
  EXPECT_EQ(own->Control()->TextSize(), 26);
  EXPECT_EQ(InkSpan(own->ItemLinks()->Items(0)), 4 * 10 - 2);
}

TEST_F(DxBarOwnFontTest, ABarShownAfterItsFontWasSetComesUpInIt) {
  TdxBar* bar = manager->Bars()->Add();
  bar->SetCaption(u"Tools");
  AddButton(bar, u"Open");
  // Set before the bar is made visible, so its first layout must already use 16-pixel characters:
  // 4 * 16 - 2 = 62 pixels of text.
  bar->Font()->SetHeight(-32);
  bar->SetFloatLeft(200);
  bar->SetFloatTop(150);
  bar->SetVisible(true);
  Pump();
  EXPECT_EQ(bar->Control()->TextSize(), 38);
  EXPECT_EQ(InkSpan(bar->ItemLinks()->Items(0)), 4 * 16 - 2);
}

TEST_F(DxBarOwnFontTest, APopupMenusOwnFontIsTheMenusAndItsSubMenusFollowTheirOpener) {
  auto* popup = new TdxBarPopupMenu(form);
  auto* open = new TdxBarButton(form);
  open->SetCaption(u"Open");
  popup->ItemLinks()->Add()->SetItem(open);
  popup->SetNonModal(true);
  popup->Popup(300, 200);
  Pump();
  ASSERT_NE(popup->MenuControl(), nullptr);
  EXPECT_EQ(popup->MenuControl()->GetFontHandle(), manager->FontHandle());
  EXPECT_EQ(popup->MenuControl()->TextSize(), 22);

  // No Pump() follows, so the open menu must take the new font within the call itself.
  popup->Font()->SetHeight(-24);
  EXPECT_TRUE(popup->UseOwnFont());
  EXPECT_EQ(popup->MenuControl()->GetFontHandle(), popup->OwnFont()->Handle());
  EXPECT_EQ(popup->MenuControl()->TextSize(), 30);
  SendMessage(popup->MenuControl()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  Pump();

  // Changed while the menu is closed, so the next opening would show it if the menu had gone back
  // to the manager's font.
  manager->Font()->SetHeight(-20);
  EXPECT_EQ(popup->Font()->Height(), -24);
  popup->Popup(300, 200);
  Pump();
  ASSERT_NE(popup->MenuControl(), nullptr);
  EXPECT_EQ(popup->MenuControl()->TextSize(), 30);
  SendMessage(popup->MenuControl()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  Pump();
}

TEST_F(DxBarOwnFontTest, OnlyAnOwnFontIsWrittenToTheFormFileAndItIsReadBack) {
  form->SetName(u"BarsForm");
  manager->SetName(u"BarManager");
  TdxBar* own = manager->Bars()->Add();
  own->SetCaption(u"Own");
  own->Font()->SetHeight(-24);
  manager->Bars()->Add()->SetCaption(u"Shared");
  const String text = FormText(form);
  // The test font is written for the manager and once more for the bar with its own.
  const String face = u"Font.Name = 'Trenvik Fixed Test'";
  size_t fonts = 0;
  // Each search resumes one past the last match; a third match would mean the shared bar had
  // written a font too.
  for (size_t at = text.find(face); at != String::npos; at = text.find(face, at + 1)) ++fonts;
  EXPECT_EQ(fonts, 2u) << StringToUtf8(text);

  std::unique_ptr<TForm> copy(ReadBarsForm(text));
  TdxBarManager* read = BarManagerByForm(copy.get());
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Bars()->Count(), 2);
  EXPECT_TRUE(read->Bars()->Items(0)->UseOwnFont());
  EXPECT_EQ(read->Bars()->Items(0)->Font()->Height(), -24);
  EXPECT_FALSE(read->Bars()->Items(1)->UseOwnFont());
  // The manager's height as read back, since this bar has no font of its own.
  EXPECT_EQ(read->Bars()->Items(1)->Font()->Height(), -16);
}

}  // namespace
