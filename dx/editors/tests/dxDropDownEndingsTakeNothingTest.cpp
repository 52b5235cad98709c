// A drop-down ended any way but its own choosing gesture takes nothing: the calendar with another
// day highlighted, the calculator left in its error state. Each ending runs through the screen's
// input as a user gives it, or as the program cuts the opener off (hidden, freed, deactivated).
#include <functional>

#include "dx/editors/dxCalculator.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateTime.h"

namespace {

// OpenerFreed differs from the rest in leaving no editor to inspect afterwards.
enum class TEnding { Escape, F4, AltUp, ClickOnForm, ClickOnHost, HostHidden, FormDeactivated, OpenerFreed };

// Supplies the trace text that tells which pass of a loop failed.
const char* EndingName(TEnding Ending) {
  switch (Ending) {
    case TEnding::Escape: return "Escape";
    case TEnding::F4: return "F4";
    case TEnding::AltUp: return "Alt+Up";
    case TEnding::ClickOnForm: return "a click on the form";
    case TEnding::ClickOnHost: return "a click on the host";
    case TEnding::HostHidden: return "the host hidden";
    case TEnding::FormDeactivated: return "another form activated";
    case TEnding::OpenerFreed: return "the editor freed";
  }
  return "?";
}

// The loops run over this array and not over the enum, so a new enumerator is tested only once it
// is added here, and it needs a case in End as well.
constexpr TEnding kEndings[] = {TEnding::Escape,      TEnding::F4,         TEnding::AltUp,
                                TEnding::ClickOnForm, TEnding::ClickOnHost, TEnding::HostHidden,
                                TEnding::FormDeactivated, TEnding::OpenerFreed};

// A null pop-up or one without a window counts as not shown; Handle is asked for only once a
// window is known to exist.
bool ShownOnScreen(TWinControl* Popup) {
  return Popup && Popup->HandleAllocated() && IsWindowVisible(Popup->Handle());
}

class DxDropDownEndingsTest : public DxEditorsTest {
 protected:
  // Ends the open drop-down of Editor; false when the ending freed the editor.
  bool End(TEnding Ending, TdxInplaceDropDownEdit* Editor) {
    // Only OpenerFreed returns false, and the caller must not touch Editor after that.
    // FormDeactivated leaves a second form behind, which the tests free together with the first.
    switch (Ending) {
      case TEnding::Escape: Key(VK_ESCAPE); break;
      case TEnding::F4: Key(VK_F4); break;
      case TEnding::AltUp: Key(VK_UP, 4); break;
      case TEnding::ClickOnForm: Click(GetParentForm(shownHost_), 370, 240); break;
      case TEnding::ClickOnHost: Click(shownHost_, 290, 190); break;
      case TEnding::HostHidden: shownHost_->Hide(); Pump(); break;
      case TEnding::FormDeactivated: {
        TForm* other = MakeForm(600, 400, 200, 150);
        other->Show();
        Pump();
        break;
      }
      case TEnding::OpenerFreed: delete Editor; Pump(); return false;
    }
    return true;
  }
  // Where the drop-down lay, clicked after it went: nothing reacts to a window that is gone.
  void ClickWherePopupWas(const RECT& ScreenRect) {
    // The pause keeps this click from pairing with an earlier one, such as the click that ended
    // the drop-down.
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, POINT{(ScreenRect.left + ScreenRect.right) / 2,
                                          (ScreenRect.top + ScreenRect.bottom) / 2});
    Pump();
  }
  static RECT ScreenRectOf(TWinControl* C) {
    RECT r{};
    GetWindowRect(C->Handle(), &r);
    return r;
  }
  // Counts exact matches only, each comparison adding 0 or 1; blended or neighbouring shades are
  // not counted.
  static int CountColour(const RECT& ScreenRect, COLORREF Colour) {
    int n = 0;
    for (COLORREF c : ReadScreenPixels(ScreenRect)) n += c == Colour;
    return n;
  }
  // DayCellRect answers in the calendar's client coordinates, while pixels are read from the
  // screen. A cell at 20,40 in a calendar whose client origin is at 300,200 becomes 320,240.
  static RECT CellOnScreen(TdxGridDatePopup* Calendar, TDateTime Date) {
    RECT r = Calendar->DayCellRect(Date);
    const POINT topLeft = Calendar->ClientToScreen(POINT{0, 0});
    OffsetRect(&r, topLeft.x, topLeft.y);
    return r;
  }
};

TEST_F(DxDropDownEndingsTest, CalendarEndedWithAnotherDayHighlightedKeepsTheEditorsDate) {
  const TDateTime shown = EncodeDate(2024, 4, 10);
  for (TEnding ending : kEndings) {
    SCOPED_TRACE(EndingName(ending));
    // A fresh counter for each ending. The handler is attached after SetEditValue, so the initial
    // date is not counted, and it refers to this local, so the editor has to be gone before the
    // pass ends.
    int dateChanges = 0;
    auto* edit = ShowOnNewHost<TdxInplaceDateEdit>([&](TdxInplaceDateEdit* e) {
      e->SetEditValue(VarFromDateTime(shown));
      e->OnEditDateChange = [&](TObject*) { ++dateChanges; };
    });
    const String textBefore = edit->Text();
    Key(VK_F4);
    TdxGridDatePopup* calendar = edit->Calendar();
    ASSERT_TRUE(ShownOnScreen(calendar));
    // The open calendar is drawn: the shown date's cell in the selection colour.
    const COLORREF selection = GetSysColor(COLOR_BTNFACE);
    const RECT shownCell = CellOnScreen(calendar, shown);
    // An empty rectangle would hold no pixels and make the colour counts below meaningless.
    ASSERT_FALSE(IsRectEmpty(&shownCell));
    EXPECT_GT(CountColour(shownCell, selection), 0);

    Key(VK_RIGHT);  // the next day highlighted, not chosen
    // Adding 1 to a TDateTime is one day: 11 April. The selection colour must have moved there and
    // left the cell of 10 April completely.
    const RECT nextCell = CellOnScreen(calendar, shown + 1);
    EXPECT_GT(CountColour(nextCell, selection), 0);
    EXPECT_EQ(CountColour(shownCell, selection), 0);
    // Taken while the calendar still exists: if the ending frees the editor, this handle and
    // rectangle are all that is left to check with.
    const HWND calendarWindow = calendar->Handle();
    const RECT calendarRect = ScreenRectOf(calendar);

    // With the editor alive its value, text and modified flag must be untouched. With it freed, a
    // window that is destroyed or merely hidden passes.
    if (End(ending, edit)) {
      EXPECT_FALSE(ShownOnScreen(edit->Calendar()));
      EXPECT_FALSE(edit->DropDownShown);
      EXPECT_EQ(edit->GetDate(), shown);
      EXPECT_EQ(edit->Text(), textBefore);
      EXPECT_FALSE(edit->GetModified());
    } else {
      EXPECT_FALSE(IsWindow(calendarWindow) && IsWindowVisible(calendarWindow));
    }
    EXPECT_EQ(dateChanges, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    ClickWherePopupWas(calendarRect);
    EXPECT_TRUE(exceptions_.empty());
    // Frees this pass's forms, newest first, while dateChanges is still in scope. Clearing the
    // list keeps the deleted pointers from being used again.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) delete *it;
    forms_.clear();
    Pump();
  }
}

// Five endings remain after the skipped ones. The editor starts at 5 and its text follows the
// calculator while that is open, so by the time of the ending it reads "Error". Closing turns that
// into "0" and does not bring the 5 back, which is why the editor counts as modified here, unlike
// the date editor above.
TEST_F(DxDropDownEndingsTest, CalculatorEndedInItsErrorStateLeavesZeroInTheEditor) {
  for (TEnding ending : kEndings) {
    // Escape, a click on the host and the editor freed are the calc editor's own tests' endings.
    if (ending == TEnding::OpenerFreed || ending == TEnding::Escape || ending == TEnding::ClickOnHost) continue;
    SCOPED_TRACE(EndingName(ending));
    auto* edit = ShowOnNewHost<TdxInplaceCalcEdit>([](TdxInplaceCalcEdit* e) { e->SetEditValue(Variant(5.0)); });
    Key(VK_F4);
    ASSERT_TRUE(ShownOnScreen(edit->CalculatorPopup()));
    Type("5/0=");
    ASSERT_EQ(StringToUtf8(edit->Text()), "Error");

    // Can be asserted because the one ending that answers false is skipped above.
    ASSERT_TRUE(End(ending, edit));
    EXPECT_FALSE(ShownOnScreen(edit->CalculatorPopup()));
    EXPECT_FALSE(edit->DropDownShown);
    EXPECT_EQ(StringToUtf8(edit->Text()), "0");
    EXPECT_TRUE(edit->GetModified());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(exceptions_.empty());
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) delete *it;
    forms_.clear();
    Pump();
  }
}

TEST_F(DxDropDownEndingsTest, CalculatorFreedWithItsEditorWhileOpenLeavesNoWindow) {
  auto* edit = ShowOnNewHost<TdxInplaceCalcEdit>();
  Key(VK_F4);
  TdxPopupCalculator* pad = edit->CalculatorPopup();
  ASSERT_TRUE(ShownOnScreen(pad));
  Type("12");
  // Window and rectangle are saved before the delete, as pad must not be used after it.
  const HWND padWindow = pad->Handle();
  const RECT padRect = ScreenRectOf(pad);
  delete edit;
  Pump();
  EXPECT_FALSE(IsWindow(padWindow) && IsWindowVisible(padWindow));
  ClickWherePopupWas(padRect);
  // Finishes the sum with no calculator left: the keys must raise no exception and leave no mouse
  // capture.
  Type("3=");
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(exceptions_.empty());
}

}  // namespace
