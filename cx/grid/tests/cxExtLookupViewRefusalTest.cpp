// Which views the extended lookup combo box takes as its list, and how it answers without one.
#include <gtest/gtest.h>

#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

// Checks the combo's properties object mostly on its own, as a local with no owner, against the
// fixture's dataset-bound view and a second view that has a column but no data. The tests cover
// which views are accepted, what the list queries return when there is no view, and how columns
// are found or added by field name. The last test uses a real combo to see when it agrees to drop
// down. Where a view was set, it is let go before the local properties object ends, as the view
// belongs to the fixture.
class CxExtLookupViewRefusalTest : public CxGridDBTableViewTest {};

TEST_F(CxExtLookupViewRefusalTest, OnlyATableViewOverADatasetIsTakenAndARefusedOneKeepsTheOld) {
  TcxExtLookupComboBoxProperties properties(nullptr);
  auto* unbound = new TcxGridTableView(form_);
  unbound->CreateColumn();
  EXPECT_FALSE(TcxExtLookupComboBoxProperties::IsViewSupported(unbound));
  EXPECT_TRUE(TcxExtLookupComboBoxProperties::IsViewSupported(view_));

  properties.SetView(unbound);
  EXPECT_EQ(properties.View(), nullptr);
  properties.SetView(view_);
  properties.SetListFieldItem(Column(u"SURNAME"));
  // Refusal happens before anything is changed: the old view stays, and so does the list column
  // chosen from it.
  properties.SetView(unbound);
  EXPECT_EQ(properties.View(), view_);
  EXPECT_EQ(properties.ListFieldItem(), Column(u"SURNAME"));
  // An item of another view is no list item.
  properties.SetListFieldItem(unbound->Columns(0));
  // Unlike a refused view, a foreign item does not leave the old choice in place: SURNAME is
  // replaced by null.
  EXPECT_EQ(properties.ListFieldItem(), nullptr);
  properties.SetView(nullptr);
}

TEST_F(CxExtLookupViewRefusalTest, WithoutAViewEveryListQuestionHasANeutralAnswer) {
  TcxExtLookupComboBoxProperties properties(nullptr);
  EXPECT_EQ(properties.GetListColumnCount(), 0);
  EXPECT_EQ(properties.GetListDataController(), nullptr);
  EXPECT_EQ(properties.GetListDBDataController(), nullptr);
  EXPECT_EQ(properties.GetEffectiveListIndex(), -1);
  EXPECT_EQ(properties.GetPopupHeightForRows(3), 0);
  // With no rows to fit, the height asked for comes back unchanged.
  EXPECT_EQ(properties.GetNearestPopupHeight(123), 123);
  EXPECT_EQ(properties.GetListAutoWidth(), 0);
  EXPECT_FALSE(properties.AdjustsPopupHeight());
  EXPECT_EQ(properties.FindListColumnByFieldName(u"ID"), -1);
  EXPECT_EQ(properties.GetListColumnField(0), nullptr);
  // The properties object's own grid is the list control even before it has a view to show.
  EXPECT_EQ(properties.GetListControl(), properties.Grid());
  properties.SetKeyFieldNames(u"ID");
  // Key field names set while there is no view are not kept for later, so the view has to be set
  // first.
  EXPECT_EQ(StringToUtf8(properties.KeyFieldNames()), "");
  // Setting the columns of no view does nothing and raises nothing.
  properties.SetListColumnsByFieldNames(u"ID;SURNAME");
  properties.EnsureListColumn(u"ID");
  EXPECT_EQ(properties.GetListColumnCount(), 0);
}

TEST_F(CxExtLookupViewRefusalTest, ListColumnsAreFoundByFieldNameWhateverTheCase) {
  TcxExtLookupComboBoxProperties properties(nullptr);
  properties.SetView(view_);
  EXPECT_EQ(properties.GetListColumnCount(), view_->ColumnCount());
  EXPECT_EQ(properties.FindListColumnByFieldName(u"surname"), Column(u"SURNAME")->Index());
  // A known field, in any case, adds no column; an unknown one comes first.
  properties.EnsureListColumn(u"city");
  EXPECT_EQ(view_->ColumnCount(), 4);
  properties.EnsureListColumn(u"EXTRA");
  ASSERT_EQ(view_->ColumnCount(), 5);
  ASSERT_NE(Column(u"EXTRA"), nullptr);
  // The new column takes index 0 and pushes the other four up by one, so column indexes read
  // before this call no longer hold.
  EXPECT_EQ(Column(u"EXTRA")->Index(), 0);
  properties.SetView(nullptr);
}

TEST_F(CxExtLookupViewRefusalTest, AFocusedPopupDropsDownEvenWithoutItems) {
  auto* combo = new TcxExtLookupComboBox(form_);
  combo->SetParent(form_);
  EXPECT_FALSE(combo->CanDropDown());
  combo->Properties()->SetFocusPopup(true);
  EXPECT_TRUE(combo->CanDropDown());
}

}  // namespace
