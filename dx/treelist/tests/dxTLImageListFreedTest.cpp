// An image list given to a tree list as both Images and StateImages and then freed: both links
// read nil and the layout that follows measures the rows without it.
#include <gtest/gtest.h>

#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/forms/ImgList.h"

namespace {

class DxTLImageListFreed : public DxTreeListTest {};

TEST_F(DxTLImageListFreed, UsedForImagesAndStateImages) {
  auto* tl = MakeTreeList();
  AddText(tl, nullptr, "a");
  const int plain = tl->DefaultRowHeight();
  auto* images = new TImageList(tl->Owner());
  images->SetHeight(plain + 20);
  tl->SetImages(images);
  tl->SetStateImages(images);
  ASSERT_GE(tl->DefaultRowHeight(), plain + 20);
  delete images;
  EXPECT_EQ(tl->Images(), nullptr);
  EXPECT_EQ(tl->StateImages(), nullptr);
  EXPECT_EQ(tl->DefaultRowHeight(), plain);
}

}  // namespace
