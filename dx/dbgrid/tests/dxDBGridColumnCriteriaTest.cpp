// Filter conditions bound to the grid's columns: the field name each writes into the expression, the
// value each reads from a row, and the grid's case-insensitive comparison of texts.
#include "StaffGridTestSupport.h"
#include "platform/rtl/FormatSettings.h"

namespace column_criteria {

// Builds criteria on a staff grid, either directly through Criteria() or through the grid's
// Filter(), and checks the names and values the conditions give or the rows left showing.
// Conditions added directly have to be linked to their columns with LinkItems before they are
// asked for a name. The format settings are saved before each test and put back after the base
// teardown, because one test switches the locale.
class ColumnCriteriaTest : public StaffGridTest {
 protected:
  void SetUp() override { savedSettings_ = FormatSettings(); }
  void TearDown() override {
    StaffGridTest::TearDown();
    SetFormatSettings(savedSettings_);
  }
  TdxDBGridCriteria* Criteria() { return grid->Filter()->Criteria(); }
  TFormatSettings savedSettings_;
};

TEST_F(ColumnCriteriaTest, FieldNamesThatAreNoIdentifiersAreBracketed) {
  OpenStaff(R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, "DATE FINISH" TEXT, "ФАМИЛИЯ" TEXT, _x1 INTEGER, "1st" INTEGER);
INSERT INTO STAFF VALUES (1, '2020-01-01', 'Иванов', 1, 1);
)");
  NewStaffGrid({u"DATE FINISH", u"ФАМИЛИЯ", u"_x1", u"1st"});
  // A space, a Cyrillic letter or a leading digit brings brackets, while a leading underscore does
  // not.
  const char* expected[] = {"[DATE FINISH]", "[ФАМИЛИЯ]", "_x1", "[1st]"};
  for (int i = 0; i < 4; ++i) {
    auto* item = Criteria()->AddColumnCondition(nullptr, grid->Columns(i), fokEqual, 1, u"1", false);
    Criteria()->LinkItems();
    EXPECT_EQ(StringToUtf8(item->GetFilterName()), expected[i]);
  }
}

TEST_F(ColumnCriteriaTest, AConditionOnAColumnTheGridLacksStaysButNamesAndReadsNothing) {
  OpenStaff(kStaffTwoDepartments);
  NewStaffGrid({u"DEPT", u"SAL"});
  // Added by field name, since AddColumnCondition needs a column and there is none to give it.
  TdxCriteriaItem* item = Criteria()->Root()->AddItem(u"NoSuchColumn", fokEqual, 5, u"5");
  Criteria()->LinkItems();
  auto* bound = dynamic_cast<TdxDBGridCriteriaItem*>(item);
  ASSERT_TRUE(bound);
  EXPECT_FALSE(bound->Column);
  EXPECT_EQ(bound->GetDisplayName(), u"");
  EXPECT_EQ(bound->GetFilterName(), u"");
  Variant value;
  bound->GetNodeValue(grid->GetItem(0), value);
  EXPECT_TRUE(VarIsNull(value));
  // The unbound condition can still be found under the name it was given.
  EXPECT_EQ(Criteria()->FindItem(u"NoSuchColumn"), item);
}

TEST_F(ColumnCriteriaTest, CaseInsensitiveFilterMatchesTextsInAnyLetterCase) {
  struct Case {
    const char* locale;
    const char16_t* value;
    bool caseInsensitive;
    const char* rows;
  };
  OpenStaff(R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'Abc', 1), (2, 'ABC', 2), (3, 'Бюро', 3), (4, 'БЮРО', 4), (5, 'x', 5);
)");
  NewStaffGrid({u"DEPT", u"SAL"});
  // Without ignoring case, abc matches neither Abc nor ABC, so no row is left. The Cyrillic pair
  // checks that case folding goes beyond ASCII.
  for (const Case& c : {Case{"en-US", u"abc", true, "1,2"}, Case{"en-US", u"abc", false, ""},
                        Case{"en-US", u"ABC", false, "2"}, Case{"ru-RU", u"бюро", true, "3,4"},
                        Case{"ru-RU", u"Бюро", false, "3"}}) {
    SCOPED_TRACE(StringToUtf8(c.value) + (c.caseInsensitive ? " ignoring case" : ""));
    SetLocale(c.locale);
    grid->Filter()->SetCaseInsensitive(c.caseInsensitive);
    // Replaces the condition the previous case put on the column, so the cases do not add up.
    grid->Filter()->SetColumnValue(grid->Columns(0), String(c.value), String(c.value));
    Pump();
    EXPECT_EQ(Tree(grid), c.rows);
  }
}

TEST_F(ColumnCriteriaTest, CurrencyValuesCompareWithDoublesAsNumbers) {
  OpenStaff(R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL MONEY);
INSERT INTO STAFF VALUES (1, 'A', 10.5), (2, 'A', 3.25), (3, 'B', 7);
)");
  NewStaffGrid({u"DEPT", u"SAL"});
  Criteria()->AddColumnCondition(nullptr, grid->Columns(1), fokGreater, 7.0, u"7", false);
  // The condition went straight into the criteria, so the filter has to be told; SetColumnValue
  // below needs no such call.
  grid->Filter()->Changed();
  Pump();
  // 10.5 is above 7, 3.25 is below it, and the 7 of row 3 is not greater than itself.
  EXPECT_EQ(Tree(grid), "1");
  grid->Filter()->SetColumnValue(grid->Columns(1), 3.25, u"3.25");
  Pump();
  // Row 2 can show only if the earlier condition is gone, as 3.25 is not above 7.
  EXPECT_EQ(Tree(grid), "2");
}

}  // namespace column_criteria
