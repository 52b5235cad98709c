// A lookup combo box editing a grid cell: a record chosen with the wheel and not yet posted keeps its
// key when the list's record is renamed or another list column is shown, and Enter writes that key.

#include <gtest/gtest.h>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridLookupCellFixture.h"
#include "platform/data/DB.h"
#include "platform/data/MemoryDataSet.h"

namespace {

class CxLookupCellChosenRecord : public CxGridLookupCellTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    MakePeopleWithCityLookup({{u"Тверь", u"TVR"}, {u"Омск", u"OMS"}, {u"Ейск", u"EYK"}}, {u"Orlova", u"Belov"},
                             u"NAME;CODE");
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
  CityProperties()->SetListFieldIndex(1);
  Pump();
  ASSERT_NE(CellEdit(), nullptr);
  EXPECT_EQ(CellEdit()->EditValue(), Variant(2));
  EXPECT_EQ(CellEdit()->Text(), u"OMS");
  Key(VK_RETURN);
  EXPECT_EQ(CityOf(1), Variant(2));
}
