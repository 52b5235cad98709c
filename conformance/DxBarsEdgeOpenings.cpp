// The bars' windows their manager opens: a button's hint after the mouse rests on it, the toolbars
// menu a right click on a dock opens, the customizing menu of a link right-clicked while
// customizing, each page of the customizing window, a combo's list and a sub-menu with its shadow
// in the flat style. The bars' headers clash with the other families': a file of their own.
#include <string>

#include "conformance/ComponentMakers.h"
#include "conformance/EdgeOpenings.h"
#include "conformance/FreeStates.h"
#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarItem.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Input.h"

namespace {

// A dock on Parent with the form's bar docked in it, its one button hinted; the button's link.
TdxBarItemLink* DockedLink(TCustomForm* Form, TWinControl* Parent) {
  auto* dock = new TdxBarDockControl(Form);
  dock->SetParent(Parent);
  DockABarIn(dock);
  TdxBarItemLink* link = BarManagerByForm(Form)->Bars()->Items(0)->ItemLinks()->Items(0);
  link->Item()->SetHint(u"Открыть файл");
  return link;
}

POINT CentreOf(TdxBarItemLink* Link) {
  const RECT r = Link->ItemRect();
  return Link->Owner()->BarControl()->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// A link to Item added to the docked bar.
TdxBarItemLink* LinkOnTheBar(TCustomForm* Form, TWinControl* Parent, TdxBarItem* Item) {
  TdxBarItemLink* first = DockedLink(Form, Parent);
  TdxBarItemLink* link = first->Owner()->Add();
  link->SetItem(Item);
  return link;
}

template <class T>
T* MadeOnForm(TComponent* Owner) {
  return static_cast<T*>(MakeComponent(T::StaticClass(), Owner, nullptr));
}

// The customizing window's page, the user's click on its tab.
TStateOpening CustomizingPage(TComponent* Component, TWinControl* Parent, int Page) {
  auto* manager = static_cast<TdxBarManager*>(Component);
  DockedLink(GetParentForm(Parent), Parent);
  auto pages = [] {
    TdxBarCustomizingForm* form = GetCustomizingForm();
    return form ? form->PageControl : nullptr;
  };
  return TStateOpening{{[manager] { manager->SetCustomizing(true); },
                        [pages, Page] {
                          if (TPageControl* control = pages(); control && Page < control->PageCount()) {
                            const RECT tab = control->TabRect(Page);
                            SimulateClick(TSimButton::Left, control->ClientToScreen(POINT{(tab.left + tab.right) / 2,
                                                                                          (tab.top + tab.bottom) / 2}));
                          }
                        }},
                       [pages, Page](std::size_t) { return pages() && pages()->ActivePageIndex() == Page; }};
}

void AdvanceClock(Int64 Milliseconds) {
  if (auto* clock = dynamic_cast<VirtualClock*>(&Clock())) clock->Advance(Milliseconds);
}

}  // namespace

void RegisterDxBarsEdgeOpenings() {
  // The mouse onto the button and resting there past the hint's delay, on the virtual clock.
  RegisterEdgeOpening("TdxBarManager hint", u"TdxBarManager", [](TComponent* Component, TWinControl* Parent) {
    auto* manager = static_cast<TdxBarManager*>(Component);
    manager->SetShowHint(true);
    TdxBarItemLink* link = DockedLink(GetParentForm(Parent), Parent);
    std::vector<std::function<void()>> steps{[link] { SimulateMouseMove(CentreOf(link)); },
                                             [link] { SimulateMouseMove(POINT{CentreOf(link).x + 1, CentreOf(link).y}); }};
    for (int i = 0; i < 10; ++i) steps.push_back([] { AdvanceClock(100); });
    return TStateOpening{std::move(steps), [](std::size_t opened) { return opened > 0; }};
  });
  // The pages a user sees (the all-commands and groups pages show only while designing).
  for (int page = 0; page < 3; ++page)
    RegisterEdgeOpening("TdxBarManager customizing, page " + std::to_string(page + 1), u"TdxBarManager",
                        [page](TComponent* Component, TWinControl* Parent) { return CustomizingPage(Component, Parent, page); });
  // The toolbars page's "New..." button: the name dialog in a modal loop.
  RegisterEdgeOpening("TdxBarManager new toolbar's name dialog", u"TdxBarManager", [](TComponent* Component, TWinControl* Parent) {
    auto* manager = static_cast<TdxBarManager*>(Component);
    DockedLink(GetParentForm(Parent), Parent);
    return TStateOpening{{[manager] { manager->SetCustomizing(true); },
                          [] {
                            if (TdxBarCustomizingForm* form = GetCustomizingForm()) {
                              TControl* button = form->BBarNew;
                              SimulateClick(TSimButton::Left, button->ClientToScreen(POINT{button->Width() / 2, button->Height() / 2}));
                            }
                          }},
                         InModalLoop};
  });
  // A combo on the bar: a click on its button at the right end.
  RegisterEdgeOpening("TdxBarManager combo's list", u"TdxBarManager", [](TComponent*, TWinControl* Parent) {
    TCustomForm* form = GetParentForm(Parent);
    auto* combo = MadeOnForm<TdxBarCombo>(form);
    for (const char16_t* line : {u"Один", u"Два", u"Три"}) combo->Items()->Add(line);
    TdxBarItemLink* link = LinkOnTheBar(form, Parent, combo);
    auto button = [link] {
      const RECT r = link->ItemRect();
      return link->Owner()->BarControl()->ClientToScreen(POINT{r.right - 5, (r.top + r.bottom) / 2});
    };
    return TStateOpening{{[button] { SimulateMouseMove(button()); }, [button] { SimulateClick(TSimButton::Left, button()); }},
                         [](std::size_t opened) { return opened > 0; }};
  });
  // A sub-menu clicked open in the flat style, which draws a shadow beside it.
  RegisterEdgeOpening("TdxBarManager flat sub-menu", u"TdxBarManager", [](TComponent* Component, TWinControl* Parent) {
    TCustomForm* form = GetParentForm(Parent);
    static_cast<TdxBarManager*>(Component)->SetStyle(bmsFlat);
    auto* sub = MadeOnForm<TdxBarSubItem>(form);
    sub->SetCaption(u"Меню");
    sub->ItemLinks()->Add()->SetItem(MadeOnForm<TdxBarButton>(form));
    TdxBarItemLink* link = LinkOnTheBar(form, Parent, sub);
    return TStateOpening{{[link] { SimulateClick(TSimButton::Left, CentreOf(link)); }},
                         [](std::size_t opened) { return opened > 0; }};
  });
  RegisterEdgeOpening("TdxBarManager toolbars menu", u"TdxBarManager", [](TComponent*, TWinControl* Parent) {
    TdxBarItemLink* link = DockedLink(GetParentForm(Parent), Parent);
    TControl* dock = link->Owner()->BarControl()->Parent();
    return TStateOpening{{[dock] {
                           SimulateClick(TSimButton::Right, dock->ClientToScreen(POINT{dock->Width() - 4, dock->Height() / 2}));
                         }},
                         [](std::size_t opened) { return opened > 0; }};
  });
  RegisterEdgeOpening("TdxBarManager customizing menu", u"TdxBarManager", [](TComponent* Component, TWinControl* Parent) {
    auto* manager = static_cast<TdxBarManager*>(Component);
    TdxBarItemLink* link = DockedLink(GetParentForm(Parent), Parent);
    return TStateOpening{{[manager] { manager->SetCustomizing(true); },
                          [link] { SimulateClick(TSimButton::Right, CentreOf(link)); }},
                         [](std::size_t opened) { return opened > 1; }};
  });
}
