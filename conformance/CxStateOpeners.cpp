// The states the cx family's classes offer of their own: a combo box dropped down inside a popup
// edit's pop-up (either one the class in the state), the grid's customization form, and its
// column filter dialog in a modal loop; and a button's drop-down kind, that shows its menu.
#include "conformance/FreeStates.h"
#include "cx/foundation/cxButtons.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxPopupEdit.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableFiltering.h"
#include "cx/grid/cxGridTableView.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/win/Input.h"

namespace {

std::vector<std::function<void()>> DropBothSteps(TcxCustomDropDownEdit* Outer, TcxCustomDropDownEdit* Inner) {
  return DropNestedSteps(Outer, [Outer] { return Outer->DroppedDown(); }, Inner, [Inner] { return Inner->DroppedDown(); });
}

// A combo box drops down only with items to list.
void GiveItems(TcxCustomComboBox* Combo) {
  if (Combo->ActiveProperties()->Items()->Count() == 0)
    for (const char16_t* item : {u"Один", u"Два", u"Три"}) Combo->ActiveProperties()->Items()->Add(item);
}

TcxComboBox* ComboOn(TComponent* Owner, TPanel* Parent) {
  auto* combo = new TcxComboBox(Owner);
  PlaceOnPopupPanel(combo, Parent);
  GiveItems(combo);
  return combo;
}

// A table view with two columns, one hidden (the customization form lists it), in a grid's level.
TcxGridTableView* ViewWithColumns(TcxGridTableView* View, TcxCustomGrid* Grid) {
  for (const char16_t* caption : {u"Фамилия", u"Город"}) View->CreateColumn()->SetCaption(caption);
  View->VisibleItems(View->VisibleItemCount() - 1)->SetVisible(false);
  Grid->RootLevel()->AddLevel()->SetGridView(View);
  return View;
}

// The table view of a grid made with none, or the grid of a view made in none; nullptr when the
// component is a view of another kind.
TcxGridTableView* ShownTableView(TComponent* Component, TWinControl* Parent) {
  TComponent* form = GetParentForm(Parent);
  if (auto* grid = dynamic_cast<TcxCustomGrid*>(Component)) {
    if (auto* view = dynamic_cast<TcxGridTableView*>(grid->ActiveView())) return view;
    return grid->ActiveView() ? nullptr : ViewWithColumns(new TcxGridTableView(form), grid);
  }
  auto* view = dynamic_cast<TcxGridTableView*>(Component);
  if (!view || view->Control()) return view;
  auto* grid = new TcxGrid(form);
  grid->SetParent(Parent);
  grid->SetBounds(4, 4, 380, 220);
  return ViewWithColumns(view, grid);
}

TStateOpening OpenCustomization(TComponent* Component, TWinControl* Parent) {
  TcxGridTableView* view = ShownTableView(Component, Parent);
  if (!view) return {};
  TcxControl* grid = view->Control();
  return {{[grid] { SimulateClick(TSimButton::Left, grid->ClientToScreen(POINT{grid->Width() / 2, 10})); },
           [view] { view->Controller()->SetCustomization(true); }},
          [view](std::size_t) { return view->Controller()->Customization(); }};
}

TStateOpening OpenColumnFilterDialog(TComponent* Component, TWinControl* Parent) {
  TcxGridTableView* view = ShownTableView(Component, Parent);
  if (!view || view->VisibleItemCount() == 0) return {};
  TcxCustomGridTableItem* column = view->VisibleItems(0);
  return {StepsOpeningFromTimer(GetParentForm(Parent), [view, column] { view->Filtering()->RunFilterDialog(column); }),
          InModalLoop};
}

}  // namespace

void RegisterCxStateOpeners() {
  // A drop-down edit of any kind inside a popup edit's pop-up, dropped down there.
  RegisterStateOpener(TFreeState::NestedPopup, TcxCustomDropDownEdit::StaticClass(),
                      [](TComponent* Component, TWinControl* Parent) {
                        auto* inner = static_cast<TcxCustomDropDownEdit*>(Component);
                        if (auto* combo = dynamic_cast<TcxCustomComboBox*>(inner)) GiveItems(combo);
                        auto* outer = new TcxPopupEdit(GetParentForm(Parent));
                        outer->ActiveProperties()->SetPopupControl(NestInPopupPanel(outer, inner, Parent));
                        return TStateOpening{DropBothSteps(outer, inner), NestedPopupOpen};
                      });
  // A popup edit whose pop-up holds a combo box, dropped down there.
  RegisterStateOpener(TFreeState::NestedPopup, TcxCustomPopupEdit::StaticClass(),
                      [](TComponent* Component, TWinControl* Parent) {
                        auto* outer = static_cast<TcxCustomPopupEdit*>(Component);
                        TComponent* form = GetParentForm(Parent);
                        TPanel* panel = HiddenPopupPanel(form, Parent);
                        outer->ActiveProperties()->SetPopupControl(panel);
                        return TStateOpening{DropBothSteps(outer, ComboOn(form, panel)), NestedPopupOpen};
                      });
  RegisterLinkShowingMode(TcxCustomButton::StaticClass(), [](TComponent* Component) {
    static_cast<TcxCustomButton*>(Component)->SetKind(cxbkDropDownButton);
  });
  for (TClass cls : {TcxCustomGrid::StaticClass(), TcxGridTableView::StaticClass()}) {
    RegisterStateOpener(TFreeState::Customizing, cls, OpenCustomization);
    RegisterStateOpener(TFreeState::ModalLoop, cls, OpenColumnFilterDialog);
  }
}
