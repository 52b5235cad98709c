// Bar menus find their manager on their form when they are made: the form gets one first. Bar items
// are made as the designer makes them: in the form's manager, in its first category.
#include "conformance/ComponentMakers.h"
#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarItem.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarServices.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Climbs the chain of owners, not of parents, starting with Owner itself, so a form passed in is
// its own answer. The nearest form wins; a null Owner or a chain without a form gives nullptr,
// which callers must check.
TCustomForm* FormOfOwner(TComponent* Owner) {
  for (TComponent* c = Owner; c; c = c->Owner())
    if (auto* form = dynamic_cast<TCustomForm*>(c)) return form;
  return nullptr;
}

// Makes a manager only when the form has none, so repeated calls share one. Form must not be null.
TdxBarManager* FormBarManager(TCustomForm* Form) {
  if (TdxBarManager* manager = BarManagerByForm(Form)) return manager;
  return new TdxBarManager(Form);
}

TdxBar* ButtonBar(TdxBarManager* Manager, TCustomForm* Form) {
  if (Manager->Bars()->Count() > 0) return Manager->Bars()->Items(0);
  // The button below takes category 0, so one must exist first.
  if (Manager->Categories()->Count() == 0) Manager->Categories()->Add(u"Category");
  TdxBar* bar = Manager->Bars()->Add();
  bar->SetCaption(u"Docked");
  auto* button = new TdxBarButton(Form);
  button->SetCaption(u"Open");
  button->SetCategory(0);
  bar->ItemLinks()->Add()->SetItem(button);
  return bar;
}

}  // namespace

void RegisterDxBarsComponentMakers() {
  RegisterComponentMaker(TdxBarPopupMenu::StaticClass(), [](TClass Class, TComponent* Owner, TWinControl* Parent) {
    TCustomForm* form = FormOfOwner(Owner);
    // Called for its effect alone, and before the menu is made.
    if (form) FormBarManager(form);
    return MakePlainComponent(Class, Owner, Parent);
  });
  RegisterComponentMaker(TdxBarItem::StaticClass(), [](TClass Class, TComponent* Owner, TWinControl* Parent) {
    auto* item = static_cast<TdxBarItem*>(MakePlainComponent(Class, Owner, Parent));
    if (TCustomForm* form = FormOfOwner(Owner)) {
      TdxBarManager* manager = FormBarManager(form);
      if (manager->Categories()->Count() == 0) manager->Categories()->Add(u"Category");
      // The manager comes first: the category index set next refers to its list.
      item->SetParentComponent(manager);
      item->SetCategory(0);
    }
    return static_cast<TComponent*>(item);
  });
}

// Throws when Dock is null, of another class, or has no form among its owners. The bar is the
// manager's first, so a second call with another dock on the same form reassigns that bar instead
// of adding one.
void DockABarIn(TControl* Dock) {
  auto* dock = dynamic_cast<TdxBarDockControl*>(Dock);
  TCustomForm* form = dock ? FormOfOwner(dock->Owner()) : nullptr;
  if (!form) throw EComponentError("a bar dock control on a form is needed");
  TdxBarManager* manager = FormBarManager(form);
  dock->SetBarManager(manager);
  TdxBar* bar = ButtonBar(manager, form);
  bar->SetDockControl(dock);
  bar->SetVisible(true);
}
