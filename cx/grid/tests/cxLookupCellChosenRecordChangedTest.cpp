// A lookup combo box editing a grid cell: a record chosen with the wheel and not yet posted keeps its
// key when the list's record is renamed or another list column is shown, and Enter writes that key.

#include <gtest/gtest.h>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/data/DB.h"
#include "platform/data/MemoryDataSet.h"

namespace {

class CxLookupCellChosenRecord : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    cities_ = new TMemoryDataSet(form_);
    cities_->AddFieldDef(u"ID", ftInteger);
    cities_->AddFieldDef(u"NAME", ftWideString, 40);
    cities_->AddFieldDef(u"CODE", ftWideString, 5);
    cities_->AddRow({1, Variant(String(u"Тверь")), Variant(String(u"TVR"))});
    cities_->AddRow({2, Variant(String(u"Омск")), Variant(String(u"OMS"))});
    cities_->AddRow({3, Variant(String(u"Ейск")), Variant(String(u"EYK"))});
    cities_->Open();
    auto* citySource = new TDataSource(form_);
    citySource->SetDataSet(cities_);

    people_ = new TMemoryDataSet(form_);
    people_->AddFieldDef(u"ID", ftInteger);
    people_->AddFieldDef(u"NAME", ftWideString, 30);
    people_->AddFieldDef(u"CITYID", ftInteger);
    people_->AddRow({1, Variant(String(u"Orlova")), 1});
    people_->AddRow({2, Variant(String(u"Belov")), 2});
    people_->Open();
    auto* peopleSource = new TDataSource(form_);
    peopleSource->SetDataSet(people_);

    view_ = new TcxGridDBTableView(form_);
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    view_->CreateColumn()->DataBinding()->SetFieldName(u"NAME");
    city_ = view_->CreateColumn();
    city_->DataBinding()->SetFieldName(u"CITYID");
    city_->SetPropertiesClass(TcxLookupComboBoxProperties::StaticClass());
    auto* p = static_cast<TcxLookupComboBoxProperties*>(city_->Properties());
    p->SetListSource(citySource);
    p->SetKeyFieldNames(u"ID");
    p->SetListFieldNames(u"NAME;CODE");
    view_->DataController()->SetKeyFieldNames(u"ID");
    view_->DataController()->SetDataSource(peopleSource);
    view_->OptionsView()->SetGroupByBox(false);
    city_->SetWidth(160);
    grid_->SetBounds(0, 0, 380, 200);
    form_->Show();
    Pump();
    view_->Site()->SetFocus();
    view_->DataController()->ChangeFocusedRowIndex(0);
    city_->SetFocused(true);
    Pump();
  }
  TcxCustomLookupEdit* CellEdit() {
    TcxGridEditingController* editing = view_->Controller()->EditingController();
    return editing->IsEditing() ? dynamic_cast<TcxCustomLookupEdit*>(editing->Edit()) : nullptr;
  }
  // Opens the cell's editor and takes the next city with the wheel, the list closed (Down would move
  // to the next grid row).
  void ChooseNextCity() {
    Key(VK_RETURN);
    ASSERT_NE(CellEdit(), nullptr);
    SimulateWheel(-120, CellEdit()->ClientToScreen(POINT{10, CellEdit()->Height() / 2}));
    Pump();
    ASSERT_NE(CellEdit(), nullptr);
    ASSERT_EQ(CellEdit()->EditValue(), Variant(2));
    ASSERT_EQ(CellEdit()->Text(), u"Омск");
  }
  Variant CityOf(int APersonId) {
    EXPECT_TRUE(people_->Locate(u"ID", APersonId, {}));
    return people_->FieldByName(u"CITYID")->Value();
  }

  TMemoryDataSet* cities_ = nullptr;
  TMemoryDataSet* people_ = nullptr;
  TcxGridDBTableView* view_ = nullptr;
  TcxGridDBColumn* city_ = nullptr;
};

}  // namespace

TEST_F(CxLookupCellChosenRecord, RenamedWhileChosenTheCellKeepsAndPostsTheKey) {
  ChooseNextCity();
  ASSERT_TRUE(cities_->Locate(u"ID", 2, {}));
  cities_->Edit();
  cities_->FieldByName(u"NAME")->SetAsString(u"Омск-2");
  cities_->Post();
  Pump();
  ASSERT_NE(CellEdit(), nullptr);
  EXPECT_EQ(CellEdit()->EditValue(), Variant(2));
  EXPECT_EQ(CellEdit()->Text(), u"Омск-2");
  Key(VK_RETURN);
  EXPECT_EQ(CityOf(1), Variant(2));
}

TEST_F(CxLookupCellChosenRecord, AnotherListColumnShownWhileChosenTheCellKeepsAndPostsTheKey) {
  ChooseNextCity();
  auto* p = static_cast<TcxLookupComboBoxProperties*>(city_->Properties());
  p->SetListFieldIndex(1);
  Pump();
  ASSERT_NE(CellEdit(), nullptr);
  EXPECT_EQ(CellEdit()->EditValue(), Variant(2));
  EXPECT_EQ(CellEdit()->Text(), u"OMS");
  Key(VK_RETURN);
  EXPECT_EQ(CityOf(1), Variant(2));
}
