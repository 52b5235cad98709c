// A view's per-row cache: items made on first use and kept, all dropped when the count is set, told
// to forget their values on every size change of the view, and never re-entered while forgetting.
#include <memory>

#include "cx/grid/tests/cxGridTestUtil.h"

namespace {

class TCacheCountingItem : public TcxCustomGridViewInfoCacheItem {
 public:
  using TcxCustomGridViewInfoCacheItem::TcxCustomGridViewInfoCacheItem;
  int Unassigned = 0;
  bool LastKeepMasterCache = false;
  bool ReenterOnUnassign = false;
  void UnassignValues(bool AKeepMasterCache) override {
    ++Unassigned;
    LastKeepMasterCache = AKeepMasterCache;
    if (ReenterOnUnassign) Cache()->UnassignValues(AKeepMasterCache);
  }
};

class TCacheCountingCache : public TcxCustomGridViewInfoCache {
 public:
  using TcxCustomGridViewInfoCache::TcxCustomGridViewInfoCache;

 protected:
  std::unique_ptr<TcxCustomGridViewInfoCacheItem> CreateItem(int AIndex) override {
    return std::make_unique<TCacheCountingItem>(this, AIndex);
  }
};

class TCacheCountingView : public TTestGridView {
 public:
  using TTestGridView::TTestGridView;
  TCacheCountingItem* Item(int AIndex) { return static_cast<TCacheCountingItem*>(ViewInfoCache()->GetItem(AIndex)); }

 protected:
  std::unique_ptr<TcxCustomGridViewInfoCache> CreateViewInfoCache() override {
    return std::make_unique<TCacheCountingCache>(this);
  }
};

class CxGridViewInfoCacheTest : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    view_ = new TCacheCountingView(form_);
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    view_->ViewInfoCache()->SetCount(5);
  }
  TCacheCountingView* view_ = nullptr;
};

TEST_F(CxGridViewInfoCacheTest, ItemsAreMadeOnFirstUseKeptAndAllDroppedWithANewCount) {
  TcxCustomGridViewInfoCache* cache = view_->ViewInfoCache();
  EXPECT_EQ(cache->Count(), 5);
  EXPECT_FALSE(cache->IsItemAssigned(2));
  TCacheCountingItem* item = view_->Item(2);
  EXPECT_EQ(item->Index(), 2);
  EXPECT_EQ(item->Cache(), cache);
  EXPECT_TRUE(cache->IsItemAssigned(2));
  EXPECT_EQ(view_->Item(2), item);
  EXPECT_FALSE(cache->IsItemAssigned(1));

  cache->SetCount(3);
  EXPECT_EQ(cache->Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(cache->IsItemAssigned(i)) << i;
}

TEST_F(CxGridViewInfoCacheTest, EverySizeChangeMakesTheMadeItemsForgetOnceWithoutMakingOthers) {
  TCacheCountingItem* first = view_->Item(0);
  TCacheCountingItem* last = view_->Item(4);
  view_->SizeChanged(true, true);
  EXPECT_EQ(first->Unassigned, 1);
  EXPECT_EQ(last->Unassigned, 1);
  EXPECT_TRUE(last->LastKeepMasterCache);
  EXPECT_FALSE(view_->ViewInfoCache()->IsItemAssigned(2));

  view_->SizeChanged(false, false);
  EXPECT_EQ(first->Unassigned, 2);
  EXPECT_FALSE(first->LastKeepMasterCache);

  // An item that asks the cache to forget again while it forgets is not heard a second time.
  first->ReenterOnUnassign = true;
  view_->ViewInfoCache()->UnassignValues(false);
  EXPECT_EQ(first->Unassigned, 3);
  EXPECT_EQ(last->Unassigned, 3);
}

}  // namespace
