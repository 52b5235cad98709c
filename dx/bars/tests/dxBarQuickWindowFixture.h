// A shown form with the toolbar "Standard" (Open, Save, Print) docked at the top, its mark shown
// (the enhanced style): for the tests of the quick-customizing window the mark opens.
#pragma once

#include "dx/bars/dxBarQuickCustomizing.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

class DxBarQuickWindowTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    manager->SetStyle(bmsEnhanced);  // a mark on every toolbar that allows quick customizing
    bar = MakeTopBar(u"Standard", 0);
    for (const char16_t* caption : {u"Open", u"Save", u"Print"}) AddButton(bar, caption);
    bar->SetVisible(true);
    Pump();
  }
  // The middle of a toolbar's mark, on the screen.
  static POINT MarkOf(TdxBar* Bar) { return Bar->Control()->ClientToScreen(CentreOf(Bar->Control()->GetMarkRect())); }
  // "&Add or Remove Buttons" in the open window, on the screen.
  static POINT AddRemoveEntry() {
    TdxBarItemLink* addRemove = OpenQuickControl()->ItemLinks()->Items(0);
    return addRemove->Owner()->BarControl()->ClientToScreen(CentreOf(addRemove->ItemRect()));
  }

  TdxBar* bar = nullptr;
};
