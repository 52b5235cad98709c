// Drawing options of a table view, grouped and ungrouped: set on the shown grid they change the
// screen, and the screen then equals the one of a grid that had them before it was shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cx/data/cxDataStorage.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGridPreview.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/cxStyles.h"
#include "cx/grid/tests/cxGridTestUtil.h"

namespace {

// Draws a small grid to pixels again and again, with options applied either before Show or on the
// shown grid, and compares the pictures. Picture() builds a new form, view and six records on each
// call, so an option set for one picture cannot leak into the next. The first test takes one
// option at a time and also checks it against a plain grid; the second takes two, applied after
// Show in both orders, against one picture that had both from the start.
struct TDrawnOptionCase {
  const char* Name;
  // The tables write false and true for 0 and 1 levels; 2 groups by the first column and, inside
  // it, by the second.
  int GroupLevels;
  std::function<void(TcxGridTableView*)> Apply;
};

class CxGridDrawnOptionsTest : public CxGridTest {
 protected:
  // The site's pixels of a focused grid holding six records in three columns, grouped by the first
  // AGroupLevels columns and fully expanded; AApply runs before Show or, with AAfterShow, on the shown
  // grid.
  std::vector<TColor> Picture(int AGroupLevels, const std::function<void(TcxGridTableView*)>& AApply, bool AAfterShow,
                              int* ASiteWidth) {
    // Place and sizes are fixed, so pictures from different calls can be compared pixel by pixel.
    TForm* form = MakeForm(40, 40, 460, 420);
    auto* grid = new TcxGrid(form);
    grid->SetParent(form);
    grid->SetBounds(0, 0, 440, 380);
    auto* view = new TcxGridTableView(form);
    grid->RootLevel()->AddLevel()->SetGridView(view);
    auto* style = new TcxStyle(form);
    style->SetColor(clYellow);
    view->Styles()->SetGroup(style);
    // The first column holds three pairs, so one level gives three groups of two records, and a
    // second level gives six groups of one. The last column mixes remarks too long for its 150
    // pixels with short ones and an empty one, so cutting, wrapping and previews all have
    // something to act on.
    static const char16_t* const kTexts[6][3] = {
        {u"North", u"Anna", u"A fairly long remark that runs past the edge of its cell"},
        {u"North", u"Boris", u"Short"},
        {u"South", u"Clara", u"Another remark long enough to be cut at the cell's right edge"},
        {u"South", u"Dmitri", u""},
        {u"West", u"Elena", u"Yet another remark that needs two lines or more"},
        {u"West", u"Fyodor", u"x"}};
    for (int c = 0; c < 3; ++c) {
      TcxGridColumn* column = view->CreateColumn();
      column->SetCaption(String(u"Col") + String(1, static_cast<char16_t>(u'A' + c)));
      column->SetWidth(c == 2 ? 150 : 90);
      // The value type is set while there are no records yet, so the texts loaded below are stored
      // as wide strings from the start.
      view->DataController()->ChangeValueTypeClass(c, TcxWideStringValueType::Class());
      column->SetPropertiesClass(TcxTextEditProperties::StaticClass());
    }
    TcxCustomDataController* data = view->DataController();
    // The update lock lets the eighteen values go in as one change instead of refreshing the view
    // for each.
    data->BeginUpdate();
    data->SetRecordCount(6);
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 3; ++c) data->SetValue(r, c, Variant(String(kTexts[r][c])));
    data->EndUpdate();
    for (int level = 0; level < AGroupLevels; ++level) view->Columns(level)->SetGroupIndex(level);
    // Must follow the grouping, which creates the rows to expand; the row index used for the click
    // below counts on the groups being open.
    view->ViewData()->Expand(true);
    // A click focuses a cell without opening its editor.
    view->OptionsBehavior()->SetImmediateEditor(false);
    // Here the option meets a view that has data and groups but has never been drawn or focused.
    if (!AAfterShow) AApply(view);
    form->Show();
    Pump();
    view->Site()->SetFocus();
    Pump();
    {
      auto* vi = static_cast<TcxGridTableViewInfo*>(view->ViewInfo());
      // The item must be a data row for the cast to hold. Ungrouped, item 1 is Boris. With one
      // level the items run North, Anna, Boris, so item 2 is Boris again; with two they run North,
      // the Anna group, Anna's record, so item 2 is Anna.
      auto* row = static_cast<TcxGridDataRowViewInfo*>(vi->RecordsViewInfo()->Items(AGroupLevels ? 2 : 1));
      const RECT cell = row->Cells(AGroupLevels == 1 ? 1 : 0)->Bounds;
      // The bounds are read from the layout as it now stands, so the click hits the same cell even
      // when an option set before Show has moved the rows.
      Click(view->Site(), (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    }
    // Applied only after the click, so the option changes a grid that already has a focused cell,
    // and the Pump lets it repaint before the pixels are read.
    if (AAfterShow) {
      AApply(view);
      Pump();
    }
    // Pixels and width are read while the view exists; it goes with the form that owns it.
    std::vector<TColor> pixels = SitePixels(view);
    *ASiteWidth = view->Site()->ClientWidth();
    Forget(form);
    delete form;
    // Lets the messages left by the closed form run out before the next picture is made.
    Pump();
    return pixels;
  }
};

TEST_F(CxGridDrawnOptionsTest, OptionSetOnShownGridDrawsAsWhenSetBeforeShow) {
  // Each entry is drawn three times: without the option, with it before Show, and with it after.
  // Options that act on group rows or footers ask for a group level, since an ungrouped grid would
  // not show them.
  const std::vector<TDrawnOptionCase> cases = {
      {"no grid lines", false, [](TcxGridTableView* v) { v->OptionsView()->SetGridLines(glNone); }},
      {"vertical grid lines", false, [](TcxGridTableView* v) { v->OptionsView()->SetGridLines(glVertical); }},
      {"horizontal grid lines", true, [](TcxGridTableView* v) { v->OptionsView()->SetGridLines(glHorizontal); }},
      {"grid line colour", true, [](TcxGridTableView* v) { v->OptionsView()->SetGridLineColor(clRed); }},
      {"row separator", true,
       [](TcxGridTableView* v) {
         v->OptionsView()->SetRowSeparatorWidth(3);
         v->OptionsView()->SetRowSeparatorColor(clBlue);
       }},
      {"row separator with vertical lines", false,
       [](TcxGridTableView* v) {
         // With vertical lines only, no horizontal grid line is left between the rows and the
         // separator stands there alone.
         v->OptionsView()->SetGridLines(glVertical);
         v->OptionsView()->SetRowSeparatorWidth(2);
       }},
      {"indicator", true, [](TcxGridTableView* v) { v->OptionsView()->SetIndicator(true); }},
      {"footer", false, [](TcxGridTableView* v) { v->OptionsView()->SetFooter(true); }},
      {"group footers when expanded", true,
       [](TcxGridTableView* v) { v->OptionsView()->SetGroupFooters(gfVisibleWhenExpanded); }},
      {"no group-by box", true, [](TcxGridTableView* v) { v->OptionsView()->SetGroupByBox(false); }},
      {"no header", false, [](TcxGridTableView* v) { v->OptionsView()->SetHeader(false); }},
      {"new-item row", false,
       [](TcxGridTableView* v) {
         v->OptionsView()->SetNewItemRow(true);
         v->OptionsView()->SetNewItemRowSeparatorColor(clLime);
       }},
      {"cell end ellipsis", false, [](TcxGridTableView* v) { v->OptionsView()->SetCellEndEllipsis(true); }},
      {"cell auto height", true,
       [](TcxGridTableView* v) {
         // Auto height alone would let a long remark grow freely; the limit caps the row at two
         // lines of text.
         v->OptionsView()->SetCellAutoHeight(true);
         v->OptionsView()->SetCellTextMaxLineCount(2);
       }},
      {"preview on top", false,
       [](TcxGridTableView* v) {
         // The place and the line limit show only with a visible preview, so the column and the
         // visibility are part of this option.
         v->Preview()->SetColumn(v->Columns(2));
         v->Preview()->SetVisible(true);
         v->Preview()->SetPlace(ppTop);
         v->Preview()->SetMaxLineCount(2);
       }},
      {"focused cell only", false, [](TcxGridTableView* v) { v->OptionsSelection()->SetInvertSelect(false); }},
      {"column auto width", true, [](TcxGridTableView* v) { v->OptionsView()->SetColumnAutoWidth(true); }},
  };
  for (const TDrawnOptionCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each call overwrites this with the same value, because the grid's bounds do not vary, so the
    // last one serves both comparisons.
    int width = 0;
    const std::vector<TColor> plain = Picture(c.GroupLevels, [](TcxGridTableView*) {}, false, &width);
    const std::vector<TColor> before = Picture(c.GroupLevels, c.Apply, false, &width);
    const std::vector<TColor> after = Picture(c.GroupLevels, c.Apply, true, &width);
    // Guards the next check: an option without effect would give equal pictures before and after
    // Show and pass unnoticed.
    EXPECT_NE(PixelDifference(plain, before, width), "none") << "the option draws nothing";
    EXPECT_EQ(PixelDifference(before, after, width), "none");
  }
}

TEST_F(CxGridDrawnOptionsTest, TwoOptionsSetOnShownGridInEitherOrderDrawAsBothSetBeforeShow) {
  using TApply = std::function<void(TcxGridTableView*)>;
  // The pairs join options that share the same space, such as separators, grid lines and footers
  // between rows, where the result could depend on which came first. There is no plain picture
  // here, so an entry shows only that time and order do not matter, not that its options draw
  // something.
  const struct {
    const char* Name;
    int GroupLevels;
    TApply A, B;
  } pairs[] = {
      {"preview and auto height", false,
       [](TcxGridTableView* v) {
         v->Preview()->SetColumn(v->Columns(2));
         v->Preview()->SetVisible(true);
       },
       [](TcxGridTableView* v) { v->OptionsView()->SetCellAutoHeight(true); }},
      {"row separator and group footers", true, [](TcxGridTableView* v) { v->OptionsView()->SetRowSeparatorWidth(4); },
       [](TcxGridTableView* v) { v->OptionsView()->SetGroupFooters(gfAlwaysVisible); }},
      {"vertical lines and separator", true, [](TcxGridTableView* v) { v->OptionsView()->SetGridLines(glVertical); },
       [](TcxGridTableView* v) { v->OptionsView()->SetRowSeparatorWidth(2); }},
      {"new-item row and indicator", false, [](TcxGridTableView* v) { v->OptionsView()->SetNewItemRow(true); },
       [](TcxGridTableView* v) { v->OptionsView()->SetIndicator(true); }},
      {"nested groups: separator and footers when expanded", 2,
       [](TcxGridTableView* v) { v->OptionsView()->SetRowSeparatorWidth(3); },
       [](TcxGridTableView* v) { v->OptionsView()->SetGroupFooters(gfVisibleWhenExpanded); }},
      {"nested groups: separator and footers always", 2,
       [](TcxGridTableView* v) { v->OptionsView()->SetRowSeparatorWidth(3); },
       [](TcxGridTableView* v) { v->OptionsView()->SetGroupFooters(gfAlwaysVisible); }},
      {"nested groups: vertical lines and separator", 2,
       [](TcxGridTableView* v) { v->OptionsView()->SetGridLines(glVertical); },
       [](TcxGridTableView* v) { v->OptionsView()->SetRowSeparatorWidth(2); }},
      {"nested groups: no lines and footers", 2, [](TcxGridTableView* v) { v->OptionsView()->SetGridLines(glNone); },
       [](TcxGridTableView* v) { v->OptionsView()->SetGroupFooters(gfAlwaysVisible); }},
      {"nested groups: horizontal lines, separator and footers", 2,
       [](TcxGridTableView* v) {
         // A sets two options itself, so this entry covers three, with the separator coming last
         // or first.
         v->OptionsView()->SetGridLines(glHorizontal);
         v->OptionsView()->SetGroupFooters(gfVisibleWhenExpanded);
       },
       [](TcxGridTableView* v) { v->OptionsView()->SetRowSeparatorWidth(5); }},
      {"footer and no header", true, [](TcxGridTableView* v) { v->OptionsView()->SetFooter(true); },
       [](TcxGridTableView* v) { v->OptionsView()->SetHeader(false); }},
      {"auto width and indicator", true, [](TcxGridTableView* v) { v->OptionsView()->SetColumnAutoWidth(true); },
       [](TcxGridTableView* v) {
         v->OptionsView()->SetIndicator(true);
         v->OptionsView()->SetIndicatorWidth(30);
       }},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.Name);
    int width = 0;
    // Holds the loop's entry by reference, which is enough because Picture() calls it before
    // returning and does not keep it.
    const TApply both = [&p](TcxGridTableView* v) {
      p.A(v);
      p.B(v);
    };
    const TApply reversed = [&p](TcxGridTableView* v) {
      p.B(v);
      p.A(v);
    };
    // One reference serves both orders. It also fills width before the next two lines, which write
    // width and pass it within one expression; the order of those arguments is not fixed, so width
    // must already hold its value.
    const std::vector<TColor> before = Picture(p.GroupLevels, both, false, &width);
    EXPECT_EQ(PixelDifference(before, Picture(p.GroupLevels, both, true, &width), width), "none") << "A then B";
    EXPECT_EQ(PixelDifference(before, Picture(p.GroupLevels, reversed, true, &width), width), "none") << "B then A";
  }
}

}  // namespace
