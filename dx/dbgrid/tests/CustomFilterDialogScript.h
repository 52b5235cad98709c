// Test support: the custom filter dialog worked by a script once it shows, whatever path opened it
// (the routine itself or the drop-down's "(Custom...)" entry); the dialog's modal loop runs the
// script from the message pump.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "dx/dbgrid/dxGrFDlg.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Backend.h"

// Arms the pump to run Script once the dialog is the active, visible form. A script that fails
// fatally closes the dialog so that the test does not hang in its loop. The caller clears the hook
// in its TearDown (SetMessagePumpHook(nullptr)) in case the dialog never showed.
inline void WhenCustomFilterDialogShows(VirtualClockScope& Clock, std::function<void(TfmCustomDialog*)> Script) {
  SetMessagePumpHook([&Clock, Script] {
    Clock->Advance(5);
    auto* dialog = dynamic_cast<TfmCustomDialog*>(Screen->ActiveForm());
    if (!dialog || !dialog->Visible()) return;
    auto script = Script;
    SetMessagePumpHook(nullptr);
    script(dialog);
    if (::testing::Test::HasFatalFailure()) dialog->Close();
    PostMessage(dialog->Handle(), WM_NULL, 0, 0);
  });
}
