// A tree list resized while its editor holds an entry the editor refuses: the refusal is shown and
// the editor stays open, and the rows and the scroll bar still follow the new size.
#include "dx/treelist/dxTLEditStyle.h"
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/win/ScrollBars.h"

namespace {

class TreeListResizedWithARefusedEntry : public TreeListOnScreen {
 protected:
  void SetUp() override {
    TreeListOnScreen::SetUp();
    Application->OnException = [this](TObject*, Exception& E) { shown_.push_back(E.Message()); };
  }
  void TearDown() override {
    Application->OnException = nullptr;
    TreeListOnScreen::TearDown();
  }
  std::vector<String> shown_;
};

TEST_F(TreeListResizedWithARefusedEntry, TheRowsFollowTheNewSizeAndTheEditorStays) {
  MakeList(1, 30, 80, [](TOnScreenTreeList* tl) {
    auto* column = tl->CreateColumnOf<TdxTreeListMaskColumn>(tl->Owner());
    column->SetName(u"Masked");
    column->SetEditMask(u"000;0;_");
    for (int r = 0; r < 30; ++r) tl->GetItem(r)->SetString(column->GetDataIndex(), u"");
  });
  Key(VK_RIGHT);
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  Type(u"1");
  const int fullBefore = list_->FullVisibleRowCount();

  list_->SetBounds(0, 0, 420, 120);
  Pump();

  EXPECT_EQ(1u, shown_.size());
  EXPECT_TRUE(EditorShown());
  EXPECT_EQ(u"1", EditingText().substr(0, 1));
  EXPECT_LT(list_->FullVisibleRowCount(), fullBefore);
  SCROLLINFO bar;
  bar.fMask = SIF_PAGE;
  list_->GetScrollInfo(SB_VERT, bar);
  EXPECT_EQ(static_cast<UINT>(list_->FullVisibleRowCount()), bar.nPage);
  EXPECT_TRUE(ScreenIsRepainted(list_));
  Key(VK_ESCAPE);
}

}  // namespace
