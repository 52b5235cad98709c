// Start-up of the toolbar library: its texts, the library-wide services and its cursors.
#include <iterator>

#include "dx/bars/dxBarButtonControl.h"
#include "dx/bars/dxBarComboControl.h"
#include "dx/bars/dxBarEditControl.h"
#include "dx/bars/dxBarContainerItem.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSystemMenu.h"
#include "dx/bars/dxBarGroup.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarQuickCustExtButtonControl.h"
#include "dx/bars/dxBarQuickCustItemControl.h"
#include "dx/bars/dxBarQuickCustomizing.h"
#include "platform/classes/ClassRegistry.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarStrs.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ModuleInit.h"
#include "platform/win/Windows.h"

#include "platform/forms/FormsModules.h"

namespace {

struct TBarCursor {
  // The slot in Screen that holds the cursor. Shutdown clears the same slot by this number.
  TCursor Index;
  const char16_t* Name;
};

constexpr TBarCursor kBarCursors[] = {
    {1041, u"DXBARDRAGCURSOR"},
    {1042, u"DXBARDRAGCOPYCURSOR"},
    {1043, u"DXBARDRAGNODROPCURSOR"},
    {1044, u"DXBAREDITSIZINGCURSOR"},
};

// The item classes with the controls that show their links, in the add-item dialog's order.
struct TBarItemClass {
  // Functions rather than class values, which keeps the table constexpr: StaticClass runs only
  // when a row is registered.
  TClass (*ItemClass)();
  TClass (*ItemControlClass)();
  bool ShowInAddDialog;
};

// Two rows may share a control class, as TdxBarListItem and TdxBarContainerItem do, but each item
// class stands here once, since shutdown unregisters by item class alone. The last three rows are
// registered yet kept out of the add dialog.
constexpr TBarItemClass kBarItemClasses[] = {
    {&TdxBarButton::StaticClass, &TdxBarButtonControl::StaticClass, true},
    {&TdxBarEdit::StaticClass, &TdxBarEditControl::StaticClass, true},
    {&TCustomdxBarCombo::StaticClass, &TCustomdxBarComboControl::StaticClass, true},
    {&TdxBarCombo::StaticClass, &TdxBarComboControl::StaticClass, true},
    {&TdxBarSubItem::StaticClass, &TdxBarSubItemControl::StaticClass, true},
    {&TdxBarListItem::StaticClass, &TdxBarContainerItemControl::StaticClass, true},
    {&TdxBarContainerItem::StaticClass, &TdxBarContainerItemControl::StaticClass, true},
    {&TdxBarQuickCustExtButton::StaticClass, &TdxBarQuickCustExtButtonControl::StaticClass, false},
    {&TdxBarQuickCustItem::StaticClass, &TdxBarQuickCustItemControl::StaticClass, false},
    {&TSystemMenuSubItem::StaticClass, &TSystemMenuSubItemControl::StaticClass, false},
};

// Needs Screen to exist already, because the cursors go into it without a test.
void InitBarsModule() {
  RegisterBarTexts();
  dxbars_internal::InitServices();
  for (TClass cls : {TdxBarManager::StaticClass(), TdxBarGroup::StaticClass(), TdxBarPopupMenu::StaticClass(),
                     TdxBarDockControl::StaticClass()})
    RegisterClass(cls);
  // Registers in table order, so moving a row changes the order in which the classes become known.
  for (const TBarItemClass& c : kBarItemClasses)
    RegisterBarItemClass(c.ItemClass(), c.ItemControlClass(), c.ShowInAddDialog);
  for (const TBarCursor& c : kBarCursors) Screen->SetCursors(c.Index, LoadCursor(nullptr, c.Name));
}

void FinalizeBarsModule() {
  // Undoes the registrations last to first, before the services go.
  for (auto c = std::rbegin(kBarItemClasses); c != std::rend(kBarItemClasses); ++c)
    UnregisterBarItemClass(c->ItemClass());
  dxbars_internal::FinalizeServices();
  // Screen may be gone at shutdown, and then there are no cursor slots left to clear.
  if (!Screen) return;
  for (const TBarCursor& c : kBarCursors) Screen->SetCursors(c.Index, nullptr);
}

}  // namespace

// Every component class of the library, for streams to name (in DxBarsClasses.cpp).
void RegisterDxBarsClasses();

// The forms modules are registered first, since the toolbar start-up uses their Screen. Both ranks
// count from kRankDxBars: +1 for the start-up and +999 for the plain class list, which has no
// finalizer because it holds nothing to release.
void RegisterDxBarsModules() {
  RegisterFormsModules();
  RegisterModule("dxBar", kRankDxBars + 1, &InitBarsModule, &FinalizeBarsModule);
  RegisterModule("DxBarsClasses", kRankDxBars + 999, &RegisterDxBarsClasses, nullptr);
}
