// A shown dataset lookup grid draws its cells aligned as their fields define them, follows a field
// changed while shown, and survives a field freed while shown.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/editors-ext/cxLookupDBGrid.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/editors/cxTextEditViewInfo.h"
#include "cx/foundation/cxTextLayout.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/data/DataSource.h"
#include "platform/data/FieldDefs.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/MemoryDataSet.h"

namespace cx_lookup_db_grid_field_defaults_test {

class LookupDBGridFieldDefaults : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    data = new TMemoryDataSet(&owner);
    data->AddFieldDef(u"CODE", ftInteger);
    data->AddFieldDef(u"NAME", ftWideString, 20);
    code = static_cast<TIntegerField*>(data->FieldDefs()->Find(u"CODE")->CreateField(&owner, data));
    name = data->FieldDefs()->Find(u"NAME")->CreateField(&owner, data);
    code->SetAlignment(taCenter);
    name->SetAlignment(taRightJustify);
    data->AddRow({7, u"Инженеры \U0001F600"});
    data->AddRow({12, u"Юристы"});
    data->Open();
    source = new TDataSource(&owner);
    source->SetDataSet(data);

    form = MakeForm(100, 100, 400, 300);
    grid = Add<TcxLookupDBGrid>(form, 10, 10, 300, 200);
    SetLookupGridTestLook(grid);
    grid->SetKeyFieldNames(u"CODE");
    grid->SetDataSource(source);
    grid->SetColumnsByFieldNames(u"CODE;NAME");
    form->Show();
    Pump();
  }

  // The drawn text and its horizontal alignment flag of a cell of the first row.
  const TcxCustomEditViewInfo* Cell(int AColumn) {
    const TcxLookupGridRowViewInfo* row = grid->ViewInfo()->FindRow(0);
    if (!row || AColumn >= static_cast<int>(row->Cells.size())) return nullptr;
    return row->Cells[AColumn].EditViewInfo.get();
  }
  int HorzFlag(int AColumn) {
    auto* text = dynamic_cast<const TcxCustomTextEditViewInfo*>(Cell(AColumn));
    return text ? text->DrawTextFlags & (cxtlCenter | cxtlRight) : -1;
  }

  TComponent owner{nullptr};
  TMemoryDataSet* data = nullptr;
  TIntegerField* code = nullptr;
  TField* name = nullptr;
  TDataSource* source = nullptr;
  TForm* form = nullptr;
  TcxLookupDBGrid* grid = nullptr;
};

TEST_F(LookupDBGridFieldDefaults, CellsTakeTheFieldsAlignmentAndFollowAChangeWhileShown) {
  ASSERT_NE(Cell(0), nullptr);
  EXPECT_EQ(HorzFlag(0), cxtlCenter);
  ASSERT_NE(Cell(1), nullptr);
  EXPECT_EQ(Cell(1)->Text, u"Инженеры \U0001F600");
  EXPECT_EQ(HorzFlag(1), cxtlRight);

  code->SetAlignment(taLeftJustify);
  name->SetAlignment(taCenter);
  Pump();
  EXPECT_EQ(HorzFlag(0), 0);
  EXPECT_EQ(HorzFlag(1), cxtlCenter);
}

TEST_F(LookupDBGridFieldDefaults, AFieldFreedWhileShownLeavesItsColumnUnbound) {
  data->Close();
  delete name;
  Pump();
  auto* provider = dynamic_cast<TcxCustomDBEditDefaultValuesProvider*>(
      grid->Columns()->Items(1)->DefaultValuesProvider()->GetInstance());
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->Field(), nullptr);
  EXPECT_EQ(grid->Columns()->Items(1)->Field(), nullptr);

  // Opened again without the field: the other column still draws as its field defines it.
  data->Open();
  Pump();
  ASSERT_NE(Cell(0), nullptr);
  EXPECT_EQ(Cell(0)->Text, u"7");
  EXPECT_EQ(HorzFlag(0), cxtlCenter);
}

// A column whose editor takes a display format shows the value in its field's format.
TEST_F(LookupDBGridFieldDefaults, ACurrencyColumnShowsItsFieldsDisplayFormat) {
  TcxEditRepositoryCurrencyItem item(&owner);
  code->SetDisplayFormat(u"000");
  grid->Columns()->Items(0)->SetRepositoryItem(&item);
  Pump();
  ASSERT_NE(Cell(0), nullptr);
  EXPECT_EQ(Cell(0)->Text, u"007");
  grid->Columns()->Items(0)->SetRepositoryItem(nullptr);
}

}  // namespace cx_lookup_db_grid_field_defaults_test
