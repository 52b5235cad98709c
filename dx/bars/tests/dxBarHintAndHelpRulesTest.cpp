// Hints and help of the toolbars seen from outside: no hint while customizing, the full delay again
// once the quick re-show has run out, the hint window's size and colour, the help of an item asked
// about on a toolbar or in an open menu.
#include "dx/bars/dxBarHint.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/ActnList.h"
#include "platform/win/Help.h"

namespace {

class DxBarHintAndHelpRulesTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    bar = MakeFloatingBar(300, 300, {u"Open", u"Save"});
    bar->ItemLinks()->Items(0)->Item()->SetHint(u"Open a card");
    bar->ItemLinks()->Items(1)->Item()->SetHint(u"Save the card");
    savedHelpFile = Application->HelpFile();
    Application->SetHelpFile(u"cards.hlp");
    HelpRequests().clear();
  }
  void TearDown() override {
    Application->SetHelpFile(savedHelpFile);
    HelpRequests().clear();
    DxBarUiTest::TearDown();
  }
  static bool HintShown() { return BarHintWindow() && BarHintWindow()->Showing(); }
  POINT Over(int Index) const { return CentreOf(ScreenRectOf(bar->ItemLinks()->Items(Index))); }
  void Wait(int Ms) {
    clock->Advance(Ms);
    Pump();
  }

  TdxBar* bar = nullptr;
  String savedHelpFile;
};

TEST_F(DxBarHintAndHelpRulesTest, NoHintShowsWhileTheManagerIsCustomizing) {
  manager->SetCustomizing(true);
  Pump();
  MoveTo(Over(0));
  Wait(1100);
  EXPECT_FALSE(HintShown());
  manager->SetCustomizing(false);
  Pump();
  MoveTo(Over(1));
  Wait(1100);
  EXPECT_TRUE(HintShown());
}

TEST_F(DxBarHintAndHelpRulesTest, OnceTheQuickReshowRanOutTheNextHintWaitsTheFullSecond) {
  MoveTo(Over(0));
  Wait(1000);
  ASSERT_TRUE(HintShown());
  // Off the items: the hint goes, and for 400 ms the next would come at once.
  MoveTo(POINT{1000, 700});
  EXPECT_FALSE(HintShown());
  Wait(450);
  MoveTo(Over(1));
  EXPECT_FALSE(HintShown());
  Wait(900);
  EXPECT_FALSE(HintShown());
  Wait(150);
  ASSERT_TRUE(HintShown());
  EXPECT_EQ(BarHintWindow()->HintText(), u"Save the card");
}

TEST_F(DxBarHintAndHelpRulesTest, TheHintWindowIsItsTextInTheManagersFontAndSixPixelsMore) {
  const HWND activeBefore = GetActiveWindow();
  MoveTo(Over(0));
  Wait(1000);
  ASSERT_TRUE(HintShown());
  TdxBarHintWindow* hint = BarHintWindow();
  // A disabled topmost tool window over everything, shown without taking the activation.
  EXPECT_EQ(GetActiveWindow(), activeBefore);
  const LONG style = GetWindowLong(hint->Handle(), GWL_STYLE);
  const LONG exStyle = GetWindowLong(hint->Handle(), GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_TRUE(style & WS_DISABLED);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);

  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, manager->Font()->Handle());
  RECT measured{0, 0, 1024, 0};
  DrawText(dc, u"Open a card", -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(hint->Width(), measured.right - measured.left + 6);
  EXPECT_EQ(hint->Height(), measured.bottom - measured.top + 6);

  // 20 pixels below the cursor, on the info colour inside its raised edge.
  const POINT cursor = Over(0);
  RECT r;
  GetWindowRect(hint->Handle(), &r);
  EXPECT_EQ(r.left, cursor.x);
  EXPECT_EQ(r.top, cursor.y + 20);
  const COLORREF info = GetSysColor(COLOR_INFOBK);
  EXPECT_EQ(ScreenPixel(r.right - 3, r.top + 2), info);
  EXPECT_NE(ScreenPixel(r.left, r.top), info);
  EXPECT_NE(ScreenPixel(r.right - 1, r.bottom - 1), info);
  EXPECT_TRUE(KeepCheckedScreen());
}

TEST_F(DxBarHintAndHelpRulesTest, HelpOnAToolbarItemIsAPopupUnderItWhenTheFormHasAHelpButton) {
  // Asked about on a docked bar, whose windows pass the help message up to the form.
  bar->SetDockingStyle(dsTop);
  Pump();
  bar->ItemLinks()->Items(1)->Item()->SetHelpContext(42);
  const RECT item = ScreenRectOf(bar->ItemLinks()->Items(1));
  SetCursorPos(Over(1).x, Over(1).y);

  SendHelpRequest(bar->Control()->Handle());
  Pump();
  ASSERT_EQ(HelpRequests().size(), 1u);
  EXPECT_EQ(HelpRequests()[0].command, HELP_CONTEXT);
  EXPECT_EQ(HelpRequests()[0].data, 42u);

  HelpRequests().clear();
  form->SetBorderIcons(TBorderIcons{biSystemMenu, biHelp});
  Pump();
  SendHelpRequest(bar->Control()->Handle());
  Pump();
  ASSERT_EQ(HelpRequests().size(), 2u);
  EXPECT_EQ(HelpRequests()[0].command, HELP_SETPOPUP_POS);
  const ULONG_PTR pos = HelpRequests()[0].data;
  EXPECT_EQ(static_cast<int>(pos & 0xFFFF), (item.left + item.right) / 2);
  EXPECT_EQ(static_cast<int>((pos >> 16) & 0xFFFF), item.bottom);
  EXPECT_EQ(HelpRequests()[1].command, HELP_CONTEXTPOPUP);
  EXPECT_EQ(HelpRequests()[1].data, 42u);

  // An item without a help context asks for nothing.
  HelpRequests().clear();
  SetCursorPos(Over(0).x, Over(0).y);
  SendHelpRequest(bar->Control()->Handle());
  Pump();
  EXPECT_TRUE(HelpRequests().empty());
}

TEST_F(DxBarHintAndHelpRulesTest, HelpInAnOpenMenuFallsBackToTheItemThatOpenedIt) {
  TdxBar* mainMenu = MakeTopBar(u"Main", 0, true);
  TdxBarSubItem* file = AddMenuEntry(mainMenu, form, u"File", {u"Open"});
  file->SetHelpContext(55);
  TdxBarItem* open = file->ItemLinks()->Items(0)->Item();
  mainMenu->SetVisible(true);
  Pump();

  ClickAt(CentreOf(ScreenRectOf(mainMenu->ItemLinks()->Items(0))));
  Key(VK_DOWN);
  ASSERT_NE(ActiveBarControl(), nullptr);
  SendHelpRequest(form->Handle());
  Pump();
  ASSERT_EQ(HelpRequests().size(), 1u);
  EXPECT_EQ(HelpRequests()[0].command, HELP_CONTEXT);
  EXPECT_EQ(HelpRequests()[0].data, 55u);
  EXPECT_EQ(file->ItemLinks()->BarControl(), nullptr);  // the menus closed

  // The entry's own context wins when it has one.
  HelpRequests().clear();
  open->SetHelpContext(56);
  ClickAt(CentreOf(ScreenRectOf(mainMenu->ItemLinks()->Items(0))));
  Key(VK_DOWN);
  SendHelpRequest(form->Handle());
  Pump();
  ASSERT_EQ(HelpRequests().size(), 1u);
  EXPECT_EQ(HelpRequests()[0].data, 56u);
}

TEST_F(DxBarHintAndHelpRulesTest, TheShownHintGoesWithItsManagerAndTheWindowWithTheLastManager) {
  TForm* other = NewForm<TForm>(nullptr);
  new TdxBarManager(other);
  MoveTo(Over(0));
  Wait(1000);
  ASSERT_TRUE(HintShown());
  TdxBarHintWindow* window = BarHintWindow();

  delete form;
  form = nullptr;
  Pump();
  EXPECT_EQ(BarHintWindow(), window);
  EXPECT_FALSE(HintShown());
  Wait(10000);  // the hide timer, when left running, finds no manager
  EXPECT_FALSE(HintShown());

  delete other;
  Pump();
  EXPECT_EQ(BarHintWindow(), nullptr);
}

TEST_F(DxBarHintAndHelpRulesTest, NoHintWhenTheItemIsNoLongerUnderTheCursorAsTheDelayEnds) {
  MoveTo(Over(0));
  Wait(500);
  // The cursor leaves without a mouse message reaching the bar (another window came over it, say).
  SetCursorPos(1000, 700);
  Wait(600);
  EXPECT_FALSE(HintShown());
}

TEST_F(DxBarHintAndHelpRulesTest, AnItemsActionMayChangeItsHintOrRefuseIt) {
  auto* action = new TAction(form);
  action->SetCaption(u"Open");
  action->SetHint(u"Open a card");
  bool refuse = false;
  action->OnHint = [&](String& HintStr, bool& CanShow) {
    HintStr = u"Open the card chosen";
    CanShow = !refuse;
  };
  bar->ItemLinks()->Items(0)->Item()->SetAction(action);
  Pump();
  MoveTo(Over(0));
  Wait(1000);
  ASSERT_TRUE(HintShown());
  EXPECT_EQ(BarHintWindow()->HintText(), u"Open the card chosen");

  MoveTo(POINT{1000, 700});
  Wait(1000);
  refuse = true;
  MoveTo(Over(0));
  Wait(1000);
  EXPECT_FALSE(HintShown());
}

}  // namespace
