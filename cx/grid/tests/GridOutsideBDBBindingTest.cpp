// A DB table view's columns tied to dataset fields by name, seen from a calling program: defaults
// taken from the field, the field name following its column, stored names of columns and summaries,
// and what the data controller answers and reports for the view.
#include "cx/grid/cxGridTableSummaryItems.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/forms/Graphics.h"

namespace {

// Runs against the base fixture's people_ dataset of five records, with columns fetched by field
// name. NOSUCH is a column whose field name the dataset lacks, so it stands for the unbound case
// throughout.
class GridOutsideBDBBinding : public CxGridDBTableViewTest {
 protected:
  // Measures "0" on a scratch bitmap's canvas, so the expected width follows the font passed in
  // and no window has to be shown first.
  int DigitWidth(TFont* AFont) {
    TBitmap bitmap;
    bitmap.SetWidth(4);
    bitmap.SetHeight(4);
    bitmap.Canvas()->Font()->Assign(AFont);
    return bitmap.Canvas()->TextWidth(u"0");
  }
};

TEST_F(GridOutsideBDBBinding, DefaultsComeFromTheBoundFieldOrTheName) {
  TcxGridDBColumn* surname = Column(u"SURNAME");
  TcxGridDBColumn* nosuch = Column(u"NOSUCH");
  ASSERT_NE(surname->DataBinding()->Field(), nullptr);
  EXPECT_EQ(nosuch->DataBinding()->Field(), nullptr);
  EXPECT_EQ(surname->Caption(), u"Surname") << "the field's display label";
  EXPECT_EQ(nosuch->Caption(), u"NOSUCH");
  // Without a field the default is 64, and the column's minimum can only raise it: with a minimum
  // of 90 the answer is 90.
  EXPECT_EQ(nosuch->DataBinding()->GetDefaultWidth(), 64);
  nosuch->SetMinWidth(90);
  EXPECT_EQ(nosuch->DataBinding()->GetDefaultWidth(), 90);

  people_->FieldByName(u"SURNAME")->SetDisplayWidth(10);
  // Ten digit widths plus 4 pixels: a digit 7 pixels wide would give 74. The grid's font is
  // measured because the column's text uses it by default.
  EXPECT_EQ(surname->DataBinding()->GetDefaultWidth(), DigitWidth(grid_->Font()) * 10 + 4);
  // One digit plus 4 falls below 50 for an ordinary font size, so the minimum decides the result.
  people_->FieldByName(u"SURNAME")->SetDisplayWidth(1);
  surname->SetMinWidth(50);
  EXPECT_EQ(surname->DataBinding()->GetDefaultWidth(), 50) << "never below the column's minimum";
}

TEST_F(GridOutsideBDBBinding, FieldNameMovesWithItsColumn) {
  TcxGridDBColumn* city = Column(u"CITY");
  TcxGridDBColumn* id = Column(u"ID");
  // Moving CITY to the front shifts the positions of the columns before it. Name, field and row
  // texts must stay with the column object, not with the index it held.
  city->SetIndex(0);
  EXPECT_EQ(city->DataBinding()->FieldName(), u"CITY");
  EXPECT_EQ(id->DataBinding()->FieldName(), u"ID");
  EXPECT_EQ(view_->Columns(0), city);
  EXPECT_EQ(city->DataBinding()->Field(), people_->FieldByName(u"CITY"));
  EXPECT_EQ(RowTexts(u"CITY"), (std::vector<std::string>{"Oslo", "Tver", "Oslo", "Omsk", "Oslo"}));
  EXPECT_EQ(RowTexts(u"ID"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));

  // Renaming a field after the move rebinds that column only.
  city->DataBinding()->SetFieldName(u"SURNAME");
  EXPECT_EQ(city->DataBinding()->Field(), people_->FieldByName(u"SURNAME"));
  EXPECT_EQ(id->DataBinding()->Field(), people_->FieldByName(u"ID"));
  EXPECT_EQ(city->Caption(), u"Surname");
}

TEST_F(GridOutsideBDBBinding, StoredFieldNameReadsAndWrites) {
  TcxGridDBColumn* nosuch = Column(u"NOSUCH");
  TStringList names;
  nosuch->GetStoredPropertyNames(&names);
  ASSERT_GT(names.Count(), 0);
  // The count is asserted above because an empty list would make this index -1.
  EXPECT_EQ(names.Strings(names.Count() - 1), u"FieldName") << "after the column's own names";
  Variant value;
  nosuch->GetStoredPropertyValue(u"FieldName", value);
  EXPECT_EQ(VarToStr(value), u"NOSUCH");
  // Writing the stored name goes the same way as setting it in code: the field is looked up at
  // once, with no reopening of the dataset.
  nosuch->SetStoredPropertyValue(u"FieldName", Variant(String(u"CITY")));
  EXPECT_EQ(nosuch->DataBinding()->FieldName(), u"CITY");
  EXPECT_EQ(nosuch->DataBinding()->Field(), people_->FieldByName(u"CITY"));
}

TEST_F(GridOutsideBDBBinding, StoredSummaryColumnFindsExactNameOrNone) {
  // A summary item stores its column as the column's component name, so the columns need names
  // before one can be found.
  Column(u"CITY")->SetName(u"colCity");
  Column(u"ID")->SetName(u"colId");
  auto* item = dynamic_cast<TcxGridDBTableSummaryItem*>(view_->DataController()->Summary()->FooterSummaryItems()->Add());
  ASSERT_NE(item, nullptr);
  Variant value;
  item->GetStoredPropertyValue(u"Column", value);
  EXPECT_EQ(VarToStr(value), u"");

  // COLCITY differs from colCity only in case and must not match. The empty name and an unknown
  // one likewise give no column.
  struct Case {
    const char16_t* stored;
    TcxGridDBColumn* column;
  } cases[] = {{u"colCity", Column(u"CITY")}, {u"colId", Column(u"ID")}, {u"COLCITY", nullptr}, {u"", nullptr},
               {u"nothing", nullptr}};
  for (const Case& c : cases) {
    // Starting each case from SURNAME makes a failed lookup visible: the item must drop the column
    // it had, not just keep a null left by the case before.
    item->SetColumn(Column(u"SURNAME"));
    item->SetStoredPropertyValue(u"Column", Variant(String(c.stored)));
    EXPECT_EQ(item->Column(), c.column) << StringToUtf8(c.stored);
    item->GetStoredPropertyValue(u"Column", value);
    EXPECT_EQ(VarToStr(value), c.column ? c.column->Name() : String());
  }
}

TEST_F(GridOutsideBDBBinding, ItemIdOnlyForTableItems) {
  TcxGridDBDataController* dc = view_->DataController();
  // The argument may be an object of another kind, or null; whatever is not a table item gets -1
  // instead of an ID.
  EXPECT_EQ(dc->GetItemID(Column(u"CITY")), Column(u"CITY")->ID());
  EXPECT_EQ(dc->GetItemID(view_), -1);
  EXPECT_EQ(dc->GetItemID(people_), -1);
  EXPECT_EQ(dc->GetItemID(nullptr), -1);
}

TEST_F(GridOutsideBDBBinding, FilteredTrueChangesNothingFalseRemovesItsConditions) {
  TcxGridItemDataBinding* city = Column(u"CITY")->DataBinding();
  TcxGridItemDataBinding* surname = Column(u"SURNAME")->DataBinding();
  // True alone has no value to filter by, so no condition appears.
  city->SetFiltered(true);
  EXPECT_EQ(view_->DataController()->Filter()->Root()->Count(), 0);

  // The last argument says whether to replace the item's conditions. With false they add up: two
  // for CITY and one for SURNAME make three.
  TcxFilterCriteriaItem* byNull = city->AddToFilter(nullptr, foEqual, Variant(), String(), false);
  ASSERT_NE(byNull, nullptr);
  EXPECT_EQ(byNull->DisplayValue(), u"") << "Null shown as its empty text";
  city->AddToFilter(nullptr, foEqual, Variant(String(u"Oslo")), String(), false);
  surname->AddToFilter(nullptr, foEqual, Variant(String(u"Kim")), u"the Kim", false);
  EXPECT_EQ(view_->DataController()->Filter()->Root()->Count(), 3);
  EXPECT_TRUE(city->Filtered());

  // Replacing keeps one condition of the item, others stay.
  TcxFilterCriteriaItem* tver = city->AddToFilter(nullptr, foEqual, Variant(String(u"Tver")), String(), true);
  // Both CITY conditions go and one comes in: 3 - 2 + 1 = 2.
  EXPECT_EQ(view_->DataController()->Filter()->Root()->Count(), 2);
  EXPECT_EQ(city->FilterCriteriaItem(), tver);
  // No display text was passed, so it is made from the value.
  EXPECT_EQ(tver->DisplayValue(), u"Tver");

  city->SetFiltered(false);
  EXPECT_FALSE(city->Filtered());
  EXPECT_TRUE(surname->Filtered());
  EXPECT_EQ(view_->DataController()->Filter()->Root()->Count(), 1);
}

TEST_F(GridOutsideBDBBinding, FocusedRecordChangeReportsRecordsAndQueuesRepaints) {
  std::vector<std::pair<TcxCustomGridRecord*, TcxCustomGridRecord*>> changes;
  // Closed before the handler is attached, so that opening reports a move from no record to the
  // first one.
  people_->Close();
  view_->OnFocusedRecordChanged = [&](TcxCustomGridTableView*, TcxCustomGridRecord* APrev, TcxCustomGridRecord* AFocused,
                                      bool) { changes.emplace_back(APrev, AFocused); };
  form_->Show();
  Pump();
  people_->Open();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].first, nullptr) << "no record was focused before";
  ASSERT_NE(changes[0].second, nullptr);
  EXPECT_EQ(changes[0].second->RecordIndex(), 0);
  view_->DataController()->ChangeFocusedRowIndex(1);
  // Dropping the report of the opening leaves the move from record 0 to 1 at index 0; the move
  // made inside the bracket then lands at index 1.
  changes.erase(changes.begin());
  ASSERT_EQ(changes.size(), 1u);

  // Inside the grid's bracket the repaints of a focus move wait; the data is rebuilt at once.
  grid_->BeginUpdate();
  view_->DataController()->ChangeFocusedRowIndex(2);
  EXPECT_GT(grid_->QueuedChangeCount(), 0);
  // The event is not held back by the bracket; only the repaints are.
  ASSERT_EQ(changes.size(), 2u);
  // Read before the append below, which rebuilds the view's records; the logged record pointers
  // are not followed after that.
  EXPECT_EQ(changes[1].first->RecordIndex(), 1);
  people_->Append();
  people_->FieldByName(u"SURNAME")->SetAsString(u"Novak");
  people_->Post();
  // The five records of the fixture plus the one just posted, counted while the bracket is still
  // open.
  EXPECT_EQ(view_->ViewData()->RecordCount(), 6) << "view data follows the dataset inside the bracket";
  grid_->EndUpdate();
  EXPECT_EQ(grid_->QueuedChangeCount(), 0);
}

}  // namespace
