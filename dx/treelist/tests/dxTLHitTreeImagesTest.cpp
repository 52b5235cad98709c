// Hit testing the tree part of a row that carries a state image and an image: the button, the two
// images and the indent at each level, in the standard and outlook styles, with and without root.
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/forms/ImgList.h"

namespace {

class DxTLHitTreeImagesTest : public DxTreeListTest {};

TEST_F(DxTLHitTreeImagesTest, TheTreePartHitsButtonImagesAndIndentAtEachLevel) {
  auto* tl = MakeThreeBands(600, 200);
  auto* states = new TImageList(tl->Owner());
  states->SetWidth(10);
  states->SetHeight(16);
  auto* images = new TImageList(tl->Owner());
  images->SetWidth(16);
  images->SetHeight(16);
  tl->SetStateImages(states);
  tl->SetImages(images);
  TdxTreeListNode* parent = tl->GetItem(0);
  TdxTreeListNode* child = AddText(tl, parent, "child");
  TdxTreeListNode* plain = AddText(tl, parent, "no state");
  for (TdxTreeListNode* n : {parent, child}) {
    n->SetStateIndex(0);
    n->SetImageIndex(0);
  }
  plain->SetImageIndex(0);
  parent->SetExpanded(true);
  Pump();
  // Rectangles from the rows' left: a button of 16 per level, the state image 10 wide, the image 16
  // wide (15 without a state image).
  struct Case {
    const char* what;
    TdxTreeListNode* node;
    TdxTreeListPaintStyle style;
    bool root;
    int x;
    TdxTreeListHitKind kind;
  } cases[] = {
      {"parent button", parent, psStandard, true, 5, tlhButton},
      {"parent state image", parent, psStandard, true, 20, tlhStateImage},
      {"parent image", parent, psStandard, true, 27, tlhImage},
      {"parent image's last pixel", parent, psStandard, true, 41, tlhImage},
      {"child indent", child, psStandard, true, 10, tlhIndent},
      {"child indent before its state image", child, psStandard, true, 31, tlhIndent},
      {"child state image", child, psStandard, true, 33, tlhStateImage},
      {"child image", child, psStandard, true, 45, tlhImage},
      {"image without a state image", plain, psStandard, true, 33, tlhImage},
      {"outlook child indent", child, psOutlook, true, 10, tlhIndent},
      {"outlook child state image", child, psOutlook, true, 17, tlhStateImage},
      {"outlook child image", child, psOutlook, true, 30, tlhImage},
      {"outlook parent keeps its place", parent, psOutlook, true, 20, tlhStateImage},
      {"no root: parent state image", parent, psStandard, false, 3, tlhStateImage},
      {"no root: parent image", parent, psStandard, false, 12, tlhImage},
      {"no root: child indent", child, psStandard, false, 5, tlhIndent},
      {"no root: child state image", child, psStandard, false, 17, tlhStateImage},
      {"no root: child image", child, psStandard, false, 30, tlhImage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tl->SetPaintStyle(c.style);
    tl->SetShowRoot(c.root);
    Pump();
    const TdxTreeListDrawInfo info = DrawInfo(tl);
    const TdxTreeListRowItem* row = info.FindRow(c.node);
    ASSERT_NE(row, nullptr);
    const int y = row->Top + 3;
    TdxTreeListHitInfo hit;
    tl->GetHitInfo(POINT{info.Areas.Rows.left + c.x, y}, hit);
    EXPECT_EQ(int(hit.HitKind), int(c.kind));
    EXPECT_EQ(hit.Node, c.node);
    EXPECT_EQ(tl->GetHitKindAt(info.Areas.Rows.left + c.x, y), c.kind);
    EXPECT_EQ(tl->GetNodeAt(info.Areas.Rows.left + c.x, y), c.node);
    int buttonRight = 0, contentLeft = 0;
    tl->GetTreeIndent(c.node, buttonRight, contentLeft);
    tl->GetHitInfo(POINT{info.Areas.Rows.left + contentLeft, y}, hit);
    EXPECT_EQ(int(hit.HitKind), int(tlhCell)) << "the cell starts where the tree part ends";
    EXPECT_EQ(hit.Column, 0);
  }

  // The state image list freed: the control lets go of it and the image takes the state image's place.
  tl->SetPaintStyle(psStandard);
  tl->SetShowRoot(true);
  delete states;
  EXPECT_EQ(tl->StateImages(), nullptr);
  Pump();
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  const int y = info.FindRow(parent)->Top + 3;
  EXPECT_EQ(tl->GetHitKindAt(info.Areas.Rows.left + 20, y), tlhImage);
}

}  // namespace
