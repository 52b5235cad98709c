// The states the dx family's editors, grids and trees offer of their own: an editor dropped down
// inside a popup edit's pop-up, the data grid's custom filter dialog and the tree's question before
// a node is deleted, each in a modal loop; and the in-place editors shown as their hosts show them.
#include "conformance/ComponentMakers.h"
#include "conformance/FreeStates.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbtree/dxtree.h"
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/dxPopupEdit.h"
#include "platform/data/DataSource.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/win/Input.h"

namespace {

TStateOpening DropBoth(TdxInplaceDropDownEdit* Outer, TdxInplaceDropDownEdit* Inner) {
  return {DropNestedSteps(Outer, [Outer] { return Outer->IsDroppedDown(); }, Inner, [Inner] { return Inner->IsDroppedDown(); }),
          NestedPopupOpen};
}

}  // namespace

void RegisterDxStateOpeners() {
  // An in-place editor's window shows only in a host's cell, with the focus and the cell's value,
  // all of it selected.
  RegisterOnScreenShowing(TdxInplaceEdit::StaticClass(), [](TComponent* Component) {
    auto* editor = static_cast<TdxInplaceEdit*>(Component);
    try {
      editor->SetEditValue(Variant(u"12"));
    } catch (const Exception&) {
      // a kind that takes no such value shows its empty one
    }
    RECT cell = editor->BoundsRect();
    InflateRect(&cell, -2, -2);  // the editor takes the cell and its frame
    editor->ShowAt(cell);
  });
  // An editor of any drop-down kind inside a popup edit's pop-up, dropped down there.
  RegisterStateOpener(TFreeState::NestedPopup, TdxInplaceDropDownEdit::StaticClass(),
                      [](TComponent* Component, TWinControl* Parent) {
                        auto* inner = static_cast<TdxInplaceDropDownEdit*>(Component);
                        auto* outer = new TdxInplacePopupEdit(GetParentForm(Parent));
                        outer->SetPopupControl(NestInPopupPanel(outer, inner, Parent));
                        return DropBoth(outer, inner);
                      });
  // A popup edit whose pop-up holds a pick edit, dropped down there.
  RegisterStateOpener(TFreeState::NestedPopup, TdxInplacePopupEdit::StaticClass(),
                      [](TComponent* Component, TWinControl* Parent) {
                        auto* outer = static_cast<TdxInplacePopupEdit*>(Component);
                        TComponent* form = GetParentForm(Parent);
                        TPanel* panel = HiddenPopupPanel(form, Parent);
                        outer->SetPopupControl(panel);
                        auto* pick = new TdxInplacePickEdit(form);
                        PlaceOnPopupPanel(pick, panel);
                        for (const char16_t* item : {u"Один", u"Два", u"Три"}) pick->Items()->Add(item);
                        return DropBoth(outer, pick);
                      });
  // The custom filter dialog of a grid bound to rows, for its first column.
  RegisterStateOpener(TFreeState::ModalLoop, TCustomdxDBGrid::StaticClass(), [](TComponent* Component, TWinControl* Parent) {
    auto* grid = static_cast<TCustomdxDBGrid*>(Component);
    TCustomForm* form = GetParentForm(Parent);
    if (grid->GetColumnCount() == 0)
      for (const char16_t* name : {u"ID", u"NAME"}) grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid)->SetFieldName(name);
    grid->SetKeyField(u"ID");
    if (!grid->DataSource()) grid->SetDataSource(static_cast<TDataSource*>(MakeComponent(TDataSource::StaticClass(), form, nullptr)));
    TdxDBTreeListColumn* column = grid->Columns(0);
    return TStateOpening{StepsOpeningFromTimer(form, [grid, column] { grid->Filter()->ShowCustomDialog(column); }),
                         InModalLoop};
  });
  // The question before the selected node goes, asked when the user presses Delete on it.
  RegisterStateOpener(TFreeState::ModalLoop, TCustomdxTreeView::StaticClass(), [](TComponent* Component, TWinControl*) {
    auto* tree = static_cast<TCustomdxTreeView*>(Component);
    if (tree->Items()->Count() == 0) tree->Items()->Add(nullptr, u"Узел");
    return TStateOpening{{[tree] { SimulateClick(TSimButton::Left, tree->ClientToScreen(POINT{30, 8})); },
                          [] { SimulateKeyPress(VK_DELETE); }},
                         InModalLoop};
  });
}
