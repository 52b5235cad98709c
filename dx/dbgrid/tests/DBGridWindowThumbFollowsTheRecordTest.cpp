// The vertical thumb of a grid showing a window of a dataset stands for the current record's place,
// however the record was reached: keys, the wheel, or the dataset moved by the program.
#include <functional>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/win/Input.h"
#include "platform/win/ScrollBars.h"

namespace {

// Moves through 600 records by keys, wheel and dataset calls, and after each move compares the
// scroll bar's position with the dataset's RecNo. ThumbPosition reads the logical position, while
// ThumbTop reads where the thumb is drawn, so the test covers both the number and the picture. The
// moves build on one another, each starting from the record the last one reached.
class DBGridWindowThumbFollowsTheRecordTest : public DbGridTest {
 protected:
  void TearDown() override {
    ResetInputState();
    DbGridTest::TearDown();
  }
  int ThumbPosition() {
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(grid->Handle(), SB_VERT, &si);
    return si.nPos;
  }
  int ThumbTop() {
    SCROLLBARINFO bar;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(GetScrollBarInfo(grid->Handle(), OBJID_VSCROLL, &bar));
    return bar.xyThumbTop;
  }

  TdxDBGrid* grid = nullptr;
};

TEST_F(DBGridWindowThumbFollowsTheRecordTest, EachWayOfMovingPutsTheThumbAtTheRecordNumber) {
  OpenDatabase(R"(CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20));
    WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 600)
    INSERT INTO T SELECT x, 'N' || x FROM n;)");
  TADOQuery* q = Query("SELECT * FROM T ORDER BY ID");
  q->Open();
  grid = NewBoundGrid(q, {u"ID", u"NAME"}, [](TdxDBGrid* g) { g->SetKeyField(u"ID"); });
  ASSERT_TRUE(grid->IsDataSetWindowMode());
  grid->SetFocus();
  Pump();
  const int firstThumbTop = ThumbTop();
  ASSERT_EQ(ThumbPosition(), 1);
  struct {
    const char* way;
    std::function<void()> move;
  } const moves[] = {
      {"the Down key", [] { SimulateKeyPress(VK_DOWN); }},
      {"Page Down", [] { SimulateKeyPress(VK_NEXT); }},
      {"the wheel",
       [this] {
         // The wheel message needs a screen point over the grid, taken here just inside a cell of
         // the second row; -120 is one notch down.
         RECT r;
         grid->GetCellRect(grid->GetAbsoluteNode(1), 1, r);
         SimulateWheel(-120, grid->ClientToScreen(POINT{r.left + 5, r.top + 3}));
       }},
      {"MoveBy", [q] { q->MoveBy(100); }},
      {"Locate", [q] { q->Locate(u"ID", 450, {}); }},
      {"Last", [q] { q->Last(); }},
      {"Ctrl+Home", [] { SimulateKeyPress(VK_HOME, 2); }},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(m.way);
    m.move();
    Pump();
    EXPECT_EQ(ThumbPosition(), q->RecNo());
  }
  // Ctrl+Home was the last move, so the dataset goes to its end again to set the thumb well apart
  // from its first place.
  q->Last();
  Pump();
  EXPECT_GT(ThumbTop(), firstThumbTop) << "the thumb is drawn lower down the track";
}

}  // namespace
