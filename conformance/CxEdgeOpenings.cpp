// The cx family's windows its owners open: the grid's column filter drop-down from its header's
// filter button.
#include "conformance/EdgeOpenings.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "platform/forms/Forms.h"
#include "platform/win/Input.h"

namespace {

// The filter button of the view's first header cell, on the screen; the cell's right end while
// the header shows none yet.
POINT FilterButtonOf(TcxGridTableView* View) {
  TcxControl* grid = View->Control();
  auto* info = dynamic_cast<TcxGridTableViewInfo*>(View->ViewInfo());
  TcxGridHeaderViewInfo* header = info ? info->HeaderViewInfo() : nullptr;
  if (!header || header->Count() == 0) return grid->ClientToScreen(POINT{8, 8});
  TcxGridColumnHeaderViewInfo* cell = header->Items(0);
  const RECT r = cell->FilterButton() ? cell->FilterButton()->Bounds : cell->Bounds;
  return grid->ClientToScreen(POINT{cell->FilterButton() ? (r.left + r.right) / 2 : r.right - 8, (r.top + r.bottom) / 2});
}

}  // namespace

void RegisterCxEdgeOpenings() {
  // The mouse onto the first column's header (its filter button shows), then a click on the button;
  // the view owns what the drop-down takes (its Filtering).
  RegisterEdgeOpening("TcxGridTableView column filter drop-down", u"TcxGridTableView", [](TComponent* Component, TWinControl* Parent) {
    auto* view = static_cast<TcxGridTableView*>(Component);
    auto* grid = new TcxGrid(GetParentForm(Parent));
    grid->SetParent(Parent);
    grid->SetBounds(4, 4, 380, 220);
    for (const char16_t* caption : {u"Фамилия", u"Город"}) view->CreateColumn()->SetCaption(caption);
    grid->RootLevel()->AddLevel()->SetGridView(view);
    return TStateOpening{{[view] { SimulateMouseMove(FilterButtonOf(view)); },
                          [view] { SimulateMouseMove(FilterButtonOf(view)); },
                          [view] { SimulateClick(TSimButton::Left, FilterButtonOf(view)); }},
                         [](std::size_t opened) { return opened > 0; }};
  });
}
