// TDBGrid's scroll bars follow what its columns and records need, however it came to be bound: a
// bar is shown only while there is something to scroll.
#include "platform/dbctrls/DBGrids.h"
#include "platform/dbctrls/tests/DataControlsFixture.h"

namespace {

class DBGridScrollBarsTest : public DataControlsTest {
 protected:
  static bool BarShown(TWinControl* control, LONG bar) {
    SCROLLBARINFO info;
    return GetScrollBarInfo(control->Handle(), bar, &info) && !(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
  }
};

// Bound before its window is made (as a form file's grid is) or after, a grid whose columns and
// records fit shows no bar; a column widened past the client brings the horizontal one.
TEST_F(DBGridScrollBarsTest, BarsAreShownOnlyForWhatDoesNotFit) {
  TADOQuery* q = Query(u"select M_KATID, DATEBEGIN from KAT order by M_KATID");
  q->Open();
  auto* boundFirst = new TDBGrid(form);
  boundFirst->SetDataSource(Source(q));
  boundFirst->SetBounds(10, 10, 460, 150);
  boundFirst->SetParent(form);
  auto* shownFirst = Add<TDBGrid>(10, 170, 460, 150);
  Pump();
  shownFirst->SetDataSource(Source(q));
  Pump();
  for (TDBGrid* grid : {boundFirst, shownFirst}) {
    SCOPED_TRACE(grid == boundFirst ? "bound first" : "shown first");
    ASSERT_EQ(grid->ColCount(), 3);
    EXPECT_FALSE(BarShown(grid, OBJID_HSCROLL));
    EXPECT_FALSE(BarShown(grid, OBJID_VSCROLL));
    grid->Columns()->Items(1)->SetWidth(600);
    Pump();
    EXPECT_TRUE(BarShown(grid, OBJID_HSCROLL));
    grid->Columns()->Items(1)->SetWidth(100);
    Pump();
    EXPECT_FALSE(BarShown(grid, OBJID_HSCROLL));
  }
}

}  // namespace
