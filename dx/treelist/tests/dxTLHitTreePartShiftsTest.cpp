// The tree part of a row as the hit test finds it while the bands are scrolled to the left, alone
// and with the root level hidden or the outlook style's childless rows.
#include <gtest/gtest.h>

#include "dx/treelist/tests/dxTLShownSelectingList.h"
#include "platform/forms/ImgList.h"

namespace {

// Checks which part of a tree row a point hits once the bands are scrolled. Each case builds its
// own list with an expanded parent and one child, both with a 16-pixel image, sets root, style and
// scroll position, and reads the hit halfway down the row. Messages must run between the settings
// and the hit.
struct TTreeWithImages : TShownSelectingList {
  TTreeWithImages() {
    auto* images = new TImageList(form.get());
    images->SetWidth(16);
    images->SetHeight(16);
    TBitmap glyph;
    glyph.SetWidth(16);
    glyph.SetHeight(16);
    images->Add(&glyph, nullptr);
    list->SetImages(images);
    // Wide, to leave the bands room to scroll; the check of LeftCoord stops a case whose scroll
    // was cut short.
    list->GetColumn(0)->SetWidth(700);
    parent = AddRow(u"parent");
    child = AddChild(parent, u"child");
    parent->SetExpanded(true);
    for (TdxTreeListNode* node : {parent, child}) {
      node->SetImageIndex(0);
      node->SetSelectedIndex(0);
    }
    RunUntilIdle();
  }
  TdxTreeListNode* parent = nullptr;
  TdxTreeListNode* child = nullptr;
};

struct TTreePartCase {
  const char* name;
  bool showRoot;
  TdxTreeListPaintStyle style;
  int leftCoord;
  bool onChild;
  // Client x, after the scroll: with leftCoord 6, x 28 is 34 in the unscrolled row, inside the
  // child's image, which starts at 32 after two steps of 16. Without the shift, 28 would still be
  // indent.
  int x;
  TdxTreeListHitKind kind;
};

TEST(dxTLHitTreePartShifts, TreeRectanglesMoveWithTheScrolledBands) {
  const TTreePartCase cases[] = {
      {"scrolled: parent's button", true, psStandard, 6, false, 2, tlhButton},
      {"scrolled: parent's image", true, psStandard, 6, false, 12, tlhImage},
      {"scrolled: child's indent", true, psStandard, 6, true, 24, tlhIndent},
      {"scrolled: child's image", true, psStandard, 6, true, 28, tlhImage},
      {"scrolled: child's text", true, psStandard, 6, true, 44, tlhCell},
      {"scrolled without root: parent's image", false, psStandard, 6, false, 3, tlhImage},
      {"scrolled without root: child's image", false, psStandard, 6, true, 12, tlhImage},
      {"scrolled outlook: childless child's image", true, psOutlook, 6, true, 12, tlhImage},
  };
  for (const TTreePartCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTreeWithImages s;
    s.list->SetShowRoot(c.showRoot);
    s.list->SetPaintStyle(c.style);
    s.list->SetLeftCoord(c.leftCoord);
    RunUntilIdle();
    ASSERT_EQ(s.list->LeftCoord(), c.leftCoord);
    TdxTreeListHitInfo hit;
    RECT row{};
    TdxTreeListNode* node = c.onChild ? s.child : s.parent;
    s.list->GetNodeRect(node, row);
    s.list->GetHitInfo({c.x, (row.top + row.bottom) / 2}, hit);
    EXPECT_EQ(hit.HitKind, c.kind);
    EXPECT_EQ(hit.Node, node);
  }
}

}  // namespace
