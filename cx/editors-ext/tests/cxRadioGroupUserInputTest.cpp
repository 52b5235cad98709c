// A radio group as a form file and a user give it its choice: the stored choice before the items
// it names, read-only from its properties before and after Show against keys and clicks, and a
// caption and colour set on the shown group.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors/tests/FormTextEdits.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/testing/FormText.h"

namespace cx_radio_group_user_input_test {

// Checks that a radio group's choice and looks come out the same however they arrive: from form
// text, from live input or from setters. AddGroup gives every test the same three items with
// values 1 to 3, so item index i goes with edit value i + 1. Tests that need a window show the
// form and pump messages before they click, press keys or compare pixels, and clicks land at the
// point ButtonCentre derives from a button's bounds.
class RadioGroupUserInput : public CxControlsTest {
 protected:
  static TcxRadioGroup* AddGroup(TForm* form, int top = 10) {
    auto* group = Add<TcxRadioGroup>(form, 10, top, 200, 120);
    group->ActiveProperties()->Items()->Add(u"male", 1);
    group->ActiveProperties()->Items()->Add(u"female", 2);
    group->ActiveProperties()->Items()->Add(u"other", 3);
    return group;
  }
  // Only y is centred; x is 8 pixels in from the button's left edge. A button at left 10, top 30
  // with height 20 gives {18, 40}.
  static POINT ButtonCentre(TcxRadioGroup* g, int i) {
    auto* b = g->Buttons(i);
    return {b->Left() + 8, b->Top() + b->Height() / 2};
  }
};

TEST_F(RadioGroupUserInput, ChoiceReadFromAFormFileBeforeItsItems) {
  auto* form = MakeForm();
  form->SetName(u"GroupForm");
  auto* group = AddGroup(form);
  group->SetName(u"Group");
  group->ActiveProperties()->SetColumns(2);
  group->SetEditValue(2);
  ASSERT_EQ(group->ItemIndex(), 1);
  const String written = FormText(form);
  // Each pass moves one value to the front of the group's text, so the choice can be read before
  // the items or columns. Edit value 2 must still end as index 1 each time.
  for (const char16_t* first : {u"EditValue", u"ItemIndex", u"Properties.Items", u"Properties.Columns"}) {
    SCOPED_TRACE(StringToUtf8(first));
    auto* read = MakeForm();
    ReadFormText(MoveValueFirst(written, u"Group", first), read);
    auto* g = dynamic_cast<TcxRadioGroup*>(read->FindComponent(u"Group"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_EQ(g->EditValue(), Variant(2));
    EXPECT_EQ(g->ActiveProperties()->Columns(), 2);
    ASSERT_EQ(g->ButtonCount(), 3);
    read->Show();
    Pump();
    EXPECT_TRUE(g->Buttons(1)->Checked());
    EXPECT_FALSE(g->Buttons(0)->Checked());
  }
}

TEST_F(RadioGroupUserInput, ReadOnlyRefusesArrowKeysAndClicksGivenBeforeOrAfterShow) {
  for (bool afterShow : {false, true}) {
    SCOPED_TRACE(afterShow);
    auto* form = MakeForm();
    auto* group = AddGroup(form);
    group->SetItemIndex(0);
    if (!afterShow) group->ActiveProperties()->SetReadOnly(true);
    form->Show();
    Pump();
    if (afterShow) group->ActiveProperties()->SetReadOnly(true);
    const POINT first = ButtonCentre(group, 0);
    // Item 0 is already chosen, so this click asks for no change. The click after the keys aims at
    // index 2, which would make the edit value 3 if it were accepted.
    Click(group, first.x, first.y);
    Key(VK_DOWN);
    Key(VK_RIGHT);
    Key(VK_SPACE);
    const POINT p = ButtonCentre(group, 2);
    Click(group, p.x, p.y);
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_EQ(group->EditValue(), Variant(1));
    EXPECT_TRUE(group->Buttons(0)->Checked());
    EXPECT_FALSE(group->Buttons(2)->Checked());
    delete form;
    Forget(form);
    Pump();
  }
}

TEST_F(RadioGroupUserInput, ArrowKeysMoveTheFocusAndSpaceOrAClickChoose) {
  auto* form = MakeForm();
  auto* group = AddGroup(form);
  form->Show();
  Pump();
  int changes = 0;
  group->ActiveProperties()->OnChange = [&](TObject*) { ++changes; };
  const POINT first = ButtonCentre(group, 0);
  Click(group, first.x, first.y);
  EXPECT_EQ(group->ItemIndex(), 0);
  EXPECT_TRUE(group->Buttons(0)->Focused());
  Key(VK_DOWN);
  EXPECT_TRUE(group->Buttons(1)->Focused());
  Key(VK_SPACE);
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_EQ(group->EditValue(), Variant(2));
  Key(VK_UP);
  Key(VK_UP);  // wraps within the column
  EXPECT_TRUE(group->Buttons(2)->Focused());
  const POINT last = ButtonCentre(group, 2);
  Click(group, last.x, last.y);
  EXPECT_EQ(group->ItemIndex(), 2);
  EXPECT_EQ(group->EditValue(), Variant(3));
  // The three changes are the first click, Space and the last click; the arrow keys moved only the
  // focus and add none.
  EXPECT_EQ(changes, 3);
}

TEST_F(RadioGroupUserInput, CaptionAndColourSetAfterShowDrawAsWhenSetBefore) {
  auto* form = MakeForm(100, 100, 500, 300);
  auto* before = AddGroup(form, 10);
  auto* after = AddGroup(form, 150);
  before->SetCaption(u"Sex \U0001F600");
  before->Style()->SetColor(clYellow);
  after->SetCaption(u"x");
  form->Show();
  Pump();
  const RECT r{0, 0, 200, 120};
  // Without this check, equal pixels at the end would prove nothing, since the two groups might
  // have looked alike all along.
  ASSERT_NE(ScreenPixels(before, r), ScreenPixels(after, r));
  after->SetCaption(u"Sex \U0001F600");
  after->Style()->SetColor(clYellow);
  Pump();
  EXPECT_EQ(ScreenPixels(before, r), ScreenPixels(after, r));
}

}  // namespace cx_radio_group_user_input_test
