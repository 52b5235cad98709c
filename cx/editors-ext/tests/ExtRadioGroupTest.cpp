// An in-place radio group's arrow keys after its columns and items were changed on the shown group:
// the focus moves by the new layout, wraps inside a column and never leaves for an item that does
// not exist. (On its own on a form the arrows are the form's dialog keys.)
#include <string>
#include <vector>

#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Input.h"

namespace ext_outside_radio_group_test {

class ExtOutsideRadioGroupTest : public CxShownFormTest {
 protected:
  TcxRadioGroup* MakeGroup(int AItems) {
    auto* group = static_cast<TcxRadioGroup*>(TcxCustomEdit::CreateInplace(TcxRadioGroup::StaticClass(), form_));
    group->SetParent(form_);
    group->SetBounds(10, 10, 300, 160);
    for (int i = 0; i < AItems; ++i)
      group->Properties()->Items()->Add(String(u"Item ") + String(1, static_cast<Char>(u'A' + i)), Variant(i));
    Pump();
    return group;
  }
  static int ExtFocusedItem(TcxRadioGroup* AGroup) {
    for (int i = 0; i < AGroup->ButtonCount(); ++i)
      if (AGroup->Buttons(i)->Focused()) return i;
    return -1;
  }
};

TEST_F(ExtOutsideRadioGroupTest, InPlaceArrowKeysFollowColumnsChangedOnTheShownGroup) {
  TcxRadioGroup* group = MakeGroup(5);
  group->Properties()->SetColumns(2);
  Pump();
  struct Step {
    int from;
    UINT key;
    int to;
  };
  // 5 items in 2 columns: 0-2 in the first, 3-4 in the second.
  const std::vector<Step> steps = {
      {4, VK_DOWN, 3}, {3, VK_UP, 4},   {4, VK_LEFT, 1}, {1, VK_RIGHT, 4}, {2, VK_RIGHT, 2},
      {0, VK_UP, 2},   {2, VK_DOWN, 0}, {0, VK_LEFT, 0}, {1, VK_DOWN, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.from) + " key " + std::to_string(s.key));
    group->Buttons(s.from)->SetFocus();
    Pump();
    ASSERT_EQ(ExtFocusedItem(group), s.from);
    Key(s.key);
    EXPECT_EQ(ExtFocusedItem(group), s.to);
  }
  // Three columns for two items lay out two; Right on the last does nothing.
  group->Properties()->Items()->Delete(4);
  group->Properties()->Items()->Delete(3);
  group->Properties()->Items()->Delete(2);
  group->Properties()->SetColumns(3);
  Pump();
  ASSERT_EQ(group->ButtonCount(), 2);
  EXPECT_GT(group->Buttons(1)->Left(), group->Buttons(0)->Left());
  EXPECT_EQ(group->Buttons(1)->Top(), group->Buttons(0)->Top());
  group->Buttons(1)->SetFocus();
  Pump();
  Key(VK_RIGHT);
  EXPECT_EQ(ExtFocusedItem(group), 1);
  Key(VK_LEFT);
  EXPECT_EQ(ExtFocusedItem(group), 0);
  group->Properties()->SetColumns(0);
  EXPECT_EQ(group->Properties()->Columns(), 1);
  group->Properties()->SetColumns(-3);
  EXPECT_EQ(group->Properties()->Columns(), 1);
}

}  // namespace ext_outside_radio_group_test
