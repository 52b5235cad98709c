// Date and calc cells of a table view whose pop-ups are opened from the keyboard: while the pop-up
// is open its keys (arrows, Enter, Esc, digits) belong to it and move neither the grid's row nor
// its column; Esc and a click elsewhere close it without taking its value, Enter takes it and the
// cell stores it. A time cell spins under the arrows without leaving its row.
#include <functional>
#include <string>

#include "cx/data/cxDataStorage.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableView.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/Input.h"

namespace {

// Drives a three-record grid with simulated keys and clicks, and reads the outcome from the data
// controller rather than from the editor. EditCell works on the middle record, so an arrow key
// that leaked from a pop-up to the grid would show as a changed row in either direction. Closing a
// pop-up and storing the cell's value are separate steps: one Enter closes the pop-up with its
// value, a second one posts the editor.
constexpr UINT kAlt = 4;  // the modifier bit of a simulated key press

class CxGridDateAndCalcCellPopupKeysTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    // SetLocale changes settings that would outlast the test, so the ones in force are kept for
    // TearDown to put back.
    saved_ = FormatSettings();
    SetLocale("en-US");
    ShowGrid();
  }
  void TearDown() override {
    CxControlsTest::TearDown();
    SetFormatSettings(saved_);
  }
  // A form with the grid over three records and an edit below it.
  void ShowGrid() {
    // This can run again in the middle of a test, after the grid was freed: each call makes a new
    // form and replaces every control, view and column pointer.
    form_ = MakeForm(100, 100, 600, 320);
    elsewhere_ = Add<TEdit>(form_, 10, 270, 100, 21);
    grid_ = Add<TcxGrid>(form_, 10, 10, 560, 240);
    view_ = new TcxGridTableView(grid_);
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    date_ = AddColumn(u"Born", TcxDateEditProperties::StaticClass(), TcxDateTimeValueType::Class());
    calc_ = AddColumn(u"Sum", TcxCalcEditProperties::StaticClass(), TcxFloatValueType::Class());
    time_ = AddColumn(u"At", TcxTimeEditProperties::StaticClass(), TcxDateTimeValueType::Class());
    view_->DataController()->SetRecordCount(3);
    for (int record = 0; record < 3; ++record) {
      // Each record gets its own values. Record 1, the one the tests edit, holds 2 June 2005
      // 14:30, the sum 20 and the time 10:00.
      SetCell(record, date_, VarFromDateTime(EncodeDate(2005, 6, 1 + record) + EncodeTime(14, 30, 0, 0)));
      SetCell(record, calc_, Variant(10.0 * (record + 1)));
      SetCell(record, time_, VarFromDateTime(EncodeTime(9 + record, 0, 0, 0)));
    }
    form_->Show();
    Pump();
  }
  TcxGridColumn* AddColumn(const char16_t* ACaption, TClass APropertiesClass, TcxValueTypeClass AValueType) {
    TcxGridColumn* column = view_->CreateColumn();
    view_->DataController()->ChangeValueTypeClass(column->Index(), AValueType);
    column->SetCaption(ACaption);
    column->SetWidth(170);
    column->SetPropertiesClass(APropertiesClass);
    return column;
  }
  void SetCell(int ARecord, TcxGridColumn* AColumn, const Variant& AValue) {
    view_->DataController()->SetValue(ARecord, AColumn->Index(), AValue);
  }
  Variant Cell(int ARecord, TcxGridColumn* AColumn) {
    Variant value;
    view_->DataController()->GetValue(ARecord, AColumn->Index(), value);
    return value;
  }
  // The second row's cell of AColumn focused and its editor shown (Enter).
  TcxCustomEdit* EditCell(TcxGridColumn* AColumn) {
    grid_->SetFocus();
    view_->Controller()->FocusRecord(1);
    view_->Controller()->SetFocusedItem(AColumn);
    Pump();
    Key(VK_RETURN);
    return view_->Controller()->EditingController()->Edit();
  }
  int FocusedRow() { return view_->Controller()->FocusedRecordIndex(); }
  TcxCustomGridTableItem* FocusedColumn() { return view_->Controller()->FocusedItem(); }
  // The result is also false for a null editor or one without a drop-down, so a test asserts that
  // the pop-up is open before it expects it closed.
  static bool Open(TcxCustomEdit* AEdit) {
    auto* dropDown = dynamic_cast<TcxCustomDropDownEdit*>(AEdit);
    return dropDown && dropDown->DroppedDown();
  }
  // Leaves the grid for the edit below it: the cell's editor posts.
  void LeaveGrid() {
    elsewhere_->SetFocus();
    Pump();
  }

  TFormatSettings saved_;
  TForm* form_ = nullptr;
  TEdit* elsewhere_ = nullptr;
  TcxGrid* grid_ = nullptr;
  TcxGridTableView* view_ = nullptr;
  TcxGridColumn* date_ = nullptr;
  TcxGridColumn* calc_ = nullptr;
  TcxGridColumn* time_ = nullptr;
};

TEST_F(CxGridDateAndCalcCellPopupKeysTest, TheCalendarsKeysStayInItAndEnterStoresThePickedDayWithItsTime) {
  TcxCustomEdit* edit = EditCell(date_);
  ASSERT_NE(dynamic_cast<TcxDateEdit*>(edit), nullptr);
  Key(VK_DOWN, kAlt);
  ASSERT_TRUE(Open(edit));
  // From 2 June the keys go to 9, 16, 17, 10, 9 and 10 June. The mix of steps by week and by day
  // ends on a day other than the starting one, so the stored date proves that the calendar
  // received them.
  for (UINT key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT, VK_RIGHT}) Key(key);
  EXPECT_EQ(FocusedRow(), 1) << "the arrows moved the calendar, not the grid";
  EXPECT_EQ(FocusedColumn(), date_);
  Key(VK_RETURN);
  EXPECT_FALSE(Open(edit));
  EXPECT_TRUE(view_->Controller()->IsEditing()) << "Enter closed the calendar only";
  // The picked day is so far only in the editor; this Enter posts it to the cell.
  Key(VK_RETURN);
  // Only the day part was replaced: the 14:30 that the cell held before is still there.
  EXPECT_EQ(Cell(1, date_).AsDouble(), EncodeDate(2005, 6, 10) + EncodeTime(14, 30, 0, 0));
  EXPECT_EQ(FocusedRow(), 1);
}

TEST_F(CxGridDateAndCalcCellPopupKeysTest, EscAndAClickElsewhereCloseThePopUpsWithoutTakingTheirValue) {
  struct Case {
    const char* name;
    bool calendar;  // else the calculator
    const char16_t* typed;  // keys typed inside the open pop-up
    // This runs while the pop-up is open. It is a std::function because the click case captures
    // the fixture to reach elsewhere_.
    std::function<void()> close;
  };
  const Case cases[] = {
      {"calendar, Esc", true, nullptr, [] { Key(VK_ESCAPE); }},
      {"calendar, Alt+Up", true, nullptr, [] { Key(VK_UP, kAlt); }},
      {"calendar, a click elsewhere", true, nullptr,
       [this] { Click(elsewhere_, 5, 5); }},
      {"calculator, Esc", false, u"*3", [] { Key(VK_ESCAPE); }},
      {"calculator, F4", false, u"*3", [] { Key(VK_F4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TcxGridColumn* column = c.calendar ? date_ : calc_;
    const Variant before = Cell(1, column);
    TcxCustomEdit* edit = EditCell(column);
    ASSERT_NE(edit, nullptr);
    Key(VK_F4);
    ASSERT_TRUE(Open(edit));
    if (c.typed) {
      SimulateText(c.typed);
      Pump();
    } else {
      // Moves the calendar from 2 to 9 June, so that a close which took the picked day would have
      // a different value to store.
      Key(VK_DOWN);
    }
    EXPECT_EQ(FocusedRow(), 1);
    c.close();
    EXPECT_FALSE(Open(edit));
    EXPECT_EQ(FocusedRow(), 1) << "the closing key went no further";
    // Some ways of closing leave the cell's editor open. Esc then cancels the edit before the
    // focus leaves the grid, so the next case begins with a fresh EditCell.
    if (view_->Controller()->IsEditing()) Key(VK_ESCAPE);
    LeaveGrid();
    if (column == date_) {
      EXPECT_EQ(Cell(1, column).AsDouble(), before.AsDouble()) << "the picked day is not taken";
    }
  }
}

TEST_F(CxGridDateAndCalcCellPopupKeysTest, ASumTypedInTheCalculatorIsStoredInTheCell) {
  TcxCustomEdit* edit = EditCell(calc_);
  ASSERT_NE(dynamic_cast<TcxCalcEdit*>(edit), nullptr);
  Key(VK_F4);
  ASSERT_TRUE(Open(edit));
  // The calculator starts from the cell's 20 and works from left to right: 20 + 5 is 25, times 2
  // is 50. With multiplication first the result would be 30.
  SimulateText(u"+5*2");
  Pump();
  // Enter completes the pending multiplication as well as closing the calculator.
  Key(VK_RETURN);
  EXPECT_FALSE(Open(edit));
  EXPECT_EQ(FocusedRow(), 1) << "Enter closed the calculator only";
  Key(VK_RETURN);
  EXPECT_EQ(Cell(1, calc_).AsDouble(), 50.0);
}

TEST_F(CxGridDateAndCalcCellPopupKeysTest, TheArrowsSpinATimeCellWithoutLeavingItsRow) {
  TcxCustomEdit* edit = EditCell(time_);
  ASSERT_NE(dynamic_cast<TcxTimeEdit*>(edit), nullptr);
  auto* time = static_cast<TcxTimeEdit*>(edit);
  // With the caret at the start and nothing selected, the arrows spin the hour, so two presses
  // take record 1 from 10:00 through 11:00 to 12:00.
  time->SetSelStart(0);
  time->SetSelLength(0);
  Key(VK_UP);
  Key(VK_UP);
  EXPECT_EQ(FocusedRow(), 1);
  Key(VK_RETURN);
  EXPECT_DOUBLE_EQ(Cell(1, time_).AsDouble(), EncodeTime(12, 0, 0, 0));
}

// Frees the owner of an open pop-up in four combinations: column or whole grid, calendar or
// calculator. The pop-up must disappear with its owner, and the keys and the click that follow
// must not reach anything freed.
TEST_F(CxGridDateAndCalcCellPopupKeysTest, TheColumnOrTheGridFreedUnderAnOpenPopUp) {
  for (const bool wholeGrid : {false, true}) {
    for (const bool calendar : {true, false}) {
      SCOPED_TRACE(std::string(wholeGrid ? "the grid" : "the column") + (calendar ? ", calendar" : ", calculator"));
      // Each pass ends with grid_ null, so the later passes build a new form and grid here, while
      // the first uses those from SetUp.
      if (!grid_) ShowGrid();
      TcxCustomEdit* edit = EditCell(calendar ? date_ : calc_);
      Key(VK_F4);
      ASSERT_TRUE(Open(edit));
      auto* popup = static_cast<TcxCustomDropDownEdit*>(edit)->PopupWindow();
      ASSERT_NE(popup, nullptr);
      // The window handle is noted now because popup must not be used once its owner is freed,
      // whereas IsWindow can still be asked about the old handle.
      const HWND popupWindow = popup->Handle();
      if (wholeGrid) {
        delete grid_;
        grid_ = nullptr;
      } else {
        delete (calendar ? date_ : calc_);
      }
      Pump();
      EXPECT_FALSE(IsWindow(popupWindow) && IsWindowVisible(popupWindow)) << "no pop-up is left on the screen";
      for (UINT key : {VK_DOWN, VK_RETURN, VK_ESCAPE}) Key(key);
      Click(elsewhere_, 5, 5);
      EXPECT_TRUE(elsewhere_->Focused());
      // When only the column was freed, the grid is still there and date_ or calc_ points to a
      // freed column. Freeing the grid too makes the next pass renew all the pointers.
      if (grid_) {
        delete grid_;
        grid_ = nullptr;
      }
    }
  }
}

}  // namespace
