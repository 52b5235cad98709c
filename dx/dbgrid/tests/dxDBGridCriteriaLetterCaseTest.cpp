// Conditions bound to the grid's columns compared with or without regard to letter case, over
// Cyrillic texts, accented ones (precomposed and with a combining mark) and ones that start with an
// emoji.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"

namespace criteria_case {

const char* const kPeople = R"(
CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20));
INSERT INTO PEOPLE VALUES
  (1, 'Иванов'), (2, 'ИВАНОВ'), (3, 'ivanov'), (4, 'IVANOV'), (5, 'émile'), (6, 'ÉMILE'), (7, '😀a'), (8, '😀A'),
  (9, 'émile');
)";

class CriteriaCaseTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(kPeople);
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
    grid = NewBoundGrid(people, {u"ID", u"NAME"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    });
  }
  TdxDBGridCriteria* Criteria() { return grid->Filter()->Criteria(); }
  void Apply() {
    grid->Filter()->Changed();
    Pump();
  }

  TADOQuery* people = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(CriteriaCaseTest, EqualityFollowsTheFiltersLetterCaseSetting) {
  struct Case {
    bool CaseInsensitive;
    bool IsNot;
    const char16_t* Value;
    const char* Keys;
  } cases[] = {
      {false, false, u"Иванов", "1"},
      {true, false, u"иванов", "1,2"},
      {true, false, u"IVANOV", "3,4"},
      {false, false, u"IVANOV", "4"},
      {true, false, u"😀a", "7,8"},
      {false, false, u"😀a", "7"},
      {true, false, u"émile", "5,6"},
      {true, false, u"E\u0301MILE", "9"},  // a combining accent folds as its base letter
      {true, true, u"иванов", "3,4,5,6,7,8,9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.Value));
    grid->Filter()->SetCaseInsensitive(c.CaseInsensitive);
    grid->ClearFilter();
    Criteria()->AddColumnCondition(nullptr, grid->Columns(1), fokEqual, String(c.Value), c.Value, c.IsNot);
    Apply();
    EXPECT_EQ(Rows(grid), c.Keys);
  }
}

}  // namespace criteria_case
