// A dataset data controller over an in-memory dataset (DEPT string, KEY integer, ID integer),
// one plain object per column bound by field name.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "cx/data/cxDBData.h"
#include "cx/data/cxData.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"

class DataSetTable {
 public:
  static constexpr int kDept = 0, kKey = 1, kId = 2;

  explicit DataSetTable(std::initializer_list<std::initializer_list<Variant>> ARows)
      : dataSet_(std::make_unique<TMemoryDataSet>(nullptr)), source_(std::make_unique<TDataSource>(nullptr)) {
    dataSet_->AddFieldDef(u"DEPT", ftString, 20);
    dataSet_->AddFieldDef(u"KEY", ftInteger);
    dataSet_->AddFieldDef(u"ID", ftInteger);
    int id = 1;
    for (const auto& row : ARows) {
      std::vector<Variant> values(row);
      values.push_back(id++);
      dataSet_->AddRow(values);
    }
    source_->SetDataSet(dataSet_.get());
    controller_ = MakeController();
    dataSet_->Open();
  }

  // Another controller on the same data source.
  std::unique_ptr<TcxDBDataController> MakeController() {
    auto controller = cxCreateDataController<TcxDBDataController>(nullptr);
    for (const char16_t* name : {u"DEPT", u"KEY", u"ID"}) {
      columns_.push_back(std::make_unique<TObject>());
      controller->AddItem(columns_.back().get());
      controller->ChangeFieldName(controller->GetItemCount() - 1, name);
    }
    controller->SetDataSource(source_.get());
    return controller;
  }

  TcxDBDataController* operator->() const { return controller_.get(); }
  TcxDBDataController& operator*() const { return *controller_; }
  TMemoryDataSet* DataSet() const { return dataSet_.get(); }
  std::unique_ptr<TMemoryDataSet>& OwnedDataSet() { return dataSet_; }
  std::unique_ptr<TcxDBDataController>& OwnedController() { return controller_; }
  int CurrentId() const { return dataSet_->FieldByName(u"ID")->AsVariant().AsInteger(); }
  int FocusedId() const { return controller_->Values(controller_->GetFocusedRecordIndex(), kId).AsInteger(); }

  // The ID of every data row's record, top to bottom (group rows left out).
  std::vector<int> RowIds() const {
    std::vector<int> result;
    const int levels = controller_->Groups()->GetGroupingItemCount();
    for (int row = 0; row < controller_->GetRowCount(); ++row) {
      const TcxRowInfo info = controller_->GetRowInfo(row);
      if (info.Level == levels) result.push_back(controller_->Values(info.RecordIndex, kId).AsInteger());
    }
    return result;
  }

 private:
  // Declared first so that it outlives the controllers (they detach from the source when freed).
  std::unique_ptr<TMemoryDataSet> dataSet_;
  std::unique_ptr<TDataSource> source_;
  std::vector<std::unique_ptr<TObject>> columns_;
  std::unique_ptr<TcxDBDataController> controller_;
};
