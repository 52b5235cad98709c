// Look-and-feel chains as controls follow them: what each object announces when a master, the root
// or a controller changes, and what it follows after a master or the last controller goes away.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "cx/foundation/cxLookAndFeels.h"
#include "cx/foundation/dxThemeManager.h"

namespace {

// Global because the handler that frees this object can capture nothing and still has to find it.
TcxLookAndFeel* gDoomedLaf = nullptr;

// The handler keeps a pointer to this log, so the log must not be moved and must outlive the last
// announcement. Tests declare a master before its followers, so the followers are destroyed first
// and a dying master has nobody left to tell.
struct LafChangeLog {
  std::vector<TcxLookAndFeelValues> changes;
  void Watch(TcxLookAndFeel* L) {
    L->OnChanged = [this](TcxLookAndFeel*, TcxLookAndFeelValues V) { changes.push_back(V); };
  }
};

// Leaves the root as the program starts: nothing assigned.
class LafChainTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The root is shared by the whole process, so a value left assigned on it would show up in the
    // fresh objects of the next test.
    RootLookAndFeel()->Reset();
    ASSERT_EQ(RootLookAndFeel()->Kind(), lfUltraFlat);
  }
};

TEST_F(LafChainTest, FreshObjectIsUltraFlatWithoutStylesAndStoresNothing) {
  TcxLookAndFeel L(nullptr);
  EXPECT_EQ(L.Kind(), lfUltraFlat);
  EXPECT_FALSE(L.NativeStyle());
  EXPECT_FALSE(L.IsKindStored());
  EXPECT_FALSE(L.IsNativeStyleStored());
  EXPECT_EQ(L.MasterLookAndFeel(), RootLookAndFeel());
}

// Being assigned and being changed are separate: the first decides whether a later master change
// is let through, the second whether the owner is told. Only the step from lfUltraFlat to lfFlat
// alters what is read.
TEST_F(LafChainTest, SettingTheValueItHasMarksItAssignedButAnnouncesNothing) {
  TcxLookAndFeel L(nullptr);
  LafChangeLog log;
  log.Watch(&L);
  L.SetKind(lfUltraFlat);
  L.SetNativeStyle(false);
  EXPECT_TRUE(L.IsKindStored());
  EXPECT_TRUE(L.IsNativeStyleStored());
  EXPECT_TRUE(log.changes.empty());
  L.SetKind(lfFlat);
  ASSERT_EQ(log.changes.size(), 1u);
  EXPECT_EQ(log.changes[0], TcxLookAndFeelValues{lfvKind});
}

TEST_F(LafChainTest, RootKindReachesEveryLevelButStopsAtALocallyAssignedKind) {
  TcxLookAndFeel a(nullptr), b(nullptr), c(nullptr), d(nullptr);
  // Changes run from the root through a, b and c to d.
  b.SetMasterLookAndFeel(&a);
  c.SetMasterLookAndFeel(&b);
  d.SetMasterLookAndFeel(&c);
  c.SetKind(lfUltraFlat);  // the same value, but now c's own
  LafChangeLog la, lb, lc, ld;
  la.Watch(&a);
  lb.Watch(&b);
  lc.Watch(&c);
  ld.Watch(&d);

  RootLookAndFeel()->SetKind(lfStandard);
  EXPECT_EQ(a.Kind(), lfStandard);
  EXPECT_EQ(b.Kind(), lfStandard);
  EXPECT_EQ(c.Kind(), lfUltraFlat);
  EXPECT_EQ(d.Kind(), lfUltraFlat);
  EXPECT_EQ(la.changes.size(), 1u);
  EXPECT_EQ(lb.changes.size(), 1u);
  // c keeps its own kind, so what d reads through it stays the same too, and neither has anything
  // to announce.
  EXPECT_TRUE(lc.changes.empty());
  EXPECT_TRUE(ld.changes.empty());

  // NativeStyle is not assigned on c, so it passes through c to d.
  RootLookAndFeel()->SetNativeStyle(true);
  EXPECT_TRUE(d.NativeStyle());
  // Exactly one entry: the earlier kind change never got as far as d.
  ASSERT_EQ(ld.changes.size(), 1u);
  EXPECT_EQ(ld.changes[0], TcxLookAndFeelValues{lfvNativeStyle});
}

TEST_F(LafChainTest, ClearingAssignedValuesFollowsTheMasterAndAnnouncesOnlyWhatDiffers) {
  TcxLookAndFeel master(nullptr), follower(nullptr);
  master.SetKind(lfFlat);
  follower.SetMasterLookAndFeel(&master);
  follower.SetKind(lfStandard);
  follower.SetNativeStyle(false);
  LafChangeLog log;
  log.Watch(&follower);
  // Kind goes from lfStandard to the master's lfFlat and is announced. NativeStyle was false here
  // and is false at the master, so dropping it goes unmentioned.
  follower.SetAssignedValues({});
  EXPECT_EQ(follower.Kind(), lfFlat);
  ASSERT_EQ(log.changes.size(), 1u);
  EXPECT_EQ(log.changes[0], TcxLookAndFeelValues{lfvKind});
  EXPECT_FALSE(follower.IsKindStored());
}

TEST_F(LafChainTest, FreeingAMasterLeavesItsFollowersOnTheRoot) {
  auto master = std::make_unique<TcxLookAndFeel>(nullptr);
  master->SetKind(lfFlat);
  // The same value as the root's, so freeing the master alters the kind alone.
  master->SetNativeStyle(false);
  TcxLookAndFeel follower(nullptr), grandFollower(nullptr);
  follower.SetMasterLookAndFeel(master.get());
  // It hangs on the follower, not on the master, so news of the freeing can only come to it
  // through the follower.
  grandFollower.SetMasterLookAndFeel(&follower);
  ASSERT_EQ(grandFollower.Kind(), lfFlat);
  LafChangeLog lf, lg;
  lf.Watch(&follower);
  lg.Watch(&grandFollower);

  master.reset();
  EXPECT_EQ(follower.MasterLookAndFeel(), RootLookAndFeel());
  EXPECT_EQ(follower.Kind(), lfUltraFlat);
  EXPECT_EQ(grandFollower.Kind(), lfUltraFlat);
  ASSERT_EQ(lf.changes.size(), 1u);
  EXPECT_EQ(lf.changes[0], TcxLookAndFeelValues{lfvKind});
  ASSERT_EQ(lg.changes.size(), 1u);
  EXPECT_EQ(lg.changes[0], TcxLookAndFeelValues{lfvKind});

  // The follower now listens to the root, and to it alone.
  RootLookAndFeel()->SetKind(lfStandard);
  EXPECT_EQ(grandFollower.Kind(), lfStandard);
  // One announcement from the freeing and one from the root. Still being registered twice would
  // make it three.
  EXPECT_EQ(lf.changes.size(), 2u);
}

TEST_F(LafChainTest, MasterChangesAndLoopsAreRefusedOrAnnounced) {
  TcxLookAndFeel a(nullptr), b(nullptr);
  a.SetKind(lfStandard);
  LafChangeLog lb;
  lb.Watch(&b);
  // Its own master is refused, and the root is already its master, so neither call announces
  // anything.
  b.SetMasterLookAndFeel(&b);
  EXPECT_EQ(b.MasterLookAndFeel(), RootLookAndFeel());
  b.SetMasterLookAndFeel(RootLookAndFeel());
  EXPECT_TRUE(lb.changes.empty());

  b.SetMasterLookAndFeel(&a);
  EXPECT_EQ(b.Kind(), lfStandard);
  // Nothing was set on b itself: a new master is announced when it alters the values read through
  // it, here lfUltraFlat to lfStandard.
  ASSERT_EQ(lb.changes.size(), 1u);
  // Back to none: the root again, and the change back announced.
  b.SetMasterLookAndFeel(nullptr);
  EXPECT_EQ(b.Kind(), lfUltraFlat);
  EXPECT_EQ(lb.changes.size(), 2u);
  // b no longer hears a.
  a.SetKind(lfFlat);
  EXPECT_EQ(b.Kind(), lfUltraFlat);
  EXPECT_EQ(lb.changes.size(), 2u);
}

TEST_F(LafChainTest, AssignCopiesOwnValuesAssignedSetAndMaster) {
  TcxLookAndFeel master(nullptr), source(nullptr), target(nullptr);
  master.SetNativeStyle(true);
  source.SetMasterLookAndFeel(&master);
  source.SetKind(lfFlat);
  LafChangeLog log;
  log.Watch(&target);
  target.Assign(&source);
  // NativeStyle reads true on the source only through its master, so it is not among the copied
  // assigned values. The target gets it by following the same master, which is why the
  // announcement below names both values.
  EXPECT_EQ(target.AssignedValues(), TcxLookAndFeelValues{lfvKind});
  EXPECT_EQ(target.Kind(), lfFlat);
  EXPECT_TRUE(target.NativeStyle());
  EXPECT_EQ(target.MasterLookAndFeel(), &master);
  ASSERT_EQ(log.changes.size(), 1u);
  EXPECT_EQ(log.changes[0], (TcxLookAndFeelValues{lfvKind, lfvNativeStyle}));
  // The target is registered with the master itself, so a later change arrives without the source
  // taking part.
  master.SetNativeStyle(false);
  EXPECT_FALSE(target.NativeStyle());
}

TEST_F(LafChainTest, ControllersSetTheRootAndTheLastOneGoingResetsIt) {
  TcxLookAndFeel follower(nullptr), ownKind(nullptr);
  ownKind.SetKind(lfFlat);
  LafChangeLog lf, lo;
  lf.Watch(&follower);
  lo.Watch(&ownKind);
  // Counted first, because controllers alive elsewhere in the process would also hold the root.
  const int before = cxLookAndFeelControllerCount();
  auto first = std::make_unique<TcxLookAndFeelController>(nullptr);
  auto second = std::make_unique<TcxLookAndFeelController>(nullptr);
  EXPECT_EQ(cxLookAndFeelControllerCount(), before + 2);
  EXPECT_EQ(first->Kind(), lfUltraFlat);
  // A controller passes its values on to the root, so the second controller and every follower
  // without a kind of its own read the new one.
  first->SetKind(lfStandard);
  EXPECT_EQ(second->Kind(), lfStandard);
  EXPECT_EQ(follower.Kind(), lfStandard);
  EXPECT_TRUE(RootLookAndFeel()->IsKindStored());

  first.reset();
  EXPECT_EQ(follower.Kind(), lfStandard);  // another controller still holds the root
  EXPECT_EQ(lf.changes.size(), 1u);
  second.reset();
  EXPECT_EQ(cxLookAndFeelControllerCount(), before);
  // The root is reset only when no controller is left, so the fall back to lfUltraFlat can be
  // checked only if none existed before the test.
  if (before == 0) {
    EXPECT_EQ(follower.Kind(), lfUltraFlat);
    EXPECT_FALSE(RootLookAndFeel()->IsKindStored());
    EXPECT_EQ(lf.changes.size(), 2u);
  }
  EXPECT_TRUE(lo.changes.empty());
  EXPECT_EQ(ownKind.Kind(), lfFlat);
}

TEST_F(LafChainTest, AFollowerFreedFromItsOwnAnnouncementLeavesTheOthersTold) {
  TcxLookAndFeel master(nullptr);
  auto first = std::make_unique<TcxLookAndFeel>(nullptr);
  gDoomedLaf = new TcxLookAndFeel(nullptr);
  TcxLookAndFeel last(nullptr);
  first->SetMasterLookAndFeel(&master);
  // Attached between two others, so the object disappears while the master is still going through
  // its followers, with one of them yet to be told.
  gDoomedLaf->SetMasterLookAndFeel(&master);
  last.SetMasterLookAndFeel(&master);
  // No captures: the closure goes with the object it is called from.
  gDoomedLaf->OnChanged = [](TcxLookAndFeel*, TcxLookAndFeelValues) {
    // The global is cleared before the delete runs. The closure dies with the object, so nothing
    // may follow this statement in the handler.
    delete std::exchange(gDoomedLaf, nullptr);
  };
  LafChangeLog ll;
  ll.Watch(&last);
  master.SetKind(lfStandard);
  EXPECT_EQ(gDoomedLaf, nullptr);
  EXPECT_EQ(last.Kind(), lfStandard);
  EXPECT_EQ(ll.changes.size(), 1u);
}

TEST_F(LafChainTest, NativeStyleWithoutVisualStylesPaintsWithTheKindsPainter) {
  if (dxThemesAvailable()) GTEST_SKIP() << "visual styles are on here";
  TcxLookAndFeel L(nullptr);
  L.SetNativeStyle(true);
  for (TcxLookAndFeelKind k : {lfFlat, lfStandard, lfUltraFlat}) {
    TcxLookAndFeel plain(nullptr);
    plain.SetKind(k);
    L.SetKind(k);
    // NativeStyle stays true for all three kinds, yet the painter must be the one a plain object
    // of that kind gives.
    EXPECT_EQ(L.Painter(), plain.Painter());
  }
}

}  // namespace
