// Bar menus find their manager on their form when they are made: the form gets one first. Bar items
// are made as the designer makes them: in the form's manager, in its first category.
#include "conformance/ComponentMakers.h"
#include "dx/bars/dxBarItem.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarServices.h"
#include "platform/forms/Forms.h"

namespace {

TCustomForm* FormOfOwner(TComponent* Owner) {
  for (TComponent* c = Owner; c; c = c->Owner())
    if (auto* form = dynamic_cast<TCustomForm*>(c)) return form;
  return nullptr;
}

TdxBarManager* FormBarManager(TCustomForm* Form) {
  if (TdxBarManager* manager = BarManagerByForm(Form)) return manager;
  return new TdxBarManager(Form);
}

}  // namespace

void RegisterDxBarsComponentMakers() {
  RegisterComponentMaker(TdxBarPopupMenu::StaticClass(), [](TClass Class, TComponent* Owner, TWinControl* Parent) {
    TCustomForm* form = FormOfOwner(Owner);
    if (form) FormBarManager(form);
    return MakePlainComponent(Class, Owner, Parent);
  });
  RegisterComponentMaker(TdxBarItem::StaticClass(), [](TClass Class, TComponent* Owner, TWinControl* Parent) {
    auto* item = static_cast<TdxBarItem*>(MakePlainComponent(Class, Owner, Parent));
    if (TCustomForm* form = FormOfOwner(Owner)) {
      TdxBarManager* manager = FormBarManager(form);
      if (manager->Categories()->Count() == 0) manager->Categories()->Add(u"Category");
      item->SetParentComponent(manager);
      item->SetCategory(0);
    }
    return static_cast<TComponent*>(item);
  });
}
