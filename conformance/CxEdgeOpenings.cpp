// The cx family's windows and parts its owners show: the grid's column filter drop-down from its
// header's filter button, its scroll bars and size grip when its rows and columns outgrow it, and
// the date edit's month list.
#include "conformance/EdgeOpenings.h"
#include "cx/editors-ext/cxDateEdit.h"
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
  // Twelve columns and sixty rows in a grid of 380x220: both scroll bars and the grip between them.
  RegisterEdgeOpening("TcxGrid outgrown by its view", u"TcxGrid", [](TComponent* Component, TWinControl* Parent) {
    auto* grid = static_cast<TcxGrid*>(Component);
    auto* view = new TcxGridTableView(GetParentForm(Parent));
    grid->SetBounds(4, 4, 380, 220);
    for (int i = 0; i < 12; ++i) view->CreateColumn()->SetCaption(u"Столбец");
    grid->RootLevel()->AddLevel()->SetGridView(view);
    view->DataController()->SetRecordCount(60);
    return TStateOpening{{[grid] { SimulateMouseMove(grid->ClientToScreen(POINT{100, 100})); }},
                         [](std::size_t) { return true; }};
  });
  // Dropped down, then the mouse pressed and held on the month's name at the top of the calendar.
  RegisterEdgeOpening("TcxDateEdit month list", u"TcxDateEdit", [](TComponent* Component, TWinControl*) {
    auto* edit = static_cast<TcxDateEdit*>(Component);
    return TStateOpening{
        {[edit] { SimulateClick(TSimButton::Left, edit->ClientToScreen(POINT{edit->Width() - 6, edit->Height() / 2})); },
         [edit] {
           if (!edit->DroppedDown()) SimulateKeyPress(VK_F4);
         },
         [edit] {
           if (TControl* calendar = edit->Calendar(); calendar && edit->DroppedDown())
             SimulateMouseDown(TSimButton::Left, calendar->ClientToScreen(POINT{calendar->Width() / 2, 8}));
         }},
        [](std::size_t opened) { return opened > 1; }};
  });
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
