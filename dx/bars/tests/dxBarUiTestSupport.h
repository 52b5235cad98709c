// A shown form with a bar manager drawing in the fixed-metrics test font, on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/Clock.h"
#include "platform/win/NonClientMetrics.h"
#include "platform/win/Windows.h"

class DxBarUiTest : public testing::Test {
 protected:
  void SetUp() override {
    SetScreenSize(1024, 768);
    ResetInputState();
    FlushSimulatedInput();
    SetCursorPos(1020, 760);
    Application->OnException = [this](TObject*, Exception& E) { exceptions.push_back(E.Message()); };
    MakeForm();
    form->Show();
    Pump();
  }
  // The form (not shown yet) with its manager drawing in the test font.
  void MakeForm() {
    form = NewForm<TForm>(nullptr);
    form->SetBounds(100, 100, 500, 360);
    manager = new TdxBarManager(form);
    manager->SetUseSystemFont(false);
    manager->SetScaled(false);
    manager->Font()->SetName(kFixedTestFontName);
    manager->Font()->SetHeight(-16);
  }
  void TearDown() override {
    Application->OnIdle = nullptr;
    Application->OnException = nullptr;
    delete form;
    Pump();
    ResetInputState();
    FlushSimulatedInput();
  }

  // Twice: what the input posts (a mouse leaving a window) is handled in the second round.
  static void Pump() {
    Application->ProcessMessages();
    Application->ProcessMessages();
  }

  TdxBarButton* AddButton(TdxBar* Bar, const String& Caption, bool BeginGroup = false) {
    auto* button = new TdxBarButton(form);
    button->SetCaption(Caption);
    button->SetCategory(0);
    TdxBarItemLink* link = Bar->ItemLinks()->Add();
    link->SetItem(button);
    link->SetBeginGroup(BeginGroup);
    return button;
  }

  // A floating bar at (X, Y) showing the given buttons.
  TdxBar* MakeFloatingBar(int X, int Y, std::initializer_list<const char16_t*> Captions) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(u"Tools");
    bar->SetFloatLeft(X);
    bar->SetFloatTop(Y);
    for (const char16_t* caption : Captions) AddButton(bar, caption);
    bar->SetVisible(true);
    Pump();
    return bar;
  }

  // A bar docked at the top in the given row (the main menu bar when asked), shown by the caller.
  TdxBar* MakeTopBar(const String& Caption, int Row, bool MainMenu = false) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(Caption);
    bar->SetIsMainMenu(MainMenu);
    bar->SetDockingStyle(dsTop);
    bar->SetRow(Row);
    return bar;
  }

  // The screen rectangle of a link's control, on a bar or in a menu.
  static RECT ScreenRectOf(TdxBarItemLink* Link) {
    RECT r = Link->ItemRect();
    POINT origin = Link->Owner()->BarControl()->ClientToScreen(POINT{0, 0});
    OffsetRect(&r, origin.x, origin.y);
    return r;
  }
  static POINT CentreOf(const RECT& R) { return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }
  // The middle of a floating bar's caption close button, on the screen.
  static POINT CloseButtonOf(TdxBar* Bar) {
    RECT window;
    GetWindowRect(Bar->Control()->Handle(), &window);
    NONCLIENTMETRICS metrics;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    const int side = metrics.iSmCaptionHeight;
    return POINT{window.right - GetSystemMetrics(SM_CXFRAME) - side / 2,
                 window.top + GetSystemMetrics(SM_CYFRAME) + side / 2};
  }

  // Runs steps, one each time the application goes idle (a modal loop waits in between).
  void OnIdleSteps(std::vector<std::function<void()>> Steps) {
    idleSteps_ = std::move(Steps);
    nextIdleStep_ = 0;
    Application->OnIdle = [this](TObject*, bool&) {
      if (nextIdleStep_ >= idleSteps_.size()) return;
      idleSteps_[nextIdleStep_++]();
      // Wakes the loop's wait, so that it goes idle again for the next step (a step may free the form).
      if (form) PostMessage(form->Handle(), WM_NULL, 0, 0);
    };
  }

  // A key pressed (modifier bits: 1 Shift, 2 Ctrl, 4 Alt), and text typed, each handled.
  void Key(UINT vk, UINT modifiers = 0) {
    SimulateKeyPress(vk, modifiers);
    Pump();
  }
  void Type(const String& Text) {
    SimulateText(Text);
    Pump();
  }
  void MoveTo(POINT P) {
    SimulateMouseMove(P);
    Pump();
  }
  void ClickAt(POINT P) {
    clock->Advance(1000);
    SimulateClick(TSimButton::Left, P);
    Pump();
  }
  static COLORREF ScreenPixel(int X, int Y) {
    HDC dc = GetDC(nullptr);
    COLORREF c = GetPixel(dc, X, Y);
    ReleaseDC(nullptr, dc);
    return c;
  }

  // What a person sees over R, row by row: the screen with the layered windows (the flat look's
  // shadows) over it.
  static std::vector<unsigned> SeenPixels(const RECT& R) {
    TSurface composed(1, 1);
    ComposeScreen(composed);
    std::vector<unsigned> pixels;
    for (int y = R.top; y < R.bottom; ++y)
      for (int x = R.left; x < R.right; ++x) pixels.push_back(composed.At(x, y));
    return pixels;
  }

  // The red channel of what a person sees at a point: the screen with the layered windows over it.
  static int ComposedRed(int X, int Y) {
    TSurface composed(1, 1);
    ComposeScreen(composed);
    return static_cast<int>((composed.At(X, Y) >> 16) & 0xFF);
  }

  // The everyday ways to end an open pop-up without choosing from it: a click on the form at
  // Elsewhere (client coordinates), Escape, the Other form activated, the owner form hidden. The
  // caller brings the forms back between them.
  struct TCut {
    const char* name;
    std::function<void()> cut;
  };
  std::vector<TCut> EverydayCuts(TForm* Other, POINT Elsewhere) {
    return {{"click elsewhere", [this, Elsewhere] { ClickAt(form->ClientToScreen(Elsewhere)); }},
            {"escape", [this] { Key(VK_ESCAPE); }},
            {"another form activated", [Other] {
               Other->Show();
               Pump();
             }},
            {"owner form hidden", [this] {
               form->Hide();
               Pump();
             }}};
  }
  // A small form away from the test's form, to take the activation.
  static TForm* OtherForm() {
    auto* other = NewForm<TForm>(nullptr);
    other->SetBounds(700, 500, 200, 150);
    return other;
  }

  VirtualClockScope clock;
  TForm* form = nullptr;
  TdxBarManager* manager = nullptr;  // owned by the form
  std::vector<String> exceptions;

 private:
  std::vector<std::function<void()>> idleSteps_;
  size_t nextIdleStep_ = 0;
};
