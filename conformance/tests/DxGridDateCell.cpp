#include "conformance/tests/DxGridDateCell.h"

#include <memory>

#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "dx/editors/dxDropDownEdit.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

namespace {

// The middle of the record's date cell, on the screen.
POINT DateCellMiddle(TdxDBGrid* Grid) {
  RECT r{};
  Grid->GetCellRect(Grid->GetAbsoluteNode(0), 0, r);
  return Grid->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The middle of the drop-down button of the cell's open editor, on the screen; the cell's middle
// when no editor with a button is open (the click then opens nothing, and the check says so).
POINT EditorButtonMiddle(TdxDBGrid* Grid) {
  auto* editor = dynamic_cast<TdxInplaceDropDownEdit*>(Grid->InplaceEditor());
  if (!editor || !editor->HandleAllocated()) return DateCellMiddle(Grid);
  RECT w{};
  GetWindowRect(editor->Handle(), &w);
  const int y = (w.bottom - w.top) / 2;
  int right = w.right - w.left - 1;
  while (right >= 0 && editor->ButtonAtWindowPoint(POINT{right, y}) == -1) --right;
  if (right < 0) return DateCellMiddle(Grid);
  int left = right;
  while (left > 0 && editor->ButtonAtWindowPoint(POINT{left - 1, y}) != -1) --left;
  return POINT{w.left + (left + right) / 2, w.top + y};
}

// A click at the point Where gives as the click starts: the grid is laid out by then, not when the
// steps are made.
void AddClick(std::vector<std::function<void()>>& Steps, std::function<POINT()> Where) {
  auto at = std::make_shared<POINT>();
  Steps.push_back([at, Where] {
    *at = Where();
    SimulateMouseMove(*at);
  });
  Steps.push_back([at] { SimulateMouseDown(TSimButton::Left, *at); });
  Steps.push_back([at] { SimulateMouseUp(TSimButton::Left, *at); });
}

}  // namespace

TDxGridDateCell MakeDxGridWithADateCell(TComponent* Owner, TWinControl* Parent, TDateCellDropDown How) {
  auto* data = new TMemoryDataSet(Owner);
  data->AddFieldDef(u"ID", ftInteger);
  data->AddFieldDef(u"BORN", ftDateTime);
  data->AddRow({Variant(1), Variant(45000.25)});
  data->Open();
  auto* source = new TDataSource(Owner);
  source->SetDataSet(data);
  auto* grid = new TdxDBGrid(Owner);
  grid->SetParent(Parent);
  TdxDBTreeListColumn* born = grid->CreateColumnEx(TdxDBGridDateColumn::StaticClass(), grid);
  born->SetFieldName(u"BORN");
  born->SetCaption(u"Родился");
  born->SetWidth(140);
  grid->SetKeyField(u"ID");
  grid->SetDataSource(source);

  TDxGridDateCell cell{grid, {}};
  // The grid shows the cell's editor at the click on the focused cell.
  AddClick(cell.Opening, [grid] { return DateCellMiddle(grid); });
  switch (How) {
    case TDateCellDropDown::ByF4:
      cell.Opening.push_back([] { SimulateKeyPress(VK_F4); });
      break;
    case TDateCellDropDown::ByButton:
      AddClick(cell.Opening, [grid] { return EditorButtonMiddle(grid); });
      break;
  }
  return cell;
}
