// The extended lookup editing a grid cell, its list a view of a hidden grid (as the program's forms
// have it): Enter in the open list takes the row into the editor and a second Enter posts it; Esc
// closes only the list, a second Esc leaves the cell's value as it was; the hidden view is given back.
#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxExtLookupInGridCellTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    cities_ = new TADOQuery(form_);
    cities_->SetConnection(connection_);
    cities_->SQL()->SetText(u"SELECT DISTINCT CITY FROM PEOPLE ORDER BY CITY");
    auto* citySource = new TDataSource(form_);
    citySource->SetDataSet(cities_);
    hidden_ = new TcxGrid(form_);
    hidden_->SetParent(form_);
    hidden_->SetVisible(false);
    list_ = new TcxGridDBTableView(form_);
    hidden_->RootLevel()->AddLevel()->SetGridView(list_);
    list_->CreateColumn()->DataBinding()->SetFieldName(u"CITY");
    list_->DataController()->SetKeyFieldNames(u"CITY");
    list_->DataController()->SetDataSource(citySource);
    cities_->Open();

    // Shown with text editors first: the lookup is given to the shown column.
    ShowPlainRows(40, 100, 100, 300, 200);
    Column(u"CITY")->SetPropertiesClass(TcxExtLookupComboBoxProperties::StaticClass());
    auto* p = static_cast<TcxExtLookupComboBoxProperties*>(Column(u"CITY")->Properties());
    p->SetView(list_);
    p->SetListFieldItem(list_->Items(0));
    p->SetKeyFieldNames(u"CITY");
    FocusCell(0, u"CITY");  // Orlova of Oslo
  }
  TcxCustomDropDownEdit* CellEdit() {
    TcxGridEditingController* editing = view_->Controller()->EditingController();
    return editing->IsEditing() ? dynamic_cast<TcxCustomDropDownEdit*>(editing->Edit()) : nullptr;
  }
  void OpenList() {
    Key(VK_RETURN);
    ASSERT_NE(CellEdit(), nullptr);
    Key(VK_DOWN, 4);
    ASSERT_TRUE(CellEdit()->DroppedDown());
  }
  String CityOfOrlova() {
    EXPECT_TRUE(people_->Locate(u"ID", 1, {}));
    return people_->FieldByName(u"CITY")->AsString();
  }

  TADOQuery* cities_ = nullptr;
  TcxGrid* hidden_ = nullptr;
  TcxGridDBTableView* list_ = nullptr;
};

TEST_F(CxExtLookupInGridCellTest, EnterTakesTheListRowThenPostsIt) {
  OpenList();
  Key(VK_DOWN);  // Omsk, Oslo, Tver: from Oslo to Tver
  Key(VK_RETURN);
  ASSERT_NE(CellEdit(), nullptr) << "the first Enter closes only the list";
  EXPECT_FALSE(CellEdit()->DroppedDown());
  EXPECT_EQ(CellEdit()->EditValue(), Variant(String(u"Tver")));
  Key(VK_RETURN);
  EXPECT_EQ(CellEdit(), nullptr);
  EXPECT_EQ(FocusedText(u"CITY"), "Tver");
  EXPECT_EQ(CityOfOrlova(), u"Tver");
  EXPECT_EQ(hidden_->RootLevel()->Items(0)->GridView(), list_) << "the list's view is back on its own grid";
}

TEST_F(CxExtLookupInGridCellTest, EscClosesTheListThenTheEditorWithoutTakingTheRow) {
  OpenList();
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  ASSERT_NE(CellEdit(), nullptr) << "the first Esc closes only the list";
  EXPECT_FALSE(CellEdit()->DroppedDown());
  EXPECT_EQ(CellEdit()->EditValue(), Variant(String(u"Oslo")));
  Key(VK_ESCAPE);
  EXPECT_EQ(CellEdit(), nullptr);
  EXPECT_EQ(FocusedText(u"CITY"), "Oslo");
  EXPECT_EQ(CityOfOrlova(), u"Oslo");
}

}  // namespace
