// The events a drop-down fires as it opens, by each way a user opens it: OnEditButtonClick, then
// OnPopupOpen, once each, on the pick and date editors; and none while the date editor is read-only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace drop_down_opening_events {

// ShowLogged shows an editor whose two opening events append a word to log_, and Ways lists the
// user actions that open it. The tests run such an action, or type into the editor, and then check
// the log as a whole, so a missing, repeated or swapped event fails alike. log_ belongs to the
// fixture and outlives the editors, so a loop has to clear it before it shows the next one.
class DxDropDownOpeningEventsTest : public DxEditorsTest {
 protected:
  template <class TEdit>
  TEdit* ShowLogged(const std::function<void(TEdit*)>& SetUp = nullptr) {
    return ShowOnNewHost<TEdit>([&](TEdit* e) {
      e->OnEditButtonClick = [this](TObject* Sender) {
        // A null Sender is logged under another word, so comparing the log also checks that the
        // event names its sender.
        log_.push_back(Sender ? "button" : "button without sender");
      };
      e->OnPopupOpen = [this](TObject* Sender) { log_.push_back(Sender ? "open" : "open without sender"); };
      // SetUp runs after the logging handlers are set: one that assigned either event would
      // silence the log.
      if (SetUp) SetUp(e);
    });
  }
  void ClickButton(TdxInplaceEdit* E) {
    RECT r;
    GetWindowRect(E->Handle(), &r);
    // Keeps this press apart in time from one of an earlier round, with which it could pair as a
    // double click.
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, POINT{r.right - 4, (r.top + r.bottom) / 2});
    Pump();
  }
  using TOpen = std::function<void(DxDropDownOpeningEventsTest*, TdxInplaceEdit*)>;
  struct TWay {
    const char* name;
    TOpen open;
  };
  // Being static, Ways has no test to capture; the test comes in as an argument, which the
  // button's way needs to reach ClickButton.
  static std::vector<TWay> Ways() {
    return {{"F4", [](DxDropDownOpeningEventsTest*, TdxInplaceEdit*) { Key(VK_F4); }},
            {"Alt+Down", [](DxDropDownOpeningEventsTest*, TdxInplaceEdit*) { Key(VK_DOWN, 4); }},
            {"the button", [](DxDropDownOpeningEventsTest* t, TdxInplaceEdit* e) { t->ClickButton(e); }}};
  }
  std::vector<std::string> log_;
};

TEST_F(DxDropDownOpeningEventsTest, EachWayOfOpeningFiresTheButtonThenTheOpening) {
  for (const TWay& way : Ways()) {
    SCOPED_TRACE(way.name);
    {
      log_.clear();
      auto* pick = ShowLogged<TdxInplacePickEdit>([](TdxInplacePickEdit* e) { e->Items()->Add(u"a"); });
      way.open(this, pick);
      EXPECT_TRUE(pick->DropDownShown);
      EXPECT_EQ(log_, (std::vector<std::string>{"button", "open"})) << "pick";
      Key(VK_ESCAPE);
      FreeForm(GetParentForm(pick));
    }
    {
      log_.clear();
      auto* date = ShowLogged<TdxInplaceDateEdit>();
      way.open(this, date);
      EXPECT_TRUE(date->DropDownShown);
      EXPECT_EQ(log_, (std::vector<std::string>{"button", "open"})) << "date";
      Key(VK_ESCAPE);
      FreeForm(GetParentForm(date));
    }
  }
}

TEST_F(DxDropDownOpeningEventsTest, TypingIntoAPickEditorOpensItsListWithTheEvents) {
  auto* pick = ShowLogged<TdxInplacePickEdit>([](TdxInplacePickEdit* e) {
    e->Items()->Add(u"apple");
    e->Items()->Add(u"banana");
  });
  Type("b");
  EXPECT_TRUE(pick->DropDownShown);
  EXPECT_EQ(log_, (std::vector<std::string>{"button", "open"}));
  Type("a");
  // The log is not cleared between the two keys, so a size still at 2 means the second key added
  // nothing.
  EXPECT_EQ(log_.size(), 2u) << "an open list is not opened again";
}

TEST_F(DxDropDownOpeningEventsTest, AReadOnlyDateEditorOpensNothingAndFiresNothing) {
  for (const TWay& way : Ways()) {
    SCOPED_TRACE(way.name);
    log_.clear();
    auto* date = ShowLogged<TdxInplaceDateEdit>([](TdxInplaceDateEdit* e) { e->SetReadOnly(true); });
    way.open(this, date);
    EXPECT_FALSE(date->DropDownShown);
    // Not even the button event may come: read-only has to stop the opening before its first step.
    EXPECT_TRUE(log_.empty());
    FreeForm(GetParentForm(date));
  }
}

}  // namespace drop_down_opening_events
