// Every cx editor kind the registered repository items give, as the properties of the middle column
// of a DB table view between two text columns over three records, its editor open on the middle
// record with an edit made in it, under each key that moves about the view: where the focus goes,
// and whether the edit is stored, dropped or kept open, with an edit field and without one (a
// check box, an image, a blob). A key that moves nothing moves the caret in the edit field; a key
// that does neither is dead, and only the known rows below may be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "conformance/tests/ContainerKeys.h"
#include "conformance/tests/CxEditorOnForm.h"
#include "conformance/tests/ReadOnlyData.h"
#include "conformance/tests/ReadOnlyPaths.h"
#include "cx/data/cxVariants.h"
#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxDropDownEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableController.h"
#include "platform/data/DataSource.h"

namespace {

// Each key's move in the view (its columns the items), with an edit field and without one.
struct TKeyMoves {
  TNavigationKey key;
  TMove field, noField;
};
constexpr TKeyMoves kKeyMoves[] = {
    {{"Left", VK_LEFT, 0}, {0, 0, eeKept}, {0, -1, eeStored}},
    {{"Right", VK_RIGHT, 0}, {0, 0, eeKept}, {0, 1, eeStored}},
    {{"Up", VK_UP, 0}, {-1, 0, eeStored}, {-1, 0, eeStored}},
    {{"Down", VK_DOWN, 0}, {1, 0, eeStored}, {1, 0, eeStored}},
    {{"Home", VK_HOME, 0}, {0, 0, eeKept}, {0, 0, eeKept}},
    {{"End", VK_END, 0}, {0, 0, eeKept}, {0, 0, eeKept}},
    {{"Tab", VK_TAB, 0}, {0, 1, eeStored}, {0, 1, eeStored}},
    {{"Shift+Tab", VK_TAB, 1}, {0, -1, eeStored}, {0, -1, eeStored}},
    {{"Enter", VK_RETURN, 0}, {0, 0, eeStored}, {0, 0, eeStored}},
    {{"Esc", VK_ESCAPE, 0}, {0, 0, eeDropped}, {0, 0, eeDropped}},
    {{"F2", VK_F2, 0}, {0, 0, eeKept}, {0, 0, eeKept}},
    {{"Page Up", VK_PRIOR, 0}, {-1, 0, eeStored}, {-1, 0, eeStored}},
    {{"Page Down", VK_NEXT, 0}, {1, 0, eeStored}, {1, 0, eeStored}},
};

// A key that an editor kind, or every editor with or without an edit field, takes otherwise, as
// the rules of the editors and the view have it: the kind (a word of its properties class name;
// none: every kind), which editors (with an edit field, without one, or both), the key, the move
// instead, and the rule's words. Each row is checked as strictly as the table above, so that a row
// cannot outlive its rule.
enum TFieldChoice { fcAny, fcField, fcNoField };
struct TKnownRow {
  const char* kindWord;
  TFieldChoice fields;
  const char* key;
  TMove move;
  const char* rule;
};
const std::vector<TKnownRow> kKnownRows = {
    {nullptr, fcAny, "F2", {0, 0, eeNothing},
     "no key map of the view names it: the editor's hook hands on only \"IsKeyForController(AKey, AShift) | True "
     "for Tab, Esc, PageUp, PageDown, Up, Down and Insert; with AlwaysShowEditor also for Left and Right\", and the "
     "editing controller's own keys leave \"other keys | untouched\""},
    {nullptr, fcNoField, "Left", {0, 0, eeNothing},
     "the editor gives it to its host (\"When the properties do not AcceptsNavigationKeys and Key is Page Up, Page "
     "Down, End, Home or an arrow key (33 to 40): the in-place key-down handler gets the key\"), which takes it only "
     "\"with AlwaysShowEditor also for Left and Right\""},
    {nullptr, fcNoField, "Right", {0, 0, eeNothing}, "as Left"},
    {nullptr, fcNoField, "Home", {0, 0, eeNothing},
     "the editor gives it to its host, whose controller owns it only so: \"or Home or End unless CellSelect is on "
     "and the focused record has cells\""},
    {nullptr, fcNoField, "End", {0, 0, eeNothing}, "as Home"},
    {"Memo", fcAny, "Up", {0, 0, eeKept},
     "a memo's lines take the arrows and pages: \"Then, for keys other than Home and End: unless the inner edit is "
     "multi-line, a key still set goes to the container's key handler\""},
    {"Memo", fcAny, "Down", {0, 0, eeKept}, "as Up"},
    {"Memo", fcAny, "Page Up", {0, 0, eeKept}, "as Up"},
    {"Memo", fcAny, "Page Down", {0, 0, eeKept}, "as Up"},
    {"TcxSpinEdit", fcAny, "Up", {0, 0, eeStepped},
     "\"The Up and Down keys and the mouse wheel step it too\", with \"UseCtrlIncrement ... the Up and Down keys step "
     "only while Ctrl is held ... False\""},
    {"TcxSpinEdit", fcAny, "Down", {0, 0, eeStepped}, "as Up"},
    {"TcxTimeEdit", fcAny, "Up", {0, 0, eeStepped}, "the time edit is a spin edit: as the spin kinds' Up"},
    {"TcxTimeEdit", fcAny, "Down", {0, 0, eeStepped}, "as Up"},
    // The kinds whose text is only picked from a list: the arrows across go to the host, which
    // leaves them, and in a cell with its list closed a lookup combo box's Home and End pick nothing.
    {"LookupComboBox", fcField, "Left", {0, 0, eeNothing},
     "\"In the pick-item mode, Left, Right and Delete turn the completion off, are given to the container's key "
     "handler (DoEditKeyDownEvent of the base edit) and cleared.\", and the host takes them only \"with "
     "AlwaysShowEditor also for Left and Right\""},
    {"LookupComboBox", fcField, "Right", {0, 0, eeNothing}, "as Left"},
    {"ImageComboBox", fcField, "Left", {0, 0, eeNothing}, "as the lookup combo boxes' Left"},
    {"ImageComboBox", fcField, "Right", {0, 0, eeNothing}, "as Left"},
    {"LookupComboBox", fcAny, "Home", {0, 0, eeNothing},
     "pick-item Home and End move the list only \"when the edit uses lookup data, CanSelectLookupItemByKey(False) "
     "agrees\", which in a cell is \"False ... for an in-place edit when not asked for the wheel and the popup is "
     "closed\", and are not handed on: \"Then, for keys other than Home and End\""},
    {"LookupComboBox", fcAny, "End", {0, 0, eeNothing}, "as Home"},
};
const TKnownRow* FindKnownRow(const std::string& AClassName, bool AField, const char* AKey) {
  for (const TKnownRow& row : kKnownRows) {
    if (row.kindWord && AClassName.find(row.kindWord) == std::string::npos) continue;
    if ((row.fields == fcField && !AField) || (row.fields == fcNoField && AField)) continue;
    if (std::string(AKey) == row.key) return &row;
  }
  return nullptr;
}

class CxContainerKeysTest : public CxEditorOnFormTest {
 protected:
  void TearDown() override {
    FreeGrid();
    CxEditorOnFormTest::TearDown();
  }
  void FreeGrid() {
    delete grid_;
    grid_ = nullptr;
    delete source_;
    source_ = nullptr;
    delete data_;
    data_ = nullptr;
    Pump();
  }

  // A fresh dataset of three records and a view over it: a text column, one of the properties
  // class bound to the field of its kind, a text column; the editor open on the middle cell. Tab
  // moves between the cells, as in a program that keeps Tab inside the view.
  void MakeGrid(TClass APropertiesClass) {
    FreeGrid();
    data_ = MakeReadOnlyPathsData(nullptr, true);
    source_ = new TDataSource(nullptr);
    source_->SetDataSet(data_);
    field_ = data_->FieldByName(FieldOfKind(APropertiesClass->ClassName()));
    grid_ = new TcxGrid(form_);
    grid_->SetParent(form_);
    grid_->SetBounds(10, 10, 380, 220);
    view_ = new TcxGridDBTableView(form_);
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    view_->OptionsBehavior()->SetFocusCellOnTab(true);
    auto addColumn = [this](const String& AField, int AWidth) {
      TcxGridDBColumn* column = view_->CreateColumn();
      column->DataBinding()->SetFieldName(AField);
      column->SetWidth(AWidth);
      return column;
    };
    addColumn(u"TEXT", 80);
    column_ = addColumn(field_->FieldName(), 180);
    column_->SetPropertiesClass(APropertiesClass);
    AddListItems(column_->Properties(), kReadOnlyListItems);
    addColumn(u"TEXT", 80);
    view_->DataController()->SetKeyFieldNames(u"ID");
    view_->DataController()->SetDataSource(source_);
    Pump();
    view_->Site()->SetFocus();
    view_->Controller()->SetFocusedItem(column_);
    view_->Controller()->FocusRecord(1);
    Pump();
    column_->SetEditing(true);
    Pump();
  }

  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  TcxCustomEdit* OpenEdit() {
    TcxCustomEdit* edit = Editing()->IsEditing() ? Editing()->Edit() : nullptr;
    return edit && edit->Parent() ? edit : nullptr;
  }
  int FocusedColumn() {
    TcxCustomGridTableItem* item = view_->Controller()->FocusedItem();
    return item ? item->VisibleIndex() : -1;
  }
  static bool ShowsField(TcxCustomEdit* AEdit) {
    return dynamic_cast<TcxCustomTextEdit*>(AEdit) && AEdit->InnerControl() && AEdit->InnerControl()->Visible();
  }
  static std::pair<int, int> SelectionOf(TcxCustomEdit* AEdit) {
    auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(AEdit);
    return textEdit && ShowsField(AEdit) ? std::pair{textEdit->SelStart(), textEdit->SelLength()} : std::pair{-1, -1};
  }

  // An edit as a user makes it: the last character of an edit field typed over with a digit (a
  // date, a number, a time stays valid), a check box toggled; no edit in the other kinds.
  void MakeAnEdit(TcxCustomEdit* AEdit) {
    if (auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(AEdit); textEdit && ShowsField(AEdit)) {
      const int length = static_cast<int>(textEdit->Text().size());
      textEdit->SetSelStart(std::max(length - 1, 0));
      textEdit->SetSelLength(length > 0 ? 1 : 0);
      SimulateText(textEdit->Text().ends_with(u"7") ? u"8" : u"7");
      Pump();
      // A list the typing dropped down is closed taking the text, as F4 does.
      if (auto* dropDown = dynamic_cast<TcxCustomDropDownEdit*>(AEdit); dropDown && dropDown->DroppedDown())
        SimulateKeyPress(VK_F4);
    } else if (dynamic_cast<TcxCustomCheckBox*>(AEdit)) {
      SimulateKeyPress(VK_SPACE);
    }
    Pump();
  }

  struct TOutcome {
    bool applies = true;  // false: the column opens no editor
    const TKnownRow* known = nullptr;
    std::string fault;
  };

  // Opens the editor of the column, makes an edit, presses the key and tells what differs from the
  // key's move, or from a known row's for the kind.
  TOutcome Take(TClass AClass, const TKeyMoves& AMoves) {
    TOutcome outcome;
    MakeGrid(AClass);
    TcxCustomEdit* edit = OpenEdit();
    outcome.applies = edit != nullptr;
    if (!outcome.applies) return outcome;
    const bool field = ShowsField(edit);
    outcome.known = FindKnownRow(StringToUtf8(AClass->ClassName()), field, AMoves.key.name);
    const TMove& expected = outcome.known ? outcome.known->move : field ? AMoves.field : AMoves.noField;
    const int row = view_->Controller()->FocusedRecordIndex(), column = FocusedColumn(), record = data_->RecNo();
    const Variant first = field_->Value();
    const Variant held = edit->EditValue();
    MakeAnEdit(edit);
    const Variant edited = edit->EditValue();
    if (auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(edit); textEdit && field) {
      textEdit->SetSelStart(0);
      textEdit->SetSelLength(static_cast<int>(textEdit->Text().size()));
    }
    const std::pair<int, int> selection = SelectionOf(edit);
    errors_.clear();
    breaker_.Take([&] {
      SimulateKeyPress(AMoves.key.vk, AMoves.key.modifiers);
      Pump();
    });
    TKeyResult result;
    result.field = field;
    result.rows = view_->Controller()->FocusedRecordIndex() - row;
    result.columns = FocusedColumn() - column;
    result.open = edit == OpenEdit();
    result.valueKept = result.open && cxVariantsEqual(edit->EditValue(), edited);
    result.caretKept = result.open && SelectionOf(edit) == selection;
    result.edited = !cxVariantsEqual(edited, held);
    if (!result.open) result.stored = !(FieldValueAt(data_, field_, record) == first);
    for (const std::string& error : errors_) outcome.fault += "\"" + error + "\" raised; ";
    outcome.fault += KeyFault(expected, result);
    return outcome;
  }

  TMemoryDataSet* data_ = nullptr;
  TDataSource* source_ = nullptr;
  TField* field_ = nullptr;
  TcxGrid* grid_ = nullptr;
  TcxGridDBTableView* view_ = nullptr;
  TcxGridDBColumn* column_ = nullptr;
  TPathLoopBreaker breaker_;
};

TEST_F(CxContainerKeysTest, EachKeyMovesTheFocusAndTheEditAsTheViewHasIt) {
  int classes = 0, cases = 0, known = 0;
  std::set<const void*> seen;
  for (TClass cls : RegisteredPropertiesClasses()) {
    ++classes;
    for (const TKeyMoves& moves : kKeyMoves) {
      const TOutcome outcome = Take(cls, moves);
      if (!outcome.applies) break;
      ++cases;
      if (outcome.known) {
        seen.insert(outcome.known);
        ++known;
      }
      EXPECT_TRUE(outcome.fault.empty()) << StringToUtf8(cls->ClassName()) << ", " << moves.key.name << ": "
                                         << outcome.fault;
    }
  }
  std::printf("keys inside the view: %d classes, %d keys pressed, %d by the known rows below\n", classes, cases, known);
  for (const TKnownRow& row : kKnownRows)
    std::printf("  %s%s, %s: %s: %s\n", row.kindWord ? row.kindWord : "every kind",
                row.fields == fcField ? " with an edit field" : row.fields == fcNoField ? " without an edit field" : "",
                row.key, kEditEndNames[row.move.edit], row.rule);
  EXPECT_GE(classes, 15) << "the registry reaches the editor kinds";
  ExpectEveryKnownRowMet(kKnownRows, seen);
}

}  // namespace
