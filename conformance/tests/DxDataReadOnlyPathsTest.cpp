// Every data-aware column class of the dx grid and of the dx data tree list and every data-bound
// row class of the dx inspector, over a one-record dataset, made read-only by each source that can
// make it so (the bound field, the dataset, the column or row itself) before its editor opens or
// while it is open: no path a user takes changes the field, puts the record into editing, nor tells
// of an edit change. A pending edit posted after the field or the dataset became read-only is
// refused, and a value set in code while the editor is open is the one the field keeps; a lookup
// kind goes through these over its lookup field as well. Over a writable field (a lookup field for
// the lookup kinds), each editing key tells of the change it made once, and the edit goes on.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "conformance/tests/DxDataHosts.h"
#include "conformance/tests/DxDataItemClasses.h"
#include "conformance/tests/ReadOnlyData.h"
#include "conformance/tests/ReadOnlyPaths.h"
#include "dx/dbgrid/dxDBColumn.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBTL.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxDateRoutines.h"
#include "dx/editors/dxDropDownEdit.h"
#include "dx/editors/dxGraphicEdit.h"
#include "dx/editors/dxPopupEdit.h"
#include "dx/inspector/dxDBInsp.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/data/DataSource.h"
#include "platform/data/FieldTypes.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/Forms.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Metrics.h"

namespace {

class DxDataReadOnlyPathsTest : public DxDataHostTest {
 protected:
  void SetReadOnly(TDataReadOnlySource ASource, bool AValue) {
    switch (ASource) {
      case dsrField: field_->SetReadOnly(AValue); break;
      case dsrDataSet: data_->SetReadOnly(AValue); break;
      case dsrHostItem: host_.setItemReadOnly(AValue); break;
      case dsrHostDisabled: host_.control->SetEnabled(!AValue); break;
      default: break;
    }
    Pump();
  }

  // A fresh control of the class's kind with its editor open (or refused) on the field, read-only
  // from ASource before the editor opens or while it is open.
  void Prepare(TDataHostKind AKind, TClass AClass, bool ALookupField, TDataReadOnlySource ASource,
               bool AWhileOpen) {
    MakeHost(AKind, AClass, ALookupField);
    if (!AWhileOpen) SetReadOnly(ASource, true);
    host_.showEditor();
    Pump();
    if (AWhileOpen) SetReadOnly(ASource, true);
    EXPECT_TRUE(PutPathsClipboard(form_->Handle(), u"678"));
  }

  // The open editor, or none.
  TdxInplaceEdit* OpenEditor() {
    TdxInplaceEdit* editor = host_.editor();
    return editor && editor->Visible() && editor->Parent() ? editor : nullptr;
  }
  // Takes the path on the editor, opened again when an earlier path closed it and the host lets it
  // open.
  void Check(const char* APath, const std::function<void()>& ATake) {
    SCOPED_TRACE(APath);
    if (!OpenEditor()) {
      host_.showEditor();
      Pump();
    }
    int told = 0;
    *host_.onEditChange = [&told](TObject*) { ++told; };
    const bool editingBefore = data_->State() != dsBrowse;
    std::string changed = checker_.Take(data_, field_, [this]() -> std::optional<String> {
      if (TdxInplaceEdit* editor = OpenEditor()) return editor->Text();
      return std::nullopt;
    }, ATake);
    *host_.onEditChange = nullptr;
    if (told) changed += std::to_string(told) + " edit changes told; ";
    if (!editingBefore && data_->State() != dsBrowse) changed += "the record went into editing; ";
    EXPECT_TRUE(changed.empty()) << changed;
  }

  void TakeEveryPath() {
    auto textEdit = [this] { return dynamic_cast<TdxInplaceTextEdit*>(OpenEditor()); };
    const std::vector<TNamedUserPath> commands = {
        {"CutSelection", [textEdit] { if (auto* edit = textEdit()) edit->CutSelection(); }},
        {"PasteText", [textEdit] { if (auto* edit = textEdit()) edit->PasteText(); }},
        {"UndoEdit", [textEdit] { if (auto* edit = textEdit()) edit->UndoEdit(); }},
        {"typing E", [] { SimulateText(u"E"); }},
        {"Enter", [] { SimulateKeyPress(VK_RETURN); }}};
    TakeValueChangingPaths(
        [this]() -> TControl* {
          if (TdxInplaceEdit* editor = OpenEditor()) return editor;
          return host_.control;
        },
        [this]() -> TWinControl* {
          auto* dropDown = dynamic_cast<TdxInplaceDropDownEdit*>(OpenEditor());
          return dropDown && dropDown->IsDroppedDown() ? dropDown->DropDownWindow : nullptr;
        },
        commands, [this](const char* APath, const TUserPath& ATake) { Check(APath, ATake); });
  }

  // A popup edit's form runs a loop of its own while it is open; it closes unaccepted, as when the
  // user leaves it.
  TFieldPathChecker checker_{[] { return !OpenPopupEditForms().empty(); },
                             [] { OpenPopupEditForms().back()->ClosePopup(false); }};
};

TEST_F(DxDataReadOnlyPathsTest, NoUserPathChangesAReadOnlyField) {
  int classes = 0, cases = 0;
  for (const TDataHostKind kind : kDataHostKinds)
    for (TClass cls : HostedItemClasses(kind)) {
      ++classes;
      for (const bool lookupField : LookupFieldChoices(cls))
        for (int source = 0; source < dsrSourceCount; ++source)
          for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(StringToUtf8(cls->ClassName()) + (lookupField ? " over the lookup field, " : ", ") +
                         kDataReadOnlySourceNames[source] +
                         (whileOpen ? " while the editor is open" : " before the editor opens"));
            Prepare(kind, cls, lookupField, static_cast<TDataReadOnlySource>(source), whileOpen);
            TakeEveryPath();
            ++cases;
          }
    }
  EXPECT_GE(classes, 45) << "the registry reaches the grid's and the tree list's columns and the inspector's rows";
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("classes", classes);
  RecordProperty("cases", cases);
  RecordProperty("paths", checker_.Paths());
}

// An edit left pending in the editor when the field or the dataset becomes read-only is not written
// when the editor posts it.
TEST_F(DxDataReadOnlyPathsTest, APendingEditPostedAfterTheFieldBecameReadOnlyIsRefused) {
  int posted = 0;
  for (const TDataHostKind kind : kDataHostKinds)
    for (TClass cls : HostedItemClasses(kind))
      for (const bool lookupField : LookupFieldChoices(cls))
        for (const TDataReadOnlySource source : {dsrField, dsrDataSet}) {
          SCOPED_TRACE(StringToUtf8(cls->ClassName()) + (lookupField ? " over the lookup field, " : ", ") +
                       kDataReadOnlySourceNames[source]);
          MakeHost(kind, cls, lookupField);
          host_.showEditor();
          Pump();
          TdxInplaceEdit* editor = host_.editor();
          if (!editor) continue;  // a kind that edits in no editor of its own
          const Variant valueBefore = field_->Value();
          editor->SetEditValue(SecondValueOf(field_));
          editor->SetModified(true);
          SetReadOnly(source, true);
          host_.postEditor();
          Pump();
          if (data_->State() == dsEdit) data_->Post();
          EXPECT_TRUE(field_->Value() == valueBefore) << "the field keeps its value";
          ++posted;
        }
  EXPECT_GE(posted, 50) << "the editors open on a writable field";
}

// A value the program sets in the field while the editor is open is what the editor shows and what
// the field keeps when the editor closes.
TEST_F(DxDataReadOnlyPathsTest, AValueSetInCodeWhileTheEditorIsOpenIsTheOneStored) {
  for (const TDataHostKind kind : kDataHostKinds)
    for (TClass cls : HostedItemClasses(kind))
      for (const bool lookupField : LookupFieldChoices(cls)) {
        SCOPED_TRACE(StringToUtf8(cls->ClassName()) + (lookupField ? " over the lookup field" : ""));
        MakeHost(kind, cls, lookupField);
        host_.showEditor();
        Pump();
        const Variant second = SecondValueOf(field_);
        TdxInplaceEdit* editor = OpenEditor();
        const Variant shownBefore = editor ? HeldValue(editor) : Variant();
        data_->Edit();
        field_->SetValue(second);
        Pump();
        if (editor && editor == OpenEditor()) {
          EXPECT_FALSE(HeldValue(editor) == shownBefore) << "the open editor shows it";
        }
        host_.postEditor();
        Pump();
        if (data_->State() == dsEdit) data_->Post();
        EXPECT_TRUE(field_->Value() == second) << "the field keeps the value set in code";
      }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// A text an editor rewrites as its own under a key, telling of no change, as its kind's rules have
// it: the kind (a word of its class name), the key, the rule's words, and what the text must then
// be. An entry no class shows any more fails the check, so that the list cannot outlive the rule.
struct TOwnRewrite {
  const char* KindWord;
  const char* Key;
  const char* Rule;
  std::function<bool(TdxInplaceEdit*)> Shows;
};
const TOwnRewrite kOwnRewrites[] = {
    {"Date", "Up",
     "the arrow validates the typed date (6:00:0), which is stored with SetDate: \"SetDate (Value) stores it through "
     "SetDateInternal when it differs from EditDate or TextEdited is set\", which \"sets the text to DateToEditText\"; "
     "\"Changes the editor makes to its own text run under the base editor's internal-change flag\" and \"Change "
     "(text changed) is ignored while internal\"",
     // The text is then the date's own form, as the editor shows that date anew.
     [](TdxInplaceEdit* AEditor) {
       auto* dateEdit = dynamic_cast<TdxInplaceDateEdit*>(AEditor);
       return dateEdit && dateEdit->Text() == DateToEditText(dateEdit->IsMasked(), dateEdit->GetDate());
     }},
};
const TOwnRewrite* FindOwnRewrite(const std::string& AClassName, const char* AKey) {
  for (const TOwnRewrite& entry : kOwnRewrites)
    if (AClassName.find(entry.KindWord) != std::string::npos && std::string(AKey) == entry.Key) return &entry;
  return nullptr;
}

// Each key a user presses in an open editor over a writable field tells of the change it made:
// once, however the editor gets to its new text, and not at all when the text stays or the editor
// rewrites it as its own; and the edit goes on.
TEST_F(DxDataReadOnlyPathsTest, EachKeyTellsOfItsEditChangeOnce) {
  int classes = 0, keys = 0, rewrites = 0;
  std::vector<std::string> faults;
  std::set<const TOwnRewrite*> seen;
  for (const TDataHostKind kind : kDataHostKinds)
    for (TClass cls : HostedItemClasses(kind)) {
      const std::string className = StringToUtf8(cls->ClassName());
      MakeHost(kind, cls, true);
      ++classes;
      for (const TEditingKey& key : kValueChangingKeys) {
        if (!OpenEditor()) {
          host_.showEditor();
          Pump();
        }
        TdxInplaceEdit* editor = OpenEditor();
        if (!editor) break;  // a kind that edits in no editor of its own
        const String textBefore = editor->Text();
        int told = 0;
        *host_.onEditChange = [&told](TObject*) { ++told; };
        checker_.Take(data_, field_, [] { return std::nullopt; }, [&key] { SimulateKeyPress(key.vk, key.modifiers); });
        *host_.onEditChange = nullptr;
        ++keys;
        const bool open = editor == OpenEditor();
        const bool changed = open && editor->Text() != textBefore;
        if (told > 1 || (changed && told == 0)) {
          if (const TOwnRewrite* rewrite = told == 0 ? FindOwnRewrite(className, key.name) : nullptr) {
            seen.insert(rewrite);
            ++rewrites;
            if (!rewrite->Shows(editor))
              faults.push_back(className + ", " + key.name + ": rewritten as its own, the text is \"" +
                               StringToUtf8(editor->Text()) + "\", not its value's own form");
          } else {
            faults.push_back(className + ", " + key.name + ": " + std::to_string(told) + " edit changes told, the text " +
                             (changed ? "changed" : "kept"));
          }
        }
        if (!open) faults.push_back(className + ", " + key.name + ": the edit ended");
      }
    }
  std::printf("edit changes told: %d classes, %d keys pressed, %d texts rewritten by the editor as its own (below)\n",
              classes, keys, rewrites);
  for (const TOwnRewrite& entry : kOwnRewrites)
    std::printf("  rewritten as its own: %s kinds, %s: %s\n", entry.KindWord, entry.Key, entry.Rule);
  EXPECT_GE(classes, 45);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  for (const TOwnRewrite& entry : kOwnRewrites)
    if (!seen.count(&entry))
      ADD_FAILURE() << entry.KindWord << " kinds, " << entry.Key << ": no longer seen, take it off the list";
}

}  // namespace
