// The default column class the grid chooses for a dataset field.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"

namespace {

class DxDBGridDefaultColumnClassTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(R"(CREATE TABLE T (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(5), NAME NVARCHAR(20), BORN DATETIME);
      INSERT INTO T VALUES (1, 'A', 'Anna', NULL), (2, 'A', 'Boris', NULL), (3, 'B', 'Vera', NULL);)");
    q = Query("SELECT * FROM T ORDER BY ID");
    q->Open();
  }
  TdxDBGrid* MakeGrid() {
    return NewBoundGrid(q, {u"DEPT", u"NAME"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    });
  }

  TADOQuery* q = nullptr;
};

// The grid's column class for a field: the registered kind of its type, the plain column for a type
// beyond the table.
TEST_F(DxDBGridDefaultColumnClassTest, DefaultColumnClassPerField) {
  TdxDBGrid* grid = MakeGrid();
  // A type beyond the table's 22 (a wide string) takes the plain column.
  EXPECT_EQ(grid->GetColumnClassForField(q->FieldByName(u"NAME")), TdxDBGridColumn::StaticClass());
  EXPECT_TRUE(grid->GetColumnClassForField(q->FieldByName(u"BORN"))->InheritsFrom(TdxDBGridDateColumn::StaticClass()))
      << "the column kinds' date column";
}

}  // namespace
