#include "cx/foundation/cxScrollBar.h"

#include <memory>

#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxSettingAfterShowCheck.h"

namespace cx_sb_master_look {

using CxScrollBarMasterLook = CxShownFormTest;

// A scroll bar following a master look and feel: the master changed while shown repaints the bar,
// and the master freed (before or after the bar) hands it back to the root.
TEST_F(CxScrollBarMasterLook, MasterChangedAndFreedWhileShown) {
  for (bool masterFirst : {true, false}) {
    SCOPED_TRACE(masterFirst);
    auto* reference = Add<TcxScrollBar>(form_, 10, 40, 120, 16);
    reference->LookAndFeel()->SetKind(lfStandard);
    auto* plain = Add<TcxScrollBar>(form_, 10, 70, 120, 16);
    auto* bar = Add<TcxScrollBar>(form_, 10, 10, 120, 16);
    auto master = std::make_unique<TcxLookAndFeel>(nullptr);
    bar->LookAndFeel()->SetMasterLookAndFeel(master.get());
    Pump();
    const auto ultraFlat = setting_after_show::ShownPixels(plain);
    EXPECT_EQ(setting_after_show::ShownPixels(bar), ultraFlat);
    master->SetKind(lfStandard);
    Pump();
    EXPECT_EQ(setting_after_show::ShownPixels(bar), setting_after_show::ShownPixels(reference));
    if (masterFirst) {
      master.reset();
      Pump();
      EXPECT_EQ(setting_after_show::ShownPixels(bar), ultraFlat);
      delete bar;
    } else {
      delete bar;
      master->SetKind(lfFlat);
      master.reset();
    }
    delete reference;
    delete plain;
    Pump();
  }
}

}  // namespace cx_sb_master_look
