// Groups ordered by their summary stay in that order after whatever changes the sums: a filter, a
// record added, edited or deleted.
#include "GroupedStaffTestSupport.h"

namespace groups_sorted_by_summary {

// Checks that groups sorted by their salary sums are reordered when those sums change. Each
// SumChange carries a callback that alters the data or the filter and the group order expected
// afterwards; the one test builds the sorted grid, confirms the starting order and applies the
// callback. The class is declared ahead because SumChange's callback takes it by reference, while
// the class itself needs SumChange as its parameter type.
class GroupsSortedBySummaryTest;

struct SumChange {
  const char* name;
  std::function<void(GroupsSortedBySummaryTest&)> change;
  const char* groups;
};

// The using declarations make inherited members public, because the callbacks are lambdas outside
// the class.
class GroupsSortedBySummaryTest : public GroupedStaffTest, public ::testing::WithParamInterface<SumChange> {
 public:
  using DbGridTest::Pump;
  using GroupedStaffTest::FilterSal;
  using StaffGridTest::staff;

  // Groups by department, the largest salary sum first: A 40, C 20, B 12.
  void NewGridSortedBySums() {
    NewSummedGrid([](TdxDBGrid* g) {
      // Sorting down by department name would give C, B, A; by sum it gives A, C, B.
      g->Columns(0)->SetSortBySummary(true);
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoSmartRefresh} -
                      TdxDBGridOptionsDB{edgoConfirmDelete});
      // Without the immediate editor a click just selects the row, so Ctrl+Delete acts on the
      // record.
      g->SetOptionsBehavior(g->OptionsBehavior() - TdxDBGridOptionsBehavior{edgoImmediateEditor});
    });
    GroupByDept();
    grid->Columns(0)->SetSorted(csDown);
    Pump();
  }
  void SetSalary(int Key, int Value) {
    ASSERT_TRUE(staff->Locate(u"ID", Key, {}));
    staff->Edit();
    staff->FieldByName(u"SAL")->SetAsInteger(Value);
    staff->Post();
    Pump();
  }
  void CtrlDeleteRecord(int Key) {
    ExpandAll();
    ClickSalaryOf(Key);
    // Guards against deleting a different record than the one asked for.
    ASSERT_EQ(FocusedNodeKey(grid), Key);
    SimulateKeyPress(VK_DELETE, 2);
    Pump();
  }
};

TEST_P(GroupsSortedBySummaryTest, StayInTheOrderOfTheirNewSums) {
  NewGridSortedBySums();
  ASSERT_EQ(Groups(), "A(1,2),C(5),B(3,4)");
  GetParam().change(*this);
  EXPECT_EQ(Groups(), GetParam().groups);
}

INSTANTIATE_TEST_SUITE_P(
    EachChange, GroupsSortedBySummaryTest,
    ::testing::Values(SumChange{"FilterHidesTheLargestSalary",
                                [](GroupsSortedBySummaryTest& t) { t.FilterSal(fokLess, 25); },
                                "C(5),B(3,4),A(1)"},
                      SumChange{"RecordAddedInANewGroup",
                                [](GroupsSortedBySummaryTest& t) {
                                  t.staff->AppendRecord({Variant(), String(u"D"), 100});
                                  t.Pump();
                                },
                                "D(6),A(1,2),C(5),B(3,4)"},
                      SumChange{"RecordAddedToTheSmallestGroup",
                                [](GroupsSortedBySummaryTest& t) {
                                  // B rises from 12 to 42, just enough to pass A's 40.
                                  t.staff->AppendRecord({Variant(), String(u"B"), 30});
                                  t.Pump();
                                },
                                "B(3,4,6),A(1,2),C(5)"},
                      SumChange{"SalaryEdited", [](GroupsSortedBySummaryTest& t) { t.SetSalary(3, 50); },
                                "B(3,4),A(1,2),C(5)"},
                      SumChange{"RecordDeletedWithCtrlDelete",
                                [](GroupsSortedBySummaryTest& t) { t.CtrlDeleteRecord(2); },
                                "C(5),B(3,4),A(1)"}),
    [](const auto& Info) { return std::string(Info.param.name); });

}  // namespace groups_sorted_by_summary
