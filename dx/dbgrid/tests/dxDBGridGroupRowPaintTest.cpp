// A group row shows as one text cell over the bands: its text runs on past its first column, and the
// cells of its columns (their editors' buttons, the lines between them) do not show in it.
#include <algorithm>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "platform/gdi/Draw.h"
#include "platform/win/Paint.h"

namespace {

// Fixture with five visible rows at most: the grid groups by DEPT into two root rows, opens the
// first and focuses its first record. The second group row is thus left closed and unfocused for
// the tests, which find it with RowOf in a freshly calculated draw info and then read its pixels
// from the window.
class DxDBGridGroupRowPaintTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(
        R"(CREATE TABLE T (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(30), NAME NVARCHAR(20), AT DATETIME);
      INSERT INTO T VALUES (1, 'Accounting and payroll', 'Anna', '2023-03-15 08:30:00'),
        (2, 'Accounting and payroll', 'Boris', '2023-03-15 09:00:00'),
        (3, 'Warehouse and shipping', 'Vera', '2023-03-15 10:15:00');)");
    q = Query("SELECT * FROM T ORDER BY ID");
    q->Open();
    grid = NewBoundGrid(q, {u"ID", u"NAME"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      // The time column is the one whose cell would give itself away in a group row, so the tests
      // read the pixels under its header.
      g->CreateColumnEx(TdxDBGridTimeColumn::StaticClass(), g)->SetFieldName(u"AT");
      g->CreateColumnEx(TdxDBGridColumn::StaticClass(), g)->SetFieldName(u"DEPT");
      // With grid lines on, a separator wrongly drawn through a group row changes pixels there.
      g->SetShowGrid(true);
      g->SetShowPreviewGrid(true);
      g->SetGroupNodeColor(clYellow);
    });
    // ID is too narrow for a group text, so the text has to run on. The 220 pixels of NAME give it
    // room to end before the time column, where the tests expect background only.
    grid->FindColumnByFieldName(u"ID")->SetWidth(40);
    grid->FindColumnByFieldName(u"NAME")->SetWidth(220);
    grid->FindColumnByFieldName(u"AT")->SetWidth(90);
    grid->FindColumnByFieldName(u"DEPT")->SetGroupIndex(0);
    Pump();
    grid->GetItem(0)->Expand(false);
    // Index 1 at the root still means the second group after the expansion, since the opened
    // records count as children of item 0.
    grid->SetFocusedNode(grid->GetItem(0)->GetItem(0), 0, true);
    Pump();
  }

  // The pixels between Left and Right inside Row (off its edge lines), as the screen shows them.
  std::vector<COLORREF> Pixels(const TdxTreeListRowItem& Row, int Left, int Right) {
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(grid->Handle());
    // Both loops are half-open: a row with Top 100 and Height 20 is read from y 101 to 117. The
    // window must already be painted, so callers pump messages first.
    for (int y = Row.Top + 1; y < Row.Top + Row.Height - 2; ++y)
      for (int x = Left; x < Right; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(grid->Handle(), dc);
    return pixels;
  }

  // The result points into Info.Rows, so Info must outlive it. It is null when the node has no row
  // in the draw info.
  const TdxTreeListRowItem* RowOf(const TdxTreeListDrawInfo& Info, TdxTreeListNode* Node) {
    for (const TdxTreeListRowItem& r : Info.Rows)
      if (r.Node == Node) return &r;
    return nullptr;
  }

  TADOQuery* q = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(DxDBGridGroupRowPaintTest, AGroupRowIsOneTextCellOverTheBands) {
  struct TCase {
    TdxTreeListPaintStyle Style;
    // SetUp makes the group node colour yellow for both cases, yet only the Outlook style is
    // expected to use it; the standard style keeps the grid's own colour.
    TColor Background;
  } cases[] = {{psStandard, clWindow}, {psOutlook, clYellow}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Style == psStandard ? "standard" : "outlook");
    grid->SetPaintStyle(c.Style);
    grid->SetColor(clWindow);
    Pump();
    TdxTreeListDrawInfo info;
    grid->CalcDrawInfo(info);
    // The second group row: closed, neither focused nor selected.
    const TdxTreeListRowItem* row = RowOf(info, grid->GetItem(1));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->Group);
    ASSERT_FALSE(row->Selected);
    const TdxTreeListHeaderItem* first = info.FindHeader(grid->GetVisibleColumn(0)->Index());
    const TdxTreeListHeaderItem* time = info.FindHeader(grid->FindColumnByFieldName(u"AT")->Index());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(time, nullptr);
    ASSERT_LT(first->Clip.right, time->Clip.left);
    // clWindow is a system colour, so it is resolved to the RGB form that GetPixel returns before
    // comparing.
    const COLORREF background = ColorToRGB(c.Background);

    const std::vector<COLORREF> beside = Pixels(*row, first->Clip.right + 2, time->Clip.left - 2);
    int text = 0;
    for (COLORREF p : beside) text += p != background;
    EXPECT_GT(text, 0) << "the group text runs on past the first column's width";

    // From the line left of the time column to its right end: one background, no buttons, no lines.
    const std::vector<COLORREF> cells = Pixels(*row, time->Clip.left - 1, time->Clip.right - 2);
    int foreign = 0;
    for (COLORREF p : cells) foreign += p != background;
    EXPECT_EQ(foreign, 0) << "the time column's cell does not show in the group row";
  }
}

TEST_F(DxDBGridGroupRowPaintTest, TheCellHandlerDrawsAGroupRowOnceWithItsWholeText) {
  TdxTreeListNode* group = grid->GetItem(1);
  std::vector<String> texts;
  grid->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode* Node, TdxTreeListColumn*,
                               bool, bool, bool, String& Text, TColor& Color, TFont*, TAlignment&, bool&) {
    // Cells of record rows reach the handler too; skipping them makes the count below that of the
    // group row alone.
    if (Node != group) return;
    texts.push_back(Text);
    Color = clRed;
  };
  grid->Invalidate();
  Pump();
  ASSERT_EQ(texts.size(), 1u) << "one cell for the whole row";
  // rfind with position 0 can match only at the start, so this tests a prefix and allows further
  // text after the value.
  EXPECT_EQ(StringToUtf8(texts[0]).rfind("DEPT : Warehouse and shipping", 0), 0u) << StringToUtf8(texts[0]);

  TdxTreeListDrawInfo info;
  grid->CalcDrawInfo(info);
  const TdxTreeListRowItem* row = RowOf(info, group);
  ASSERT_NE(row, nullptr);
  const TdxTreeListHeaderItem* time = info.FindHeader(grid->FindColumnByFieldName(u"AT")->Index());
  ASSERT_NE(time, nullptr);
  const std::vector<COLORREF> end = Pixels(*row, time->Clip.left - 1, time->Clip.right - 2);
  // Every pixel read must be pure red, so a single pixel of text, line or button in that span
  // fails the check.
  EXPECT_EQ(std::count(end.begin(), end.end(), RGB(255, 0, 0)),
            static_cast<std::ptrdiff_t>(end.size()))
      << "the handler's colour fills the row to the end of the bands";
}

}  // namespace
