// The data-aware tree worked by a user: a range selection refused while a record is edited, the
// selection cleared when its form or source changes, the preview text cut to its length on the shown
// tree, and new columns' names.
#include <string>

#include "DbTreeEditTestSupport.h"

namespace {

class DBTreeRecordsTest : public DxDBTreeListEditTest {
 protected:
  void Click(int Key, UINT Modifiers = 0) {
    if (Modifiers & 2) SimulateKeyDown(VK_CONTROL);
    if (Modifiers & 1) SimulateKeyDown(VK_SHIFT);
    SimulateClick(TSimButton::Left, ScreenPointOf(Key));
    Pump();
    if (Modifiers & 1) SimulateKeyUp(VK_SHIFT);
    if (Modifiers & 2) SimulateKeyUp(VK_CONTROL);
    Pump();
  }
  void MakeSelectingTree(bool Bookmarks) {
    MakeTree();
    tree->SetOptionsBehavior(tree->OptionsBehavior() + TdxDBTreeListOptionsBehavior{etoMultiSelect});
    auto db = tree->OptionsDB();
    Bookmarks ? db.Include(etoUseBookmarks) : db.Exclude(etoUseBookmarks);
    tree->SetOptionsDB(db);
    Pump();
  }
};

// A range selection while a record is being edited changes nothing.
TEST_F(DBTreeRecordsTest, RangeSelectionWhileEditingDoesNothing) {
  for (bool bookmarks : {true, false}) {
    MakeSelectingTree(bookmarks);
    Click(3);
    const int before = tree->GetSelectedCount();
    deps->Edit();
    tree->SelectRange(tree->FindNodeByKey(3), tree->FindNodeByKey(5));
    Pump();
    EXPECT_EQ(tree->GetSelectedCount(), before) << bookmarks;
    deps->Cancel();
    Pump();
  }
}

// Switching etoUseBookmarks and changing the data source both clear the selection.
TEST_F(DBTreeRecordsTest, SelectionClearedWhenItsFormOrSourceChanges) {
  MakeSelectingTree(false);
  Click(3);
  Click(4, 2);
  ASSERT_EQ(tree->GetSelectedCount(), 2);
  tree->SetOptionsDB(tree->OptionsDB() + TdxDBTreeListOptionsDB{etoUseBookmarks});
  EXPECT_EQ(tree->GetSelectedCount(), 0);
  Click(3);
  Click(4, 2);
  ASSERT_EQ(tree->GetSelectedCount(), 2);
  tree->SetDataSource(SourceOf(deps));
  EXPECT_EQ(tree->GetSelectedCount(), 0);
}

// The preview text is cut to PreviewMaxLength characters and "..."; a length set on the shown tree
// reaches the nodes and the screen.
TEST_F(DBTreeRecordsTest, PreviewTextCutToItsLengthOnTheShownTree) {
  MakeTree();
  tree->SetPreviewFieldName(u"NAME");
  tree->SetOptionsView(tree->OptionsView() + TdxDBTreeListOptionsView{etoPreview});
  Pump();
  auto preview = [&](int Key) { return StringToUtf8(tree->GetPreviewText(tree->FindNodeByKey(Key))); };
  EXPECT_EQ(preview(1), "Область");
  tree->SetPreviewMaxLength(5);
  EXPECT_TRUE(ScreenIsCurrent(tree));
  EXPECT_EQ(preview(1), "Облас...");  // seven characters
  EXPECT_EQ(preview(4), "Город");    // five: whole
  tree->SetPreviewMaxLength(-3);
  EXPECT_EQ(tree->PreviewMaxLength(), 0);
  EXPECT_TRUE(ScreenIsCurrent(tree));
  EXPECT_EQ(preview(1), "Область");
  tree->SetGrIndicatorWidth(5);
  EXPECT_EQ(tree->GrIndicatorWidth(), 12);
}

// A new column is named after the control and the column count, skipping a name already taken.
TEST_F(DBTreeRecordsTest, NewColumnsTakeTheNextFreeName) {
  MakeTree();
  tree->SetName(u"Tree1");
  while (tree->GetColumnCount() < 3) tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree);
  auto* c4 = tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree);
  EXPECT_EQ(StringToUtf8(c4->Name()), "Tree1Column4");
  auto* squatter = new TComponent(tree);
  squatter->SetName(u"Tree1Column5");
  auto* c5 = tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree);
  EXPECT_EQ(StringToUtf8(c5->Name()), "Tree1Column6");
  EXPECT_EQ(tree->FindColumnByFieldName(u"name"), tree->Columns(0));
  EXPECT_EQ(tree->FindColumnByFieldName(u"missing"), nullptr);
}

}  // namespace
