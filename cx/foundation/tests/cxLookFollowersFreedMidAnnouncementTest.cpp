// Look-and-feel chains whose members go away while a change or a master's end is being told to
// them, and chains copied by Assign, freed in each order.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/foundation/cxLookAndFeels.h"

namespace look_followers_freed {

// Puts the root back to its unassigned state whatever the test left.
struct RootGuard {
  ~RootGuard() { RootLookAndFeel()->Reset(); }
};

struct Recorder {
  std::vector<TcxLookAndFeelValues> calls;
  void Attach(TcxLookAndFeel* L) {
    L->OnChanged = [this](TcxLookAndFeel*, TcxLookAndFeelValues V) { calls.push_back(V); };
  }
};

}  // namespace look_followers_freed

using namespace look_followers_freed;

// A follower freed from another follower's change event: the root keeps telling the rest, each once.
TEST(CxLookFollowersFreed, FollowerFreedFromAnotherFollowersChangeEvent) {
  RootGuard guard;
  auto first = std::make_unique<TcxLookAndFeel>(nullptr);
  auto second = std::make_unique<TcxLookAndFeel>(nullptr);
  auto third = std::make_unique<TcxLookAndFeel>(nullptr);
  Recorder thirdCalls;
  thirdCalls.Attach(third.get());
  first->OnChanged = [&](TcxLookAndFeel*, TcxLookAndFeelValues) { second.reset(); };

  RootLookAndFeel()->SetKind(lfStandard);

  EXPECT_EQ(second, nullptr);
  ASSERT_EQ(thirdCalls.calls.size(), 1u);
  EXPECT_EQ(thirdCalls.calls[0], TcxLookAndFeelValues{lfvKind});
  EXPECT_EQ(third->Kind(), lfStandard);
}

// A follower that frees itself from its own change event does not stop the announcement either.
TEST(CxLookFollowersFreed, FollowerFreesItselfFromItsChangeEvent) {
  RootGuard guard;
  auto self = std::make_unique<TcxLookAndFeel>(nullptr);
  auto after = std::make_unique<TcxLookAndFeel>(nullptr);
  Recorder afterCalls;
  afterCalls.Attach(after.get());
  self->OnChanged = [&](TcxLookAndFeel*, TcxLookAndFeelValues) { self.reset(); };

  RootLookAndFeel()->SetNativeStyle(true);

  EXPECT_EQ(self, nullptr);
  ASSERT_EQ(afterCalls.calls.size(), 1u);
  EXPECT_TRUE(after->NativeStyle());
}

// A follower's change event frees the look and feel that is telling the change (the master itself,
// or a link between master and follower): the freed one's walk stops, and the rest of the chain
// follows what is left.
TEST(CxLookFollowersFreed, TellingLinkFreedFromItsFollowersChangeEvent) {
  RootGuard guard;
  for (bool masterFreed : {true, false}) {
    SCOPED_TRACE(masterFreed ? "the master freed" : "the middle link freed");
    auto master = std::make_unique<TcxLookAndFeel>(nullptr);
    auto middle = std::make_unique<TcxLookAndFeel>(nullptr);
    auto follower = std::make_unique<TcxLookAndFeel>(nullptr);
    middle->SetMasterLookAndFeel(master.get());
    follower->SetMasterLookAndFeel(middle.get());
    int masterTold = 0;
    master->OnChanged = [&](TcxLookAndFeel*, TcxLookAndFeelValues) { ++masterTold; };
    follower->OnChanged = [&](TcxLookAndFeel*, TcxLookAndFeelValues) {
      if (masterFreed) master.reset();
      else middle.reset();
    };

    master->SetKind(lfFlat);

    if (masterFreed) {
      EXPECT_EQ(master, nullptr);
      EXPECT_EQ(masterTold, 0);
      EXPECT_EQ(middle->MasterLookAndFeel(), RootLookAndFeel());
      EXPECT_EQ(follower->Kind(), lfUltraFlat);
    } else {
      EXPECT_EQ(middle, nullptr);
      EXPECT_EQ(masterTold, 1);
      EXPECT_EQ(follower->MasterLookAndFeel(), RootLookAndFeel());
    }
    RootLookAndFeel()->SetKind(lfStandard);
    EXPECT_EQ(follower->Kind(), lfStandard);
    RootLookAndFeel()->Reset();
  }
}

// A master freed while a follower's change event (told of the master's end) frees another follower.
TEST(CxLookFollowersFreed, FollowerFreedWhileItsMasterIsGoingAway) {
  RootGuard guard;
  auto master = std::make_unique<TcxLookAndFeel>(nullptr);
  master->SetKind(lfFlat);
  auto a = std::make_unique<TcxLookAndFeel>(nullptr);
  auto b = std::make_unique<TcxLookAndFeel>(nullptr);
  a->SetMasterLookAndFeel(master.get());
  b->SetMasterLookAndFeel(master.get());
  ASSERT_EQ(b->Kind(), lfFlat);
  a->OnChanged = [&](TcxLookAndFeel*, TcxLookAndFeelValues) { b.reset(); };

  master.reset();

  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(a->Kind(), lfUltraFlat);
  EXPECT_EQ(a->MasterLookAndFeel(), RootLookAndFeel());
  RootLookAndFeel()->SetKind(lfStandard);
  EXPECT_EQ(a->Kind(), lfStandard);
}

// Assign copies the master: the copy follows it, and freeing the master or the copy first both
// leave nothing behind.
TEST(CxLookFollowersFreed, AssignedChainFollowsTheSourcesMasterAndSurvivesEachFreeingOrder) {
  RootGuard guard;
  for (bool masterFirst : {true, false}) {
    SCOPED_TRACE(masterFirst ? "master freed first" : "copy freed first");
    auto master = std::make_unique<TcxLookAndFeel>(nullptr);
    auto source = std::make_unique<TcxLookAndFeel>(nullptr);
    source->SetMasterLookAndFeel(master.get());
    source->SetNativeStyle(true);
    auto copy = std::make_unique<TcxLookAndFeel>(nullptr);
    Recorder copyCalls;
    copyCalls.Attach(copy.get());

    copy->Assign(source.get());
    source.reset();
    EXPECT_EQ(copy->MasterLookAndFeel(), master.get());
    EXPECT_EQ(copy->AssignedValues(), TcxLookAndFeelValues{lfvNativeStyle});
    ASSERT_EQ(copyCalls.calls.size(), 1u);
    EXPECT_EQ(copyCalls.calls[0], TcxLookAndFeelValues{lfvNativeStyle});

    master->SetKind(lfStandard);
    EXPECT_EQ(copy->Kind(), lfStandard);
    master->SetNativeStyle(false);  // set on the copy itself: hidden
    EXPECT_TRUE(copy->NativeStyle());
    EXPECT_EQ(copyCalls.calls.size(), 2u);

    if (masterFirst) {
      master.reset();
      EXPECT_EQ(copy->Kind(), lfUltraFlat);
      EXPECT_EQ(copyCalls.calls.back(), TcxLookAndFeelValues{lfvKind});
      copy.reset();
    } else {
      const int before = master->ListenerCount();
      copy.reset();
      EXPECT_EQ(master->ListenerCount(), before - 1);
      master.reset();
    }
  }
}

// Controllers: the root stays set while one is left, and is reset (told to every follower, through
// master levels) when the last goes.
TEST(CxLookFollowersFreed, LastControllerFreedResetsTheRootThroughEveryLevel) {
  RootGuard guard;
  auto level1 = std::make_unique<TcxLookAndFeel>(nullptr);
  auto level2 = std::make_unique<TcxLookAndFeel>(nullptr);
  level2->SetMasterLookAndFeel(level1.get());
  Recorder level2Calls;
  level2Calls.Attach(level2.get());
  auto c1 = std::make_unique<TcxLookAndFeelController>(nullptr);
  auto c2 = std::make_unique<TcxLookAndFeelController>(nullptr);
  c1->SetKind(lfStandard);
  c2->SetNativeStyle(true);
  ASSERT_EQ(level2->Kind(), lfStandard);
  ASSERT_TRUE(level2->NativeStyle());
  ASSERT_EQ(level2Calls.calls.size(), 2u);

  c2.reset();
  EXPECT_EQ(level2->Kind(), lfStandard);
  EXPECT_EQ(level2Calls.calls.size(), 2u);

  c1.reset();
  EXPECT_EQ(RootLookAndFeel()->AssignedValues(), TcxLookAndFeelValues{});
  EXPECT_EQ(level2->Kind(), lfUltraFlat);
  EXPECT_FALSE(level2->NativeStyle());
  ASSERT_EQ(level2Calls.calls.size(), 3u);
  EXPECT_EQ(level2Calls.calls[2], (TcxLookAndFeelValues{lfvKind, lfvNativeStyle}));
}
