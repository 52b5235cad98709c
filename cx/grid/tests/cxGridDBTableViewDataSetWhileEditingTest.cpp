// A DB table view whose dataset is closed, refreshed, filtered or freed while a cell's editor is open
// with typed text: the editor goes or follows the data, nothing typed lands in another record, and
// the keys afterwards act on what the view shows.
#include <functional>
#include <memory>
#include <string>

#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableController.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataSet.h"

class GridDBTableViewDataSetWhileEditingTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 420, 330);
    dataSet_ = new TMemoryDataSet(form_);
    dataSet_->AddFieldDef(u"ID", ftInteger);
    dataSet_->AddFieldDef(u"NAME", ftWideString, 40);
    for (int i = 1; i <= 6; ++i) dataSet_->AddRow({Variant(i), Variant(Utf8ToString("name" + std::to_string(i)))});
    dataSet_->Open();
    source_ = new TDataSource(form_);
    source_->SetDataSet(dataSet_);
    grid_ = new TcxGrid(form_);
    grid_->SetParent(form_);
    grid_->SetBounds(0, 0, 400, 300);
    view_ = new TcxGridDBTableView(form_);
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    view_->DataController()->SetKeyFieldNames(u"ID");
    view_->DataController()->SetDataSource(source_);
    for (const char16_t* field : {u"ID", u"NAME"}) {
      auto* column = static_cast<TcxGridDBColumn*>(view_->CreateColumn());
      column->DataBinding()->SetFieldName(field);
    }
    name_ = view_->Columns(1);
    form_->Show();
    grid_->SetFocus();
    Pump();
  }

  TcxCustomGridTableController* controller() const { return view_->Controller(); }
  // The second record's name cell with its editor open and "Ёж😀" typed over the name.
  void TypeIntoSecondName() {
    Key(VK_HOME, 2);  // Ctrl+Home: the first record
    Key(VK_DOWN);
    controller()->SetFocusedItem(name_);
    Key(VK_RETURN);
    SimulateText(u"Ёж😀");
    Pump();
    ASSERT_TRUE(controller()->IsEditing());
  }
  // Every name as the dataset holds it; the dataset's current record (the grid's focus) stays.
  std::string Names() const {
    std::string s;
    const int recNo = dataSet_->RecNo();
    dataSet_->DisableControls();
    dataSet_->First();
    while (!dataSet_->Eof()) {
      s += StringToUtf8(dataSet_->FieldByName(u"NAME")->AsString()) + " ";
      dataSet_->Next();
    }
    dataSet_->SetRecNo(recNo);
    dataSet_->EnableControls();
    return s;
  }

  TForm* form_ = nullptr;
  TMemoryDataSet* dataSet_ = nullptr;
  TDataSource* source_ = nullptr;
  TcxGrid* grid_ = nullptr;
  TcxGridDBTableView* view_ = nullptr;
  TcxGridColumn* name_ = nullptr;
};

TEST_F(GridDBTableViewDataSetWhileEditingTest, ClosingTheDataSetClosesTheEditorAndTheKeysFindNothing) {
  TypeIntoSecondName();
  dataSet_->Close();
  Pump();
  EXPECT_FALSE(controller()->IsEditing());
  EXPECT_EQ(0, view_->DataController()->GetRowCount());
  for (UINT key : {VK_DOWN, VK_RETURN, VK_ESCAPE, VK_NEXT}) Key(key);
  SimulateText(u"q");
  Pump();
  EXPECT_FALSE(controller()->IsEditing());
  dataSet_->Open();
  Pump();
  EXPECT_EQ(6, view_->DataController()->GetRowCount());
  EXPECT_EQ("name1 name2 name3 name4 name5 name6 ", Names()) << "what was typed went nowhere";
}

TEST_F(GridDBTableViewDataSetWhileEditingTest, DataSetChangesWhileTheEditorIsOpenKeepTheOtherRecords) {
  struct {
    const char* Name;
    std::function<void(TMemoryDataSet*)> Change;
  } const cases[] = {
      {"refreshed", [](TMemoryDataSet* d) { d->Refresh(); }},
      {"filtered", [](TMemoryDataSet* d) {
         d->SetFilter(u"ID > 3");
         d->SetFiltered(true);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    dataSet_->SetFiltered(false);
    Pump();
    TypeIntoSecondName();
    try {
      c.Change(dataSet_);
    } catch (const Exception&) {
      // A dataset may refuse while it edits; the grid must stay consistent either way.
    }
    Pump();
    Key(VK_RETURN);
    Key(VK_DOWN);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    dataSet_->SetFiltered(false);
    Pump();
    const std::string names = Names();
    EXPECT_EQ("name1 Ёж😀 name3 name4 name5 name6 ", names) << "the text stays with the record it was typed in";
    EXPECT_EQ(6, view_->DataController()->GetRowCount());
    if (dataSet_->State() != dsBrowse) dataSet_->Cancel();
  }
}

TEST_F(GridDBTableViewDataSetWhileEditingTest, FreeingTheDataSetWhileEditingLeavesAnEmptyViewThatTakesKeys) {
  TypeIntoSecondName();
  delete dataSet_;
  dataSet_ = nullptr;
  Pump();
  EXPECT_FALSE(controller()->IsEditing());
  EXPECT_EQ(0, view_->DataController()->GetRowCount());
  for (UINT key : {VK_DOWN, VK_UP, VK_RETURN, VK_TAB, VK_ESCAPE, VK_INSERT, VK_DELETE}) Key(key);
  SimulateText(u"Ж");
  Pump();
  form_->Repaint();
  Pump();
  EXPECT_FALSE(controller()->IsEditing());
}


