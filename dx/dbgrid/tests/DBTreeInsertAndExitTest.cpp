// The data-aware tree's new records and the focus leaving it: etoResetColumnFocus sends a new
// record's row to its first column, and a value the record's field refuses when the tree is left
// keeps the focus in the tree, shows the error and fires no OnExit.
#include <string>

#include "DbTreeEditTestSupport.h"
#include "platform/forms/StdCtrls.h"

namespace {

class DBTreeInsertExitTest : public DxDBTreeListEditTest {
 protected:
  void SetUp() override {
    DxDBTreeListEditTest::SetUp();
    MakeTree();
    tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"PARENT_ID");
    other = new TEdit(tree->Owner());
    other->SetParent(static_cast<TWinControl*>(tree->Owner()));
    other->SetBounds(0, 310, 100, 20);
    Pump();
  }
  TEdit* other = nullptr;
};

TEST_F(DBTreeInsertExitTest, ANewRecordStartsInTheFirstColumnWithResetColumnFocus) {
  for (bool reset : {false, true}) {
    auto db = tree->OptionsDB();
    reset ? db.Include(etoResetColumnFocus) : db.Exclude(etoResetColumnFocus);
    tree->SetOptionsDB(db);
    Focus(5);
    tree->SetFocusedColumn(1);
    Pump();
    ASSERT_EQ(tree->GetFocusedColumn(), 1);
    Press(VK_INSERT);
    ASSERT_EQ(deps->State(), dsInsert);
    EXPECT_EQ(tree->GetFocusedColumn(), reset ? 0 : 1) << reset;
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    ASSERT_EQ(deps->State(), dsBrowse);
  }
}

TEST_F(DBTreeInsertExitTest, AValueTheFieldRefusesKeepsTheFocusWhenLeaving) {
  std::string shown;
  SetMessageBoxHook([&](const String& Text, const String&, UINT) {
    shown += StringToUtf8(Text);
    return IDOK;
  });
  int exits = 0;
  tree->OnExit = [&](TObject*) { ++exits; };
  Focus(5);
  tree->SetFocusedColumn(1);
  Pump();
  SimulateText(u"1-2");
  Pump();
  ASSERT_NE(tree->InplaceEditor(), nullptr);
  ASSERT_TRUE(tree->InplaceEditor()->Focused());
  SimulateClick(TSimButton::Left, other->ClientToScreen(POINT{5, 5}));
  Pump();
  EXPECT_FALSE(shown.empty());
  EXPECT_FALSE(other->Focused());
  EXPECT_TRUE(tree->Focused() || tree->InplaceEditor()->Focused());
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(ParentOf(5), 4);
}

}  // namespace
