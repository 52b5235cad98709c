// Every registered column class of the dx grid and data tree list and every data-bound row class of
// the dx inspector, its editor open with an edit made in it, between two text items over three
// records, under each key that moves about a control: where the focus goes, and whether the edit is
// stored, dropped or kept open, for an editor with an edit field and one without (a button-only
// column, a check, an image, a picture, a blob). A key that moves nothing moves the caret in the
// edit field; a key that does neither is dead, and only the known rows below may be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "conformance/tests/ContainerKeys.h"
#include "conformance/tests/DxDataHosts.h"
#include "conformance/tests/ReadOnlyPaths.h"
#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxLookupEdit.h"
#include "dx/editors/dxPopupEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "platform/classes/TypInfo.h"
#include "platform/data/DataSet.h"
#include "platform/win/Input.h"

namespace {

// Each key's move in a grid or tree list (its columns the items) and in the inspector (its rows
// the items, over one record), with an edit field and without one.
struct TKeyMoves {
  TNavigationKey key;
  TMove columnsField, columnsNoField, inspectorField, inspectorNoField;
};
constexpr TKeyMoves kKeyMoves[] = {
    {{"Left", VK_LEFT, 0}, {0, 0, eeKept}, {0, -1, eeStored}, {0, 0, eeKept}, {0, 0, eeKept}},
    {{"Right", VK_RIGHT, 0}, {0, 0, eeKept}, {0, 1, eeStored}, {0, 0, eeKept}, {0, 0, eeKept}},
    {{"Up", VK_UP, 0}, {-1, 0, eeStored}, {-1, 0, eeStored}, {-1, 0, eeStored}, {-1, 0, eeStored}},
    {{"Down", VK_DOWN, 0}, {1, 0, eeStored}, {1, 0, eeStored}, {1, 0, eeStored}, {1, 0, eeStored}},
    {{"Home", VK_HOME, 0}, {0, 0, eeKept}, {0, 0, eeKept}, {0, 0, eeKept}, {0, 0, eeKept}},
    {{"End", VK_END, 0}, {0, 0, eeKept}, {0, 0, eeKept}, {0, 0, eeKept}, {0, 0, eeKept}},
    {{"Tab", VK_TAB, 0}, {0, 1, eeStored}, {0, 1, eeStored}, {1, 0, eeStored}, {1, 0, eeStored}},
    {{"Shift+Tab", VK_TAB, 1}, {0, -1, eeStored}, {0, -1, eeStored}, {-1, 0, eeStored}, {-1, 0, eeStored}},
    {{"Enter", VK_RETURN, 0}, {0, 0, eeStored}, {0, 0, eeStored}, {0, 0, eeStored}, {0, 0, eeStored}},
    {{"Esc", VK_ESCAPE, 0}, {0, 0, eeDropped}, {0, 0, eeDropped}, {0, 0, eeDropped}, {0, 0, eeDropped}},
    {{"F2", VK_F2, 0}, {0, 0, eeKept}, {0, 0, eeKept}, {0, 0, eeKept}, {0, 0, eeKept}},
    {{"Page Up", VK_PRIOR, 0}, {-1, 0, eeStored}, {-1, 0, eeStored}, {-1, 0, eeStored}, {-1, 0, eeStored}},
    {{"Page Down", VK_NEXT, 0}, {1, 0, eeStored}, {1, 0, eeStored}, {1, 0, eeStored}, {1, 0, eeStored}},
};

// A key that an editor kind, or every editor without an edit field, takes otherwise in some of the
// controls, as the rules of the editors and their controls have it: where (the grid and tree list,
// the inspector, or all), the kind (a word of its class name; none: every kind without an edit
// field), the key, the move instead, and the rule's words. Each row is checked as strictly as the
// table above, so that a row cannot outlive its rule.
enum TKnownHosts { khAll, khColumns, khInspector };
struct TKnownRow {
  TKnownHosts hosts;
  const char* kindWord;
  const char* key;
  TMove move;
  const char* rule;
};
constexpr TKnownRow kKnownRows[] = {
    {khAll, nullptr, "Home", {0, 0, eeNothing},
     "an in-place editor hands over only these, and one without an edit field has no caret to move: \"Keys handed to "
     "the container (its key-down handler, then the key is cleared): Tab without Alt; Enter; Escape; Page Up; Page "
     "Down; Up; Down; Insert without modifiers.\""},
    {khAll, nullptr, "End", {0, 0, eeNothing}, "as Home"},
    {khAll, nullptr, "F2", {0, 0, eeNothing},
     "\"F2 is first reported to the container's DoEditKeyDown; if it is still F2, CaretToEnd ends the step.\""},
    {khInspector, nullptr, "Left", {0, 0, eeNothing},
     "the editor asks its container to move, and the inspector answers as the base container: \"MoveFocusedColumn"
     "(Backward: Boolean) | nothing\"; its own arrow rule is for category rows: \"On a category row, Left collapses "
     "and Right expands it.\""},
    {khInspector, nullptr, "Right", {0, 0, eeNothing}, "as Left"},
    {khColumns, "Spin", "Up", {0, 0, eeStepped},
     "\"Up or Down, when UseCtrlIncrement is off or Ctrl is held: ... the editor spins once; the key does not reach "
     "the base handling\""},
    {khColumns, "Spin", "Down", {0, 0, eeStepped}, "as Up"},
    {khColumns, "Time", "Up", {0, 0, eeStepped}, "the time editor is a spin editor: as the spin kinds' Up"},
    {khColumns, "Time", "Down", {0, 0, eeStepped}, "as Up"},
    {khColumns, "Check", "Esc", {0, 0, eeStored},
     "a check has no text to restore, \"Reset (Escape, or a host): only when modified and CanRestoreText\" with "
     "\"CanRestoreText ... IsEditClass\", and then \"While editing, Tab, Enter, Esc, ... first close the editor "
     "(HideEditor, which validates and saves); Esc then ends the handling.\""},
    {khColumns, "Lookup", "Esc", {0, 0, eeStored},
     "a pick is written at once, \"Choosing a row writes its key into the edited record's key field, which changes "
     "the lookup field.\", and the editor's own Escape only ends its search, \"Escape: ResetSearch.\"; the "
     "control's: \"While the in-place editor is shown: Backspace, Escape, Delete, and Enter with Shift or Ctrl go "
     "straight to the engine.\""},
};
const TKnownRow* FindKnownRow(TDataHostKind AKind, const std::string& AClassName, bool AField, const char* AKey) {
  for (const TKnownRow& row : kKnownRows) {
    if (row.hosts != khAll && (row.hosts == khInspector) != (AKind == dhInspector)) continue;
    if (row.kindWord ? AClassName.find(row.kindWord) == std::string::npos : AField) continue;
    if (std::string(AKey) == row.key) return &row;
  }
  return nullptr;
}

// An editor without an edit field: a button column or row with only its buttons (its published
// ButtonOnly: the grid's and the inspector's button kinds cannot share a translation unit).
bool SetButtonOnly(TPersistent* AItem) {
  if (!IsPublishedProp(AItem, u"ButtonOnly")) return false;
  SetOrdProp(AItem, u"ButtonOnly", 1);
  return true;
}

class DxContainerKeysTest : public DxDataHostTest {
 protected:
  // The open editor, or none.
  TdxInplaceEdit* OpenEditor() {
    TdxInplaceEdit* editor = host_.editor();
    return editor && editor->Visible() && editor->Parent() ? editor : nullptr;
  }

  // The caret and selection of an edit field; none without a field.
  static std::pair<int, int> SelectionOf(TdxInplaceEdit* AEditor) {
    int start = -1, end = -1;
    if (auto* textEdit = dynamic_cast<TdxInplaceTextEdit*>(AEditor)) textEdit->GetSelectionRange(start, end);
    return {start, end};
  }

  // An edit as a user makes it: a lookup item picked by typing its start, the last character of an
  // edit field typed over with a digit (a date, a number, a time stays valid), a check toggled; no
  // edit in the other kinds.
  static void MakeAnEdit(TdxInplaceEdit* AEditor) {
    if (dynamic_cast<TdxInplaceLookupEdit*>(AEditor)) {
      SimulateText(u"6");  // the start of the lookup item the record does not name yet
    } else if (auto* textEdit = dynamic_cast<TdxInplaceTextEdit*>(AEditor); textEdit && AEditor->IsEditClass()) {
      const int length = static_cast<int>(textEdit->Text().size());
      textEdit->SetSelectionRange(std::max(length - 1, 0), length);
      SimulateText(textEdit->Text().ends_with(u"7") ? u"8" : u"7");
    } else if (dynamic_cast<TdxInplaceCheckEdit*>(AEditor)) {
      SimulateKeyPress(VK_SPACE);
    }
    Pump();
  }

  // What a case found: nothing when the key moved as expected.
  struct TOutcome {
    bool applies = true;  // false: the item opens no editor of its own, or is no button kind
    const TKnownRow* known = nullptr;
    std::string fault;
  };

  // Opens the editor of the item in AKind's control, makes an edit, presses the key and tells what
  // differs from the key's move, or from a known row's for the kind.
  TOutcome Take(TDataHostKind AKind, TClass AClass, bool AButtonOnly, const TKeyMoves& AMoves) {
    TOutcome outcome;
    MakeHost(AKind, AClass, true, true);
    outcome.applies = !AButtonOnly || SetButtonOnly(host_.item);
    if (!outcome.applies) return outcome;
    host_.showEditor();
    Pump();
    TdxInplaceEdit* editor = OpenEditor();
    outcome.applies = editor != nullptr;
    if (!outcome.applies) return outcome;
    const bool field = editor->IsEditClass();
    outcome.known = FindKnownRow(AKind, StringToUtf8(AClass->ClassName()), field, AMoves.key.name);
    const TMove& expected = outcome.known ? outcome.known->move
                            : AKind == dhInspector ? (field ? AMoves.inspectorField : AMoves.inspectorNoField)
                                                   : (field ? AMoves.columnsField : AMoves.columnsNoField);
    const int row = host_.focusedRow(), column = host_.focusedColumn(), record = data_->RecNo();
    const Variant first = field_->Value();
    const Variant held = HeldValue(editor);
    MakeAnEdit(editor);
    const Variant edited = HeldValue(editor);
    if (auto* textEdit = dynamic_cast<TdxInplaceTextEdit*>(editor))
      textEdit->SetSelectionRange(0, static_cast<int>(textEdit->Text().size()));
    const std::pair<int, int> selection = SelectionOf(editor);
    errors_.clear();
    breaker_.Take([&] {
      SimulateKeyPress(AMoves.key.vk, AMoves.key.modifiers);
      Pump();
    });
    TKeyResult result;
    result.field = field;
    result.rows = host_.focusedRow() - row;
    result.columns = host_.focusedColumn() - column;
    result.open = editor == OpenEditor();
    result.valueKept = result.open && HeldValue(editor) == edited;
    result.caretKept = result.open && SelectionOf(editor) == selection;
    result.edited = !(edited == held);
    if (!result.open) result.stored = !(FieldValueAt(data_, field_, record) == first);
    for (const std::string& error : errors_) outcome.fault += "\"" + error + "\" raised; ";
    outcome.fault += KeyFault(expected, result);
    return outcome;
  }

  TPathLoopBreaker breaker_{[] { return !OpenPopupEditForms().empty(); },
                            [] { OpenPopupEditForms().back()->ClosePopup(false); }};
};

TEST_F(DxContainerKeysTest, EachKeyMovesTheFocusAndTheEditAsItsControlHasIt) {
  int classes = 0, cases = 0, known = 0;
  std::set<const void*> seen;
  for (const TDataHostKind kind : kDataHostKinds)
    for (TClass cls : HostedItemClasses(kind)) {
      ++classes;
      for (const bool buttonOnly : {false, true})
        for (const TKeyMoves& moves : kKeyMoves) {
          const TOutcome outcome = Take(kind, cls, buttonOnly, moves);
          if (!outcome.applies) break;
          ++cases;
          if (outcome.known) {
            seen.insert(outcome.known);
            ++known;
          }
          EXPECT_TRUE(outcome.fault.empty())
              << kDataHostKindNames[kind] << ", " << StringToUtf8(cls->ClassName())
              << (buttonOnly ? " with only its buttons" : "") << ", " << moves.key.name << ": " << outcome.fault;
        }
    }
  std::printf("keys inside containers: %d classes, %d keys pressed, %d by the known rows below\n", classes, cases,
              known);
  for (const TKnownRow& row : kKnownRows)
    std::printf("  %s, %s, %s: %s: %s\n", row.hosts == khAll ? "every control" : row.hosts == khColumns ? "grid and tree list" : "inspector",
                row.kindWord ? row.kindWord : "without an edit field", row.key, kEditEndNames[row.move.edit], row.rule);
  EXPECT_GE(classes, 45) << "the registry reaches the grid's and the tree list's columns and the inspector's rows";
  ExpectEveryKnownRowMet(kKnownRows, seen);
}

}  // namespace
