// Filter criteria over a small in-memory table: an item link is a column object, its stream id the
// column's position, a record a row of variants. Used where the criteria are tested without a
// data controller.
#pragma once

#include <memory>
#include <vector>

#include "cx/data/cxFilter.h"
#include "platform/rtl/Types.h"

class TableColumn : public TObject {
 public:
  explicit TableColumn(String AName) : Name(std::move(AName)) {}
  String Name;
};

class TableCriteria : public TcxFilterCriteria {
 public:
  // The column objects in id order; a stream id outside them maps to no column.
  std::vector<TableColumn*> Columns;
  std::vector<std::vector<Variant>> Rows;
  int Notifications = 0;

  TableCriteria() {
    OnChanged = [this](TObject*) { ++Notifications; };
  }

  int GetIDByItemLink(TObject* AItemLink) override {
    for (size_t i = 0; i < Columns.size(); ++i)
      if (Columns[i] == AItemLink) return static_cast<int>(i);
    return -1;
  }
  TObject* GetItemLinkByID(int AID) override {
    return AID >= 0 && AID < static_cast<int>(Columns.size()) ? Columns[static_cast<size_t>(AID)] : nullptr;
  }
  TcxFilterCriteriaItem* CreateItem(TcxFilterCriteriaItemList* AParent, TObject* AItemLink,
                                    TcxFilterOperatorKind AOperatorKind, const Variant& AValue,
                                    const String& ADisplayValue) override;

  std::vector<int> SatisfiedRows() {
    std::vector<int> rows;
    for (size_t i = 0; i < Rows.size(); ++i)
      if (IsRecordSatisfied(static_cast<int>(i))) rows.push_back(static_cast<int>(i));
    return rows;
  }
};

class TableCriteriaItem : public TcxFilterCriteriaItem {
 public:
  using TcxFilterCriteriaItem::TcxFilterCriteriaItem;

  void GetDataValue(int ARecordIndex, Variant& AValue) override {
    auto* criteria = static_cast<TableCriteria*>(GetCriteria());
    const int id = criteria->GetIDByItemLink(ItemLink());
    AValue = id < 0 ? Null() : criteria->Rows.at(static_cast<size_t>(ARecordIndex)).at(static_cast<size_t>(id));
  }
  void GetFieldCaption(String& AText) override { AText = ColumnName(); }
  void GetFieldName(String& AText) override { AText = ColumnName(); }

 private:
  String ColumnName() {
    auto* column = dynamic_cast<TableColumn*>(ItemLink());
    return column ? column->Name : String();
  }
};

inline TcxFilterCriteriaItem* TableCriteria::CreateItem(TcxFilterCriteriaItemList* AParent, TObject* AItemLink,
                                                        TcxFilterOperatorKind AOperatorKind,
                                                        const Variant& AValue, const String& ADisplayValue) {
  return new TableCriteriaItem(AParent, AItemLink, AOperatorKind, AValue, ADisplayValue);
}
