// HideFloatingBarsWhenInactive changed while the form is inactive takes effect at once: off shows
// the floating bars, on hides them again; while the form is active it changes nothing on screen.
#include <memory>

#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarHideFloatingOptionTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    tools = MakeFloatingBar(650, 100, {u"Aa"});
    other.reset(NewForm<TForm>(nullptr));
    other->SetBounds(620, 400, 300, 200);
    other->Show();
    Activate(form);
  }
  void TearDown() override {
    other.reset();
    DxBarUiTest::TearDown();
  }
  void Activate(TForm* Form) {
    SetForegroundWindow(Form->Handle());
    Pump();
  }
  bool ToolsShown() const { return IsWindowVisible(tools->Control()->Handle()); }

  TdxBar* tools = nullptr;
  std::unique_ptr<TForm> other;
};

TEST_F(DxBarHideFloatingOptionTest, ChangedWhileTheFormIsInactiveItActsAtOnce) {
  Activate(other.get());
  ASSERT_FALSE(ToolsShown());
  manager->SetHideFloatingBarsWhenInactive(false);
  Pump();
  EXPECT_TRUE(ToolsShown());
  EXPECT_EQ(GetForegroundWindow(), other->Handle()) << "showing the bars activates nothing";
  manager->SetHideFloatingBarsWhenInactive(true);
  Pump();
  EXPECT_FALSE(ToolsShown());
  EXPECT_TRUE(tools->Visible());

  Activate(form);
  EXPECT_TRUE(ToolsShown());
  for (bool hide : {false, true}) {
    manager->SetHideFloatingBarsWhenInactive(hide);
    Pump();
    EXPECT_TRUE(ToolsShown());
  }
}

}  // namespace
