// Every component class with every component it can link to, freed in every order with every
// ownership: nothing reads freed memory (the sanitizers watch), and a survivor's link reads nil or
// its default again.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "conformance/ClassSweep.h"
#include "conformance/ComponentLinks.h"
#include "conformance/ComponentMakers.h"
#include "conformance/FreeOrder.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"

namespace {

// Each moment of linking and share of the pairs is a ctest entry of its own
// (conformance/CMakeLists.txt), so that CI's parallel run spreads them and none nears its limit.
struct TFreeOrderRun {
  TLinkMoment Moment;
  int Share;
};

std::vector<TFreeOrderRun> FreeOrderRuns() {
  std::vector<TFreeOrderRun> runs;
  for (TLinkMoment moment : kLinkMoments)
    for (int share = 0; share < kSweepShares; ++share) runs.push_back({moment, share});
  return runs;
}

class FreeOrderTest : public ::testing::TestWithParam<TFreeOrderRun> {
 protected:
  static void SetUpTestSuite() {
    RegisterDataComponentMakers();
    RegisterDxBarsComponentMakers();
  }
  VirtualClockScope clock_;
};

TEST_P(FreeOrderTest, EveryLinkedPairSurvivesEveryFreeOrder) {
  const TLinkMoment moment = GetParam().Moment;
  const int share = GetParam().Share;
  // A sanitizer report ends the run where it stands: this names the class or pair it stopped at.
  const bool trace = std::getenv("TRENVIK_FREE_ORDER_TRACE") != nullptr;
  const TFreeCensus census = TakeFreeCensus(trace);
  for (const std::string& u : census.Unmade) std::printf("  not made: %s\n", u.c_str());
  for (const std::string& u : census.Unfilled) std::printf("  no class fills %s\n", u.c_str());
  ASSERT_GT(census.Links.size(), 20u) << "the registry names too few linked classes for the check to mean much";

  int freed = 0, notMade = 0, refused = 0;
  std::size_t sharedLinks = 0;
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < census.Links.size(); ++i) {
    if (static_cast<int>(i % kSweepShares) != share) continue;
    const TComponentLink& link = census.Links[i];
    // Made in the orders below, a second component would have to fill it: the free-state check
    // frees the one the holder took.
    if (link.FilledByHolder) continue;
    ++sharedLinks;
    if (trace) std::fprintf(stderr, "free order: %s\n", link.Name().c_str());
    for (TPairOwnership ownership : kPairOwnerships) {
      for (TFreeOrder order : kFreeOrders) {
        if (order == TFreeOrder::FormFreesHolderFirst && !FormOrderMatters(ownership)) continue;
        const TFreeOutcome outcome = FreePairInOrder(link, ownership, order, moment);
        if (outcome.Kind != TFreeOutcome::Freed) {
          ++(outcome.Kind == TFreeOutcome::NotMade ? notMade : refused);
          if (trace) std::fprintf(stderr, "  %s: not linked (%s)\n", OwnershipName(ownership).c_str(), outcome.Why.c_str());
          break;  // the other orders would not link either
        }
        ++freed;
        for (const std::string& fault : outcome.Faults)
          faults.push_back(link.Name() + ", " + OwnershipName(ownership) + ", " + FreeOrderName(order) + ": " + fault);
      }
    }
  }
  // A class alone links nothing: checked once, with the pairs linked before Show.
  for (TClass cls : moment == TLinkMoment::BeforeShow ? SweptClassShare(census.Classes, share) : std::vector<TClass>{}) {
    if (trace) std::fprintf(stderr, "free order: %s alone\n", StringToUtf8(cls->ClassName()).c_str());
    for (const std::string& fault : FreeAloneInEachOrder(cls))
      faults.push_back(StringToUtf8(cls->ClassName()) + " alone, " + fault);
  }

  std::printf("free orders, %s, share %d: %zu of %zu linked pairs; %zu component classes made (%zu not), %d component-valued properties "
              "(%zu properties take no registered class), %zu ownerships x %zu orders: %d pairs freed in an order, "
              "%d ownerships not made, %d links refused\n",
              LinkMomentName(moment).c_str(), share, sharedLinks, census.Links.size(), census.Classes.size(), census.Unmade.size(),
              census.Properties, census.Unfilled.size(), std::size(kPairOwnerships), std::size(kFreeOrders), freed, notMade, refused);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Moments, FreeOrderTest, ::testing::ValuesIn(FreeOrderRuns()),
                         [](const ::testing::TestParamInfo<TFreeOrderRun>& Info) {
                           return std::string(Info.param.Moment == TLinkMoment::BeforeShow ? "LinkedBeforeShow" : "LinkedWhileShown") +
                                  "_" + std::to_string(Info.param.Share);
                         });

}  // namespace
