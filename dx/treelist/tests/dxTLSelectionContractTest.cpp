// The selection contract between the engine and a descendant that stores the selected set: range
// walks, who may be selected together, the count event, and the keys that extend a selection.
#include <gtest/gtest.h>

#include <stdexcept>

#include "dx/treelist/tests/dxTLShownSelectingList.h"

namespace {

struct TMultiSelectList : TShownSelectingList {
  TMultiSelectList() { list->SetOptionFlags(list->OptionFlags() | dxtlo::MultiSelect); }
};

TEST(dxTLSelectionContract, RangeFromLowerRowSelectsTopDownWithOneEvent) {
  TMultiSelectList s;
  TdxTreeListNode* a = s.AddRow(u"a");
  TdxTreeListNode* m = s.AddRow(u"m");
  TdxTreeListNode* b = s.AddRow(u"b");
  s.AddRow(u"after");
  int fired = 0;
  s.list->OnSelectedCountChange = [&](TObject*) { ++fired; };

  s.list->SelectRange(b, a);
  EXPECT_EQ(s.list->Selected, (std::vector<TdxTreeListNode*>{a, m, b}));
  EXPECT_EQ(fired, 1);
}

TEST(dxTLSelectionContract, RangeWalksVisibleRowsOnly) {
  TMultiSelectList s;
  s.list->SetOptionFlags(s.list->OptionFlags() | dxtlo::ExtMultiSelect);
  TdxTreeListNode* a = s.AddRow(u"a");
  TdxTreeListNode* parent = s.AddRow(u"parent");
  s.AddChild(parent, u"hidden 1");
  s.AddChild(parent, u"hidden 2");
  parent->SetExpanded(false);
  TdxTreeListNode* b = s.AddRow(u"b");

  s.list->SelectRange(a, b);
  EXPECT_EQ(s.list->Selected, (std::vector<TdxTreeListNode*>{a, parent, b}));
}

TEST(dxTLSelectionContract, RangeSwallowsAFailingSelectionAndStillClosesItsBracket) {
  TMultiSelectList s;
  TdxTreeListNode* a = s.AddRow(u"a");
  TdxTreeListNode* b = s.AddRow(u"b");
  TdxTreeListNode* c = s.AddRow(u"c");
  int fired = 0;
  s.list->OnSelectedCountChange = [&](TObject*) { ++fired; };
  s.list->OnCanNodeSelected = [&](TObject*, TdxTreeListNode* Node, bool&) {
    if (Node == b) throw std::runtime_error("refused by the handler");
  };

  EXPECT_NO_THROW(s.list->SelectRange(a, c));
  EXPECT_EQ(s.list->SelectionLockCount(), 0);
  EXPECT_TRUE(a->GetSelected());
  EXPECT_EQ(fired, 1);
}

TEST(dxTLSelectionContract, WhoMayJoinTheSelection) {
  for (bool ext : {false, true}) {
    SCOPED_TRACE(ext);
    TMultiSelectList s;
    if (ext) s.list->SetOptionFlags(s.list->OptionFlags() | dxtlo::ExtMultiSelect);
    TdxTreeListNode* root = s.AddRow(u"root");
    TdxTreeListNode* other = s.AddRow(u"other root");
    TdxTreeListNode* child = s.AddChild(root, u"child");
    root->SetSelected(true);

    EXPECT_TRUE(s.list->DoCanNodeSelected(other));
    EXPECT_EQ(s.list->DoCanNodeSelected(child), ext);

    // The handler's refusal holds whatever the options.
    s.list->OnCanNodeSelected = [](TObject*, TdxTreeListNode*, bool& Allow) { Allow = false; };
    EXPECT_FALSE(s.list->DoCanNodeSelected(other));
  }
}

TEST(dxTLSelectionContract, CountChangeInsideAnOpenBracketWaitsForItsEnd) {
  TMultiSelectList s;
  int fired = 0;
  s.list->OnSelectedCountChange = [&](TObject*) { ++fired; };
  s.list->BeginSelection();
  s.list->DoSelectedCountChange();
  EXPECT_EQ(fired, 0);
  s.list->EndSelection();
  s.list->DoSelectedCountChange();
  EXPECT_EQ(fired, 1);
}

TEST(dxTLSelectionContract, BareControlSelectsAndDeletesNothing) {
  TForm form(nullptr);
  auto* list = new TCustomdxTreeListControl(&form);
  list->SetParent(&form);
  list->SetOptionFlags(list->OptionFlags() | dxtlo::MultiSelect);
  list->CreateColumnOf<TdxTreeListColumn>();
  TdxTreeListNode* a = list->Add();
  list->Add();
  a->SetSelected(true);
  EXPECT_EQ(list->GetSelectedCount(), 0);
  EXPECT_EQ(list->GetFirstSelectedNode(), nullptr);
  list->DeleteSelectedNodes();
  EXPECT_EQ(list->GetAbsoluteCount(), 2);
}

// Shift+Down extends from the anchor, Shift+Up walks back and deselects, a plain move clears.
TEST(dxTLSelectionContract, ShiftArrowsExtendAndShrinkFromTheAnchor) {
  TMultiSelectList s;
  s.list->SetOptionFlags(s.list->OptionFlags() | dxtlo::RowSelect);
  TdxTreeListNode* a = s.AddRow(u"a");
  TdxTreeListNode* b = s.AddRow(u"b");
  TdxTreeListNode* c = s.AddRow(u"c");
  s.AddRow(u"d");
  s.list->SetFocusedNode(a, 0, true);
  RunUntilIdle();

  s.Press(VK_DOWN, 1);
  s.Press(VK_DOWN, 1);
  EXPECT_EQ(s.list->FocusedNode(), c);
  EXPECT_TRUE(a->GetSelected());
  EXPECT_TRUE(b->GetSelected());
  EXPECT_TRUE(c->GetSelected());

  s.Press(VK_UP, 1);
  EXPECT_EQ(s.list->FocusedNode(), b);
  EXPECT_FALSE(c->GetSelected());
  EXPECT_TRUE(a->GetSelected());

  s.Press(VK_DOWN);
  EXPECT_EQ(s.list->Selected, std::vector<TdxTreeListNode*>{c});
}

TEST(dxTLSelectionContract, ShiftEndSelectsFromTheAnchorToTheLastRow) {
  TMultiSelectList s;
  s.list->SetOptionFlags(s.list->OptionFlags() | dxtlo::RowSelect);
  s.AddRow(u"a");
  TdxTreeListNode* b = s.AddRow(u"b");
  s.AddRow(u"c");
  TdxTreeListNode* d = s.AddRow(u"d");
  s.list->SetFocusedNode(b, 0, true);
  RunUntilIdle();

  s.Press(VK_END, 1);
  EXPECT_EQ(s.list->FocusedNode(), d);
  EXPECT_EQ(s.list->GetSelectedCount(), 3);
  EXPECT_FALSE(s.list->GetFirstSelectedNode() == nullptr);
}

TEST(dxTLSelectionContract, CtrlSpaceTogglesOnlyWhenItDoesNotBelongToTheEditor) {
  for (bool rowSelect : {false, true}) {
    SCOPED_TRACE(rowSelect);
    TMultiSelectList s;
    if (rowSelect) s.list->SetOptionFlags(s.list->OptionFlags() | dxtlo::RowSelect);
    TdxTreeListNode* a = s.AddRow(u"a");
    s.AddRow(u"b");
    s.list->ClearSelection();
    s.list->SetFocusedNode(a, 0, true);
    RunUntilIdle();

    s.Press(VK_SPACE, 2);
    EXPECT_EQ(a->GetSelected(), rowSelect);
    EXPECT_EQ(s.list->SelectionAnchor() == a, rowSelect);
  }
}

}  // namespace
