// Which entries a short cut reaches: those whose item is shown, even when the user hid the link
// itself from the menu, but nothing under a disabled or hidden sub item.
#include <gtest/gtest.h>

#include <functional>

#include "dx/bars/dxBarGroup.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace shortcut_of_a_hidden_or_disabled_entry {

// The test name comes from `name`, `apply` makes the single change under test, and `runs` says
// whether Ctrl+S must still reach the button's handler afterwards.
struct TState {
  // Becomes the suffix of the generated test name, so it has to be unique and made of letters and
  // digits only.
  const char* name;
  std::function<void(TdxBarSubItem* Sub, TdxBarItemLink* Entry)> apply;
  bool runs;
};

class DxBarShortCutOfAHiddenOrDisabledEntryTest : public DxBarUiTest,
                                                  public testing::WithParamInterface<TState> {};

TEST_P(DxBarShortCutOfAHiddenOrDisabledEntryTest, RunsOnlyAnEntryThatCouldBeChosen) {
  TdxBar* bar = MakeFloatingBar(200, 300, {u"Keep"});
  auto* sub = new TdxBarSubItem(form);
  sub->SetCaption(u"File");
  bar->ItemLinks()->Add()->SetItem(sub);
  auto* save = new TdxBarButton(form);
  save->SetCaption(u"Save");
  save->SetShortCut(ShortCut('S', {ssCtrl}));
  int runs = 0;
  save->OnClick = [&](TObject*) { ++runs; };
  TdxBarItemLink* entry = sub->ItemLinks()->Add();
  entry->SetItem(save);
  Pump();

  // Applied after the first Pump, so the change meets a menu entry that is already in place. The
  // second Pump lets it take effect before the key is typed.
  GetParam().apply(sub, entry);
  Pump();
  Key('S', 2);
  // Compares the exact count, so a handler run twice by one key press fails as well.
  EXPECT_EQ(runs, GetParam().runs ? 1 : 0);
  EXPECT_TRUE(exceptions.empty());
}

INSTANTIATE_TEST_SUITE_P(
    States, DxBarShortCutOfAHiddenOrDisabledEntryTest,
    testing::Values(
        TState{"Plain", [](TdxBarSubItem*, TdxBarItemLink*) {}, true},
        TState{"LinkHiddenByTheUser", [](TdxBarSubItem*, TdxBarItemLink* e) { e->SetVisible(false); }, true},
        TState{"EntryDisabled", [](TdxBarSubItem*, TdxBarItemLink* e) { e->Item()->SetEnabled(false); },
               false},
        TState{"EntryOnlyWhileCustomizing",
               [](TdxBarSubItem*, TdxBarItemLink* e) { e->Item()->SetVisible(ivInCustomizing); }, false},
        TState{"SubItemDisabled", [](TdxBarSubItem* s, TdxBarItemLink*) { s->SetEnabled(false); }, false},
        TState{"SubItemNeverShown", [](TdxBarSubItem* s, TdxBarItemLink*) { s->SetVisible(ivNever); }, false},
        TState{"SubItemDisabledByItsGroup",
               [](TdxBarSubItem* s, TdxBarItemLink*) {
                 // The lambda captures nothing, so it finds the form through the sub item's owner
                 // and the manager through the sub item itself. Only the group is disabled here;
                 // the sub item's own flag is never set, which makes this a different case from
                 // SubItemDisabled.
                 auto* group = new TdxBarGroup(s->Owner());
                 group->SetParentComponent(s->BarManager());
                 group->Add(s);
                 group->SetEnabled(false);
               },
               false}),
    [](const testing::TestParamInfo<TState>& info) { return info.param.name; });

}  // namespace shortcut_of_a_hidden_or_disabled_entry
