// What the data-aware controls publish of the engine behaves as published: the row-height handler
// decides a height when it says it is done, and a copied column keeps its settings and handlers.
#include <gtest/gtest.h>

#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class DxTLPublishedBehaviourTest : public DxTreeListTest {};

TEST_F(DxTLPublishedBehaviourTest, AHandlerThatIsDoneSetsTheRowHeight) {
  auto* tl = MakeTreeList();
  TdxTreeListColumn* column = tl->CreateColumn(TdxTreeListColumn::StaticClass());
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::RowAutoHeight);
  TdxTreeListNode* node = tl->Add();
  const int plain = tl->GetRowHeight(node, 20, true);
  std::vector<TdxTreeListColumn*> asked;
  bool done = false;
  tl->OnCalcRowLineHeight = [&](TObject*, TdxTreeListNode* Node, TdxTreeListColumn* Column, const String&, int, int,
                                int, bool, bool, int& LineCount, int& LineHeight, bool& Done) {
    EXPECT_EQ(Node, node);
    asked.push_back(Column);
    if (!done) return;
    LineCount = 3;
    LineHeight = 90;
    Done = true;
  };
  EXPECT_EQ(tl->GetRowHeight(node, 20, true), plain) << "the engine's measure stands";
  done = true;
  EXPECT_GE(tl->GetRowHeight(node, 20, true), 90);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), column);
}

// A copied column keeps the editing settings and the handlers of the original.
TEST_F(DxTLPublishedBehaviourTest, ACopiedColumnKeepsItsEditingSettingsAndHandlers) {
  TdxTreeListColumn source(nullptr), copy(nullptr);
  source.SetCharCase(ecUpperCase);
  source.SetOEMConvert(true);
  source.SetPasswordChar(u'*');
  source.SetMaxLength(7);
  source.SetDisableDragging(true);
  int changes = 0;
  source.OnChange = [&](TObject*) { ++changes; };
  source.OnValidate = [](TObject*, String&, bool&) {};
  copy.Assign(&source);
  EXPECT_EQ(copy.CharCase(), ecUpperCase);
  EXPECT_TRUE(copy.OEMConvert());
  EXPECT_EQ(copy.PasswordChar(), u'*');
  EXPECT_EQ(copy.MaxLength(), 7);
  EXPECT_TRUE(copy.DisableDragging());
  ASSERT_TRUE(copy.OnChange);
  copy.OnChange(&copy);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(copy.OnValidate);
}

}  // namespace
