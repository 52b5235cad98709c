// The wheel over an editor's drop-down list scrolls it by the system's wheel line count.
#include "cx/editors/cxEditListBox.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "platform/rtl/NumberText.h"
#include "platform/win/Metrics.h"

namespace {

// The shared fixture runs unchanged; the class only gives these tests a suite name of their own.
class CxEditListBoxWheelTest : public CxControlsTest {};

TEST_F(CxEditListBoxWheelTest, EachNotchScrollsByTheSystemsLineCount) {
  UINT lines = 0;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  // With a count of zero the checks below would hold without any scrolling.
  ASSERT_GE(lines, 1u);

  TForm* form = MakeForm(100, 100, 300, 300);
  auto* list = Add<TcxCustomEditListBox>(form, 10, 10, 150, 120);
  // The list must hold more rows than it shows, or the top index would have nowhere to go.
  for (int i = 0; i < 40; ++i) list->Items()->Add(String(u"item ") + IntToStr(i));
  form->Show();
  Pump();
  ASSERT_EQ(list->TopIndex(), 0);

  // One notch is 120 units. With a line count of 3 the top index goes 0, 3, 6 and back to 3.
  SimulateWheel(-120, At(list, 20, 20));
  Pump();
  EXPECT_EQ(list->TopIndex(), static_cast<int>(lines)) << "a negative turn scrolls down";
  SimulateWheel(-120, At(list, 20, 20));
  Pump();
  EXPECT_EQ(list->TopIndex(), static_cast<int>(2 * lines));
  SimulateWheel(120, At(list, 20, 20));
  Pump();
  EXPECT_EQ(list->TopIndex(), static_cast<int>(lines)) << "a positive turn scrolls up";
}

}  // namespace
