/*
 * Checks the size grip of a borderless bar docked at the form's bottom: when it appears, how much
 * room it takes, how it answers a hit test and how dragging it resizes the form. The bar's own
 * properties are compared with what is really on screen, so state and drawing have to agree. Pump
 * runs before the screen is read, so that pending layout and painting are done. The first test
 * changes one condition at a time and undoes it before the next, while the second replays a drag
 * with simulated mouse input and a clock advanced by hand.
 */
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/win/Metrics.h"

namespace {

class DxBarStatusBarTest : public DxBarUiTest {
 protected:
  TdxBar* MakeStatusBar() {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(u"Status");
    // The missing border is part of what makes this a status bar: the same bar with a single
    // border reports IsStatusBar() as false.
    bar->SetBorderStyle(bbsNone);
    bar->SetDockingStyle(dsBottom);
    AddButton(bar, u"Ready");
    bar->SetVisible(true);
    Pump();
    return bar;
  }
  // Whether the grip's square in the bar's bottom right corner shows the grip's shadow lines.
  static bool GripDrawn(TdxBarControl* Control) {
    RECT window;
    GetWindowRect(Control->Handle(), &window);
    // The grip is a square, so the horizontal scroll bar metric serves for both its width and its
    // height.
    const int size = GetSystemMetrics(SM_CXHSCROLL);
    for (int y = window.bottom - size; y < window.bottom; ++y)
      for (int x = window.right - size; x < window.right; ++x)
        if (ScreenPixel(x, y) == GetSysColor(COLOR_BTNSHADOW)) return true;
    return false;
  }
  // The client area's width short of the window's: the grip's room.
  static int GripRoom(TdxBarControl* Control) {
    // With no border, the window and client widths are equal unless the grip takes room, so the
    // result is 0 without a grip.
    RECT window;
    GetWindowRect(Control->Handle(), &window);
    RECT client = Control->ClientRect();
    return (window.right - window.left) - (client.right - client.left);
  }
};

TEST_F(DxBarStatusBarTest, TheSizeGripShowsOnlyInTheCornerOfANotMaximizedForm) {
  TdxBar* status = MakeStatusBar();
  TdxBarControl* control = status->Control();
  ASSERT_NE(control, nullptr);
  const int grip = GetSystemMetrics(SM_CXHSCROLL);
  // Checks the property, the control's state, the reserved room, the border width and the painted
  // pixels together, so a grip that is reserved but not drawn, or the reverse, fails.
  auto expectGrip = [&](bool shown, const char* when) {
    Pump();
    EXPECT_EQ(status->HasSizeGrip(), shown) << when;
    EXPECT_EQ(control->SizeGripShown(), shown) << when;
    EXPECT_EQ(GripRoom(control), shown ? grip : 0) << when;
    EXPECT_EQ(status->GetFloatBorderWidth(dsBottom), shown ? grip : 0) << when;
    EXPECT_EQ(GripDrawn(control), shown) << when;
  };
  expectGrip(true, "a status bar at the bottom");
  KeepCheckedScreen("grip");
  // The strip above the bar has the button face's colour.
  RECT window;
  GetWindowRect(control->Handle(), &window);
  EXPECT_EQ(ScreenPixel(window.left + 3, window.top), GetSysColor(COLOR_BTNFACE));

  status->SetSizeGrip(false);
  expectGrip(false, "SizeGrip off");
  status->SetSizeGrip(true);
  expectGrip(true, "SizeGrip on again");

  form->SetWindowState(wsMaximized);
  expectGrip(false, "the form maximized");
  form->SetWindowState(wsNormal);
  expectGrip(true, "the form restored");

  TdxBar* below = manager->Bars()->Add();
  below->SetCaption(u"Below");
  below->SetDockingStyle(dsBottom);
  // Row 1 puts this bar beneath the status bar, which then no longer touches the form's bottom
  // corner and has to give up its grip.
  below->SetRow(1);
  AddButton(below, u"Cut");
  below->SetVisible(true);
  expectGrip(false, "another bar below it");
  below->SetVisible(false);
  expectGrip(true, "the bar below gone");

  // The grip's square answers as the bottom right sizing corner; the rest of the bar stays client area.
  GetWindowRect(control->Handle(), &window);
  auto hit = [&](int X, int Y) {
    // WM_NCHITTEST takes screen coordinates packed as two 16-bit words, hence the casts.
    return SendMessage(control->Handle(), WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(X), static_cast<WORD>(Y)));
  };
  EXPECT_EQ(hit(window.right - 1, window.bottom - 1), HTBOTTOMRIGHT);
  // The window's right edge is exclusive. With a grip of 17 the square spans right - 17 to right -
  // 1, so this is its first column and right - 18 in the next check is already client area.
  EXPECT_EQ(hit(window.right - grip, window.bottom - 1), HTBOTTOMRIGHT);
  EXPECT_EQ(hit(window.right - grip - 1, window.bottom - 1), HTCLIENT);
  status->SetSizeGrip(false);
  Pump();
  GetWindowRect(control->Handle(), &window);
  EXPECT_EQ(hit(window.right - 1, window.bottom - 1), HTCLIENT) << "no grip, no sizing corner";
  status->SetSizeGrip(true);
  Pump();

  status->SetBorderStyle(bbsSingle);
  // Only properties are read after this change, so no Pump is needed.
  EXPECT_FALSE(status->IsStatusBar());
  EXPECT_FALSE(status->HasSizeGrip()) << "a bar with a border is no status bar";
}

// The grip is the form's bottom right corner: dragging it sizes the form until the button goes up.
TEST_F(DxBarStatusBarTest, DraggingTheSizeGripSizesTheForm) {
  TdxBar* status = MakeStatusBar();
  TdxBarControl* control = status->Control();
  ASSERT_TRUE(control->SizeGripShown());
  const int width = form->Width(), height = form->Height();
  RECT window;
  GetWindowRect(control->Handle(), &window);
  // Three pixels inside the corner, well within the grip's square; the same offset is used again
  // below to find where the corner went.
  const POINT grip{window.right - 3, window.bottom - 3};
  MoveTo(grip);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZENWSE)) << "the grip shows the corner's sizing cursor";
  std::vector<SIZE> sizes;
  // Records the form's size at each resize. The handler refers to a local vector, so it is cleared
  // before the test ends and the vector goes away.
  form->OnResize = [&](TObject*) { sizes.push_back(SIZE{form->Width(), form->Height()}); };
  // A tick apart, so that the moves stay apart.
  clock->Advance(1000);
  SimulateMouseDown(TSimButton::Left, grip);
  for (POINT to : {POINT{grip.x + 30, grip.y + 20}, POINT{grip.x + 60, grip.y + 40}}) {
    clock->Advance(10);
    SimulateMouseMove(to);
  }
  SimulateMouseUp(TSimButton::Left, POINT{grip.x + 60, grip.y + 40});
  clock->Advance(10);
  // A move after the release, further out than the last one. It must not add a third size, which
  // would mean the drag was still going on.
  SimulateMouseMove(POINT{grip.x + 120, grip.y + 90});
  Pump();
  form->OnResize = nullptr;

  // Exactly two sizes, one for each move: the offsets 30, 20 and 60, 40 are added to the starting
  // size rather than to each other. The press and the release add none of their own.
  const std::vector<std::pair<int, int>> expected{{width + 30, height + 20}, {width + 60, height + 40}};
  std::vector<std::pair<int, int>> followed;
  for (SIZE s : sizes) followed.emplace_back(s.cx, s.cy);
  EXPECT_EQ(followed, expected) << "the form follows each move until the release, and no further";
  EXPECT_EQ(form->Left(), 100) << "the form's top left corner stays";
  EXPECT_EQ(form->Top(), 100);
  // Capture left behind would keep sending mouse input to the bar after the drag.
  EXPECT_EQ(GetCapture(), nullptr);
  // The status bar went down with the form's bottom edge and keeps its grip there.
  GetWindowRect(control->Handle(), &window);
  EXPECT_EQ(window.right - 3, grip.x);
  EXPECT_EQ(window.bottom - 3, grip.y + 40);
  EXPECT_TRUE(control->SizeGripShown());
  EXPECT_EQ(status->DockingStyle(), dsBottom) << "the press sized the form, not the bar";
  KeepCheckedScreen("sized by the grip");
}

}  // namespace
