// A handler told of the value a drop-down just wrote frees the editor, or the form it is on, in
// the middle of the drop-down's own input handling: the gesture ends without touching what went.
#include <functional>

#include "dx/editors/dxCalculator.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxShownWindowsOfClass.h"
#include "platform/rtl/DateTime.h"

namespace {

class DxDropDownChoiceHandlerFreesTest : public DxEditorsTest {
 protected:
  // Gestures on the open calendar that choose a date.
  void ChooseInCalendar(int Gesture, TdxGridDatePopup* Calendar) {
    // The start value is 10 April, so Right moves to the 11th and Enter takes it.
    if (Gesture == 0) {
      Key(VK_RIGHT);
      Key(VK_RETURN);
      return;
    }
    RECT target = Gesture == 1 ? Calendar->DayCellRect(EncodeDate(2024, 4, 17)) : Calendar->TodayButtonRect();
    // The target and the point are worked out before the click, because the calendar may be gone
    // by the time SimulateClick returns.
    const POINT p = Calendar->ClientToScreen(POINT{(target.left + target.right) / 2, (target.top + target.bottom) / 2});
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, p);
    Pump();
  }
};

// Indexed by the gesture number ChooseInCalendar takes, so the order must match its branches: 0
// for the keys, 1 for the day cell, anything else for the Today button.
constexpr const char* kCalendarGestures[] = {"Enter on the next day", "a click on a day", "Today"};

TEST_F(DxDropDownChoiceHandlerFreesTest, DateChangeHandlerFreesTheEditorAsTheCalendarChooses) {
  for (int gesture = 0; gesture < 3; ++gesture) {
    for (bool wholeForm : {false, true}) {
      SCOPED_TRACE(std::string(kCalendarGestures[gesture]) + (wholeForm ? ", form freed" : ", editor freed"));
      int changes = 0;
      auto* edit = ShowOnNewHost<TdxInplaceDateEdit>(
          [](TdxInplaceDateEdit* e) { e->SetEditValue(VarFromDateTime(EncodeDate(2024, 4, 10))); });
      // The closure is held by the editor's own event and can go with it, so the count is raised
      // first and nothing captured is read after the free.
      edit->OnEditDateChange = [&, edit, wholeForm](TObject*) {
        ++changes;
        FreeEditorOrItsForm(edit, wholeForm);
      };
      Key(VK_F4);
      ASSERT_NE(edit->Calendar(), nullptr);
      ChooseInCalendar(gesture, edit->Calendar());
      // From here on edit may dangle; the checks use only the counter, the window class and the
      // capture.
      EXPECT_EQ(changes, 1);
      EXPECT_EQ(CountShownWindowsOfClass(u"TdxGridDatePopup"), 0);
      EXPECT_EQ(GetCapture(), nullptr);
      Key(VK_RETURN);
      // Input after the free must find nothing stale. With the form freed there may be no form
      // left to click.
      if (!forms_.empty()) Click(forms_.back(), 5, 5);
      EXPECT_TRUE(exceptions_.empty());
      // Clears away the forms that survived, so the next of the six rounds starts without them.
      for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) delete *it;
      forms_.clear();
      Pump();
    }
  }
}

TEST_F(DxDropDownChoiceHandlerFreesTest, ChangeHandlerFreesTheEditorAsTheCalculatorWrites) {
  for (bool byMouse : {false, true}) {
    for (bool wholeForm : {false, true}) {
      SCOPED_TRACE(std::string(byMouse ? "a key clicked" : "a key typed") + (wholeForm ? ", form freed" : ", editor freed"));
      int changes = 0;
      auto* edit = ShowOnNewHost<TdxInplaceCalcEdit>();
      Key(VK_F4);
      TdxPopupCalculator* pad = edit->CalculatorPopup();
      ASSERT_NE(pad, nullptr);
      edit->OnChange = [&, edit, wholeForm](TObject*) {
        // Only the first change frees. A second would find edit dangling, so it is merely counted
        // and then fails the check for exactly one.
        if (changes++ == 0) FreeEditorOrItsForm(edit, wholeForm);
      };
      if (byMouse) {
        const RECT key = pad->KeyRecord(cbNum7).Bounds;
        const POINT p = pad->ClientToScreen(POINT{(key.left + key.right) / 2, (key.top + key.bottom) / 2});
        clock_->Advance(1000);
        SimulateClick(TSimButton::Left, p);
        Pump();
      } else {
        Type("7");
      }
      EXPECT_EQ(changes, 1);
      EXPECT_EQ(CountShownWindowsOfClass(u"TdxPopupCalculator"), 0);
      EXPECT_EQ(GetCapture(), nullptr);
      // More keys for a pad that is no longer there: they must neither raise nor reach it.
      Type("8=");
      EXPECT_TRUE(exceptions_.empty());
      for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) delete *it;
      forms_.clear();
      Pump();
    }
  }
}

}  // namespace
