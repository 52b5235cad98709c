// A shown hint whose source goes away: the owner form hidden, the bar hidden, the link or the item
// freed, the form with the manager freed. The hint goes too, no timer brings it back, and the next
// item under the mouse shows its own.
#include <gtest/gtest.h>

#include "dx/bars/dxBarHint.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarHintCutShortTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    tools = MakeTopBar(u"Tools", 0);
    open = AddButton(tools, u"Open");
    open->SetHint(u"Opens a file");
    AddButton(tools, u"Save")->SetHint(u"Saves");
    tools->SetVisible(true);
    Pump();
  }
  void ShowHintOfOpen() {
    MoveTo(CentreOf(ScreenRectOf(tools->ItemLinks()->Items(0))));
    clock->Advance(1100);
    Pump();
    ASSERT_TRUE(HintShown());
    ASSERT_EQ(BarHintWindow()->HintText(), u"Opens a file");
  }
  static bool HintShown() { return BarHintWindow() && BarHintWindow()->Showing(); }

  TdxBar* tools = nullptr;
  TdxBarButton* open = nullptr;
};

TEST_F(DxBarHintCutShortTest, TheHintGoesWithItsSource) {
  struct Case {
    const char* name;
    std::function<void()> cut;
  } cases[] = {
      {"link freed", [this] { delete tools->ItemLinks()->Items(0); }},
      {"owner form hidden", [this] { form->Hide(); }},
      {"bar hidden", [this] { tools->SetVisible(false); }},
      {"item freed", [this] {
         delete open;
         open = nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!open) {
      open = new TdxBarButton(form);
      open->SetCaption(u"Open");
      open->SetHint(u"Opens a file");
      open->SetCategory(0);
    }
    if (tools->ItemLinks()->Count() < 2 || tools->ItemLinks()->Items(0)->Item() != open) {
      TdxBarItemLink* link = tools->ItemLinks()->Add();
      link->SetItem(open);
      link->SetIndex(0);
    }
    tools->SetVisible(true);
    form->Show();
    MoveTo(POINT{1020, 760});
    clock->Advance(2000);
    Pump();
    ShowHintOfOpen();
    c.cut();
    clock->Advance(100);
    Pump();
    EXPECT_FALSE(HintShown());
    clock->Advance(11000);
    Pump();
    EXPECT_FALSE(HintShown()) << "no timer shows it again";
  }
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarHintCutShortTest, TheFormWithItsManagerFreedTakesTheHintAway) {
  ShowHintOfOpen();
  // A second manager keeps the shared hint window alive.
  auto* other = NewForm<TForm>(nullptr);
  new TdxBarManager(other);
  delete form;
  form = nullptr;
  Pump();
  EXPECT_FALSE(HintShown());
  clock->Advance(11000);
  Pump();
  EXPECT_FALSE(HintShown());
  delete other;
  form = NewForm<TForm>(nullptr);  // the fixture frees a form
  EXPECT_TRUE(exceptions.empty());
}

// Coming back to the very point the mouse left from is a move onto whatever lies there now.
TEST_F(DxBarHintCutShortTest, HintsStillShowAfterTheLinkUnderAShownHintWasFreed) {
  ShowHintOfOpen();
  delete tools->ItemLinks()->Items(0);
  Pump();
  EXPECT_FALSE(HintShown());
  MoveTo(POINT{1020, 760});
  clock->Advance(2000);
  Pump();
  MoveTo(CentreOf(ScreenRectOf(tools->ItemLinks()->Items(0))));
  clock->Advance(1100);
  Pump();
  EXPECT_TRUE(HintShown());
  EXPECT_EQ(BarHintWindow()->HintText(), u"Saves");
}
}  // namespace
