// A partial load reads five pages of records around the current one, but never fewer than the
// buffer count the grid is given.
#include <algorithm>
#include <string>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"

namespace {

class DBGridPartialBufferTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(R"(CREATE TABLE P (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20));
      WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000)
      INSERT INTO P SELECT I, 'Name ' || I FROM N;)");
  }
  int Key(int Row) const { return GridNode(grid->GetItem(Row))->KeyValue.AsInteger(); }

  TdxDBGrid* grid = nullptr;
};

TEST_F(DBGridPartialBufferTest, TheStretchIsFivePagesOrTheBufferCountWhicheverIsMore) {
  struct Case {
    const char* Name;
    int RowHeight;
    int StartId;
  };
  for (Case c : {Case{"many rows, at the start", 0, 1}, Case{"many rows, in the middle", 0, 500},
                 Case{"tall rows, in the middle", 25, 500}}) {
    SCOPED_TRACE(c.Name);
    TADOQuery* q = Query("SELECT * FROM P ORDER BY ID");
    q->Open();
    grid = NewBoundGrid(q, {u"ID", u"NAME"}, [&](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetPartialLoad(true);
    });
    // Many rows: a grid taller than its form; few: tall rows.
    if (c.RowHeight) {
      grid->SetDefaultRowHeight(c.RowHeight);
    } else {
      grid->SetBounds(0, 0, 400, 900);
    }
    Pump();
    RECT rows{};
    grid->GetRowsRect(rows);
    const int page = (rows.bottom - rows.top) / grid->DefaultRowHeight() + 1;
    const int expected = std::max(5 * page, 100);
    if (!c.RowHeight) {
      ASSERT_GT(expected, 100);
    } else {
      ASSERT_EQ(expected, 100);
    }
    q->Close();
    q->Open();
    q->Locate(u"ID", Variant(c.StartId), {});
    q->Close();
    q->Open();
    Pump();
    // Reopened at its first record: the stretch starts there.
    EXPECT_EQ(grid->GetCount(), expected);
    EXPECT_EQ(Key(0), 1);
    EXPECT_TRUE(grid->BofLoaded());
    EXPECT_FALSE(grid->EofLoaded());
    if (c.StartId > 1) {
      // Reloaded around a record in the middle: half the stretch before it, the rest after.
      q->Locate(u"ID", Variant(c.StartId), {});
      grid->SetPartialLoad(false);
      grid->SetPartialLoad(true);
      Pump();
      EXPECT_EQ(grid->GetCount(), expected);
      EXPECT_EQ(Key(0), c.StartId - expected / 2 + 1);
      EXPECT_FALSE(grid->BofLoaded());
      EXPECT_FALSE(grid->EofLoaded());
      EXPECT_EQ(FocusedNodeKey(grid), c.StartId);
    }
  }
}

}  // namespace
