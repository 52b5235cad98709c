// Grid-mode selection kept as bookmarks: Shift ranges grown and shrunk row by row, across the
// anchor, mixed with Ctrl toggles, always equal to the records a user picked; reloads of the loaded
// window keep the records selected outside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cx/data/tests/DBControllerFixture.h"

namespace db_grid_mode_selection_gestures_test {

// Drives multiple selection on a dataset controller in grid mode and compares the records behind
// the selection's bookmarks with the IDs expected. Each test opens its own GridModeView, acts
// through the anchor, row toggles or SelectAll, and reads the result back with SelectedIds.
// Gestures take row indexes, so RowOfId translates IDs first. As the IDs run upwards from 1 in
// dataset order, an unbroken selection equals Range, whichever end is the anchor.
std::vector<TDBFixture::TRow> Rows(int n) {
  // Static so that the text behind the c_str() pointers outlives this call. The next call clears
  // it, and all names are added before a pointer is taken because a growing vector moves its
  // strings.
  static std::vector<std::string> names;
  names.clear();
  for (int i = 1; i <= n; ++i) names.push_back("N" + std::to_string(i));
  std::vector<TDBFixture::TRow> rows;
  for (int i = 1; i <= n; ++i) rows.push_back({i, names[static_cast<size_t>(i - 1)].c_str(), "C"});
  return rows;
}

struct GridModeView {
  explicit GridModeView(int n) : f(Rows(n)) {
    f.dc->DataModeController()->SetGridMode(true);
    f.dc->SetMultiSelect(true);
    f.data->Open();
  }
  // The IDs the selection's bookmarks point at, in their order.
  std::vector<int> SelectedIds() {
    std::vector<int> ids;
    // Reading the IDs moves the dataset's current record, so the position is put back afterwards;
    // otherwise the check itself would disturb the steps that follow.
    TBookmarkStr saved = f.data->Bookmark();
    for (int i = 0; i < f.dc->GetSelectedCount(); ++i) {
      f.data->GotoBookmark(f.dc->GetSelectedBookmark(i));
      ids.push_back(f.CurrentId());
    }
    f.data->GotoBookmark(saved);
    return ids;
  }
  int RowOfId(int id) {
    for (int row = 0; row < f.dc->GetRowCount(); ++row)
      if (f.dc->Values(f.dc->GetRowRecordIndex(row), f.id).AsInteger() == id) return row;
    return -1;
  }
  TDBFixture f;
};

std::vector<int> Range(int a, int b) {
  std::vector<int> r;
  for (int i = std::min(a, b); i <= std::max(a, b); ++i) r.push_back(i);
  return r;
}

}  // namespace db_grid_mode_selection_gestures_test

using namespace db_grid_mode_selection_gestures_test;

TEST(cxDBGridModeSelectionGestures, ShiftRowByRowAcrossTheAnchorSelectsTheRange) {
  GridModeView v(12);
  ASSERT_TRUE(v.f.dc->IsGridMode());
  ASSERT_EQ(v.f.dc->GetRowCount(), 12);
  ASSERT_EQ(v.RowOfId(6), 5);
  int anchorId = 6;
  v.f.dc->SetSelectionAnchor(v.RowOfId(anchorId));
  // Grows forward to 9, shrinks back to the anchor, crosses it to 3 and returns, then jumps: from
  // 10 to 2 the rows above 6 must go and 2 to 5 join.
  const int path[] = {6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 4, 5, 6, 7, 10, 2, 3, 6};
  for (int id : path) {
    v.f.dc->SelectFromAnchor(v.RowOfId(id), false);
    EXPECT_EQ(v.SelectedIds(), Range(anchorId, id)) << "to " << id;
    for (int row = 0; row < v.f.dc->GetRowCount(); ++row) {
      int rowId = v.f.dc->Values(v.f.dc->GetRowRecordIndex(row), v.f.id).AsInteger();
      EXPECT_EQ(v.f.dc->IsRowSelected(row), rowId >= std::min(anchorId, id) && rowId <= std::max(anchorId, id))
          << "to " << id << " row of " << rowId;
    }
  }
}

// Shift without Ctrl gives the range from the anchor whatever Ctrl toggled before it.
TEST(cxDBGridModeSelectionGestures, ShiftAfterCtrlTogglesInsideTheRangeGivesTheWholeRange) {
  struct Case {
    int Anchor, ShiftTo, Toggled, ThenShiftTo;
  };
  // In the first case 3 to 5 is selected and 4 toggled off, leaving 3 and 5; Shift to 6 must then
  // give 3, 4, 5, 6 and not just add 6.
  const Case cases[] = {
      {3, 5, 4, 6},  // grow forward by one after a hole
      {3, 6, 4, 5},  // shrink forward by one after a hole
      {8, 6, 7, 5},  // grow backward
      {8, 5, 7, 6},  // shrink backward
      {3, 5, 5, 6},  // the range's end toggled off
      {8, 6, 6, 5},
  };
  for (const Case& c : cases) {
    GridModeView v(10);
    v.f.dc->SetSelectionAnchor(v.RowOfId(c.Anchor));
    v.f.dc->SelectFromAnchor(v.RowOfId(c.ShiftTo), false);
    v.f.dc->ChangeRowSelection(v.RowOfId(c.Toggled), false);
    std::vector<int> hole = Range(c.Anchor, c.ShiftTo);
    hole.erase(std::find(hole.begin(), hole.end(), c.Toggled));
    ASSERT_EQ(v.SelectedIds(), hole);
    v.f.dc->SelectFromAnchor(v.RowOfId(c.ThenShiftTo), false);
    EXPECT_EQ(v.SelectedIds(), Range(c.Anchor, c.ThenShiftTo))
        << c.Anchor << ".." << c.ShiftTo << " without " << c.Toggled << " then to " << c.ThenShiftTo;
  }
}

TEST(cxDBGridModeSelectionGestures, CtrlShiftAddsARangeToTheKeptSelectionInDatasetOrder) {
  GridModeView v(12);
  v.f.dc->ChangeRowSelection(v.RowOfId(11), true);
  v.f.dc->ChangeRowSelection(v.RowOfId(2), true);
  v.f.dc->ChangeRowSelection(v.RowOfId(6), true);
  v.f.dc->SetSelectionAnchor(v.RowOfId(8));
  v.f.dc->SelectFromAnchor(v.RowOfId(5), true);
  EXPECT_EQ(v.SelectedIds(), (std::vector<int>{2, 5, 6, 7, 8, 11}));
  // The anchor is still 8, so this adds 8 to 12. The earlier 5 to 7 stay, unlike with a Shift
  // without Ctrl, and 11, already selected, is not listed twice.
  v.f.dc->SelectFromAnchor(v.RowOfId(12), true);
  EXPECT_EQ(v.SelectedIds(), (std::vector<int>{2, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(cxDBGridModeSelectionGestures, ARecordDeletedElsewhereLeavesOnlyItsOwnBookmark) {
  GridModeView v(10);
  v.f.dc->DataModeController()->SetGridModeBufferCount(20);
  v.f.dc->SelectAll();
  ASSERT_EQ(v.SelectedIds(), Range(1, 10));

  // The record is deleted through the dataset, not the controller; the buffer count of 20 exceeds
  // the ten records.
  v.f.data->Locate(u"ID", Variant(4), {});
  v.f.data->Delete();
  std::vector<int> expected = Range(1, 10);
  expected.erase(std::find(expected.begin(), expected.end(), 4));
  EXPECT_EQ(v.SelectedIds(), expected);
}

TEST(cxDBGridModeSelectionGestures, AReloadOfASmallerWindowKeepsTheRecordsSelectedOutsideIt) {
  GridModeView v(30);
  v.f.dc->DataModeController()->SetGridModeBufferCount(5);
  // SelectAll takes all 30 records although the buffer count is 5, so most of the selection lies
  // beyond that count.
  v.f.dc->SelectAll();
  ASSERT_EQ(v.f.dc->GetSelectedCount(), 30);

  v.f.dc->DataModeController()->SetGridModeBufferCount(3);
  EXPECT_EQ(v.SelectedIds(), Range(1, 30)) << "a smaller buffer";
  // Last puts the dataset on record 30, so the reload happens far from the first records, whose
  // bookmarks must survive it.
  v.f.data->Last();
  v.f.dc->DataChanged(4);
  EXPECT_EQ(v.SelectedIds(), Range(1, 30)) << "a full reload at the dataset's end";
}
