// Every editor class the class registry reaches (through its repository item), stand-alone and in
// place, under the editing keys pressed through the message loop as a user does: with a selection
// and without, read-only, with its editing refused, with a mask and with a maximum length. No key
// gets past the editor's own rules into its inner window control.
#include <memory>
#include <string>
#include <vector>

#include "conformance/tests/CxEditorOnForm.h"
#include "conformance/tests/EditingKeys.h"
#include "cx/data/cxVariants.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/native/NativeCommon.h"

namespace {

class CxEditorKeysTest : public CxEditorOnFormTest {
 protected:
  // A fresh editor of the class in the situation, focused; false when the situation does not apply.
  // AEditFirst is typed over the selection before the editor is made read-only or refused, so that
  // there is an edit to undo.
  bool Prepare(TClass AClass, bool AInplace, TKeySituation ASituation, const String& AEditFirst = String()) {
    edit_.reset();
    Pump();
    auto* edit = static_cast<TcxCustomEdit*>(AInplace ? TcxCustomEdit::CreateInplace(AClass, nullptr)
                                                        : CreateComponent(AClass, nullptr));
    edit_.reset(edit);
    edit->SetParent(form_);
    edit->SetBounds(20, 20, 200, 24);
    TcxCustomEditProperties* properties = edit->GetActiveProperties();
    auto* textProperties = dynamic_cast<TcxCustomTextEditProperties*>(properties);
    auto* maskProperties = dynamic_cast<TcxCustomMaskEditProperties*>(properties);
    if (ASituation == ksMask) {
      if (!maskProperties) return false;
      maskProperties->SetMaskKind(emkStandard);
      maskProperties->SetEditMask(kKeysEditMask);
    }
    if (ASituation == ksMaxLength) {
      // A masked text keeps the mask's length: the limit is for free text.
      if (!textProperties || (maskProperties && maskProperties->IsMasked())) return false;
      textProperties->SetMaxLength(kKeysMaxLength);
    }
    edit->SetFocus();
    Pump();
    edit->SetEditValue(ASituation == ksMask ? Variant(kKeysMaskedText) : Variant(u"12345"));
    Pump();
    auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(edit);
    // The mask is the editor's own (a date or time mask) or none took the text: not this situation.
    if (ASituation == ksMask && (!textEdit || textEdit->Text() != kKeysMaskedText)) return false;
    if (textEdit) {
      const bool selection = ASituation != ksNoSelection;
      textEdit->SetSelStart(ASituation == ksMask ? 3 : 1);
      textEdit->SetSelLength(selection ? (ASituation == ksMask ? 1 : 2) : 0);
    } else if (ASituation != ksReadOnly && ASituation != ksRefused) {
      return false;  // no text to select
    }
    if (!AEditFirst.empty()) {
      textBeforeEdit_ = TextOf();
      SimulateText(AEditFirst);
      Pump();
    }
    if (ASituation == ksReadOnly) properties->SetReadOnly(true);
    if (ASituation == ksRefused) edit->OnEditing = [](TObject*, bool& CanEdit) { CanEdit = false; };
    properties->OnChange = [this](TObject*) { ++changes_; };
    ExpectClipboard(PutClipboardText(form_->Handle(), KeysClipboardText(ASituation)));
    return true;
  }
  static bool ExpectClipboard(bool AOk) {
    EXPECT_TRUE(AOk) << "the clipboard takes the text to paste";
    return AOk;
  }
  String TextOf() {
    auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(edit_.get());
    return textEdit ? textEdit->Text() : String();
  }

  // Presses the key and checks the rules of the situation.
  void Check(const TEditingKey& AKey, TKeySituation ASituation) {
    const String before = TextOf();
    const Variant valueBefore = edit_->EditValue();
    changes_ = 0;
    Key(AKey.vk, AKey.modifiers);
    const String after = TextOf();
    ExpectEditingKeyRules(ASituation, before, after, changes_, edit_->ModifiedAfterEnter());
    if (ASituation == ksReadOnly || ASituation == ksRefused) {
      EXPECT_TRUE(cxVariantsEqual(edit_->EditValue(), valueBefore)) << "the value is kept";
    }
  }

  String textBeforeEdit_;
};

TEST_F(CxEditorKeysTest, EveryEditorKeepsItsRulesUnderEveryEditingKey) {
  const std::vector<TClass> classes = RegisteredEditClasses();
  ASSERT_GE(classes.size(), 15u) << "the registry reaches the editor classes";
  int cases = 0;
  for (TClass cls : classes) {
    for (const bool inplace : {false, true}) {
      for (int s = 0; s < ksSituationCount; ++s) {
        const auto situation = static_cast<TKeySituation>(s);
        for (const TEditingKey& key : kEditingKeys) {
          SCOPED_TRACE(StringToUtf8(cls->ClassName()) + (inplace ? " in place" : " stand-alone") + ", " +
                       kKeySituationNames[s] + ", " + key.name);
          if (!Prepare(cls, inplace, situation)) break;
          Check(key, situation);
          ++cases;
        }
      }
    }
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("cases", cases);
}

// Ctrl+Z after a character typed over the selection: the edit is undone where the editor may be
// changed, and nothing is undone once it is read-only. (Editing refused is no case here: once the
// edit has begun the owner was asked and said yes.)
TEST_F(CxEditorKeysTest, CtrlZUndoesAnEditWithinTheEditorsRules) {
  const TEditingKey undo{"Ctrl+Z", 'Z', 2};
  int cases = 0;
  for (TClass cls : RegisteredEditClasses()) {
    for (const bool inplace : {false, true}) {
      for (const TKeySituation situation : {ksSelection, ksReadOnly, ksMask, ksMaxLength}) {
        SCOPED_TRACE(StringToUtf8(cls->ClassName()) + (inplace ? " in place" : " stand-alone") + ", " +
                     kKeySituationNames[situation] + ", an edit first");
        if (!Prepare(cls, inplace, situation, u"7")) continue;
        const bool edited = TextOf() != textBeforeEdit_;
        Check(undo, situation);
        // A masked text is rewritten whole at each key, which leaves the window nothing to undo; a
        // text that is not shown (a blob's) is edited in the popup.
        auto* maskProperties = dynamic_cast<TcxCustomMaskEditProperties*>(edit_->GetActiveProperties());
        const bool undoable = !(maskProperties && maskProperties->IsMasked()) && edit_->InnerControl() &&
                              edit_->InnerControl()->Visible();
        if (edited && undoable && situation != ksReadOnly) {
          EXPECT_EQ(StringToUtf8(TextOf()), StringToUtf8(textBeforeEdit_)) << "the edit is undone";
        }
        ++cases;
      }
    }
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("cases", cases);
}

// Pastes of texts that fit no editor: the text and value are kept or changed only within the
// rules, once.
TEST_F(CxEditorKeysTest, PastesOfTextsThatFitNoEditorKeepItsRules) {
  int cases = 0;
  for (TClass cls : RegisteredEditClasses())
    for (const bool inplace : {false, true})
      cases += PasteUnfittingTexts(
          StringToUtf8(cls->ClassName()) + (inplace ? " in place" : " stand-alone"),
          [&](TKeySituation ASituation) {
            // The calc edit's paste sets a number in its own form (its Precision's digits, which
            // also set its maximum length): a smaller maximum length bounds only what is typed.
            return Prepare(cls, inplace, ASituation) &&
                   !(ASituation == ksMaxLength &&
                     dynamic_cast<TcxCustomCalcEditProperties*>(edit_->GetActiveProperties()));
          },
          [&](const char16_t* AText, const TEditingKey& AKey, TKeySituation ASituation) {
            ExpectClipboard(PutClipboardText(form_->Handle(), AText));
            Check(AKey, ASituation);
          });
  EXPECT_GE(cases, 100);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("cases", cases);
}

// A copy holds exactly the selected characters of the shown text, with a mask and read-only alike.
TEST_F(CxEditorKeysTest, ACopyHoldsExactlyTheSelection) {
  int cases = 0;
  for (TClass cls : RegisteredEditClasses())
    for (const bool inplace : {false, true})
      cases += CopySelections(
          StringToUtf8(cls->ClassName()) + (inplace ? " in place" : " stand-alone"),
          [&](TKeySituation ASituation) { return Prepare(cls, inplace, ASituation); },
          [&] {
            auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(edit_.get());
            if (!textEdit || textEdit->SelLength() <= 0) return String();
            return textEdit->Text().substr(static_cast<size_t>(textEdit->SelStart()),
                                           static_cast<size_t>(textEdit->SelLength()));
          },
          [&](const TEditingKey& AKey, TKeySituation ASituation) {
            return CopiedByKey(form_->Handle(), [&] { Check(AKey, ASituation); });
          });
  EXPECT_GE(cases, 20);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("cases", cases);
}

}  // namespace
