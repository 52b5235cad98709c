// Test support: a form on the screen holding editors, driven through the screen's input path as a
// user drives it (keys and clicks enter the queue and the application's loop reads them).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/Forms.h"
#include "platform/win/Input.h"

class ShownEditForm : public testing::Test {
 protected:
  void SetUp() override {
    ResetInputState();
    FlushSimulatedInput();
    // The mouse rests away from the form: nothing is hot-tracked.
    SetCursorPos(1020, 760);
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBounds(40, 40, 360, 240);
    form_->Show();
    Settle();
  }
  void TearDown() override {
    form_.reset();
    ResetInputState();
    FlushSimulatedInput();
    Application->ProcessMessages();
  }

  // An editor of type T on the form at (Left, Top), Width wide.
  template <class T>
  T* Place(int Left, int Top, int Width = 160) {
    auto* control = new T(form_.get());
    control->SetParent(form_.get());
    control->SetBounds(Left, Top, Width, control->Height());
    Settle();
    return control;
  }

  TForm* Form() const { return form_.get(); }

 public:
  // The user's input, for tables of cases that name what the user does.
  static void Settle() {
    for (int i = 0; i < 3; ++i) Application->ProcessMessages();
  }
  static void Type(const String& AText) {
    SimulateText(AText);
    Settle();
  }
  static void Press(UINT AKey, UINT AModifiers = 0) {
    SimulateKeyPress(AKey, AModifiers);
    Settle();
  }
  static void ClickAt(POINT AScreen) {
    SimulateClick(TSimButton::Left, AScreen);
    Settle();
  }
  static POINT ScreenCentre(TControl* AControl) {
    POINT p{AControl->Width() / 2, AControl->Height() / 2};
    return AControl->ClientToScreen(p);
  }
  // The client pixels of a windowed control as the screen shows them.
  static std::vector<COLORREF> Pixels(TWinControl* AControl) { return ReadClientPixels(AControl->Handle()); }

 private:
  std::unique_ptr<TForm> form_;
};
