// A read-only copy of a dataset's records as last posted, for a list control whose list is the very
// dataset it edits (a table naming its own parent): the list moves over the copy, so choosing or
// searching a record neither moves the edited record nor posts it.
#pragma once

#include <memory>

#include "platform/classes/WeakComponent.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"

class TdxDataSetCopy {
 public:
  // The data fields' values of every record Source's cursor reaches, in its order; a pending edit
  // is not among them.
  explicit TdxDataSetCopy(TDataSet* Source);
  ~TdxDataSetCopy();
  TdxDataSetCopy(const TdxDataSetCopy&) = delete;
  TdxDataSetCopy& operator=(const TdxDataSetCopy&) = delete;

  TDataSet* DataSet() const { return dataSet_.get(); }
  TDataSource* Source() const { return source_.get(); }
  // The copy still holds Source's records: Source has not changed them since.
  bool Holds(const TDataSet* Source) const {
    return Source && Source == origin_.Get() && Source->ContentGeneration() == generation_;
  }

 private:
  TWeakComponent<TDataSet> origin_;
  UInt64 generation_;
  std::unique_ptr<TMemoryDataSet> dataSet_;
  std::unique_ptr<TDataSource> source_;
};
