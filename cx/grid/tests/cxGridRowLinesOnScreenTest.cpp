// What the rows draw between and around their cells, read from the screen: grid lines in each
// mode, the closing line of the last row, row separators, level indents of grouped rows and the
// piece under an expanded group row's button. Grid lines are red, separators blue, group rows and
// indents yellow, so a column of pixels reads as a short string.
#include <string>

#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridSideBySideTestUtil.h"

namespace grid_row_lines_on_screen {

class CxGridRowLinesOnScreenTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    auto* repository = new TcxStyleRepository(form_);
    view_->Styles()->SetGroup(NewStyle(repository, clYellow, clBlack));
    view_->OptionsView()->SetGridLineColor(clRed);
    view_->OptionsView()->SetRowSeparatorColor(clBlue);
    ShowPlainRows(40, 100, 80, 360, 300);
  }
  TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  TcxCustomGridRowViewInfo* Row(int ARow) {
    return static_cast<TcxCustomGridRowViewInfo*>(Layout()->RowsViewInfo()->Items(ARow));
  }
  // 'r' red, 'b' blue, 'y' yellow, '.' anything else.
  static char Letter(TColor AColor) {
    if (AColor == ColorToRGB(clRed)) return 'r';
    if (AColor == ColorToRGB(clBlue)) return 'b';
    if (AColor == ColorToRGB(clYellow)) return 'y';
    return '.';
  }
  // The screen down the column AX of the site from ATop to ABottom.
  std::string Down(int AX, int ATop, int ABottom) {
    std::string s;
    for (TColor c : ScreenPixels(view_->Site(), RECT{AX, ATop, AX + 1, ABottom})) s += Letter(c);
    return s;
  }
  std::string Across(int AY, int ALeft, int ARight) {
    std::string s;
    for (TColor c : ScreenPixels(view_->Site(), RECT{ALeft, AY, ARight, AY + 1})) s += Letter(c);
    return s;
  }
  static int Count(const std::string& s, char c) { return static_cast<int>(std::count(s.begin(), s.end(), c)); }
  void Group() {
    Column(u"CITY")->SetGroupIndex(0);
    view_->ViewData()->Expand(true);
    Pump();
    // [Omsk] Zotov [Oslo] Orlova Abramov Kim [Tver] Belov
    ASSERT_EQ(ShownRows(), (std::vector<std::string>{"[CITY : Omsk]", "Zotov", "[CITY : Oslo]", "Orlova", "Abramov",
                                                     "Kim", "[CITY : Tver]", "Belov"}));
  }
};

// Each mode, set on the shown grid: the lines across the first row and down the surname column.
TEST_F(CxGridRowLinesOnScreenTest, GridLineModes) {
  const struct {
    TcxGridLines lines;
    int separator;
    int vertical;    // red pixels across row 0: one per column edge drawn
    int horizontal;  // red pixels down the surname column over the five rows
    int blue;
  } cases[] = {
      {glBoth, 0, 3, 5, 0},     {glHorizontal, 0, 1, 5, 0}, {glVertical, 0, 3, 1, 0},
      {glNone, 0, 0, 0, 0},     {glVertical, 2, 3, 0, 10},  {glBoth, 2, 3, 5, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.lines)) + " separator " + std::to_string(c.separator));
    view_->OptionsView()->SetGridLines(c.lines);
    view_->OptionsView()->SetRowSeparatorWidth(c.separator);
    Pump();
    const RECT first = Row(0)->Bounds, last = Row(4)->Bounds;
    const RECT surname = Row(0)->GetBoundsForItem(Column(u"SURNAME"));
    EXPECT_EQ(Count(Across((first.top + first.bottom) / 2, first.left, first.right), 'r'), c.vertical);
    const std::string down = Down(surname.right - 4, first.top, last.bottom + 3);
    EXPECT_EQ(Count(down, 'r'), c.horizontal) << down;
    EXPECT_EQ(Count(down, 'b'), c.blue) << down;
    if (c.lines == glVertical && !c.separator) {
      EXPECT_EQ(down.substr(down.size() - 4), "r...") << down;
    }
  }
}

// Down the group indent of grouped rows: yellow beside rows inside a group; the row that closes a
// group ends with the indent's line and runs its separator under the indent.
TEST_F(CxGridRowLinesOnScreenTest, IndentsAndSeparatorsOfGroupedRows) {
  Group();
  view_->OptionsView()->SetRowSeparatorWidth(2);
  Pump();
  const int x = Row(1)->Bounds.left + 2;
  const auto column = [&](int ARow) { return Down(x, Row(ARow)->Bounds.top, Row(ARow)->Bounds.bottom); };
  const int h = Row(3)->Bounds.bottom - Row(3)->Bounds.top;
  EXPECT_EQ(column(3), std::string(static_cast<size_t>(h), 'y'));
  EXPECT_EQ(column(4), std::string(static_cast<size_t>(h), 'y'));
  EXPECT_EQ(column(5), std::string(static_cast<size_t>(h - 3), 'y') + "rbb");
  EXPECT_EQ(column(1), std::string(static_cast<size_t>(h - 3), 'y') + "rbb");
  // Inside the cells the separator runs under every row.
  const RECT city = Row(3)->GetBoundsForItem(Column(u"ID"));
  EXPECT_EQ(Down(city.right - 4, Row(3)->Bounds.bottom - 3, Row(3)->Bounds.bottom), "rbb");
}

// The bottom line of a group row under its expand button is the indent's colour while the group is
// open (the indent goes on below it) and a grid line while it is closed.
TEST_F(CxGridRowLinesOnScreenTest, GroupRowBottomUnderItsButton) {
  Group();
  const auto bottomUnderButton = [&](int ARow) {
    return Across(Row(ARow)->Bounds.bottom - 1, Row(ARow)->Bounds.left, Row(ARow)->Bounds.left + 4);
  };
  EXPECT_EQ(bottomUnderButton(2), "yyyy");
  view_->ViewData()->Records(2)->SetExpanded(false);
  Pump();
  EXPECT_EQ(bottomUnderButton(2), "rrrr");
  view_->ViewData()->Records(2)->SetExpanded(true);
  view_->OptionsView()->SetRowSeparatorWidth(2);
  Pump();
  // The open group's separator starts right of its button; the closed one's under it.
  const RECT open = Row(2)->Bounds;
  EXPECT_EQ(Across(open.bottom - 1, open.left, open.left + 4), "yyyy");
  EXPECT_EQ(Across(open.bottom - 1, open.left + Layout()->LevelIndent() + 1, open.left + Layout()->LevelIndent() + 5),
            "bbbb");
  view_->ViewData()->Records(2)->SetExpanded(false);
  Pump();
  EXPECT_EQ(Across(Row(2)->Bounds.bottom - 1, Row(2)->Bounds.left, Row(2)->Bounds.left + 4), "bbbb");
}

}  // namespace grid_row_lines_on_screen
