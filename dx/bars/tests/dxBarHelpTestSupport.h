// A shown main menu bar whose File entry opens a menu of New and Open, with the application's help
// file set and the help requests recorded afresh, for tests of the help the bars answer.
#pragma once

#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/win/Help.h"

class DxBarHelpTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    savedHelpFile = Application->HelpFile();
    Application->SetHelpFile(u"app.hlp");
    HelpRequests().clear();
    mainBar = MakeTopBar(u"Main", 0, true);
    file = AddMenuEntry(mainBar, form, u"&File", {u"&New", u"&Open"});
    mainBar->SetVisible(true);
    Pump();
  }
  void TearDown() override {
    while (ActiveBarControl()) Key(VK_ESCAPE);
    Application->SetHelpFile(savedHelpFile);
    HelpRequests().clear();
    DxBarUiTest::TearDown();
  }

  String savedHelpFile;
  TdxBar* mainBar = nullptr;
  TdxBarSubItem* file = nullptr;
};
