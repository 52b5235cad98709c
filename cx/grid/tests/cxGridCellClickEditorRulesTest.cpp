// Which clicks on a table view's data cells open the in-place editor, at once or after the
// double-click time, and which only focus the cell; a click on a group's button only expands it.
#include <gtest/gtest.h>

#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridShownTable.h"
#include "platform/win/Timers.h"

namespace {

// Tests show a small table, send real mouse and key input to its cells, and then read the focused
// record, the focused item and whether an editor is open. An editor may open at once or only when
// the double-click time has run out, so a test that expects none also waits past that time before
// it looks. Cell positions are read from the current layout at each click, since grouping,
// expanding or a height change moves the rows. The last tests here use the same layout access for
// group buttons and row heights.
class CxGridCellClickEditorRulesTest : public CxShownTableTest {
 protected:
  void ShowThree() { ShowTable(2, {{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}}); }
  RECT CellBounds(int ARow, int AColumn) const {
    // The cast is unchecked, so ARow must be a data row. Group rows count in the index too: with
    // two groups over three records, the last record is row 4, not 2.
    auto* row = static_cast<TcxGridDataRowViewInfo*>(ViewInfo()->RowsViewInfo()->Items(ARow));
    return row->Cells(AColumn)->Bounds;
  }
  POINT CellCentre(int ARow, int AColumn) const {
    const RECT r = CellBounds(ARow, AColumn);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // A click of its own on a cell, with modifier keys (bits: 1 Shift, 2 Ctrl) held around it.
  void ClickCell(int ARow, int AColumn, UINT AModifiers = 0, TSimButton AButton = TSimButton::Left) {
    const POINT p = CellCentre(ARow, AColumn);
    if (AModifiers & 1) SimulateKeyDown(VK_SHIFT);
    if (AModifiers & 2) SimulateKeyDown(VK_CONTROL);
    Click(view_->Site(), p.x, p.y, AButton);
    if (AModifiers & 2) SimulateKeyUp(VK_CONTROL);
    if (AModifiers & 1) SimulateKeyUp(VK_SHIFT);
    Pump();
  }
  // The extra 50 ms puts the clock clearly beyond the moment a delayed editor would open, so a
  // closed editor afterwards means none was pending.
  void WaitPastDoubleClickTime() { Advance(static_cast<int>(GetDoubleClickTime()) + 50); }
  bool Editing() const { return Controller()->IsEditing(); }
  TcxCustomGridTableItem* FocusedItem() const { return Controller()->FocusedItem(); }
};

TEST_F(CxGridCellClickEditorRulesTest, ClickOnAnotherCellOpensTheEditorOnlyWithImmediateEditor) {
  ShowThree();
  view_->OptionsBehavior()->SetImmediateEditor(false);
  ClickCell(1, 1);
  EXPECT_EQ(FocusedRecord(), 1);
  EXPECT_EQ(FocusedItem(), view_->Columns(1));
  EXPECT_FALSE(Editing());
  WaitPastDoubleClickTime();
  EXPECT_FALSE(Editing()) << "a click that focused the cell starts no delayed editor";

  view_->OptionsBehavior()->SetImmediateEditor(true);
  // Row and column both differ from the cell focused above, so this is again a click on an
  // unfocused cell and only the option has changed.
  ClickCell(2, 0);
  EXPECT_EQ(FocusedRecord(), 2);
  EXPECT_EQ(FocusedItem(), view_->Columns(0));
  EXPECT_TRUE(Editing());
}

TEST_F(CxGridCellClickEditorRulesTest, ClickOnTheFocusedCellOpensTheEditorAfterTheDoubleClickTime) {
  ShowThree();
  view_->OptionsBehavior()->SetImmediateEditor(false);
  // This click only moves the focus; the next one finds the cell focused and so starts the delay.
  ClickCell(1, 0);
  ASSERT_FALSE(Editing());
  ClickCell(1, 0);
  EXPECT_FALSE(Editing()) << "not at once";
  WaitPastDoubleClickTime();
  EXPECT_TRUE(Editing());
}

TEST_F(CxGridCellClickEditorRulesTest, DoubleClickOnACellStartsNoDelayedEditor) {
  ShowThree();
  view_->OptionsBehavior()->SetImmediateEditor(false);
  const POINT p = At(view_->Site(), CellCentre(2, 1).x, CellCentre(2, 1).y);
  // Moves the clock away from any earlier click. The two clicks below then come with no time
  // between them and count as a double click, which ClickCell() is not used for because its clicks
  // stand alone.
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, p);
  SimulateClick(TSimButton::Left, p);
  Pump();
  ASSERT_EQ(FocusedRecord(), 2);
  WaitPastDoubleClickTime();
  EXPECT_FALSE(Editing());
}

TEST_F(CxGridCellClickEditorRulesTest, ShiftCtrlOrRightButtonClicksNeverOpenTheEditor) {
  ShowThree();
  // With the immediate editor off, a first click would open nothing anyway and the cases below
  // would prove little.
  ASSERT_TRUE(view_->OptionsBehavior()->ImmediateEditor());
  const struct {
    const char* Name;
    UINT Modifiers;
    TSimButton Button;
  } cases[] = {{"shift", 1, TSimButton::Left}, {"ctrl", 2, TSimButton::Left}, {"right", 0, TSimButton::Right}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    for (int times = 0; times < 2; ++times) {  // on another cell, then on the focused one
      ClickCell(1, 1, c.Modifiers, c.Button);
      WaitPastDoubleClickTime();
      EXPECT_FALSE(Editing());
    }
    // Keeps an editor opened by a failed case from spilling over into the next one.
    if (Editing()) Key(VK_ESCAPE);
  }
}

TEST_F(CxGridCellClickEditorRulesTest, HandledCellClickKeepsTheEditorClosed) {
  ShowThree();
  int clicks = 0;
  TcxCustomGridTableItem* clickedItem = nullptr;
  view_->OnCellClick = [&](TcxCustomGridTableView*, TcxGridTableDataCellViewInfo* ACell, TMouseButton AButton,
                           TShiftState, bool& AHandled) {
    ++clicks;
    clickedItem = ACell->Item();
    EXPECT_EQ(AButton, mbLeft);
    AHandled = true;
  };
  ClickCell(1, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clickedItem, view_->Columns(1));
  // Handling the click holds back the editor, not the focus: the record still becomes the focused
  // one.
  EXPECT_EQ(FocusedRecord(), 1);
  EXPECT_FALSE(Editing());
  // The cell is focused now, so this covers the path of a second click as well; the handler must
  // hear it and stop the editor there too.
  ClickCell(1, 1);
  WaitPastDoubleClickTime();
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(Editing());
}

TEST_F(CxGridCellClickEditorRulesTest, ClickOnGroupButtonTogglesItWithoutFocusingTheGroup) {
  ShowTable(2, {{u"a", u"1"}, {u"a", u"2"}, {u"b", u"3"}});
  view_->Columns(0)->SetGroupIndex(0);
  // The data rows must be showing, or row 4 below would not exist.
  view_->ViewData()->Expand(true);
  Pump();
  // Rows: group a, 1, 2, group b, 3. Focus the data row of group b.
  ClickCell(4, 1);
  ASSERT_EQ(FocusedText(1), u"3");
  // The click above may have opened the editor; closing it leaves only the focus to be compared
  // after the button is clicked.
  if (Editing()) Key(VK_ESCAPE);
  auto* group = ViewInfo()->RowsViewInfo()->Items(0);
  const RECT button = group->ExpandButtonBounds;
  // An empty rectangle would mean no button is laid out, and the click would land on something
  // else.
  ASSERT_LT(button.left, button.right);
  Click(view_->Site(), (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  EXPECT_FALSE(view_->ViewData()->Records(0)->Expanded());
  EXPECT_EQ(FocusedText(1), u"3") << "the focus stays on the data row";
  // Collapsing changes the rows, so the row's view info and its button bounds are fetched again
  // instead of reusing the earlier pointer.
  group = ViewInfo()->RowsViewInfo()->Items(0);
  const RECT again = group->ExpandButtonBounds;
  Click(view_->Site(), (again.left + again.right) / 2, (again.top + again.bottom) / 2);
  EXPECT_TRUE(view_->ViewData()->Records(0)->Expanded());
  EXPECT_EQ(FocusedText(1), u"3");
}

TEST_F(CxGridCellClickEditorRulesTest, AutoHeightRowGrowsWithItsTextUpToTheLineLimit) {
  const String longText = u"one two three four five six seven eight nine ten eleven twelve";
  ShowTable(2, {{u"a", longText}, {u"b", u"short"}});
  // Measured before auto height is turned on, as the one-line height that the later heights are
  // compared with.
  const int plain = ViewInfo()->RowsViewInfo()->DataRowHeight();
  // Looks the row up at each call, because every option or value change may lay the rows out anew.
  auto rowHeight = [this](int ARow) {
    const RECT r = ViewInfo()->RowsViewInfo()->Items(ARow)->Bounds;
    return r.bottom - r.top;
  };
  view_->OptionsView()->SetCellAutoHeight(true);
  Pump();
  const int unlimited = rowHeight(0);
  EXPECT_EQ(rowHeight(1), plain) << "one line never shrinks below the data row height";
  view_->OptionsView()->SetCellTextMaxLineCount(2);
  Pump();
  const int twoLines = rowHeight(0);
  const int line = ViewInfo()->FontHeight(
      static_cast<TcxGridDataRowViewInfo*>(ViewInfo()->RowsViewInfo()->Items(0))->Cells(1)->Params().Font);
  EXPECT_GT(unlimited, twoLines);
  // The plain height already holds one line and its padding, so a second line adds just the font
  // height: a plain row of 20 with a font height of 13 would become 33.
  EXPECT_EQ(twoLines, plain + line);
  EXPECT_EQ(rowHeight(1), plain);
  // Editing the text shorter shrinks the row at once.
  view_->DataController()->SetValue(0, 1, Variant(String(u"now short")));
  Pump();
  EXPECT_EQ(rowHeight(0), plain);
}

}  // namespace

namespace {

// Handlers of a cell click that free the grid: the click ends quietly and the form lives on.
class CxGridCellClickFreesGridTest : public CxGridCellClickEditorRulesTest {
 protected:
  // Runs inside the view's own handlers. Both pointers are cleared because the view goes with its
  // grid; after this, helpers that go through view_ must not be called.
  void FreeGrid() {
    delete grid_;
    grid_ = nullptr;
    view_ = nullptr;
  }
};

TEST_F(CxGridCellClickFreesGridTest, GridFreedFromAClickOrFocusHandlerLeavesNothingBehind) {
  const struct {
    const char* Name;
    bool FromFocusChange, Immediate;
  } cases[] = {{"cell click", false, true},
               {"cell click, delayed editor", false, false},
               {"focus change", true, true},
               {"focus change, delayed editor", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ShowThree();
    view_->OptionsBehavior()->SetImmediateEditor(c.Immediate);
    // Puts the focus on the first row before a handler is set. The later click on the third row
    // then really changes the focused record, and this click is not counted in calls.
    ClickCell(0, 0);
    if (Editing()) Key(VK_ESCAPE);
    int calls = 0;
    if (c.FromFocusChange)
      view_->OnFocusedRecordChanged = [&](TcxCustomGridTableView*, TcxCustomGridRecord*, TcxCustomGridRecord*, bool) {
        ++calls;
        // Must stay the last statement: the view that stores this handler is destroyed by it.
        FreeGrid();
      };
    else
      view_->OnCellClick = [&](TcxCustomGridTableView*, TcxGridTableDataCellViewInfo*, TMouseButton, TShiftState,
                               bool&) {
        ++calls;
        FreeGrid();
      };
    const POINT p = At(form_, 60, 95);  // over the third row of the grid's rows, taken before the grid goes
    SimulateClick(TSimButton::Left, p);
    Pump();
    // Gives a delayed editor left over from the freed view the time to fire, which would show up
    // here.
    WaitPastDoubleClickTime();
    // One call for the whole click: the release, which comes after the grid has gone, must not
    // reach a handler again.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(grid_, nullptr);
    // The form still takes input.
    Click(form_, 60, 95);
    Key(VK_DOWN);
    Forget(form_);
    delete form_;
    // Each case builds on a new form, so the pointer to the deleted one is cleared before
    // ShowThree() runs again.
    form_ = nullptr;
    Pump();
  }
}

}  // namespace
