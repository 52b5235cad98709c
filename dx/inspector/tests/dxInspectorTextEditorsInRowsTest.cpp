// The text, mask and memo editors inside the data-aware inspector, driven through the screen's
// input path with the editor open and closed.
#include <gtest/gtest.h>

#include <memory>

#include "dx/editors/tests/dxContainerEditorCases.h"
#include "dx/inspector/dxDBInspRw.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"

namespace {

// Adapts a data-aware inspector over a one-record memory data set to the interface the shared
// editor cases drive. The form owns the data set, the source and the inspector, so the raw
// pointers kept here are valid only while form_ lives.
class TInspectorEditorHost : public TEditorHost {
 public:
  // Builds the whole scene before showing it: the fields are defined and the record added before
  // Open, and automatic fields are switched off before the source is attached, so the cases work
  // on the rows added by hand.
  TInspectorEditorHost() : form_(std::make_unique<TForm>(nullptr)) {
    ResetInputState();
    form_->SetBounds(40, 40, 420, 340);
    AddNextControl(form_.get());
    data_ = new TMemoryDataSet(form_.get());
    data_->AddFieldDef(u"ID", ftInteger);
    data_->AddFieldDef(u"NAME", ftWideString, 50);
    data_->AddFieldDef(u"CODE", ftWideString, 10);
    data_->AddFieldDef(u"NOTE", ftWideString, 200);
    data_->AddRow({1, String(u"abc"), String(u"123"), String(u"one")});
    data_->Open();
    auto* source = new TDataSource(form_.get());
    source->SetDataSet(data_);
    inspector_ = new TdxDBInspector(form_.get());
    inspector_->SetParent(form_.get());
    inspector_->SetBounds(0, 0, 400, 260);
    inspector_->SetDefaultFields(false);
    inspector_->SetDataSource(source);
    // The slots of rows_ must follow the numeric values of TEditorCell, because Row() indexes the
    // array by a plain cast.
    rows_[0] = AddRow(TdxInspectorDBRow::StaticClass(), u"NAME");
    auto* mask = static_cast<TdxInspectorDBMaskRow*>(AddRow(TdxInspectorDBMaskRow::StaticClass(), u"CODE"));
    // Three digits are required: the stored "123" and a typed "567" both fill the mask, while a
    // shorter entry leaves it incomplete.
    mask->SetEditMask(u"000;0;_");
    rows_[1] = mask;
    rows_[2] = AddRow(TdxInspectorDBMemoRow::StaticClass(), u"NOTE");
    // Not kept in rows_, since no case edits it; it gives the memo row a next row for the focus to
    // move to.
    AddRow(TdxInspectorDBRow::StaticClass(), u"ID");
    form_->Show();
    PumpInput();
  }
  // The form goes first, taking the controls with it, and only then is the input state reset, so
  // the next host starts without leftovers of this one.
  ~TInspectorEditorHost() override {
    form_.reset();
    ResetInputState();
  }

  bool KeysCloseEditor() override { return false; }
  // Remembers the cell for CellStillFocused and gives the inspector the keyboard before choosing
  // the row. The queue is pumped so that the focus change has been handled when the case goes on.
  void FocusCell(TEditorCell Cell) override {
    cell_ = Cell;
    inspector_->SetFocus();
    inspector_->SetFocusedNode(Row(Cell)->Node());
    PumpInput();
  }
  // The editor is read back after pumping, so the caller gets the one that is there once the
  // queued messages have run.
  TdxInplaceEdit* OpenEditor() override {
    inspector_->ShowEditor();
    PumpInput();
    return inspector_->InplaceEditor();
  }
  // A screen point 10 pixels above the form's client bottom. The inspector ends at y = 260, so the
  // point misses it while the client area is at least 270 high: a height of 300 gives y = 290.
  POINT Elsewhere() override { return form_->ClientToScreen(POINT{10, form_->ClientHeight() - 10}); }
  TdxInplaceEdit* Editor() override { return inspector_->InplaceEditor(); }
  // Reads the field of the data set, not the editor, so text still being typed does not count as
  // stored.
  String Stored(TEditorCell Cell) override { return data_->FieldByName(FieldName(Cell))->AsString(); }
  // Compares with the cell last given to FocusCell, so a case has to focus its cell through the
  // host first.
  bool CellStillFocused() override { return inspector_->FocusedRow() == Row(cell_); }
  void SetCellReadOnly(TEditorCell Cell, bool Value) override { Row(Cell)->SetReadOnly(Value); }
  void SetMemoWantTabs(bool Value) override {
    // The cast is unchecked: slot 2 must stay a memo row.
    static_cast<TdxInspectorMemoRow*>(rows_[2])->SetWantTabs(Value);
  }
  // The length limit and the letter case below reach the text row alone; the mask and memo rows
  // keep their own settings.
  void SetTextMaxLength(int Value) override { rows_[0]->SetMaxLength(Value); }
  void SetTextCharCase(TEditCharCase Value) override { rows_[0]->SetCharCase(Value); }
  TMemoryDataSet* Data() const { return data_; }

 private:
  TdxInspectorRow* Row(TEditorCell Cell) const { return rows_[static_cast<int>(Cell)]; }
  static String FieldName(TEditorCell Cell) {
    switch (Cell) {
      case TEditorCell::Text:
        return u"NAME";
      case TEditorCell::Mask:
        return u"CODE";
      case TEditorCell::Memo:
        return u"NOTE";
    }
    // Not reached for the three cells above; it gives every path a return value.
    return String();
  }
  // Returns the base row type, so a caller needing a setting of a particular row class casts to
  // the class it asked for.
  TdxInspectorRow* AddRow(TClass RowClass, const String& Field) {
    TdxInspectorRow* row = inspector_->AddRow(RowClass);
    row->SetFieldName(Field);
    return row;
  }

  std::unique_ptr<TForm> form_;
  TMemoryDataSet* data_ = nullptr;
  TdxDBInspector* inspector_ = nullptr;
  TdxInspectorRow* rows_[3] = {};
  TEditorCell cell_ = TEditorCell::Text;
};

// The test framework builds a new fixture for each test, so a read-only data set or a length limit
// set in one test does not carry over. Cells looped over inside one test do share a host.
class InspectorTextEditorsInRows : public ::testing::Test {
 protected:
  TInspectorEditorHost host;
};

TEST_F(InspectorTextEditorsInRows, EscapeAbandonsTypingInEveryEditor) {
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask, TEditorCell::Memo})
    CheckEscapeAbandonsTyping(host, cell);
}

TEST_F(InspectorTextEditorsInRows, TypingOnAClosedRowOpensItsEditorWithWholeCharacters) {
  // The cases run in turn on one host, so a later Text case meets the row as the earlier one left
  // it.
  const TTypedOpening cases[] = {
      {TEditorCell::Text, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {TEditorCell::Text, "e\xCC\x81", "e\xCC\x81", "e\xCC\x81"},
      {TEditorCell::Text, "\xD0\x96z", "\xD0\x96z", "\xD0\x96z"},
      {TEditorCell::Mask, "567", "567", "567"},
      {TEditorCell::Memo, "x", "x", "x"},
  };
  for (const TTypedOpening& typed : cases) CheckTypingOpensEditor(host, typed);
}

TEST_F(InspectorTextEditorsInRows, BackspaceTakesAWholeEmoji) { CheckBackspaceTakesWholeEmoji(host); }

TEST_F(InspectorTextEditorsInRows, UndoRightAfterOpeningKeepsTheLoadedValue) {
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask, TEditorCell::Memo})
    CheckUndoAfterOpeningKeepsValue(host, cell);
}

TEST_F(InspectorTextEditorsInRows, ReadOnlyRowRefusesEditingKeys) {
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask, TEditorCell::Memo})
    CheckReadOnlyCellRefusesEditingKeys(host, cell);
}

TEST_F(InspectorTextEditorsInRows, ReadOnlyDataSetRefusesEditingKeys) {
  // The rows themselves stay writable here, so the refusal has to come from the data set.
  host.Data()->SetReadOnly(true);
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask, TEditorCell::Memo})
    CheckReadOnlyCellRefusesEditingKeys(host, cell);
}

TEST_F(InspectorTextEditorsInRows, MemoEnterBreaksTheLineAndCtrlEnterStoresIt) {
  CheckMemoEnterBreaksLine(host);
}

TEST_F(InspectorTextEditorsInRows, MemoDownWithWholeTextSelectedGoesToTheNextRow) {
  CheckMemoDownWithWholeTextLeavesCell(host);
}

TEST_F(InspectorTextEditorsInRows, IncompleteMaskKeepsTheEditorOnItsRow) {
  for (UINT key : {VK_DOWN, VK_RETURN, VK_TAB}) CheckIncompleteMaskKeepsCell(host, key);
}

TEST_F(InspectorTextEditorsInRows, RowCharCaseConvertsTypedLetters) { CheckUpperCaseTyping(host); }

TEST_F(InspectorTextEditorsInRows, F2PutsTheCaretAfterTheText) {
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Memo}) CheckF2MovesCaretToEnd(host, cell);
}

TEST_F(InspectorTextEditorsInRows, RowMadeReadOnlyWhileEditingRefusesEditingKeys) {
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask, TEditorCell::Memo}) {
    // The last argument asks for the row to become read-only while its editor is open, not before.
    CheckReadOnlyCellRefusesEditingKeys(host, cell, true);
    // Undone before the next cell, so that one row at a time is read-only.
    host.SetCellReadOnly(cell, false);
  }
}

TEST_F(InspectorTextEditorsInRows, CtrlAInTheMaskEditorSelectsAllAndTypesNothing) {
  CheckMaskCtrlASelectsAll(host);
}

TEST_F(InspectorTextEditorsInRows, MemoThatWantsTabsTakesTab) { CheckMemoWantTabsTakesTab(host); }

TEST_F(InspectorTextEditorsInRows, ContextMenuOfTheOpenEditorClosesOnAClickElsewhere) {
  // Six runs: the three editors writable first, then the same three read-only.
  for (bool readOnly : {false, true})
    for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask, TEditorCell::Memo})
      CheckContextMenuClosedByClickElsewhere(host, cell, readOnly);
}

TEST_F(InspectorTextEditorsInRows, EditingAndClipboardKeysReachTheOpenEditor) {
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Memo})
    CheckClipboardKeys(host, cell, TextClipboardSteps(cell));
  // The mask takes only digits, so it has its own list of steps instead of the one built per cell
  // above.
  CheckClipboardKeys(host, TEditorCell::Mask, MaskClipboardSteps());
}

TEST_F(InspectorTextEditorsInRows, MaxLengthLimitsTypedAndPastedText) {
  CheckMaxLengthLimitsTypingAndPasting(host);
}

TEST_F(InspectorTextEditorsInRows, TypingReplacesTheWholeTextTheOpenedEditorSelects) {
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask, TEditorCell::Memo})
    CheckTypingReplacesWholeSelectedText(host, cell);
}

}  // namespace
