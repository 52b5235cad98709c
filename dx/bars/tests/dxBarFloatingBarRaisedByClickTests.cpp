// A click on a floating bar lying under another brings it to the top, without taking the
// activation from the form.
#include <gtest/gtest.h>

#include <algorithm>

#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class FloatingBarRaisedByClickTest : public DxBarUiTest {};

TEST_F(FloatingBarRaisedByClickTest, ClickedBarComesToTheTop) {
  TdxBar* lower = MakeFloatingBar(150, 150, {u"One", u"Twotwotwo", u"Threethree"});
  TdxBar* upper = MakeFloatingBar(220, 165, {u"Four", u"Fivefive"});
  HWND lowerWindow = lower->Control()->Handle();
  HWND upperWindow = upper->Control()->Handle();
  RECT a{}, b{};
  GetWindowRect(lowerWindow, &a);
  GetWindowRect(upperWindow, &b);
  // The larger left and larger top give the shared area's top left corner, and 5 more pixels step
  // inside: corners (150, 150) and (220, 165) give (225, 170).
  const POINT overlap{std::max(a.left, b.left) + 5, std::max(a.top, b.top) + 5};
  ASSERT_TRUE(PtInRect(&a, overlap) && PtInRect(&b, overlap)) << "the bars do not overlap";
  // The upper bar must own this point before the click, or the same probe afterwards would prove
  // nothing.
  ASSERT_EQ(WindowFromPoint(overlap), upperWindow);
  // The click needs a spot the upper bar leaves free, or it would land on that bar.
  const POINT one = CentreOf(ScreenRectOf(lower->ItemLinks()->Items(0)));
  ASSERT_FALSE(PtInRect(&b, one)) << "the lower bar's first button is covered";

  ClickAt(one);
  EXPECT_EQ(WindowFromPoint(overlap), lowerWindow);
  EXPECT_TRUE(form->Active());
  // Asks Windows itself, so a stale flag in the form cannot hide a lost activation.
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
