// The shared helpers of the cx controls as their callers rely on them: the monitor work area, the
// frame ring invalidated, child windows found through
// the control tree, the free notificator's event, the settings list and tracking in screen bounds.
#include <memory>
#include <vector>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/win/Metrics.h"

namespace cx_shared_functions {

class CxSharedHelpers : public CxControlsTest {};

// The area set here covers rows 30 to 700, so an answer of the whole screen would fail. The second
// point lies outside the 1024 pixel wide desktop and still gets that area, not an empty rectangle.
TEST_F(CxSharedHelpers, TheMonitorWorkAreaFollowsTheDesktops) {
  SetWorkArea({0, 30, 1024, 700});
  EXPECT_EQ(cxGetMonitorWorkArea({500, 500}), (RECT{0, 30, 1024, 700}));
  EXPECT_EQ(cxGetMonitorWorkArea({5000, -50}), (RECT{0, 30, 1024, 700})) << "the nearest monitor's";
  // The work area belongs to the desktop and not to a form, so the test puts 1024 x 768 back
  // itself.
  SetWorkArea({0, 0, 1024, 768});
}

// Outer 10,10 to 90,70 around inner 20,20 to 80,60 leaves a band 10 pixels wide: (15, 69) is in
// its last row, while (20, 20) and (79, 59) are the inner rectangle's first and last pixels and
// stay clean. With an empty inner rectangle the whole outer one is marked, up to but not including
// its edges at 90 and 70.
TEST_F(CxSharedHelpers, InvalidateFrameMarksOnlyTheRing) {
  TForm* f = MakeForm();
  f->Show();
  Pump();
  const HWND h = f->Handle();
  struct Case {
    RECT inner;
    std::vector<POINT> dirty, clean;
  } cases[] = {
      {{20, 20, 80, 60}, {{10, 10}, {50, 15}, {85, 50}, {50, 65}, {15, 69}}, {{50, 40}, {20, 20}, {79, 59}, {95, 50}}},
      {{}, {{10, 10}, {50, 40}, {89, 69}}, {{90, 40}, {50, 70}}},
  };
  for (const Case& k : cases) {
    // Empties the update region, or the marks of the case before would count in this one. Nothing
    // may pump messages between here and GetUpdateRgn, since a paint would empty it again.
    ValidateRect(h, nullptr);
    cxInvalidateFrame(h, {10, 10, 90, 70}, k.inner, false);
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(h, rgn, FALSE);
    for (POINT p : k.dirty) EXPECT_TRUE(PtInRegion(rgn, p.x, p.y)) << p.x << "," << p.y;
    for (POINT p : k.clean) EXPECT_FALSE(PtInRegion(rgn, p.x, p.y)) << p.x << "," << p.y;
    DeleteObject(rgn);
  }
}

TEST_F(CxSharedHelpers, ChildWindowsAreFoundThroughTheControlTree) {
  TForm* f = MakeForm();
  auto* outer = Add<TPanel>(f, 0, 0, 200, 200);
  auto* inner = Add<TPanel>(outer, 10, 10, 100, 100);
  auto* deepest = Add<TPanel>(inner, 10, 10, 50, 50);
  TForm* other = MakeForm(600, 100, 100, 100);
  f->Show();
  other->Show();
  Pump();
  // The relation is strict and runs one way: a control is not its own child, and a parent is not
  // found below its child.
  EXPECT_FALSE(cxIsChildWindow(outer, outer->Handle()));
  EXPECT_TRUE(cxIsChildWindow(outer, inner->Handle()));
  EXPECT_TRUE(cxIsChildWindow(outer, deepest->Handle()));
  EXPECT_TRUE(cxIsChildWindow(f, deepest->Handle()));
  EXPECT_FALSE(cxIsChildWindow(inner, outer->Handle()));
  EXPECT_FALSE(cxIsChildWindow(outer, other->Handle()));
  EXPECT_TRUE(cxIsWindowVisible(deepest));
  deepest->Hide();
  EXPECT_FALSE(cxIsWindowVisible(deepest));
  EXPECT_TRUE(cxIsControlHandle(inner, inner->Handle()));
  EXPECT_FALSE(cxIsControlHandle(nullptr, inner->Handle()));
  // The answer is in the control's own coordinates: placed at (10, 10), it still starts at 0, 0.
  EXPECT_EQ(cxGetControlRect(inner), (RECT{0, 0, 100, 100}));
}

TEST_F(CxSharedHelpers, TheFreeNotificatorReportsEachWatchedComponentThatGoes) {
  std::vector<TComponent*> freed;
  auto notificator = std::make_unique<TcxFreeNotificator>(nullptr);
  notificator->OnFreeNotification = [&](TComponent* c) { freed.push_back(c); };
  auto watched = std::make_unique<TComponent>(nullptr);
  auto dropped = std::make_unique<TComponent>(nullptr);
  notificator->AddSender(watched.get());
  notificator->AddSender(dropped.get());
  notificator->AddSender(nullptr);
  notificator->RemoveSender(dropped.get());
  notificator->RemoveSender(nullptr);
  // Kept because the unique_ptr is null after the reset; from then on the address is only
  // compared, not followed.
  TComponent* const watchedAddress = watched.get();
  watched.reset();
  dropped.reset();
  EXPECT_EQ(freed, std::vector<TComponent*>{watchedAddress});

  // The notificator freed first: the component it watched goes later without a word to it.
  auto later = std::make_unique<TComponent>(nullptr);
  notificator->AddSender(later.get());
  notificator.reset();
  later.reset();
  EXPECT_EQ(freed.size(), 1u);
}

TEST_F(CxSharedHelpers, EveryLivingControlIsListedOnceForTheSettingsAndLeavesWhenFreed) {
  const int before = cxSettingsController()->Count();
  TForm* f = MakeForm();
  auto* c = Add<TcxControl>(f, 0, 0, 50, 50);
  EXPECT_EQ(cxSettingsController()->Count(), before + 1);
  // Creating the control has listed it already. A second entry would outlast the single removal
  // made when the control is freed.
  cxSettingsController()->AddControl(c);
  EXPECT_EQ(cxSettingsController()->Count(), before + 1);
  delete c;
  EXPECT_EQ(cxSettingsController()->Count(), before);
}

struct SharedHelpersCaller : IcxMouseTrackingCaller {
  int left = 0;
  void MouseLeave() override { ++left; }
};

TEST_F(CxSharedHelpers, TrackingWithoutAControlWatchesScreenBounds) {
  SetCursorPos(500, 400);
  Pump();
  SharedHelpersCaller caller;
  // With a null control there is no window to convert from, so the bounds are screen coordinates.
  // The caller is a local, so tracking must have ended before the test returns, which the last
  // check confirms.
  cxBeginMouseTracking(nullptr, {495, 395, 505, 405}, &caller);
  Advance(30);
  EXPECT_EQ(caller.left, 0);
  SetCursorPos(505, 400);  // the right edge is outside
  Advance(10);
  EXPECT_EQ(caller.left, 1);
  EXPECT_FALSE(cxIsMouseTracking(&caller));
}

}  // namespace cx_shared_functions
