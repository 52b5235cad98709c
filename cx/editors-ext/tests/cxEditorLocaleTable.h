// A table of values run through one editor class in each locale, stand-alone and in place, as a
// user drives it: the focused editor shows its value in the locale's form, a value typed in that
// form is stored exactly, and a change of the regional settings while the editor is focused shows
// the same value in the new form and keeps it when the focus leaves; unfocused, it follows a change too.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cx/data/cxVariants.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "cx/editors/cxEdit.h"

inline const char* const kEditorLocales[] = {"ru-RU", "en-US", "sv-SE"};

struct TEditorLocaleCase {
  std::string name;
  Variant start;  // the value the editor holds when focused
  Variant typed;  // the value typed over it, in the locale's form
};

struct TEditorLocaleTable {
  TClass editClass = nullptr;
  // The settings of the editor under test (nothing when empty).
  std::function<void(TcxCustomEditProperties*)> setUp;
  // The text a focused editor shows for a value, in the current locale.
  std::function<String(const Variant&)> focusedText;
  // The text an editor shows for a value while not focused (not checked when empty).
  std::function<String(const Variant&)> unfocusedText;
  // The same for a stand-alone editor, where it differs from an in-place one's (unfocusedText when empty).
  std::function<String(const Variant&)> unfocusedStandAloneText;
  // The case's value in the current locale's form (the value itself when empty): a masked text
  // takes the locale's separators.
  std::function<Variant(const Variant&)> localized;
  std::vector<TEditorLocaleCase> cases;
};

// The value as stored: its kind and its exact number or text.
inline std::string StoredValueText(const Variant& AValue) {
  if (VarIsNull(AValue)) return "Null";
  if (VarIsStr(AValue)) return "text \"" + StringToUtf8(VarToStr(AValue)) + "\"";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", AValue.AsDouble());
  return std::string(AValue.Type() == varDate ? "date " : "number ") + buffer;
}

class CxEditorLocaleTableTest : public CxLocaleControlsTest {
 protected:
  void SetUp() override {
    CxLocaleControlsTest::SetUp();
    Application->OnException = [this](TObject*, Exception& E) { errors_.push_back(StringToUtf8(E.Message())); };
  }
  void TearDown() override {
    edit_.reset();
    Application->OnException = nullptr;
    CxLocaleControlsTest::TearDown();
  }

  // Runs every case of the table in each locale, followed by a change to the next locale; answers
  // the number of runs.
  int RunLocaleTable(const TEditorLocaleTable& ATable) {
    int runs = 0;
    for (const bool inplace : {false, true}) {
      for (const TEditorLocaleCase& c : ATable.cases) {
        for (size_t i = 0; i < std::size(kEditorLocales); ++i) {
          const char* locale = kEditorLocales[i];
          const char* next = kEditorLocales[(i + 1) % std::size(kEditorLocales)];
          SCOPED_TRACE(c.name + (inplace ? ", in place, " : ", stand-alone, ") + locale + " to " + next);
          RunLocaleCase(ATable, c, inplace, locale, next);
          ++runs;
        }
      }
    }
    return runs;
  }

 private:
  void RunLocaleCase(const TEditorLocaleTable& ATable, const TEditorLocaleCase& ACase, bool AInplace,
                     const char* ALocale, const char* ANext) {
    SetLocale(ALocale);
    const Variant start = ATable.localized ? ATable.localized(ACase.start) : ACase.start;
    const Variant value = ATable.localized ? ATable.localized(ACase.typed) : ACase.typed;
    const auto& unfocusedText =
        !AInplace && ATable.unfocusedStandAloneText ? ATable.unfocusedStandAloneText : ATable.unfocusedText;
    TcxCustomEdit* edit = MakeEdit(ATable, AInplace);
    edit->SetEditValue(start);
    Pump();
    Focus(edit);
    EXPECT_EQ(StringToUtf8(TextOf(edit)), StringToUtf8(ATable.focusedText(start)))
        << "the focused editor shows its value";

    const String typed = ATable.focusedText(value);
    TypeOver(typed);
    Focus(sink_);
    ExpectStored(edit, value, "typed \"" + StringToUtf8(typed) + "\"");
    if (unfocusedText) {
      EXPECT_EQ(StringToUtf8(TextOf(edit)), StringToUtf8(unfocusedText(value))) << "shown unfocused";
    }

    Focus(edit);
    SetLocale(ANext);
    Pump();
    EXPECT_EQ(StringToUtf8(TextOf(edit)), StringToUtf8(ATable.focusedText(value))) << "shown in the new form";
    Focus(sink_);
    ExpectStored(edit, value, "kept through the change");
    if (unfocusedText) {
      EXPECT_EQ(StringToUtf8(TextOf(edit)), StringToUtf8(unfocusedText(value)))
          << "shown unfocused in the new form";
      // Back to the first locale while another control has the focus.
      SetLocale(ALocale);
      Pump();
      EXPECT_EQ(StringToUtf8(TextOf(edit)), StringToUtf8(unfocusedText(value)))
          << "an unfocused editor follows the change back";
    }
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    errors_.clear();
  }

  // The editor and an edit to leave it for, on a shown form.
  TcxCustomEdit* MakeEdit(const TEditorLocaleTable& ATable, bool AInplace) {
    edit_.reset();
    TForm* form = MakeForm(100, 100, 400, 200);
    TcxCustomEdit* edit = nullptr;
    if (AInplace) {
      edit = TcxCustomEdit::CreateInplace(ATable.editClass, nullptr);
      edit_.reset(edit);
      edit->SetParent(form);
      edit->SetBounds(10, 10, 150, 21);
    } else {
      edit = static_cast<TcxCustomEdit*>(CreateComponent(ATable.editClass, form));
      edit->SetParent(form);
      edit->SetBounds(10, 10, 150, 21);
    }
    sink_ = Add<TcxTextEdit>(form, 10, 60, 150, 21);
    if (ATable.setUp) ATable.setUp(edit->GetActiveProperties());
    form->Show();
    Pump();
    return edit;
  }
  static String TextOf(TcxCustomEdit* AEdit) {
    auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(AEdit);
    return textEdit ? textEdit->Text() : String();
  }
  static void ExpectStored(TcxCustomEdit* AEdit, const Variant& AExpected, const std::string& AWhat) {
    const Variant stored = AEdit->EditValue();
    const bool exact = VarIsStr(AExpected) ? VarIsStr(stored) && VarToStr(stored) == VarToStr(AExpected)
                                           : VarIsNumeric(stored) || stored.Type() == varDate
                                                 ? stored.AsDouble() == AExpected.AsDouble()
                                                 : false;
    EXPECT_TRUE(exact) << AWhat << ": stored " << StoredValueText(stored) << ", expected "
                       << StoredValueText(AExpected);
  }

  std::unique_ptr<TcxCustomEdit> edit_;  // an in-place editor, which no form owns
  TcxTextEdit* sink_ = nullptr;
  std::vector<std::string> errors_;
};
