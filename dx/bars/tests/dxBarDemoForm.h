// The demonstration form of the bars, read from resources/forms: an MDI parent whose manager has a
// main menu bar of buttons and sub-items (a list item, a container item), two toolbars, a search
// toolbar with an edit and a combo, a check group, a drop-down button and its popup menu; its items
// log their clicks. Its MDI children, from their own form file, have a main menu of their own.
#pragma once

#include <vector>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "platform/forms/Forms.h"

class TdxBarsDemoForm : public TForm {
  TRENVIK_CLASS(TdxBarsDemoForm, TForm);

 public:
  explicit TdxBarsDemoForm(TComponent* AOwner) : TForm(AOwner) {}

  void ItemClick(TObject* Sender);
  // Raises, as a handler that fails does.
  void FailingClick(TObject* Sender);

  TdxBarManager* BarManager = nullptr;
  TdxBarPopupMenu* pmSend = nullptr;
  std::vector<String> Clicks;

  TdxBar* Bar(const char16_t* Name) const { return BarManager->BarByName(Name); }
  TdxBarButton* Button(const String& Name) const { return static_cast<TdxBarButton*>(FindComponent(Name)); }
};

class TdxBarsDemoChildForm : public TForm {
  TRENVIK_CLASS(TdxBarsDemoChildForm, TForm);

 public:
  explicit TdxBarsDemoChildForm(TComponent* AOwner) : TForm(AOwner) {}

  void ItemClick(TObject* Sender);
  // A closed card is freed rather than minimized.
  void FormClose(TObject* Sender, TCloseAction& Action);

  TdxBarManager* BarManager = nullptr;
  std::vector<String> Clicks;
};

// The resource folder the demonstration form's file is in, set for the scope's lifetime (resets
// read the form file again).
class TDemoFormsFolderScope {
 public:
  TDemoFormsFolderScope();
  ~TDemoFormsFolderScope();
  TDemoFormsFolderScope(const TDemoFormsFolderScope&) = delete;
  TDemoFormsFolderScope& operator=(const TDemoFormsFolderScope&) = delete;
};

// A new demonstration form read from the program's resource folder.
TdxBarsDemoForm* NewBarsDemoForm();
// The demonstration form made the application's main form, so that it can hold MDI children.
TdxBarsDemoForm* NewBarsDemoMainForm();
// A new MDI child of the demonstration form, which must be the main form.
TdxBarsDemoChildForm* NewBarsDemoChildForm(const String& Caption);
