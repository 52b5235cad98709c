// The modal loops of the platform's data controls: the question before a record is deleted, asked
// by the navigator's delete button and by the grid's Ctrl+Delete; and any control's form shown
// modally, as a program's command shows a dialog, the control then clicked.
#include "conformance/ComponentMakers.h"
#include "conformance/FreeStates.h"
#include "platform/data/DataSource.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/dbctrls/DBGrids.h"
#include "platform/forms/Forms.h"
#include "platform/win/Input.h"

namespace {

// The data source linked already (a linked pair's), or one with rows owned by the control's form.
TDataSource* RowsFor(TControl* Control, TDataSource* Linked) {
  if (Linked) return Linked;
  return static_cast<TDataSource*>(MakeComponent(TDataSource::StaticClass(), GetParentForm(Control), nullptr));
}

POINT CentreOnScreen(TControl* Control) { return Control->ClientToScreen(POINT{Control->Width() / 2, Control->Height() / 2}); }

}  // namespace

void RegisterPlatformStateOpeners() {
  RegisterStateOpener(TFreeState::FormModal, TControl::StaticClass(), [](TComponent* Component, TWinControl* Parent) {
    auto* control = static_cast<TControl*>(Component);
    TCustomForm* form = GetParentForm(Parent);
    if (!form || !control->Visible()) return TStateOpening{};
    // The timer belongs to the application: its tick is still on the stack when the form goes.
    std::vector<std::function<void()>> steps{[form] { form->Hide(); }};
    for (auto& step : StepsOpeningFromTimer(Application, [form] { form->ShowModal(); })) steps.push_back(std::move(step));
    steps.push_back([control] { SimulateClick(TSimButton::Left, CentreOnScreen(control)); });
    return TStateOpening{std::move(steps), InModalLoop};
  });
  RegisterStateOpener(TFreeState::ModalLoop, TDBNavigator::StaticClass(), [](TComponent* Component, TWinControl*) {
    auto* navigator = static_cast<TDBNavigator*>(Component);
    navigator->SetDataSource(RowsFor(navigator, navigator->DataSource()));
    navigator->SetConfirmDelete(true);
    TControl* button = navigator->Buttons(nbDelete);
    if (!button || !button->Visible()) return TStateOpening{};
    return TStateOpening{{[at = CentreOnScreen(button)] { SimulateClick(TSimButton::Left, at); }}, InModalLoop};
  });
  RegisterStateOpener(TFreeState::ModalLoop, TCustomDBGrid::StaticClass(), [](TComponent* Component, TWinControl*) {
    auto* grid = static_cast<TCustomDBGrid*>(Component);
    grid->SetDataSource(RowsFor(grid, grid->DataSource()));
    const POINT at = grid->ClientToScreen(POINT{grid->Width() / 2, 30});
    return TStateOpening{{[at] { SimulateClick(TSimButton::Left, at); },
                          [] { SimulateKeyPress(VK_DELETE, 2); }},
                         InModalLoop};
  });
}
