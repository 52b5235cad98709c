/*
 * Gives each test a fresh shown form with a host on it, and resets input state and queued
 * simulated input before and after, so no key carries over between tests.
 */
#include "conformance/tests/DxEditorOnHost.h"

#include "platform/display/testing/CheckedScreens.h"
#include "platform/win/Input.h"
#include "platform/win/Metrics.h"

TRENVIK_IMPLEMENT_CLASS(TDxEditorHost)

void DxEditorOnHostTest::SetUp() {
  SetScreenSize(1024, 768);
  ResetInputState();
  FlushSimulatedInput();
  Application->OnException = [this](TObject*, Exception& E) { errors_.push_back(StringToUtf8(E.Message())); };
  form_.reset(new TForm(nullptr));
  form_->SetBounds(100, 100, 400, 300);
  host_ = new TDxEditorHost(form_.get());
  host_->SetParent(form_.get());
  host_->SetBounds(10, 10, 300, 200);
  form_->Show();
  Pump();
}

void DxEditorOnHostTest::TearDown() {
  // The editor goes first: its host belongs to the form, and freeing the form first would leave
  // edit_ dangling.
  edit_.reset();
  form_.reset();
  Pump();
  // Cleared after the last pump, which may still report into errors_; the handler captures this
  // fixture and must not outlive it.
  Application->OnException = nullptr;
  ResetInputState();
  FlushSimulatedInput();
}
