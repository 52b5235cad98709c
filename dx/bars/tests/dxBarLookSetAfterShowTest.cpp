// A bar's, a button's and the manager's look changed while the bar is shown draws on the screen
// exactly what a bar shown with that look from the start draws, with no repaint asked for.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace look_after_show {
struct TLook {
  const char* name;
  std::function<void(TdxBarManager*, TdxBar*)> set;
  // A floating bar keeps the width it has (its content wraps), so a look that changes sizes is
  // compared on a docked bar.
  bool floating = false;
};
}  // namespace look_after_show

using look_after_show::TLook;

class DxBarLookSetAfterShowTest : public DxBarUiTest {
 protected:
  // A bar of three buttons, the middle one a drop-down button, floating or docked at the top.
  TdxBar* Make(bool Floating) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(u"Look");
    bar->SetFloatLeft(150);
    bar->SetFloatTop(160);
    if (!Floating) bar->SetDockingStyle(dsTop);
    AddButton(bar, u"One");
    auto* two = AddButton(bar, u"Two");
    two->SetButtonStyle(bsDropDown);
    two->SetDropDownMenu(dropMenu);
    AddButton(bar, u"Three", true);
    return bar;
  }
  struct TShot {
    RECT window;
    std::vector<COLORREF> pixels;
  };
  static TShot Shot(TdxBar* Bar) {
    TShot shot{};
    GetWindowRect(Bar->Control()->Handle(), &shot.window);
    shot.pixels = ReadScreenPixels(shot.window);
    return shot;
  }
  // Frees the bar and its buttons.
  void Drop(TdxBar* Bar) {
    std::vector<TdxBarItem*> items;
    for (int i = 0; i < Bar->ItemLinks()->Count(); ++i) items.push_back(Bar->ItemLinks()->Items(i)->Item());
    delete Bar;
    for (TdxBarItem* item : items) delete item;
    Pump();
  }
  TdxBarPopupMenu* dropMenu = nullptr;
};

TEST_F(DxBarLookSetAfterShowTest, ShownBarTakesTheLookAtOnce) {
  auto button = [](TdxBar* Bar, int Index) { return static_cast<TdxBarButton*>(Bar->ItemLinks()->Items(Index)->Item()); };
  const std::vector<TLook> looks = {
      {"caption", [](TdxBarManager*, TdxBar* B) { B->SetCaption(u"Other words"); }, true},
      {"allow close", [](TdxBarManager*, TdxBar* B) { B->SetAllowClose(false); }, true},
      {"border style", [](TdxBarManager*, TdxBar* B) { B->SetBorderStyle(bbsNone); }},
      {"mark", [](TdxBarManager*, TdxBar* B) { B->SetShowMark(false); }},
      {"lowered", [&](TdxBarManager*, TdxBar* B) { button(B, 0)->SetLowered(true); }},
      {"paint style", [&](TdxBarManager*, TdxBar* B) { button(B, 0)->SetPaintStyle(psCaptionGlyph); }},
      {"caption of a button", [&](TdxBarManager*, TdxBar* B) { button(B, 2)->SetCaption(u"Longer three"); }},
      {"check button down", [&](TdxBarManager*, TdxBar* B) {
         button(B, 0)->SetButtonStyle(bsChecked);
         button(B, 0)->SetDown(true);
       }},
      {"drop-down disabled", [&](TdxBarManager*, TdxBar* B) { button(B, 1)->SetDropDownEnabled(false); }},
      {"button disabled", [&](TdxBarManager*, TdxBar* B) { button(B, 0)->SetEnabled(false); }},
      {"group start", [](TdxBarManager*, TdxBar* B) { B->ItemLinks()->Items(2)->SetBeginGroup(false); }},
      {"link hidden", [](TdxBarManager*, TdxBar* B) { B->ItemLinks()->Items(0)->SetVisible(false); }},
      {"user caption", [](TdxBarManager*, TdxBar* B) { B->ItemLinks()->Items(0)->SetUserCaption(u"Mine"); }},
      {"arrow width", [](TdxBarManager* M, TdxBar*) { M->SetButtonArrowWidth(16); }},
      {"flat style", [](TdxBarManager* M, TdxBar*) { M->SetStyle(bmsFlat); }},
      {"standard style", [](TdxBarManager* M, TdxBar*) { M->SetStyle(bmsStandard); }},
      {"large icons", [](TdxBarManager* M, TdxBar*) { M->SetLargeIcons(true); }},
      {"manager font", [](TdxBarManager* M, TdxBar*) { M->Font()->SetHeight(-20); }},
      {"bar font", [](TdxBarManager*, TdxBar* B) { B->Font()->SetHeight(-12); }},
  };
  dropMenu = new TdxBarPopupMenu(form);
  for (const TLook& look : looks) {
    SCOPED_TRACE(look.name);
    // Set after Show.
    TdxBar* bar = Make(look.floating);
    bar->SetVisible(true);
    Pump();
    const TShot before = Shot(bar);
    look.set(manager, bar);
    Pump();
    const TShot after = Shot(bar);
    Drop(bar);
    // Set before Show.
    bar = Make(look.floating);
    look.set(manager, bar);
    bar->SetVisible(true);
    Pump();
    const TShot fresh = Shot(bar);
    Drop(bar);
    EXPECT_NE(before.pixels, fresh.pixels) << "the look draws nothing";
    EXPECT_TRUE(EqualRect(&after.window, &fresh.window))
        << after.window.left << "," << after.window.top << " " << after.window.right << "," << after.window.bottom
        << " against " << fresh.window.left << "," << fresh.window.top << " " << fresh.window.right << ","
        << fresh.window.bottom;
    EXPECT_TRUE(after.pixels == fresh.pixels);
    // Back to the fixture's look for the next case.
    manager->SetStyle(bmsEnhanced);
    manager->SetButtonArrowWidth(11);
    manager->SetLargeIcons(false);
    manager->Font()->SetHeight(-16);
    manager->SetUseSystemFont(false);
    Pump();
  }
  EXPECT_TRUE(exceptions.empty());
}
