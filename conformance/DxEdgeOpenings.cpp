// The dx family's windows its owners open: the DB grid's filter drop-down from a column's header
// button, a memo blob edit's pop-up, a popup edit's form, a lookup edit's list, the date edit's
// month list and the graphic editor's tool window.
#include "conformance/ComponentMakers.h"
#include "conformance/EdgeOpenings.h"
#include "conformance/FreeStates.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridFilter.h"
#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxGraphicEdit.h"
#include "dx/editors/dxLookupEdit.h"
#include "dx/editors/dxPopupEdit.h"
#include "dx/editors/dxPopupToolBar.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/forms/Forms.h"
#include "platform/win/Input.h"

namespace {

// The user's click into the editor (the focus given where a host would give it) and Alt+Down, F4 or
// a click on its button at the right end where that left it closed.
std::vector<std::function<void()>> DropDownSteps(TdxInplaceDropDownEdit* Edit) {
  auto at = [Edit](int x) { return Edit->ClientToScreen(POINT{x, Edit->Height() / 2}); };
  return {[at, Edit] { SimulateClick(TSimButton::Left, at(Edit->Width() / 2)); },
          [Edit] {
            if (Edit->CanFocus() && !Edit->Focused()) Edit->SetFocus();
          },
          [] { SimulateKeyPress(VK_DOWN, 4); },
          [Edit] {
            if (!Edit->IsDroppedDown()) SimulateKeyPress(VK_F4);
          },
          [at, Edit] {
            if (!Edit->IsDroppedDown()) SimulateClick(TSimButton::Left, at(Edit->Width() - 6));
          },};
}

bool OpenedAny(std::size_t Opened) { return Opened > 0; }

// A lookup field over a record's ID naming it from a list of two: what a lookup editor edits.
TField* LookupField(TComponent* Owner) {
  auto* list = static_cast<TDataSet*>(MakeComponent(TMemoryDataSet::StaticClass(), Owner, nullptr));  // ID, NAME
  auto* data = new TMemoryDataSet(Owner);
  data->AddFieldDef(u"ID", ftInteger);
  data->FieldDefs()->Items(0)->CreateField(Owner, data);
  auto* lookup = new TStringField(Owner);
  lookup->SetFieldName(u"NAME");
  lookup->SetFieldKind(fkLookup);
  lookup->SetSize(40);
  lookup->SetKeyFields(u"ID");
  lookup->SetLookupDataSet(list);
  lookup->SetLookupKeyFields(u"ID");
  lookup->SetLookupResultField(u"NAME");
  lookup->SetDataSet(data);
  data->AddRow({Variant(1)});
  data->Open();
  data->Edit();  // as a host puts its record in edit when its editor opens
  return lookup;
}

}  // namespace

void RegisterDxEdgeOpenings() {
  RegisterEdgeOpening("TdxInplaceBlobEdit memo pop-up", u"TdxInplaceBlobEdit", [](TComponent* Component, TWinControl*) {
    auto* edit = static_cast<TdxInplaceBlobEdit*>(Component);
    edit->SetBlobKind(bekMemo);
    return TStateOpening{DropDownSteps(edit), OpenedAny};
  });
  RegisterEdgeOpening("TdxInplacePopupEdit pop-up form", u"TdxInplacePopupEdit", [](TComponent* Component, TWinControl* Parent) {
    auto* edit = static_cast<TdxInplacePopupEdit*>(Component);
    edit->SetPopupControl(HiddenPopupPanel(GetParentForm(Parent), Parent));
    return TStateOpening{DropDownSteps(edit), OpenedAny};
  });
  RegisterEdgeOpening("TdxInplaceLookupEdit list", u"TdxInplaceLookupEdit", [](TComponent* Component, TWinControl* Parent) {
    auto* edit = static_cast<TdxInplaceLookupEdit*>(Component);
    edit->SetField(LookupField(GetParentForm(Parent)));
    return TStateOpening{DropDownSteps(edit), OpenedAny};
  });
  // Dropped down, then the mouse pressed and held on the month's name at the top of the calendar.
  RegisterEdgeOpening("TdxInplaceDateEdit month list", u"TdxInplaceDateEdit", [](TComponent* Component, TWinControl*) {
    auto* edit = static_cast<TdxInplaceDateEdit*>(Component);
    std::vector<std::function<void()>> steps = DropDownSteps(edit);
    steps.push_back([edit] {
      if (TWinControl* popup = edit->DropDownWindow)
        SimulateMouseDown(TSimButton::Left, popup->ClientToScreen(POINT{popup->ClientWidth() / 2, 8}));
    });
    return TStateOpening{std::move(steps), [](std::size_t opened) { return opened > 1; }};
  });
  // Its commands set to a tool window instead of a menu, the editor shown where it stands as a host
  // shows it at a cell: the user's double click on the picture.
  RegisterEdgeOpening("TdxInplaceGraphicEdit tool window", u"TdxInplaceGraphicEdit", [](TComponent* Component, TWinControl*) {
    auto* edit = static_cast<TdxInplaceGraphicEdit*>(Component);
    edit->PopupToolBar()->SetIsPopupMenu(false);
    edit->ShowAt(edit->BoundsRect());
    auto middle = [edit] { return edit->ClientToScreen(POINT{edit->Width() / 2, edit->Height() / 2}); };
    return TStateOpening{{[middle] { SimulateMouseMove(middle()); }, [middle] { SimulateClick(TSimButton::Left, middle()); },
                          [middle] { SimulateClick(TSimButton::Left, middle()); }},
                         [edit](std::size_t) {
                           TdxPopupToolBar* tools = edit->ToolBar();
                           return tools->HandleAllocated() && IsWindowVisible(tools->Handle());
                         }};
  });
  // The user's click on the filter button at the right end of the first column's header, the
  // program's call where that left it closed.
  RegisterEdgeOpening("TdxDBGrid filter drop-down", u"TdxDBGrid", [](TComponent* Component, TWinControl* Parent) {
    auto* grid = static_cast<TCustomdxDBGrid*>(Component);
    TCustomForm* form = GetParentForm(Parent);
    if (grid->GetColumnCount() == 0)
      for (const char16_t* name : {u"ID", u"NAME"})
        grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid)->SetFieldName(name);
    grid->SetKeyField(u"ID");
    grid->SetDataSource(static_cast<TDataSource*>(MakeComponent(TDataSource::StaticClass(), form, nullptr)));
    grid->Filter()->SetActive(true);
    auto button = [grid] { return grid->ClientToScreen(POINT{grid->Columns(0)->Width() - 6, 8}); };
    return TStateOpening{{[button] { SimulateMouseMove(button()); },
                          [button] { SimulateClick(TSimButton::Left, button()); },
                          [grid] {
                            if (!grid->FilterDropDownVisible()) grid->ShowFilterDropDown(0);
                          }},
                         [grid](std::size_t) { return grid->FilterDropDownVisible(); }};
  });
}
