// Freeing two linked components in every order: the pair is made on a form with one of the
// ownerships below, the link set before the form is shown or while it is shown (a component
// linked while its window exists takes another path than one linked as a form is read), the
// linked one changed (its published Booleans and those of the objects it publishes, a repository
// item's properties say) and painted, then one of them (or the form) is freed; the survivor's link must read what it read before the link was made (nil, or its default
// controller), and its next change and paint must reach no freed object (the sanitizers watch).
#pragma once

#include <string>
#include <vector>

#include "conformance/ComponentLinks.h"

enum class TPairOwnership { FormOwnsBoth, HolderOwnsLinked, LinkedOwnsHolder, ParentOwnsHolder, ParentOwnsLinked };
enum class TFreeOrder { LinkedFirst, HolderFirst, FormFreesLinkedFirst, FormFreesHolderFirst };
enum class TLinkMoment { BeforeShow, WhileShown };

inline constexpr TPairOwnership kPairOwnerships[] = {TPairOwnership::FormOwnsBoth, TPairOwnership::HolderOwnsLinked,
                                                     TPairOwnership::LinkedOwnsHolder, TPairOwnership::ParentOwnsHolder,
                                                     TPairOwnership::ParentOwnsLinked};
inline constexpr TFreeOrder kFreeOrders[] = {TFreeOrder::LinkedFirst, TFreeOrder::HolderFirst,
                                             TFreeOrder::FormFreesLinkedFirst, TFreeOrder::FormFreesHolderFirst};
inline constexpr TLinkMoment kLinkMoments[] = {TLinkMoment::BeforeShow, TLinkMoment::WhileShown};

std::string OwnershipName(TPairOwnership Ownership);
std::string FreeOrderName(TFreeOrder Order);
std::string LinkMomentName(TLinkMoment Moment);

// What freeing one pair found. A pair may not be made in an ownership (a bar manager must belong
// to a form) or its holder may refuse the linked component (an editor takes only repository items
// of its own kind): neither is a fault, and the pair's other orders in that ownership are skipped.
struct TFreeOutcome {
  enum TKind { Freed, NotMade, Refused } Kind = Freed;
  std::string Why;
  std::vector<std::string> Faults;
};

// Whether the two form orders differ for an ownership: when one owns the other, freeing the form
// frees the owner first either way.
bool FormOrderMatters(TPairOwnership Ownership);

TFreeOutcome FreePairInOrder(const TComponentLink& Link, TPairOwnership Ownership, TFreeOrder Order,
                             TLinkMoment Moment);
// One component alone on a form (linked only to what it links itself to: default controllers,
// global lists): freed before the form and with it.
std::vector<std::string> FreeAloneInEachOrder(TClass Class);
