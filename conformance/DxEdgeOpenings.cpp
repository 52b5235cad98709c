// The dx family's windows its owners open: the DB grid's filter drop-down from a column's header
// button.
#include "conformance/ComponentMakers.h"
#include "conformance/EdgeOpenings.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridFilter.h"
#include "platform/data/DataSource.h"
#include "platform/forms/Forms.h"
#include "platform/win/Input.h"

void RegisterDxEdgeOpenings() {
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
