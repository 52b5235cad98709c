// A press on a column header tells the column's handler first, then the view's; the sort that a
// click asks for follows on the release.
#include "cx/grid/cxGridTableView.h"

void TcxGridColumn::DoHeaderClick() {
  if (OnHeaderClick) OnHeaderClick(this);
  if (auto* view = dynamic_cast<TcxGridTableView*>(GridView())) view->DoColumnHeaderClick(this);
}

void TcxGridTableView::DoColumnHeaderClick(TcxGridColumn* AColumn) {
  if (OnColumnHeaderClick) OnColumnHeaderClick(this, AColumn);
}
