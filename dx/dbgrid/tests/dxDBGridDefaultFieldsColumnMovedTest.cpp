// A column of a grid that builds its columns from the dataset's fields keeps the place it is moved
// to: its field moves with it, so the columns, which follow the fields' order, stay where the user
// put them.
#include "DbGridTestSupport.h"
#include "GridGestures.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/Field.h"

namespace {

class DxDBGridDefaultFieldsColumnMovedTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(R"(
CREATE TABLE S (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER, CODE NVARCHAR(4));
INSERT INTO S VALUES (1, 'A', 10, 'x'), (2, 'B', 30, 'y');
)");
    records = Query("SELECT * FROM S ORDER BY ID");
    records->Open();
    grid = NewBoundGrid(records, {}, [](TdxDBGrid* g) {
      g->SetDefaultFields(true);
      g->SetKeyField(u"ID");
    });
  }
  std::string ColumnFields() {
    std::string s;
    for (int i = 0; i < grid->GetColumnCount(); ++i)
      s += (i ? "," : "") + StringToUtf8(grid->Columns(i)->FieldName());
    return s;
  }
  std::string DataSetFields() {
    std::string s;
    for (int i = 0; i < records->Fields()->Count(); ++i)
      s += (i ? "," : "") + StringToUtf8(records->Fields()->Fields(i)->FieldName());
    return s;
  }

  TADOQuery* records = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(DxDBGridDefaultFieldsColumnMovedTest, SetIndexMovesTheFieldAlong) {
  ASSERT_EQ(ColumnFields(), "ID,DEPT,SAL,CODE");
  grid->Columns(3)->SetIndex(1);
  Pump();
  EXPECT_EQ(ColumnFields(), "ID,CODE,DEPT,SAL");
  EXPECT_EQ(DataSetFields(), "ID,CODE,DEPT,SAL");
  grid->Columns(0)->SetIndex(9);
  Pump();
  EXPECT_EQ(ColumnFields(), "CODE,DEPT,SAL,ID");
  EXPECT_EQ(DataSetFields(), "CODE,DEPT,SAL,ID");
}

TEST_F(DxDBGridDefaultFieldsColumnMovedTest, HeaderDraggedLeftStaysThere) {
  const POINT from = HeaderPointOf(grid, 3, 10);
  const POINT to = HeaderPointOf(grid, 1, 4);
  DragIn(grid, from, to);
  Pump();
  EXPECT_EQ(ColumnFields(), "ID,CODE,DEPT,SAL");
  EXPECT_EQ(DataSetFields(), "ID,CODE,DEPT,SAL");
}

}  // namespace
