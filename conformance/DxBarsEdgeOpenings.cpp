// The bars' windows their manager opens: a button's hint after the mouse rests on it, the toolbars
// menu a right click on a dock opens, the customizing menu of a link right-clicked while
// customizing, each page of the customizing window, a combo's list and a sub-menu with its shadow
// in the flat style; and, while the manager's form is designed, the customizing window's design
// pages, its commands menu and the dialogs and editor opened from them. The bars' headers clash
// with the other families': a file of their own.
#include <string>

#include "conformance/ComponentMakers.h"
#include "conformance/EdgeOpenings.h"
#include "conformance/FreeStates.h"
#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarCheckableButton.h"
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarCustomizingStrs.h"
#include "dx/bars/dxBarDesignMenu.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarItem.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubMenuEditor.h"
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

// The middle of a rectangle of the control's client area, on the screen.
POINT CentreOnScreen(TControl* Control, const RECT& Rect) {
  return Control->ClientToScreen(POINT{(Rect.left + Rect.right) / 2, (Rect.top + Rect.bottom) / 2});
}
POINT CentreOnScreen(TControl* Control) { return CentreOnScreen(Control, Control->ClientRect()); }

POINT CentreOf(TdxBarItemLink* Link) { return CentreOnScreen(Link->Owner()->BarControl(), Link->ItemRect()); }

// A point on the link that stays where it is on the screen whatever the font: a menu opened at the
// mouse opens at the same place under any font.
POINT NearTopLeftOf(TdxBarItemLink* Link) {
  const RECT r = Link->ItemRect();
  return Link->Owner()->BarControl()->ClientToScreen(POINT{r.left + 6, r.top + 6});
}

// The user's click on the customizing window's tab of that page.
void ClickPageTab(int Page) {
  if (TdxBarCustomizingForm* form = GetCustomizingForm(); form && Page < form->PageControl->PageCount())
    SimulateClick(TSimButton::Left, CentreOnScreen(form->PageControl, form->PageControl->TabRect(Page)));
}

// A link to Item added to the docked bar.
TdxBarItemLink* LinkOnTheBar(TCustomForm* Form, TWinControl* Parent, TdxBarItem* Item) {
  TdxBarItemLink* first = DockedLink(Form, Parent);
  TdxBarItemLink* link = first->Owner()->Add();
  link->SetItem(Item);
  return link;
}

// The customizing window's page, the user's click on its tab; a designer's pages (all commands,
// groups) show only while the manager's form is designed, as the designer customizes it.
TStateOpening CustomizingPage(TComponent* Component, TWinControl* Parent, int Page, bool Designed) {
  auto* manager = static_cast<TdxBarManager*>(Component);
  DockedLink(GetParentForm(Parent), Parent);
  if (Designed) manager->SetDesigning(true, false);
  auto pages = [] {
    TdxBarCustomizingForm* form = GetCustomizingForm();
    return form ? form->PageControl : nullptr;
  };
  return TStateOpening{{[manager] { manager->SetCustomizing(true); }, [Page] { ClickPageTab(Page); }},
                       [pages, Page](std::size_t) { return pages() && pages()->ActivePageIndex() == Page; }};
}

void AdvanceClock(Int64 Milliseconds) {
  if (auto* clock = dynamic_cast<VirtualClock*>(&Clock())) clock->Advance(Milliseconds);
}

// The form as a designer has it: the manager designed, its bar docked on Parent.
void DesignedWithABar(TdxBarManager* Manager, TWinControl* Parent) {
  DockedLink(GetParentForm(Parent), Parent);
  Manager->SetDesigning(true, false);
}

// The designer's steps on a designed form's customizing window (opened by the first step) up to
// the commands menu dropped down: the commands page's tab, then, after Before (a row of the
// list clicked), the commands' modify button.
std::vector<std::function<void()>> CommandsMenuSteps(TdxBarManager* Manager, TWinControl* Parent,
                                                     std::function<void()> Before = [] {}) {
  DesignedWithABar(Manager, Parent);
  return {[Manager] { Manager->SetCustomizing(true); }, [] { ClickPageTab(1); }, std::move(Before), [] {
            if (TdxBarCustomizingForm* form = GetCustomizingForm(); form && form->CommandsPopupButton)
              SimulateClick(TSimButton::Left, CentreOnScreen(form->CommandsPopupButton));
          }};
}

// Steps (each followed by the looks RunEdgeOpening gives it) enough for the messages a window
// handles while it opens, before it shows.
constexpr int kLooksForPendingMessages = 12;

// A click on the open design menu's entry of that text; the menu takes no click the moment it opens.
std::function<void()> DesignMenuEntry(int TextId) {
  return [TextId] {
    TdxBarDesignMenu* menu = OpenDesignMenu();
    if (!menu) return;
    for (int i = 0; i < menu->ItemLinks()->Count(); ++i)
      if (TdxBarItemLink* link = menu->ItemLinks()->Items(i); link->Item()->Tag() == TextId) {
        AdvanceClock(1000);
        SimulateClick(TSimButton::Left, CentreOnScreen(menu, link->ItemRect()));
        return;
      }
  };
}

// What the designer opens from the customizing window of a designed form: the commands menu, the
// add-item dialog and the sub-menu editor from it, and the group members' dialog from the groups
// page's buttons.
void RegisterDesignedOpenings() {
  RegisterEdgeOpening("TdxBarManager designed, commands menu", u"TdxBarManager", [](TComponent* Component, TWinControl* Parent) {
    return TStateOpening{CommandsMenuSteps(static_cast<TdxBarManager*>(Component), Parent),
                         [](std::size_t) { return OpenDesignMenu() != nullptr; }};
  });
  RegisterEdgeOpening("TdxBarManager designed, add-item dialog", u"TdxBarManager", [](TComponent* Component, TWinControl* Parent) {
    std::vector<std::function<void()>> steps = CommandsMenuSteps(static_cast<TdxBarManager*>(Component), Parent);
    steps.push_back(DesignMenuEntry(dxSBAR_ADD));
    return TStateOpening{std::move(steps), InModalLoop};
  });
  // A sub-menu among the default category's commands, its row clicked before the menu drops down.
  RegisterEdgeOpening("TdxBarManager designed, sub-menu editor", u"TdxBarManager", [](TComponent* Component, TWinControl* Parent) {
    TCustomForm* owner = GetParentForm(Parent);
    auto* sub = MadeOnForm<TdxBarSubItem>(owner);
    sub->SetCaption(u"Меню");
    sub->ItemLinks()->Add()->SetItem(MadeOnForm<TdxBarButton>(owner));
    std::vector<std::function<void()>> steps =
        CommandsMenuSteps(static_cast<TdxBarManager*>(Component), Parent, [sub] {
          TdxBarCustomizingForm* form = GetCustomizingForm();
          const int index = form ? form->LCommands->Items()->IndexOfObject(sub) : -1;
          if (index >= 0) SimulateClick(TSimButton::Left, CentreOnScreen(form->LCommands, form->LCommands->ItemRect(index)));
        });
    steps.push_back(DesignMenuEntry(dxSBAR_SUBMENUEDITOR));
    // The editor shows once it has let the messages pending then be handled (the looks of its
    // loop take the steps meanwhile): looks enough for them before it is looked for.
    for (int i = 0; i < kLooksForPendingMessages; ++i) steps.push_back([] {});
    return TStateOpening{std::move(steps), [](std::size_t) {
                           TdxBarSubMenuEditor* editor = GetSubMenuEditor();
                           return editor && editor->HandleAllocated() && IsWindowVisible(editor->Handle());
                         }};
  });
  // The groups page's tab, a new group and its members' Add... button: the dialog in a modal loop.
  RegisterEdgeOpening("TdxBarManager designed, group members' dialog", u"TdxBarManager", [](TComponent* Component, TWinControl* Parent) {
    auto* manager = static_cast<TdxBarManager*>(Component);
    DesignedWithABar(manager, Parent);
    auto click = [](TButton* TdxBarCustomizingForm::*Button) {
      return [Button] {
        if (TdxBarCustomizingForm* form = GetCustomizingForm()) SimulateClick(TSimButton::Left, CentreOnScreen(form->*Button));
      };
    };
    return TStateOpening{{[manager] { manager->SetCustomizing(true); }, [] { ClickPageTab(4); },
                          click(&TdxBarCustomizingForm::btnGroupAdd), click(&TdxBarCustomizingForm::btnGroupItemAdd)},
                         InModalLoop};
  });
}

}  // namespace

void RegisterDxBarsEdgeOpenings() {
  // The mouse onto the button and resting there past the hint's delay, on the virtual clock.
  RegisterEdgeOpening("TdxBarManager hint", u"TdxBarManager", [](TComponent* Component, TWinControl* Parent) {
    auto* manager = static_cast<TdxBarManager*>(Component);
    manager->SetShowHint(true);
    TdxBarItemLink* link = DockedLink(GetParentForm(Parent), Parent);
    // Near the button's top left: the hint shows below the mouse, which is there whatever the font.
    std::vector<std::function<void()>> steps{[link] { SimulateMouseMove(NearTopLeftOf(link)); },
                                             [link] {
                                               SimulateMouseMove(POINT{NearTopLeftOf(link).x + 1, NearTopLeftOf(link).y});
                                             }};
    for (int i = 0; i < 10; ++i) steps.push_back([] { AdvanceClock(100); });
    return TStateOpening{std::move(steps), [](std::size_t opened) { return opened > 0; }};
  });
  // The pages a user sees, and the all-commands and groups pages a designer sees besides.
  for (int page = 0; page < 5; ++page) {
    const bool designed = page >= 3;
    RegisterEdgeOpening("TdxBarManager customizing" + std::string(designed ? " while designed" : "") + ", page " +
                            std::to_string(page + 1),
                        u"TdxBarManager", [page, designed](TComponent* Component, TWinControl* Parent) {
                          return CustomizingPage(Component, Parent, page, designed);
                        });
  }
  RegisterDesignedOpenings();
  // The toolbars page's "New..." button: the name dialog in a modal loop.
  RegisterEdgeOpening("TdxBarManager new toolbar's name dialog", u"TdxBarManager", [](TComponent* Component, TWinControl* Parent) {
    auto* manager = static_cast<TdxBarManager*>(Component);
    DockedLink(GetParentForm(Parent), Parent);
    return TStateOpening{{[manager] { manager->SetCustomizing(true); },
                          [] {
                            if (TdxBarCustomizingForm* form = GetCustomizingForm())
                              SimulateClick(TSimButton::Left, CentreOnScreen(form->BBarNew));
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
  // A right click near the top of the dock, where it is whatever the font.
  RegisterEdgeOpening("TdxBarManager toolbars menu", u"TdxBarManager", [](TComponent*, TWinControl* Parent) {
    TdxBarItemLink* link = DockedLink(GetParentForm(Parent), Parent);
    TControl* dock = link->Owner()->BarControl()->Parent();
    return TStateOpening{{[dock] {
                           SimulateClick(TSimButton::Right, dock->ClientToScreen(POINT{dock->Width() - 4, 4}));
                         }},
                         [](std::size_t opened) { return opened > 0; }};
  });
  RegisterEdgeOpening("TdxBarManager customizing menu", u"TdxBarManager", [](TComponent* Component, TWinControl* Parent) {
    auto* manager = static_cast<TdxBarManager*>(Component);
    TdxBarItemLink* link = DockedLink(GetParentForm(Parent), Parent);
    return TStateOpening{{[manager] { manager->SetCustomizing(true); },
                          [link] { SimulateClick(TSimButton::Right, NearTopLeftOf(link)); }},
                         [](std::size_t opened) { return opened > 1; }};
  });
}
