// The data-aware tree and the components it is linked to freed in each order while it is shown: its
// data source, its dataset (also while a new record's node is pending), and the tree itself before
// them. Nothing is left pointing at a freed component, and the tree keeps painting.
#include "DbTreeEditTestSupport.h"

namespace {

class DBTreeLinksFreedTest : public DxDBTreeListEditTest {
 protected:
  void SetUp() override {
    DxDBTreeListEditTest::SetUp();
    MakeTree();
    source = tree->DataSource();
    ASSERT_NE(source, nullptr);
  }
  void Repaint() {
    tree->Invalidate();
    Pump();
  }
  TDataSource* source = nullptr;
};

TEST_F(DBTreeLinksFreedTest, TheDataSourceFreedFirst) {
  Focus(5);
  delete source;
  Pump();
  EXPECT_EQ(tree->DataSource(), nullptr);
  Repaint();
  // The tree takes a new source of the same dataset.
  tree->SetDataSource(SourceOf(deps));
  Pump();
  EXPECT_NE(tree->FindNodeByKey(5), nullptr);
  Repaint();
}

TEST_F(DBTreeLinksFreedTest, TheDataSetFreedWhileANewRecordIsPending) {
  Focus(5);
  Press(VK_INSERT);
  ASSERT_EQ(deps->State(), dsInsert);
  ASSERT_NE(tree->PendingRecordNode(), nullptr);
  SimulateText(u"Новый");
  Pump();
  delete deps;
  deps = nullptr;
  Pump();
  EXPECT_EQ(tree->PendingRecordNode(), nullptr);
  EXPECT_EQ(tree->GetAbsoluteCount(), 0);
  Repaint();
  Press(VK_DOWN);
  Press(VK_ESCAPE);
}

TEST_F(DBTreeLinksFreedTest, TheDataSetClosedAndReopenedWhileEditing) {
  Focus(4);
  SimulateText(u"Город 2");
  Pump();
  ASSERT_EQ(deps->State(), dsEdit);
  deps->Cancel();
  deps->Close();
  Pump();
  EXPECT_EQ(tree->GetAbsoluteCount(), 0);
  Repaint();
  deps->Open();
  Pump();
  EXPECT_NE(tree->FindNodeByKey(4), nullptr);
  String text;
  tree->GetNodeString(tree->FindNodeByKey(4), 0, text);
  EXPECT_EQ(StringToUtf8(text), "Город");
}

TEST_F(DBTreeLinksFreedTest, TheTreeFreedFirstWhileANewRecordIsPending) {
  Focus(5);
  Press(VK_INSERT);
  ASSERT_EQ(deps->State(), dsInsert);
  SimulateText(u"Новый");
  Pump();
  delete tree;
  tree = nullptr;
  Pump();
  deps->Cancel();
  deps->First();
  deps->Next();
  EXPECT_EQ(deps->State(), dsBrowse);
  delete source;
}

}  // namespace
