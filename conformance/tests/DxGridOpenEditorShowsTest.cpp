// A dx grid's link column, its cell's editor opened by a click as a user opens it: a value of a kind
// the column shows (the link colour, the cell colour, the font, the alignment) set on the column
// before the editor opens paints otherwise than the editor as opened. Set while the editor is open,
// the grid lays its columns out again, which closes the editor ("the engine's own `RefreshColumns`
// runs first, then `CloseEditor`"): the cell then paints as one given the value before it was opened
// and closed again with Esc.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "conformance/ClassSweep.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/win/Input.h"

namespace {

class TLinkGridOnForm {
 public:
  TLinkGridOnForm() {
    auto* data = new TMemoryDataSet(form_.Form());
    data->AddFieldDef(u"ID", ftInteger);
    data->AddFieldDef(u"LINK", ftString);
    data->AddRow({Variant(1), Variant(u"http://example.org")});
    data->Open();
    source_ = new TDataSource(form_.Form());
    source_->SetDataSet(data);
  }

  // A fresh grid with the link column, `beforeOpen` run on the column, its cell's editor opened by a
  // click and the caret put after the text; the column.
  TdxDBTreeListColumn* Open(const std::function<void(TdxDBTreeListColumn*)>& beforeOpen) {
    TdxDBTreeListColumn* column = nullptr;
    auto* grid = static_cast<TdxDBGrid*>(form_.Make(TdxDBGrid::StaticClass(), [&](TControl* control) {
      auto* made = static_cast<TdxDBGrid*>(control);
      made->SetBounds(16, 16, 260, 120);
      column = made->CreateColumnEx(TdxDBGridHyperLinkColumn::StaticClass(), made);
      column->SetFieldName(u"LINK");
      column->SetWidth(200);
      made->SetKeyField(u"ID");
      made->SetDataSource(source_);
    }));
    if (beforeOpen) beforeOpen(column);
    form_.Settle();
    RECT cell{};
    grid->GetCellRect(grid->GetAbsoluteNode(0), 0, cell);
    const POINT middle = grid->ClientToScreen(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    SimulateMouseMove(middle);
    SimulateMouseDown(TSimButton::Left, middle);
    SimulateMouseUp(TSimButton::Left, middle);
    form_.Settle();
    EXPECT_NE(grid->InplaceEditor(), nullptr) << "the click opens the cell's editor";
    CaretToEnd();
    return column;
  }
  void Escape() {
    SimulateKeyPress(VK_ESCAPE, 0);
    form_.Settle();
  }
  void CaretToEnd() {
    SimulateKeyPress(VK_END, 0);
    form_.Settle();
  }
  TFormPixels Capture() {
    form_.Settle();
    return form_.Capture();
  }
  void KeepScreen(const std::string& step) const { form_.KeepScreen(step); }

 private:
  TSweepForm form_;
  TDataSource* source_ = nullptr;
};

}  // namespace

TEST(DxGridOpenEditorShows, AValueShownSetOnTheColumnOfAnOpenLinkEditorShowsInTheCellItClosesTo) {
  TLinkGridOnForm grid;
  std::vector<TSweptProperty> properties;
  for (const TSweptProperty& property : SweptProperties(grid.Open({})))
    if (ShowsOnControl(property)) properties.push_back(property);
  const TFormPixels opened = grid.Capture();
  int cases = 0;
  std::string faults;
  for (const TSweptProperty& property : properties) {
    TSweepValue value;
    bool taken = false;
    grid.Open([&](TdxDBTreeListColumn* column) {
      value = SampleValue(column, property);
      taken = property.Set(column, value);
    });
    if (!taken) continue;
    ++cases;
    const std::string where = StringToUtf8(property.Path) + " = " + property.Text(value);
    const TFormPixels setBefore = grid.Capture();
    if (!CountDifferingPixels(opened, setBefore) &&
        !FindAllowedDifference(TSweepCheck::Shows, TdxDBGridHyperLinkColumn::StaticClass(), property.Path,
                               u"(pixels on an open editor)"))
      faults += where + ": set before it opened, paints as opened\n";
    grid.Open([&](TdxDBTreeListColumn* column) { property.Set(column, value); });
    grid.Escape();
    const TFormPixels closedWithIt = grid.Capture();
    TdxDBTreeListColumn* column = grid.Open({});
    ASSERT_TRUE(property.Set(column, value)) << where;
    if (int n = CountDifferingPixels(closedWithIt, grid.Capture())) {
      faults += where + ": set while open, " + std::to_string(n) + " pixels differ from the cell closed with it\n";
      grid.KeepScreen("link-column-" + StringToUtf8(property.Path));
    }
  }
  EXPECT_GT(cases, 3);
  EXPECT_TRUE(faults.empty()) << faults;
}
