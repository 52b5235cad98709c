// The cx editor classes the class registry reaches, and a shown form to make each editor on, for
// the class-wide editor checks.
#pragma once

#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/ClassRegistry.h"

// The edit classes of the registered repository items, each once.
inline std::vector<TClass> RegisteredEditClasses() {
  std::vector<TClass> result;
  std::set<TClass> seen;
  for (TClass cls : RegisteredClasses()) {
    if (!cls->InheritsFrom(TcxEditRepositoryItem::StaticClass()) || !cls->CanCreate()) continue;
    std::unique_ptr<TComponent> item(CreateComponent(cls, nullptr));
    TClass editClass = static_cast<TcxEditRepositoryItem*>(item.get())->Properties()->GetContainerClass();
    if (editClass && editClass->CanCreate() && seen.insert(editClass).second) result.push_back(editClass);
  }
  return result;
}

// The properties classes of the registered repository items, each once.
inline std::vector<TClass> RegisteredPropertiesClasses() {
  std::vector<TClass> result;
  std::set<TClass> seen;
  for (TClass cls : RegisteredClasses()) {
    if (!cls->InheritsFrom(TcxEditRepositoryItem::StaticClass()) || !cls->CanCreate()) continue;
    std::unique_ptr<TComponent> item(CreateComponent(cls, nullptr));
    TClass propertiesClass = static_cast<TcxEditRepositoryItem*>(item.get())->Properties()->ClassType();
    if (seen.insert(propertiesClass).second) result.push_back(propertiesClass);
  }
  return result;
}

// The items a move in a list editor's list picks from: an image combo box's own items (its list
// shows their descriptions, each standing for its value), any other combo box's list texts.
inline void AddListItems(TcxCustomEditProperties* AProperties, std::span<const char16_t* const> ATexts) {
  if (auto* imageProperties = dynamic_cast<TcxCustomImageComboBoxProperties*>(AProperties))
    for (const char16_t* text : ATexts) imageProperties->Items()->Add(text, Variant(text), -1);
  else if (auto* comboProperties = dynamic_cast<TcxCustomComboBoxProperties*>(AProperties))
    for (const char16_t* text : ATexts) comboProperties->Items()->Add(text);
}

// A shown form for one editor at a time (edit_); the exceptions the application reports are kept
// in errors_, which a check expects empty.
class CxEditorOnFormTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    Application->OnException = [this](TObject*, Exception& E) { errors_.push_back(StringToUtf8(E.Message())); };
    form_ = MakeForm(100, 100, 400, 300);
    form_->Show();
    Pump();
  }
  void TearDown() override {
    edit_.reset();
    Application->OnException = nullptr;
    CxControlsTest::TearDown();
  }

  TForm* form_ = nullptr;
  std::unique_ptr<TcxCustomEdit> edit_;
  std::vector<std::string> errors_;
  int changes_ = 0;
};
