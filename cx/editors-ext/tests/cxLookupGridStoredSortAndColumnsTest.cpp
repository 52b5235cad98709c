// A dataset lookup grid standing on a form, written to a form file and read back in the orders a
// file may give its values, its data source's dataset attached afterwards as a data module opens
// later: the columns keep their captions, widths and sort order, and the rows come sorted.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxLookupDBGrid.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/editors/tests/FormTextEdits.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/testing/FormText.h"

namespace cx_lookup_grid_stored_sort_test {

// Target of the reading: its published pointers start null and are set when the form text is read,
// so a component that did not come back shows up as a null pointer.
class TSortedGridForm : public TForm {
  TRENVIK_CLASS(TSortedGridForm, TForm);

 public:
  explicit TSortedGridForm(TComponent* AOwner) : TForm(AOwner) {}
  TDataSource* Source = nullptr;
  TcxLookupDBGrid* Grid = nullptr;
};

}  // namespace cx_lookup_grid_stored_sort_test

using cx_lookup_grid_stored_sort_test::TSortedGridForm;
// These strings must equal the names given by SetName in WrittenForm, since a component read from
// the text is matched to a field by its name.
TRENVIK_PUBLISHED(TSortedGridForm) {
  P.Field("Source", &TSortedGridForm::Source);
  P.Field("Grid", &TSortedGridForm::Grid);
}

namespace cx_lookup_grid_stored_sort_test {

class LookupGridStoredSort : public CxControlsTest {
 protected:
  // Builds the form, turns it into text and lets the form go, so later checks rest on the text
  // alone. The source has no dataset here: the columns come from the field names, and the sort
  // order is set with no rows to sort.
  String WrittenForm() {
    TSortedGridForm form(nullptr);
    form.SetName(u"SortedForm");
    auto* source = new TDataSource(&form);
    source->SetName(u"Source");
    auto* grid = Add<TcxLookupDBGrid>(&form, 0, 0, 300, 200);
    grid->SetName(u"Grid");
    grid->SetDataSource(source);
    grid->SetKeyFieldNames(u"KATID");
    grid->SetColumnsByFieldNames(u"NAME;KATID");
    grid->Columns()->Items(0)->SetCaption(u"Имя");
    grid->Columns()->Items(0)->SetWidth(120);
    grid->Columns()->Items(0)->SetSortOrder(soDescending);
    grid->Options()->SetGridLines(glNone);
    return FormText(&form);
  }
  // ARow counts rows as displayed, after sorting; GetRowRecordIndex turns it into the record's
  // index. The 1 is the KATID column, second in "NAME;KATID", so changing that list changes what
  // is read here.
  int KatIdOfRow(TcxLookupDBGrid* AGrid, int ARow) {
    TcxCustomDataController* c = AGrid->DataController();
    return c->Values(c->GetRowRecordIndex(ARow), 1).AsInteger();
  }

  TLookupGridTables tables_;
};

TEST_F(LookupGridStoredSort, EveryOrderOfTheStoredValuesGivesTheSameSortedColumns) {
  const String written = WrittenForm();
  std::vector<String> orders{written};
  // Adds one text per value stored for the grid, with that value moved to the front, so a setter
  // relying on another value having been read before it is caught.
  for (const String& name : ValueNames(written, u"Grid")) orders.push_back(MoveValueFirst(written, u"Grid", name));
  for (const String& text : orders) {
    SCOPED_TRACE(StringToUtf8(text.substr(0, 200)));
    TSortedGridForm form(nullptr);
    ReadFormText(text, &form);
    ASSERT_TRUE(form.Source && form.Grid);
    // The dataset arrives after the reading is complete, so the stored sort order has to be
    // applied to rows that did not exist when it was read.
    form.Source->SetDataSet(tables_.categories);
    TcxLookupDBGrid* grid = form.Grid;
    ASSERT_EQ(grid->Columns()->Count(), 2);
    EXPECT_EQ(grid->Columns()->Items(0)->SortOrder(), soDescending);
    EXPECT_EQ(StringToUtf8(grid->Columns()->Items(0)->Caption()), "Имя");
    EXPECT_EQ(grid->Columns()->Items(0)->Width(), 120);
    EXPECT_EQ(StringToUtf8(grid->Columns()->Items(1)->Caption()), "KATID") << "the field's name, not stored";
    EXPECT_EQ(grid->DataController()->GetRowCount(), 12);
    EXPECT_EQ(KatIdOfRow(grid, 0), 12) << "Юристы first";
    EXPECT_EQ(KatIdOfRow(grid, 1), 10) << "Механики next";
    // Detached before writing again, because the first text was also written without a dataset.
    // The offset of the grid's block is found in the first text and used for both, so whatever
    // precedes it must keep its length.
    form.Source->SetDataSet(nullptr);
    EXPECT_EQ(FormText(&form).substr(written.find(u"object Grid")), written.substr(written.find(u"object Grid")));
  }
}

}  // namespace cx_lookup_grid_stored_sort_test
