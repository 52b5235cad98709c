#include "dx/bars/tests/dxBarTestSupport.h"

namespace {

class DxBarRecencyTest : public DxBarTest {
 protected:
  void SetUp() override {
    DxBarTest::SetUp();
    links = std::make_unique<TdxBarItemLinks>(manager, nullptr);
    usage = std::make_unique<TdxBarItemLinks>(manager, nullptr);
  }
  void TearDown() override {
    links.reset();
    usage.reset();
  }
  static TdxBarItemLink* AddLink(TdxBarItemLinks* Links, TdxBarItem* Item) {
    TdxBarItemLink* link = Links->Add();
    link->SetItem(Item);
    return link;
  }

  std::unique_ptr<TdxBarItemLinks> links, usage;
};

// Copying the usage of another list (a reset) keeps the links that can show at the front of the
// recency list: a link that never shows, though recently used, must not make the short menu full.
TEST_F(DxBarRecencyTest, CopiedUsageKeepsTheLinksThatCanShowInFront) {
  TdxBarItemLink* a = AddLink(links.get(), MakeItem(u"A"));
  TdxBarItemLink* hidden = AddLink(links.get(), MakeItem(u"Hidden"));
  TdxBarItemLink* c = AddLink(links.get(), MakeItem(u"C"));
  hidden->Item()->SetVisible(ivNever);
  ASSERT_EQ(links->CanVisibleItems(), (std::vector<TdxBarItemLink*>{a, c}));
  // The reset's source: the hidden link and C were most recently used, A was not.
  const bool used[] = {false, true, true};
  for (bool mostRecentlyUsed : used) AddLink(usage.get(), MakeItem(u"U"))->SetMostRecentlyUsed(mostRecentlyUsed);

  links->CopyUsageFrom(usage.get());
  EXPECT_EQ(links->RecencyList(), (std::vector<TdxBarItemLink*>{c, a, hidden}));
  EXPECT_EQ(c->UseCount(), manager->RecentUseThreshold());
  EXPECT_EQ(hidden->UseCount(), manager->RecentUseThreshold());
  EXPECT_EQ(a->UseCount(), 0);
  // T = 0 + 20 * 5 / 100 = 1: of the two links that can show only C reaches it.
  EXPECT_EQ(links->CalcRecentItemCount(), 1);
  links->SetRecentItemCount(links->CalcRecentItemCount());
  EXPECT_EQ(links->VisibleItems(), (std::vector<TdxBarItemLink*>{c}));
}

}  // namespace
