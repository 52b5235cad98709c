// The filter bar under the rows (its text, buttons, height, and the clicks on its buttons) and the
// indicator column beside the rows (the glyph each row shows while the user moves, edits, inserts
// and selects), as a user sees them on a shown grid.
#include <gtest/gtest.h>

#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

// Shows a small table, changes it through options, filter conditions or simulated input, and then
// checks the view info objects and the pixels on the screen. Messages are pumped after a change
// before the new layout is read. Repaint checks compare what already stands on the screen with the
// picture after a forced repaint, so a stale area shows up as a difference. The first fixture
// works on the filter bar and the filter criteria behind it; the second finds indicator cells by
// the record they stand beside.
class GridOutsideFilterBarTest : public CxShownTableTest {
 protected:
  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }
  TcxGridFilterViewInfo* Bar() { return ViewInfo()->FilterViewInfo(); }
  // The tests rely on fixed positions: 0 closes, 1 switches the filter on and off, 2 opens
  // customizing. A hidden button keeps its index, so visibility is asked of the button itself.
  TcxCustomGridFilterButtonViewInfo* Button(int AIndex) { return Bar()->ButtonsViewInfo()->Items(AIndex); }
  // Measures with the grid's own font on a screen DC, since the expected bar height depends on
  // that font. The previous font is selected back before the DC is released.
  int TextHeight() {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, grid_->Font()->Handle());
    SIZE size{};
    GetTextExtentPoint32(dc, reinterpret_cast<const WCHAR*>(u"Qq"), 2, &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size.cy;
  }
  // The midpoint is worked out before the click is sent, so R may refer to bounds in view info
  // that the click causes to be laid out again.
  void ClickSite(const RECT& R) {
    Click(view_->Site(), (R.left + R.right) / 2, (R.top + R.bottom) / 2);
    Pump();
  }
  // The condition is an equality on the first column, and AValue serves both as the compared value
  // and as its text in the bar. Activating and pumping lets the rows and the bar catch up before
  // the caller reads them.
  void AddCondition(const String& AValue) {
    Filter()->AddItem(nullptr, view_->Columns(0), foEqual, Variant(AValue), AValue);
    Filter()->SetActive(true);
    Pump();
  }
};

TEST_F(GridOutsideFilterBarTest, AlwaysShownEmptyBarSaysSoAndOffersOnlyCustomize) {
  ShowTable(1, OneColumn({u"a", u"b"}));
  EXPECT_FALSE(Bar()->Visible());
  // Covers the whole client area, to be compared with the same area once the bar has appeared.
  const std::vector<TColor> before = ScreenPixels(view_->Site(), view_->Site()->ClientRect());
  // Set on the shown grid: the bar appears without anything else repainting.
  view_->Filtering()->SetVisible(fvAlways);
  Pump();
  ASSERT_TRUE(Bar()->Visible());
  EXPECT_EQ(Bar()->GetText(), u"<Filter is Empty>");
  // Hidden buttons still count, so the bar reports three items while just the customize button can
  // be seen.
  ASSERT_EQ(Bar()->ButtonsViewInfo()->Count(), 3);
  EXPECT_FALSE(Button(0)->Visible());
  EXPECT_FALSE(Button(1)->Visible());
  EXPECT_TRUE(Button(2)->Visible());
  EXPECT_TRUE(Button(2)->IsRightAligned());
  EXPECT_EQ(Button(2)->Bounds.right, Bar()->Bounds.right - 4);
  EXPECT_EQ(Bar()->Bounds.bottom, view_->Site()->ClientHeight());
  const std::vector<TColor> after = ScreenPixels(view_->Site(), view_->Site()->ClientRect());
  EXPECT_NE(before, after);

  view_->Filtering()->SetCustomizeDialog(false);
  Pump();
  EXPECT_FALSE(Button(2)->Visible());
  // With no button visible, the text alone decides the height: a 13 pixel text gives 13 + 4 + 6 =
  // 23.
  EXPECT_EQ(Bar()->Height(), TextHeight() + 4 + 6);

  view_->Filtering()->SetVisible(fvNever);
  // Even an active condition must not bring the bar up under fvNever.
  AddCondition(u"a");
  EXPECT_FALSE(Bar()->Visible());
}

TEST_F(GridOutsideFilterBarTest, ButtonsLineUpFourPixelsApartAndCentred) {
  ShowTable(1, OneColumn({u"a", u"b", u"a"}));
  AddCondition(u"a");
  ASSERT_TRUE(Bar()->Visible());
  // Copies of the rectangles, so the sums below work on one consistent layout.
  const RECT bar = Bar()->Bounds;
  const RECT close = Button(0)->Bounds, activate = Button(1)->Bounds, customize = Button(2)->Bounds;
  EXPECT_EQ(close.left, bar.left + 4);
  EXPECT_EQ(activate.left, close.right + 4);
  EXPECT_EQ(customize.right, bar.right - 4);
  const SIZE closeSize = view_->LookAndFeelPainter()->GetCloseButtonSize();
  const SIZE checkSize = view_->LookAndFeelPainter()->GetCheckButtonSize();
  EXPECT_EQ(close.right - close.left, closeSize.cx);
  EXPECT_EQ(close.bottom - close.top, closeSize.cy);
  EXPECT_EQ(activate.right - activate.left, checkSize.cx);
  EXPECT_EQ(activate.bottom - activate.top, checkSize.cy);
  // Buttons of different heights are centred one by one, with an odd pixel going above. In a bar
  // from 100 to 123, a 14 pixel button starts at (223 - 14 + 1) / 2 = 105, which leaves 5 pixels
  // above and 4 below.
  for (const RECT& r : {close, activate, customize})
    EXPECT_EQ(r.top, (bar.top + bar.bottom - (r.bottom - r.top) + 1) / 2);
  // The text stands between the left buttons and the customize button (2 pixels in from a cell's
  // content, then 3 more).
  const RECT text = Bar()->GetTextAreaBounds();
  // With a 16 pixel close button and a 13 pixel check button, the text starts 2 + 20 + 17 + 4 + 3
  // = 46 pixels from the bar's left edge.
  EXPECT_EQ(text.left, bar.left + 2 + (closeSize.cx + 4) + (checkSize.cx + 4) + 4 + 3);
  // Mirrors the left side with one button: a 70 pixel customize button puts the text's end 2 + 78
  // + 3 = 83 pixels before the bar's right edge.
  EXPECT_EQ(text.right, bar.right - 2 - ((customize.right - customize.left) + 4 + 4) - 3);
  EXPECT_NE(Bar()->GetText(), u"<Filter is Empty>");
}

TEST_F(GridOutsideFilterBarTest, ActivateClickedTwiceRestoresTheRowsAndKeepsTheCondition) {
  ShowTable(1, OneColumn({u"a", u"b", u"a"}));
  AddCondition(u"a");
  // Kept to prove that switching off and on again leaves the condition itself untouched.
  const String text = Filter()->FilterText();
  EXPECT_EQ(view_->DataController()->GetRowCount(), 2);
  // Switching off keeps the bar, since the condition is still there: 2 matching rows become 3, and
  // the button stays within reach for the second click.
  ClickSite(Button(1)->Bounds);
  EXPECT_FALSE(Filter()->Active());
  EXPECT_EQ(view_->DataController()->GetRowCount(), 3);
  EXPECT_TRUE(Bar()->Visible());
  // The bounds are read again here, because the first click may have led to a new layout.
  ClickSite(Button(1)->Bounds);
  EXPECT_TRUE(Filter()->Active());
  EXPECT_EQ(view_->DataController()->GetRowCount(), 2);
  EXPECT_EQ(Filter()->FilterText(), text);
}

TEST_F(GridOutsideFilterBarTest, CloseButtonClearsTheFilterAndTheBarGoes) {
  ShowTable(1, OneColumn({u"a", u"b", u"a"}));
  AddCondition(u"b");
  ASSERT_TRUE(Bar()->Visible());
  // Taken while the bar is still visible; after the close click this rectangle is needed to
  // inspect the place it left.
  const RECT barBounds = Bar()->Bounds;
  // A press carried off the button and released elsewhere clicks nothing.
  TcxGridSite* site = view_->Site();
  const RECT close = Button(0)->Bounds;
  MoveTo(site, close.left + 3, close.top + 3);
  // Press and release are sent separately, with a move between them, because ClickSite does both
  // on the same spot.
  Down(site, close.left + 3, close.top + 3);
  MoveTo(site, close.right + 40, close.top + 3);
  Up(site, close.right + 40, close.top + 3);
  EXPECT_FALSE(Filter()->IsEmpty());
  ClickSite(Button(0)->Bounds);
  EXPECT_TRUE(Filter()->IsEmpty());
  EXPECT_FALSE(Bar()->Visible());
  EXPECT_EQ(view_->DataController()->GetRowCount(), 3);
  // Where the bar was, the rows area's background (or rows) is drawn now, not the bar.
  const std::vector<TColor> shown = ScreenPixels(site, barBounds);
  // The pixels must be read before this forced repaint, which would otherwise wipe out any remains
  // of the bar.
  site->Invalidate();
  site->Update();
  EXPECT_EQ(ScreenPixels(site, barBounds), shown);
}

TEST_F(GridOutsideFilterBarTest, BarTextFollowsARenamedColumnAndLosesAFreedOne) {
  ShowTable(2, {{u"a", u"x"}, {u"b", u"y"}});
  // Both conditions are added inside one update, so the filter changes once and not after the
  // first condition alone.
  Filter()->BeginUpdate();
  Filter()->AddItem(nullptr, view_->Columns(0), foEqual, Variant(String(u"a")), u"a");
  Filter()->AddItem(nullptr, view_->Columns(1), foEqual, Variant(String(u"x")), u"x");
  Filter()->EndUpdate();
  Filter()->SetActive(true);
  Pump();
  ASSERT_TRUE(Bar()->Visible());
  // C0 and C1 are the captions the columns have before any renaming, and the bar names a condition
  // by its column's caption.
  EXPECT_NE(Bar()->GetText().find(u"C0"), String::npos) << StringToUtf8(Bar()->GetText());
  const RECT bar = Bar()->Bounds;
  const std::vector<TColor> before = ScreenPixels(view_->Site(), bar);
  view_->Columns(0)->SetCaption(u"Surname");
  Pump();
  EXPECT_NE(Bar()->GetText().find(u"Surname"), String::npos) << StringToUtf8(Bar()->GetText());
  EXPECT_EQ(Bar()->GetText().find(u"C0"), String::npos);
  const std::vector<TColor> renamed = ScreenPixels(view_->Site(), bar);
  EXPECT_NE(renamed, before);
  // The renamed text must already have been on the screen; a full repaint may not change the bar
  // any further.
  view_->Site()->Invalidate();
  view_->Site()->Update();
  EXPECT_EQ(ScreenPixels(view_->Site(), bar), renamed);

  // The column goes with its condition; the other column's stays.
  delete view_->Columns(0);
  Pump();
  // Asserted first, because the text checks below make sense only with the second column's
  // condition left.
  ASSERT_EQ(Filter()->Root()->Count(), 1);
  EXPECT_EQ(Bar()->GetText().find(u"Surname"), String::npos) << StringToUtf8(Bar()->GetText());
  EXPECT_NE(Bar()->GetText().find(u"C1"), String::npos);
  // The remaining condition asks for "x" in the second column, which just the first record holds.
  EXPECT_EQ(view_->DataController()->GetRowCount(), 1);
}

// Finds the glyph beside a record by walking the indicator's cells, so the tests name records and
// need not know where the header, footer and new-item cells stand in the list.
class GridOutsideIndicatorTest : public CxShownTableTest {
 protected:
  TcxGridIndicatorViewInfo* Indicator() { return ViewInfo()->IndicatorViewInfo(); }
  // The kind shown beside the row of record ARecordIndex; -1 when the record has no cell.
  int KindOf(int ARecordIndex) {
    for (int i = 0; i < Indicator()->Count(); ++i) {
      // Header and footer cells are of other types, so the cast yields null and they are skipped.
      // The new-item row is left out as well, because NewItemRowKind looks for it separately.
      auto* cell = dynamic_cast<TcxGridIndicatorRowItemViewInfo*>(Indicator()->Items(i));
      if (cell && cell->GridRecord() && !cell->GridRecord()->IsNewItemRecord() &&
          cell->GridRecord()->RecordIndex() == ARecordIndex)
        return cell->GetIndicatorKind();
    }
    return -1;
  }
  // Returns -1 when no cell belongs to a new-item record, which is what the tests expect once that
  // row is switched off.
  int NewItemRowKind() {
    for (int i = 0; i < Indicator()->Count(); ++i) {
      auto* cell = dynamic_cast<TcxGridIndicatorRowItemViewInfo*>(Indicator()->Items(i));
      if (cell && cell->GridRecord() && cell->GridRecord()->IsNewItemRecord())
        return cell->GetIndicatorKind();
    }
    return -1;
  }
  RECT IndicatorBounds() { return Indicator()->Bounds; }
  // What the screen shows over the indicator equals what a full repaint draws there.
  void ExpectIndicatorUpToDate() {
    const RECT r = IndicatorBounds();
    // Has to be read before the repaint below, which would draw a forgotten glyph and hide the
    // omission.
    const std::vector<TColor> shown = ScreenPixels(view_->Site(), r);
    view_->Site()->Invalidate();
    view_->Site()->Update();
    EXPECT_EQ(ScreenPixels(view_->Site(), r), shown);
  }
};

TEST_F(GridOutsideIndicatorTest, GlyphsFollowFocusEditingInsertingAndSelection) {
  ShowTable(2, {{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}}, 400, 300, [&] {
    view_->OptionsView()->SetIndicator(true);
    view_->OptionsView()->SetNewItemRow(true);
  });
  ASSERT_TRUE(Indicator()->Visible());
  EXPECT_EQ(NewItemRowKind(), ikInsert);
  // A click on the third row's first cell focuses that cell.
  const RECT row = ViewInfo()->RowsViewInfo()->Items(2)->Bounds;
  // The x comes from the column header and the y from the row, so the point falls in the cell
  // where the two cross.
  Click(view_->Site(), (Header(0)->Bounds.left + Header(0)->Bounds.right) / 2, (row.top + row.bottom) / 2);
  Advance(1000);
  // Remembered because the same record must show the arrow, then the pencil, and then the arrow
  // again.
  const int focused = FocusedRecord();
  ASSERT_GE(focused, 0);
  EXPECT_EQ(KindOf(focused), ikArrow);
  ExpectIndicatorUpToDate();

  // Typing opens the editor and changes the record: the pencil.
  Key('X');
  EXPECT_TRUE((view_->DataController()->GetEditState() & dceEdit) != 0);
  EXPECT_EQ(KindOf(focused), ikEdit);
  ExpectIndicatorUpToDate();
  // After both presses the record must be out of editing, with its glyph back to the plain arrow.
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(KindOf(focused), ikArrow);
  ExpectIndicatorUpToDate();

  // Without the new-item row, Insert adds a record in place of the focused row.
  view_->OptionsView()->SetNewItemRow(false);
  Pump();
  EXPECT_EQ(NewItemRowKind(), -1);
  Key(VK_INSERT);
  ASSERT_TRUE((view_->DataController()->GetEditState() & dceInsert) != 0);
  // The focused record is asked for again, as the inserted record has taken the focus from the one
  // remembered above.
  EXPECT_EQ(KindOf(FocusedRecord()), ikInsert);
  ExpectIndicatorUpToDate();
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  // Cancelling the insertion must leave the three original records and no empty fourth.
  EXPECT_EQ(view_->DataController()->GetRecordCount(), 3);
}

TEST_F(GridOutsideIndicatorTest, MultiSelectShowsDotsBesideSelectedRows) {
  ShowTable(1, OneColumn({u"a", u"b", u"c", u"d"}), 400, 300, [&] {
    view_->OptionsView()->SetIndicator(true);
    view_->OptionsSelection()->SetMultiSelect(true);
  });
  // Home goes to the first row and the two steps down extend the selection, so three of the four
  // rows end up selected, the last of them focused.
  Key(VK_HOME, 2);
  Key(VK_DOWN, 1);
  Key(VK_DOWN, 1);
  const int focused = FocusedRecord();
  int dots = 0, plain = 0;
  // The glyphs are counted and not tied to record numbers: the focused record is skipped, and of
  // the other three, two are selected and one is not.
  for (int r = 0; r < 4; ++r) {
    if (r == focused) continue;
    const int kind = KindOf(r);
    if (kind == ikMultiDot) ++dots;
    if (kind == ikNone) ++plain;
  }
  EXPECT_EQ(KindOf(focused), ikMultiArrow);
  EXPECT_EQ(dots, 2);
  EXPECT_EQ(plain, 1);
  ExpectIndicatorUpToDate();
}

TEST_F(GridOutsideIndicatorTest, WidthSetOnShownGridMovesTheColumnsAndZeroTakesNoRoom) {
  ShowTable(1, OneColumn({u"a", u"b"}), 400, 300, [&] { view_->OptionsView()->SetIndicator(true); });
  EXPECT_EQ(IndicatorBounds().right - IndicatorBounds().left, 12);
  // The width is 12 unless set, so this is the header's position with 12 pixels in front of it;
  // both later positions are derived from it.
  const int left12 = Header(0)->Bounds.left;
  view_->OptionsView()->SetIndicatorWidth(30);
  Pump();
  // Going from 12 to 30 moves the header by 30 - 12 = 18 pixels.
  EXPECT_EQ(Header(0)->Bounds.left, left12 + 18);
  ExpectIndicatorUpToDate();
  view_->OptionsView()->SetIndicatorWidth(0);
  Pump();
  EXPECT_EQ(IndicatorBounds().right - IndicatorBounds().left, 0);
  // At zero width the header moves left by the full 12 pixels.
  EXPECT_EQ(Header(0)->Bounds.left, left12 - 12);
  // A negative width is stored as 0. No pump is needed, as just the option's value is read back.
  view_->OptionsView()->SetIndicatorWidth(-5);
  EXPECT_EQ(view_->OptionsView()->IndicatorWidth(), 0);
}

TEST_F(GridOutsideIndicatorTest, HeaderAndFooterCellsStandBesideTheirParts) {
  ShowTable(1, OneColumn({u"a", u"b"}), 400, 300, [&] {
    view_->OptionsView()->SetIndicator(true);
    view_->OptionsView()->SetFooter(true);
  });
  int headerCells = 0, footerCells = 0;
  for (int i = 0; i < Indicator()->Count(); ++i) {
    TcxCustomGridIndicatorItemViewInfo* cell = Indicator()->Items(i);
    // The cell's type tells which part it stands beside; row cells match neither cast and are
    // passed over.
    if (dynamic_cast<TcxGridIndicatorHeaderItemViewInfo*>(cell)) {
      ++headerCells;
      EXPECT_EQ(cell->Bounds.top, Header(0)->Bounds.top);
      EXPECT_EQ(cell->Bounds.bottom, Header(0)->Bounds.bottom);
    }
    if (dynamic_cast<TcxGridIndicatorFooterItemViewInfo*>(cell)) {
      ++footerCells;
      // The footer cell closes the indicator at the bottom, whatever the number of rows above it.
      EXPECT_EQ(cell->Bounds.bottom, IndicatorBounds().bottom);
    }
  }
  EXPECT_EQ(headerCells, 1);
  EXPECT_EQ(footerCells, 1);
  // The footer switched off on the shown grid takes its indicator cell along.
  view_->OptionsView()->SetFooter(false);
  Pump();
  // Counted afresh over the new list of cells, since the old count was taken with the footer on.
  footerCells = 0;
  for (int i = 0; i < Indicator()->Count(); ++i)
    if (dynamic_cast<TcxGridIndicatorFooterItemViewInfo*>(Indicator()->Items(i))) ++footerCells;
  EXPECT_EQ(footerCells, 0);
  ExpectIndicatorUpToDate();
}

}  // namespace
