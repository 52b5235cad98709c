// A grid's lookup cell whose lookup field lists the grid's own table (a territory's parent named
// among the territories): a typed search or a choice in the list writes the parent of the focused
// record, which stays focused and in edit, and leaves the chosen record alone.

#include "DbColumnKindsTestSupport.h"
#include "dx/dbgrid/dxDBColumnDropDown.h"
#include "dx/editors/dxLookupEdit.h"
#include "platform/win/Input.h"

namespace {

class DxDBGridLookupOverItsOwnTableTest : public DxDBLookupGridTest {
 protected:
  // DEP rows: Top (1), Mid (2, under Top), Other (3); the grid shows ID and the parent's name.
  void SetUp() override {
    OpenDatabase(
        "CREATE TABLE DEP (ID INTEGER NOT NULL UNIQUE, PARENT_ID INTEGER, NAME NVARCHAR(50));"
        "INSERT INTO DEP VALUES (1, NULL, 'Top'), (2, 1, 'Mid'), (3, NULL, 'Other');");
    kinds = Query("SELECT * FROM DEP ORDER BY ID");
    kinds->FieldDefs()->Update();
    for (const char16_t* n : {u"ID", u"PARENT_ID", u"NAME"})
      kinds->FieldDefs()->Find(n)->CreateField(&owner_, kinds);
    AddLookupField(u"PARENTNAME", u"PARENT_ID", kinds, u"ID");
    MakeGridWithLookupColumn(u"PARENTNAME");
  }
  // The table's rows as "ID:PARENT_ID" read from the database.
  std::string Stored() {
    TADOQuery* q = Query("SELECT ID || ':' || IFNULL(PARENT_ID, '-') AS R FROM DEP ORDER BY ID");
    q->Open();
    std::string out;
    for (; !q->Eof(); q->Next()) out += (out.empty() ? "" : " ") + StringToUtf8(q->FieldByName(u"R")->AsString());
    return out;
  }
};

TEST_F(DxDBGridLookupOverItsOwnTableTest, ParentChosenInTheCellGoesIntoTheFocusedRecordOnly) {
  enum Way { kTyped, kList };
  for (Way way : {kTyped, kList}) {
    SCOPED_TRACE(way);
    grid->SetFocusedNode(grid->GetAbsoluteNode(1), 1, true);
    grid->SetFocus();
    Pump();
    Press(VK_F2);
    auto* lookup = dynamic_cast<TdxInplaceLookupEdit*>(grid->InplaceEditor());
    ASSERT_NE(lookup, nullptr);
    if (way == kTyped) {
      SimulateText(u"o");
      Pump();
    } else {
      Press(VK_DOWN, 4);
      ASSERT_TRUE(lookup->DropDownShown);
      Press(VK_DOWN);  // Mid
      Press(VK_DOWN);  // Other
      Press(VK_RETURN);
    }
    EXPECT_EQ("Other", StringToUtf8(lookup->Text()));
    EXPECT_EQ(grid->GetFocusedAbsoluteIndex(), 1);
    EXPECT_EQ(2, kinds->FieldByName(u"ID")->AsInteger());
    EXPECT_EQ(dsEdit, kinds->State());
    EXPECT_EQ(3, kinds->FieldByName(u"PARENT_ID")->AsInteger());
    EXPECT_EQ("1:- 2:1 3:-", Stored());
    grid->CloseEditor();
    kinds->Post();
    Pump();
    EXPECT_EQ("1:- 2:3 3:-", Stored());
    kinds->Edit();
    kinds->FieldByName(u"PARENT_ID")->SetAsInteger(1);
    kinds->Post();
    Pump();
  }
}

}  // namespace
