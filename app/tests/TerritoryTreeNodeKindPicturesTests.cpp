// The filter window's territory tree shows each node's kind by a picture before its name: a
// territory, a state body and a municipal body each have their own, taken by the node's M_VIDDEPID.
#include <map>
#include <vector>

#include "app/tests/FilterWindowFixture.h"
#include "dx/dbgrid/dxDBTL.h"
#include "platform/display/testing/ScreenPixels.h"

namespace {

class TerritoryTreeNodeKindPicturesTest : public FilterWindowTest {
 protected:
  // The screen pixels of the picture the tree shows on Node's row; empty when the row shows none.
  static std::vector<COLORREF> PictureOf(TdxDBTreeList* Tree, TdxTreeListNode* Node) {
    RECT row{};
    Tree->GetNodeRect(Node, row);
    const int y = (row.top + row.bottom) / 2;
    int left = -1, right = -1;
    for (int x = row.left; x < row.right; ++x) {
      TdxTreeListHitInfo hit;
      Tree->GetHitInfo(POINT{x, y}, hit);
      if (hit.HitKind != tlhImage || hit.Node != Node) continue;
      if (left < 0) left = x;
      right = x + 1;
    }
    if (left < 0) return {};
    const POINT a = Tree->ClientToScreen(POINT{left, row.top});
    const POINT b = Tree->ClientToScreen(POINT{right, row.bottom});
    return ReadScreenPixels(RECT{a.x, a.y, b.x, b.y});
  }
  static bool ShowsSomething(const std::vector<COLORREF>& Pixels, COLORREF Background) {
    for (COLORREF c : Pixels)
      if (c != Background) return true;
    return false;
  }
};

TEST_F(TerritoryTreeNodeKindPicturesTest, EachKindOfNodeShowsItsOwnPicture) {
  StartWithFilterWindow(10);
  std::map<int, std::vector<COLORREF>> pictures;  // by M_VIDDEPID
  COLORREF background = 0;
  WhenModal<TFilterForm>([&](TFilterForm* f) {
    Click(f->dxCheckEdit1);
    Click(f->dxCheckEdit1);
    TdxDBTreeList* tree = f->DBTreeList;
    background = ColorToRGB(tree->Color());
    TDataSet* nodes = DataModule2->M_DEP_INFILTER;
    auto allFound = [&] { return pictures.count(1) && pictures.count(2) && pictures.count(3); };
    for (TdxTreeListNode* n = tree->TopVisibleNode(); n && !allFound(); n = n->GetNextVisible()) {
      RECT row{};
      tree->GetNodeRect(n, row);
      if (row.top < 0 || row.bottom > tree->ClientHeight()) break;
      ASSERT_TRUE(nodes->Locate(u"M_RAYON_DEPID", Variant(std::stoi(StringToUtf8(n->GetString(0)))), {}));
      const int kind = nodes->FieldByName(u"M_VIDDEPID")->AsInteger();
      if (!pictures.count(kind)) pictures[kind] = PictureOf(tree, n);
      if (!allFound() && n->HasChildren() && !n->Expanded()) {
        n->Expand(false);
        Settle();
      }
    }
    f->ACancelFilter->Execute();
  });
  MainForm->ASetFilter->Execute();
  RunUntilIdle();
  ASSERT_TRUE(pictures.count(1) && pictures.count(2) && pictures.count(3))
      << "a state body, a municipal body and a territory in sight";
  for (int kind : {1, 2, 3}) EXPECT_TRUE(ShowsSomething(pictures[kind], background)) << "kind " << kind;
  EXPECT_NE(pictures[1], pictures[2]);
  EXPECT_NE(pictures[1], pictures[3]);
  EXPECT_NE(pictures[2], pictures[3]);
}

}  // namespace
