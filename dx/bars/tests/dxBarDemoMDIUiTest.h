// The demonstration form read from its form file as the application's main form, shown in front on
// the virtual clock, so that tests can open MDI children in it.
#pragma once

#include "dx/bars/tests/dxBarDemoForm.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

class DxBarDemoMDIUiTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    delete form;  // the fixture's form gives way to the demonstration form as the main form
    form = nullptr;
    ASSERT_EQ(Application->MainForm(), nullptr) << "a test left a main form behind";
    demo = NewBarsDemoMainForm();
    form = demo;
    manager = demo->BarManager;
    demo->Show();
    SetForegroundWindow(demo->Handle());
    Pump();
  }

  TdxBarsDemoForm* demo = nullptr;
};
