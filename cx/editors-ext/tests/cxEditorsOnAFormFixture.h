// Editors placed on one form of their own, beside a plain edit that takes the focus from them, with
// the regional settings of the test put back after it.
#pragma once

#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class CxEditorsOnAFormTest : public CxLocaleControlsTest {
 protected:
  explicit CxEditorsOnAFormTest(const char* AInitialLocale = nullptr)
      : CxLocaleControlsTest(AInitialLocale) {}
  void SetUp() override {
    CxLocaleControlsTest::SetUp();
    form_ = NewForm<TForm>(nullptr);
    form_->SetBounds(100, 100, 420, 320);
    other_ = Add<TEdit>(10, 250, 100, 21);
  }
  void TearDown() override {
    delete form_;
    Pump();
    CxLocaleControlsTest::TearDown();
  }
  template <class T>
  T* Add(int L, int T_, int W, int H) {
    return CxControlsTest::Add<T>(form_, L, T_, W, H);
  }
  void ShowFocused(TWinControl* c) {
    form_->Show();
    Pump();
    c->SetFocus();
    Pump();
  }
  void Leave() {
    other_->SetFocus();
    Pump();
  }
  static void Type(const String& text) {
    SimulateText(text);
    Pump();
  }

  TForm* form_ = nullptr;
  TEdit* other_ = nullptr;
};
