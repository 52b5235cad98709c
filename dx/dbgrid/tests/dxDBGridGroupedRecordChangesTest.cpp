// Records added, deleted and edited while the grid is grouped (and filtered): each lands in (or
// leaves) its group, empty groups go, and the group rows and the footer show the sums of what is
// shown after the change.
#include "GroupedStaffTestSupport.h"

namespace grouped_record_changes {

class GroupedRecordChangesTest : public GroupedStaffTest {
 protected:
  // A summed grid grouped by department, every group expanded, deleting without a question.
  void NewGroupedGrid(const std::function<void(TdxDBGrid*)>& Setup = {}) {
    NewSummedGrid([&](TdxDBGrid* g) {
      g->SetOptionsDB(g->OptionsDB() - TdxDBGridOptionsDB{edgoConfirmDelete});
      // A click focuses a row without opening an editor, which would take Ctrl+Delete for itself.
      g->SetOptionsBehavior(g->OptionsBehavior() - TdxDBGridOptionsBehavior{edgoImmediateEditor});
      if (Setup) Setup(g);
    });
    GroupByDept();
    ExpandAll();
  }
};

TEST_F(GroupedRecordChangesTest, ARecordAddedWhileFilteredJoinsItsGroupOnlyWhenItPasses) {
  NewGroupedGrid();
  FilterSalAbove(8);
  ASSERT_EQ(Groups(), "A(1,2),C(5)");

  staff->AppendRecord({Variant(), String(u"B"), 50});
  Pump();
  EXPECT_EQ(Groups(), "A(1,2),B(6),C(5)");
  EXPECT_EQ(GroupTexts(), "DEPT : A (SUM=40.00) |DEPT : B (SUM=50.00) |DEPT : C (SUM=20.00) ");
  EXPECT_EQ(FooterText(), "110.00");

  staff->AppendRecord({Variant(), String(u"C"), 1});
  Pump();
  EXPECT_EQ(Groups(), "A(1,2),B(6),C(5)");
  EXPECT_EQ(FooterText(), "110.00");
}

TEST_F(GroupedRecordChangesTest, DeletingTheLastRecordOfAGroupThroughTheDataSetRemovesTheGroup) {
  NewGroupedGrid();
  FilterSalAbove(8);
  ASSERT_TRUE(staff->Locate(u"ID", 5, {}));
  staff->Delete();
  Pump();
  EXPECT_EQ(Groups(), "A(1,2)");
  EXPECT_EQ(GroupTexts(), "DEPT : A (SUM=40.00) ");
  EXPECT_EQ(FooterText(), "40.00");
}

TEST_F(GroupedRecordChangesTest, CtrlDeleteOnARecordRowRecountsItsGroupAndTheFooter) {
  NewGroupedGrid();
  ClickSalaryOf(2);
  ASSERT_EQ(FocusedNodeKey(grid), 2);
  SimulateKeyPress(VK_DELETE, 2);
  Pump();
  EXPECT_EQ(StaffCount(), 4);
  EXPECT_EQ(Groups(), "A(1),B(3,4),C(5)");
  EXPECT_EQ(GroupTexts(), "DEPT : A (SUM=10.00) |DEPT : B (SUM=12.00) |DEPT : C (SUM=20.00) ");
  EXPECT_EQ(FooterText(), "42.00");
}

TEST_F(GroupedRecordChangesTest, CtrlDeleteOfTheOnlyShownRecordOfAFilteredGroupRemovesTheGroup) {
  NewGroupedGrid();
  FilterSalAbove(8);
  ExpandAll();
  ClickSalaryOf(5);
  ASSERT_EQ(FocusedNodeKey(grid), 5);
  SimulateKeyPress(VK_DELETE, 2);
  Pump();
  EXPECT_EQ(StaffCount(), 4);
  EXPECT_EQ(Groups(), "A(1,2)");
  EXPECT_EQ(FooterText(), "40.00");
}

class EditedSalaryTest : public GroupedRecordChangesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EditedSalaryTest, IsSummedInItsGroupAndTheFooterOnceMovedAway) {
  NewGroupedGrid([](TdxDBGrid* g) {
    if (GetParam()) g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoSmartRefresh});
  });
  ClickSalaryOf(1);
  ASSERT_EQ(FocusedNodeKey(grid), 1);
  SimulateKeyPress(VK_RETURN);
  Pump();
  ASSERT_TRUE(grid->InplaceEditor() && grid->InplaceEditor()->Visible());
  SimulateText(u"15");  // over the whole text, which the editor opens selected
  // Moving to the next row posts the record.
  SimulateKeyPress(VK_DOWN);
  Pump();
  ASSERT_NE(staff->State(), dsEdit);
  EXPECT_EQ(FocusedNodeKey(grid), 2);
  EXPECT_EQ(GroupTexts(), "DEPT : A (SUM=45.00) |DEPT : B (SUM=12.00) |DEPT : C (SUM=20.00) ");
  EXPECT_EQ(FooterText(), "77.00");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutSmartRefresh, EditedSalaryTest, ::testing::Bool(),
                         [](const auto& Info) { return Info.param ? "SmartRefresh" : "Reload"; });

TEST_F(GroupedRecordChangesTest, ARecordMovedToAnotherGroupTakesItsSumAlong) {
  NewGroupedGrid(
      [](TdxDBGrid* g) { g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoSmartRefresh}); });
  // The record is its group's first: the group row takes the focus, and the edit starts from it.
  ASSERT_TRUE(staff->Locate(u"ID", 5, {}));
  Pump();
  staff->Edit();
  staff->FieldByName(u"DEPT")->SetAsString(u"A");
  Pump();
  // Until posted the record stays in its group, whose row keeps showing the group's value.
  EXPECT_EQ(Groups(), "A(1,2),B(3,4),C(5)");
  EXPECT_EQ(GroupTexts(), "DEPT : A (SUM=40.00) |DEPT : B (SUM=12.00) |DEPT : C (SUM=20.00) ");
  staff->Post();
  Pump();
  EXPECT_EQ(Groups(), "A(1,2,5),B(3,4)");
  EXPECT_EQ(GroupTexts(), "DEPT : A (SUM=60.00) |DEPT : B (SUM=12.00) ");
  EXPECT_EQ(FooterText(), "72.00");
}

class InsertedRecordTest : public GroupedRecordChangesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InsertedRecordTest, TakesItsGroupsValueAndJoinsItsSumsOncePosted) {
  const bool filtered = GetParam();
  NewGroupedGrid();
  if (filtered) FilterSalAbove(4);
  ClickSalaryOf(3);
  ASSERT_EQ(FocusedNodeKey(grid), 3);
  SimulateKeyPress(VK_INSERT);
  Pump();
  ASSERT_EQ(staff->State(), dsInsert);
  // The group's value is the record's before anything is typed; the row stands where it was inserted.
  EXPECT_EQ(StringToUtf8(staff->FieldByName(u"DEPT")->AsString()), "B");
  ASSERT_TRUE(grid->InplaceEditor() && grid->InplaceEditor()->Visible());
  // Under the filter the new salary fails it: posted, the record leaves the rows and no sum counts it.
  SimulateText(filtered ? u"3" : u"9");
  SimulateKeyPress(VK_RETURN);
  SimulateKeyPress(VK_UP);
  Pump();
  ASSERT_EQ(staff->State(), dsBrowse);
  EXPECT_EQ(StaffCount(), 6);
  EXPECT_EQ(Groups(), filtered ? "A(1,2),B(3,4),C(5)" : "A(1,2),B(6,3,4),C(5)");
  EXPECT_EQ(GroupTexts(), filtered ? "DEPT : A (SUM=40.00) |DEPT : B (SUM=12.00) |DEPT : C (SUM=20.00) "
                                   : "DEPT : A (SUM=40.00) |DEPT : B (SUM=21.00) |DEPT : C (SUM=20.00) ");
  EXPECT_EQ(FooterText(), filtered ? "72.00" : "81.00");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutFilter, InsertedRecordTest, ::testing::Bool(),
                         [](const auto& Info) { return Info.param ? "Filtered" : "Unfiltered"; });

}  // namespace grouped_record_changes
