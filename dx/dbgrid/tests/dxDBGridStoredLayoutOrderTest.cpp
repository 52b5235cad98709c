// A stored grid layout read onto a grid that is grouped, filtered or both: group levels come from
// the stored numbers whatever order the sections give them in, a column's stored visibility holds
// against the grouping it gets or loses, and an empty layout changes nothing.
#include <fstream>
#include <string>

#include "StaffGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"

namespace {

const char* const kLayoutStaff = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'A', 40), (2, 'B', 5), (3, 'A', 5), (4, 'C', 30), (5, 'B', 20), (6, 'A', 40);
)";

class DxDBGridStoredLayoutOrderTest : public StaffGridTest {
 protected:
  void SetUp() override {
    OpenStaff(kLayoutStaff);
    NewStaffGrid({u"ID", u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
      g->SetIniSectionName(u"People");
      g->Filter()->SetActive(true);
    });
  }
  TdxDBTreeListColumn* Dept() { return grid->Columns(1); }
  TdxDBTreeListColumn* Sal() { return grid->Columns(2); }
  // Writes a layout of the given sections' text, in the order given, and loads it.
  void Load(const std::string& Text) {
    const String file = folder_.File("edu.ini");
    std::ofstream(StringToUtf8(file), std::ios::trunc) << Text;
    grid->LoadFromIniFile(file);
    Pump();
  }
  static std::string Column(int N, int GroupIndex, bool Visible) {
    return "[\\People\\Columns\\Column" + std::to_string(N) + "]\nGroupIndex=" + std::to_string(GroupIndex) +
           "\nVisible=" + (Visible ? "1" : "0") + "\n";
  }
  std::string Groups() {
    std::string s;
    for (int i = 0; i < grid->GroupCount(); ++i) s += (i ? "," : "") + StringToUtf8(grid->GetGroupColumn(i)->FieldName());
    return s;
  }
  // Records under their group rows, all expanded: "[value]" for a group row, the key for a record.
  std::string Shown() {
    for (int i = 0; i < grid->GetCount(); ++i) grid->GetItem(i)->Expand(true);
    std::string s;
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i) {
      auto* node = GridNode(grid->GetAbsoluteNode(i));
      s += (i ? "," : "");
      s += node->HasChildren() ? "[" + StringToUtf8(VarToStr(node->Group().Value)) + "]"
                               : StringToUtf8(VarToStr(node->KeyValue));
    }
    return s;
  }
};

TEST_F(DxDBGridStoredLayoutOrderTest, GroupLevelsFollowTheStoredNumbersNotTheSectionOrder) {
  struct Case {
    const char* name;
    std::string layout;
    const char* groups;
  };
  const Case cases[] = {
      {"second level first", Column(3, 1, false) + Column(2, 0, false), "DEPT,SAL"},
      {"first level first", Column(2, 0, false) + Column(3, 1, false), "DEPT,SAL"},
      {"numbers with a gap", Column(2, 2, false) + Column(3, 0, false), "SAL,DEPT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->ClearGrouping();
    Load(c.layout);
    EXPECT_EQ(Groups(), c.groups);
    EXPECT_EQ(Dept()->GroupIndex(), c.groups[0] == 'D' ? 0 : 1);
  }
}

// The stored Visible of a column is read after its stored GroupIndex; the grouping the layout
// brings about at its end must not overrule it.
TEST_F(DxDBGridStoredLayoutOrderTest, StoredVisibilityHoldsWhenTheLayoutGroupsOrUngroups) {
  struct Case {
    const char* name;
    bool groupedBefore;
    int storedGroupIndex;
    bool storedVisible;
    const char* groups;
    bool visible;
  };
  for (const Case& c : {Case{"ungrouped and shown", true, -1, true, "", true},
                        Case{"ungrouped and hidden", true, -1, false, "", false},
                        Case{"grouped", false, 0, false, "DEPT", false},
                        Case{"stays ungrouped and hidden", false, -1, false, "", false}}) {
    SCOPED_TRACE(c.name);
    grid->ClearGrouping();
    Dept()->SetVisible(true);
    if (c.groupedBefore) Dept()->SetGroupIndex(0);
    Pump();
    Load(Column(2, c.storedGroupIndex, c.storedVisible));
    EXPECT_EQ(Groups(), c.groups);
    EXPECT_EQ(Dept()->Visible(), c.visible);
  }
}

TEST_F(DxDBGridStoredLayoutOrderTest, AFilteredGridKeepsItsFilterThroughALayoutThatRegroupsIt) {
  grid->Filter()->SetColumnValue(Sal(), Variant(40), u"40");
  Pump();
  ASSERT_EQ(Shown(), "1,6");
  Load(Column(2, 0, false));
  EXPECT_EQ(Shown(), "[A],1,6");
  Load(Column(2, -1, true) + Column(3, 0, false));
  EXPECT_EQ(Shown(), "[40],1,6");
  Load(Column(3, -1, true));
  EXPECT_EQ(Shown(), "1,6");
  grid->Filter()->Clear();
  Pump();
  EXPECT_EQ(Shown(), "1,2,3,4,5,6");
}

// A layout file without a column section or with an empty general section leaves grouping,
// filter and panel switches as they were.
TEST_F(DxDBGridStoredLayoutOrderTest, AnEmptyLayoutChangesNothing) {
  Dept()->SetGroupIndex(0);
  grid->SetShowGroupPanel(true);
  grid->Filter()->SetColumnValue(Sal(), Variant(5), u"5");
  Pump();
  const std::string before = Shown();
  ASSERT_EQ(before, "[A],3,[B],2");
  for (const char* text : {"", "[\\People]\n", "[\\People\\Columns]\n"}) {
    SCOPED_TRACE(text);
    Load(text);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(Groups(), "DEPT");
    EXPECT_TRUE(grid->ShowGroupPanel());
    EXPECT_FALSE(Dept()->Visible());
  }
}

}  // namespace
