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

TEST_F(CxLookAndFeelChains, RootChangeReachesEveryLevelExceptWhereTheValueIsSetLocally) {
  TcxLookAndFeel top(nullptr), middle(nullptr), bottom(nullptr), local(nullptr);
  middle.SetMasterLookAndFeel(&top);
  bottom.SetMasterLookAndFeel(&middle);
  local.SetMasterLookAndFeel(&middle);
  local.SetKind(lfUltraFlat);  // same value: assigned, nothing announced
  EXPECT_TRUE(local.IsKindStored());
  Recorder b, l;
  b.Listen(bottom);
  l.Listen(local);

  RootLookAndFeel()->SetKind(lfStandard);
  EXPECT_EQ(bottom.Kind(), lfStandard);
  EXPECT_EQ(local.Kind(), lfUltraFlat);
  ASSERT_EQ(b.seen.size(), 1u);
  EXPECT_EQ(b.seen[0], TcxLookAndFeelValues{lfvKind});
  EXPECT_TRUE(l.seen.empty());

  // A native-style change still passes the local kind.
  RootLookAndFeel()->SetNativeStyle(true);
  EXPECT_TRUE(local.NativeStyle());
  ASSERT_EQ(l.seen.size(), 1u);
  EXPECT_EQ(l.seen[0], TcxLookAndFeelValues{lfvNativeStyle});
}

TEST_F(CxLookAndFeelChains, ClearingAssignedValuesTakesTheMastersValuesAndSaysWhichChanged) {
  TcxLookAndFeel master(nullptr), follower(nullptr);
  master.SetKind(lfFlat);
  follower.SetMasterLookAndFeel(&master);
  follower.SetKind(lfStandard);
  follower.SetNativeStyle(false);
  Recorder r;
  r.Listen(follower);
  follower.Reset();
  EXPECT_EQ(follower.Kind(), lfFlat);
  ASSERT_EQ(r.seen.size(), 1u);
  EXPECT_EQ(r.seen[0], TcxLookAndFeelValues{lfvKind});
}

// Freed in each order: a middle master freed hands its followers to the root, announcing only the
// values that differ; the followers freed first leave nothing behind in the master.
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

TEST_F(CxLookAndFeelChains, FollowersFreedBeforeTheirMasterAreForgotten) {
  auto master = std::make_unique<TcxLookAndFeel>(nullptr);
  const int before = master->ListenerCount();
  {
    TcxLookAndFeel a(nullptr), b(nullptr);
    a.SetMasterLookAndFeel(master.get());
    b.SetMasterLookAndFeel(&a);
    EXPECT_EQ(master->ListenerCount(), before + 1);
  }
  EXPECT_EQ(master->ListenerCount(), before);
  master->SetKind(lfFlat);  // no listener left dangling (sanitizers watch)
  master.reset();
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

TEST_F(CxLookAndFeelChains, AssignTakesValuesAssignedSetAndMaster) {
  TcxLookAndFeel master(nullptr), source(nullptr), target(nullptr);
  master.SetKind(lfStandard);
  source.SetMasterLookAndFeel(&master);
  source.SetNativeStyle(true);
  target.SetKind(lfFlat);
  Recorder r;
  r.Listen(target);
  target.Assign(&source);
  EXPECT_EQ(target.MasterLookAndFeel(), &master);
  EXPECT_EQ(target.AssignedValues(), TcxLookAndFeelValues{lfvNativeStyle});
  EXPECT_EQ(target.Kind(), lfStandard);
  EXPECT_TRUE(target.NativeStyle());
  ASSERT_EQ(r.seen.size(), 1u);
  EXPECT_EQ(r.seen[0], (TcxLookAndFeelValues{lfvKind, lfvNativeStyle}));
  // It follows the master from now on.
  master.SetKind(lfFlat);
  EXPECT_EQ(target.Kind(), lfFlat);
}

TEST_F(CxLookAndFeelChains, ControllersHoldTheRootsValuesUntilTheLastIsFreed) {
  TcxLookAndFeel follower(nullptr);
  Recorder r;
  r.Listen(follower);
  auto first = std::make_unique<TcxLookAndFeelController>(nullptr);
  auto second = std::make_unique<TcxLookAndFeelController>(nullptr);
  EXPECT_EQ(cxLookAndFeelControllerCount(), 2);
  first->SetKind(lfStandard);
  second->SetNativeStyle(true);
  EXPECT_EQ(follower.Kind(), lfStandard);
  EXPECT_EQ(second->Kind(), lfStandard);
  first.reset();
  EXPECT_EQ(RootLookAndFeel()->Kind(), lfStandard);
  r.seen.clear();
  second.reset();
  EXPECT_EQ(cxLookAndFeelControllerCount(), 0);
  EXPECT_EQ(follower.Kind(), lfUltraFlat);
  EXPECT_FALSE(follower.NativeStyle());
  EXPECT_TRUE(RootLookAndFeel()->AssignedValues().Empty());
  ASSERT_EQ(r.seen.size(), 1u);
  EXPECT_EQ(r.seen[0], (TcxLookAndFeelValues{lfvKind, lfvNativeStyle}));
}

// A look and feel is never its own master, and a controller is heard only by the root.
TEST_F(CxLookAndFeelChains, SelfAsMasterAndControllerOnAnObjectChangeNothing) {
  TcxLookAndFeel lf(nullptr);
  lf.SetMasterLookAndFeel(&lf);
  EXPECT_EQ(lf.MasterLookAndFeel(), RootLookAndFeel());
  TcxLookAndFeelController controller(nullptr);
  const int n = lf.ListenerCount();
  lf.AddListener(&controller);
  EXPECT_EQ(lf.ListenerCount(), n);
  EXPECT_EQ(cxLookAndFeelControllerCount(), 1);
}

}  // namespace cx_lf_chains
