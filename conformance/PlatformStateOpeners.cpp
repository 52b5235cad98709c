// The modal loops of the platform's data controls: the question before a record is deleted, asked
// by the navigator's delete button and by the grid's Ctrl+Delete.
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
