// A bar entering menu mode, and a menu opening, ask the actions of their items for their state
// first: an entry its action's update disabled since the last idle update runs nothing.
#include <gtest/gtest.h>

#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/ActnList.h"

namespace {

// Drives the bar with real key and mouse input while one flag decides what the action's update
// handler answers. The counters then tell whether the action was asked, and whether it ran.
class DxBarActivationAsksTheActionsTest : public DxBarUiTest {
 protected:
  // Changing allowed does nothing to the action by itself. Enabled follows only when OnUpdate runs
  // and copies the flag, so a stale state stays visible until somebody asks.
  TAction* MakeAction(const String& Caption) {
    // One list serves all actions of a test, made on first use.
    if (!list) list = new TActionList(form);
    auto* action = new TAction(form);
    action->SetActionList(list);
    action->SetCaption(Caption);
    action->OnExecute = [this](TObject*) { ++executed; };
    action->OnUpdate = [this, action](TObject*) {
      ++updates;
      action->SetEnabled(allowed);
    };
    return action;
  }
  TActionList* list = nullptr;
  bool allowed = true;
  int executed = 0;
  int updates = 0;
};

TEST_F(DxBarActivationAsksTheActionsTest, MenuModeAsksTheBarsActions) {
  TdxBar* bar = MakeTopBar(u"Menu", 0, true);
  AddButton(bar, u"&Keep");
  auto* save = new TdxBarButton(form);
  save->SetAction(MakeAction(u"&Save"));
  bar->ItemLinks()->Add()->SetItem(save);
  bar->SetVisible(true);
  Pump();
  ASSERT_TRUE(save->Enabled());

  allowed = false;
  // Update calls made so far are set aside, so that only calls from here on can satisfy the
  // EXPECT_GT below.
  const int before = updates;
  Key(VK_F10);
  ASSERT_TRUE(bar->Control()->Active());
  EXPECT_GT(updates, before);
  EXPECT_FALSE(save->Enabled());
  // S is the accelerator of &Save; the entry is disabled by now, so the count must stay 0.
  Key('S');
  EXPECT_EQ(executed, 0);
  Key(VK_ESCAPE);

  allowed = true;
  // Entering menu mode a second time must ask again, or the entry would keep the disabled state of
  // the first visit.
  Key(VK_F10);
  EXPECT_TRUE(save->Enabled());
  Key('S');
  EXPECT_EQ(executed, 1);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarActivationAsksTheActionsTest, AnOpeningMenuAsksItsEntriesActions) {
  TdxBar* bar = MakeTopBar(u"Menu", 0, true);
  TdxBarSubItem* file = AddMenuEntry(bar, form, u"&File", {u"&Open"});
  auto* save = new TdxBarButton(form);
  save->SetAction(MakeAction(u"&Save"));
  file->ItemLinks()->Add()->SetItem(save);
  bar->SetVisible(true);
  Pump();

  allowed = false;
  const int before = updates;
  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
  auto* opener = static_cast<TdxBarSubItemControl*>(bar->ItemLinks()->Items(0)->Control());
  ASSERT_TRUE(opener->IsOpen());
  EXPECT_GT(updates, before);
  EXPECT_FALSE(save->Enabled());
  // Index 1 is the Save entry, added after the &Open that the menu was made with.
  ClickAt(CentreOf(ScreenRectOf(file->ItemLinks()->Items(1))));
  EXPECT_EQ(executed, 0);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
