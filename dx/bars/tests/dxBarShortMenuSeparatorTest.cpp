// The group separator of a link the short menu cuts off moves to the next shown link; the first
// shown link never begins a group, whichever link that is.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "platform/forms/Forms.h"

namespace {

struct ThreeLinkBar {
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TdxBarManager* manager = new TdxBarManager(form.get());
  TdxBarItemLinks* links = nullptr;
  TdxBarItemLink* a = nullptr;
  TdxBarItemLink* b = nullptr;
  TdxBarItemLink* c = nullptr;

  ThreeLinkBar() {
    manager->SetStyle(bmsEnhanced);
    links = manager->Bars()->Add()->ItemLinks();
    a = NewLink();
    b = NewLink();
    c = NewLink();
    b->SetBeginGroup(true);
  }
  TdxBarItemLink* NewLink() {
    TdxBarItemLink* link = links->Add();
    link->SetItem(new TdxBarButton(form.get()));
    return link;
  }
};

TEST(SeparatorOfALinkCutOffByTheShortMenu, MovesToTheNextShownLinkAndBack) {
  ThreeLinkBar bar;
  bar.a->SetRecentIndex(0);
  bar.c->SetRecentIndex(1);
  bar.b->SetRecentIndex(2);
  bar.links->SetRecentItemCount(2);
  ASSERT_EQ(bar.links->VisibleItems(), (std::vector<TdxBarItemLink*>{bar.a, bar.c}));
  EXPECT_TRUE(bar.b->BeginGroup()) << "a link not shown reports its own flag";
  EXPECT_TRUE(bar.c->BeginGroup());

  bar.links->RestoreRecentItemCount();
  ASSERT_EQ(bar.links->VisibleItems().size(), 3u);
  EXPECT_TRUE(bar.b->BeginGroup());
  EXPECT_FALSE(bar.c->BeginGroup());
}

TEST(SeparatorOfFirstShownLink, IsNeverDrawn) {
  ThreeLinkBar bar;
  bar.a->SetBeginGroup(true);
  EXPECT_FALSE(bar.a->BeginGroup());

  // With the first link hidden, the second is first: neither its own flag nor the hidden one's.
  bar.a->SetVisible(false);
  EXPECT_EQ(bar.b->VisibleIndex(), 0);
  EXPECT_FALSE(bar.b->BeginGroup());
  EXPECT_FALSE(bar.c->BeginGroup());
}

}  // namespace
