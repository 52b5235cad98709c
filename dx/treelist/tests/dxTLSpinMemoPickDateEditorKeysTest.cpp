// The keys of the spin, memo, pick, date and mask editors open in a tree list cell: which the
// editor keeps (a spin, a line break, a key for its open list or calendar) and which move the
// focus, with what reaching the cell.
#include <functional>

#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxMemoEdit.h"
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/dxSpinEdit.h"
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/rtl/DateTime.h"

namespace tl_editor_kinds {

// A column edited by an editor class the test names, set up by the test after the column's own
// settings.
class TKindColumn : public TdxTreeListColumn {
 public:
  using TdxTreeListColumn::TdxTreeListColumn;
  // Must be set before the cell's editor is opened; MakeGrid sets it before the column joins the
  // tree list.
  TdxInplaceEditClass EditorClass = nullptr;
  std::function<void(TdxInplaceEdit*)> SetUp;
  TdxInplaceEditClass GetEditorClass() override { return EditorClass; }
  void InitEditProperties(TdxInplaceEdit* Editor) override {
    TdxTreeListColumn::InitEditProperties(Editor);
    if (SetUp) SetUp(Editor);
  }
};

class TLEditorKindKeys : public DxTreeListTest {
 public:
  void SetUp() override {
    DxTreeListTest::SetUp();
    // Keeps the messages of exceptions that reach the application, so a test can check an error
    // raised while a key was handled.
    Application->OnException = [this](TObject*, Exception& E) {
      errors_.push_back(StringToUtf8(E.Message()));
    };
  }
  void TearDown() override {
    // The handler captures this fixture, so it is removed before the fixture goes away.
    Application->OnException = nullptr;
    DxTreeListTest::TearDown();
  }
  // Column 0 of the class, column 1 a text column; Rows rows whose column 0 holds Value; the
  // focus on row 1, column 0.
  TTestTreeList* MakeGrid(TdxInplaceEditClass Class, const char* Value,
                          std::function<void(TdxInplaceEdit*)> EditorSetUp = nullptr, int Rows = 4) {
    auto* tl = MakeTreeList(300, 200);
    tl->SetDefaultLayout(false);
    // Editing lets F2 open an editor, and with RowSelect off the focus is on a single cell rather
    // than on the row.
    tl->SetOptionFlags((tl->OptionFlags() | dxtlo::Editing) & ~dxtlo::RowSelect);
    // The form made by MakeTreeList is the last in forms_ and becomes the column's owner. The
    // editor class and set-up are in place before SetTreeList attaches the column.
    column_ = new TKindColumn(forms_.back());
    column_->EditorClass = Class;
    column_->SetUp = std::move(EditorSetUp);
    column_->SetTreeList(tl);
    column_->SetWidth(150);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(100);
    for (int r = 0; r < Rows; ++r) {
      TdxTreeListNode* n = tl->Add();
      n->SetString(0, Utf8ToString(Value));
      n->SetString(1, Utf8ToString("r" + std::to_string(r)));
    }
    // Row 1 has a row on each side, so a key that leaves the editor shows up as focus on row 0 or
    // row 2.
    tl->SetFocusedNode(tl->GetAbsoluteNode(1), 0, true);
    tl->SetFocus();
    Pump();
    return tl;
  }
  static bool EditorShown(TCustomdxTreeList* tl) {
    // The editor object is tested for null before its visibility is asked. All three conditions
    // are needed, as an editor object may exist while hidden.
    return tl->State() == tsEditing && tl->InplaceEditor() && tl->InplaceEditor()->IsVisible();
  }
  static String Cell(TCustomdxTreeList* tl, int Row) { return tl->GetAbsoluteNode(Row)->GetString(0); }
  // The text being edited, which can differ from Cell until the edit ends. It needs an existing
  // editor, so tests check EditorShown first.
  static String EditorText(TCustomdxTreeList* tl) { return tl->InplaceEditor()->Text(); }
  // Frees the newest form, so that each pass of a loop starts with its own grid. The tree list and
  // column_ of that pass must not be used afterwards.
  void Drop() {
    delete forms_.back();
    forms_.pop_back();
  }

  TKindColumn* column_ = nullptr;
  std::vector<std::string> errors_;
};

TEST_F(TLEditorKindKeys, UpAndDownSpinTheOpenEditorUnlessCtrlIsAskedFor) {
  for (bool ctrlIncrement : {false, true}) {
    SCOPED_TRACE(ctrlIncrement);
    auto* tl = MakeGrid(TdxInplaceSpinEdit::StaticEditClass(), "5", [&](TdxInplaceEdit* e) {
      static_cast<TdxInplaceSpinEdit*>(e)->UseCtrlIncrement = ctrlIncrement;
    });
    Key(VK_F2);
    ASSERT_TRUE(EditorShown(tl));
    // Without the Ctrl setting the two presses spin 5 to 7. Down then gives 6, which Enter writes
    // to the cell.
    Key(VK_UP);
    Key(VK_UP);
    if (!ctrlIncrement) {
      EXPECT_TRUE(EditorShown(tl));
      EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), 1);
      EXPECT_EQ(EditorText(tl), u"7");
      Key(VK_DOWN);
      EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), 1);
      Key(VK_RETURN);
      EXPECT_EQ(Cell(tl, 1), u"6");
    } else {
      // The first Up leaves the editor for row 0 and the second has no row above to go to. The
      // value 5 in row 1 is untouched.
      EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), 0) << "Up without Ctrl moves to the row above";
      EXPECT_EQ(Cell(tl, 1), u"5");
      Key(VK_F2);
      // The modifier 2 is Ctrl. Row 0 also started at 5, so one spin gives 6, and the plain Down
      // that follows stores it and moves on to row 1.
      Key(VK_UP, 2);
      EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), 0);
      EXPECT_EQ(EditorText(tl), u"6");
      Key(VK_DOWN);
      EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), 1);
      EXPECT_EQ(Cell(tl, 0), u"6");
    }
    Drop();
  }
}

TEST_F(TLEditorKindKeys, EnterBreaksAMemoLineAndUpDownLeaveOnlyWithTheWholeTextSelected) {
  auto* tl = MakeGrid(TdxInplaceMemoEdit::StaticEditClass(), "ab");
  Key(VK_F2);
  ASSERT_TRUE(EditorShown(tl));
  // Ctrl+End puts the caret after "ab" and drops the selection; otherwise Enter would replace the
  // text instead of adding a line.
  Key(VK_END, 2);
  Key(VK_RETURN);
  Type(u"c");
  EXPECT_TRUE(EditorShown(tl)) << "Enter stays in the memo";
  EXPECT_EQ(EditorText(tl), u"ab\r\nc");
  Key(VK_UP);
  EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), 1) << "a caret inside the text moves up a line";
  EXPECT_TRUE(EditorShown(tl));
  Key(VK_RETURN, 2);
  EXPECT_FALSE(EditorShown(tl)) << "Ctrl+Enter ends the edit";
  EXPECT_EQ(Cell(tl, 1), u"ab\r\nc");
  EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), 1);

  // Opening the editor again selects the whole text, and this time no key clears the selection
  // before Down.
  Key(VK_F2);
  ASSERT_TRUE(EditorShown(tl));
  Key(VK_DOWN);
  EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), 2) << "the whole text selected: Down leaves";
}

TEST_F(TLEditorKindKeys, KeysForAnOpenPickListStayWithTheEditor) {
  enum Ending { Enter, Esc };
  for (Ending ending : {Enter, Esc}) {
    SCOPED_TRACE(ending == Enter ? "Enter" : "Esc");
    auto* tl = MakeGrid(TdxInplacePickEdit::StaticEditClass(), "a", [](TdxInplaceEdit* e) {
      TStrings* items = static_cast<TdxInplacePickEdit*>(e)->Items();
      items->Clear();
      for (const char16_t* v : {u"a", u"b", u"zz"}) items->Add(v);
    });
    Key(VK_F2);
    ASSERT_TRUE(EditorShown(tl));
    auto* pick = static_cast<TdxInplacePickEdit*>(tl->InplaceEditor());
    // Down with modifier 4 opens the list, while the plain Downs after it move the selection from
    // "a" at index 0 to "zz" at index 2.
    Key(VK_DOWN, 4);
    ASSERT_TRUE(pick->DropDownShown);
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), 1) << "Down moves in the list";
    EXPECT_EQ(pick->PopupList()->ItemIndex(), 2);
    Key(ending == Enter ? VK_RETURN : VK_ESCAPE);
    EXPECT_FALSE(pick->DropDownShown);
    EXPECT_TRUE(EditorShown(tl)) << "the key closed the list only";
    EXPECT_EQ(EditorText(tl), ending == Enter ? u"zz" : u"a");
    // Choosing from the list changes only the editor's text. The cell keeps "a" until the next
    // Enter ends the edit.
    EXPECT_EQ(Cell(tl, 1), u"a");
    Key(VK_RETURN);
    EXPECT_FALSE(EditorShown(tl));
    EXPECT_EQ(Cell(tl, 1), ending == Enter ? u"zz" : u"a");
    EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), 1);
    Drop();
  }
}

TEST_F(TLEditorKindKeys, TheWheelOverAClosedPickEditorStepsItAndDoesNotScroll) {
  auto* tl = MakeGrid(
      TdxInplacePickEdit::StaticEditClass(), "a",
      [](TdxInplaceEdit* e) {
        TStrings* items = static_cast<TdxInplacePickEdit*>(e)->Items();
        items->Clear();
        for (const char16_t* v : {u"a", u"b", u"zz"}) items->Add(v);
      },
      40);
  Key(VK_F2);
  ASSERT_TRUE(EditorShown(tl));
  // The 40 rows do not fit in the 200 pixel high grid, so it could scroll, and an unchanged top
  // index shows that the wheel went to the editor.
  const int top = tl->GetTopIndex();
  RECT r;
  GetWindowRect(tl->InplaceEditor()->Handle(), &r);
  // One notch down, at a screen point just inside the editor, steps from "a" to "b".
  SimulateWheel(-120, POINT{r.left + 5, r.top + 3});
  Pump();
  EXPECT_EQ(EditorText(tl), u"b");
  EXPECT_EQ(tl->GetTopIndex(), top);
  EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), 1);
}

TEST_F(TLEditorKindKeys, TheWheelOverAnOpenSpinEditorStepsItAndDoesNotScroll) {
  auto* tl = MakeGrid(TdxInplaceSpinEdit::StaticEditClass(), "5", nullptr, 40);
  Key(VK_F2);
  ASSERT_TRUE(EditorShown(tl));
  const int top = tl->GetTopIndex();
  RECT r;
  GetWindowRect(tl->InplaceEditor()->Handle(), &r);
  // Two notches down lower the value from 5 to 3.
  SimulateWheel(-120, POINT{r.left + 5, r.top + 3});
  SimulateWheel(-120, POINT{r.left + 5, r.top + 3});
  Pump();
  EXPECT_EQ(EditorText(tl), u"3");
  EXPECT_EQ(tl->GetTopIndex(), top);
  EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), 1);
}

// The tree list freed (its form staying) while its editor has work pending: an open calendar or
// pick list, a spin button held on its repeat timer. Nothing is left on the screen or the clock.
TEST_F(TLEditorKindKeys, FreeingTheTreeListWithWorkPendingInItsEditorLeavesNothingBehind) {
  enum Pending { Calendar, PickList, HeldSpin };
  for (Pending pending : {Calendar, PickList, HeldSpin}) {
    SCOPED_TRACE(pending);
    TdxInplaceEditClass cls = pending == Calendar   ? TdxInplaceDateEdit::StaticEditClass()
                              : pending == PickList ? TdxInplacePickEdit::StaticEditClass()
                                                    : TdxInplaceSpinEdit::StaticEditClass();
    auto* tl = MakeGrid(cls,
                        pending == HeldSpin   ? "5"
                        : pending == PickList ? "a"
                                              : "",
                        [](TdxInplaceEdit* e) {
                          // The same set-up runs for all three editor kinds; the cast gives null
                          // for the date and spin editors, which need no items.
                          if (auto* pick = dynamic_cast<TdxInplacePickEdit*>(e)) {
                            pick->Items()->Clear();
                            pick->Items()->Add(u"a");
                            pick->Items()->Add(u"b");
                          }
                        });
    Key(VK_F2);
    ASSERT_TRUE(EditorShown(tl));
    HWND popup = nullptr;
    if (pending == HeldSpin) {
      RECT r;
      GetWindowRect(tl->InplaceEditor()->Handle(), &r);
      // A point near the top right corner of the editor hits the upper spin button. The press
      // alone turns 5 into 6, and the button stays down while the tree list is freed.
      const POINT up{r.right - 4, r.top + 3};
      SimulateMouseMove(up);
      SimulateMouseDown(TSimButton::Left, up);
      Pump();
      ASSERT_EQ(EditorText(tl), u"6");
    } else {
      Key(VK_F4);
      auto* drop = static_cast<TdxInplaceDropDownEdit*>(tl->InplaceEditor());
      ASSERT_TRUE(drop->DropDownShown);
      // The window handle is taken now because the editor and its drop-down cannot be reached once
      // the tree list is deleted.
      popup = drop->DropDownWindow->Handle();
    }
    delete tl;
    Pump();
    // Moves the test clock on so that a repeat timer left running would fire into the freed
    // editor.
    clock_->Advance(1000);
    Pump();
    if (popup) {
      // The popup may be destroyed or only hidden; it just must not remain visible.
      EXPECT_FALSE(IsWindow(popup) && IsWindowVisible(popup));
    }
    EXPECT_EQ(GetCapture(), HWND(nullptr));
    // Ends the press the HeldSpin pass left open, so that no mouse button stays down for later
    // input.
    SimulateMouseUp(TSimButton::Left, POINT{5, 5});
    Pump();
    Drop();
  }
}

TEST_F(TLEditorKindKeys, TheCalendarTakesItsKeysAndEscClosesOnlyIt) {
  auto* tl = MakeGrid(TdxInplaceDateEdit::StaticEditClass(), "");
  Key(VK_F2);
  ASSERT_TRUE(EditorShown(tl));
  auto* date = static_cast<TdxInplaceDateEdit*>(tl->InplaceEditor());
  Key(VK_F4);
  ASSERT_TRUE(date->DropDownShown);
  // Moves the day in the calendar, not the row. Esc then drops that move, and the editor's text is
  // still empty.
  Key(VK_DOWN);
  EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), 1);
  Key(VK_ESCAPE);
  EXPECT_FALSE(date->DropDownShown);
  EXPECT_TRUE(EditorShown(tl));
  EXPECT_EQ(EditorText(tl), u"");

  Key(VK_F4);
  // With an empty date the calendar starts at today, so one step right picks Date() + 1.
  Key(VK_RIGHT);
  Key(VK_RETURN);
  EXPECT_FALSE(date->DropDownShown);
  EXPECT_TRUE(EditorShown(tl)) << "Enter in the calendar picks without ending the edit";
  EXPECT_EQ(date->GetDate(), Date() + 1);
  Key(VK_RETURN);
  EXPECT_FALSE(EditorShown(tl));
  EXPECT_EQ(Cell(tl, 1), DateToEditText(false, Date() + 1));
}

TEST_F(TLEditorKindKeys, AnIncompleteMaskKeepsTheRowAndTheEditor) {
  auto* tl = MakeTreeList(300, 200);
  tl->SetDefaultLayout(false);
  tl->SetOptionFlags((tl->OptionFlags() | dxtlo::Editing) & ~dxtlo::RowSelect);
  auto* mask = static_cast<TdxTreeListMaskColumn*>(tl->CreateColumn(TdxTreeListMaskColumn::StaticClass()));
  // Three digits are required, so removing one from "123" leaves an entry that cannot be accepted.
  mask->SetEditMask(u"000;0;_");
  mask->SetWidth(150);
  for (int r = 0; r < 3; ++r) tl->Add()->SetString(0, u"123");
  tl->SetFocusedNode(tl->GetAbsoluteNode(1), 0, true);
  tl->SetFocus();
  Pump();
  Key(VK_F2);
  ASSERT_TRUE(EditorShown(tl));
  Key(VK_END);
  Key(VK_BACK);
  // Leaving the cell validates the text first. The failure is reported through OnException and the
  // move is given up, so the focus and the editor stay on row 1.
  Key(VK_DOWN);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], "Invalid input value.  Use escape key to abandon changes");
  EXPECT_TRUE(EditorShown(tl));
  EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), 1);
  EXPECT_EQ(GetFocus(), tl->InplaceEditor()->Handle());
  // Esc abandons the incomplete text, so the next Down has nothing to validate and moves to row 2.
  // The cell still holds "123".
  Key(VK_ESCAPE);
  Key(VK_DOWN);
  EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), 2);
  EXPECT_EQ(Cell(tl, 1), u"123");
}

}  // namespace tl_editor_kinds
