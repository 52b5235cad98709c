// The text and mask editors inside the tree list, driven through the screen's input path with the
// editor open and closed.
#include <gtest/gtest.h>

#include <memory>

#include "dx/editors/tests/dxContainerEditorCases.h"
#include "dx/treelist/dxTLControl.h"

namespace {

// Adapts a tree list to the host interface that the shared editor checks drive. The checks focus,
// open and read cells of row 0, and a TEditorCell value doubles as the column index: Text has to
// be 0 and Mask 1, matching the order in which the constructor creates the columns.
class TTreeListEditorHost : public TEditorHost {
 public:
  TTreeListEditorHost() : form_(std::make_unique<TForm>(nullptr)) {
    ResetInputState();
    form_->SetBounds(40, 40, 460, 300);
    AddNextControl(form_.get());
    list_ = new TCustomdxTreeListControl(form_.get());
    list_->SetParent(form_.get());
    list_->SetBounds(0, 0, 440, 220);
    // Replaces the whole option set, so options not named here are off; the extended flags below
    // are only added to.
    list_->SetOptionFlags(dxtlo::Editing | dxtlo::ColumnSizing);
    list_->SetOptionFlagsEx(list_->OptionFlagsEx() | dxtlox::EnterShowEditor);
    columns_[0] = list_->CreateColumnOf<TdxTreeListColumn>();
    auto* mask = list_->CreateColumnOf<TdxTreeListMaskColumn>();
    // Three required digits, literals left out of the stored text, underscore for a blank: after
    // typing 4 the editor shows 4__.
    mask->SetEditMask(u"000;0;_");
    columns_[1] = mask;
    // Row 0 is the one edited, so its "123" is what Stored answers after an abandoned mask edit.
    // The other rows give clicks somewhere else to land.
    const char16_t* rows[][2] = {{u"abc", u"123"}, {u"def", u"456"}, {u"ghi", u"789"}};
    for (const auto& row : rows) {
      TdxTreeListNode* node = list_->Add();
      list_->SetNodeString(node, 0, row[0]);
      list_->SetNodeString(node, 1, row[1]);
    }
    form_->Show();
    PumpInput();
  }
  ~TTreeListEditorHost() override {
    // Frees the list along with the form that owns it, so list_ and columns_ dangle from here on.
    // The input state is reset last, once no control is left to use it.
    form_.reset();
    ResetInputState();
  }

  void FocusCell(TEditorCell Cell) override {
    // Remembered so that CellStillFocused can later compare the list's focus with the cell asked
    // for here.
    cell_ = Cell;
    list_->SetFocus();
    list_->SetFocusedNode(list_->GetAbsoluteNode(0), static_cast<int>(Cell), true);
    PumpInput();
  }
  TdxInplaceEdit* OpenEditor() override {
    list_->ShowEditor();
    PumpInput();
    // Read after the pump, so it reflects what the queued messages did to the editor; test it for
    // null before use.
    return list_->InplaceEditor();
  }
  // Ten pixels in from the bottom left corner of the form, aimed below the list, which is 220
  // high.
  POINT Elsewhere() override { return form_->ClientToScreen(POINT{10, form_->ClientHeight() - 10}); }
  TdxInplaceEdit* Editor() override { return list_->InplaceEditor(); }
  String Stored(TEditorCell Cell) override {
    String text;
    list_->GetNodeString(list_->GetAbsoluteNode(0), static_cast<int>(Cell), text);
    return text;
  }
  bool CellStillFocused() override {
    return list_->GetFocusedAbsoluteIndex() == 0 && list_->GetFocusedColumn() == static_cast<int>(cell_);
  }
  void SetCellReadOnly(TEditorCell Cell, bool Value) override {
    // Applies to the whole column, not just row 0, and lasts until it is set back or the host is
    // destroyed.
    columns_[static_cast<int>(Cell)]->SetReadOnly(Value);
  }
  void SetTextMaxLength(int Value) override { columns_[0]->SetMaxLength(Value); }
  void SetTextCharCase(TEditCharCase Value) override { columns_[0]->SetCharCase(Value); }
  // A screen point inside a cell of another row, and one on the button beside the tree list.
  POINT OnCell(int Row, int Column) {
    RECT r{};
    list_->GetCellRect(list_->GetAbsoluteNode(Row), Column, r);
    // The centre of the cell, turned into screen coordinates because simulated clicks take screen
    // points: edges at 100 and 200 give x = 150.
    return list_->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  POINT OnNextControl() { return form_->ClientToScreen(POINT{form_->ClientWidth() - 50, form_->ClientHeight() - 18}); }

 private:
  std::unique_ptr<TForm> form_;
  TCustomdxTreeListControl* list_ = nullptr;
  // Not owned: the form frees the columns' list, and these are kept only to change column settings
  // later.
  TdxTreeListColumn* columns_[2] = {};
  TEditorCell cell_ = TEditorCell::Text;
};

class TreeListTextEditorsInCells : public ::testing::Test {
 protected:
  // The framework makes a new fixture for each test, so settings never leak between tests, but
  // they do carry over between the loop passes inside one test.
  TTreeListEditorHost host;
};

TEST_F(TreeListTextEditorsInCells, EscapeAbandonsTypingInEveryEditor) {
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask}) CheckEscapeAbandonsTyping(host, cell);
}

TEST_F(TreeListTextEditorsInCells, TypingOnAClosedCellOpensItsEditorWithWholeCharacters) {
  // The first text is a single character of four UTF-8 bytes, which takes two UTF-16 units, so
  // opening the editor on the first unit alone would split it.
  const TTypedOpening cases[] = {
      {TEditorCell::Text, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {TEditorCell::Text, "e\xCC\x81", "e\xCC\x81", "e\xCC\x81"},
      {TEditorCell::Text, "\xD0\x96z", "\xD0\x96z", "\xD0\x96z"},
      {TEditorCell::Mask, "567", "567", "567"},
  };
  for (const TTypedOpening& typed : cases) CheckTypingOpensEditor(host, typed);
}

TEST_F(TreeListTextEditorsInCells, BackspaceTakesAWholeEmoji) { CheckBackspaceTakesWholeEmoji(host); }

TEST_F(TreeListTextEditorsInCells, UndoRightAfterOpeningKeepsTheLoadedValue) {
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask}) CheckUndoAfterOpeningKeepsValue(host, cell);
}

TEST_F(TreeListTextEditorsInCells, ReadOnlyColumnRefusesEditingKeys) {
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask})
    CheckReadOnlyCellRefusesEditingKeys(host, cell);
}

TEST_F(TreeListTextEditorsInCells, IncompleteMaskKeepsTheEditorOnItsCell) {
  for (UINT key : {VK_DOWN, VK_RETURN, VK_TAB}) CheckIncompleteMaskKeepsCell(host, key);
}

TEST_F(TreeListTextEditorsInCells, IncompleteMaskRefusesAClickOnAnotherRowOrControl) {
  // Both points are worked out before the first pass, while no editor is open.
  for (const POINT target : {host.OnCell(2, 0), host.OnNextControl()}) {
    // A new collector for each target, so the count of exactly one message below covers this click
    // alone and a refusal reported twice fails.
    TCaughtExceptions caught;
    host.FocusCell(TEditorCell::Mask);
    TdxInplaceEdit* editor = host.OpenEditor();
    ASSERT_TRUE(editor && editor->IsVisible());
    // One digit of the three required leaves the mask incomplete, which is what makes the list
    // refuse the click.
    Type(u"4");
    SimulateClick(TSimButton::Left, target);
    PumpInput();
    ASSERT_EQ(caught.Messages.size(), 1u);
    EXPECT_EQ(caught.Messages[0], u"Invalid input value.  Use escape key to abandon changes");
    EXPECT_TRUE(EditorOpen(host));
    EXPECT_TRUE(editor->Focused());
    EXPECT_TRUE(host.CellStillFocused());
    EXPECT_EQ(EditorWindowText(editor), u"4__");
    // Escape drops the 4__, so the stored value is still 123, and the next pass can begin without
    // a half-filled mask.
    Press(VK_ESCAPE);
    EXPECT_EQ(host.Stored(TEditorCell::Mask), u"123");
  }
}

TEST_F(TreeListTextEditorsInCells, ColumnMadeReadOnlyWhileEditingRefusesEditingKeys) {
  for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask}) {
    CheckReadOnlyCellRefusesEditingKeys(host, cell, true);
    // Makes the column writable again, so no pass leaves a read-only column behind on the shared
    // host.
    host.SetCellReadOnly(cell, false);
  }
}

TEST_F(TreeListTextEditorsInCells, CtrlAInTheMaskEditorSelectsAllAndTypesNothing) {
  CheckMaskCtrlASelectsAll(host);
}

TEST_F(TreeListTextEditorsInCells, ContextMenuOfTheOpenEditorClosesOnAClickElsewhere) {
  // Four runs on one host: text then mask while editable, then both again read-only.
  for (bool readOnly : {false, true})
    for (TEditorCell cell : {TEditorCell::Text, TEditorCell::Mask})
      CheckContextMenuClosedByClickElsewhere(host, cell, readOnly);
}

TEST_F(TreeListTextEditorsInCells, EditingAndClipboardKeysReachTheOpenEditor) {
  for (TEditorCell cell : {TEditorCell::Text}) CheckClipboardKeys(host, cell, TextClipboardSteps(cell));
  CheckClipboardKeys(host, TEditorCell::Mask, MaskClipboardSteps());
}

TEST_F(TreeListTextEditorsInCells, MaxLengthLimitsTypedAndPastedText) {
  CheckMaxLengthLimitsTypingAndPasting(host);
}

}  // namespace
