// OnEnter and OnExit of edit items as the field gains and loses the focus, in their order with
// OnChange, for each way the editing ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarEditControl.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace edit_enter_exit {

// Two edit fields side by side that write their enter, change and exit events into one list, so
// the list shows the order across the fields as well as within one. First is added before Second
// because the Tab case expects to move from one to the other.
class EditEnterExit : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    first = Watched(u"First");
    second = Watched(u"Second");
  }
  // The closures outlive this call, so they hold the edit and its name by value.
  TdxBarEdit* Watched(const String& Caption) {
    auto* edit = AddItem<TdxBarEdit>(Caption);
    const std::string name = StringToUtf8(Caption);
    edit->OnEnter = [this, edit, name](TObject* Sender) { Log(edit, Sender, name + " enter"); };
    edit->OnExit = [this, edit, name](TObject* Sender) { Log(edit, Sender, name + " exit"); };
    edit->OnChange = [this, edit, name](TObject* Sender) { Log(edit, Sender, name + " change"); };
    return edit;
  }
  void Log(TdxBarEdit* Edit, TObject* Sender, const std::string& What) {
    EXPECT_EQ(Sender, Edit) << What;
    events.push_back(What);
  }
  // Clicks near the right end, away from a caption on the left. A failed ASSERT here leaves this
  // helper but does not stop the test that called it.
  void ClickField(TdxBarEdit* Edit) {
    RECT r = ScreenRectOf(Edit->Links(0));
    ClickAt(POINT{r.right - 8, (r.top + r.bottom) / 2});
    ASSERT_TRUE(static_cast<TdxBarEditControl*>(Edit->Links(0)->Control())->Focused());
  }

  TdxBarEdit* first = nullptr;
  TdxBarEdit* second = nullptr;
  std::vector<std::string> events;
};

TEST_F(EditEnterExit, EachWayOutFiresExitOnceAfterTheCommit) {
  struct Case {
    const char* name;
    std::function<void()> leave;
    std::vector<std::string> events;
  } cases[] = {
      {"Enter", [this] { Key(VK_RETURN); }, {"First enter", "First change", "First exit"}},
      {"Escape", [this] { Key(VK_ESCAPE); }, {"First enter", "First exit"}},
      {"Tab", [this] { Key(VK_TAB); },
       {"First enter", "First change", "First exit", "Second enter", "Second exit"}},
      {"click on the form",
       [this] { ClickAt(form->ClientToScreen(POINT{250, 250})); },
       {"First enter", "First exit"}},
  };
  for (const Case& c : cases) {
    // Also drops the change event that resetting the text may have logged in the previous round.
    events.clear();
    ClickField(first);
    Type(u"x");
    c.leave();
    Key(VK_ESCAPE);  // leaves the second field Tab went to, then the toolbar's menu mode
    Key(VK_ESCAPE);
    EXPECT_EQ(events, c.events) << c.name;
    // After Enter or Tab the field holds "x", and typing "x" again would be no change. Emptying it
    // makes the next commit count.
    first->SetText(u"");
  }
}

}  // namespace edit_enter_exit
