// Keys in a grid's lookup cell: Up and Down move between the grid's rows with the editor open,
// while the list is open they move in the list, Escape closes it without taking the row and Enter
// takes it; a read-only column opens no list and takes no typed search.

#include "DbColumnKindsTestSupport.h"
#include "dx/dbgrid/dxDBColumnDropDown.h"
#include "dx/editors/dxLookupEdit.h"
#include "platform/win/Input.h"

class DxDBGridLookupCellKeysTest : public DxDBLookupGridTest {
 protected:
  // STAFF rows in order: ID 1 (category 2), ID 2 (category 1), ID 3 (category 3).
  void SetUp() override {
    DxDBLookupGridTest::SetUp();
    Execute(
        "CREATE TABLE KAT (M_KATID INTEGER PRIMARY KEY, NAME NVARCHAR(50));"
        "INSERT INTO KAT VALUES (1, 'Руководители'), (2, 'Специалисты'), (3, 'Рабочие');"
        "CREATE TABLE STAFF (ID INTEGER NOT NULL UNIQUE, M_KATID INTEGER);"
        "INSERT INTO STAFF VALUES (1, 2), (2, 1), (3, 3);");
    column = MakeLookupGrid("SELECT M_KATID, NAME FROM KAT ORDER BY M_KATID");
  }
  void FocusCategoryOfRow(int Row) {
    grid->SetFocusedNode(grid->GetAbsoluteNode(Row), 1, true);
    grid->SetFocus();
    Pump();
  }
  TdxInplaceLookupEdit* Lookup() { return dynamic_cast<TdxInplaceLookupEdit*>(grid->InplaceEditor()); }
  int KeyOf(int Id) {
    kinds->Locate(u"ID", Id, {});
    return kinds->FieldByName(u"M_KATID")->AsInteger();
  }

  TdxDBGridLookupColumn* column = nullptr;
};

TEST_F(DxDBGridLookupCellKeysTest, UpAndDownMoveBetweenGridRowsWithAndWithoutTheEditField) {
  for (bool editing : {false, true}) {
    FocusCategoryOfRow(1);
    if (editing) {
      Press(VK_F2);
      ASSERT_NE(Lookup(), nullptr);
    }
    Press(VK_DOWN);
    EXPECT_EQ(grid->GetFocusedAbsoluteIndex(), 2) << (editing ? "with the editor" : "without");
    Press(VK_UP);
    Press(VK_UP);
    EXPECT_EQ(grid->GetFocusedAbsoluteIndex(), 0);
    Press(VK_ESCAPE);
    // No lookup value was stepped on the way.
    EXPECT_EQ(KeyOf(1), 2);
    EXPECT_EQ(KeyOf(2), 1);
    EXPECT_EQ(KeyOf(3), 3);
  }
}

TEST_F(DxDBGridLookupCellKeysTest, OpenListTakesDownAndEnterButEscapeLeavesTheKey) {
  FocusCategoryOfRow(1);  // ID 2, category 1
  Press(VK_F2);
  auto* lookup = Lookup();
  ASSERT_NE(lookup, nullptr);

  Press(VK_DOWN, 4);
  ASSERT_TRUE(lookup->DropDownShown);
  Press(VK_DOWN);
  EXPECT_EQ(grid->GetFocusedAbsoluteIndex(), 1) << "Down in the open list moved the grid";
  Press(VK_ESCAPE);
  EXPECT_FALSE(lookup->DropDownShown);
  EXPECT_EQ(kinds->FieldByName(u"M_KATID")->AsInteger(), 1);
  EXPECT_EQ(grid->GetFocusedAbsoluteIndex(), 1);

  Press(VK_DOWN, 4);
  ASSERT_TRUE(lookup->DropDownShown);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_FALSE(lookup->DropDownShown);
  EXPECT_EQ(kinds->FieldByName(u"M_KATID")->AsInteger(), 2);
  EXPECT_EQ(lookup->Text(), u"Специалисты");
}

TEST_F(DxDBGridLookupCellKeysTest, ReadOnlyColumnOpensNoListAndIgnoresTypedSearch) {
  column->SetReadOnly(true);
  FocusCategoryOfRow(1);
  Press(VK_F2);
  if (auto* lookup = Lookup()) {
    Press(VK_DOWN, 4);
    EXPECT_FALSE(lookup->DropDownShown);
    SimulateText(u"Сп");
    Pump();
    EXPECT_EQ(lookup->Text(), u"Руководители");
  }
  Press(VK_ESCAPE);
  EXPECT_EQ(KeyOf(2), 1);
}
