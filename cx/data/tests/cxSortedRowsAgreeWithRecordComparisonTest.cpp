// Whatever way the rows are sorted and grouped (keys read once or values compared record by record),
// they stand in the order the record comparison gives, ties in record order, and every group holds
// exactly the records equal on its levels.
#include <gtest/gtest.h>

#include "cx/data/tests/MixedRecordsFixture.h"

namespace sortedRowsAgree {

struct TMixedData : TMixedRecords {
  using TMixedRecords::TMixedRecords;

  // The first non-zero entry comparison of two records, as the rebuild compares them.
  int Compare(int ARecord1, int ARecord2, int AEntries) {
    TcxSortingFieldList* list = dc->DataControllerInfo()->TotalSortingFieldList();
    for (int i = 0; i < AEntries && i < list->Count(); ++i) {
      int result = dc->CompareRecordsByEntry(ARecord1, ARecord2, list->GetEntry(i));
      if (result != 0) return result;
    }
    return 0;
  }

  // Expands everything, then checks the rows.
  void CheckRows(const std::string& AWhat) {
    int levels = dc->Groups()->GetGroupingItemCount();
    if (levels > 0)
      for (int row = 0; row < dc->GetRowCount(); ++row) dc->Groups()->ChangeExpanding(row, true, false);
    dc->PrepareSorting();
    int all = dc->DataControllerInfo()->TotalSortingFieldList()->Count();
    int previous = -1;
    std::vector<int> seen;
    for (int row = 0; row < dc->GetRowCount(); ++row) {
      TcxRowInfo info = dc->GetRowInfo(row);
      if (info.Level < levels) {
        // A group row: its records are equal on its levels, and all of them follow as its rows.
        std::vector<int> records;
        dc->Groups()->AddRowRecords(records, row);
        for (int record : records)
          EXPECT_EQ(Compare(records.front(), record, info.Level + 1), 0) << AWhat << " row " << row;
        continue;
      }
      int record = info.RecordIndex;
      seen.push_back(record);
      if (previous >= 0) {
        int order = Compare(previous, record, all);
        EXPECT_TRUE(order < 0 || (order == 0 && previous < record))
            << AWhat << " rows " << row - 1 << "/" << row << " records " << previous << "/" << record;
        // Records of different groups differ on some grouping level.
        TcxRowInfo before = dc->GetRowInfo(row - 1);
        if (levels > 0 && before.Level < levels) {
          EXPECT_NE(Compare(previous, record, levels), 0) << AWhat << " group boundary at row " << row;
        }
      }
      previous = record;
    }
    dc->UnprepareSorting();
    EXPECT_EQ(static_cast<int>(seen.size()), dc->GetRecordCount()) << AWhat;
  }
};

TEST(cxSortedRowsAgree, EachColumnInBothOrders) {
  for (TcxDataControllerOptions options : MixedRecordsOptionSets()) {
    TMixedData d(options);
    for (int column : d.columns) {
      for (TcxDataSortOrder order : {soAscending, soDescending}) {
        d.dc->ClearSorting(false);
        d.dc->ChangeSorting(column, order);
        d.CheckRows("options " + std::to_string(options.Bits()) + " column " + std::to_string(column) +
                    " order " + std::to_string(int(order)));
      }
    }
  }
}

TEST(cxSortedRowsAgree, SeveralKeysAndGroupsInEachOrder) {
  for (TcxDataControllerOptions options : MixedRecordsOptionSets()) {
    TMixedData d(options, 11);
    const int c = static_cast<int>(d.columns.size());
    for (int first = 0; first < c; ++first) {
      int second = (first + 2) % c, third = (first + 5) % c;
      d.dc->BeginUpdate();
      d.dc->ClearSorting(false);
      for (int i = 0; i < c; ++i) d.dc->Groups()->ChangeGroupIndex(d.columns[i], -1);
      d.dc->Groups()->ChangeGroupIndex(d.columns[first], 0);
      d.dc->Groups()->ChangeGroupIndex(d.columns[second], 1);
      d.dc->ChangeSorting(d.columns[second], soDescending);
      d.dc->ChangeSorting(d.columns[third], first % 2 ? soDescending : soAscending);
      d.dc->EndUpdate();
      d.CheckRows("options " + std::to_string(options.Bits()) + " grouped " + std::to_string(first) + "/" +
                  std::to_string(second) + " sorted " + std::to_string(third));
    }
  }
}

// Keys of few values each (integers, texts of both kinds), grouped and sorted together in each order,
// and beside them a key of values too far apart to count.
TEST(cxSortedRowsAgree, FewValuedKeysTogetherInEachOrder) {
  for (TcxDataControllerOptions options : MixedRecordsOptionSets()) {
    TMixedData d(options, 23, 400);
    const int integer = d.columns[0], ansi = d.columns[1], wide = d.columns[2], far = d.columns[6];
    const std::vector<std::vector<int>> keys = {
        {integer, wide}, {wide, ansi, integer}, {ansi, integer, wide}, {wide, far}, {far, integer}};
    for (size_t k = 0; k < keys.size(); ++k) {
      for (int grouped = 0; grouped < 2; ++grouped) {
        d.dc->BeginUpdate();
        d.dc->ClearSorting(false);
        for (int column : d.columns) d.dc->Groups()->ChangeGroupIndex(column, -1);
        if (grouped) d.dc->Groups()->ChangeGroupIndex(keys[k][0], 0);
        for (size_t i = grouped; i < keys[k].size(); ++i)
          d.dc->ChangeSorting(keys[k][i], (k + i) % 2 ? soDescending : soAscending);
        d.dc->EndUpdate();
        d.CheckRows("options " + std::to_string(options.Bits()) + " keys " + std::to_string(k) +
                    (grouped ? " grouped" : ""));
      }
    }
  }
}

}  // namespace sortedRowsAgree
