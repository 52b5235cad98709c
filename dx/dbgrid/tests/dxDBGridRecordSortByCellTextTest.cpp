// Record rows sorted by a text column: by the cell texts, in upper case when the grid ignores case.
#include <gtest/gtest.h>

#include <string>

#include "StaffGridTestSupport.h"

namespace {

const char* const kMixedCaseStaff = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'b', 1), (2, 'A', 1), (3, 'c', 2), (4, 'a', 2), (5, 'B', 1);
)";

class DxDBGridRecordSortByCellTextTest : public StaffGridTest {
 protected:
  void SetUp() override { OpenStaff(kMixedCaseStaff); }
  void MakeGrid(bool CaseInsensitive) {
    NewStaffGrid({u"DEPT", u"SAL", u"ID"}, [&](TdxDBGrid* g) {
      if (CaseInsensitive)
        g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
    });
  }
  static std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
  }
};

TEST_F(DxDBGridRecordSortByCellTextTest, CaseInsensitiveGridSortsLettersOfBothCasesTogether) {
  const struct {
    bool CaseInsensitive;
    TdxTreeListColumnSort Sort;
    const char* UpperTexts;
  } cases[] = {
      {true, csUp, "A,A,B,B,C"},
      {true, csDown, "C,B,B,A,A"},
      {false, csUp, "A,B,A,B,C"},  // by code point: capitals first
  };
  for (const auto& c : cases) {
    MakeGrid(c.CaseInsensitive);
    grid->Columns(0)->SetSorted(c.Sort);
    Pump();
    EXPECT_EQ(Upper(Rows(grid, 0)), c.UpperTexts) << c.CaseInsensitive << " " << int(c.Sort);
  }
}

TEST_F(DxDBGridRecordSortByCellTextTest, RecordsWithinGroupsSortCaseInsensitively) {
  MakeGrid(true);
  grid->Columns(1)->SetGroupIndex(0);
  grid->Columns(0)->SetSorted(csUp);
  Pump();
  // Salary 1 holds b (1), A (2) and B (5): A first, then b and B in the dataset's order.
  TdxTreeListNode* group = RootNodes(grid).at(0);
  std::string keys;
  for (int i = 0; i < group->GetCount(); ++i)
    keys += (i ? "," : "") + StringToUtf8(VarToStr(GridNode(group->GetItem(i))->KeyValue));
  EXPECT_EQ(keys, "2,1,5");
}

TEST_F(DxDBGridRecordSortByCellTextTest, ColumnTextHandlerDecidesTheOrder) {
  MakeGrid(false);
  // Shown texts that reverse the letters' order.
  grid->Columns(0)->OnGetText = [](TObject*, TdxTreeListNode*, String& Text) {
    Text = Text == u"c" ? String(u"1") : Text;
  };
  grid->Columns(0)->SetSorted(csUp);
  Pump();
  EXPECT_EQ(Rows(grid, 0), "1,A,B,a,b");
}

}  // namespace
