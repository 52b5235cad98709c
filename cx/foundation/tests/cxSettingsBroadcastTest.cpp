// The system's non-client metrics changed by a user reach every shown cx control; other settings
// changes reach none; the hidden window that hears
// them lives while some control is listed.
#include <memory>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Metrics.h"
#include "platform/win/NonClientMetrics.h"

namespace cx_settings_broadcast {

class TBarsControl : public TcxControl {
 public:
  using TcxControl::TcxControl;
  int NcSizeChangedCount = 0;

  void InitScrollBarsParameters() override {
    SetScrollBarInfo(sbVertical, 0, 100, 1, 10, 0, true, true);
    SetScrollBarInfo(sbHorizontal, 0, 100, 1, 10, 0, true, true);
  }

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == DXM_NCSIZECHANGED) ++NcSizeChangedCount;
    TcxControl::WndProc(Message);
  }
};

// Sets the scroll-bar size the user chooses, and gives the old one back.
class ScrollSizeScope {
 public:
  ScrollSizeScope() { SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(saved_), &saved_, 0); }
  ~ScrollSizeScope() { SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(saved_), &saved_, SPIF_SENDCHANGE); }
  void Set(int size) {
    NONCLIENTMETRICS m = saved_;
    m.iScrollWidth = m.iScrollHeight = size;
    SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(m), &m, SPIF_SENDCHANGE);
  }

 private:
  NONCLIENTMETRICS saved_;
};

class CxSettingsBroadcast : public CxControlsTest {};

// The platform keeps the scroll-bar size fixed, so what a control re-reads cannot change here;
// that each one is told can be seen.
TEST_F(CxSettingsBroadcast, TheNonClientMetricsChangeReachesEveryShownControl) {
  TForm* f = MakeForm();
  TForm* g = MakeForm(500, 100, 300, 200);
  auto* a = Add<TBarsControl>(f, 10, 10, 200, 150);
  auto* b = Add<TBarsControl>(g, 10, 10, 100, 100);
  f->Show();
  g->Show();
  Pump();
  const int beforeA = a->NcSizeChangedCount, beforeB = b->NcSizeChangedCount;
  ScrollSizeScope size;
  size.Set(GetSystemMetrics(SM_CXVSCROLL) + 9);
  Pump();
  EXPECT_GT(a->NcSizeChangedCount, beforeA);
  EXPECT_GT(b->NcSizeChangedCount, beforeB);
  EXPECT_TRUE(a->VScrollBarVisible());
  EXPECT_EQ(a->VScrollBar()->Left() + a->VScrollBar()->Width(), a->ClientWidth());
}

TEST_F(CxSettingsBroadcast, OtherSettingsChangesReachNoControl) {
  TForm* f = MakeForm();
  auto* c = Add<TBarsControl>(f, 10, 10, 200, 150);
  f->Show();
  Pump();
  const int before = c->NcSizeChangedCount;
  SetWorkArea({0, 0, 1024, 700});
  Pump();
  EXPECT_EQ(c->NcSizeChangedCount, before);
  SetWorkArea({0, 0, 1024, 768});
  Pump();
  ScrollSizeScope size;
  size.Set(GetSystemMetrics(SM_CXVSCROLL) + 1);
  Pump();
  EXPECT_GT(c->NcSizeChangedCount, before);
}

TEST_F(CxSettingsBroadcast, TheHiddenWindowLivesWhileAControlIsListed) {
  TForm* f = MakeForm();
  auto* a = Add<TBarsControl>(f, 0, 0, 50, 50);
  auto* b = Add<TBarsControl>(f, 60, 0, 50, 50);
  TcxSettingsController controller;
  EXPECT_EQ(controller.Window(), nullptr);
  controller.AddControl(a);
  controller.AddControl(a);
  EXPECT_EQ(controller.Count(), 1);
  EXPECT_NE(controller.Window(), nullptr);
  controller.AddControl(b);
  controller.RemoveControl(a);
  EXPECT_NE(controller.Window(), nullptr);
  controller.RemoveControl(b);
  EXPECT_EQ(controller.Count(), 0);
  EXPECT_EQ(controller.Window(), nullptr);
  controller.AddControl(b);
  EXPECT_NE(controller.Window(), nullptr);
  controller.RemoveControl(b);
}

TEST_F(CxSettingsBroadcast, EveryLivingControlIsListedOnceAndLeavesWhenFreed) {
  const int before = cxSettingsController()->Count();
  TForm* f = MakeForm();
  auto* c = Add<TBarsControl>(f, 0, 0, 50, 50);
  EXPECT_EQ(cxSettingsController()->Count(), before + 1);
  delete c;
  EXPECT_EQ(cxSettingsController()->Count(), before);
}

}  // namespace cx_settings_broadcast
