// The text, mask and memo editors inside the data-aware grid, driven through the screen's input
// path with the editor open and closed.
#include <gtest/gtest.h>

#include <memory>

#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "dx/editors/tests/dxContainerEditorCases.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"

namespace {

// Lets the shared editor checks drive a real grid: they ask this host to focus a cell, open its
// editor or read what is stored, and the host answers from a form with three records and a text, a
// mask and a memo column. Calls that change what the grid shows pump input before returning, so a
// check sees the settled state.
class TGridEditorHost : public TEditorHost {
 public:
  TGridEditorHost() : form_(std::make_unique<TForm>(nullptr)) {
    ResetInputState();
    form_->SetBounds(40, 40, 560, 340);
    AddNextControl(form_.get());
    data_ = new TMemoryDataSet(form_.get());
    data_->AddFieldDef(u"ID", ftInteger);
    data_->AddFieldDef(u"NAME", ftWideString, 50);
    data_->AddFieldDef(u"CODE", ftWideString, 10);
    data_->AddFieldDef(u"NOTE", ftWideString, 200);
    // The CODE values are three digits long so that they fill the mask set on that column.
    data_->AddRow({1, String(u"abc"), String(u"123"), String(u"one")});
    data_->AddRow({2, String(u"def"), String(u"456"), String(u"two")});
    data_->AddRow({3, String(u"ghi"), String(u"789"), String(u"six")});
    data_->Open();
    auto* source = new TDataSource(form_.get());
    source->SetDataSet(data_);
    grid_ = new TdxDBGrid(form_.get());
    grid_->SetParent(form_.get());
    grid_->SetBounds(0, 0, 540, 260);
    grid_->SetKeyField(u"ID");
    // The slots follow the order Text, Mask, Memo, because a TEditorCell cast to int serves both
    // as index into columns_ and as grid column number. Adding a column in between would break
    // both uses.
    columns_[0] = AddColumn(TdxDBGridColumn::StaticClass(), u"NAME");
    auto* mask = static_cast<TdxDBGridMaskColumn*>(AddColumn(TdxDBGridMaskColumn::StaticClass(), u"CODE"));
    mask->SetEditMask(u"000;0;_");
    columns_[1] = mask;
    columns_[2] = AddColumn(TdxDBGridMemoColumn::StaticClass(), u"NOTE");
    TdxDBGridOptions options = grid_->Options();
    // Editing is on and row selection off so that a single cell can hold the focus. The immediate
    // editor is off because some checks need a focused cell whose editor is still closed.
    options.Include(egoEditing).Exclude(egoRowSelect).Exclude(egoImmediateEditor);
    grid_->SetOptions(options);
    TdxDBGridOptionsEx optionsEx = grid_->OptionsEx();
    optionsEx.Include(egoEnterShowEditor);
    grid_->SetOptionsEx(optionsEx);
    // The source is attached after key, columns and options, so the grid meets its data fully set
    // up.
    grid_->SetDataSource(source);
    form_->Show();
    PumpInput();
  }
  ~TGridEditorHost() override {
    // The form owns the dataset, the data source and the grid, so the raw pointers are dead from
    // here on. Input state is reset after the windows are gone, leaving nothing held down for the
    // next test.
    form_.reset();
    ResetInputState();
  }

  // Goes to the first record in every case and remembers the cell, which CellStillFocused later
  // compares with.
  void FocusCell(TEditorCell Cell) override {
    cell_ = Cell;
    grid_->SetFocus();
    grid_->SetFocusedNode(grid_->GetAbsoluteNode(0), static_cast<int>(Cell), true);
    PumpInput();
  }
  TdxInplaceEdit* OpenEditor() override {
    grid_->ShowEditor();
    PumpInput();
    // Read after pumping, so the answer is the editor that is still standing once pending input
    // has been handled.
    return grid_->InplaceEditor();
  }
  int TopRow() override { return grid_->GetAbsoluteIndex(grid_->TopVisibleNode()); }
  POINT InsideHost() override {
    return grid_->ClientToScreen(POINT{grid_->Width() / 2, grid_->Height() / 2});
  }
  // A point near the form's bottom edge, in the strip below the 260-pixel-high grid, so that a
  // click there lands outside it.
  POINT Elsewhere() override { return form_->ClientToScreen(POINT{10, form_->ClientHeight() - 10}); }
  TdxInplaceEdit* Editor() override { return grid_->InplaceEditor(); }
  // The first record's field: from the record buffer while the grid stands on it (an edit not yet
  // posted included), else from the rows held.
  String Stored(TEditorCell Cell) override {
    if (data_->FieldByName(u"ID")->AsInteger() == 1) return data_->FieldByName(FieldName(Cell))->AsString();
    // Lookup reads the value without moving the dataset, so asking for it does not disturb the row
    // being tested.
    return VarToStr(data_->Lookup(u"ID", 1, FieldName(Cell)));
  }
  bool CellStillFocused() override {
    return grid_->GetFocusedAbsoluteIndex() == 0 && grid_->GetFocusedColumn() == static_cast<int>(cell_);
  }
  // Sets the flag on the column and leaves the field writable; the field's own flag is reached
  // through Data().
  void SetCellReadOnly(TEditorCell Cell, bool Value) override {
    columns_[static_cast<int>(Cell)]->SetReadOnly(Value);
  }
  void SetMemoWantTabs(bool Value) override {
    // The cast relies on slot 2 having been created as a memo column in the constructor.
    static_cast<TdxDBGridMemoColumn*>(columns_[2])->SetWantTabs(Value);
  }
  void SetTextMaxLength(int Value) override { columns_[0]->SetMaxLength(Value); }
  void SetTextCharCase(TEditCharCase Value) override { columns_[0]->SetCharCase(Value); }
  TdxDBGrid* Grid() const { return grid_; }
  // Load-all mode: every record has its node, and scrolling moves the nodes shown.
  void LoadAllRecords() {
    TdxDBGridOptions options = grid_->Options();
    options.Include(egoLoadAllRecords);
    grid_->SetOptions(options);
    PumpInput();
  }
  void AddRows(int Count) {
    // Numbering goes on after the three initial records: a Count of 40 adds IDs 4 to 43. Keys must
    // stay unique because the grid finds its records by ID.
    for (int id = 4; id < 4 + Count; ++id)
      data_->AddRow({id, String(u"n") + IntToStr(id), String(u"000"), String(u"memo")});
    // The rows are added straight to the dataset; the refresh and the pumping let the grid take
    // them in.
    data_->Refresh();
    PumpInput();
  }
  void ScrollToTop() {
    grid_->SetTopVisibleNode(grid_->GetAbsoluteNode(0));
    PumpInput();
  }
  TMemoryDataSet* Data() const { return data_; }

 private:
  static String FieldName(TEditorCell Cell) {
    switch (Cell) {
      case TEditorCell::Text:
        return u"NAME";
      case TEditorCell::Mask:
        return u"CODE";
      case TEditorCell::Memo:
        return u"NOTE";
    }
    // Reached just by a value outside the three enumerators.
    return String();
  }
  TdxDBTreeListColumn* AddColumn(TClass ColumnClass, const String& Field) {
    // The form, not the grid, is passed as owner of the column.
    TdxDBTreeListColumn* column = grid_->CreateColumnEx(ColumnClass, form_.get());
    column->SetFieldName(Field);
    return column;
  }

  // Sole owner of the controls; the pointers below refer to objects that live as long as this
  // form.
  std::unique_ptr<TForm> form_;
  TMemoryDataSet* data_ = nullptr;
  TdxDBGrid* grid_ = nullptr;
  TdxDBTreeListColumn* columns_[3] = {};
  TEditorCell cell_ = TEditorCell::Text;
};

class DBGridTextEditorsInCells : public ::testing::Test {
 protected:
  // Each test gets its own host, so read-only flags, added rows and edits do not carry over.
  // Within one test the cells share it, one after the other.
  TGridEditorHost host;
};

TEST_F(DBGridTextEditorsInCells, EscapeAbandonsTypingInEveryEditor) {
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask, TEditorCell::Memo})
    CheckEscapeAbandonsTyping(host, cell);
}

TEST_F(DBGridTextEditorsInCells, TypingOnAClosedCellOpensItsEditorWithWholeCharacters) {
  // The texts are chosen to break input handled unit by unit: an emoji takes two UTF-16 units, an
  // accented e is a letter plus a combining mark, and the third mixes a two-byte UTF-8 letter with
  // a plain one. None may lose its first part while the editor opens.
  const TTypedOpening cases[] = {
      {TEditorCell::Text, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {TEditorCell::Text, "e\xCC\x81", "e\xCC\x81", "e\xCC\x81"},
      {TEditorCell::Text, "\xD0\x96z", "\xD0\x96z", "\xD0\x96z"},
      {TEditorCell::Mask, "567", "567", "567"},
      {TEditorCell::Memo, "x", "x", "x"},
  };
  for (const TTypedOpening& typed : cases) CheckTypingOpensEditor(host, typed);
}

TEST_F(DBGridTextEditorsInCells, BackspaceTakesAWholeEmoji) { CheckBackspaceTakesWholeEmoji(host); }

TEST_F(DBGridTextEditorsInCells, UndoRightAfterOpeningKeepsTheLoadedValue) {
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask, TEditorCell::Memo})
    CheckUndoAfterOpeningKeepsValue(host, cell);
}

TEST_F(DBGridTextEditorsInCells, ReadOnlyColumnRefusesEditingKeys) {
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask, TEditorCell::Memo})
    CheckReadOnlyCellRefusesEditingKeys(host, cell);
}

TEST_F(DBGridTextEditorsInCells, ReadOnlyFieldRefusesEditingKeys) {
  // The columns stay writable here, so the refusal has to come from the fields.
  host.Data()->FieldByName(u"NAME")->SetReadOnly(true);
  host.Data()->FieldByName(u"CODE")->SetReadOnly(true);
  host.Data()->FieldByName(u"NOTE")->SetReadOnly(true);
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask, TEditorCell::Memo})
    CheckReadOnlyCellRefusesEditingKeys(host, cell);
}

TEST_F(DBGridTextEditorsInCells, IncompleteMaskKeepsTheEditorOnItsCell) {
  // These keys would normally leave the cell or close its editor, which must not happen while the
  // mask is only partly filled.
  for (UINT key : {VK_DOWN, VK_RETURN, VK_TAB}) CheckIncompleteMaskKeepsCell(host, key);
}

TEST_F(DBGridTextEditorsInCells, ColumnMadeReadOnlyWhileEditingRefusesEditingKeys) {
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask, TEditorCell::Memo}) {
    // The last argument has the column turned read-only with the editor already open. It is made
    // writable again before the next cell's turn.
    CheckReadOnlyCellRefusesEditingKeys(host, cell, true);
    host.SetCellReadOnly(cell, false);
  }
}

TEST_F(DBGridTextEditorsInCells, CtrlAInTheMaskEditorSelectsAllAndTypesNothing) {
  CheckMaskCtrlASelectsAll(host);
}

TEST_F(DBGridTextEditorsInCells, MemoThatWantsTabsTakesTab) { CheckMemoWantTabsTakesTab(host); }

TEST_F(DBGridTextEditorsInCells, ContextMenuOfTheOpenEditorClosesOnAClickElsewhere) {
  for (bool readOnly : {false, true})
    for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask, TEditorCell::Memo})
      CheckContextMenuClosedByClickElsewhere(host, cell, readOnly);
}

TEST_F(DBGridTextEditorsInCells, WheelNotchScrollsWithTheEditorOpenAndClosed) {
  // With every record holding a node, and 43 of them after AddRows, there are more rows than fit
  // the grid's height, so a wheel notch has somewhere to scroll.
  host.LoadAllRecords();
  host.AddRows(40);
  for (bool overEditor : {false, true}) {
    CheckWheelNotchScrollsHost(host, overEditor);
    // Back to the first row, so the second pass starts from the same position as the first.
    host.ScrollToTop();
  }
}

TEST_F(DBGridTextEditorsInCells, EditingAndClipboardKeysReachTheOpenEditor) {
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Memo})
    CheckClipboardKeys(host, cell, TextClipboardSteps(cell));
  // The mask editor has its own steps because its cell takes digits in a fixed pattern and not
  // free text.
  CheckClipboardKeys(host, TEditorCell::Mask, MaskClipboardSteps());
}

TEST_F(DBGridTextEditorsInCells, MaxLengthLimitsTypedAndPastedText) {
  CheckMaxLengthLimitsTypingAndPasting(host);
}

}  // namespace
