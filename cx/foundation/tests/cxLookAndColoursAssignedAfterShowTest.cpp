// A look and feel or a colour set handed to a shown control (copied from another object) draws as
// when handed before; the copied master keeps reaching the control, whichever is freed first.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxSettingAfterShowCheck.h"

namespace cx_look_colours_assigned {

class CxLookAndColoursAssignedAfterShow : public CxShownFormTest {
 protected:
  void ShowForm() {
    form_->Show();
    Pump();
    ::SetFocus(form_->Handle());  // neither button focused: both draw their plain face
    Pump();
  }
};

TEST_F(CxLookAndColoursAssignedAfterShow, ButtonGivenALookOrColoursDrawsAsGivenBefore) {
  TcxLookAndFeel flat(nullptr);
  flat.SetKind(lfFlat);
  TcxButton source(nullptr);
  source.Colors()->SetNormal(clYellow);
  source.Colors()->SetDefault(clAqua);
  const std::function<void(TcxButton*)> settings[] = {
      [&](TcxButton* b) { b->SetLookAndFeel(&flat); },
      [&](TcxButton* b) { b->SetColors(source.Colors()); },
  };
  int n = 0;
  for (const auto& setting : settings) {
    SCOPED_TRACE(n++);
    form_->Hide();
    Pump();
    auto* before = Add<TcxButton>(form_, 10, 10, 120, 40);
    auto* after = Add<TcxButton>(form_, 10, 60, 120, 40);
    for (TcxButton* b : {before, after}) {
      b->SetUseSystemPaint(false);
      b->SetCaption(u"Go");
    }
    setting_after_show::ExpectDrawnAsWhenGivenBefore<TcxButton>(before, after, setting, [&] { ShowForm(); });
    delete before;
    delete after;
  }
}

// A scroll bar following a master look and feel, given to it directly or copied with SetLookAndFeel
// from a look that has it (the source freed at once: the bar took its values and master, not the
// object): the master changed while shown repaints the bar, and the master freed (before or after
// the bar) hands it back to the root.
TEST_F(CxLookAndColoursAssignedAfterShow, ScrollBarFollowsItsMasterUntilFreed) {
  for (bool copied : {false, true}) {
    for (bool masterFirst : {true, false}) {
      SCOPED_TRACE(std::string(copied ? "copied" : "direct") + (masterFirst ? ", master freed first" : ""));
      auto* standard = Add<TcxScrollBar>(form_, 10, 40, 120, 16);
      standard->LookAndFeel()->SetKind(lfStandard);
      auto* plain = Add<TcxScrollBar>(form_, 10, 70, 120, 16);
      auto* bar = Add<TcxScrollBar>(form_, 10, 10, 120, 16);
      Pump();
      const auto ultraFlat = setting_after_show::ShownPixels(plain);
      auto master = std::make_unique<TcxLookAndFeel>(nullptr);
      if (copied) {
        auto source = std::make_unique<TcxLookAndFeel>(nullptr);
        source->SetMasterLookAndFeel(master.get());
        bar->SetLookAndFeel(source.get());
      } else {
        bar->LookAndFeel()->SetMasterLookAndFeel(master.get());
      }
      Pump();
      EXPECT_EQ(setting_after_show::ShownPixels(bar), ultraFlat);
      master->SetKind(lfStandard);
      Pump();
      EXPECT_EQ(setting_after_show::ShownPixels(bar), setting_after_show::ShownPixels(standard));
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
      delete standard;
      delete plain;
      Pump();
    }
  }
}

}  // namespace cx_look_colours_assigned
