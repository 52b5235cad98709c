// A dataset lookup grid whose columns edit dates, amounts or numbers with the calculator shows a
// cell in the text its field formats: a date field's display format, a field's own text handler, a
// number field's display format.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/editors-ext/cxLookupDBGrid.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/editors/cxTextEditViewInfo.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/data/DataSource.h"
#include "platform/data/FieldDefs.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/rtl/DateTime.h"

class cxLookupGridFieldFormattedCells : public CxControlsTest {
 protected:
  // The text the first row shows in a column.
  String CellText(TcxLookupDBGrid* AGrid, int AColumn) {
    const TcxLookupGridRowViewInfo* row = AGrid->ViewInfo()->FindRow(0);
    if (!row || AColumn >= static_cast<int>(row->Cells.size())) return u"<no cell>";
    auto* text = dynamic_cast<const TcxCustomTextEditViewInfo*>(row->Cells[AColumn].EditViewInfo.get());
    return text ? text->Text : String(u"<no text>");
  }
  TField* MakeField(TDataSet* AData, const char16_t* AName) {
    return AData->FieldDefs()->Find(AName)->CreateField(&owner_, AData);
  }

  TComponent owner_{nullptr};
};

TEST_F(cxLookupGridFieldFormattedCells, DateAmountAndCalculatorColumns) {
  auto* data = new TMemoryDataSet(&owner_);
  data->AddFieldDef(u"BORN", ftDate);
  data->AddFieldDef(u"FEE", ftCurrency);
  data->AddFieldDef(u"RATE", ftFloat);
  static_cast<TDateTimeField*>(MakeField(data, u"BORN"))->SetDisplayFormat(u"yyyy!mm!dd");
  MakeField(data, u"FEE")->OnGetText = [](TField*, String& Text, bool) { Text = u"twelve and a half"; };
  static_cast<TFloatField*>(MakeField(data, u"RATE"))->SetDisplayFormat(u"0.000");
  data->AddRow({Variant(TDateTime(EncodeDate(2005, 6, 1))), Variant(12.5), Variant(2.5)});
  data->Open();
  auto* source = new TDataSource(&owner_);
  source->SetDataSet(data);

  TForm* form = MakeForm(100, 100, 400, 300);
  auto* grid = Add<TcxLookupDBGrid>(form, 10, 10, 380, 200);
  SetLookupGridTestLook(grid);
  grid->SetDataSource(source);
  grid->SetColumnsByFieldNames(u"BORN;FEE;RATE");
  grid->Columns()->Items(2)->SetRepositoryItem(new TcxEditRepositoryCalcItem(&owner_));
  form->Show();
  Pump();

  // The date and amount columns take their editors from the field types.
  EXPECT_EQ(grid->Columns()->Items(0)->Properties()->ClassName(), u"TcxDateEditProperties");
  EXPECT_EQ(grid->Columns()->Items(1)->Properties()->ClassName(), u"TcxCurrencyEditProperties");
  const char16_t* names[] = {u"BORN", u"FEE", u"RATE"};
  for (int column = 0; column < 3; ++column) {
    SCOPED_TRACE(StringToUtf8(names[column]));
    EXPECT_EQ(StringToUtf8(CellText(grid, column)), StringToUtf8(data->FieldByName(names[column])->DisplayText()));
  }
  EXPECT_EQ(CellText(grid, 0), u"2005!06!01");
}
