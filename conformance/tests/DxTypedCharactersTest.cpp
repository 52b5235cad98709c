// Typed characters outside the text editors' engine, across the dx family: every in-place editor
// class a registered column class edits with (the pick and MRU editors completing from items, the
// others typing plainly), hosted as a grid hosts it, and the tree list's typed search and the pick
// list's type-ahead. An emoji, a combining sequence and a Cyrillic letter are typed and taken back
// through the message loop; no half of a surrogate pair is left in a text, a search key or a value,
// and a completion never selects what was typed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conformance/tests/DxEditorOnHost.h"
#include "conformance/tests/TypedCharacters.h"
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/dxPopupListBox.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/treelist/dxTLControl.h"
#include "platform/rtl/Variant.h"

namespace {

class DxTypedCharactersTest : public DxEditorOnHostTest {
 protected:
  // A fresh empty editor of the class, focused, a pick editor holding kTypedItems; nullptr for an
  // editor without a text to type into.
  TdxInplaceTextEdit* Prepare(TdxInplaceEditClass AClass) {
    edit_.reset();
    Pump();
    TdxInplaceEdit* edit = AClass->Create(host_);
    edit_.reset(edit);
    auto* textEdit = dynamic_cast<TdxInplaceTextEdit*>(edit);
    if (!textEdit) return nullptr;
    if (auto* pick = dynamic_cast<TdxInplacePickEdit*>(edit))
      for (const char16_t* item : kTypedItems) pick->Items()->Add(item);
    edit->SetParent(host_);
    edit->ShowAt(RECT{10, 10, 210, 32});
    edit->SetFocus();
    Pump();
    edit->SetEditValue(Null());
    Pump();
    return textEdit;
  }

  // The rules after a step, with the editor's value as it would be stored.
  std::string Fault(TdxInplaceTextEdit* AEdit, const String& ATyped) {
    int start = 0, end = 0;
    AEdit->GetSelectionRange(start, end);
    std::string fault = TypedCharactersFault(ATyped, AEdit->Text(), start, end);
    if (!fault.empty()) return fault;
    Variant value;
    try {
      AEdit->GetEditingValue(value);
    } catch (const Exception&) {
      return std::string();  // a text that is no value of the editor's kind (a date's)
    }
    return VarIsStr(value) ? TypedCharactersFault(String(), VarToStr(value), 0, 0) : std::string();
  }
};

TEST_F(DxTypedCharactersTest, EveryEditorTakesTypedCharactersWhole) {
  const std::vector<TdxInplaceEditClass> classes = RegisteredEditorClasses();
  ASSERT_GE(classes.size(), 10u) << "the registry reaches the editor classes";
  int cases = 0, completing = 0;
  for (TdxInplaceEditClass cls : classes) {
    for (const TTypedScript& script : TypedScripts()) {
      SCOPED_TRACE(std::string(cls->Name()) + ", " + script.Name);
      TdxInplaceTextEdit* edit = Prepare(cls);
      if (!edit) break;
      if (dynamic_cast<TdxInplacePickEdit*>(edit)) ++completing;
      RunTypedScript(script, Pump, [&](const String& ATyped) { return Fault(edit, ATyped); });
      ++cases;
    }
  }
  EXPECT_GT(completing, 0) << "the pick editors complete from their items";
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("cases", cases);
}

// The tree list's typed search and the pick list's type-ahead keep their search key whole: an
// emoji that matches searches once, one that matches nothing is dropped whole, Backspace takes a
// whole character back.
TEST_F(DxTypedCharactersTest, TypedSearchesKeepTheirKeysWhole) {
  struct TPlace {
    const char* Name;
    TWinControl* Control;
    std::function<String()> Key;
    std::function<int()> Found;
  };
  auto* treeList = new TCustomdxTreeListControl(form_.get());
  treeList->SetParent(form_.get());
  treeList->SetBounds(10, 10, 300, 200);
  treeList->SetOptionFlags(treeList->OptionFlags() | dxtlo::Editing);
  treeList->SetOptionFlagsEx(treeList->OptionFlagsEx() | dxtlox::AutoSearch);
  treeList->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(200);
  for (const char16_t* item : {u"\u0430\u0431\u0432", u"\U0001F601 grin"}) treeList->Add()->SetString(0, item);
  for (const char16_t* item : kTypedItems) treeList->Add()->SetString(0, item);
  auto* list = new TdxPopupPickListBox(form_.get());
  list->SetParent(form_.get());
  list->SetBounds(10, 220, 200, 60);
  for (const char16_t* item : {u"\u0430\u0431\u0432", u"\U0001F601 grin"}) list->Items()->Add(item);
  for (const char16_t* item : kTypedItems) list->Items()->Add(item);
  const TPlace places[] = {
      {"tree list", treeList, [treeList] { return treeList->SearchText(); },
       [treeList] { return treeList->GetFocusedAbsoluteIndex(); }},
      {"pick list", list, [] { return String(); }, [list] { return list->ItemIndex(); }},
  };
  const String emoji = u"\U0001F600";
  for (const TPlace& place : places) {
    SCOPED_TRACE(place.Name);
    place.Control->SetFocus();
    Pump();
    SimulateText(u"\u0436");
    Pump();
    EXPECT_EQ(place.Found(), 4) << "a Cyrillic letter";
    SimulateKeyPress(VK_ESCAPE, 0);
    Pump();
    SimulateText(emoji);
    Pump();
    EXPECT_EQ(place.Found(), 2) << "an emoji searches once, whole (another emoji shares its first half)";
    SimulateText(emoji);
    Pump();
    EXPECT_EQ(place.Found(), 2) << "an emoji that matches nothing";
    EXPECT_EQ(TypedCharactersFault(String(), place.Key(), 0, 0), "");
    if (place.Key().empty()) continue;
    EXPECT_EQ(StringToUtf8(place.Key()), StringToUtf8(emoji));
    SimulateKeyPress(VK_BACK, 0);
    Pump();
    EXPECT_EQ(StringToUtf8(place.Key()), "") << "Backspace takes the emoji whole";
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
