// The grid's dataset closed, reopened and freed, and its data source freed, while the grid is shown:
// what it shows afterwards, and what an export then writes (an export with no dataset is refused and
// leaves the previous file).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "StaffGridTestSupport.h"
#include "XlsCells.h"
#include "platform/display/testing/ScreenPixels.h"

namespace dataset_lifetime {

class DataSetLifetimeTest : public StaffGridTest {
 protected:
  TdxDBGrid* NewGrid(bool Window) {
    if (!connection_) {
      OpenStaff(kStaffTwoDepartments);
    } else if (!staff) {
      staff = Query("SELECT * FROM STAFF ORDER BY ID");
      staff->Open();
    }
    if (Window) return grid = NewBoundGrid(staff, {u"DEPT", u"SAL"}, [](TdxDBGrid* g) { g->SetKeyField(u"ID"); });
    return NewStaffGrid({u"DEPT", u"SAL"});
  }
  // Writes a stand-in file of 8 bytes and exports over it.
  xls_cells::Sheet ExportOverOldFile(bool& Refused) {
    const std::string file = StringToUtf8(folder_.File("list.xls"));
    {
      std::ofstream old(file, std::ios::binary);
      old << "previous";
    }
    Refused = false;
    try {
      grid->SaveToExcelFile(Utf8ToString(file), true);
    } catch (const Exception& e) {
      message_ = e.what();
      Refused = true;
    }
    return xls_cells::ReadSheet(file);
  }
  void ExpectRefused() {
    bool refused = false;
    EXPECT_EQ(ExportOverOldFile(refused).Size, 8u) << "the previous file stays";
    EXPECT_TRUE(refused);
    EXPECT_FALSE(message_.empty());
  }
  std::string message_;
};

TEST_F(DataSetLifetimeTest, ClosedAndReopenedDataSetShowsTheSameRowsAgain) {
  for (bool window : {false, true}) {
    SCOPED_TRACE(window ? "dataset-window mode" : "load-all mode");
    NewGrid(window);
    ASSERT_EQ(Rows(grid, 1), "10,30,5,7");
    const auto shown = ReadClientPixels(grid->Handle());
    staff->Close();
    Pump();
    EXPECT_EQ(Rows(grid, 1), "");
    EXPECT_NE(ReadClientPixels(grid->Handle()), shown) << "the closed dataset's rows are no longer drawn";
    if (window) {
      // The export walks the dataset itself, and a closed one refuses to move.
      ExpectRefused();
    } else {
      bool refused = true;
      const xls_cells::Sheet closed = ExportOverOldFile(refused);
      EXPECT_FALSE(refused);
      EXPECT_TRUE(closed.WellFormed);
      EXPECT_EQ(closed.RowCount(), 1) << "the caption row alone";
    }
    staff->Open();
    Pump();
    EXPECT_EQ(Rows(grid, 1), "10,30,5,7");
    EXPECT_EQ(ReadClientPixels(grid->Handle()), shown);
  }
}

TEST_F(DataSetLifetimeTest, DataSetFreedWhileShownLeavesAnEmptyGridThatRefusesToExport) {
  for (bool window : {false, true}) {
    SCOPED_TRACE(window ? "dataset-window mode" : "load-all mode");
    NewGrid(window);
    delete staff;
    staff = nullptr;
    Pump();
    EXPECT_EQ(Rows(grid, 1), "");
    ExpectRefused();
    grid->Invalidate();
    Pump();  // painted without the dataset
  }
}

TEST_F(DataSetLifetimeTest, DataSourceFreedWhileShownUnbindsTheGrid) {
  NewGrid(false);
  TDataSource* source = grid->DataSource();
  delete source;
  Pump();
  EXPECT_EQ(grid->DataSource(), nullptr);
  EXPECT_EQ(Rows(grid, 1), "");
  ExpectRefused();
  staff->Close();  // the dataset no longer reaches the grid
  staff->Open();
  Pump();
  EXPECT_EQ(Rows(grid, 1), "");
}

}  // namespace dataset_lifetime
