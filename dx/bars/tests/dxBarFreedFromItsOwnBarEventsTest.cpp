// A floating bar freed by the application from the manager's event about it, while the user's
// gesture that fired it (the caption's close button, a double click that docks it) is still being
// handled: nothing uses the freed bar, nothing holds the mouse, and the form goes on working.
#include <functional>

#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarFreedFromItsOwnEventsTest : public DxBarUiTest {
 protected:
  // A point on the floating bar's caption, near its left end.
  static POINT CaptionOf(TdxBar* Bar) {
    const POINT origin = Bar->Control()->ClientToScreen(POINT{0, 0});
    return POINT{origin.x + 10, origin.y - 8};
  }
};

TEST_F(DxBarFreedFromItsOwnEventsTest, EachEventMayFreeTheBarItNames) {
  enum TEvent { Close, VisibleChange, DockingStyleChange };
  for (TEvent event : {Close, VisibleChange, DockingStyleChange}) {
    SCOPED_TRACE(int(event));
    TdxBar* bar = MakeFloatingBar(300, 300, {u"Float"});
    bool freed = false;
    const TdxBarEvent freeIt = [&freed](TObject*, TdxBar* ABar) {
      if (freed) return;
      freed = true;
      delete ABar;
    };
    manager->OnBarClose = event == Close ? freeIt : nullptr;
    manager->OnBarVisibleChange = event == VisibleChange ? freeIt : nullptr;
    manager->OnBarDockingStyleChange = event == DockingStyleChange ? freeIt : nullptr;

    if (event == DockingStyleChange) {
      const POINT caption = CaptionOf(bar);
      clock->Advance(1000);
      SimulateClick(TSimButton::Left, caption);
      SimulateClick(TSimButton::Left, caption);
      Pump();
    } else {
      ClickAt(CloseButtonOf(bar));
    }
    EXPECT_TRUE(freed);
    EXPECT_EQ(manager->Bars()->Count(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(exceptions.empty());

    // The form still takes a new bar and the mouse.
    manager->OnBarClose = nullptr;
    manager->OnBarVisibleChange = nullptr;
    manager->OnBarDockingStyleChange = nullptr;
    TdxBar* again = MakeFloatingBar(300, 300, {u"Again"});
    ClickAt(CloseButtonOf(again));
    EXPECT_FALSE(again->Visible());
    delete again;
    Pump();
  }
}

}  // namespace
