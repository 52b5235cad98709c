// A record source over rows kept outside the controller, for the provider's record-source paths.
#pragma once

#include <map>
#include <vector>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"

// Rows kept outside the controller, known by handles; item handles are item indexes.
class TRowSource : public TcxCustomRecordSource {
 public:
  // Ordered by handle, which fixes the order in which LoadRecordHandles creates the records.
  std::map<int, std::vector<Variant>> Rows;
  int Loads = 0;
  int AppendRecord() override {
    // Handles start at 100 and go one past the highest in use, so with 100 and 101 present,
    // deleting 101 makes the next handle 101 again.
    int handle = Rows.empty() ? 100 : Rows.rbegin()->first + 1;
    Rows[handle] = {Null(), Null()};
    return handle;
  }
  void DeleteRecord(int ARecordHandle) override { Rows.erase(ARecordHandle); }
  void GetDisplayText(int ARecordHandle, int AItemHandle, String& AText) override {
    AText = VarToStr(Rows[ARecordHandle][static_cast<size_t>(AItemHandle)]);
  }
  bool GetValueBuffer(int, int, const void*&) override { return false; }
  int GetItemHandle(int AItemIndex) override { return AItemIndex; }
  void GetValue(int ARecordHandle, int AItemHandle, Variant& AValue) override {
    AValue = Rows[ARecordHandle][static_cast<size_t>(AItemHandle)];
  }
  // The position asked for is ignored: the new row gets the highest handle and comes last at the
  // next load.
  int InsertRecord(int) override { return AppendRecord(); }
  void LoadRecordHandles() override {
    ++Loads;
    TcxCustomDataController* dc = Provider->DataController();
    for (const auto& row : Rows) {
      // Each row gets a storage record that holds just its handle; the values stay in Rows and are
      // fetched by that handle.
      int record = dc->DataStorage()->AppendRecord();
      dc->SetFieldValueToStorage(record, dc->RecordHandleField(), Variant(row.first));
    }
  }
  void SetRecordCount(int) override {}
  void SetValue(int ARecordHandle, int AItemHandle, const Variant& AValue) override {
    Rows[ARecordHandle][static_cast<size_t>(AItemHandle)] = AValue;
  }
};
