// Test support: the shown form of DxBarUiTest with one toolbar docked at its top, items of any class
// put on it, and the virtual clock moved on for the timers.
#pragma once

#include "dx/bars/tests/dxBarUiTestSupport.h"

class ShownToolbarTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    bar = MakeTopBar(u"Tools", 0);
    bar->SetVisible(true);
    Pump();
  }

  // An item of the form's manager, linked at the end of the links.
  template <class T>
  T* AddItem(TdxBarItemLinks* Links, const String& Caption) {
    auto* item = new T(form);
    item->SetCaption(Caption);
    Links->Add()->SetItem(item);
    Pump();
    return item;
  }
  template <class T>
  T* AddItem(const String& Caption) {
    return AddItem<T>(bar->ItemLinks(), Caption);
  }

  TdxBarControl* Toolbar() const { return bar->Control(); }
  // The middle of the link's control, on the screen (on a bar or in a menu).
  static POINT Centre(TdxBarItemLink* Link) { return CentreOf(ScreenRectOf(Link)); }
  void Wait(int Milliseconds) {
    clock->Advance(Milliseconds);
    Pump();
  }

  TdxBar* bar = nullptr;
};
