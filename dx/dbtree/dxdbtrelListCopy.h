// The records of a lookup box's list copied for its drop-down, for a list that is the very dataset
// the box edits (a table choosing its own parent): the drop-down moves over the copy, so choosing
// a record neither moves the edited record nor posts it.
#pragma once

#include <memory>

#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"

class TdxLookupListCopy {
 public:
  // The data fields' values of every record the list's cursor reaches, as last posted, read-only.
  explicit TdxLookupListCopy(TDataSet* List);
  ~TdxLookupListCopy();
  TdxLookupListCopy(const TdxLookupListCopy&) = delete;
  TdxLookupListCopy& operator=(const TdxLookupListCopy&) = delete;

  TDataSource* Source() const { return source_.get(); }

 private:
  std::unique_ptr<TMemoryDataSet> dataSet_;
  std::unique_ptr<TDataSource> source_;
};
