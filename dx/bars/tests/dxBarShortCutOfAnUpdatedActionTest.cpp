// A short cut typed on the form asks each item's action for its state first: an action its update
// handler disables runs nothing, in a menu or on a toolbar.
#include <gtest/gtest.h>

#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/ActnList.h"

namespace shortcut_of_an_updated_action {

class DxBarShortCutOfAnUpdatedActionTest : public DxBarUiTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    list = new TActionList(form);
    action = new TAction(form);
    action->SetActionList(list);
    action->SetCaption(u"&Save");
    action->SetShortCut(ShortCut('S', {ssCtrl}));
    action->OnExecute = [this](TObject*) { ++executed; };
    action->OnUpdate = [this](TObject*) {
      ++updates;
      action->SetEnabled(allowed);
    };
    TdxBar* bar = MakeFloatingBar(200, 300, {u"Keep"});
    auto* save = new TdxBarButton(form);
    save->SetAction(action);
    if (GetParam()) {
      auto* sub = new TdxBarSubItem(form);
      sub->SetCaption(u"File");
      bar->ItemLinks()->Add()->SetItem(sub);
      sub->ItemLinks()->Add()->SetItem(save);
    } else {
      bar->ItemLinks()->Add()->SetItem(save);
    }
    Pump();
  }
  TActionList* list = nullptr;
  TAction* action = nullptr;
  bool allowed = true;
  int executed = 0;
  int updates = 0;
};

TEST_P(DxBarShortCutOfAnUpdatedActionTest, RunsOnlyWhatTheUpdateAllows) {
  Key('S', 2);
  EXPECT_EQ(executed, 1);

  // Disabled by its update handler since the last idle update: the key asks it again.
  allowed = false;
  const int updatesBefore = updates;
  Key('S', 2);
  EXPECT_GT(updates, updatesBefore);
  EXPECT_EQ(executed, 1);

  allowed = true;
  Key('S', 2);
  EXPECT_EQ(executed, 2);
  EXPECT_TRUE(exceptions.empty());
}

INSTANTIATE_TEST_SUITE_P(Places, DxBarShortCutOfAnUpdatedActionTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "InASubItemsMenu" : "OnAToolbar";
                         });

}  // namespace shortcut_of_an_updated_action
