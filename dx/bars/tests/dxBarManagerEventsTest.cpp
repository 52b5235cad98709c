// The manager's events, each set off as a person would: the customizing form opened and closed, a
// floating bar closed by its caption button, the main menu bar's lone close button, and the context
// menus the application may add entries to.
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarCustomizingPopup.h"
#include "dx/bars/dxBarToolbarsPopup.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/win/NonClientMetrics.h"

namespace {

// Sets the manager's events off through simulated mouse, key and customizing actions and compares
// what the handlers were given. Each test installs lambdas that write to a list or a counter,
// acts, pumps messages, and then reads the record. The fixture's manager, form and test clock come
// from DxBarUiTest. A handler stays installed until it is replaced, so what it captures by
// reference has to outlive the actions that can set it off.
class DxBarManagerEventsTest : public DxBarUiTest {
 protected:
  void TearDown() override {
    // The context menu test leaves customizing on, and so may a failed assertion, so it is ended
    // while the manager and the form still exist.
    manager->SetCustomizing(false);
    Pump();
    DxBarUiTest::TearDown();
  }
  // Goes through every link by index, shown or not, and needs an item on each of them.
  static std::vector<String> Captions(TdxBarItemLinks* Links) {
    std::vector<String> captions;
    for (int i = 0; i < Links->Count(); ++i) captions.push_back(Links->Items(i)->Item()->Caption());
    return captions;
  }

  // A member and not a local: TearDown switches customizing off after the test body has returned,
  // and a hide handler still installed then writes here.
  std::vector<String> events;
};

TEST_F(DxBarManagerEventsTest, TheCustomizingFormsComingAndGoingIsReported) {
  manager->OnShowCustomizingForm = [this](TObject* Sender) {
    EXPECT_EQ(Sender, manager);
    // Whether the form exists during the call tells on which side of its creation the event comes.
    events.push_back(GetCustomizingForm() ? u"show after" : u"show before");
  };
  manager->OnHideCustomizingForm = [this](TObject* Sender) {
    EXPECT_EQ(Sender, manager);
    events.push_back(GetCustomizingForm() ? u"hide before" : u"hide after");
  };
  manager->SetCustomizing(true);
  Pump();
  ASSERT_NE(GetCustomizingForm(), nullptr);
  manager->SetCustomizing(false);
  Pump();
  // Showing is reported before the form exists and hiding once it is gone, so a handler cannot
  // count on reaching the form in either event.
  EXPECT_EQ(events, (std::vector<String>{u"show before", u"hide after"}));
}

TEST_F(DxBarManagerEventsTest, AFloatingBarsCloseButtonHidesItAndReportsIt) {
  // Otherwise a form that is not active could hide the bar, and its going would say nothing about
  // the click.
  manager->SetHideFloatingBarsWhenInactive(false);
  for (TdxBarManagerStyle style : {bmsEnhanced, bmsFlat}) {
    SCOPED_TRACE(static_cast<int>(style));
    manager->SetStyle(style);
    TdxBar* bar = MakeFloatingBar(300, 300, {u"Float"});
    std::vector<TdxBar*> closed;
    manager->OnBarClose = [&](TObject*, TdxBar* ABar) { closed.push_back(ABar); };
    // Pressed, but let go elsewhere: nothing.
    const POINT close = CloseButtonOf(bar);
    clock->Advance(1000);
    SimulateMouseDown(TSimButton::Left, close);
    // 60 pixels left and 40 down is well off the button, so the release there must cancel the
    // press.
    SimulateMouseMove(POINT{close.x - 60, close.y + 40});
    SimulateMouseUp(TSimButton::Left, POINT{close.x - 60, close.y + 40});
    Pump();
    EXPECT_TRUE(bar->Visible());
    EXPECT_TRUE(closed.empty());
    ClickAt(close);
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(closed, std::vector<TdxBar*>{bar});
    // Freed while the list captured by the handler is still in scope, and before the next style
    // puts its bar at the same place.
    delete bar;
    Pump();
  }
}

TEST_F(DxBarManagerEventsTest, TheMainMenuBarsLoneCloseButtonRunsOnCloseButtonClick) {
  TdxBar* menu = MakeTopBar(u"Menu", 0, true);
  AddButton(menu, u"&File");
  menu->SetVisible(true);
  Pump();
  // A caption button that is not there has an empty rectangle.
  auto noButton = [menu](int Index) {
    RECT r = menu->Control()->GetMDIButtonRect(Index);
    return IsRectEmpty(&r) != FALSE;
  };
  EXPECT_TRUE(noButton(0));
  int clicks = 0;
  manager->OnCloseButtonClick = [&](TObject* Sender) {
    EXPECT_EQ(Sender, manager);
    ++clicks;
  };
  // The count runs on through both passes: 1 after the standard button, 2 after the flat one.
  for (bool flat : {false, true}) {
    SCOPED_TRACE(flat);
    manager->SetFlatCloseButton(flat);
    manager->SetShowCloseButton(true);
    Pump();
    RECT button = menu->Control()->GetMDIButtonRect(0);
    ASSERT_FALSE(IsRectEmpty(&button));
    // The close button stands alone at index 0, with no further button after it.
    EXPECT_TRUE(noButton(1));
    // It stands at the end of the bar, with the 2 pixels the close button keeps apart.
    EXPECT_LE(button.right, menu->Control()->ClientRect().right);
    KeepCheckedScreen(flat ? "flat" : "standard");
    // The button's rectangle is in the bar's client coordinates, while the click needs a screen
    // point.
    ClickAt(menu->Control()->ClientToScreen(CentreOf(button)));
    EXPECT_EQ(clicks, flat ? 2 : 1);
  }
  manager->SetShowCloseButton(false);
  Pump();
  EXPECT_TRUE(noButton(0));
}

// The application adds an entry of its own; the library's entries stay where they are.
TEST_F(DxBarManagerEventsTest, TheContextMenusLetTheApplicationAddEntries) {
  TdxBar* tools = MakeTopBar(u"Tools", 0);
  AddButton(tools, u"Open");
  tools->SetVisible(true);
  Pump();
  auto* extra = new TdxBarButton(form);
  extra->SetCaption(u"Extra");
  extra->SetCategory(0);
  manager->OnShowToolbarsPopup = [&](TObject* Sender, TdxBarItemLinks* Links) {
    EXPECT_EQ(Sender, manager);
    Links->Add()->SetItem(extra);
  };
  RECT bar;
  GetWindowRect(tools->Control()->Handle(), &bar);
  clock->Advance(1000);
  // Aims at the right end of the bar, away from its one button at the left.
  SimulateClick(TSimButton::Right, POINT{bar.right - 20, (bar.top + bar.bottom) / 2});
  Pump();
  TCustomdxBarControl* popup = ActiveBarControl();
  ASSERT_NE(popup, nullptr);
  // The added entry comes after the bar's name but before the customizing entry, so adding at the
  // end of Links does not make it the last one shown.
  EXPECT_EQ(Captions(popup->ItemLinks()), (std::vector<String>{u"Tools", u"Extra", u"&Customize..."}));
  Key(VK_ESCAPE);
  ASSERT_EQ(ActiveBarControl(), nullptr);

  std::vector<String> shown;
  // The captions are copied during the event. That they equal those of the open menu shows that
  // the handler gets the list with the library's entries already in it.
  manager->OnShowCustomizingPopup = [&](TObject*, TdxBarItemLinks* Links) { shown = Captions(Links); };
  manager->SetCustomizing(true);
  Pump();
  ShowCustomizingPopup(tools->ItemLinks()->Items(0), POINT{400, 300});
  Pump();
  ASSERT_NE(OpenCustomizingPopup(), nullptr);
  EXPECT_EQ(shown, Captions(OpenCustomizingPopup()->ItemLinks()));
  EXPECT_EQ(shown.size(), 8u);
  OpenCustomizingPopup()->CloseMenu();
  Pump();
}

}  // namespace
