// Every in-place editor class of the dx family that a registered column class edits with, hosted
// as a grid hosts it, under the editing keys pressed through the message loop as a user does: with a
// selection and without, read-only, refused by its host, with a mask and with a maximum length. No
// key gets past the editor's own rules into its window control.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "conformance/tests/DxEditorOnHost.h"
#include "conformance/tests/EditingKeys.h"
#include "dx/editors/dxContainer.h"
#include "dx/editors/dxCurrencyEdit.h"
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/dxSpinEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/dxTimeEdit.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/Forms.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Windows.h"

namespace {

class DxEditorKeysTest : public DxEditorOnHostTest {
 protected:
  // A fresh editor of the class in the situation, focused; false when the situation does not apply.
  // AEditFirst: an edit (Delete) is made before the editor becomes read-only or refused, and
  // the text before it kept in unedited_; false too when Delete changes nothing.
  bool Prepare(TdxInplaceEditClass AClass, TKeySituation ASituation, bool AEditFirst = false) {
    edit_.reset();
    Pump();
    host_->AllowModify = ASituation != ksRefused || AEditFirst;
    TdxInplaceEdit* edit = AClass->Create(host_);
    edit_.reset(edit);
    auto* textEdit = dynamic_cast<TdxInplaceTextEdit*>(edit);
    auto* maskEdit = dynamic_cast<TdxInplaceMaskEdit*>(edit);
    if (ASituation == ksMask) {
      // The number editors' own format takes the place of a mask.
      if (!maskEdit || dynamic_cast<TdxInplaceCurrencyEdit*>(edit) || dynamic_cast<TdxInplaceSpinEdit*>(edit))
        return false;
      maskEdit->SetEditMask(kKeysEditMask);
    }
    if (ASituation == ksMaxLength) {
      if (!textEdit) return false;
      textEdit->SetMaxLength(kKeysMaxLength);
    }
    edit->SetParent(host_);
    edit->ShowAt(RECT{10, 10, 210, 32});
    edit->SetFocus();
    Pump();
    if (ASituation != ksMask) {
      // A number, a date's day number, or its text; a time of day that shows digits other than 0.
      edit->SetEditValue(dynamic_cast<TdxInplaceTimeEdit*>(edit) ? Variant(0.75) : Variant(12345));
    } else {
      try {
        edit->SetEditValue(kKeysMaskedText);
      } catch (const Exception&) {
        return false;  // the value is no text (a date): a mask of its own
      }
    }
    Pump();
    if (ASituation == ksMask && edit->Text() != kKeysMaskedText) return false;  // a mask of its own
    // The editor's own form (a date, a time) is longer than the limit: the limit is for free text.
    if (ASituation == ksMaxLength && static_cast<int>(edit->Text().size()) > kKeysMaxLength) return false;
    if (textEdit) {
      const bool selection = ASituation != ksNoSelection;
      const int start = ASituation == ksMask ? 3 : 1;
      textEdit->SetSelectionRange(start, selection ? start + (ASituation == ksMask ? 1 : 2) : start);
    } else if (ASituation != ksReadOnly && ASituation != ksRefused) {
      return false;  // no text to select
    }
    if (AEditFirst) {
      unedited_ = edit->Text();
      SimulateKeyPress(VK_DELETE, 0);
      Pump();
      if (edit->Text() == unedited_) return false;
    }
    if (ASituation == ksReadOnly) edit->SetReadOnly(true);
    if (ASituation == ksRefused) host_->AllowModify = false;
    edit->OnChange = [this](TObject*) { ++changes_; };
    EXPECT_TRUE(PutClipboardText(form_->Handle(), KeysClipboardText(ASituation)));
    return true;
  }

  void Check(const TEditingKey& AKey, TKeySituation ASituation) {
    const String before = edit_->Text();
    changes_ = 0;
    SimulateKeyPress(AKey.vk, AKey.modifiers);
    Pump();
    ExpectEditingKeyRules(ASituation, before, edit_->Text(), changes_, edit_->GetModified());
  }

  String unedited_;
};

TEST_F(DxEditorKeysTest, EveryEditorKeepsItsRulesUnderEveryEditingKey) {
  const std::vector<TdxInplaceEditClass> classes = RegisteredEditorClasses();
  ASSERT_GE(classes.size(), 10u) << "the registry reaches the editor classes";
  int cases = 0;
  for (TdxInplaceEditClass cls : classes) {
    for (int s = 0; s < ksSituationCount; ++s) {
      const auto situation = static_cast<TKeySituation>(s);
      for (const TEditingKey& key : kEditingKeys) {
        SCOPED_TRACE(std::string(cls->Name()) + ", " + kKeySituationNames[s] + ", " + key.name);
        if (!Prepare(cls, situation)) break;
        Check(key, situation);
        ++cases;
      }
    }
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("cases", cases);
}

// Ctrl+Z after an edit: the edit is undone where the editor may change its text, and nothing
// changes where it may not; the undone text keeps the rules of any other key.
TEST_F(DxEditorKeysTest, CtrlZUndoesAnEditWithinTheRules) {
  const TEditingKey& undo = kEditingKeys[3];
  ASSERT_STREQ(undo.name, "Ctrl+Z");
  int cases = 0;
  for (TdxInplaceEditClass cls : RegisteredEditorClasses()) {
    for (int s = 0; s < ksSituationCount; ++s) {
      const auto situation = static_cast<TKeySituation>(s);
      SCOPED_TRACE(std::string(cls->Name()) + ", " + kKeySituationNames[s]);
      if (!Prepare(cls, situation, true)) continue;
      Check(undo, situation);
      if (situation != ksReadOnly && situation != ksRefused) {
        EXPECT_EQ(StringToUtf8(edit_->Text()), StringToUtf8(unedited_)) << "the edit is undone";
      }
      ++cases;
    }
  }
  EXPECT_GE(cases, 20) << "the edit is made in most situations";
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("cases", cases);
}

// Pastes of texts that fit no editor: the text is kept or changed only within the rules, once.
TEST_F(DxEditorKeysTest, PastesOfTextsThatFitNoEditorKeepItsRules) {
  int cases = 0;
  for (TdxInplaceEditClass cls : RegisteredEditorClasses())
    cases += PasteUnfittingTexts(
        cls->Name(), [&](TKeySituation ASituation) { return Prepare(cls, ASituation); },
        [&](const char16_t* AText, const TEditingKey& AKey, TKeySituation ASituation) {
          ASSERT_TRUE(PutClipboardText(form_->Handle(), AText));
          Check(AKey, ASituation);
        });
  EXPECT_GE(cases, 100);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("cases", cases);
}

// A copy holds exactly the selected characters of the window's text: with the editor's own mask, a
// mask of the test's and read-only alike.
TEST_F(DxEditorKeysTest, ACopyHoldsExactlyTheSelection) {
  int cases = 0;
  for (TdxInplaceEditClass cls : RegisteredEditorClasses())
    cases += CopySelections(
        cls->Name(), [&](TKeySituation ASituation) { return Prepare(cls, ASituation); },
        [&] {
          auto* textEdit = dynamic_cast<TdxInplaceTextEdit*>(edit_.get());
          if (!textEdit) return String();
          int start = 0, end = 0;
          textEdit->GetSelectionRange(start, end);
          return textEdit->TdxInplaceTextEdit::Text().substr(static_cast<size_t>(start),
                                                               static_cast<size_t>(std::max(end - start, 0)));
        },
        [&](const TEditingKey& AKey, TKeySituation ASituation) {
          return CopiedByKey(form_->Handle(), [&] { Check(AKey, ASituation); });
        });
  EXPECT_GE(cases, 20);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("cases", cases);
}

}  // namespace
