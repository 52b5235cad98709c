// A summary group's items, in the group rows and in the group footer rows, follow the changes that
// alter what each group holds: a filter, an edited salary, a deleted record.
#include "GroupedStaffTestSupport.h"

namespace summary_items_after_changes {

class SummaryItemsAfterChangesTest;

struct ItemsChange {
  const char* name;
  std::function<void(SummaryItemsAfterChangesTest&)> change;
  const char* rowTexts;
  const char* footerOfA;
};

class SummaryItemsAfterChangesTest : public GroupedStaffTest,
                                     public ::testing::WithParamInterface<ItemsChange> {
 public:
  using DbGridTest::Pump;
  using GroupedStaffTest::ClickSalaryOf;
  using GroupedStaffTest::FilterSal;
  using StaffGridTest::staff;

  // Grouped by DEPT, each group row showing the largest salary and each group footer row the
  // average salary under the SAL column.
  void NewItemsGrid() {
    OpenStaff(kStaffThreeDepartments);
    NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
      g->Columns(1)->SetName(u"ColSal");
      g->SetShowRowFooter(true);
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoSmartRefresh} -
                      TdxDBGridOptionsDB{edgoConfirmDelete});
      g->SetOptionsBehavior(g->OptionsBehavior() - TdxDBGridOptionsBehavior{edgoImmediateEditor});
      TdxDBGridSummaryGroup* group = g->SummaryGroups()->Add();
      group->SetName(u"G");
      group->SetBeginSummaryText(u"[");
      group->SetEndSummaryText(u"]");
      TdxDBGridSummaryItem* largest = group->SummaryItems()->Add();
      largest->SetSummaryType(cstMax);
      largest->SetSummaryField(u"SAL");
      TdxDBGridSummaryItem* average = group->SummaryItems()->Add();
      average->SetSummaryType(cstAvg);
      average->SetColumnName(u"ColSal");
      g->Columns(0)->SetSummaryGroupName(u"G");
    });
    GroupByDept();
    ExpandAll();
  }
  // The footer row under group A's last record, SAL's cell.
  std::string FooterOfA() {
    TdxTreeListNode* a = grid->GetItem(0);
    return StringToUtf8(grid->GetFooterCellText(a->GetItem(a->GetCount() - 1), 1, 0));
  }
};

TEST_P(SummaryItemsAfterChangesTest, FollowWhatEachGroupHolds) {
  NewItemsGrid();
  ASSERT_EQ(GroupTexts(), "DEPT : A [(MAX=30.00)]|DEPT : B [(MAX=7.00)]|DEPT : C [(MAX=20.00)]");
  ASSERT_EQ(FooterOfA(), "AVG=20.00");
  GetParam().change(*this);
  EXPECT_EQ(GroupTexts(), GetParam().rowTexts);
  EXPECT_EQ(FooterOfA(), GetParam().footerOfA);
}

INSTANTIATE_TEST_SUITE_P(
    EachChange, SummaryItemsAfterChangesTest,
    ::testing::Values(
        ItemsChange{"Filter", [](SummaryItemsAfterChangesTest& t) { t.FilterSal(fokLess, 25); },
                    "DEPT : A [(MAX=10.00)]|DEPT : B [(MAX=7.00)]|DEPT : C [(MAX=20.00)]", "AVG=10.00"},
        ItemsChange{"SalaryEdited",
                    [](SummaryItemsAfterChangesTest& t) {
                      ASSERT_TRUE(t.staff->Locate(u"ID", 1, {}));
                      t.staff->Edit();
                      t.staff->FieldByName(u"SAL")->SetAsInteger(50);
                      t.staff->Post();
                      t.Pump();
                    },
                    "DEPT : A [(MAX=50.00)]|DEPT : B [(MAX=7.00)]|DEPT : C [(MAX=20.00)]", "AVG=40.00"},
        ItemsChange{"RecordDeleted",
                    [](SummaryItemsAfterChangesTest& t) {
                      t.ClickSalaryOf(2);
                      SimulateKeyPress(VK_DELETE, 2);
                      t.Pump();
                    },
                    "DEPT : A [(MAX=10.00)]|DEPT : B [(MAX=7.00)]|DEPT : C [(MAX=20.00)]", "AVG=10.00"}),
    [](const auto& Info) { return std::string(Info.param.name); });

}  // namespace summary_items_after_changes
