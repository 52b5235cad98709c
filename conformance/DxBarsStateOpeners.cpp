// The states the dx bars offer of their own: a bar sub-menu opened from another one, and the bar
// manager's customizing (its items, docks and the manager itself). The bars' headers clash with the
// tree lists': a file of their own.
#include "conformance/ComponentMakers.h"
#include "conformance/FreeStates.h"
#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "platform/forms/Forms.h"
#include "platform/win/Input.h"

namespace {

// A dock on Parent with the form's bar docked in it; the bar.
TdxBar* DockedBar(TCustomForm* Form, TWinControl* Parent, TdxBarDockControl* Dock = nullptr) {
  if (!Dock) {
    Dock = new TdxBarDockControl(Form);
    Dock->SetParent(Parent);
  }
  DockABarIn(Dock);
  return BarManagerByForm(Form)->Bars()->Items(0);
}

POINT CentreOfLink(TdxBarItemLink* Link) {
  const RECT r = Link->ItemRect();
  return Link->Owner()->BarControl()->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The user's double click on the dock's free end, the program's call where that left it closed.
TStateOpening OpenCustomizing(TdxBarManager* Manager, TdxBar* Bar) {
  TControl* dock = Bar->DockControl();
  return {{[dock] { SimulateMouseMove(dock->ClientToScreen(POINT{dock->Width() - 4, dock->Height() / 2})); },
           [dock] {
             const POINT end = dock->ClientToScreen(POINT{dock->Width() - 4, dock->Height() / 2});
             SimulateClick(TSimButton::Left, end);
             SimulateClick(TSimButton::Left, end);
           },
           [Manager] {
             if (!Manager->IsCustomizing()) Manager->SetCustomizing(true);
           }},
          [Manager](std::size_t) { return Manager->IsCustomizing(); }};
}

template <class T>
T* MadeOnForm(TComponent* Owner) {
  return static_cast<T*>(MakeComponent(T::StaticClass(), Owner, nullptr));
}

}  // namespace

void RegisterDxBarsStateOpeners() {
  // A sub-menu on a docked bar holding another one: the first opened by a click, the second by
  // the keys that walk into it.
  RegisterStateOpener(TFreeState::NestedPopup, TCustomdxBarSubItem::StaticClass(),
                      [](TComponent* Component, TWinControl* Parent) {
                        TCustomForm* form = GetParentForm(Parent);
                        auto* outer = static_cast<TCustomdxBarSubItem*>(Component);
                        if (outer->BarManager() != BarManagerByForm(form)) return TStateOpening{};
                        auto* inner = MadeOnForm<TdxBarSubItem>(form);
                        inner->SetCaption(u"Inner");
                        inner->ItemLinks()->Add()->SetItem(MadeOnForm<TdxBarButton>(form));
                        outer->SetCaption(u"Outer");
                        outer->ItemLinks()->Add()->SetItem(inner);
                        TdxBarItemLink* link = DockedBar(form, Parent)->ItemLinks()->Add();
                        link->SetItem(outer);
                        return TStateOpening{{[link] { SimulateClick(TSimButton::Left, CentreOfLink(link)); },
                                              [] { SimulateKeyPress(VK_DOWN); }, [] { SimulateKeyPress(VK_RIGHT); }},
                                             NestedPopupOpen};
                      });
  RegisterStateOpener(TFreeState::Customizing, TdxBarItem::StaticClass(), [](TComponent* Component, TWinControl* Parent) {
    TCustomForm* form = GetParentForm(Parent);
    auto* item = static_cast<TdxBarItem*>(Component);
    if (!item->BarManager() || item->BarManager() != BarManagerByForm(form)) return TStateOpening{};
    TdxBar* bar = DockedBar(form, Parent);
    bar->ItemLinks()->Add()->SetItem(item);
    return OpenCustomizing(item->BarManager(), bar);
  });
  RegisterStateOpener(TFreeState::Customizing, TdxBarManager::StaticClass(), [](TComponent* Component, TWinControl* Parent) {
    TCustomForm* form = GetParentForm(Parent);
    auto* manager = static_cast<TdxBarManager*>(Component);
    if (manager != BarManagerByForm(form)) return TStateOpening{};
    return OpenCustomizing(manager, DockedBar(form, Parent));
  });
  RegisterStateOpener(TFreeState::Customizing, TdxBarDockControl::StaticClass(), [](TComponent* Component, TWinControl* Parent) {
    TCustomForm* form = GetParentForm(Parent);
    TdxBar* bar = DockedBar(form, Parent, static_cast<TdxBarDockControl*>(Component));
    return OpenCustomizing(BarManagerByForm(form), bar);
  });
}
