// A radio group on a shown form: its caption's accelerator, and items and columns changed while
// shown.
#include <gtest/gtest.h>

#include <set>

#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace radio_group_shown_test {

class RadioGroupShownTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 420, 300);
    group = Add<TcxRadioGroup>(form, 10, 10, 300, 150);
    other = Add<TEdit>(form, 10, 250, 150, 21);
    for (const char16_t* s : {u"one", u"two", u"three"}) group->ActiveProperties()->Items()->Add(s, Variant());
    group->SetCaption(u"&Gender");
    form->Show();
    Pump();
    other->SetFocus();
    Pump();
  }

  int FocusedButton() {
    for (int i = 0; i < group->ButtonCount(); ++i)
      if (group->Buttons(i)->Focused()) return i;
    return -1;
  }

  TForm* form = nullptr;
  TcxRadioGroup* group = nullptr;
  TEdit* other = nullptr;
};

// Alt and the caption's accelerator take the focus to the first button; a caption given on the
// shown group takes the accelerator with it.
TEST_F(RadioGroupShownTest, TheCaptionsAcceleratorFocusesTheFirstButton) {
  Key('G', 4);
  EXPECT_EQ(FocusedButton(), 0);

  other->SetFocus();
  Pump();
  group->SetCaption(u"&Kind");
  Pump();
  Key('G', 4);
  EXPECT_TRUE(other->Focused());
  Key('K', 4);
  EXPECT_EQ(FocusedButton(), 0);
}

// Items and columns changed on the shown group: each item has a visible button of its own inside
// the frame, in the new columns, drawn with its glyph.
TEST_F(RadioGroupShownTest, ItemsAndColumnsChangedWhileShownPlaceTheButtons) {
  group->ActiveProperties()->Items()->Add(u"four", Variant());
  group->ActiveProperties()->Items()->Add(u"five", Variant());
  group->ActiveProperties()->SetColumns(2);
  Pump();
  ASSERT_EQ(group->ButtonCount(), 5);
  std::set<int> lefts;
  for (int i = 0; i < 5; ++i) {
    TcxCustomRadioGroupButton* b = group->Buttons(i);
    EXPECT_TRUE(b->Visible()) << i;
    EXPECT_EQ(b->Caption(), group->ActiveProperties()->Items()->Item(i)->Caption()) << i;
    EXPECT_GE(b->Left(), 0);
    EXPECT_LE(b->Left() + b->Width(), group->Width());
    EXPECT_LE(b->Top() + b->Height(), group->Height());
    lefts.insert(b->Left());
  }
  EXPECT_EQ(lefts.size(), 2u);
  EXPECT_GT(group->Buttons(3)->Left(), group->Buttons(2)->Left());
  EXPECT_EQ(group->Buttons(3)->Top(), group->Buttons(0)->Top());

  // The new buttons show their glyphs: more than one colour over the glyph of the last one.
  const RECT g = group->Buttons(4)->GlyphRect();
  std::set<TColor> colours;
  for (TColor c : ScreenPixels(group->Buttons(4), g)) colours.insert(c);
  EXPECT_GT(colours.size(), 1u);

}

}  // namespace radio_group_shown_test
