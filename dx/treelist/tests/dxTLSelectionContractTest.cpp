// The selection between the engine and a descendant that stores the selected set: a range walk
// whose handler fails, and Shift+End from the keyboard.
#include <gtest/gtest.h>

#include <stdexcept>

#include "dx/treelist/tests/dxTLShownSelectingList.h"

namespace {

// Both tests run on a shown list with MultiSelect added to its options, and read the result back
// from the list and its nodes after a range has been selected by call or by key.
struct TMultiSelectList : TShownSelectingList {
  TMultiSelectList() { list->SetOptionFlags(list->OptionFlags() | dxtlo::MultiSelect); }
};

TEST(dxTLSelectionContract, RangeSwallowsAFailingSelectionAndStillClosesItsBracket) {
  TMultiSelectList s;
  TdxTreeListNode* a = s.AddRow(u"a");
  TdxTreeListNode* b = s.AddRow(u"b");
  TdxTreeListNode* c = s.AddRow(u"c");
  int fired = 0;
  s.list->OnSelectedCountChange = [&](TObject*) { ++fired; };
  s.list->OnCanNodeSelected = [&](TObject*, TdxTreeListNode* Node, bool&) {
    // Throwing on the middle row makes the walk fail after a has already been selected.
    if (Node == b) throw std::runtime_error("refused by the handler");
  };

  EXPECT_NO_THROW(s.list->SelectRange(a, c));
  EXPECT_EQ(s.list->SelectionLockCount(), 0);
  EXPECT_TRUE(a->GetSelected());
  // The change is reported once, even though the walk was cut short.
  EXPECT_EQ(fired, 1);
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

  // Modifier 1 is Shift; the anchor is b, so b, c and d are selected and a stays out.
  s.Press(VK_END, 1);
  EXPECT_EQ(s.list->FocusedNode(), d);
  EXPECT_EQ(s.list->GetSelectedCount(), 3);
  EXPECT_FALSE(s.list->GetFirstSelectedNode() == nullptr);
}

}  // namespace
