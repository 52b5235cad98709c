// An unbound controller (of class C) over a small table whose columns are plain objects, filled
// row by row.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "cx/data/cxData.h"
#include "cx/data/cxVariants.h"

template <class C = TcxDataController>
class UnboundTableOf {
 public:
  explicit UnboundTableOf(std::initializer_list<TcxValueTypeClass> AColumnTypes)
      : controller_(cxCreateDataController<C>(nullptr)) {
    for (TcxValueTypeClass type : AColumnTypes) {
      columns_.push_back(std::make_unique<TObject>());
      controller_->AddItem(columns_.back().get());
      controller_->ChangeValueTypeClass(static_cast<int>(columns_.size()) - 1, type);
    }
  }

  C& operator*() const { return *controller_; }
  C* operator->() const { return controller_.get(); }
  TObject* Column(int AIndex) const { return columns_.at(static_cast<size_t>(AIndex)).get(); }

  // Appends the records in one update bracket; each record gives one value per column.
  void Load(std::initializer_list<std::initializer_list<Variant>> ARecords) {
    controller_->BeginUpdate();
    for (const auto& values : ARecords) {
      const int record = controller_->AppendRecord();
      int item = 0;
      for (const Variant& value : values) controller_->SetValue(record, item++, value);
    }
    controller_->EndUpdate();
  }

  // The record index of every row (group rows included), top to bottom.
  std::vector<int> RowRecords() const {
    std::vector<int> result;
    for (int row = 0; row < controller_->GetRowCount(); ++row)
      result.push_back(controller_->GetRowInfo(row).RecordIndex);
    return result;
  }

  // The level of every row: group rows their level, data rows the number of grouping levels.
  std::vector<int> RowLevels() const {
    std::vector<int> result;
    for (int row = 0; row < controller_->GetRowCount(); ++row)
      result.push_back(controller_->GetRowInfo(row).Level);
    return result;
  }

  // The first row whose group value (for group rows) or value of AItem (data rows) is AValue.
  int RowOf(int AItem, const Variant& AValue) const {
    for (int row = 0; row < controller_->GetRowCount(); ++row) {
      Variant v;
      controller_->GetRowValue(controller_->GetRowInfo(row), AItem, v);
      if (cxVariantCompareEqual(v, AValue)) return row;
    }
    return -1;
  }

 private:
  std::unique_ptr<C> controller_;
  std::vector<std::unique_ptr<TObject>> columns_;
};

using UnboundTable = UnboundTableOf<>;
