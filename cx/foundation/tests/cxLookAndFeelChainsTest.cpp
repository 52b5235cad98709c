#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/foundation/cxLookAndFeels.h"

namespace cx_lf_chains {

// Every announcement a look and feel makes to its owner.
struct Recorder {
  std::vector<TcxLookAndFeelValues> seen;
  void Listen(TcxLookAndFeel& ALookAndFeel) {
    ALookAndFeel.OnChanged = [this](TcxLookAndFeel*, TcxLookAndFeelValues AValues) { seen.push_back(AValues); };
  }
};

class CxLookAndFeelChains : public ::testing::Test {
 protected:
  void TearDown() override { RootLookAndFeel()->Reset(); }
};

// A master in the middle of a chain freed: its followers follow the root (not the master above it),
// announcing only the values that differ.
TEST_F(CxLookAndFeelChains, FreedMiddleMasterHandsFollowersToTheRoot) {
  TcxLookAndFeel top(nullptr), bottom(nullptr);
  top.SetKind(lfFlat);
  auto middle = std::make_unique<TcxLookAndFeel>(nullptr);
  middle->SetMasterLookAndFeel(&top);
  middle->SetNativeStyle(false);
  bottom.SetMasterLookAndFeel(middle.get());
  ASSERT_EQ(bottom.Kind(), lfFlat);
  Recorder r;
  r.Listen(bottom);
  middle.reset();
  EXPECT_EQ(bottom.MasterLookAndFeel(), RootLookAndFeel());
  EXPECT_EQ(bottom.Kind(), lfUltraFlat);
  ASSERT_EQ(r.seen.size(), 1u);
  EXPECT_EQ(r.seen[0], TcxLookAndFeelValues{lfvKind});

  // The root now reaches it.
  RootLookAndFeel()->SetKind(lfStandard);
  EXPECT_EQ(bottom.Kind(), lfStandard);
}

// A chain may not close on itself (every change would go round for ever): the closing link is
// refused and the chain keeps following the root.
TEST_F(CxLookAndFeelChains, ALinkClosingAChainIsRefused) {
  auto a = std::make_unique<TcxLookAndFeel>(nullptr);
  auto b = std::make_unique<TcxLookAndFeel>(nullptr);
  auto c = std::make_unique<TcxLookAndFeel>(nullptr);
  a->SetMasterLookAndFeel(b.get());
  b->SetMasterLookAndFeel(c.get());
  c->SetMasterLookAndFeel(a.get());
  EXPECT_EQ(c->MasterLookAndFeel(), RootLookAndFeel());
  RootLookAndFeel()->SetKind(lfStandard);
  EXPECT_EQ(a->Kind(), lfStandard);
  c->SetNativeStyle(true);
  EXPECT_TRUE(a->NativeStyle());
  b.reset();
  EXPECT_EQ(a->MasterLookAndFeel(), RootLookAndFeel());
  EXPECT_FALSE(a->NativeStyle());
}

}  // namespace cx_lf_chains
