// Incremental search through the dataset when not every record has a node: forwards, onwards and
// backwards, round the dataset once, and back to the start when nothing matches.
#include <gtest/gtest.h>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/Field.h"

namespace {

const char* const kSearchNames = R"(
CREATE TABLE NAMES (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20));
INSERT INTO NAMES VALUES (1, 'Abc'), (2, 'Bcd'), (3, 'abx'), (4, 'Zed');
)";

class DxDBGridDataSetSearchTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(kSearchNames);
    names = Query("SELECT * FROM NAMES ORDER BY ID");
    names->Open();
    // Dataset-window mode: the rows are the dataset's buffer, the search walks the dataset.
    grid = NewBoundGrid(names, {u"NAME"}, [](TdxDBGrid* g) { g->SetKeyField(u"ID"); });
    ASSERT_TRUE(grid->IsDataSetWindowMode());
  }
  int Current() { return names->FieldByName(u"ID")->AsInteger(); }
  bool Find(const char16_t* Text, int Direction) {
    TdxTreeListNode* node = nullptr;
    const bool found = grid->FindNodeByText(0, Text, Direction, node);
    Pump();
    return found;
  }

  TADOQuery* names = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(DxDBGridDataSetSearchTest, EachDirectionFindsTheNextMatchRoundTheDataset) {
  ASSERT_EQ(Current(), 1);
  EXPECT_TRUE(Find(u"ab", 0));  // the current record matches: no move
  EXPECT_EQ(Current(), 1);
  EXPECT_TRUE(Find(u"ab", 2));
  EXPECT_EQ(Current(), 3);
  EXPECT_TRUE(Find(u"ab", 2));  // past the last record, round to the first
  EXPECT_EQ(Current(), 1);
  EXPECT_TRUE(Find(u"ab", 1));  // backwards from the first, round to the last
  EXPECT_EQ(Current(), 3);
  EXPECT_TRUE(Find(u"Z", 0));
  EXPECT_EQ(Current(), 4);
}

TEST_F(DxDBGridDataSetSearchTest, NoMatchReturnsToTheStartRecord) {
  names->Locate(u"ID", 2, {});
  Pump();
  for (int direction : {0, 1, 2}) {
    SCOPED_TRACE(direction);
    EXPECT_FALSE(Find(u"qq", direction));
    EXPECT_EQ(Current(), 2);
  }
  EXPECT_FALSE(Find(u"", 0));
  EXPECT_EQ(Current(), 2);
}

TEST_F(DxDBGridDataSetSearchTest, NothingIsSearchedWhileInsertingOrInAnEmptyDataset) {
  names->Insert();
  EXPECT_FALSE(Find(u"ab", 2));
  EXPECT_EQ(names->State(), dsInsert);
  names->Cancel();
  Execute("DELETE FROM NAMES;");
  names->Close();
  names->Open();
  Pump();
  EXPECT_FALSE(Find(u"ab", 0));
}

}  // namespace
