// A lookup tree box whose list is the table it edits: a territory's parent chosen among the
// territories, beside a tree of the same dataset that moves the records. The choice and the box's
// text leave the edited record where it is, unposted.
#include <string>

#include "DbTreeFixture.h"
#include "dx/dbtree/dxdbtrel.h"
#include "platform/win/Input.h"

namespace {

class LookupOverItsOwnTableTest : public DbTreeTest {
 protected:
  void SetUp() override {
    DbTreeTest::SetUp();
    ResetInputState();
    FlushSimulatedInput();
    // Top(Mid(Low)),Other.
    Exec(u"INSERT INTO DEP (ID, PARENT_ID, NAME) VALUES (1, 0, 'Top'), (2, 1, 'Mid'), (3, 2, 'Low'), (4, 0, 'Other')");
    tree = Tree(FullOptions(), u"0");
    tree->FullExpand();
    box = new TdxDBLookupTreeView(form);
    box->SetParent(form);
    box->SetBounds(320, 20, 160, 0);
    box->SetListSource(tree->DataSource());
    box->SetParentField(u"PARENT_ID");
    box->SetRootValue(u"0");
    box->SetKeyField(u"ID");
    box->SetListField(u"NAME");
    box->SetDataSource(tree->DataSource());
    box->SetDataField(u"PARENT_ID");
    Pump();
  }
  static void Key(UINT vk, UINT modifiers = 0) {
    SimulateKeyPress(vk, modifiers);
    Pump();
  }
  void FocusTree() {
    tree->SetFocus();
    Pump();
  }
  int CurrentId() const { return tree->DataSet()->FieldByName(u"ID")->AsInteger(); }
  int CurrentParent() const { return tree->DataSet()->FieldByName(u"PARENT_ID")->AsInteger(); }
  bool Editing() const { return tree->DataSet()->State() == dsEdit; }
  // The tree on Mid (2, under Top), the box focused and its drop-down opened with Alt+Down.
  void OpenOnMid() {
    FocusTree();
    Key(VK_HOME);
    Key(VK_DOWN);
    ASSERT_EQ(2, CurrentId());
    box->SetFocus();
    Pump();
    Key(VK_DOWN, 4);
    ASSERT_TRUE(box->DroppedDown());
  }
  // Other, the last node of the drop-down, chosen with End and Enter.
  void ChooseOther() {
    Key(VK_END);
    Key(VK_RETURN);
    ASSERT_FALSE(box->DroppedDown());
  }
  std::string Text() const { return StringToUtf8(box->Text()); }

  TdxDBTreeView* tree = nullptr;
  TdxDBLookupTreeView* box = nullptr;
};

TEST_F(LookupOverItsOwnTableTest, EachRecordShownNamesItsParentInEachStyle) {
  struct Case {
    TTVTextStyle style;
    const char* texts[4];  // of the records 1..4 as the tree's Down key reaches them
  };
  for (const Case& c : {Case{tvtsShort, {"", "Top", "Mid", ""}}, Case{tvtsFull, {"", "Top", "Top.Mid", ""}}}) {
    SCOPED_TRACE(c.style);
    box->SetTextStyle(c.style);
    FocusTree();
    Key(VK_HOME);
    for (int id = 1; id <= 4; ++id) {
      SCOPED_TRACE(id);
      ASSERT_EQ(id, CurrentId());
      EXPECT_EQ(c.texts[id - 1], Text());
      // Showing the text leaves the record where the tree put it.
      EXPECT_EQ(id, CurrentId());
      Key(VK_DOWN);
    }
  }
  EXPECT_EQ(Rows(), "1:0:Top 2:1:Mid 3:2:Low 4:0:Other");
}

TEST_F(LookupOverItsOwnTableTest, ChosenParentGoesIntoTheEditedRecordOnly) {
  OpenOnMid();
  ChooseOther();
  // Leaving the box writes nothing more.
  Key(VK_TAB);
  ASSERT_FALSE(box->Focused());
  // Mid is still the record, in edit, holding the chosen parent; nothing is stored yet.
  EXPECT_EQ(2, CurrentId());
  EXPECT_TRUE(Editing());
  EXPECT_EQ(4, CurrentParent());
  EXPECT_EQ("Other", Text());
  EXPECT_EQ("Top,Other(Mid(Low))", Shape(tree));
  EXPECT_EQ(Rows(), "1:0:Top 2:1:Mid 3:2:Low 4:0:Other");
  tree->DataSet()->Post();
  EXPECT_EQ(Rows(), "1:0:Top 2:4:Mid 3:2:Low 4:0:Other");
}

TEST_F(LookupOverItsOwnTableTest, TextReadWhileTheRecordIsEditedPostsNothing) {
  enum Read { kPathAfterChoice, kClosingUnchosen };
  for (Read read : {kPathAfterChoice, kClosingUnchosen}) {
    SCOPED_TRACE(read);
    box->SetTextStyle(read == kPathAfterChoice ? tvtsFull : tvtsShort);
    OpenOnMid();
    ChooseOther();
    if (read == kClosingUnchosen) {
      Key(VK_DOWN, 4);
      ASSERT_TRUE(box->DroppedDown());
      Key(VK_HOME);
      Key(VK_ESCAPE);
      ASSERT_FALSE(box->DroppedDown());
    }
    EXPECT_EQ("Other", Text());
    EXPECT_EQ(2, CurrentId());
    EXPECT_TRUE(Editing());
    EXPECT_EQ(4, CurrentParent());
    EXPECT_EQ(Rows(), "1:0:Top 2:1:Mid 3:2:Low 4:0:Other");
    tree->DataSet()->Cancel();
    Pump();
    EXPECT_EQ("Top", Text());
  }
}

}  // namespace
