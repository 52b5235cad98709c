// A filter condition on a column bound to a lookup field: the rows are filtered by the looked-up
// text the column shows, the readable text names the column's caption, and the dataset's expression
// names the key field the lookup reads (in brackets when it is no identifier).
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/Field.h"
#include "platform/data/Fields.h"

namespace {

class DxDBGridLookupFilterTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(R"(
CREATE TABLE CITIES (CID INTEGER PRIMARY KEY, NAME NVARCHAR(40));
INSERT INTO CITIES VALUES (1, 'Омск'), (2, 'Тула');
CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, "CITY ID" INTEGER, CITY_ID2 INTEGER);
INSERT INTO PEOPLE VALUES (1, 1, 1), (2, 2, 2), (3, 1, 1), (4, 2, 2);
)");
  }
  // The grid over PEOPLE with its ID and a lookup column "Город" reading the city by KeyFields.
  TdxDBGrid* MakeGrid(const char16_t* KeyFields) {
    cities = Query("SELECT * FROM CITIES ORDER BY CID");
    cities->Open();
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->FieldDefs()->Update();
    for (const char16_t* n : {u"ID", u"CITY ID", u"CITY_ID2"})
      people->FieldDefs()->Find(n)->CreateField(&owner_, people);
    auto* city = new TWideStringField(&owner_);
    city->SetFieldName(u"CITYNAME");
    city->SetFieldKind(fkLookup);
    city->SetSize(40);
    city->SetKeyFields(KeyFields);
    city->SetLookupDataSet(cities);
    city->SetLookupKeyFields(u"CID");
    city->SetLookupResultField(u"NAME");
    city->SetDataSet(people);
    people->Open();
    grid = NewBoundGrid(people, {u"ID", u"CITYNAME"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->Columns(1)->SetName(u"colCity");
      g->Columns(1)->SetCaption(u"Город");
      g->Filter()->SetActive(true);
    });
    return grid;
  }
  std::string Keys() const {
    std::string s;
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i)
      s += (i ? "," : "") + StringToUtf8(VarToStr(static_cast<TdxDBGridNode*>(grid->GetAbsoluteNode(i))->KeyValue));
    return s;
  }

  TADOQuery* cities = nullptr;
  TADOQuery* people = nullptr;
  TdxDBGrid* grid = nullptr;
};

}  // namespace

TEST_F(DxDBGridLookupFilterTest, ALookupColumnFiltersByItsTextAndWritesItsKeyFieldIntoTheExpression) {
  const struct {
    const char16_t* keyFields;
    const char16_t* expression;
  } cases[] = {
      {u"CITY ID", u"([CITY ID] = 'Тула')"},
      {u"CITY_ID2", u"(CITY_ID2 = 'Тула')"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.keyFields));
    MakeGrid(c.keyFields);
    ASSERT_EQ(Keys(), "1,2,3,4");
    grid->Filter()->SetColumnValue(grid->Columns(1), Variant(String(u"Тула")), u"Тула");
    EXPECT_EQ(Keys(), "2,4");
    TdxDBGridCriteria* criteria = grid->Filter()->Criteria();
    EXPECT_EQ(criteria->GetDisplayText(), u"(Город = Тула)");
    EXPECT_EQ(criteria->GetFilterText(), c.expression);
  }
}
