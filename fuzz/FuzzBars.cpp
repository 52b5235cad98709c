/*
 * Builds the bar manager that a stored layout is read into. The buttons and the sub-item are made
 * first, since the bars and the menu are then filled with links to them. The form owns the manager
 * and the items.
 */
#include "fuzz/FuzzBars.h"

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarSubItem.h"

void RegisterDxBarsModules();

void RegisterFuzzBarModules() { RegisterDxBarsModules(); }

namespace {

TdxBarButton* NewButton(TForm* Form, const String& Name, const String& Caption) {
  auto* button = new TdxBarButton(Form);
  button->SetName(Name);
  button->SetCaption(Caption);
  button->SetCategory(0);
  return button;
}

TdxBar* NewBar(TdxBarManager* Manager, const String& Caption, std::initializer_list<TdxBarItem*> Items) {
  TdxBar* bar = Manager->Bars()->Add();
  bar->SetCaption(Caption);
  // A link points at an item instead of holding it, which lets print stand on both Tools and Find.
  for (TdxBarItem* item : Items) bar->ItemLinks()->Add()->SetItem(item);
  return bar;
}

}  // namespace

TdxBarManager* NewFuzzBarManager(TForm* Form) {
  // With the manager's name this gives MainForm.Bars, the prefix of the sections in the generated
  // ini layouts, so renaming either one breaks the match.
  Form->SetName(u"MainForm");
  auto* manager = new TdxBarManager(Form);
  manager->SetName(u"Bars");
  TdxBarButton* open = NewButton(Form, u"OpenCmd", u"&Open");
  TdxBarButton* save = NewButton(Form, u"SaveCmd", u"&Save");
  TdxBarButton* print = NewButton(Form, u"PrintCmd", u"&Print");
  auto* fileMenu = new TdxBarSubItem(Form);
  fileMenu->SetName(u"FileMenu");
  fileMenu->SetCaption(u"&File");
  fileMenu->SetCategory(0);
  fileMenu->ItemLinks()->Add()->SetItem(open);

  TdxBar* menu = NewBar(manager, u"Menu", {fileMenu});
  menu->SetIsMainMenu(true);
  menu->SetDockingStyle(dsTop);
  menu->SetVisible(true);
  TdxBar* tools = NewBar(manager, u"Tools", {open, save, print});
  tools->SetDockingStyle(dsTop);
  tools->SetRow(1);
  tools->SetVisible(true);
  TdxBar* find = NewBar(manager, u"Find", {print});
  // The floating position is set before the bar is undocked and made visible.
  find->SetFloatLeft(40);
  find->SetFloatTop(60);
  find->SetDockingStyle(dsNone);
  find->SetVisible(true);
  return manager;
}
