// Every component class freed, with its owner, parent, form or a linked component, by its own
// handlers or by those of what it shows or links, while a user has it in a state that arms work
// for later (FreeStates.h): nothing reads freed memory afterwards (the sanitizers watch), nothing
// raises and no freed form stays Screen's active form.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "conformance/ComponentLinks.h"
#include "conformance/ComponentMakers.h"
#include "conformance/FreeStates.h"
#include "platform/classes/FormResources.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FileUtils.h"

namespace {

// Each share is a ctest entry of its own (conformance/CMakeLists.txt names as many).
constexpr int kFreeStateShares = 8;

struct TStateCounts {
  int Cases = 0, NotReached = 0, NotMade = 0, LeftOut = 0, ClassesInAState = 0;
  std::map<TFreeState, int> CasesInState;
};

class FreeStatesTest : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    RegisterDataComponentMakers();
    RegisterDxBarsComponentMakers();
    RegisterCxUpdateOpeners();
    RegisterDxUpdateOpeners();
    RegisterPlatformStateOpeners();
    RegisterCxStateOpeners();
    RegisterDxStateOpeners();
    RegisterDxBarsStateOpeners();
    // The dialogs the components show read their layouts from the program's form files.
    SetResourceDirectory(IncludeTrailingPathDelimiter(ResourceDirectory()) + u"forms");
  }
  static void TearDownTestSuite() { SetResourceDirectory(String()); }
  VirtualClockScope clock_;
  bool trace_ = std::getenv("TRENVIK_FREE_ORDER_TRACE") != nullptr;
  // TRENVIK_FREE_STATES_CLASS=TcxDateEdit runs that class's cases and its links' alone, to see one fault again.
  const char* only_ = std::getenv("TRENVIK_FREE_STATES_CLASS");
  bool Chosen(TClass Class) const { return !only_ || StringToUtf8(Class->ClassName()) == only_; }
  TStateCounts counts_;
  std::vector<std::string> faults_;

  // Counts the outcome; false when the case did not run (the state is not reached, or the
  // component is not made so).
  bool Take(const TStateFreeOutcome& Outcome, const std::string& Name) {
    for (const std::string& fault : Outcome.Faults) faults_.push_back(Name + ": " + fault);
    switch (Outcome.Kind) {
      case TStateFreeOutcome::Freed: ++counts_.Cases; return true;
      case TStateFreeOutcome::NotReached: ++counts_.NotReached; break;
      case TStateFreeOutcome::NotMade: ++counts_.NotMade; break;
      case TStateFreeOutcome::LeftOut: ++counts_.LeftOut; break;
    }
    if (trace_) std::fprintf(stderr, "  not run: %s\n", Outcome.Why.c_str());
    return false;
  }

  void Trace(const std::string& Name) {
    if (trace_) std::fprintf(stderr, "free states: %s\n", Name.c_str());
  }
};

TEST_P(FreeStatesTest, NothingArmedOutlivesWhatItRefersTo) {
  const int share = GetParam();
  const TFreeCensus census = TakeFreeCensus(trace_);
  ASSERT_GT(census.Classes.size(), 100u) << "the registry names too few classes for the check to mean much";

  int classes = 0;
  for (std::size_t i = share; i < census.Classes.size(); i += kFreeStateShares) {
    const TClass cls = census.Classes[i];
    if (!Chosen(cls)) continue;
    const std::string className = StringToUtf8(cls->ClassName());
    ++classes;
    bool inAState = false;
    for (TFreeState state : kFreeStates)
      for (TFreeTarget target : kFreeTargets) {
        if (!StateTakesTarget(state, target)) continue;
        const std::string name = className + ", " + FreeStateName(state) + ", " + FreeTargetName(target);
        Trace(name);
        const TStateFreeOutcome outcome = FreeInState(cls, state, target, census.Links);
        inAState |= outcome.Kind == TStateFreeOutcome::Freed;
        counts_.CasesInState[state] += outcome.Kind == TStateFreeOutcome::Freed;
        // A state the component alone does not reach is not reached with another freed either; one
        // its own handler left early (freed by the click that opens it) may be by the frees after.
        if (!Take(outcome, name) && outcome.Kind == TStateFreeOutcome::NotReached && target == TFreeTarget::Itself) break;
      }
    counts_.ClassesInAState += inAState;
  }

  int links = 0;
  for (std::size_t i = share; i < census.Links.size(); i += kFreeStateShares) {
    const TComponentLink& link = census.Links[i];
    if (!Chosen(link.Holder) && !Chosen(link.Linked)) continue;
    ++links;
    for (bool holderInState : {true, false})
      for (TFreeState state : kFreeStates) {
        const std::string name = link.Name() + (holderInState ? ", the holder " : ", the linked one ") +
                                 FreeStateName(state) + ", the other freed";
        Trace(name);
        const TStateFreeOutcome outcome = FreeLinkedInState(link, holderInState, state);
        counts_.CasesInState[state] += outcome.Kind == TStateFreeOutcome::Freed;
        if (!Take(outcome, name) && outcome.Kind == TStateFreeOutcome::NotMade) break;
      }
  }

  std::printf("free states, share %d of %d: %d of %zu component classes (%d reached a state), %d of %zu linked pairs; "
              "%zu states x %zu frees of the class alone, each state on either side of a link: %d cases freed in a "
              "state, %d states not reached, %d not made, %d left out (faults not mended yet, below)\n",
              share, kFreeStateShares, classes, census.Classes.size(), counts_.ClassesInAState, links,
              census.Links.size(), std::size(kFreeStates), std::size(kFreeTargets), counts_.Cases,
              counts_.NotReached, counts_.NotMade, counts_.LeftOut);
  std::printf("  cases freed in each state:");
  for (TFreeState state : kFreeStates) std::printf(" %s %d;", FreeStateName(state).c_str(), counts_.CasesInState[state]);
  std::printf("\n");
  for (const TUnmendedFree& entry : UnmendedOwnHandlerFrees())
    std::printf("  not mended: %s freed by its own handlers: %s\n", entry.ClassName, entry.Reason);
  for (const std::string& fault : faults_) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Shares, FreeStatesTest, ::testing::Range(0, kFreeStateShares));

}  // namespace
