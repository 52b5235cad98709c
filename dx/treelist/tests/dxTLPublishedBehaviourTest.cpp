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

// A copied engine column takes its look and place, not its editing settings, DisableDragging or
// handlers.
TEST_F(DxTLPublishedBehaviourTest, ACopiedColumnLeavesItsEditingSettingsAndHandlersBehind) {
  TdxTreeListColumn source(nullptr), copy(nullptr);
  source.SetCaption(u"Name");
  source.SetMinWidth(33);
  source.SetCharCase(ecUpperCase);
  source.SetOEMConvert(true);
  source.SetPasswordChar(u'*');
  source.SetMaxLength(7);
  source.SetDisableDragging(true);
  source.OnChange = [](TObject*) {};
  source.OnValidate = [](TObject*, String&, bool&) {};
  source.OnCustomDrawCell = [](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, TdxTreeListColumn*, bool, bool,
                               bool, String&, TColor&, TFont*, TAlignment&, bool&) {};
  source.OnCustomDrawColumnHeader = [](TObject*, TdxTreeListColumn*, TCanvas*, const RECT&, String&, TColor&,
                                       TFont*, TAlignment&, TdxTreeListColumnSort&, bool&) {};
  copy.Assign(&source);
  EXPECT_EQ(copy.Caption(), u"Name");
  EXPECT_EQ(copy.MinWidth(), 33);
  EXPECT_EQ(copy.CharCase(), ecNormal);
  EXPECT_FALSE(copy.OEMConvert());
  EXPECT_EQ(copy.PasswordChar(), u'\0');
  EXPECT_EQ(copy.MaxLength(), 0);
  EXPECT_FALSE(copy.DisableDragging());
  EXPECT_FALSE(copy.OnChange);
  EXPECT_FALSE(copy.OnValidate);
  EXPECT_FALSE(copy.OnCustomDrawCell);
  EXPECT_FALSE(copy.OnCustomDrawColumnHeader);
}

}  // namespace
