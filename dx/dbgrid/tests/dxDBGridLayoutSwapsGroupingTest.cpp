// A stored layout that moves the grouping to another column: applied whole, whatever the grid's
// grouping and visible columns were while its values were read, from the form's loading as well.
#include <sstream>

#include "GroupedStaffTestSupport.h"
#include "platform/classes/testing/FormText.h"

namespace layout_swaps_grouping {

class LayoutSwapsGroupingTest : public GroupedStaffTest {
 protected:
  static void NameColumns(TdxDBGrid* g) {
    g->SetName(u"Grid1");
    for (int i = 0; i < g->GetColumnCount(); ++i) g->Columns(i)->SetName(Utf8ToString("Grid1Col" + std::to_string(i)));
  }
};

TEST_F(LayoutSwapsGroupingTest, LayoutGroupsTheOnlyVisibleColumnOfAGridGroupedByTheOther) {
  NewSummedGrid([](TdxDBGrid* g) { NameColumns(g); });
  GroupByDept();
  const String file = folder_.File("dept.ini");
  grid->SaveToIniFile(file);
  grid->Columns(0)->SetGroupIndex(-1);
  grid->Columns(1)->SetGroupIndex(0);
  Pump();
  ASSERT_EQ(grid->GetGroupColumn(0), grid->Columns(1));

  grid->LoadFromIniFile(file);
  Pump();
  EXPECT_EQ(grid->GroupCount(), 1);
  EXPECT_EQ(grid->GetGroupColumn(0), grid->Columns(0));
  EXPECT_EQ(Groups(), "A(1,2),B(3,4),C(5)");
  EXPECT_FALSE(grid->Columns(0)->Visible());
  EXPECT_TRUE(grid->Columns(1)->Visible());
}

TEST_F(LayoutSwapsGroupingTest, OwnStoredLayoutIsReadAfterTheFormsGroupingAndWrittenWhenTheGridGoes) {
  const String file = folder_.File("edu.ini");
  // The form groups by salary and keeps its layout in the INI file.
  NewSummedGrid([&](TdxDBGrid* g) {
    NameColumns(g);
    g->Columns(1)->SetGroupIndex(0);
    g->SetIniFileName(file);
    g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoStoreToIniFile});
  });
  const String formText = FormText(grid);
  grid->SetOptionsBehavior(grid->OptionsBehavior() - TdxDBGridOptionsBehavior{edgoStoreToIniFile});
  // The layout the user left: grouped by department.
  grid->Columns(1)->SetGroupIndex(-1);
  GroupByDept();
  grid->SaveToIniFile(file);

  {
    // The form holds the grid and the data source it names, as the program's forms do.
    std::string text = "object TForm\n";
    std::istringstream lines(StringToUtf8(formText));
    for (std::string line; std::getline(lines, line);) {
      text += "  " + line + "\n";
      if (line.rfind("object Grid1:", 0) == 0) text += "    DataSource = PeopleSource\n";
    }
    text += "end\n";
    grid = ReadGridForm(staff, Utf8ToString(text));
    ASSERT_NE(grid, nullptr);
    Pump();
    EXPECT_EQ(Groups(), "A(1,2),B(3,4),C(5)");
    // The user ungroups; the grid writes that as it goes.
    grid->Columns(0)->SetGroupIndex(-1);
    Pump();
    delete grid;
  }
  grid = nullptr;
  NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
    NameColumns(g);
    g->Columns(1)->SetGroupIndex(0);
  });
  grid->LoadFromIniFile(file);
  Pump();
  EXPECT_EQ(grid->GroupCount(), 0);
  EXPECT_EQ(Groups(), "1,2,3,4,5");
}

}  // namespace layout_swaps_grouping
