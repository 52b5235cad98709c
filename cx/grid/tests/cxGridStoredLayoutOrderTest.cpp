// A view's stored layout (name/value pairs of the view and of each column) restored with the
// values in the order the view lists them and in the reverse order: both give back the layout that
// was stored, whatever order a storage hands the values in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/classes/StringList.h"

namespace {

using StoredValues = std::vector<std::pair<String, Variant>>;

// Collects the names first and then asks for each value by name, so the pairs keep the order in
// which the object lists them. That order is what WriteStored replays or turns round.
StoredValues ReadStored(IcxStoredPropertiesObject* AObject) {
  TStringList names;
  AObject->GetStoredPropertyNames(&names);
  StoredValues values;
  for (int i = 0; i < names.Count(); ++i) {
    Variant value;
    AObject->GetStoredPropertyValue(names.Strings(i), value);
    values.emplace_back(names.Strings(i), value);
  }
  return values;
}

// The list is taken by value, so reversing it changes only this copy and the caller's pairs stay
// as they were read.
void WriteStored(IcxStoredPropertiesObject* AObject, StoredValues AValues, bool AReversed) {
  if (AReversed) std::reverse(AValues.begin(), AValues.end());
  for (const auto& [name, value] : AValues) AObject->SetStoredPropertyValue(name, value);
}

class CxGridStoredLayoutOrderTest : public CxGridDBTableViewTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The layout as a user sees it: each column in index order with its settings, then the view's.
  std::string Layout() {
    std::string text;
    for (int i = 0; i < view_->ColumnCount(); ++i) {
      TcxGridDBColumn* c = view_->Columns(i);
      // A visible, ungrouped ID column of width 64 gives text that starts "ID w64 g-1 s", then the
      // number of its sort order. Columns come in index order, so a moved column changes the text
      // too.
      text += StringToUtf8(c->DataBinding()->FieldName()) + (c->Visible() ? "" : " hidden") + " w" +
              std::to_string(c->Width()) + " g" + std::to_string(c->GroupIndex()) + " s" +
              std::to_string(static_cast<int>(c->SortOrder())) + "; ";
    }
    text += std::string("groupbox ") + (view_->OptionsView()->GroupByBox() ? "on" : "off") + ", filter " +
            StringToUtf8(view_->DataController()->Filter()->FilterCaption()) +
            (view_->DataController()->Filter()->Active() ? " (active)" : "");
    return text;
  }
  // Gives each kind of setting that Layout prints a value other than the one Reset puts there, so
  // that a value lost in the restore shows up in the comparison.
  void Arrange() {
    Column(u"CITY")->SetGroupIndex(0);
    Column(u"CITY")->SetSortOrder(soDescending);
    Column(u"SURNAME")->SetSortOrder(soDescending);
    Column(u"SURNAME")->SetWidth(150);
    Column(u"ID")->SetVisible(false);
    Column(u"ID")->SetWidth(15);  // below the minimum width
    Column(u"ID")->SetIndex(2);
    view_->OptionsView()->SetGroupByBox(false);
    TcxDataFilterCriteria* filter = view_->DataController()->Filter();
    filter->AddItem(nullptr, Column(u"SURNAME"), foLike, Variant(String(u"%o%")), u"%o%");
    filter->SetActive(true);
  }
  // Undoes Arrange on the same view and columns rather than making new ones, because the test
  // still holds pointers to these columns for the restore.
  void Reset() {
    for (int i = 0; i < view_->ColumnCount(); ++i) {
      view_->Columns(i)->SetGroupIndex(-1);
      view_->Columns(i)->SetSortOrder(soNone);
      view_->Columns(i)->SetVisible(true);
      view_->Columns(i)->SetWidth(64);
    }
    // Positions are filled from the front, so a later move does not shift a column already placed.
    Column(u"ID")->SetIndex(0);
    Column(u"SURNAME")->SetIndex(1);
    Column(u"CITY")->SetIndex(2);
    view_->OptionsView()->SetGroupByBox(true);
    view_->DataController()->Filter()->Clear();
    view_->DataController()->Filter()->SetActive(false);
  }
};

TEST_P(CxGridStoredLayoutOrderTest, RestoredLayoutEqualsTheStoredOneInEitherValueOrder) {
  const bool reversed = GetParam();
  view_->SetStorageName(u"People");
  view_->SetStorageOptions(TcxGridStorageOptions{gsoFilter, gsoSummary});
  ShowLaidOut(400, 240);
  Arrange();
  Pump();
  const std::string stored = Layout();
  StoredValues viewValues = ReadStored(view_);
  // Values are kept by column pointer, not by index: restoring may move columns, and a lookup by
  // position halfway through could reach one column twice and miss another.
  std::vector<std::pair<TcxGridDBColumn*, StoredValues>> columnValues;
  for (int i = 0; i < view_->ColumnCount(); ++i)
    columnValues.emplace_back(view_->Columns(i), ReadStored(view_->Columns(i)));

  Reset();
  Pump();
  // If Reset had changed nothing, the final comparison would pass without any restore.
  ASSERT_NE(Layout(), stored);
  // The parameter turns round only the values within one object; the view comes before its columns
  // in both runs. There is no update bracket here, so each value is applied to a live view.
  WriteStored(view_, viewValues, reversed);
  for (auto& [column, values] : columnValues) WriteStored(column, values, reversed);
  Pump();
  EXPECT_EQ(Layout(), stored);
}

INSTANTIATE_TEST_SUITE_P(ValueOrder, CxGridStoredLayoutOrderTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Reversed" : "AsListed"); });

}  // namespace
