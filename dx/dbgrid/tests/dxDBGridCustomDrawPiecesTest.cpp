// The grid's own pieces drawn by the application: group rows reach the control's cell handler but
// never a column's, and a column's footer handler paints its summary cell.
#include <set>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"

namespace {

// Each test takes a grid already loaded with three records, hangs lambdas on its drawing events,
// forces a paint and only then looks at the result. One judges the drawing by the nodes the
// handlers were called with, the other by the text passed in and the pixels that reached the
// window. The handlers write into locals of the test, so nothing can be checked before Repaint has
// returned.
class DxDBGridCustomDrawPiecesTest : public DbGridTest {
 protected:
  void SetUp() override {
    // Department A holds two records and B one, and the quantities add up to 2 + 3 + 4 = 9.
    OpenDatabase(R"(CREATE TABLE T (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(5), NAME NVARCHAR(20), QTY INTEGER);
      INSERT INTO T VALUES (1, 'A', 'Anna', 2), (2, 'A', 'Boris', 3), (3, 'B', 'Vera', 4);)");
    q = Query("SELECT * FROM T ORDER BY ID");
    q->Open();
    grid = NewBoundGrid(q, {u"DEPT", u"NAME", u"QTY"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    });
  }
  // Invalidate only marks the window as needing paint; the handlers run when the pump delivers the
  // message.
  void Repaint() {
    grid->Invalidate();
    Pump();
  }

  TADOQuery* q = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(DxDBGridCustomDrawPiecesTest, GroupRowsReachTheControlsCellHandlerOnly) {
  grid->FindColumnByFieldName(u"DEPT")->SetGroupIndex(0);
  Pump();
  // Only rows on show are painted, so a group left collapsed would never bring its records to the
  // column's handlers.
  for (int i = 0; i < grid->GetCount(); ++i) grid->GetItem(i)->Expand(true);
  Pump();
  // Sets, because a node is drawn cell by cell and may come up many times; only whether it came up
  // matters.
  std::set<TdxTreeListNode*> control, column;
  grid->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode* Node, TdxTreeListColumn*, bool,
                               bool, bool, String&, TColor&, TFont*, TAlignment&, bool&) { control.insert(Node); };
  TdxDBTreeListColumn* name = grid->FindColumnByFieldName(u"NAME");
  name->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode* Node, TdxTreeListColumn*, bool,
                               bool, bool, String&, TColor&, TFont*, TAlignment&, bool&) { column.insert(Node); };
  // Both column handlers feed one set, so a group row arriving at either of them fails the test.
  name->OnCustomDraw = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode* Node, TdxDBTreeListColumn*,
                           const String&, TFont*, TColor&, bool, bool, bool&) { column.insert(Node); };
  Repaint();
  TdxTreeListNode* group = grid->GetItem(0);
  ASSERT_TRUE(grid->IsGroupNode(group));
  EXPECT_TRUE(control.count(group)) << "the control's handler is asked for a group row";
  EXPECT_FALSE(column.count(group)) << "a column's handlers are not";
  EXPECT_TRUE(column.count(group->GetItem(0))) << "but they are for its records";
}

TEST_F(DxDBGridCustomDrawPiecesTest, AColumnsFooterHandlerPaintsItsSummaryCell) {
  grid->SetShowSummaryFooter(true);
  TdxDBTreeListColumn* qty = grid->FindColumnByFieldName(u"QTY");
  qty->SetSummaryFooterType(cstSum);
  Pump();
  String seen;
  qty->OnDrawSummaryFooter = [&](TObject* Sender, TCanvas*, const RECT&, String& Text, TAlignment&, TFont*,
                                 TColor& Color, bool&) {
    EXPECT_EQ(Sender, qty);
    seen = Text;
    Color = clRed;
  };
  Repaint();
  // Searched for rather than compared, as the summary text may carry formatting around the 9.
  EXPECT_NE(seen.find(u"9"), String::npos) << StringToUtf8(seen);
  TdxTreeListDrawInfo info;
  grid->CalcDrawInfo(info);
  const TdxTreeListHeaderItem* header = info.FindHeader(qty->Index());
  ASSERT_NE(header, nullptr);
  // The cell is put together from two areas: left and right from the column's header, top and
  // bottom from the footer band. Two pixels are cut from each side to keep borders out of the
  // count.
  RECT cell{header->Clip.left + 2, info.Areas.Footer.top + 2, header->Clip.right - 2, info.Areas.Footer.bottom - 2};
  HDC dc = GetDC(grid->Handle());
  int red = 0;
  for (int y = cell.top; y < cell.bottom; ++y)
    for (int x = cell.left; x < cell.right; ++x) red += GetPixel(dc, x, y) == RGB(255, 0, 0);
  ReleaseDC(grid->Handle(), dc);
  // A third is enough because the text drawn over the red takes pixels away: in a cell of 60 by
  // 15, more than 300 of the 900 must be red.
  EXPECT_GT(red, (cell.right - cell.left) * (cell.bottom - cell.top) / 3);
}

}  // namespace
