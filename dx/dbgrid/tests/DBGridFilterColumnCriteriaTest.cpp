// A condition bound to a grid column under another letter case of its name, its column freed while
// the grid filters by it: the condition stays, unbound, in the texts and the stream.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridFilter.h"
#include "dx/dbgrid/dxGrFltr.h"
#include "dx/treelist/dxTLNode.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/forms/Forms.h"

namespace {

// Builds a form with an in-memory dataset and a grid, then follows one filter condition from
// binding, through the loss of its column, to saving. Conditions refer to columns by component
// name, and LinkItems turns those names into column pointers, so it is called after conditions or
// columns change. The display text, filter text, shown rows and stream are each checked against
// that binding.
class DbfColCritTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(40, 40, 560, 360);
    data = new TMemoryDataSet(form.get());
    data->AddFieldDef(u"ID", ftInteger);
    data->AddFieldDef(u"NAME", ftString, 20);
    data->AddFieldDef(u"DATE FINISH", ftString, 20);
    data->AddFieldDef(u"ФАМИЛИЯ", ftString, 20);
    data->AddFieldDef(u"_x1", ftString, 20);
    data->AddFieldDef(u"PAY", ftCurrency);
    data->AddRow({1, VarFromAnsiString("Anna"), Null(), Null(), Null(), Currency::FromScaled(105000)});
    data->AddRow({2, VarFromAnsiString("ANNA"), Null(), Null(), Null(), Currency::FromScaled(102500)});
    data->AddRow({3, VarFromAnsiString("Boris"), Null(), Null(), Null(), Currency::FromScaled(200000)});
    source = new TDataSource(form.get());
    source->SetDataSet(data);
    grid = new TdxDBGrid(form.get());
    grid->SetName(u"Grid");
    grid->SetParent(form.get());
    grid->SetBounds(0, 0, 540, 320);
    grid->SetKeyField(u"ID");
    grid->SetOptionsDB(kDefaultOptionsDB + TdxDBGridOptionsDB{edgoLoadAllRecords});
    int n = 0;
    // Letters follow this order: ID is colA, NAME colB, _x1 colE, and the column without a field
    // colG.
    for (const char16_t* field : {u"ID", u"NAME", u"DATE FINISH", u"ФАМИЛИЯ", u"_x1", u"PAY", u""}) {
      auto* column = grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), form.get());
      column->SetName(String(u"col") + String(1, char16_t(u'A' + n++)));
      column->SetFieldName(field);
    }
    grid->SetDataSource(source);
    data->Open();
    form->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    // Called while the form is still whole; the unique_ptr destroys it later, together with the
    // dataset, source and grid it owns.
    if (form) form->BeforeDestruction();
  }
  TdxDBTreeListColumn* Col(char Letter) const { return grid->FindDBColumnByName(String(u"col") + String(1, char16_t(Letter))); }
  TdxDBGridCriteria* Criteria() const { return grid->Filter()->Criteria(); }
  // Walks top-level siblings only, which covers the records as long as the grid is not grouped.
  std::vector<int> ShownKeys() const {
    std::vector<int> keys;
    for (auto* node = grid->GetFirstNode(); node; node = node->GetNextSibling())
      keys.push_back(static_cast<int>(GridNode(node)->KeyValue.AsInteger()));
    return keys;
  }

  std::unique_ptr<TForm> form;
  TMemoryDataSet* data = nullptr;
  TDataSource* source = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(DbfColCritTest, ConditionsBindByComponentNameAndOutliveTheirColumn) {
  // A caption unlike the field name shows which of the two each text uses: Person for display,
  // NAME for the filter.
  Col('B')->SetCaption(u"Person");
  auto* item = Criteria()->Root()->AddItem(u"COLb", fokEqual, VarFromAnsiString("Boris"), u"Boris");
  Criteria()->LinkItems();
  auto* bound = static_cast<TdxDBGridCriteriaItem*>(item);
  EXPECT_EQ(bound->Column.Get(), Col('B'));
  EXPECT_EQ(Criteria()->GetDisplayText(), u"(Person = Boris)");
  EXPECT_EQ(Criteria()->GetFilterText(), u"(NAME = 'Boris')");
  // The exact-name search does not find it under another letter case.
  EXPECT_EQ(Criteria()->FindColumnItem(Col('B')), nullptr);

  // Of Anna, ANNA and Boris only the last matches, so key 3 remains.
  grid->Filter()->SetActive(true);
  grid->Filter()->Changed();
  Application->ProcessMessages();
  EXPECT_EQ(ShownKeys(), (std::vector<int>{3}));

  // The filter is still active here. The condition belongs to the criteria, not to the column, so
  // bound stays usable while its Column turns null.
  delete Col('B');
  Criteria()->LinkItems();
  EXPECT_EQ(bound->Column.Get(), nullptr);
  // Starts as 1 so that a Null afterwards proves GetNodeValue wrote the result.
  Variant value = 1;
  bound->GetNodeValue(grid->GetFirstNode(), value);
  EXPECT_TRUE(VarIsNull(value));
  EXPECT_EQ(Criteria()->GetDisplayText(), u"( = Boris)");
  // An unbound condition has no field to name, so it adds nothing to the filter text; the display
  // text keeps its operator and value.
  EXPECT_EQ(Criteria()->GetFilterText(), u"");
  // A second, bound condition shows that the unbound one is skipped without spoiling the rest.
  Criteria()->AddColumnCondition(nullptr, Col('E'), fokEqual, VarFromAnsiString("y"), u"y", false);
  Criteria()->LinkItems();
  EXPECT_EQ(Criteria()->GetFilterText(), u"(_x1 = 'y')");
  TMemoryStream stream;
  Criteria()->SaveToStream(&stream);
  const std::string bytes(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
  // The name is saved as AddItem received it, in its own letter case, even with no column behind
  // it.
  EXPECT_NE(bytes.find("COLb"), std::string::npos);
  EXPECT_EQ(Criteria()->Root()->Count(), 2);
}

}  // namespace
