// Data cells of a shown table view: which clicks on an unfocused cell focus its record and open
// its editor, a click on a group row's button, and how many lines an auto-height cell grows to.
#include <gtest/gtest.h>

#include <string>

#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxGridCellClicksAndLinesTest : public CxGridDBTableViewTest {
 protected:
  TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  TcxGridRowsViewInfo* Rows() { return Layout()->RowsViewInfo(); }
  TcxGridDataRowViewInfo* DataRow(int AIndex) {
    return static_cast<TcxGridDataRowViewInfo*>(Rows()->Items(AIndex));
  }
  TcxCustomGridTableViewData* Records() {
    return static_cast<TcxCustomGridTableViewData*>(view_->ViewData());
  }
  POINT CellMiddle(int ARow, int ACell) {
    const RECT r = DataRow(ARow)->Cells(ACell)->Bounds;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The width of the last run of dark pixels in the middle line of a cell's text, for a cell
  // AWidth wide.
  int LastInkRun(int AWidth) {
    Column(u"SURNAME")->SetWidth(AWidth);
    Pump();
    const RECT r = DataRow(0)->Cells(1)->ContentBounds();
    const int y = (r.top + r.bottom) / 2;
    int run = 0, last = 0;
    for (int x = r.left; x < r.right; ++x) {
      const bool ink = ScreenPixel(view_->Site(), x, y) == clBlack;
      run = ink ? run + 1 : 0;
      if (ink) last = run;
    }
    return last;
  }
  bool Editing() { return view_->Controller()->EditingController()->IsEditing(); }
};

}  // namespace

TEST_F(CxGridCellClicksAndLinesTest, OnlyAPlainLeftClickOnAnUnfocusedCellOpensItsEditorAtOnce) {
  ShowPlainRows(40, 120, 80, 260, 200);
  view_->Site()->SetFocus();
  Pump();
  bool handleClicks = false;
  view_->OnCellClick = [&](TcxCustomGridTableView*, TcxGridTableDataCellViewInfo*, TMouseButton, TShiftState,
                           bool& AHandled) { AHandled = handleClicks; };

  struct Case {
    const char* name;
    TSimButton button;
    UINT modifier;  // a key held around the click, 0 for none
    bool immediate;
    bool handled;
    bool focuses;
    bool edits;
  };
  const Case cases[] = {
      {"left", TSimButton::Left, 0, true, false, true, true},
      {"left, handled by OnCellClick", TSimButton::Left, 0, true, true, true, false},
      {"left without ImmediateEditor", TSimButton::Left, 0, false, false, true, false},
      {"shift+left", TSimButton::Left, VK_SHIFT, true, false, true, false},
      {"ctrl+left", TSimButton::Left, VK_CONTROL, true, false, true, false},
      {"right", TSimButton::Right, 0, true, false, true, false},
      {"middle", TSimButton::Middle, 0, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_->DataController()->ChangeFocusedRowIndex(0);
    Column(u"ID")->SetFocused(true);
    Pump();
    ASSERT_FALSE(Editing());
    view_->OptionsBehavior()->SetImmediateEditor(c.immediate);
    handleClicks = c.handled;
    const POINT p = CellMiddle(2, 1);
    if (c.modifier) SimulateKeyDown(c.modifier);
    Click(view_->Site(), p.x, p.y, c.button);
    if (c.modifier) SimulateKeyUp(c.modifier);
    Pump();
    EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), c.focuses ? 2 : 0);
    if (c.focuses) {
      EXPECT_EQ(view_->Controller()->FocusedItem(), Column(u"SURNAME"));
    }
    EXPECT_EQ(Editing(), c.edits);
    if (Editing()) view_->Controller()->EditingController()->HideEditor(false);
    Pump();
  }
}

TEST_F(CxGridCellClicksAndLinesTest, AClickOnAGroupRowsButtonTogglesItWithoutFocusingIt) {
  ShowPlainRows(40, 120, 80, 260, 200);
  Column(u"CITY")->SetGroupIndex(0);
  view_->Site()->SetFocus();
  Pump();
  view_->DataController()->ChangeFocusedRowIndex(2);  // Tver
  Pump();
  ASSERT_EQ(Records()->RecordCount(), 3);
  RECT button = Rows()->Items(0)->ExpandButtonBounds;
  ASSERT_LT(button.left, button.right);
  Click(view_->Site(), (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  EXPECT_TRUE(Records()->Records(0)->Expanded());
  EXPECT_EQ(Records()->RecordCount(), 4);
  EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), 3) << "Tver stays focused, one row further down";

  button = Rows()->Items(0)->ExpandButtonBounds;
  Click(view_->Site(), (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  EXPECT_FALSE(Records()->Records(0)->Expanded());
  EXPECT_EQ(Records()->RecordCount(), 3);
  EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), 2);
}

TEST_F(CxGridCellClicksAndLinesTest, AnAutoHeightCellGrowsByItsLinesUpToTheMaximumLineCount) {
  connection_->DbConnection().ExecuteScript(
      u"UPDATE PEOPLE SET SURNAME = 'Aaaa Bbbb Cccc Dddd Eeee' WHERE ID = 1;");
  people_->Close();
  people_->Open();
  // The surname cell holds about six characters of the 8-pixel-wide test font per line.
  ShowPlainRows(40, 56, 80, 260, 300);
  const int oneLine = Rows()->DataRowHeight();
  const int lineHeight = 16;
  ASSERT_EQ(Rows()->Items(1)->Bounds.top - Rows()->Items(0)->Bounds.top, oneLine);

  view_->OptionsView()->SetCellAutoHeight(true);
  Pump();
  const int unlimited = Rows()->Items(1)->Bounds.top - Rows()->Items(0)->Bounds.top;
  EXPECT_EQ(unlimited, oneLine + 4 * lineHeight) << "five words, five lines";
  EXPECT_EQ(Rows()->Items(2)->Bounds.top - Rows()->Items(1)->Bounds.top, oneLine)
      << "a short text keeps one line";

  view_->OptionsView()->SetCellTextMaxLineCount(2);
  Pump();
  EXPECT_EQ(Rows()->Items(1)->Bounds.top - Rows()->Items(0)->Bounds.top, oneLine + lineHeight);

  // The rows' heights are kept between layouts, but a changed value is measured anew.
  view_->OptionsView()->SetCellTextMaxLineCount(0);
  people_->Locate(u"ID", Variant(2), {});
  people_->Edit();
  people_->FieldByName(u"SURNAME")->SetAsString(u"Bbbb Cccc Dddd");
  people_->Post();
  Pump();
  ASSERT_EQ(StringToUtf8(Records()->Records(1)->DisplayTexts(Column(u"SURNAME")->Index())), "Bbbb Cccc Dddd");
  EXPECT_EQ(Rows()->Items(2)->Bounds.top - Rows()->Items(1)->Bounds.top, oneLine + 2 * lineHeight)
      << "Belov's new surname takes three lines";
}

TEST_F(CxGridCellClicksAndLinesTest, WithEndEllipsisACutTextEndsInWholeGlyphs) {
  connection_->DbConnection().ExecuteScript(
      u"UPDATE PEOPLE SET SURNAME = 'Aaaaaaaaaaaaaaaaaaaa' WHERE ID = 1;");
  people_->Close();
  people_->Open();
  ShowPlainRows(40, 60, 80, 300, 200);
  view_->DataController()->ChangeFocusedRowIndex(1);
  Pump();
  // The test font inks every glyph as a box narrower than its cell: a glyph cut at the cell's edge
  // leaves a narrower last box for some cell widths; an ellipsis never cuts one.
  const int glyphBox = LastInkRun(200);
  ASSERT_GT(glyphBox, 2);
  bool cut = false;
  for (int width = 56; width < 64; ++width) cut |= LastInkRun(width) < glyphBox;
  EXPECT_TRUE(cut) << "without the option the text is cut at the edge";

  view_->OptionsView()->SetCellEndEllipsis(true);
  for (int width = 56; width < 64; ++width) EXPECT_EQ(LastInkRun(width), glyphBox) << "width " << width;
}
