// Typed characters outside the text editors' engine, across the cx family: every editor class the
// class registry reaches (through its repository item), stand-alone and in place, completing from
// lookup items where its properties take them (the text editors' LookupItems, the combo boxes'
// Items, in each list style). An emoji, a combining sequence and a Cyrillic letter are typed and
// taken back through the message loop; no half of a surrogate pair is left in a text or a value, and
// a completion never selects what was typed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conformance/tests/CxEditorOnForm.h"
#include "conformance/tests/TypedCharacters.h"
#include "cx/editors/cxTextEdit.h"
#include "platform/classes/ClassRegistry.h"

namespace {

// Each list style a combo box's items are typed in; a single pass for an editor without one.
struct TListStyle {
  TcxEditDropDownListStyle Style;
  const char* Name;
};
const TListStyle kListStyles[] = {{lsEditList, "lsEditList"}, {lsEditFixedList, "lsEditFixedList"},
                                  {lsFixedList, "lsFixedList"}};

class CxTypedCharactersTest : public CxEditorOnFormTest {
 protected:
  // A fresh empty editor of the class, focused, with kTypedItems to complete from in the list
  // style; nullptr for an editor without a text to type into, or a list style it does not have.
  TcxCustomTextEdit* Prepare(TClass AClass, bool AInplace, TcxEditDropDownListStyle AStyle) {
    edit_.reset();
    Pump();
    auto* edit = static_cast<TcxCustomEdit*>(AInplace ? TcxCustomEdit::CreateInplace(AClass, nullptr)
                                                        : CreateComponent(AClass, nullptr));
    edit_.reset(edit);
    auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(edit);
    if (!textEdit) return nullptr;
    TcxCustomEditProperties* properties = edit->GetActiveProperties();
    auto* comboProperties = dynamic_cast<TcxCustomComboBoxProperties*>(properties);
    if (AStyle != lsEditList && !comboProperties) return nullptr;
    if (comboProperties) {
      comboProperties->SetDropDownListStyle(AStyle);
      AddListItems(properties, kTypedItems);
    } else if (auto* textProperties = dynamic_cast<TcxCustomTextEditProperties*>(properties)) {
      for (const char16_t* item : kTypedItems) textProperties->LookupItems()->Add(item);
    }
    edit->SetParent(form_);
    edit->SetBounds(20, 20, 200, 24);
    edit->SetFocus();
    Pump();
    edit->SetEditValue(Null());
    Pump();
    return textEdit;
  }

  std::string Fault(TcxCustomTextEdit* AEdit, const String& ATyped) {
    const std::string fault =
        TypedCharactersFault(ATyped, AEdit->Text(), AEdit->SelStart(), AEdit->SelStart() + AEdit->SelLength());
    if (!fault.empty()) return fault;
    const Variant value = AEdit->EditValue();
    return VarIsStr(value) ? TypedCharactersFault(String(), VarToStr(value), 0, 0) : std::string();
  }
};

TEST_F(CxTypedCharactersTest, EveryEditorTakesTypedCharactersWhole) {
  const std::vector<TClass> classes = RegisteredEditClasses();
  ASSERT_GE(classes.size(), 15u) << "the registry reaches the editor classes";
  int cases = 0;
  for (TClass cls : classes) {
    for (const bool inplace : {false, true}) {
      for (const TListStyle& style : kListStyles) {
        for (const TTypedScript& script : TypedScripts()) {
          SCOPED_TRACE(StringToUtf8(cls->ClassName()) + (inplace ? " in place" : " stand-alone") + ", " +
                       style.Name + ", " + script.Name);
          TcxCustomTextEdit* edit = Prepare(cls, inplace, style.Style);
          if (!edit) break;
          RunTypedScript(script, Pump, [&](const String& ATyped) { return Fault(edit, ATyped); });
          ++cases;
        }
      }
    }
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("cases", cases);
}

}  // namespace
