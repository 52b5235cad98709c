// Bar menus find their manager on their form when they are made: the form gets one first.
#include "conformance/ComponentMakers.h"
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

}  // namespace

void RegisterDxBarsComponentMakers() {
  RegisterComponentMaker(TdxBarPopupMenu::StaticClass(), [](TClass Class, TComponent* Owner, TWinControl* Parent) {
    TCustomForm* form = FormOfOwner(Owner);
    if (form && !BarManagerByForm(form)) new TdxBarManager(form);
    return MakePlainComponent(Class, Owner, Parent);
  });
}
