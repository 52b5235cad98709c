// A stored layout (the view's and its columns' stored values) loaded into a shown view that is
// already grouped and filtered otherwise: the view then shows and draws what the view the layout
// was taken from shows, whichever of the view and its columns gets its values first.

#include <string>
#include <utility>
#include <vector>

#include "cx/grid/tests/cxGridSideBySideTestUtil.h"
#include "platform/classes/StringList.h"

namespace {

using TStoredValues = std::vector<std::pair<String, Variant>>;

TStoredValues StoredValuesOf(IcxStoredPropertiesObject* AObject) {
  TStringList names;
  AObject->GetStoredPropertyNames(&names);
  TStoredValues values;
  for (int i = 0; i < names.Count(); ++i) {
    Variant value;
    AObject->GetStoredPropertyValue(names.Strings(i), value);
    values.emplace_back(names.Strings(i), value);
  }
  return values;
}

void LoadStoredValues(IcxStoredPropertiesObject* AObject, const TStoredValues& AValues) {
  for (const auto& [name, value] : AValues) AObject->SetStoredPropertyValue(name, value);
}

class CxGridStoredLayoutOnGroupedFilteredViewTest : public CxGridSideBySideTest,
                                                     public ::testing::WithParamInterface<bool> {
 protected:
  // The layout's source: grouped by city, sorted by surname downwards, people of Omsk filtered
  // out, the surname column narrower.
  static void ArrangeSource(TcxGridDBTableView* AView) {
    AView->GetColumnByFieldName(u"CITY")->SetGroupIndex(0);
    AView->GetColumnByFieldName(u"SURNAME")->SetSortOrder(soDescending);
    AView->GetColumnByFieldName(u"SURNAME")->SetWidth(70);
    TcxDataFilterCriteria* filter = AView->DataController()->Filter();
    filter->Root()->AddItem(AView->GetColumnByFieldName(u"CITY"), foNotEqual, Variant(String(u"Omsk")), u"Omsk");
    filter->SetActive(true);
  }
  // What the shown view held before: grouped by surname, only names with a K.
  void ArrangeOtherwise() {
    Column(u"SURNAME")->SetGroupIndex(0);
    TcxDataFilterCriteria* filter = view_->DataController()->Filter();
    filter->Root()->AddItem(Column(u"SURNAME"), foLike, Variant(String(u"%K%")), u"%K%");
    filter->SetActive(true);
  }
  static void ExpandGroups(TcxGridDBTableView* AView) {
    TcxCustomGridTableViewData* data = AView->ViewData();
    for (int i = 0; i < data->RecordCount(); ++i)
      if (!data->Records(i)->IsData() && !data->Records(i)->Expanded()) data->Records(i)->SetExpanded(true);
  }
  static std::vector<std::string> Shown(TcxGridDBTableView* AView) {
    std::vector<std::string> rows;
    TcxCustomGridTableViewData* data = AView->ViewData();
    const int surname = AView->GetColumnByFieldName(u"SURNAME")->Index();
    for (int i = 0; i < data->RecordCount(); ++i) {
      TcxCustomGridRecord* record = data->Records(i);
      rows.push_back(record->IsData() ? StringToUtf8(record->DisplayTexts(surname))
                                      : "[" + StringToUtf8(static_cast<TcxGridGroupRow*>(record)->DisplayText()) + "]");
    }
    return rows;
  }
  std::vector<TColor> GridPixels(TcxGridDBTableView* AView) {
    TControl* grid = AView->Control();
    return ScreenPixels(grid, grid->ClientRect());
  }
};

TEST_P(CxGridStoredLayoutOnGroupedFilteredViewTest, LoadedLayoutShowsAndDrawsAsItsSource) {
  const bool columnsFirst = GetParam();
  TcxGridDBTableView* source = AddTwin();
  for (TcxGridDBTableView* view : {view_, source}) view->SetStorageOptions({gsoFilter});
  ArrangeSource(source);
  ArrangeOtherwise();
  ShowUnfocused();

  const TStoredValues viewValues = StoredValuesOf(source);
  std::vector<TStoredValues> columnValues;
  for (int i = 0; i < source->ColumnCount(); ++i) columnValues.push_back(StoredValuesOf(source->Columns(i)));
  auto loadColumns = [&] {
    for (int i = 0; i < view_->ColumnCount(); ++i) LoadStoredValues(view_->Columns(i), columnValues[i]);
  };
  view_->BeginUpdate();
  if (columnsFirst) loadColumns();
  LoadStoredValues(view_, viewValues);
  if (!columnsFirst) loadColumns();
  view_->EndUpdate();
  ExpandGroups(view_);
  ExpandGroups(source);
  Pump();

  EXPECT_EQ(view_->DataController()->Filter()->FilterText(), source->DataController()->Filter()->FilterText());
  EXPECT_EQ(Shown(view_), Shown(source));
  EXPECT_EQ(PixelDifference(GridPixels(view_), GridPixels(source), 360), "none");
}

INSTANTIATE_TEST_SUITE_P(Orders, CxGridStoredLayoutOnGroupedFilteredViewTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& AInfo) {
                           return std::string(AInfo.param ? "ColumnsFirst" : "ViewFirst");
                         });

}  // namespace
