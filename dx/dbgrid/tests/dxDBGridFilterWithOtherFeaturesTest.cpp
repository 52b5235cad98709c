// The grid's node filter with records changed through the dataset under it, and grouping and sorting
// read from a form file whose properties come in another order.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridFilter.h"

namespace {

class DxDBGridFilterWithOtherFeaturesTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(
        "CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), CITY VARCHAR(20), AGE INTEGER);"
        "INSERT INTO PEOPLE VALUES (1, 'a', 'X', 10), (2, 'b', 'Y', 20), (3, 'c', 'X', 30),"
        " (4, 'd', 'Y', 40), (5, 'e', 'X', 50), (6, 'f', 'Z', 60);");
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
  }
  TdxDBGrid* LoadAllGrid() {
    return NewBoundGrid(people, {u"NAME", u"CITY", u"AGE"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords, edgoCanNavigation});
    });
  }
  // The record rows' keys in tree order, groups shown as "[" ... "]".
  static std::string Records(TCustomdxTreeList* Grid) {
    std::string s;
    std::function<void(TdxTreeListNode*)> walk = [&](TdxTreeListNode* n) {
      if (n->GetCount()) {
        s += "[";
        for (int i = 0; i < n->GetCount(); ++i) walk(n->GetItem(i));
        s += "]";
      } else {
        s += StringToUtf8(VarToStr(static_cast<TdxDBTreeListControlNode*>(n)->KeyValue));
      }
    };
    for (int i = 0; i < Grid->GetCount(); ++i) walk(Grid->GetItem(i));
    return s;
  }
  static void FilterCity(TdxDBGrid* g, const char16_t* City) {
    g->Filter()->SetColumnValue(g->Columns(1), Variant(String(City)), City);
    Pump();
  }
  void AddPerson(const char16_t* Name, const char16_t* City) {
    people->Append();
    people->FieldByName(u"NAME")->SetAsString(Name);
    people->FieldByName(u"CITY")->SetAsString(City);
    people->Post();
  }
  TADOQuery* people = nullptr;
};

TEST_F(DxDBGridFilterWithOtherFeaturesTest, RecordsAddedOrChangedUnderAFilterShowOnlyWhenTheyMeetIt) {
  auto* g = LoadAllGrid();
  g->Columns(1)->SetGroupIndex(0);
  FilterCity(g, u"X");
  ASSERT_EQ(Records(g), "[135]");
  AddPerson(u"g", u"Y");
  Pump();
  EXPECT_EQ(Records(g), "[135]");
  AddPerson(u"h", u"X");
  Pump();
  EXPECT_EQ(Records(g), "[1358]");
  // A shown record moved out of the filter goes; one moved into it comes.
  ASSERT_TRUE(people->Locate(u"ID", Variant(3), {}));
  people->Edit();
  people->FieldByName(u"CITY")->SetAsString(u"Z");
  people->Post();
  Pump();
  EXPECT_EQ(Records(g), "[158]");
  ASSERT_TRUE(people->Locate(u"ID", Variant(2), {}));
  people->Edit();
  people->FieldByName(u"CITY")->SetAsString(u"X");
  people->Post();
  Pump();
  EXPECT_EQ(Records(g), "[1258]");
  ASSERT_TRUE(people->Locate(u"ID", Variant(1), {}));
  people->Delete();
  Pump();
  EXPECT_EQ(Records(g), "[258]");
  g->Filter()->Clear();
  Pump();
  EXPECT_EQ(Records(g), "[258][47][36]");
}

TEST_F(DxDBGridFilterWithOtherFeaturesTest, GroupingFromAFormFileIgnoresThePropertyOrder) {
  people->SetName(u"People");
  const String text =
      u"object Form1: TForm\n"
      u"  object Grid1: TdxDBGrid\n"
      u"    ShowGroupPanel = True\n"
      u"    OptionsDB = [edgoCanNavigation, edgoLoadAllRecords, edgoUseBookmarks]\n"
      u"    DataSource = PeopleSource\n"
      u"    KeyField = 'ID'\n"
      u"    object Grid1Age: TdxDBGridColumn\n"
      u"      Sorted = csDown\n"
      u"      FieldName = 'AGE'\n"
      u"    end\n"
      u"    object Grid1City: TdxDBGridColumn\n"
      u"      GroupIndex = 0\n"
      u"      Sorted = csDown\n"
      u"      FieldName = 'CITY'\n"
      u"    end\n"
      u"    object Grid1Name: TdxDBGridColumn\n"
      u"      FieldName = 'NAME'\n"
      u"    end\n"
      u"  end\n"
      u"end\n";
  auto* g = ReadGridForm(people, text);
  ASSERT_NE(g, nullptr);
  Pump();
  EXPECT_EQ(g->GroupCount(), 1);
  EXPECT_EQ(g->GetGroupColumn(0), g->Columns(1));
  EXPECT_EQ(Records(g), "[6][42][531]");
  FilterCity(g, u"Y");
  EXPECT_EQ(Records(g), "[42]");
}

}  // namespace
