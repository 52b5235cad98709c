// The lookup tree edit as a user drives it: a node chosen with Enter in the full text style, and the
// box freed while its list is open.
#include "DbTreeFixture.h"
#include "dx/dbtree/dxdbtrel.h"
#include "platform/win/Input.h"

class LookupGestureTest : public DbTreeTest {
 protected:
  void SetUp() override {
    DbTreeTest::SetUp();
    ResetInputState();
    FlushSimulatedInput();
    Exec(u"INSERT INTO DEP (ID, PARENT_ID, NAME) VALUES (1, 0, 'Root'), (2, 1, 'Child'), (3, 0, 'Other')");
    Exec(u"CREATE TABLE PERSON (ID INTEGER PRIMARY KEY, TERR INTEGER); INSERT INTO PERSON VALUES (1, 2)");
    list = Query();
    list->Open();
    auto* listSource = new TDataSource(&owner);
    listSource->SetDataSet(list);
    person = Query(u"SELECT * FROM PERSON");
    person->Open();
    auto* personSource = new TDataSource(&owner);
    personSource->SetDataSet(person);
    box = new TdxDBLookupTreeView(form);
    box->SetParent(form);
    box->SetBounds(20, 20, 200, 0);
    box->SetListSource(listSource);
    box->SetParentField(u"PARENT_ID");
    box->SetRootValue(u"0");
    box->SetKeyField(u"ID");
    box->SetListField(u"NAME");
    box->SetTextStyle(tvtsFull);
    box->SetDataSource(personSource);
    box->SetDataField(u"TERR");
    Pump();
    box->SetFocus();
    Pump();
  }
  static void Key(UINT vk, UINT modifiers = 0) {
    SimulateKeyPress(vk, modifiers);
    Pump();
  }
  std::string Text() const { return StringToUtf8(box->Text()); }
  int Terr() const { return person->FieldByName(u"TERR")->AsInteger(); }
  bool PopupShown() const { return box->Popup()->HandleAllocated() && IsWindowVisible(box->Popup()->Handle()); }

  TADOQuery* list = nullptr;
  TADOQuery* person = nullptr;
  TdxDBLookupTreeView* box = nullptr;
};

TEST_F(LookupGestureTest, TheFullStyleShowsTheChosenNodesPathAsWhenTheRecordIsRead) {
  EXPECT_EQ(Text(), "Root.Child");
  Key(VK_DOWN, 4);  // Alt+Down
  ASSERT_TRUE(box->DroppedDown());
  Key(VK_DOWN);  // Child -> Other
  Key(VK_RETURN);
  EXPECT_FALSE(box->DroppedDown());
  EXPECT_EQ(Terr(), 3);
  EXPECT_EQ(Text(), "Other");

  // A child chosen shows its path, as when the record is read.
  Key(VK_DOWN, 4);
  ASSERT_TRUE(box->DroppedDown());
  Key(VK_UP);  // Other -> Root, expanded, -> Child
  Key(VK_RIGHT);
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(Terr(), 2);
  EXPECT_EQ(Text(), "Root.Child");
}

TEST_F(LookupGestureTest, FreeingTheBoxWhileOpenTakesTheListAway) {
  Key(VK_DOWN, 4);
  ASSERT_TRUE(box->DroppedDown());
  HWND popup = box->Popup()->Handle();
  delete box;
  box = nullptr;
  Pump();
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_EQ(GetCapture(), nullptr);
  Key(VK_ESCAPE);
  EXPECT_EQ(Terr(), 2);
}
