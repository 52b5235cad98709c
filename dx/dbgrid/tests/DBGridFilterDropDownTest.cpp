// A column's filter drop-down as the user opens it from the header: blanks, non-blanks and a value
// chosen and preselected again, Esc leaving the filter alone, Enter taking the highlighted entry.
#include <string>

#include "FilterDropDownGridFixture.h"

namespace {

class DBGridFilterDropDownTest : public FilterDropDownGridTest {
 protected:
  void SetUp() override {
    // Names in node order C, A, D, B, then a blank.
    OpenGrid(R"(CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20));
      INSERT INTO T VALUES (1, 'C'), (2, 'A'), (3, 'D'), (4, 'B'), (5, NULL), (6, 'A');)");
  }
  void ClickEntry(int Index) { ClickAt(EntryPoint(Index)); }
};

TEST_F(DBGridFilterDropDownTest, NonBlanksChosenHidesTheBlankAndIsPreselectedWhenReopened) {
  OpenNames();
  ClickEntry(3);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Filter(), "(NOT (NAME Is Null))");
  EXPECT_EQ(Rows(grid, 0), "1,2,3,4,6");
  Variant value;
  EXPECT_EQ(grid->Filter()->GetColumnFilterKind(grid->Columns(1), value), 2);
  OpenNames();
  EXPECT_EQ(Highlighted(), "(NonBlanks)");
  // The hidden blank still counts: its entries stay.
  EXPECT_EQ(Entries(), "(All)|(Custom...)|(Blanks)|(NonBlanks)|A|B|C|D");
  ClickEntry(2);
  EXPECT_EQ(Rows(grid, 0), "5");
  EXPECT_EQ(grid->Filter()->GetColumnFilterKind(grid->Columns(1), value), 1);
  OpenNames();
  EXPECT_EQ(Highlighted(), "(Blanks)");
  ClickEntry(0);
  EXPECT_EQ(Rows(grid, 0), "1,2,3,4,5,6");
  EXPECT_TRUE(grid->Filter()->IsEmpty());
}

TEST_F(DBGridFilterDropDownTest, AValueChosenIsPreselectedAndEscLeavesTheFilterAlone) {
  OpenNames();
  ClickEntry(4 + 2);  // C
  EXPECT_EQ(Rows(grid, 0), "1");
  Variant value;
  EXPECT_EQ(grid->Filter()->GetColumnFilterKind(grid->Columns(1), value), 3);
  EXPECT_EQ(StringToUtf8(value.AsString()), "C");
  OpenNames();
  EXPECT_EQ(Highlighted(), "C");
  SimulateKeyPress(VK_DOWN);
  Pump();
  EXPECT_EQ(Highlighted(), "D");
  SimulateKeyPress(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Rows(grid, 0), "1");
  // Enter takes the highlighted entry.
  OpenNames();
  SimulateKeyPress(VK_DOWN);
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Rows(grid, 0), "3");
  // Turning the filter off empties its conditions.
  grid->Filter()->SetActive(false);
  Pump();
  EXPECT_TRUE(grid->Filter()->IsEmpty());
  EXPECT_EQ(Rows(grid, 0), "1,2,3,4,5,6");
}

}  // namespace
