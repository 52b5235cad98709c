// The toolbars context menu a right click on a dock opens: one checked entry per listable bar and
// "&Customize...", drawn, choosing shows or hides a bar, and ended without a choice in each way.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/Controls.h"

class DxBarToolbarsContextMenuTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    mainBar = MakeTopBar(u"Menu", 0, true);
    AddButton(mainBar, u"&File");
    mainBar->SetVisible(true);
    standard = MakeTopBar(u"Standard", 1);
    AddButton(standard, u"New");
    standard->SetVisible(true);
    hidden = MakeTopBar(u"Secret", 1);
    hidden->SetHidden(true);
    AddButton(hidden, u"Hush");
    extras = MakeTopBar(u"Extras", 2);
    AddButton(extras, u"Zoom");
    Pump();
  }
  // A point of the top dock beside the bars, on the screen.
  POINT DockSpot() const {
    TdxDockControl* dock = manager->Bars()->DockControls(dsTop);
    return dock->ClientToScreen(POINT{dock->Width() - 10, dock->Height() - 4});
  }
  void RightClick(POINT P) {
    clock->Advance(1000);
    SimulateClick(TSimButton::Right, P);
    Pump();
  }
  // The menu window just below and right of the point where it was asked for, if one is there.
  static TdxBarSubMenuControl* MenuAt(POINT P) {
    HWND window = WindowFromPoint(POINT{P.x + 6, P.y + 6});
    return dynamic_cast<TdxBarSubMenuControl*>(FindControl(window));
  }
  static std::vector<String> Captions(TdxBarSubMenuControl* Menu) {
    std::vector<String> captions;
    for (int i = 0; i < Menu->ItemLinks()->Count(); ++i) captions.push_back(Menu->ItemLinks()->Items(i)->Caption());
    return captions;
  }
  TdxBar* mainBar = nullptr;
  TdxBar* standard = nullptr;
  TdxBar* hidden = nullptr;
  TdxBar* extras = nullptr;
};

TEST_F(DxBarToolbarsContextMenuTest, ListsTheListableBarsAndTogglesTheChosenOne) {
  const POINT spot = DockSpot();
  RightClick(spot);
  TdxBarSubMenuControl* menu = MenuAt(spot);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Captions(menu), (std::vector<String>{u"Standard", u"Extras", u"&Customize..."}));
  auto entry = [&](int Index) { return static_cast<TdxBarButton*>(menu->ItemLinks()->Items(Index)->Item()); };
  EXPECT_TRUE(entry(0)->Down());
  EXPECT_FALSE(entry(1)->Down());
  EXPECT_TRUE(menu->ItemLinks()->Items(2)->BeginGroup());
  // Drawn: the entries' rows are not all one colour.
  RECT row = ScreenRectOf(menu->ItemLinks()->Items(1));
  std::vector<COLORREF> pixels = ReadScreenPixels(row);
  EXPECT_NE(std::count(pixels.begin(), pixels.end(), pixels.front()), static_cast<long>(pixels.size()));
  ClickAt(CentreOf(row));
  EXPECT_TRUE(extras->Visible());
  EXPECT_EQ(MenuAt(spot), nullptr);
  // Open again, the entry is checked; choosing it hides the bar.
  RightClick(DockSpot());
  menu = MenuAt(DockSpot());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(static_cast<TdxBarButton*>(menu->ItemLinks()->Items(1)->Item())->Down());
  ClickAt(CentreOf(ScreenRectOf(menu->ItemLinks()->Items(1))));
  EXPECT_FALSE(extras->Visible());
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarToolbarsContextMenuTest, EndedWithoutAChoiceChangesNothing) {
  TForm* other = OtherForm();
  for (const TCut& cut : EverydayCuts(other, POINT{250, 300})) {
    SCOPED_TRACE(cut.name);
    const POINT spot = DockSpot();
    RightClick(spot);
    TdxBarSubMenuControl* menu = MenuAt(spot);
    ASSERT_NE(menu, nullptr);
    Key(VK_DOWN);
    Key(VK_DOWN);
    cut.cut();
    EXPECT_EQ(MenuAt(spot), nullptr);
    EXPECT_TRUE(standard->Visible());
    EXPECT_FALSE(extras->Visible());
    EXPECT_EQ(GetCustomizingForm(), nullptr);
    other->Hide();
    form->Show();
    Pump();
  }
  delete other;
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarToolbarsContextMenuTest, NothingToListShowsNothing) {
  manager->SetCanCustomize(false);
  standard->SetAllowClose(false);
  extras->SetAllowClose(false);
  const POINT spot = DockSpot();
  RightClick(spot);
  EXPECT_EQ(MenuAt(spot), nullptr);
  // Customizing allowed again: the menu holds "&Customize..." alone, which opens the dialog.
  manager->SetCanCustomize(true);
  RightClick(spot);
  TdxBarSubMenuControl* menu = MenuAt(spot);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Captions(menu), (std::vector<String>{u"&Customize..."}));
  ClickAt(CentreOf(ScreenRectOf(menu->ItemLinks()->Items(0))));
  EXPECT_TRUE(manager->IsCustomizing());
  ASSERT_NE(GetCustomizingForm(), nullptr);
  EXPECT_FALSE(IsWindowEnabled(form->Handle()));
  manager->SetCustomizing(false);
  Pump();
  EXPECT_EQ(GetCustomizingForm(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(form->Handle()));
  EXPECT_TRUE(exceptions.empty());
}

// Opened on a toolbar, the menu hides that very toolbar (its window goes while the menu closes),
// and a floating one the same way; the menu opens again from the dock.
TEST_F(DxBarToolbarsContextMenuTest, ChoosingTheToolbarItWasOpenedOnHidesIt) {
  TdxBar* floating = MakeFloatingBar(200, 250, {u"Float"});
  floating->SetCaption(u"Floater");
  for (TdxBar* bar : {standard, floating}) {
    SCOPED_TRACE(StringToUtf8(bar->Caption()));
    ASSERT_NE(bar->Control(), nullptr);
    RECT r = ScreenRectOf(bar->ItemLinks()->Items(0));
    const POINT on = CentreOf(r);
    RightClick(on);
    TdxBarSubMenuControl* menu = MenuAt(on);
    ASSERT_NE(menu, nullptr);
    const std::vector<String> captions = Captions(menu);
    auto own = std::find(captions.begin(), captions.end(), bar->Caption());
    ASSERT_NE(own, captions.end());
    ClickAt(CentreOf(ScreenRectOf(menu->ItemLinks()->Items(static_cast<int>(own - captions.begin())))));
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(bar->Control(), nullptr);
    EXPECT_EQ(ActiveBarControl(), nullptr);
  }
  RightClick(DockSpot());
  EXPECT_NE(MenuAt(DockSpot()), nullptr);
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}
