// Alt and F10 open the main menu of the active MDI child when its manager has a shown one, and the
// MDI main form's otherwise (a child without a manager, or whose manager has no main menu bar).
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarMDIParentFixture.h"
#include "platform/rtl/ScopeExit.h"

namespace {

class DxBarMDIChildMenuKeysTest : public DxBarMDIParentTest {
 protected:
  // The main form gets its own main menu here, which is the one the keys must fall back to.
  void SetUp() override {
    DxBarMDIParentTest::SetUp();
    manager = new TdxBarManager(form);
    MainMenu(manager, u"&File");
    SetForegroundWindow(form->Handle());
    Pump();
  }
  // Gives either form's manager a main menu with a single button. The button is owned by the
  // manager's form, so a child's button goes when the child is freed.
  static TdxBar* MainMenu(TdxBarManager* Manager, const char16_t* Caption) {
    TdxBar* bar = Manager->Bars()->Add();
    bar->SetCaption(u"Main Menu");
    bar->SetIsMainMenu(true);
    bar->SetDockingStyle(dsTop);
    auto* entry = new TdxBarButton(Manager->ParentForm());
    entry->SetCaption(Caption);
    entry->SetCategory(0);
    bar->ItemLinks()->Add()->SetItem(entry);
    bar->SetVisible(true);
    return bar;
  }
};

TEST_F(DxBarMDIChildMenuKeysTest, TheChildsOwnMainMenuOrElseTheMainForms) {
  enum TChild { NoManager, ManagerWithoutMainMenu, ManagerWithToolbarOnly, ManagerWithMainMenu };
  // Four kinds of child and two keys make eight rounds, each with a fresh child form.
  for (TChild kind : {NoManager, ManagerWithoutMainMenu, ManagerWithToolbarOnly, ManagerWithMainMenu}) {
    for (UINT key : {VK_MENU, VK_F10}) {
      SCOPED_TRACE(testing::Message() << "child " << int(kind) << ", key " << key);
      TForm* child = NewForm<TForm>(nullptr);
      // Frees the child at the end of its round, however the round is left, so that it cannot
      // still be the active child in the next one.
      TScopeExit freeChild([child] {
        delete child;
        Pump();
      });
      child->SetFormStyle(fsMDIChild);
      child->SetBounds(10, 10, 300, 200);
      TdxBarManager* childManager = kind == NoManager ? nullptr : new TdxBarManager(child);
      // A shown bar that is not a main menu must not draw the key to the child.
      if (kind == ManagerWithToolbarOnly) {
        TdxBar* tools = childManager->Bars()->Add();
        tools->SetCaption(u"Tools");
        tools->SetDockingStyle(dsTop);
        tools->SetVisible(true);
      }
      TdxBar* childMenu = kind == ManagerWithMainMenu ? MainMenu(childManager, u"&Card") : nullptr;
      child->Show();
      Pump();

      Key(key);
      // Only the last kind expects the child's manager and its Card bar; the other three expect
      // the main form's manager and its File bar.
      TdxBarManager* expected = kind == ManagerWithMainMenu ? childManager : manager;
      TdxBar* expectedBar = kind == ManagerWithMainMenu ? childMenu : manager->MainMenuBar();
      EXPECT_EQ(expected->KeyboardBarControl(), expectedBar->Control());
      EXPECT_EQ(ActiveBarControl(), expectedBar->Control());
      // This check applies to the two kinds whose manager has no main menu: that manager must not
      // have entered menu mode as well.
      if (childManager && childManager != expected) {
        EXPECT_EQ(childManager->KeyboardBarControl(), nullptr);
      }
      // Leaves menu mode, so the next round's key enters a menu and does not close this one.
      Key(VK_ESCAPE);
      EXPECT_EQ(ActiveBarControl(), nullptr);
    }
  }
}

}  // namespace
