// A read-only radio group (read-only set before Show, after Show, or by the repository item it
// uses) keeps its choice against every user path: a click, the arrow keys that move the focus
// between the buttons, and Space on a focused button; no other button is drawn checked.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "cx/data/cxVariants.h"
#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

// Tries a click, the Down key and Space on a read-only radio group and checks after each that the
// first item is still the only choice. The table in the test makes the group read-only in three
// ways, and each way gets a new form and group. The choice is set from code, which read-only does
// not prevent, and ExpectOnlyFirstChosen then compares index, value and all button marks after
// every input.
class CxRadioGroupReadOnlyInputTest : public CxControlsTest {
 protected:
  static void ExpectOnlyFirstChosen(TcxRadioGroup* AGroup, const char* APath) {
    EXPECT_EQ(AGroup->ItemIndex(), 0) << APath;
    EXPECT_TRUE(cxVariantsEqual(AGroup->EditValue(), Variant(1.0))) << APath;
    for (int i = 0; i < AGroup->ButtonCount(); ++i)
      EXPECT_EQ(AGroup->Buttons(i)->Checked(), i == 0) << APath << ", button " << i;
  }
};

struct ReadOnlySource {
  const char* Case;
  // Tells whether Make runs on the group before its form is shown or on one that already has its
  // window.
  bool AfterShow;
  // Gives the group its items as well as the read-only state, so until it has run there is nothing
  // to choose.
  std::function<void(TcxRadioGroup*)> Make;
};

TEST_F(CxRadioGroupReadOnlyInputTest, NoUserPathChangesTheChoice) {
  auto repository = std::make_unique<TcxEditRepository>(nullptr);
  auto* item = static_cast<TcxEditRepositoryRadioGroupItem*>(
      repository->CreateItemEx(TcxEditRepositoryRadioGroupItem::StaticClass(), repository.get()));
  item->TypedProperties()->Items()->Add(u"one", Variant(1.0));
  item->TypedProperties()->Items()->Add(u"two", Variant(2.0));
  item->TypedProperties()->Items()->Add(u"three", Variant(3.0));
  item->TypedProperties()->SetReadOnly(true);

  auto ownItems = [](TcxRadioGroup* g) {
    g->Properties()->Items()->Add(u"one", Variant(1.0));
    g->Properties()->Items()->Add(u"two", Variant(2.0));
    g->Properties()->Items()->Add(u"three", Variant(3.0));
  };
  const std::vector<ReadOnlySource> sources = {
      {"properties, before Show", false, [&](TcxRadioGroup* g) { ownItems(g); g->Properties()->SetReadOnly(true); }},
      {"properties, after Show", true, [&](TcxRadioGroup* g) { ownItems(g); g->Properties()->SetReadOnly(true); }},
      {"repository item", false, [&](TcxRadioGroup* g) { g->SetRepositoryItem(item); }},
  };
  for (const ReadOnlySource& s : sources) {
    SCOPED_TRACE(s.Case);
    TForm* form = MakeForm();
    auto* group = Add<TcxRadioGroup>(form, 10, 10, 200, 130);
    if (!s.AfterShow) s.Make(group);
    group->SetItemIndex(0);
    form->Show();
    Pump();
    if (s.AfterShow) {
      s.Make(group);
      // The index is set again because the earlier call, before Show, found a group without items.
      group->SetItemIndex(0);
      Pump();
    }
    ASSERT_EQ(group->ButtonCount(), 3);
    ExpectOnlyFirstChosen(group, "shown");

    TcxCustomRadioGroupButton* third = group->Buttons(2);
    Click(third, 8, third->Height() / 2);
    ExpectOnlyFirstChosen(group, "click");

    // The focus is put on the chosen button so that Down starts from a known place and Space then
    // acts on whichever button has the focus.
    group->Buttons(0)->SetFocus();
    Pump();
    Key(VK_DOWN);
    ExpectOnlyFirstChosen(group, "Down");
    Key(VK_SPACE);
    ExpectOnlyFirstChosen(group, "Space");
    // The form goes before the next round, and the repository, declared outside the loop, outlives
    // every group linked to its item.
    delete form;
    Forget(form);
    Pump();
  }
}

}  // namespace
