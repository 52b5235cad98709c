// The side strip of menus: BarSize pixels at the menu's left, painted last by the popup menu's or
// sub item's OnPaintBar (hatched at design time), the entries moved right of it.
#include <set>

#include "dx/bars/dxBarButtonControl.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarFormText.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/rtl/ScopeExit.h"

namespace {

constexpr COLORREF kDxBarMenuSideStripRed = RGB(255, 0, 0);

// Where and how often a strip handler painted, and the menus it painted for.
struct TDxBarMenuSideStripCalls {
  int count = 0;
  TObject* sender = nullptr;
  RECT rect{};
};

// Fills the strip red and notes the call.
TdxBarPaintSubMenuBarEvent DxBarMenuSideStripRedHandler(TDxBarMenuSideStripCalls& Calls) {
  return [&Calls](TObject* Sender, TCanvas* Canvas, const RECT& R) {
    ++Calls.count;
    Calls.sender = Sender;
    Calls.rect = R;
    Canvas->Brush()->SetColor(clRed);
    Canvas->FillRect(R);
  };
}

// An entry whose painting fails.
class TDxBarMenuSideStripFaultyButton : public TdxBarButton {
  TRENVIK_CLASS(TDxBarMenuSideStripFaultyButton, TdxBarButton);

 public:
  using TdxBarButton::TdxBarButton;
};
class TDxBarMenuSideStripFaultyControl : public TdxBarButtonControl {
  TRENVIK_CLASS(TDxBarMenuSideStripFaultyControl, TdxBarButtonControl);

 public:
  using TdxBarButtonControl::TdxBarButtonControl;
  void Paint(const RECT&, int) override { throw Exception(u"The entry cannot be painted"); }
};
TRENVIK_IMPLEMENT_CLASS(TDxBarMenuSideStripFaultyButton)
TRENVIK_IMPLEMENT_CLASS(TDxBarMenuSideStripFaultyControl)

class DxBarMenuSideStripTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    popup = new TdxBarPopupMenu(form);
    popup->SetNonModal(true);  // shown without its loop, so the test can look at it
    for (const char16_t* caption : {u"&Open", u"&Save"}) {
      auto* button = new TdxBarButton(form);
      button->SetCaption(caption);
      popup->ItemLinks()->Add()->SetItem(button);
    }
  }
  TdxBarSubMenuControl* Show() {
    popup->Popup(300, 200);
    Pump();
    return popup->MenuControl();
  }
  void Close() {
    SendMessage(popup->MenuControl()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
  }
  static int WindowWidth(TdxBarSubMenuControl* Menu) {
    RECT r;
    GetWindowRect(Menu->Handle(), &r);
    return r.right - r.left;
  }
  // The screen pixel at a point of the menu's client area.
  static COLORREF MenuPixel(TdxBarSubMenuControl* Menu, int X, int Y) {
    POINT p = Menu->ClientToScreen(POINT{X, Y});
    return ScreenPixel(p.x, p.y);
  }

  TdxBarPopupMenu* popup = nullptr;
};

TEST_F(DxBarMenuSideStripTest, NegativeBarSizesBecomeNone) {
  auto* sub = new TdxBarSubItem(form);
  for (TdxBarMenuSideStrip* owner : {static_cast<TdxBarMenuSideStrip*>(popup), static_cast<TdxBarMenuSideStrip*>(sub)}) {
    owner->SetBarSize(24);
    EXPECT_EQ(owner->BarSize(), 24);
    owner->SetBarSize(-5);
    EXPECT_EQ(owner->BarSize(), 0);
  }
}

// With BarSize 24 the menu is 24 pixels wider, its entries stand 24 pixels further right, and the
// handler paints the strip beside them.
TEST_F(DxBarMenuSideStripTest, APopupMenusStripIsPaintedByItsHandlerBesideTheShiftedEntries) {
  TDxBarMenuSideStripCalls calls;
  popup->OnPaintBar = DxBarMenuSideStripRedHandler(calls);
  TdxBarSubMenuControl* plain = Show();
  ASSERT_NE(plain, nullptr);
  const int plainWidth = WindowWidth(plain);
  const RECT plainEntry = popup->ItemLinks()->Items(0)->ItemRect();
  EXPECT_EQ(calls.count, 0);  // no strip, nothing to paint
  Close();

  popup->SetBarSize(24);
  TdxBarSubMenuControl* menu = Show();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(WindowWidth(menu), plainWidth + 24);
  const RECT entry = popup->ItemLinks()->Items(0)->ItemRect();
  EXPECT_EQ(entry.left, plainEntry.left + 24);
  EXPECT_EQ(entry.right, plainEntry.right + 24);
  EXPECT_GT(calls.count, 0);
  EXPECT_EQ(calls.sender, popup);
  EXPECT_EQ(calls.rect, (RECT{0, 0, 24, menu->ClientHeight()}));
  const int middle = (entry.top + entry.bottom) / 2;
  for (int x : {0, 12, 23}) EXPECT_EQ(MenuPixel(menu, x, middle), kDxBarMenuSideStripRed) << x;
  for (int x = 24; x < menu->ClientWidth(); ++x) ASSERT_NE(MenuPixel(menu, x, middle), kDxBarMenuSideStripRed) << x;
  KeepCheckedScreen();
  Close();
}

// A sub item's menu takes the strip too; painted last, it lies over the drag bar of a detachable
// menu.
TEST_F(DxBarMenuSideStripTest, ASubItemsStripIsPaintedLastOverTheMenusParts) {
  TdxBar* menuBar = MakeTopBar(u"Main Menu", 0, true);
  auto* file = new TdxBarSubItem(form);
  file->SetCaption(u"&File");
  file->SetCategory(0);
  file->SetDetachable(true);
  for (const char16_t* caption : {u"&New", u"&Print"}) {
    auto* button = new TdxBarButton(form);
    button->SetCaption(caption);
    file->ItemLinks()->Add()->SetItem(button);
  }
  menuBar->ItemLinks()->Add()->SetItem(file);
  menuBar->SetVisible(true);
  Pump();
  file->SetBarSize(30);
  TDxBarMenuSideStripCalls calls;
  file->OnPaintBar = DxBarMenuSideStripRedHandler(calls);
  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  auto* control = static_cast<TdxBarSubItemControl*>(menuBar->ItemLinks()->Items(0)->Control());
  TdxBarSubMenuControl* menu = control->SubMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(calls.sender, file);
  EXPECT_EQ(file->ItemLinks()->Items(0)->ItemRect().left, 30 + 2);
  const RECT dragBar = menu->DetachBarRect();
  ASSERT_FALSE(IsRectEmpty(&dragBar));
  const int y = (dragBar.top + dragBar.bottom) / 2;
  EXPECT_EQ(MenuPixel(menu, dragBar.left + 2, y), kDxBarMenuSideStripRed);
  EXPECT_NE(MenuPixel(menu, 40, y), kDxBarMenuSideStripRed);
  KeepCheckedScreen();
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
}

// An entry failing to paint leaves the strip painted all the same.
TEST_F(DxBarMenuSideStripTest, TheStripIsPaintedWhenAnEntryFailsToPaint) {
  RegisterBarItemClass(TDxBarMenuSideStripFaultyButton::StaticClass(),
                       TDxBarMenuSideStripFaultyControl::StaticClass(), false);
  TScopeExit unregister([] { UnregisterBarItemClass(TDxBarMenuSideStripFaultyButton::StaticClass()); });
  auto* faulty = new TDxBarMenuSideStripFaultyButton(form);
  faulty->SetCaption(u"Faulty");
  popup->ItemLinks()->Add()->SetItem(faulty);
  TDxBarMenuSideStripCalls calls;
  popup->OnPaintBar = DxBarMenuSideStripRedHandler(calls);
  popup->SetBarSize(24);
  TdxBarSubMenuControl* menu = Show();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(exceptions.empty());
  EXPECT_GT(calls.count, 0);
  EXPECT_EQ(MenuPixel(menu, 12, menu->ClientHeight() / 2), kDxBarMenuSideStripRed);
  Close();
}

// At design time the strip shows hatched where the program will paint, without the handler.
TEST_F(DxBarMenuSideStripTest, AtDesignTimeTheStripIsHatched) {
  TDxBarMenuSideStripCalls calls;
  popup->OnPaintBar = DxBarMenuSideStripRedHandler(calls);
  popup->SetBarSize(24);
  manager->SetDesigning(true, false);
  TdxBarSubMenuControl* menu = Show();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(calls.count, 0);
  std::set<COLORREF> colours;
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) colours.insert(MenuPixel(menu, x, y));
  EXPECT_EQ(colours, (std::set<COLORREF>{GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE)}));
  KeepCheckedScreen();
  Close();
  manager->SetDesigning(false, false);
}

// A menu too tall for the screen keeps its scroll arrows right of the strip.
TEST_F(DxBarMenuSideStripTest, TheScrollArrowsStandRightOfTheStrip) {
  for (int i = 0; i < 60; ++i) {
    auto* button = new TdxBarButton(form);
    button->SetCaption(u"Entry");
    popup->ItemLinks()->Add()->SetItem(button);
  }
  popup->SetBarSize(20);
  TdxBarSubMenuControl* menu = Show();
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(IsRectEmpty(&menu->DownArrowRect()));
  EXPECT_EQ(menu->DownArrowRect().left, 20 + 2);
  EXPECT_EQ(menu->DownArrowRect().right, popup->ItemLinks()->Items(0)->ItemRect().right);
  Close();
}

// BarSize is written with the form and read back.
TEST_F(DxBarMenuSideStripTest, BarSizeComesBackFromTheFormFile) {
  form->SetName(u"StripForm");
  manager->SetName(u"BarManager");
  popup->SetName(u"StripMenu");
  popup->SetBarSize(24);
  const String text = FormText(form);
  EXPECT_NE(text.find(u"BarSize = 24"), String::npos) << StringToUtf8(text);
  std::unique_ptr<TForm> copy(ReadBarsForm(text));
  auto* read = dynamic_cast<TdxBarPopupMenu*>(copy->FindComponent(u"StripMenu"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->BarSize(), 24);
}

}  // namespace
