/*
 * Binds the members of the two demonstration forms to the names their form files use, and makes
 * the forms. Each factory holds a TDemoFormsFolderScope while it makes its form, so the resource
 * directory points at the forms folder just for that call. A clicked item then reaches the
 * ItemClick of its form, which appends the item's name to that form's Clicks.
 */
#include "dx/bars/tests/dxBarDemoForm.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormResources.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Exceptions.h"

TRENVIK_PUBLISHED(TdxBarsDemoForm) {
  P.Field("BarManager", &TdxBarsDemoForm::BarManager);
  P.Field("pmSend", &TdxBarsDemoForm::pmSend);
  P.Method("ItemClick", &TdxBarsDemoForm::ItemClick);
  P.Method("FailingClick", &TdxBarsDemoForm::FailingClick);
}

TRENVIK_PUBLISHED(TdxBarsDemoChildForm) {
  P.Field("BarManager", &TdxBarsDemoChildForm::BarManager);
  P.Method("ItemClick", &TdxBarsDemoChildForm::ItemClick);
  P.Method("FormClose", &TdxBarsDemoChildForm::FormClose);
}

void TdxBarsDemoForm::ItemClick(TObject* Sender) {
  // The cast is unchecked, so ItemClick may be assigned to bar items alone.
  Clicks.push_back(static_cast<TdxBarItem*>(Sender)->Name());
}

void TdxBarsDemoChildForm::ItemClick(TObject* Sender) {
  Clicks.push_back(static_cast<TdxBarItem*>(Sender)->Name());
}

void TdxBarsDemoChildForm::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TdxBarsDemoForm::FailingClick(TObject*) { throw Exception("The help file is missing"); }

TDemoFormsFolderScope::TDemoFormsFolderScope() {
  SetResourceDirectory(Utf8ToString(TRENVIK_SOURCE_RESOURCES_DIR "/forms"));
}

// Sets the directory to empty rather than to its earlier value, so an inner scope's end would also
// end an outer one's folder.
TDemoFormsFolderScope::~TDemoFormsFolderScope() { SetResourceDirectory(String()); }

TdxBarsDemoForm* NewBarsDemoForm() {
  TDemoFormsFolderScope folder;
  return NewForm<TdxBarsDemoForm>(nullptr);
}

TdxBarsDemoForm* NewBarsDemoMainForm() {
  TDemoFormsFolderScope folder;
  TdxBarsDemoForm* demo = nullptr;
  Application->CreateForm(demo);
  return demo;
}

TdxBarsDemoChildForm* NewBarsDemoChildForm(const String& Caption) {
  TDemoFormsFolderScope folder;
  auto* child = NewForm<TdxBarsDemoChildForm>(nullptr);
  child->SetCaption(Caption);
  return child;
}
