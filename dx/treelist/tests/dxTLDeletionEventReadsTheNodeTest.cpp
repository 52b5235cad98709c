// OnDeletion hands the node being deleted to the handler: the handler reads its texts and images,
// whichever way the node goes (freed alone, with its parent, or by clearing the whole tree).
#include <gtest/gtest.h>

#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class DxTLDeletionEventReadsTheNode : public DxTreeListTest {
 protected:
  // A tree R(A(A1), B) and S whose handler logs each deleted node as "text/image".
  void SetUp() override {
    DxTreeListTest::SetUp();
    tl = MakeTreeList();
    R = AddText(tl, nullptr, "R");
    A = AddText(tl, R, "A");
    AddText(tl, A, "A1");
    AddText(tl, R, "B");
    AddText(tl, nullptr, "S");
    A->SetImageIndex(7);
    tl->OnDeletion = [this](TObject*, TdxTreeListNode* Node) {
      log += (log.empty() ? "" : " ") + Text(Node) + "/" + std::to_string(Node->ImageIndex());
    };
  }

  TTestTreeList* tl = nullptr;
  TdxTreeListNode *R = nullptr, *A = nullptr;
  std::string log;
};

TEST_F(DxTLDeletionEventReadsTheNode, ASubtreeFreedChildrenFirst) {
  delete R;
  EXPECT_EQ(log, "A1/0 A/7 B/0 R/0");
}

TEST_F(DxTLDeletionEventReadsTheNode, EveryNodeOfAClearedTree) {
  tl->ClearNodes();
  EXPECT_EQ(log, "A1/0 A/7 B/0 R/0 S/0");
}

}  // namespace
