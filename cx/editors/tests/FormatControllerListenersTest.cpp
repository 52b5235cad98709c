// An editor that fails while following a regional-settings change: the failure is reported by the
// application, and the change itself is not undone.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/cxFormats.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeExit.h"

namespace format_controller_listeners_test {

// A listener whose reaction each test supplies; with onChanged left empty the notice does nothing,
// since calling an empty std::function would throw.
struct Listener : IcxFormatControllerListener {
  std::function<void()> onChanged;
  void FormatChanged() override {
    if (onChanged) onChanged();
  }
};

class FormatControllerListeners : public ::testing::Test {
 protected:
  void SetUp() override {
    // A copy taken before the first locale switch, so TearDown can put the process-wide settings
    // back even when the test stops early.
    saved_ = FormatSettings();
    SetLocale("en-US");
  }
  void TearDown() override { SetFormatSettings(saved_); }
  TFormatSettings saved_;
};

TEST_F(FormatControllerListeners, AFailingListenerIsReportedByTheApplicationAndTheNewFormatsStay) {
  TcxFormatController* controller = GetFormatController();
  Listener failing;
  failing.onChanged = [] { throw Exception(u"listener failed"); };
  controller->AddListener(&failing);
  String handled;
  auto savedHandler = Application->OnException;
  Application->OnException = [&](TObject*, Exception& E) { handled = E.Message(); };
  // Declared after everything it captures, so it runs before they are destroyed. The global
  // controller outlives this test and must not be left holding the stack listener.
  TScopeExit cleanup([&] {
    Application->OnException = savedHandler;
    controller->RemoveListener(&failing);
  });

  // The exception has to end in the application's handler, not come out of SetLocale.
  EXPECT_NO_THROW(SetLocale("ru-RU"));
  EXPECT_EQ(handled, String(u"listener failed"));
  // These are the Russian formats, so the switch from MM/dd/yyyy took effect although the listener
  // threw.
  EXPECT_EQ(controller->DateEditFormat(), String(u"dd.MM.yyyy"));
  EXPECT_EQ(controller->StandardDateEditMask(), String(u"!99.99.9999;1; "));
}

}  // namespace format_controller_listeners_test
