// Tables of entries registered for a class and its descendants: the entry of the most derived
// registered base of a class wins, so a family may treat a descendant its own way.
#pragma once

#include <utility>
#include <vector>

#include "platform/classes/Component.h"

// Entry has a TClass member Base; nullptr when no registered base is an ancestor of (or is) cls.
template <class Entry>
const Entry* FindNearestBaseEntry(const std::vector<Entry>& table, TClass cls) {
  const Entry* best = nullptr;
  for (const Entry& entry : table)
    if (cls->InheritsFrom(entry.Base) && (!best || entry.Base->InheritsFrom(best->Base))) best = &entry;
  return best;
}

// Registers the entry, replacing one registered for the same base.
template <class Entry>
void PutBaseEntry(std::vector<Entry>& table, Entry entry) {
  for (Entry& registered : table)
    if (registered.Base == entry.Base) {
      registered = std::move(entry);
      return;
    }
  table.push_back(std::move(entry));
}
