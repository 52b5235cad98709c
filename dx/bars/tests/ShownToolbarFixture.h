// Test support: a shown form whose bar manager docks one toolbar at the top; input goes through the
// screen's input queue and time through the virtual clock, as a user and the timers give them.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Windows.h"

class ShownToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetScreenSize(1024, 768);
    ResetInputState();
    FlushSimulatedInput();
    SetCursorPos(1020, 760);
    form_.reset(NewForm<TForm>(nullptr));
    form_->SetBounds(100, 100, 500, 300);
    manager_ = new TdxBarManager(form_.get());
    bar_ = manager_->Bars()->Add();
    bar_->SetCaption(u"Tools");
    bar_->SetDockingStyle(dsTop);
    bar_->SetVisible(true);
  }

  void TearDown() override {
    Application->OnException = nullptr;
    form_.reset();
    Pump();
    ResetInputState();
    FlushSimulatedInput();
  }

  void ShowForm() {
    form_->Show();
    Pump();
  }

  // An item of the form's manager, linked at the end of the toolbar.
  template <class T>
  T* AddItem(const String& Caption) {
    auto* item = new T(form_.get());
    item->SetCaption(Caption);
    bar_->ItemLinks()->Add()->SetItem(item);
    return item;
  }

  TdxBarControl* Toolbar() const { return bar_->Control(); }
  // A point of the link's rectangle in its toolbar, on the screen.
  POINT At(const TdxBarItemLink* Link, int Dx, int Dy) const {
    RECT r = Link->ItemRect();
    return Toolbar()->ClientToScreen(POINT{r.left + Dx, r.top + Dy});
  }
  POINT Centre(const TdxBarItemLink* Link) const {
    RECT r = Link->ItemRect();
    return At(Link, (r.right - r.left) / 2, (r.bottom - r.top) / 2);
  }

  static void Pump() { Application->ProcessMessages(); }
  // A click of its own (never the second half of a double click).
  void ClickAt(POINT P) {
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, P);
    Pump();
  }
  static void Key(UINT Vk, UINT Modifiers = 0) {
    SimulateKeyPress(Vk, Modifiers);
    Pump();
  }
  static void Type(const String& Text) {
    SimulateText(Text);
    Pump();
  }
  // Moves the virtual clock on and lets the timers that came due run.
  void Wait(int Milliseconds) {
    clock_->Advance(Milliseconds);
    Pump();
  }

  VirtualClockScope clock_;
  std::unique_ptr<TForm> form_;
  TdxBarManager* manager_ = nullptr;
  TdxBar* bar_ = nullptr;
};
