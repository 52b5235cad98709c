// A criteria whose conditions read their node value from a table of column values (Row) and use
// the column name as the filter name.
#pragma once

#include <map>
#include <memory>

#include "dx/dbgrid/dxFilter.h"

class TRowCriteria : public TdxCriteria {
 public:
  class Item : public TdxCriteriaItem {
   public:
    using TdxCriteriaItem::TdxCriteriaItem;
    void GetNodeValue(TdxTreeListNode*, Variant& Value) const override {
      const auto& row = static_cast<TRowCriteria*>(Criteria())->Row;
      auto it = row.find(ColumnName);
      Value = it == row.end() ? Null() : it->second;
    }
    String GetFilterName() const override { return ColumnName; }
  };
  std::unique_ptr<TdxCriteriaItem> NewItem(TdxCriteriaItemList* Parent) override {
    return std::make_unique<Item>(Parent);
  }
  std::map<String, Variant> Row;
};
