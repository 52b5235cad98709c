// The carrier of the grid's filter in its stored layout: a component whose one published property
// is the filter, written and read as a component stream. The grid lends it its filter (or the copy
// a stored value is read into); one made by its class name holds a filter of its own.
#pragma once

#include <memory>

#include "dx/dbgrid/dxDBGridFilter.h"
#include "platform/classes/Component.h"

class TFilterWrapper : public TComponent {
  TRENVIK_CLASS(TFilterWrapper, TComponent);

 public:
  explicit TFilterWrapper(TComponent* AOwner);
  explicit TFilterWrapper(TdxDBGridFilter* Filter);
  ~TFilterWrapper() override;

  TdxDBGridFilter* Filter() const { return filter_; }
  void SetFilter(TdxDBGridFilter* Value) { filter_->Assign(Value); }

 private:
  std::unique_ptr<TdxDBGridFilter> ownFilter_;
  TdxDBGridFilter* filter_;
};
