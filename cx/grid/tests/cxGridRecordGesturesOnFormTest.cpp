// Record gestures of a DB table view on a shown form over thirty SQLite people, given through the
// screen's input path: keys that must leave the records alone, a record inserted and left empty
// when the focus goes elsewhere, and pull focusing with the mouse held, ended by a release, a hidden
// form or the grid freed.
#include "cx/grid/cxGridCommon.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

class CxGridRecordGesturesTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    AddNumberedPeople();
    ShowPlainRows(40, 100, 80, 360, 240);
    view_->Site()->SetFocus();
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Pump();
    SetMessageBoxHook([this](const String& AText, const String&, UINT) {
      asked_.push_back(StringToUtf8(AText));
      return IDCANCEL;
    });
  }
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    CxGridDBTableViewTest::TearDown();
  }

  TcxGridTableController* Controller() { return view_->Controller(); }
  TcxGridRowsViewInfo* Rows() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->RowsViewInfo(); }
  int FocusedRow() { return view_->DataController()->GetFocusedRowIndex(); }
  bool IsInserting() { return (view_->DataController()->GetEditState() & dceInsert) != 0; }
  // The centre of a shown row's cell, in site coordinates.
  POINT CellCentre(int ARow, const char16_t* AFieldName) {
    auto* row = static_cast<TcxCustomGridRowViewInfo*>(Rows()->Items(ARow - Controller()->TopRecordIndex()));
    const RECT r = row->GetBoundsForItem(Column(AFieldName));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The row's city cell (never the focused cell here) shows the selection colour of the focused record.
  bool RowShowsFocus(int ARow) {
    const POINT p = CellCentre(ARow, u"CITY");
    return ScreenPixel(view_->Site(), p.x + 35, p.y) == ColorToRGB(clHighlight);
  }
  // With PullFocusing, presses row 2 and holds the mouse under the rows for two ticks.
  void PullBelowTheRows() {
    view_->OptionsBehavior()->SetPullFocusing(true);
    const POINT start = CellCentre(2, u"ID");
    Down(view_->Site(), start.x, start.y);
    MoveTo(view_->Site(), start.x, view_->Site()->ClientRect().bottom + 10);
    Advance(20);
  }
  int DatabaseCount(const String& AWhere = u"1 = 1") {
    auto* query = new TADOQuery(form_);
    query->SetConnection(connection_);
    query->SQL()->SetText(u"SELECT COUNT(*) AS N FROM PEOPLE WHERE " + AWhere);
    query->Open();
    const int n = query->FieldByName(u"N")->AsInteger();
    delete query;
    return n;
  }

  std::vector<std::string> asked_;
};

TEST_F(CxGridRecordGesturesTest, ModifiedDeleteInsertAndTabKeysLeaveTheRecordsAlone) {
  view_->OptionsBehavior()->SetFocusCellOnTab(true);
  view_->OptionsSelection()->SetMultiSelect(true);
  Key(VK_DOWN);
  ASSERT_EQ(FocusedRow(), 1);
  // Bits of the modifiers: 1 Shift, 2 Ctrl, 4 Alt.
  struct Case {
    UINT key, modifiers;
  };
  for (const Case& c : {Case{VK_DELETE, 1}, Case{VK_DELETE, 3}, Case{VK_INSERT, 1}, Case{VK_INSERT, 3}, Case{VK_TAB, 2}}) {
    Key(c.key, c.modifiers);
    Pump();
    EXPECT_TRUE(asked_.empty()) << "key " << c.key << " with " << c.modifiers;
    EXPECT_EQ(view_->ViewData()->RecordCount(), 30) << "key " << c.key << " with " << c.modifiers;
    EXPECT_FALSE(IsInserting()) << "key " << c.key << " with " << c.modifiers;
    EXPECT_EQ(FocusedRow(), 1) << "key " << c.key << " with " << c.modifiers;
    EXPECT_EQ(Controller()->FocusedItem(), Column(u"SURNAME")) << "key " << c.key << " with " << c.modifiers;
  }
  // The plain keys do act: the question comes (and is refused), Insert starts a record.
  Key(VK_DELETE);
  EXPECT_EQ(asked_, std::vector<std::string>{"Delete record?"});
  Key(VK_INSERT);
  EXPECT_TRUE(IsInserting());
}

TEST_F(CxGridRecordGesturesTest, ARecordInsertedAndLeftEmptyIsCancelledWhenTheFocusLeaves) {
  auto* other = Add<TEdit>(form_, 10, 250, 100, 21);
  Key(VK_DOWN);
  Key(VK_INSERT);
  ASSERT_TRUE(IsInserting());
  ASSERT_EQ(view_->ViewData()->RecordCount(), 31);
  Click(other, 5, 5);
  ASSERT_TRUE(other->Focused());
  EXPECT_FALSE(IsInserting());
  EXPECT_EQ(view_->ViewData()->RecordCount(), 30) << "nothing was typed into it";
  EXPECT_EQ(DatabaseCount(), 30);
}

// Leaving writes the typed value into the record but does not post it: the next record move does.
TEST_F(CxGridRecordGesturesTest, ARecordInsertedAndTypedIntoIsKeptWhenTheFocusLeaves) {
  auto* other = Add<TEdit>(form_, 10, 250, 100, 21);
  Key(VK_INSERT);
  ASSERT_TRUE(IsInserting());
  SimulateText(u"Newman");
  Pump();
  Click(other, 5, 5);
  ASSERT_TRUE(other->Focused());
  EXPECT_TRUE(IsInserting()) << "not cancelled: something was typed";
  EXPECT_EQ(view_->ViewData()->RecordCount(), 31);
  EXPECT_EQ(StringToUtf8(VarToStr(people_->FieldByName(u"SURNAME")->Value())), "Newman");
  const POINT first = CellCentre(3, u"CITY");
  Click(view_->Site(), first.x, first.y);
  EXPECT_FALSE(IsInserting());
  EXPECT_EQ(DatabaseCount(u"SURNAME = 'Newman'"), 1) << "moving to another record posts it";
}

TEST_F(CxGridRecordGesturesTest, CancelOnExitOffKeepsTheEmptyInsertedRecordOpen) {
  view_->OptionsData()->SetCancelOnExit(false);
  auto* other = Add<TEdit>(form_, 10, 250, 100, 21);
  Key(VK_INSERT);
  ASSERT_TRUE(IsInserting());
  Click(other, 5, 5);
  ASSERT_TRUE(other->Focused());
  EXPECT_EQ(view_->ViewData()->RecordCount(), 31) << "the inserted record stays";
}

TEST_F(CxGridRecordGesturesTest, DraggingWithPullFocusingFocusesTheRecordsUnderTheMouse) {
  view_->OptionsBehavior()->SetPullFocusing(true);
  const POINT start = CellCentre(2, u"ID");
  Down(view_->Site(), start.x, start.y);
  ASSERT_EQ(FocusedRow(), 2);
  const POINT row5 = CellCentre(5, u"ID");
  MoveTo(view_->Site(), row5.x, row5.y);
  EXPECT_EQ(FocusedRow(), 5) << "the record under the held mouse";
  EXPECT_TRUE(RowShowsFocus(5)) << "drawn at once";

  // Below the rows the focus keeps moving down, one record per 10 ms tick.
  const RECT client = view_->Site()->ClientRect();
  MoveTo(view_->Site(), row5.x, client.bottom + 10);
  Advance(30);
  EXPECT_EQ(FocusedRow(), 8);
  Up(view_->Site(), row5.x, client.bottom + 10);
  const int released = FocusedRow();
  Advance(100);
  EXPECT_EQ(FocusedRow(), released) << "the release stops it";

  // Above the rows it moves up.
  const POINT row3 = CellCentre(3 + Controller()->TopRecordIndex(), u"ID");
  Down(view_->Site(), row3.x, row3.y);
  MoveTo(view_->Site(), row3.x, -10);
  const int before = FocusedRow();
  Advance(20);
  EXPECT_EQ(FocusedRow(), before - 2);
  Up(view_->Site(), row3.x, -10);
}

TEST_F(CxGridRecordGesturesTest, PullFocusingEndsWhenTheFormIsHidden) {
  PullBelowTheRows();
  const int beforeHide = FocusedRow();
  ASSERT_GT(beforeHide, 2);
  form_->Hide();
  Pump();
  Advance(100);
  EXPECT_EQ(FocusedRow(), beforeHide) << "nothing moves on a hidden form";
  SimulateMouseUp(TSimButton::Left, POINT{1020, 760});
  Pump();
}

TEST_F(CxGridRecordGesturesTest, AGridFreedWhilePullFocusingLeavesNoTimerBehind) {
  PullBelowTheRows();
  delete grid_;
  grid_ = nullptr;
  Advance(100);
  EXPECT_EQ(GetCapture(), nullptr) << "the freed site holds no capture";
  SimulateMouseUp(TSimButton::Left, POINT{1020, 760});
  Pump();
}

// Insert, pressed on the grid, and Down on the last record with Appending, pressed in an open
// editor (the editor keeps Insert for itself), start a new record.
TEST_F(CxGridRecordGesturesTest, ANewRecordTakesTheFirstCellOnlyWithFocusFirstCellOnNewRecord) {
  view_->OptionsData()->SetAppending(true);
  struct Case {
    bool option, append;
    const char16_t* focused;
  };
  for (const Case& c : {Case{false, false, u"CITY"}, Case{true, false, u"ID"}, Case{false, true, u"CITY"},
                        Case{true, true, u"ID"}}) {
    SCOPED_TRACE(std::string(c.option ? "option on" : "option off") + (c.append ? ", appended from the editor" : ""));
    view_->OptionsBehavior()->SetFocusFirstCellOnNewRecord(c.option);
    Controller()->SetFocusedItem(Column(u"CITY"));
    if (c.append) {
      Key(VK_END, 2);
      Key(VK_RETURN);
      ASSERT_TRUE(Controller()->EditingController()->IsEditing());
      Key(VK_DOWN);
    } else {
      Key(VK_INSERT);
    }
    ASSERT_TRUE(IsInserting());
    EXPECT_EQ(Controller()->FocusedItem(), Column(c.focused));
    if (c.option && c.append) {
      EXPECT_EQ(Controller()->EditingController()->EditingItem(), Column(c.focused)) << "the editor moves along";
      EXPECT_TRUE(Controller()->EditingController()->Edit()->Focused());
    }
    if (!c.append) {
      EXPECT_FALSE(Controller()->EditingController()->IsEditing());
    }
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    ASSERT_FALSE(IsInserting());
  }
}

TEST_F(CxGridRecordGesturesTest, TheStartOfAnInputMethodCompositionOpensTheFocusedCellsEditor) {
  Key(VK_DOWN);
  ASSERT_FALSE(Controller()->EditingController()->IsEditing());
  SendMessage(view_->Site()->Handle(), WM_IME_STARTCOMPOSITION, 0, 0);
  Pump();
  ASSERT_EQ(Controller()->EditingController()->EditingItem(), Column(u"SURNAME"));
  EXPECT_TRUE(Controller()->EditingController()->Edit()->Focused()) << "so that the composed text goes into it";
  EXPECT_EQ(VarToStr(Controller()->EditingController()->Edit()->EditValue()), u"Belov");
}

TEST_F(CxGridRecordGesturesTest, RecordsDraggedOutShowTheOneOrManyRecordsCursor) {
  form_->SetBounds(100, 100, 600, 300);
  view_->SetDragMode(dmAutomatic);
  view_->OptionsSelection()->SetMultiSelect(true);
  Pump();
  struct Case {
    int selectedBelow;  // rows selected with Shift+Down before the drag
    TCursor cursor;
  };
  for (const Case& c : {Case{0, crGridDrag}, Case{2, crGridMultiDrag}}) {
    SCOPED_TRACE(c.selectedBelow);
    Controller()->FocusRecord(0);
    Key(VK_DOWN);
    for (int i = 0; i < c.selectedBelow; ++i) Key(VK_DOWN, 1);
    ASSERT_EQ(Controller()->SelectedRecordCount(), c.selectedBelow + 1);
    clock_->Advance(1000);
    const POINT p = CellCentre(1 + c.selectedBelow, u"CITY");
    const POINT press = At(view_->Site(), p.x, p.y);
    const POINT outside = At(form_, 500, 50);
    SimulateMouseDown(TSimButton::Left, press);
    SimulateMouseMove(POINT{press.x + 20, press.y});
    SimulateMouseMove(outside);
    Pump();
    ASSERT_TRUE(view_->Site()->Dragging());
    EXPECT_EQ(view_->Site()->DragCursor(), c.cursor);
    SimulateMouseUp(TSimButton::Left, outside);
    Pump();
  }
}


// A drag that starts from a record being edited settles it first: posted when something was typed,
// cancelled when not.
TEST_F(CxGridRecordGesturesTest, ADragOutOfAnEditedRecordPostsOrCancelsItFirst) {
  form_->SetBounds(100, 100, 600, 300);
  view_->SetDragMode(dmAutomatic);
  Pump();
  auto dragOut = [&](int ARow) {
    clock_->Advance(1000);
    const POINT p = CellCentre(ARow, u"CITY");
    const POINT press = At(view_->Site(), p.x, p.y);
    const POINT outside = At(form_, 500, 50);
    SimulateMouseDown(TSimButton::Left, press);
    SimulateMouseMove(POINT{press.x + 20, press.y});
    SimulateMouseMove(outside);
    SimulateMouseUp(TSimButton::Left, outside);
    Pump();
  };
  Key(VK_DOWN);
  Key(VK_RETURN);
  SimulateText(u"x");
  Pump();
  ASSERT_TRUE(view_->DataController()->GetEditState() & dceEdit);
  dragOut(1);
  EXPECT_EQ(view_->DataController()->GetEditState(), 0);
  EXPECT_EQ(DatabaseCount(u"ID = 2 AND SURNAME = 'x'"), 1) << "the typed letter replaced the selected text and was posted";

  Key(VK_INSERT);
  ASSERT_TRUE(IsInserting());
  dragOut(1);
  EXPECT_FALSE(IsInserting());
  EXPECT_EQ(view_->ViewData()->RecordCount(), 30) << "the empty new record was cancelled";
}

// Selection keys typed on the screen while an incremental search is on: Shift with the page keys
// selects from the anchor, Ctrl+Space toggles the focused record and its space searches nothing.
TEST_F(CxGridRecordGesturesTest, SelectionKeysWithIncrementalSearchOn) {
  view_->OptionsSelection()->SetMultiSelect(true);
  view_->OptionsBehavior()->SetIncSearch(true);
  const int page = Rows()->VisibleCount();
  Key(VK_DOWN);
  Key(VK_NEXT, 1);
  ASSERT_EQ(FocusedRow(), page - 1);
  EXPECT_EQ(Controller()->SelectedRecordCount(), page - 1) << "rows 1 to the page's last";
  Key(VK_SPACE, 2);
  EXPECT_EQ(Controller()->SelectedRecordCount(), page - 2) << "Ctrl+Space unselects the focused record";
  EXPECT_FALSE(Controller()->IsIncSearching()) << "its space is swallowed";
  Key(VK_SPACE, 2);
  EXPECT_EQ(Controller()->SelectedRecordCount(), page - 1);
  Key(VK_PRIOR);
  EXPECT_EQ(Controller()->SelectedRecordCount(), 1) << "a plain page key leaves only the focused record";
  EXPECT_EQ(FocusedRow(), 0);
}

// With AlwaysShowEditor the focused cell's editor has the keys; the ones the grid moves with reach
// it from there, and the editor opens again on the cell they lead to. (Left and Right stay in a
// text editor, which moves its caret with them.)
TEST_F(CxGridRecordGesturesTest, KeysPressedInAnAlwaysShownEditorMoveTheGrid) {
  view_->OptionsBehavior()->SetAlwaysShowEditor(true);
  view_->OptionsBehavior()->SetFocusCellOnTab(true);
  // The option shows the editor when the grid gets the focus.
  auto* other = Add<TEdit>(form_, 10, 250, 100, 21);
  other->SetFocus();
  view_->Site()->SetFocus();
  Pump();
  const int page = Rows()->VisibleCount();
  struct Step {
    UINT key, modifiers;
    int row;
    const char16_t* item;
  };
  for (const Step& s : {Step{VK_NEXT, 0, page - 1, u"SURNAME"}, Step{VK_UP, 0, page - 2, u"SURNAME"},
                        Step{VK_TAB, 0, page - 2, u"CITY"}, Step{VK_PRIOR, 0, 0, u"CITY"},
                        Step{VK_TAB, 1, 0, u"SURNAME"}, Step{VK_DOWN, 0, 1, u"SURNAME"}}) {
    SCOPED_TRACE(s.key);
    ASSERT_TRUE(Controller()->EditingController()->IsEditing());
    ASSERT_TRUE(Controller()->EditingController()->Edit()->Focused());
    Key(s.key, s.modifiers);
    Pump();
    EXPECT_EQ(FocusedRow(), s.row);
    EXPECT_EQ(Controller()->FocusedItem(), Column(s.item));
    EXPECT_EQ(Controller()->EditingController()->EditingItem(), Column(s.item));
  }
}
