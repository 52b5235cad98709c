// Presses on the rows of a laid-out people view over SQLite: focusing a record and a cell, the
// editor opened by a click (at once, after the double-click time, never with modifiers), a double
// click expanding master rows and group rows, and a refused value keeping its editor.
#include <functional>
#include <utility>

#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"
#include "platform/win/Timers.h"

// Shows a plain grid and drives it with simulated input under a test clock. Delays elapse only
// when a test advances that clock, so the editor's timing can be checked to within a few
// milliseconds.
class CxGridRecordMouseTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    // Collects the text of each exception that reaches the application, so that a test can compare
    // the messages or require that there were none.
    Application->OnException = [this](TObject*, Exception& E) { errors_.push_back(StringToUtf8(E.Message())); };
    ShowPlainRows(100, 100, 100, 400, 240);
  }
  void TearDown() override {
    // The handler captures this fixture, so it must not stay on the application after the test.
    Application->OnException = nullptr;
    CxGridDBTableViewTest::TearDown();
  }

  TcxGridTableController* Controller() { return view_->Controller(); }
  TcxGridEditingController* Editing() { return Controller()->EditingController(); }
  TcxCustomDataController* DC() { return view_->DataController(); }
  TcxCustomGridRecordViewInfo* Row(int AIndex) {
    return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->RowsViewInfo()->Items(AIndex);
  }
  // The point is relative to the site, halfway between the edges: bounds from 100 to 200 give 150.
  // The row must already be laid out, since the bounds come from its view info.
  POINT CellCentre(int ARow, const char16_t* AField) {
    const RECT r = Row(ARow)->GetBoundsForItem(Column(AField));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // A click of its own on a cell, with the modifier keys held.
  void ClickCell(int ARow, const char16_t* AField, TSimButton AButton = TSimButton::Left,
                 std::initializer_list<UINT> AModifiers = {}) {
    // The keys go down before the button and come up after it, so the whole click sees them held.
    for (UINT vk : AModifiers) SimulateKeyDown(vk);
    const POINT p = CellCentre(ARow, AField);
    Click(view_->Site(), p.x, p.y, AButton);
    for (UINT vk : AModifiers) SimulateKeyUp(vk);
    Pump();
  }
  // Unlike ClickCell this does not pump afterwards. The point is taken once, before the first
  // press, so both presses land on the same spot even if the first one changes the layout.
  void DoubleClickCell(int ARow, const char16_t* AField) {
    const POINT p = CellCentre(ARow, AField);
    // Sets the first press apart from any earlier click, which it could otherwise pair with. The
    // clock then stands still between the two presses, and that makes the second one a double
    // click.
    clock_->Advance(1000);
    for (int press = 0; press < 2; ++press) {
      Down(view_->Site(), p.x, p.y);
      Up(view_->Site(), p.x, p.y);
    }
  }
  // Read from the system at each call instead of being a fixed number, so the waits in the tests
  // follow its setting. The cast to a signed int matches the sums made with it.
  int DoubleClickTime() { return static_cast<int>(GetDoubleClickTime()); }

  std::vector<std::string> errors_;
};

// Takes the same cell through three gestures: a first click that only focuses, a second click that
// starts the delay, and a double click that must leave no delay running.
TEST_F(CxGridRecordMouseTest, AClickFocusesTheRecordAndTheCellAndTheFocusedCellOpensItsEditorAfterTheDelay) {
  view_->OptionsBehavior()->SetImmediateEditor(false);
  ClickCell(2, u"SURNAME");
  EXPECT_EQ(Controller()->FocusedRecordIndex(), 2);
  EXPECT_EQ(Controller()->FocusedItem(), Column(u"SURNAME"));
  EXPECT_TRUE(view_->Site()->Focused());
  Advance(DoubleClickTime() + 20);
  EXPECT_FALSE(Editing()->IsEditing()) << "a click on a cell that was not focused opens nothing";

  ClickCell(2, u"SURNAME");
  EXPECT_TRUE(Editing()->IsShowTimerRunning());
  // With a double-click time of 500 ms this stops at 480, and the next advance of 40 reaches 520,
  // so the editor must open between the two.
  Advance(DoubleClickTime() - 20);
  EXPECT_FALSE(Editing()->IsEditing()) << "not before the double-click time";
  Advance(40);
  ASSERT_EQ(Editing()->EditingItem(), Column(u"SURNAME"));
  EXPECT_EQ(VarToStr(Editing()->Edit()->EditValue()), u"Abramov");
  EXPECT_TRUE(Editing()->Edit()->Focused());

  Key(VK_ESCAPE);
  ASSERT_FALSE(Editing()->IsEditing());
  // The cell is still focused after Escape, so the first press by itself is one that could ask for
  // the editor. The full wait afterwards shows that no request survived the double click.
  DoubleClickCell(2, u"SURNAME");
  Advance(DoubleClickTime() + 20);
  EXPECT_FALSE(Editing()->IsEditing()) << "a double click does not start the delay";
}

// Each case clicks a cell that is already focused and checks whether the editor is open straight
// afterwards. The last case expects none at that moment; its delay is not waited out here.
TEST_F(CxGridRecordMouseTest, WhichClicksOnTheFocusedCellOpenTheEditor) {
  struct Case {
    const char* name;
    bool immediate;
    TSimButton button;
    // The list does not own its elements. They live as long as the cases array, so a Case copied
    // out of that array must not outlive it.
    std::initializer_list<UINT> modifiers;
    bool handledByEvent;
    bool opensAtOnce;
  };
  const Case cases[] = {
      {"immediate editor, plain click", true, TSimButton::Left, {}, false, true},
      {"immediate editor, Shift", true, TSimButton::Left, {VK_SHIFT}, false, false},
      {"immediate editor, Ctrl", true, TSimButton::Left, {VK_CONTROL}, false, false},
      {"immediate editor, right button", true, TSimButton::Right, {}, false, false},
      {"immediate editor, OnCellClick handled", true, TSimButton::Left, {}, true, false},
      {"delayed editor, plain click", false, TSimButton::Left, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_->OptionsBehavior()->SetImmediateEditor(c.immediate);
    int clicks = 0;
    // The lambda refers to the loop's own clicks and c, which is why the handler is taken off
    // again at the end of each pass.
    view_->OnCellClick = [&](TcxCustomGridTableView*, TcxGridTableDataCellViewInfo* ACell, TMouseButton, TShiftState,
                             bool& AHandled) {
      // The count must come to one for each case, the right button and the held modifiers
      // included: a click that opens no editor still raises the event.
      ++clicks;
      EXPECT_EQ(ACell->Item(), Column(u"CITY"));
      AHandled = c.handledByEvent;
    };
    Controller()->FocusRecord(1);
    Controller()->SetFocusedItem(Column(u"CITY"));
    Pump();
    ClickCell(1, u"CITY", c.button, c.modifiers);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Editing()->IsEditing(), c.opensAtOnce);
    // Both ways an editor can carry over are closed: one already open, and the timer started by
    // the delayed case, which could otherwise fire later.
    Editing()->HideEditor(false);
    Editing()->StopShowTimer();
    view_->OnCellClick = nullptr;
  }
  EXPECT_TRUE(errors_.empty());
}

// The press would change both the record and the item, but the editor's value has to be written
// first. When the field refuses it, neither focus may move and the editor must keep what was
// typed.
TEST_F(CxGridRecordMouseTest, APressOnAnotherRecordMovesNothingWhileItsEditorHoldsARefusedValue) {
  // The field refuses the value only when it is written, after the editor let it through: by its
  // own check, or as text of a number's characters that is no number.
  people_->Close();
  // The table is changed while the dataset is closed, and the query is then replaced by one that
  // names AGE. Every person gets 40, the value the second case expects to find untouched.
  connection_->DbConnection().ExecuteScript(u"ALTER TABLE PEOPLE ADD COLUMN AGE INTEGER; UPDATE PEOPLE SET AGE = 40;");
  people_->SQL()->SetText(u"SELECT ID, SURNAME, CITY, AGE FROM PEOPLE ORDER BY ID");
  TcxGridDBColumn* age = view_->CreateColumn();
  age->DataBinding()->SetFieldName(u"AGE");
  age->SetWidth(60);
  people_->Open();
  Pump();
  // Attached once the dataset is open again, so that it lands on the field in use.
  people_->FieldByName(u"SURNAME")->OnValidate = [](TField* AField) {
    if (AField->AsString().find(u'7') != String::npos) throw Exception(u"No digits in a surname");
  };
  struct TCase {
    const char16_t* field;
    UINT key;
    const char16_t* typed;
    const char* stored;
    const char* error;
  };
  for (const TCase& c : {TCase{u"SURNAME", '7', u"7", "Belov", "No digits in a surname"},
                        TCase{u"AGE", VK_OEM_MINUS, u"-", "40", "'-' is not a valid integer value"}}) {
    SCOPED_TRACE(StringToUtf8(c.field));
    // Each case compares the whole list, so a message from the previous case would fail it.
    errors_.clear();
    view_->OptionsBehavior()->SetImmediateEditor(false);
    Controller()->FocusRecord(1);
    Controller()->SetFocusedItem(Column(c.field));
    Pump();
    // The key both opens the editor and supplies its first character, which replaces the stored
    // value: '7' stands in place of Belov, '-' in place of 40.
    Key(c.key);
    ASSERT_EQ(Editing()->EditingItem(), Column(c.field));
    ClickCell(3, u"CITY");
    // An exact match means that the write was tried and reported once. A second attempt, for
    // instance while the focus is changing, would add a second entry.
    ASSERT_EQ(errors_, std::vector<std::string>{c.error}) << "the field's refusal is shown once";
    EXPECT_TRUE(Editing()->IsErrorOnEditExit());
    ASSERT_TRUE(Editing()->IsEditing()) << "the editor stays open";
    EXPECT_TRUE(Editing()->Edit()->Focused()) << "and keeps the focus";
    EXPECT_EQ(VarToStr(Editing()->Edit()->EditValue()), c.typed) << "with what was typed";
    EXPECT_EQ(Controller()->FocusedItem(), Column(c.field)) << "the pressed cell's item does not take the focus";
    EXPECT_EQ(Controller()->FocusedRecordIndex(), 1);

    Key(VK_ESCAPE);
    EXPECT_FALSE(Editing()->IsEditing());
    EXPECT_FALSE(Editing()->IsErrorOnEditExit()) << "closing the editor clears the mark";
    Key(VK_ESCAPE);  // the record's edit is cancelled too
    EXPECT_EQ(RowTexts(c.field).at(1), c.stored) << "the stored value is untouched";
  }
}

// Adds nothing to the fixture; the separate name gives these tests a suite of their own with the
// same set-up.
class CxGridRecordDoubleClickTest : public CxGridRecordMouseTest {};

TEST_F(CxGridRecordDoubleClickTest, ADoubleClickExpandsAMasterRowOnlyWithTheOption) {
  TcxGridDBTableView* pattern = AddEducationDetail();
  pattern->OptionsView()->SetScrollBars(ssNone);
  Pump();
  auto* orlova = static_cast<TcxGridMasterDataRow*>(view_->ViewData()->Records(0));
  ASSERT_TRUE(orlova->Expandable());
  // With an immediate editor the first press could open one over the cell, and the second press
  // would then not reach the row.
  view_->OptionsBehavior()->SetImmediateEditor(false);

  DoubleClickCell(0, u"SURNAME");
  // Expanding may rebuild the rows and with them the record objects, so the record is fetched
  // again instead of being read through the earlier pointer.
  orlova = static_cast<TcxGridMasterDataRow*>(view_->ViewData()->Records(0));
  EXPECT_TRUE(orlova->Expanded());
  EXPECT_EQ(pattern->CloneCount(), 1);
  DoubleClickCell(0, u"SURNAME");
  EXPECT_FALSE(view_->ViewData()->Records(0)->Expanded()) << "a second double click collapses it";

  // The row is collapsed at this point, so if the option were ignored the next double click would
  // show as an expansion.
  view_->OptionsBehavior()->SetExpandMasterRowOnDblClick(false);
  DoubleClickCell(0, u"SURNAME");
  EXPECT_FALSE(view_->ViewData()->Records(0)->Expanded());
  EXPECT_EQ(Controller()->FocusedRecordIndex(), 0) << "the presses still focus the row";
  EXPECT_TRUE(errors_.empty());
}

// The master-row option is switched off to show that group rows do not depend on it.
TEST_F(CxGridRecordDoubleClickTest, ADoubleClickOnAGroupRowAlwaysTogglesIt) {
  view_->OptionsBehavior()->SetExpandMasterRowOnDblClick(false);
  Column(u"CITY")->SetGroupIndex(0);
  Pump();
  TcxCustomGridRecord* group = view_->ViewData()->Records(1);
  ASSERT_FALSE(group->IsData());
  // The test does not assume whether the group starts open; it requires the opposite of what it
  // finds. A row toggled by each of the two presses would end where it began and fail.
  const bool expanded = group->Expanded();
  const RECT r = Row(1)->Bounds;
  clock_->Advance(1000);
  // Written out because DoubleClickCell aims at a column's cell and a group row has none. The
  // clock again stands still between the presses.
  for (int press = 0; press < 2; ++press) {
    Down(view_->Site(), r.left + 100, (r.top + r.bottom) / 2);
    Up(view_->Site(), r.left + 100, (r.top + r.bottom) / 2);
  }
  EXPECT_EQ(Controller()->FocusedRecordIndex(), 1);
  EXPECT_NE(view_->ViewData()->Records(1)->Expanded(), expanded);
}

// A press on a record of an automatic-drag view that goes on into a drag, the whole gesture waiting
// in the queue before anything handles it: the press focuses the record it started on before the
// drag detection reads the rest of the gesture.
TEST_F(CxGridRecordMouseTest, APressThatStartsADragOutFocusesTheRecordFirst) {
  // Makes the form larger than the 400 by 240 grid, so that the point at 500, 50 used below lies
  // on the form but outside the grid.
  form_->SetBounds(100, 100, 600, 300);
  ShowLaidOut(400, 240);
  view_->SetDragMode(dmAutomatic);
  Pump();
  // Starting from record 0 makes sure that the 2 expected at the end can come only from the press.
  ASSERT_EQ(Controller()->FocusedRecordIndex(), 0);

  clock_->Advance(1000);
  const POINT press = At(view_->Site(), CellCentre(2, u"SURNAME").x, CellCentre(2, u"SURNAME").y);
  const POINT outside = At(form_, 500, 50);
  // No pump comes between these five calls. Pumping after each one would let the press be finished
  // before the moves arrive, and the order under test would no longer be exercised.
  SimulateMouseDown(TSimButton::Left, press);
  SimulateMouseMove(POINT{press.x + 20, press.y});
  SimulateMouseMove(outside);
  SimulateMouseMove(POINT{outside.x + 20, outside.y});
  SimulateMouseUp(TSimButton::Left, POINT{outside.x + 20, outside.y});
  Pump();

  EXPECT_EQ(Controller()->FocusedRecordIndex(), 2) << "the press focuses the record it started on";
  EXPECT_FALSE(view_->Site()->Dragging()) << "the release ends the drag";
  EXPECT_FALSE(Editing()->IsEditing()) << "a drag opens no editor";
  EXPECT_TRUE(errors_.empty());
}

// The editor a click on the focused cell asks for after the double-click time, when the gesture is
// cut short before the time is up: nothing opens once the form is hidden, the column or the whole
// view freed, and the grid shown again opens its editor as before.
TEST_F(CxGridRecordMouseTest, AnEditorAwaitingTheDoubleClickTimeOpensNothingOnceItsCellIsGone) {
  view_->OptionsBehavior()->SetImmediateEditor(false);
  // The order matters: the second cut deletes the SURNAME column, which each pass focuses and
  // clicks at its start, so a cut added after it would have no column to work with.
  const std::pair<const char*, std::function<void()>> cuts[] = {
      {"form hidden", [this] { form_->Hide(); }},
      {"column freed", [this] { delete Column(u"SURNAME"); }},
  };
  for (const auto& [name, cut] : cuts) {
    SCOPED_TRACE(name);
    Controller()->FocusRecord(1);
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Pump();
    ClickCell(1, u"SURNAME");
    ASSERT_TRUE(Editing()->IsShowTimerRunning());
    cut();
    Pump();
    // Goes past the moment at which the timer would have fired, so a request that outlived its
    // cell would show up here.
    Advance(DoubleClickTime() + 20);
    EXPECT_FALSE(Editing()->IsEditing());
    EXPECT_EQ(Editing()->Edit(), nullptr);
    // Undoes the first cut for the next pass; after the second the form is already visible.
    form_->Show();
    view_->Site()->SetFocus();
    Pump();
  }
  // SURNAME no longer exists, so the check that editing still works goes on with CITY. The Q key
  // without Shift types a small q.
  Controller()->SetFocusedItem(Column(u"CITY"));
  Key('Q');
  ASSERT_EQ(Editing()->EditingItem(), Column(u"CITY"));
  EXPECT_EQ(VarToStr(Editing()->Edit()->EditValue()), u"q");
  Key(VK_ESCAPE);

  ClickCell(1, u"CITY");
  ASSERT_TRUE(Editing()->IsShowTimerRunning());
  // The hardest cut: the view goes while its timer is still waiting. The pointer is cleared as
  // well, and since the helpers all go through view_, only the collected errors can be checked
  // after this.
  delete view_;
  view_ = nullptr;
  Advance(DoubleClickTime() + 20);
  EXPECT_TRUE(errors_.empty());
}
