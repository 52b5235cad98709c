// A layout read while the form is inactive brings its floating bars back as a floating bar shown
// then is: hidden until the form is active again, unless the manager keeps floating bars shown.
#include <filesystem>
#include <memory>

#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/rtl/String.h"

namespace {

namespace fs = std::filesystem;

class DxBarLayoutLoadedWhileInactiveTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    form->SetName(u"InactiveForm");
    manager->SetName(u"BarManager1");
    ini = S((fs::path(::testing::TempDir()) / "tbmgr_inactive_layout.ini").string());
    std::error_code ec;
    fs::remove(fs::path(::testing::TempDir()) / "tbmgr_inactive_layout.ini", ec);
    tools = MakeFloatingBar(650, 100, {u"Aa"});
    manager->SaveToIniFile(ini);
    tools->SetVisible(false);
    other.reset(NewForm<TForm>(nullptr));
    other->SetBounds(620, 400, 300, 200);
    other->Show();
    SetForegroundWindow(other->Handle());
    Pump();
  }
  void TearDown() override {
    other.reset();
    DxBarUiTest::TearDown();
  }
  bool ToolsShown() const { return tools->Control() && IsWindowVisible(tools->Control()->Handle()); }

  String ini;
  TdxBar* tools = nullptr;
  std::unique_ptr<TForm> other;
};

TEST_F(DxBarLayoutLoadedWhileInactiveTest, ItsFloatingBarsWaitForTheForm) {
  manager->LoadFromIniFile(ini);
  Pump();
  EXPECT_TRUE(tools->Visible());
  EXPECT_FALSE(ToolsShown());
  EXPECT_EQ(GetForegroundWindow(), other->Handle());
  SetForegroundWindow(form->Handle());
  Pump();
  EXPECT_TRUE(ToolsShown());
}

TEST_F(DxBarLayoutLoadedWhileInactiveTest, ShownAtOnceWhenTheManagerKeepsFloatingBars) {
  manager->SetHideFloatingBarsWhenInactive(false);
  manager->LoadFromIniFile(ini);
  Pump();
  EXPECT_TRUE(ToolsShown());
  EXPECT_EQ(GetForegroundWindow(), other->Handle());
}

}  // namespace
