// The vertical thumb of a grid showing a window of a dataset of more records than a 16-bit position
// holds, dragged with the mouse: the dataset moves to the record where the thumb is dropped.
#include <string>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/win/Input.h"
#include "platform/win/ScrollBars.h"

namespace {

class DBGridWindowThumbOnALongDataSetTest : public DbGridTest {
 protected:
  void TearDown() override {
    ResetInputState();
    DbGridTest::TearDown();
  }
  // The vertical thumb pressed and dropped at Fraction of its track, as a user drags it.
  void DragThumbTo(TdxDBGrid* Grid, double Fraction) {
    SCROLLBARINFO bar;
    ASSERT_TRUE(GetScrollBarInfo(Grid->Handle(), OBJID_VSCROLL, &bar));
    const RECT& r = bar.rcScrollBar;
    const int across = (r.left + r.right) / 2;
    const int thumb = r.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2;
    const int drop = r.top + bar.dxyLineButton +
                     static_cast<int>(Fraction * (r.bottom - r.top - 2 * bar.dxyLineButton));
    SimulateMouseDown(TSimButton::Left, POINT{across, thumb});
    clock_->Advance(1);
    SimulateMouseUp(TSimButton::Left, POINT{across, drop});
    Pump();
  }
};

TEST_F(DBGridWindowThumbOnALongDataSetTest, TheDataSetMovesToTheRecordPastSixteenBitNumbers) {
  constexpr int kRecords = 100000;
  OpenDatabase(R"(CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20));
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000)
    INSERT INTO T SELECT x, 'N' || x FROM n;)");
  TADOQuery* q = Query("SELECT * FROM T ORDER BY ID");
  q->Open();
  TdxDBGrid* grid = NewBoundGrid(q, {u"ID", u"NAME"}, [](TdxDBGrid* g) {
    g->SetKeyField(u"ID");
    TdxDBGridOptionsDB db = g->OptionsDB();
    db.Exclude(edgoLoadAllRecords);
    g->SetOptionsDB(db);
  });
  ASSERT_TRUE(q->IsSequenced());
  for (double fraction : {0.5, 0.9}) {
    SCOPED_TRACE(fraction);
    DragThumbTo(grid, fraction);
    EXPECT_NEAR(fraction * kRecords, q->RecNo(), kRecords / 50);
  }
}

}  // namespace
