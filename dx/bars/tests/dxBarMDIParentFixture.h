// Test support: the fixture's form gives way to an MDI main form (shown, without a manager, freed as
// the fixture's form is), and MDI children in it with a manager of their own, freed with it.
#pragma once

#include "dx/bars/tests/dxBarUiTestSupport.h"

class DxBarMDIParentTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    delete form;
    form = nullptr;
    manager = nullptr;
    ASSERT_EQ(Application->MainForm(), nullptr) << "a test left a main form behind";
    TForm* parent = nullptr;
    Application->CreateForm(parent);
    form = parent;
    form->SetBounds(0, 0, 800, 600);
    form->SetFormStyle(fsMDIForm);
    form->Show();
    Pump();
  }

  // A shown MDI child at Left, 300 x 200, with a manager.
  TForm* ShowChild(int Left) {
    auto* child = NewForm<TForm>(form);
    child->SetFormStyle(fsMDIChild);
    child->SetBounds(Left, 10, 300, 200);
    new TdxBarManager(child);
    child->Show();
    Pump();
    return child;
  }
};
