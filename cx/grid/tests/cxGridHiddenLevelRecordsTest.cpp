// Hiding a level and showing it again: an unbound view's records live only in the view, so they stay;
// a view over a dataset reads it again and shows what changed meanwhile.
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxGridHiddenLevelRecordsTest : public CxGridDBTableViewTest {
 protected:
  // An unbound view with two typed-in records on a second top level.
  TcxGridTableView* AddUnboundLevel() {
    unboundLevel_ = grid_->RootLevel()->AddLevel();
    auto* view = new TcxGridTableView(form_);
    unboundLevel_->SetGridView(view);
    TcxCustomDataController* dc = view->DataController();
    dc->ChangeValueTypeClass(view->CreateColumn()->Index(), TcxStringValueType::Class());
    dc->SetRecordCount(2);
    dc->SetValue(0, 0, Variant(String(u"first")));
    dc->SetValue(1, 0, Variant(String(u"second")));
    return view;
  }
  static std::vector<std::string> Values(TcxGridTableView* AView) {
    std::vector<std::string> values;
    TcxCustomDataController* dc = AView->DataController();
    for (int record = 0; record < dc->GetRecordCount(); ++record)
      values.push_back(StringToUtf8(VarToStr(dc->Values(record, 0))));
    return values;
  }

  TcxGridLevel* unboundLevel_ = nullptr;
};

TEST_F(CxGridHiddenLevelRecordsTest, AnUnboundViewKeepsItsRecordsWhileItsLevelIsHidden) {
  TcxGridTableView* view = AddUnboundLevel();
  form_->Show();
  Pump();
  unboundLevel_->SetVisible(false);
  Pump();
  unboundLevel_->SetVisible(true);
  unboundLevel_->SetActive(true);
  Pump();
  EXPECT_EQ(Values(view), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(view->ViewData()->RecordCount(), 2) << "both rows shown again";
}

TEST_F(CxGridHiddenLevelRecordsTest, ABoundViewShownAgainReadsItsDataset) {
  AddUnboundLevel();
  form_->Show();
  Pump();
  TcxGridLevel* boundLevel = grid_->RootLevel()->Items(0);
  boundLevel->SetVisible(false);
  Pump();
  connection_->DbConnection().ExecuteScript(u"INSERT INTO PEOPLE VALUES (6, 'Lebedev', 'Perm');");
  people_->Close();
  people_->Open();
  boundLevel->SetVisible(true);
  boundLevel->SetActive(true);
  Pump();
  EXPECT_EQ(RowTexts(u"SURNAME"),
            (std::vector<std::string>{"Orlova", "Belov", "Abramov", "Zotov", "Kim", "Lebedev"}));
}

}  // namespace
