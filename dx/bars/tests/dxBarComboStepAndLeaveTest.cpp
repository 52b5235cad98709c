// A combo stepped through its strings with the list closed, then left in each way a user leaves
// it: what it keeps depends on the way and on the manager's AlwaysSaveText.
#include <gtest/gtest.h>

#include <functional>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace combo_step_and_leave {

class DxBarComboStepAndLeaveTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    bar = MakeFloatingBar(200, 300, {});
    combo = new TdxBarCombo(form);
    combo->SetCategory(0);
    combo->Items()->SetText(u"one\ntwo\nthree");
    combo->SetItemIndex(0);
    bar->ItemLinks()->Add()->SetItem(combo);
    AddButton(bar, u"Next");
    Pump();
    combo->OnChange = [this](TObject*) { ++changes; };
  }
  void Focus() {
    const RECT r = ScreenRectOf(bar->ItemLinks()->Items(0));
    // Inside the edit part, away from the drop-down button.
    ClickAt(POINT{r.left + 15, (r.top + r.bottom) / 2});
  }

  TdxBar* bar = nullptr;
  TdxBarCombo* combo = nullptr;
  int changes = 0;
};

struct TLeave {
  const char* name;
  bool alwaysSaveText;
  std::function<void()> leave;
  bool keeps;  // the stepped string becomes the item's
};

TEST_F(DxBarComboStepAndLeaveTest, SteppedStringIsKeptOnlyByTheWaysThatCommit) {
  const auto enter = [this] { Key(VK_RETURN); };
  const auto tab = [this] { Key(VK_TAB); };
  const auto escape = [this] { Key(VK_ESCAPE); };
  const auto elsewhere = [this] { ClickAt(form->ClientToScreen(POINT{20, 200})); };
  const TLeave leaves[] = {
      {"enter", false, enter, true},
      {"tab", false, tab, true},
      {"escape", true, escape, false},
      {"click elsewhere", false, elsewhere, false},
      {"click elsewhere saving text", true, elsewhere, true},
  };
  for (const TLeave& l : leaves) {
    SCOPED_TRACE(l.name);
    combo->SetItemIndex(0);
    changes = 0;
    manager->SetAlwaysSaveText(l.alwaysSaveText);
    Focus();
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_UP);
    EXPECT_EQ(0, combo->ItemIndex());  // not committed while stepping
    l.leave();
    Key(VK_ESCAPE);
    EXPECT_EQ(l.keeps ? 1 : 0, combo->ItemIndex());
    EXPECT_EQ(l.keeps ? u"two" : u"one", combo->Text());
    EXPECT_EQ(l.keeps ? 1 : 0, changes);
  }
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarComboStepAndLeaveTest, ItemIndexPastTheStringsClearsTheShownText) {
  const RECT r = ScreenRectOf(bar->ItemLinks()->Items(0));
  const std::vector<unsigned> withText = SeenPixels(r);
  combo->SetItemIndex(3);
  Pump();
  EXPECT_EQ(-1, combo->ItemIndex());
  EXPECT_EQ(u"", combo->Text());
  EXPECT_NE(withText, SeenPixels(r));
  combo->SetItemIndex(0);
  Pump();
  EXPECT_EQ(withText, SeenPixels(r));
}

// A typed emoji is one character for Backspace in the bar's edit.
TEST_F(DxBarComboStepAndLeaveTest, BackspaceRemovesATypedEmojiWhole) {
  combo->SetItemIndex(-1);
  Focus();
  Type(u"a\U0001F600");
  Key(VK_BACK);
  Key(VK_RETURN);
  EXPECT_EQ(u"a", combo->Text());
}

}  // namespace combo_step_and_leave
