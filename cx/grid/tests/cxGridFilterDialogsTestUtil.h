// A shown DB table view whose filter dialogs read their forms from the program's resource folder
// ("forms"), as the program does, with the filter builder's remembered bounds forgotten.
#pragma once

#include "cx/grid/cxFilterControlDialog.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/classes/FormResources.h"
#include "platform/rtl/FileUtils.h"

class CxGridFilterDialogsTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    SetResourceDirectory(IncludeTrailingPathDelimiter(ResourceDirectory()) + u"forms");
    form_->Show();
    Pump();
    cxFilterBuilderBounds() = TcxFilterBuilderBounds{};
  }
  void TearDown() override {
    SetResourceDirectory(String());
    CxGridDBTableViewTest::TearDown();
  }
};
