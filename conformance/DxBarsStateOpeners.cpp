// The states the dx bars offer of their own: a bar sub-menu opened from another one, the bar
// manager's customizing (its items, docks and the manager itself), a hover pending in the
// quick-customizing window a toolbar's mark opens, a pop-up menu shown in its own loop and a bar
// combo's list dropped down. The bars' headers clash with the tree lists': a file of their own.
#include <algorithm>

#include "conformance/ComponentMakers.h"
#include "conformance/FreeStates.h"
#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarQuickCustomizing.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/NumberText.h"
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

// More buttons than the toolbar has room for: the last links go to the quick-customizing window.
constexpr int kOverflowingButtons = 40;

// The bar docked on Parent grown past its dock's width, ending in Overflowing (when given) and a
// sub-menu holding a sub-menu; the mark on, as the enhanced style shows it. The outer sub-menu.
TdxBarSubItem* OverflowingBar(TCustomForm* Form, TWinControl* Parent, TdxBarItem* Overflowing,
                              TdxBarDockControl* Dock = nullptr) {
  TdxBar* bar = DockedBar(Form, Parent, Dock);
  BarManagerByForm(Form)->SetStyle(bmsEnhanced);
  for (int i = 0; i < kOverflowingButtons; ++i) {
    auto* button = MadeOnForm<TdxBarButton>(Form);
    button->SetCaption(u"Button " + IntToStr(i));
    bar->ItemLinks()->Add()->SetItem(button);
  }
  auto* inner = MadeOnForm<TdxBarSubItem>(Form);
  inner->SetCaption(u"Inner");
  inner->ItemLinks()->Add()->SetItem(MadeOnForm<TdxBarButton>(Form));
  auto* outer = MadeOnForm<TdxBarSubItem>(Form);
  outer->SetCaption(u"Outer");
  if (Overflowing) outer->ItemLinks()->Add()->SetItem(Overflowing);
  outer->ItemLinks()->Add()->SetItem(inner);
  bar->ItemLinks()->Add()->SetItem(outer);
  return outer;
}

// The link of Item in the open quick-customizing window, or none.
TdxBarItemLink* QuickLinkOf(TdxBarItem* Item) {
  TdxBarQuickControl* quick = OpenQuickControl();
  TdxBarItemLinks* links = quick ? quick->ItemLinks() : nullptr;
  for (int i = 0; links && i < links->Count(); ++i)
    if (links->Items(i)->Item() == Item) return links->Items(i);
  return nullptr;
}

// The user's click on the toolbar's mark, then on Outer in the window it opens, then the mouse
// onto the last entry of Outer's menu (a sub-menu) and resting there less than its delay.
TStateOpening HoverInQuickWindow(TdxBarSubItem* Outer) {
  TdxBarItemLinks* outerLinks = Outer->ItemLinks();
  auto markCentre = [Outer] {
    TdxBarControl* toolbar = Outer->BarManager()->Bars()->Items(0)->Control();
    const RECT mark = toolbar->GetMarkRect();
    return toolbar->ClientToScreen(POINT{(mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2});
  };
  auto onInner = [outerLinks] {
    TdxBarItemLink* inner = outerLinks->Items(outerLinks->Count() - 1);
    if (outerLinks->BarControl() && inner->Control()) SimulateMouseMove(CentreOfLink(inner));
  };
  return {{[markCentre] { SimulateMouseMove(markCentre()); },
           [markCentre] { SimulateClick(TSimButton::Left, markCentre()); },
           [Outer] {
             if (TdxBarItemLink* link = QuickLinkOf(Outer)) SimulateClick(TSimButton::Left, CentreOfLink(link));
           },
           onInner, onInner},
          [](std::size_t) { return OpenQuickControl() && TdxBarSubItemControl::HasPendingTimer(); }};
}

// A pop-up menu of two commands shown by a program's command (a timer's tick) at a point over
// Parent: its loop reads the steps after these.
TStateOpening PopupMenuInItsLoop(TdxBarPopupMenu* Menu, TWinControl* Parent) {
  TCustomForm* form = GetParentForm(Parent);
  if (Menu->BarManager() != BarManagerByForm(form)) return TStateOpening{};
  for (const char16_t* caption : {u"First", u"Second"}) {
    auto* button = MadeOnForm<TdxBarButton>(form);
    button->SetCaption(caption);
    Menu->ItemLinks()->Add()->SetItem(button);
  }
  const POINT at = Parent->ClientToScreen(POINT{40, 40});
  const TWeakComponent<TdxBarPopupMenu> menu(Menu);
  // The timer belongs to the application: its tick is still on the stack when the menu's form goes.
  return TStateOpening{StepsOpeningFromTimer(Application, [menu, at] {
                         if (menu) menu->Popup(at.x, at.y);
                       }),
                       [menu](std::size_t) { return menu && menu->IsOpen(); }};
}

// A combo of three lines on a docked bar, its list dropped down by a click on its button.
TStateOpening ComboDroppedDown(TdxBarCombo* Combo, TWinControl* Parent) {
  TCustomForm* form = GetParentForm(Parent);
  if (Combo->BarManager() != BarManagerByForm(form)) return TStateOpening{};
  for (const char16_t* line : {u"One", u"Two", u"Three"}) Combo->Items()->Add(line);
  TdxBarItemLink* link = DockedBar(form, Parent)->ItemLinks()->Add();
  link->SetItem(Combo);
  auto button = [link] {
    const RECT r = link->ItemRect();
    return link->Owner()->BarControl()->ClientToScreen(POINT{r.right - 5, (r.top + r.bottom) / 2});
  };
  return TStateOpening{{[button] { SimulateMouseMove(button()); }, [button] { SimulateClick(TSimButton::Left, button()); }},
                       [](std::size_t opened) { return opened > 0; }};
}

}  // namespace

void RegisterDxBarsStateOpeners() {
  RegisterStateOpener(TFreeState::ModalLoop, TdxBarPopupMenu::StaticClass(), [](TComponent* Component, TWinControl* Parent) {
    return PopupMenuInItsLoop(static_cast<TdxBarPopupMenu*>(Component), Parent);
  });
  RegisterStateOpener(TFreeState::DroppedDown, TdxBarCombo::StaticClass(), [](TComponent* Component, TWinControl* Parent) {
    return ComboDroppedDown(static_cast<TdxBarCombo*>(Component), Parent);
  });
  RegisterStateOpener(TFreeState::HoverPending, TdxBarItem::StaticClass(), [](TComponent* Component, TWinControl* Parent) {
    TCustomForm* form = GetParentForm(Parent);
    auto* item = static_cast<TdxBarItem*>(Component);
    if (!item->BarManager() || item->BarManager() != BarManagerByForm(form)) return TStateOpening{};
    // The library's own items (a system menu's) are freed by it as the window opens: no user places them.
    if (std::ranges::count(TemporaryItems(), item) > 0) return TStateOpening{};
    return HoverInQuickWindow(OverflowingBar(form, Parent, item));
  });
  RegisterStateOpener(TFreeState::HoverPending, TdxBarManager::StaticClass(), [](TComponent* Component, TWinControl* Parent) {
    TCustomForm* form = GetParentForm(Parent);
    if (Component != BarManagerByForm(form)) return TStateOpening{};
    return HoverInQuickWindow(OverflowingBar(form, Parent, nullptr));
  });
  RegisterStateOpener(TFreeState::HoverPending, TdxBarDockControl::StaticClass(), [](TComponent* Component, TWinControl* Parent) {
    TCustomForm* form = GetParentForm(Parent);
    return HoverInQuickWindow(OverflowingBar(form, Parent, nullptr, static_cast<TdxBarDockControl*>(Component)));
  });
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
