// The dx editor classes the class registry reaches, and a host on a shown form to make each editor
// in as a grid hosts it, for the class-wide editor checks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dx/editors/dxContainer.h"
#include "dx/editors/dxInplaceEdit.h"
#include "dx/treelist/dxTLColumn.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"

// The editor classes of the registered column classes, each once.
inline std::vector<TdxInplaceEditClass> RegisteredEditorClasses() {
  std::vector<TdxInplaceEditClass> result;
  std::set<std::string> seen;
  for (TClass cls : RegisteredClasses()) {
    if (!cls->InheritsFrom(TdxTreeListColumn::StaticClass()) || !cls->CanCreate()) continue;
    std::unique_ptr<TComponent> column(CreateComponent(cls, nullptr));
    TdxInplaceEditClass editorClass = static_cast<TdxTreeListColumn*>(column.get())->GetEditorClass();
    if (editorClass && seen.insert(editorClass->Name()).second) result.push_back(editorClass);
  }
  return result;
}

// A host that lets its editor change as the test says.
class TDxEditorHost : public TCustomdxContainer {
  TRENVIK_CLASS(TDxEditorHost, TCustomdxContainer);

 public:
  explicit TDxEditorHost(TComponent* AOwner) : TCustomdxContainer(AOwner) {}
  bool AllowModify = true;
  bool CanEditModify() override { return AllowModify; }
  bool CanEditAcceptChar(Char) override { return AllowModify; }
};

// The host on a shown form for one editor at a time (edit_), on the virtual clock; the exceptions
// the application reports are kept in errors_, which a check expects empty.
class DxEditorOnHostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  static void Pump() { Application->ProcessMessages(); }

  VirtualClockScope clock_;
  std::unique_ptr<TForm> form_;
  TDxEditorHost* host_ = nullptr;
  std::unique_ptr<TdxInplaceEdit> edit_;
  std::vector<std::string> errors_;
  int changes_ = 0;
};
