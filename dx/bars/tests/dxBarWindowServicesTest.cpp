// The library's window and input services on real windows: the toolbar a chain of menus was opened
// from, toolbar orientation, the window under a point, parent lookups, the mouse buttons as the user
// set them, and the small message pumps.
#include <gtest/gtest.h>

#include <optional>

#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/ExtCtrls.h"

namespace {

// Shared base of the tests below. Each test builds its bars, menus or windows on the form, pumps
// so that they exist on screen, and then calls the free lookup functions with the resulting
// controls, handles or screen points.
class DxBarWindowServicesTest : public DxBarUiTest {
 protected:
  // Integer midpoint in the same coordinates as R: left 10, right 31, top 20, bottom 40 give (20,
  // 30).
  static POINT CentreOf(const RECT& R) { return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }
  static RECT WindowRectOf(HWND Window) {
    // Zeroed first, so a failed GetWindowRect yields an empty rectangle instead of stray values.
    RECT r{};
    GetWindowRect(Window, &r);
    return r;
  }
  // A plain child window the framework knows nothing of.
  static HWND RawChild(HWND Parent, int X, int Y, int W, int H, DWORD Style = WS_VISIBLE) {
    // The static runs the registration on the first call only. Registering the same class name
    // again in the process would return 0 and trip the expectation below.
    static const ATOM kClass = [] {
      WNDCLASSEX wc;
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = u"DxBarRawChild";
      return RegisterClassEx(&wc);
    }();
    EXPECT_NE(kClass, 0);
    // WS_CHILD is always added, while Style replaces the default WS_VISIBLE; a caller passing 0
    // therefore gets a hidden window.
    return CreateWindowEx(0, u"DxBarRawChild", u"", WS_CHILD | Style, X, Y, W, H, Parent, nullptr, nullptr,
                          nullptr);
  }
};

TEST_F(DxBarWindowServicesTest, MenusOpenedFromAToolbarLeadBackToThatToolbar) {
  TdxBar* tools = MakeTopBar(u"Tools", 0);
  auto* file = new TdxBarSubItem(form);
  file->SetCaption(u"File");
  auto* more = new TdxBarSubItem(form);
  more->SetCaption(u"More");
  auto* print = new TdxBarButton(form);
  print->SetCaption(u"Print");
  tools->ItemLinks()->Add()->SetItem(file);
  file->ItemLinks()->Add()->SetItem(more);
  more->ItemLinks()->Add()->SetItem(print);
  tools->SetVisible(true);
  Pump();
  TCustomdxBarControl* toolbar = tools->Control();
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(TopLevelBarControl(toolbar), toolbar);
  EXPECT_EQ(TopLevelToolBar(toolbar), toolbar);

  // The clicks must go outside in: the entry of the File menu has a place on screen to click only
  // once this first click has opened that menu.
  ClickAt(CentreOf(ScreenRectOf(tools->ItemLinks()->Items(0))));
  TCustomdxBarControl* fileMenu = file->ItemLinks()->BarControl();
  ASSERT_NE(fileMenu, nullptr);
  ClickAt(CentreOf(ScreenRectOf(file->ItemLinks()->Items(0))));
  TCustomdxBarControl* moreMenu = more->ItemLinks()->BarControl();
  ASSERT_NE(moreMenu, nullptr);
  // Two distinct menus are required here, or the loop below would test one level of the chain
  // twice.
  ASSERT_NE(moreMenu, fileMenu);
  for (TCustomdxBarControl* menu : {fileMenu, moreMenu}) {
    EXPECT_EQ(TopLevelBarControl(menu), toolbar);
    EXPECT_EQ(TopLevelToolBar(menu), toolbar);
  }
  // From an item control: the entry in the innermost menu.
  TdxBarItemControl* printControl = more->ItemLinks()->Items(0)->Control();
  ASSERT_NE(printControl, nullptr);
  EXPECT_EQ(TopLevelBarControl(printControl), toolbar);
  EXPECT_EQ(TopLevelToolBar(printControl), toolbar);
  // The cast picks the item control overload, which a bare nullptr could not do; a null item
  // control has a null top.
  EXPECT_EQ(TopLevelBarControl(static_cast<TdxBarItemControl*>(nullptr)), nullptr);
  // Stops as soon as no bar control is active, and after four keys at most, so a menu that refuses
  // to close cannot hang the run.
  for (int i = 0; i < 4 && ActiveBarControl(); ++i) Key(VK_ESCAPE);
}

TEST_F(DxBarWindowServicesTest, AButtonsDropDownMenuLeadsBackToTheToolbarOfTheButton) {
  TdxBar* tools = MakeTopBar(u"Tools", 0);
  auto* popup = new TdxBarPopupMenu(form);
  auto* mail = new TdxBarButton(form);
  mail->SetCaption(u"Mail");
  popup->ItemLinks()->Add()->SetItem(mail);
  auto* send = new TdxBarButton(form);
  send->SetCaption(u"Send");
  send->SetButtonStyle(bsDropDown);
  send->SetDropDownMenu(popup);
  tools->ItemLinks()->Add()->SetItem(send);
  tools->SetVisible(true);
  Pump();
  const RECT r = ScreenRectOf(tools->ItemLinks()->Items(0));
  // Aims three pixels inside the right edge, at the drop-down part; the centre used in the other
  // test would hit the button's face.
  ClickAt(POINT{r.right - 3, (r.top + r.bottom) / 2});
  TdxBarSubMenuControl* menu = popup->MenuControl();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(TopLevelBarControl(menu), tools->Control());
  EXPECT_EQ(TopLevelToolBar(popup->ItemLinks()->Items(0)->Control()), tools->Control());
  for (int i = 0; i < 4 && ActiveBarControl(); ++i) Key(VK_ESCAPE);
}

TEST_F(DxBarWindowServicesTest, APopupMenuFromNoToolbarIsItsOwnTopAndNoToolbar) {
  auto* popup = new TdxBarPopupMenu(form);
  auto* copy = new TdxBarButton(form);
  copy->SetCaption(u"Copy");
  popup->ItemLinks()->Add()->SetItem(copy);
  TdxBarSubMenuControl* menu = nullptr;
  TCustomdxBarControl* top = nullptr;
  // Empty until the idle step fills them, so a null answer can be told from a step that never ran.
  // Plain null pointers would pass the checks below either way.
  std::optional<TCustomdxBarControl*> toolbar, toolbarOfEntry;
  // Starts as the wrong answer for the same reason: only a real call can turn it false.
  bool vertical = true;
  // Installed before Popup, because the menu has to be examined while it is open: the first step
  // collects the answers and the second sends Escape to close it. The assertions wait until Popup
  // has returned.
  OnIdleSteps({[&] {
                 menu = popup->MenuControl();
                 if (!menu) return;
                 top = TopLevelBarControl(menu);
                 toolbar = TopLevelToolBar(menu);
                 toolbarOfEntry = TopLevelToolBar(popup->ItemLinks()->Items(0)->Control());
                 vertical = IsVerticalToolBar(menu) || IsRotatedToolBar(menu);
               },
               [this] { Key(VK_ESCAPE); }});
  const POINT at = form->ClientToScreen(POINT{100, 100});
  popup->Popup(at.x, at.y);
  // The steps refer to locals of this test, so the handler is dropped before the pump can go idle
  // again.
  Application->OnIdle = nullptr;
  Pump();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(top, menu);
  EXPECT_EQ(toolbar, std::optional<TCustomdxBarControl*>(nullptr));
  EXPECT_EQ(toolbarOfEntry, std::optional<TCustomdxBarControl*>(nullptr));
  EXPECT_FALSE(vertical) << "a menu is no toolbar";
}

TEST_F(DxBarWindowServicesTest, ToolbarOrientationFollowsItsDockAndRotation) {
  struct Case {
    const char* name;
    TdxBarDockingStyle dock;
    bool rotate;
    bool vertical;
    bool rotated;
  };
  // The first row shows that the rotate flag alone changes nothing: a bar docked at the top is
  // neither vertical nor rotated. Rotated needs both a side dock and the flag.
  const Case cases[] = {
      {"top", dsTop, true, false, false},
      {"left, not rotating", dsLeft, false, true, false},
      {"left, rotating", dsLeft, true, true, true},
      {"right, rotating", dsRight, true, true, true},
  };
  for (const Case& c : cases) {
    TdxBar* bar = MakeTopBar(u"Side", 0);
    AddButton(bar, u"Cut");
    bar->SetRotateWhenVertical(c.rotate);
    bar->SetDockingStyle(c.dock);
    bar->SetVisible(true);
    Pump();
    ASSERT_NE(bar->Control(), nullptr) << c.name;
    EXPECT_EQ(IsVerticalToolBar(bar->Control()), c.vertical) << c.name;
    EXPECT_EQ(IsRotatedToolBar(bar->Control()), c.rotated) << c.name;
    // Removed before the next case, which makes another bar with the same caption in the same row.
    delete bar;
    Pump();
  }
  EXPECT_FALSE(IsVerticalToolBar(nullptr));
  EXPECT_FALSE(IsRotatedToolBar(nullptr));
}

TEST_F(DxBarWindowServicesTest, WindowsAtAPointAndTheirParents) {
  auto* outer = new TPanel(form);
  outer->SetParent(form);
  outer->SetBounds(20, 60, 300, 200);
  auto* inner = new TPanel(form);
  inner->SetParent(outer);
  inner->SetBounds(10, 10, 200, 150);
  Pump();
  HWND raw = RawChild(inner->Handle(), 10, 10, 120, 100);
  HWND rawInRaw = RawChild(raw, 5, 5, 40, 30);
  HWND disabled = RawChild(raw, 60, 5, 40, 30, WS_VISIBLE | WS_DISABLED);
  // A style of 0 leaves out WS_VISIBLE.
  HWND hidden = RawChild(raw, 5, 50, 40, 30, 0);
  Pump();

  // The point's window, innermost first; a disabled child counts, a hidden one does not.
  struct AtPoint {
    const char* name;
    HWND window;
    POINT offset;  // from the window's top-left corner
    HWND expected;
  };
  const AtPoint points[] = {
      {"raw child of a raw child", rawInRaw, {3, 3}, rawInRaw},
      {"disabled child", disabled, {3, 3}, disabled},
      {"under a hidden child", hidden, {3, 3}, raw},
      {"the inner panel", inner->Handle(), {180, 140}, inner->Handle()},
  };
  for (const AtPoint& p : points) {
    RECT r = WindowRectOf(p.window);
    EXPECT_EQ(WindowFromPointDeep(POINT{r.left + p.offset.x, r.top + p.offset.y}), p.expected) << p.name;
  }
  EXPECT_NE(WindowFromPoint(POINT{WindowRectOf(disabled).left + 3, WindowRectOf(disabled).top + 3}), disabled)
      << "the system skips a disabled child; the deep lookup does not";

  // The lookup climbs from a plain window to the nearest one that belongs to a control: rawInRaw,
  // then raw, then the inner panel. A window that has its own control answers at once.
  EXPECT_EQ(FindControlOrParent(rawInRaw), inner);
  EXPECT_EQ(FindControlOrParent(inner->Handle()), inner);
  EXPECT_EQ(FindControlOrParent(nullptr), nullptr);

  struct Relation {
    HWND window;
    HWND parent;
    bool child;
  };
  // The relation holds at any depth but is strict: a window is no child of itself, nor of a
  // sibling or a descendant, and a null window is a child of nothing.
  const Relation relations[] = {
      {rawInRaw, raw, true},          {rawInRaw, form->Handle(), true}, {inner->Handle(), outer->Handle(), true},
      {raw, rawInRaw, false},         {rawInRaw, rawInRaw, false},      {form->Handle(), raw, false},
      {rawInRaw, disabled, false},    {nullptr, form->Handle(), false},
  };
  for (const Relation& r : relations) EXPECT_EQ(IsChildWindowOf(r.window, r.parent), r.child);
  // Destroying a window destroys its children too, so this one call removes all four raw windows.
  DestroyWindow(raw);
}

TEST_F(DxBarWindowServicesTest, ButtonStatesFollowTheSwappedButtonsSetting) {
  struct Case {
    bool swapped;
    TSimButton physical;
    bool left;
    bool right;
  };
  // With the buttons swapped, pressing the physical left one must read as right, and the reverse;
  // the middle one reads as neither in any setting.
  const Case cases[] = {
      {false, TSimButton::Left, true, false},
      {false, TSimButton::Right, false, true},
      {true, TSimButton::Left, false, true},
      {true, TSimButton::Right, true, false},
      {true, TSimButton::Middle, false, false},
  };
  const POINT onForm = form->ClientToScreen(POINT{250, 300});
  for (const Case& c : cases) {
    SwapMouseButton(c.swapped);
    SimulateMouseDown(c.physical, onForm);
    EXPECT_EQ(IsLeftButtonDown(), c.left) << c.swapped << static_cast<int>(c.physical);
    EXPECT_EQ(IsRightButtonDown(), c.right) << c.swapped << static_cast<int>(c.physical);
    SimulateMouseUp(c.physical, onForm);
    // Also guards the next case, which must not start with a button still held.
    EXPECT_FALSE(IsLeftButtonDown() || IsRightButtonDown());
    Pump();
  }
  // The setting belongs to the system, not to this process, and would outlast the test. The checks
  // above are EXPECTs, which do not return early, so a failed one still reaches this line.
  SwapMouseButton(FALSE);
}

TEST_F(DxBarWindowServicesTest, PumpsDispatchOnlyTheirMessagesAndLeaveAQuitForTheOuterLoop) {
  int moves = 0;
  int paints = 0;
  form->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++moves; };
  form->OnPaint = [&](TObject*) { ++paints; };
  // A message that is neither mouse input nor a paint, used to show that both pumps leave foreign
  // messages in the queue.
  constexpr UINT kOther = WM_USER + 77;
  MSG msg;

  PostMessage(form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  PostMessage(form->Handle(), kOther, 0, 0);
  // Posts nothing itself: the system produces WM_PAINT from the invalid region when the queue is
  // read for it.
  InvalidateRect(form->Handle(), nullptr, FALSE);
  ProcessMouseMessages();
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(paints, 0);
  // Looked at without removal, so that the same message can also test the paint pump.
  EXPECT_TRUE(PeekMessage(&msg, form->Handle(), kOther, kOther, PM_NOREMOVE));
  ProcessPaintMessages();
  EXPECT_EQ(paints, 1);
  // Taken out this time, since the unfiltered PeekMessage further down must find the quit first.
  EXPECT_TRUE(PeekMessage(&msg, form->Handle(), kOther, kOther, PM_REMOVE));

  // A quit met on the way is posted again and ends the pump.
  PostMessage(form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
  // The system hands out WM_QUIT only after the posted messages, so the mouse move is still
  // dispatched and moves reaches 2.
  PostQuitMessage(7);
  ProcessMouseMessages();
  EXPECT_EQ(moves, 2);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  // The exit code has to survive the reposting, or the outer loop would end with another one.
  EXPECT_EQ(msg.wParam, WPARAM{7});
  InvalidateRect(form->Handle(), nullptr, FALSE);
  PostQuitMessage(8);
  ProcessPaintMessages();
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, WPARAM{8});
  // Both handlers capture the local counters by reference and must not outlive them on the form.
  form->OnMouseMove = nullptr;
  form->OnPaint = nullptr;
}

}  // namespace
