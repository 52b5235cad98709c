// An edit or combo whose OnChange handler tears down its own bar or item while the committing key
// (Enter or Tab) is still being handled: the key must stop there, and nothing freed may be touched.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarEdit.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace edit_change_teardown {

struct TCase {
  const char* name;
  UINT key;
  bool combo;
  bool freeItem;  // else the bar is hidden
  bool step;      // the combo's next string is chosen with Down instead of typing
};

class DxBarEditChangeTeardownTest : public DxBarUiTest, public testing::WithParamInterface<TCase> {};

TEST_P(DxBarEditChangeTeardownTest, CommittingKeyStopsAfterTheHandlerTearsDown) {
  const TCase& c = GetParam();
  TdxBar* bar = MakeFloatingBar(300, 300, {});
  TdxBarEdit* edit = c.combo ? new TdxBarCombo(form) : new TdxBarEdit(form);
  edit->SetCategory(0);
  if (c.combo) {
    auto* combo = static_cast<TdxBarCombo*>(edit);
    combo->Items()->SetText(u"zero\nabc");
    combo->SetItemIndex(0);
  }
  bar->ItemLinks()->Add()->SetItem(edit);
  AddButton(bar, u"Next");
  Pump();
  int changes = 0;
  String committed;
  // The handler frees the very closure that runs it: it copies what it needs to the stack first.
  TdxBarEdit** slot = &edit;
  int* count = &changes;
  String* out = &committed;
  const bool freeItem = c.freeItem;
  edit->OnChange = [slot, bar, count, out, freeItem](TObject*) {
    TdxBarEdit** item = slot;
    TdxBar* itsBar = bar;
    ++*count;
    *out = (*item)->Text();
    if (freeItem) {
      TdxBarEdit* doomed = *item;
      *item = nullptr;
      delete doomed;
    } else {
      itsBar->SetVisible(false);
    }
  };
  TdxBarItemLink* link = bar->ItemLinks()->Items(0);
  ClickAt(CentreOf(ScreenRectOf(link)));
  if (c.step)
    Key(VK_DOWN);
  else
    Type(u"abc");
  Key(c.key);
  Pump();

  EXPECT_EQ(1, changes);
  EXPECT_EQ(u"abc", committed);
  EXPECT_TRUE(exceptions.empty());
  if (!c.freeItem) {
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(u"abc", edit->Text());
  } else {
    EXPECT_EQ(1, bar->ItemLinks()->Count());
  }
  // The manager still answers the mouse and keys: a click on the form and Alt do not trip.
  ClickAt(form->ClientToScreen(POINT{20, 200}));
  Key(VK_MENU);
  Key(VK_ESCAPE);
}

INSTANTIATE_TEST_SUITE_P(Cases, DxBarEditChangeTeardownTest,
                         testing::Values(TCase{"EnterHidesBar", VK_RETURN, false, false, false},
                                         TCase{"TabHidesBar", VK_TAB, false, false, false},
                                         TCase{"EnterFreesEdit", VK_RETURN, false, true, false},
                                         TCase{"TabFreesEdit", VK_TAB, false, true, false},
                                         TCase{"EnterFreesTypedCombo", VK_RETURN, true, true, false},
                                         TCase{"EnterFreesSteppedCombo", VK_RETURN, true, true, true},
                                         TCase{"TabHidesSteppedComboBar", VK_TAB, true, false, true}),
                         [](const testing::TestParamInfo<TCase>& I) { return I.param.name; });

}  // namespace edit_change_teardown
