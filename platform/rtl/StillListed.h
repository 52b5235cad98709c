// Telling each member of a list of listeners when telling one may add or remove others: the list is
// walked as it stood before the first was told, and a member that left it meanwhile (perhaps freed)
// is not told.
#pragma once

#include <algorithm>
#include <vector>

enum class TTellOrder { FirstAddedFirst, LastAddedFirst };

template <class T, class Fn>
void TellEachStillListed(const std::vector<T*>& List, Fn&& Tell,
                         TTellOrder Order = TTellOrder::FirstAddedFirst) {
  const std::vector<T*> listed = List;
  auto tellIfListed = [&](T* Member) {
    if (std::find(List.begin(), List.end(), Member) != List.end()) Tell(Member);
  };
  if (Order == TTellOrder::FirstAddedFirst)
    std::for_each(listed.begin(), listed.end(), tellIfListed);
  else
    std::for_each(listed.rbegin(), listed.rend(), tellIfListed);
}
