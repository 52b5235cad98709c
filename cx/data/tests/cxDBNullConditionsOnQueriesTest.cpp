// Null conditions of a dataset controller's filter: a query dataset receives them as "IS NULL" and
// "IS NOT NULL" (what an SQL statement means), any other dataset as "= NULL" and "<> NULL"; the
// expression handed to the dataset keeps exactly the rows the controller itself would keep.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/data/cxDB.h"
#include "cx/data/cxDBData.h"
#include "cx/data/cxDBFilter.h"
#include "cx/data/cxData.h"
#include "platform/ado/testing/TestConnection.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"

// A dataset whose class name says "query", as the SQL datasets' names do.
class TStaffQuery : public TMemoryDataSet {
  TRENVIK_CLASS(TStaffQuery, TMemoryDataSet);

 public:
  using TMemoryDataSet::TMemoryDataSet;
};
TRENVIK_IMPLEMENT_CLASS(TStaffQuery)

namespace {

// Items are known by their position, as a view's columns are known by their ids in stored filters.
class TPositionIdController : public TcxDBDataController {
 public:
  using TcxDBDataController::TcxDBDataController;
  int GetItemID(TObject* AItem) override {
    for (int i = 0; i < GetItemCount(); ++i)
      if (GetItem(i) == AItem) return i;
    return -1;
  }
};

// A controller over ID, NAME with one item per field; the dataset holds a blank NAME in row 2.
struct NullConditionsController {
  explicit NullConditionsController(TMemoryDataSet* ADataSet) : dataSet(ADataSet) {
    dataSet->AddFieldDef(u"ID", ftInteger);
    dataSet->AddFieldDef(u"NAME", ftWideString, 30);
    dataSet->AddRow({1, String(u"Ann")});
    dataSet->AddRow({2, Null()});
    dataSet->AddRow({3, String(u"Bob")});
    dataSet->Open();
    source->SetDataSet(dataSet.get());
  }
  void Bind() {
    for (const char16_t* name : {u"ID", u"NAME"}) {
      items.push_back(std::make_unique<TObject>());
      controller->AddItem(items.back().get());
      controller->ChangeFieldName(controller->GetItemCount() - 1, name);
    }
    controller->SetDataSource(source.get());
  }
  TObject* NameItem() const { return items.at(1).get(); }
  TcxDBDataFilterCriteria* Filter() const {
    return static_cast<TcxDBDataFilterCriteria*>(controller->Filter());
  }

  std::unique_ptr<TMemoryDataSet> dataSet;
  std::unique_ptr<TDataSource> source = std::make_unique<TDataSource>(nullptr);
  std::unique_ptr<TcxDBDataController> controller = cxCreateDataController<TPositionIdController>(nullptr);
  std::vector<std::unique_ptr<TObject>> items;
};

TEST(cxDBNullConditionsOnQueries, ConditionsStillEvaluatedOnTheRecords) {
  // The SQL form changes only the text: the controller's own filtering keeps the same rows.
  for (auto kind : {foEqual, foNotEqual}) {
    NullConditionsController t(new TStaffQuery(nullptr));
    t.Bind();
    t.Filter()->AddItem(nullptr, t.NameItem(), kind, Null(), String());
    t.Filter()->SetActive(true);
    EXPECT_EQ(t.controller->GetRowCount(), kind == foEqual ? 1 : 2);
  }
}

TEST(cxDBNullConditionsOnQueries, CopiedToATableControllerWrittenAsATableExpects) {
  NullConditionsController query(new TStaffQuery(nullptr));
  query.Bind();
  query.Filter()->AddItem(nullptr, query.NameItem(), foEqual, Null(), String());
  NullConditionsController table(new TMemoryDataSet(nullptr));
  table.Bind();
  table.Filter()->Assign(query.Filter());
  EXPECT_EQ(table.Filter()->FilterText(), u"(NAME = NULL)");
}

TEST(cxDBNullConditionsOnQueries, RealQueryFilteredByTheDataSetItself) {
  auto owner = std::make_unique<TComponent>(nullptr);
  TTempFolder folder;
  TADOConnection* connection = OpenTestConnection(owner.get(), folder, "nulls");
  connection->Execute(u"CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, NAME VARCHAR(30))");
  connection->Execute(u"INSERT INTO STAFF VALUES (1, 'Ann'), (2, NULL), (3, 'Bob')");
  auto* query = new TADOQuery(owner.get());
  query->SetConnection(connection);
  query->SQL()->Add(u"SELECT ID, NAME FROM STAFF");
  query->Open();
  auto source = std::make_unique<TDataSource>(nullptr);
  source->SetDataSet(query);
  auto controller = cxCreateDataController<TcxDBDataController>(nullptr);
  std::vector<std::unique_ptr<TObject>> items;
  for (const char16_t* name : {u"ID", u"NAME"}) {
    items.push_back(std::make_unique<TObject>());
    controller->AddItem(items.back().get());
    controller->ChangeFieldName(controller->GetItemCount() - 1, name);
  }
  controller->SetDataSource(source.get());
  auto* filter = static_cast<TcxDBDataFilterCriteria*>(controller->Filter());
  filter->SetAutoDataSetFilter(true);
  filter->AddItem(nullptr, items[1].get(), foEqual, Null(), String());
  filter->SetActive(true);
  EXPECT_EQ(query->Filter(), u"(NAME IS NULL)");
  ASSERT_TRUE(query->Filtered());
  EXPECT_EQ(query->RecordCount(), 1);
  EXPECT_EQ(query->FieldByName(u"ID")->AsInteger(), 2);

  filter->Clear();
  filter->AddItem(nullptr, items[1].get(), foNotEqual, Null(), String());
  EXPECT_EQ(query->Filter(), u"(NAME IS NOT NULL)");
  EXPECT_EQ(query->RecordCount(), 2);
  controller.reset();
}

TEST(cxDBNullConditionsOnQueries, SoftBlankOnAQueryHandedOverAsANullTest) {
  // With soft nulls an empty text is blank too; "IS ''" is no expression a query takes.
  NullConditionsController t(new TStaffQuery(nullptr));
  t.Bind();
  t.Filter()->SetOptions(TcxFilterCriteriaOptions{fcoSoftNull});
  t.Filter()->SetAutoDataSetFilter(true);
  t.Filter()->AddItem(nullptr, t.NameItem(), foEqual, String(), String());
  EXPECT_NO_THROW(t.Filter()->SetActive(true));
  EXPECT_EQ(t.dataSet->Filter(), u"(NAME IS NULL)");
  EXPECT_EQ(t.dataSet->RecordCount(), 1);
}

}  // namespace
