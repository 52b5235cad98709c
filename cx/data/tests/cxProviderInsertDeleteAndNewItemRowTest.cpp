// The unbound provider's edit state machine where it meets grouping, a focused group row and the
// new-item row: what an insert takes from its neighbour, what a delete removes, what a post keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cx/data/cxData.h"
#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"

namespace {

class CpProvider : public ::testing::Test {
 protected:
  void SetUp() override {
    dc = cxCreateDataController<TTestController>(nullptr);
    team = dc->AddColumn("Team", TcxWideStringValueType::Class());
    name = dc->AddColumn("Name", TcxWideStringValueType::Class());
    Fill(dc.get(), {{Wide("x"), Wide("Ann")}, {Wide("y"), Wide("Bob")}, {Wide("x"), Wide("Cid")}});
  }
  std::string Text(int ARecord, int AItem) {
    Variant v = dc->Values(ARecord, AItem);
    return VarIsNull(v) ? "<null>" : StringToUtf8(v.AsString());
  }
  void GroupByTeamExpanded() {
    dc->Groups()->ChangeGroupIndex(team, 0);
    dc->Groups()->ChangeExpanding(0, true, true);
    dc->Groups()->ChangeExpanding(dc->GetRowCount() - 1, true, true);
  }

  std::unique_ptr<TTestController> dc;
  int team = 0, name = 0;
};

// Rows when grouped by team and expanded: 0 "x", 1 Ann, 2 Cid, 3 "y", 4 Bob.
TEST_F(CpProvider, AnInsertTakesTheGroupValuesOfItsNeighbourOnlyWhenAsked) {
  struct Case {
    bool assign;
    int focusedRow;
    const char* expectedTeam;
  };
  const Case cases[] = {{true, 4, "y"}, {true, 2, "x"}, {true, 3, "y"}, {false, 4, "<null>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.focusedRow) + (c.assign ? " assigned" : " plain"));
    SetUp();
    GroupByTeamExpanded();
    ASSERT_EQ(dc->GetRowCount(), 5);
    const TcxDataControllerOptions assign{dcoAssignGroupingValues};
    dc->SetOptions(c.assign ? dc->GetOptions() + assign : dc->GetOptions() - assign);
    dc->ChangeFocusedRowIndex(c.focusedRow);
    dc->Insert();
    int inserted = dc->GetEditingRecordIndex();
    ASSERT_GE(inserted, 0);
    EXPECT_EQ(Text(inserted, team), c.expectedTeam);
    EXPECT_EQ(Text(inserted, name), "<null>");
    EXPECT_EQ(dc->GetFocusedRecordIndex(), inserted);
    dc->SetEditValue(name, Wide("Dan"), evsValue);
    dc->Post();
    EXPECT_EQ(dc->GetRecordCount(), 4);
    EXPECT_EQ(dc->GetEditState(), 0);
  }
}

TEST_F(CpProvider, AnInsertWhileAnEditIsModifiedPostsTheEditFirst) {
  dc->ChangeFocusedRowIndex(1);
  dc->SetEditValue(name, Wide("Bea"), evsValue);
  dc->Insert();
  EXPECT_EQ(dc->GetRecordCount(), 4);
  // The new record was inserted at the focused row, so the edited one moved down by one.
  EXPECT_EQ(Text(2, name), "Bea");
  dc->Cancel();
  EXPECT_EQ(dc->GetRecordCount(), 3);
  EXPECT_EQ(Text(1, name), "Bea");
}

// The view's delete takes the whole group; the provider's own delete only the group's first record.
TEST_F(CpProvider, AFocusedGroupRowIsDeletedWholeByTheViewAndByItsFirstRecordByTheProvider) {
  GroupByTeamExpanded();
  dc->ChangeFocusedRowIndex(0);
  dc->Provider()->Delete();
  ASSERT_EQ(dc->GetRecordCount(), 2);
  EXPECT_EQ(Text(0, name) + "," + Text(1, name), "Bob,Cid");
  EXPECT_GE(dc->GetFocusedRowIndex(), 0);

  ASSERT_EQ(Text(dc->GetRowInfo(0).RecordIndex, team), "x");
  Fill(dc.get(), {{Wide("x"), Wide("Dan")}});
  dc->Groups()->ChangeExpanding(0, true, true);
  dc->ChangeFocusedRowIndex(0);
  dc->DeleteFocused();
  ASSERT_EQ(dc->GetRecordCount(), 1);
  EXPECT_EQ(Text(0, name), "Bob");
}

TEST_F(CpProvider, DeletingTheLastRowFocusesTheNewLastRow) {
  dc->ChangeFocusedRowIndex(2);
  dc->DeleteFocused();
  ASSERT_EQ(dc->GetRecordCount(), 2);
  EXPECT_EQ(dc->GetFocusedRowIndex(), 1);
  EXPECT_EQ(Text(dc->GetFocusedRecordIndex(), name), "Bob");
  dc->DeleteFocused();
  dc->DeleteFocused();
  EXPECT_EQ(dc->GetRecordCount(), 0);
  // Nothing left to focus or delete.
  dc->DeleteFocused();
  EXPECT_EQ(dc->GetRecordCount(), 0);
}

TEST_F(CpProvider, TheNewItemRowAppendsOnlyWhatWasTyped) {
  dc->SetNewItemRowEnabled(true);
  dc->SetNewItemRowFocused(true);
  // Editing on the new-item row starts an insert of its own internal record.
  dc->Edit();
  EXPECT_TRUE(dc->Provider()->IsInserting());
  EXPECT_LT(dc->GetEditingRecordIndex(), 0);
  dc->Post();
  EXPECT_EQ(dc->GetRecordCount(), 3);
  EXPECT_EQ(dc->GetEditState(), 0);

  dc->SetNewItemRowFocused(true);
  dc->Edit();
  dc->SetEditValue(name, Wide("Dan"), evsValue);
  dc->SetEditValue(team, Wide("z"), evsValue);
  dc->Post();
  ASSERT_EQ(dc->GetRecordCount(), 4);
  EXPECT_EQ(Text(3, name), "Dan");
  EXPECT_EQ(Text(3, team), "z");
  EXPECT_EQ(dc->GetEditState(), 0);
}

TEST_F(CpProvider, AnEditorsPermissionToEditLastsUntilTheDataSideReports) {
  TcxCustomDataProvider* provider = dc->Provider();
  EXPECT_THROW(provider->EditRecord(3), EcxInvalidDataControllerOperation);
  EXPECT_THROW(provider->EditRecord(dc->GetNewItemRecordIndex() - 1), EcxInvalidDataControllerOperation);
  EXPECT_FALSE(provider->IsChanging());
  dc->ChangeFocusedRowIndex(1);
  EXPECT_TRUE(provider->EditRecord(1));
  EXPECT_TRUE(provider->IsEditing());
  EXPECT_EQ(provider->EditingRecordIndex(), 1);
  EXPECT_TRUE(provider->IsChanging());
  provider->DataChanged(0);
  EXPECT_FALSE(provider->IsChanging());
  EXPECT_TRUE(provider->IsEditing());
  dc->Cancel();
  EXPECT_FALSE(provider->IsEditing());
}

}  // namespace
