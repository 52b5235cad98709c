// A data-aware tree list is read-only, with its columns and new editors, while a field that ties
// its nodes to records is missing, or while its dataset is empty and it may not add records.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBTL.h"

namespace {

class DxDBCtrlReadOnlyWithoutRecordsTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(R"(
CREATE TABLE DEP (ID INTEGER NOT NULL UNIQUE, PARENT_ID INTEGER, NAME NVARCHAR(20));
INSERT INTO DEP VALUES (1, 0, 'one'), (2, 1, 'two');
)");
  }
  void MakeTree(const char* Sql, TdxDBTreeListOptionsDB Options) {
    deps = Query(Sql);
    deps->Open();
    TForm* form = NewShownForm();
    tree = new TdxDBTreeList(form);
    tree->SetParent(form);
    tree->SetOptionsDB(Options);
    name = tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree);
    name->SetFieldName(u"NAME");
    tree->SetKeyField(u"ID");
    tree->SetParentField(u"PARENT_ID");
    tree->SetDataSource(SourceOf(deps));
    Pump();
  }

  TADOQuery* deps = nullptr;
  TdxDBTreeList* tree = nullptr;
  TdxDBTreeListColumn* name = nullptr;
};

TEST_F(DxDBCtrlReadOnlyWithoutRecordsTest, MissingParentFieldMakesTheTreeReadOnly) {
  MakeTree("SELECT * FROM DEP ORDER BY ID", kDefaultDBTreeListOptionsDB);
  EXPECT_FALSE(tree->IsReadOnly());
  EXPECT_FALSE(name->ReadOnly());
  tree->SetParentField(u"NO_SUCH_FIELD");
  Pump();
  EXPECT_TRUE(tree->IsReadOnly());
  EXPECT_TRUE(name->ReadOnly());
  tree->SetParentField(u"PARENT_ID");
  Pump();
  EXPECT_FALSE(name->ReadOnly());
}

TEST_F(DxDBCtrlReadOnlyWithoutRecordsTest, EmptyDataSetIsReadOnlyOnlyWhenRecordsMayNotBeAdded) {
  MakeTree("SELECT * FROM DEP WHERE ID < 0", kDefaultDBTreeListOptionsDB);
  EXPECT_TRUE(tree->IsReadOnly());
  EXPECT_TRUE(name->ReadOnly());
  tree->SetOptionsDB(tree->OptionsDB() + TdxDBTreeListOptionsDB{etoCanInsert});
  EXPECT_FALSE(tree->IsReadOnly());
  EXPECT_FALSE(name->ReadOnly());
}

}  // namespace
